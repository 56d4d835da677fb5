/*
 * Turns a conversion request into output file paths and writes each chosen curve of a read
 * MadymoFile as a UDS file. ConversionTargets pairs each flagged parameter with each flagged
 * channel, the same pairs ConversionCount counts, and names each file with ConvertedFileName.
 * CheckOutputFolder is a separate check of the folder. WriteConvertedCurve builds the curve,
 * refuses non-finite values with their file lines and puts the curve on a constant step before it
 * saves anything. Every failure, returned or thrown, becomes one message that starts with the
 * path.
 */
#include "Sorvelt/core/UdsConversion.h"

#include "Sorvelt/core/CurveBuilder.h"
#include "Sorvelt/core/MadymoFile.h"
#include "signal/CNSignal.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>

namespace sorvelt {

namespace fs = std::filesystem;

std::string ConvertedFileName(const std::string &folder, const std::string &header, int parameter, int channel)
{
    char number[48];
    // %.3d pads the channel to three digits, so parameter 2 and channel 7 give "_2.007"; a channel
    // above 999 is printed in full.
    std::snprintf(number, sizeof number, "_%d.%.3d", parameter, channel);
    std::string path = folder;
    // A separator is added only when it is missing, so "/out" and "/out/" give the same path; an
    // empty folder leaves the name relative.
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + header + number;
}

std::size_t ConversionCount(const ConversionRequest &request)
{
    std::size_t parameters = 0;
    std::size_t channels = 0;
    for (bool on : request.parameters)
        parameters += on ? 1 : 0;
    for (bool on : request.channels)
        channels += on ? 1 : 0;
    // Each flagged parameter pairs with each flagged channel: 2 of 3 parameters and 2 of 4
    // channels make 4 files.
    return parameters * channels;
}

std::string CheckOutputFolder(const std::string &folder)
{
    std::error_code ec;
    // Passing ec stops exists and is_directory from throwing; an error then counts as a missing
    // folder or as not a folder.
    if (folder.empty() || !fs::exists(folder, ec))
        return "The output folder does not exist: " + folder;
    if (!fs::is_directory(folder, ec))
        return "The output folder is not a folder: " + folder;
    // Creating files needs both write and search permission on the directory.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "The output folder cannot be written: " + folder;
    return {};
}

std::vector<ConversionTarget> ConversionTargets(const ConversionRequest &request)
{
    std::vector<ConversionTarget> targets;
    for (std::size_t i = 0; i < request.parameters.size(); ++i) {
        if (!request.parameters[i])
            continue;
        for (std::size_t j = 0; j < request.channels.size(); ++j) {
            if (!request.channels[j])
                continue;
            const int parameter = static_cast<int>(i);
            const int channel = static_cast<int>(j);
            targets.push_back({parameter, channel, ConvertedFileName(request.folder, request.header, parameter, channel)});
        }
    }
    return targets;
}

namespace {

std::string LineList(const std::vector<std::size_t> &lines)
{
    constexpr std::size_t kListed = 5;
    std::string text = lines.size() == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < lines.size() && i < kListed; ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    if (lines.size() > kListed)
        text += " and " + std::to_string(lines.size() - kListed) + " more";
    return text;
}

} // namespace

std::string WriteConvertedCurve(const kx::MadymoFile &reader, int parameter, int channel, const std::string &path,
                                double &fromStep)
{
    // Reset first, so each early return reports 0, which means no resampling note.
    fromStep = 0.0;
    try {
        kx::CNSignal signal;
        // False means the pair lies outside the file's counts; the message uses 1-based numbers,
        // so parameter index 2 reads as "parameter 3".
        if (!BuildCurve(reader, parameter, channel, signal))
            return path + ": the file has no parameter " + std::to_string(parameter + 1) + ", channel " +
                   std::to_string(channel + 1);
        // Checked before resampling, because interpolation would spread a non-finite value into
        // neighbouring samples; the lines come from the reader, not from the signal.
        const std::vector<std::size_t> lines = reader.NonFiniteLines(parameter, channel);
        if (!lines.empty())
            return path + ": not written, the curve holds values that are not finite 32-bit numbers (file " +
                   LineList(lines) + ")";
        StepNote note;
        if (!MakeUniformStep(signal, note))
            return path + ": not written, " + note.refusal;
        // Reached only after both refusals are passed, so a refused curve leaves no file at path;
        // fromStep is set only after the save returns.
        signal.SaveToUDSFile(path);
        fromStep = note.fromStep;
    } catch (const std::exception &e) {
        return path + ": " + e.what();
    } catch (...) {
        // An exception of any type not derived from std::exception is reported as a failure to
        // open the file.
        return path + ": Failure to open the file.";
    }
    return {};
}

} // namespace sorvelt
