#pragma once

// Writing chosen curves of a simulation file as UDS-1992 files.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kx {
class MadymoFile;
}

namespace sorvelt {

struct ConversionRequest {
    std::vector<bool> parameters; // one flag per parameter
    std::vector<bool> channels;   // one flag per channel
    std::string folder;
    std::string header;
};

// folder/header_P.CCC with the 0-based parameter and channel numbers.
std::string ConvertedFileName(const std::string &folder, const std::string &header, int parameter, int channel);

// Number of files a request writes.
std::size_t ConversionCount(const ConversionRequest &request);

// Empty when files can be written into folder, else the reason.
std::string CheckOutputFolder(const std::string &folder);

struct ConversionTarget {
    int parameter = 0;
    int channel = 0;
    std::string path;
};

// The files of a request, parameters outer.
std::vector<ConversionTarget> ConversionTargets(const ConversionRequest &request);

// Builds the curve of (parameter, channel), puts it on a constant step and writes it to
// path. Returns "" or the failure, naming the path: a curve holding values that are
// not finite numbers (with their file lines) or one without a constant step is not
// written. fromStep receives the curve's own step when it was finer than the smallest
// kept (its peaks may then be lower), else 0. Only reads the reader, so several curves
// may be written at once.
std::string WriteConvertedCurve(const kx::MadymoFile &reader, int parameter, int channel, const std::string &path,
                                double &fromStep);

// Files made at once: most of a file's time is spent waiting for the disk.
inline constexpr unsigned kConversionWorkers = 8;

} // namespace sorvelt
