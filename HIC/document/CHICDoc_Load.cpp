// Reading the head acceleration: one resultant or three axis files, UDS-1992 or ASCII.

#include "HIC/document/CHICDoc.h"

#include "HIC/core/KxHicCriteria.h"
#include "signal/LoadWarnings.h"
#include "signal/TimeStep.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

namespace hic {

namespace {

// Steps of three files agree when they differ by less than a millionth.
bool SameStep(double a, double b)
{
    // The tolerance is relative. Example: 1.0e-4 and 2.0e-4 differ by 1.0e-4, far more than
    // 2.0e-10, so they disagree. Two zero steps agree, since 0 <= 0.
    return std::fabs(a - b) <= 1.0e-6 * std::max(std::fabs(a), std::fabs(b));
}

std::string FileNameOf(const std::string &path)
{
    // Only the last path component, used as the plot title.
    return std::filesystem::path(path).filename().string();
}

// "Incompatible Time Steps: x.uds 0.0001 s, y.uds 0.0002 s, z.uds 0.0001 s".
std::string IncompatibleSteps(const std::vector<kx::CNSignalPtr> &axes)
{
    std::string text = "Incompatible Time Steps:";
    const char *separator = " ";
    for (const kx::CNSignalPtr &s : axes) {
        char step[32];
        // %g prints 0.0001 for a step of 1.0e-4, as in the example message above.
        std::snprintf(step, sizeof step, "%g", s->GetDel());
        // Uses the full path when the signal has one, else its file name.
        text += separator + (s->GetPathName().empty() ? s->GetFileName() : s->GetPathName()) + " " + step + " s";
        separator = ", ";
    }
    return text;
}

// Axis signals combine only on the same samples.
bool SameSampling(const std::vector<kx::CNSignalPtr> &axes, std::vector<std::string> &messages)
{
    // The first axis is the reference, so axes must not be empty. Step, point count and start are
    // checked in that order, and only the first mismatch is reported.
    const kx::CNSignal &a = *axes.front();
    for (const kx::CNSignalPtr &s : axes) {
        if (!SameStep(s->GetDel(), a.GetDel())) {
            messages.push_back(IncompatibleSteps(axes));
            return false;
        }
    }
    for (const kx::CNSignalPtr &s : axes) {
        // Both the header's point count and the size of the sample vector must agree.
        if (s->GetNumberOfPoints() != a.GetNumberOfPoints() || s->GetY().size() != a.GetY().size()) {
            messages.emplace_back("X, Y, and Z axis data do not have the same number of points");
            return false;
        }
    }
    for (const kx::CNSignalPtr &s : axes) {
        // With equal steps, equal first-point indices mean the records start at the same time.
        if (s->GetNFP() != a.GetNFP()) {
            messages.emplace_back("X, Y, and Z axis data do not start at the same time");
            return false;
        }
    }
    return true;
}

} // namespace

kx::CNSignalPtr CHICDoc::ReadUds(const std::string &path)
{
    try {
        // Returns null after adding exactly one message naming the file on any failure. Load
        // warnings, such as NaN samples read as 0, are added even when the load succeeds.
        auto signal = std::make_shared<kx::CNSignal>();
        signal->LoadUDSFile(path);
        kx::AddLoadWarnings(m_messages, path, *signal);
        // Every window and step of the HIC is in seconds.
        kx::RequireTimeInSeconds(*signal, path);
        return signal;
    } catch (const std::exception &e) {
        // Every text names its file.
        const std::string text = e.what();
        // The path is prefixed only when the library's text does not already contain it, so each
        // message names its file once.
        m_messages.push_back(text.find(path) == std::string::npos ? path + ": " + text : text);
    } catch (...) {
        m_messages.emplace_back("Failure to read file: " + path);
    }
    return nullptr;
}

bool CHICDoc::LoadUdsResultant(const std::string &path)
{
    // Cleared first, so a failed read leaves no result, axes or title from the previous file.
    ClearSignals();
    kx::CNSignalPtr signal = ReadUds(path);
    if (!signal)
        return false;
    m_res = signal;
    m_baseName = FileNameOf(path);
    return true;
}

bool CHICDoc::LoadUdsXYZ(const std::string &x, const std::string &y, const std::string &z)
{
    ClearSignals();
    std::vector<kx::CNSignalPtr> axes;
    bool result = true;
    // ReadUds runs for every path even after one fails, so each unreadable axis file gets its own
    // message.
    for (const std::string *path : {&x, &y, &z}) {
        axes.push_back(ReadUds(*path));
        result = result && axes.back();
    }
    if (!result)
        return false;
    // Each axis is checked as the head channel it must be, each warning naming its file.
    KxHicCriteria check;
    for (const kx::CNSignalPtr &s : axes)
        result = check.CheckAxisSignal(*s) && result;
    check.MoveMessagesTo(m_messages);
    if (!result || !SameSampling(axes, m_messages))
        return false;
    try {
        for (const kx::CNSignalPtr &s : axes) {
            try {
                // Only records not already class 1000 are filtered. The first axis the filter
                // refuses stops the load, so later axes are not named.
                if (s->GetFilterClass() != kx::filter_class::Cfc1000)
                    s->Filter(kx::filter_class::Cfc1000);
            } catch (const std::exception &e) {
                // The axis file the filter refused is named.
                m_messages.push_back(s->GetPathName() + ": " + e.what());
                return false;
            }
            s->MoveMessagesTo(m_messages);
        }
        // The resultant starts as a copy of the X axis, taking its header and sampling, before
        // Resultant fills in the magnitudes.
        auto resultant = std::make_shared<kx::CNSignal>(*axes[0]);
        resultant->Resultant(*axes[0], *axes[1], *axes[2]);
        m_x = axes[0];
        m_y = axes[1];
        m_z = axes[2];
        m_res = resultant;
        // Tells ComputeHic that the axis headers were checked one by one here.
        m_axesChecked = true;
        m_baseName = FileNameOf(x);
        return true;
    } catch (const std::exception &e) {
        m_messages.emplace_back(e.what());
    }
    return false;
}

bool CHICDoc::LoadAsciiResultant(const std::string &path)
{
    // The letters only name the component in the message for a blank path.
    return LoadAscii({path}, {"R"});
}

bool CHICDoc::LoadAsciiXYZ(const std::string &x, const std::string &y, const std::string &z)
{
    return LoadAscii({x, y, z}, {"X", "Y", "Z"});
}

bool CHICDoc::CheckTimeStep(kx::CNSignal &signal, double &dt)
{
    // dt is both input and output: 0 asks for the first step to be used, and it then becomes the
    // smallest step found. Example: times 0.001, 0.0, 0.002 fail on the first step; times 0.0,
    // 0.001, 0.0005 pass it and fail later with the other message.
    const std::vector<double> &x = signal.GetX();
    if (x.size() < 2) {
        m_messages.emplace_back("Fewer than two points in " + signal.GetPathName());
        return false;
    }
    if (dt == 0.0)
        dt = x[1] - x[0];
    if (dt < 0.0) {
        m_messages.emplace_back("X data must be monotonically increasing");
        return false;
    }
    for (std::size_t i = 1; i < x.size(); ++i) {
        // Each step is compared in single precision.
        const auto step = static_cast<float>(x[i] - x[i - 1]);
        if (step < 0.0f) {
            m_messages.emplace_back("X axis data must be monotonically increasing");
            return false;
        }
        dt = std::min(dt, static_cast<double>(step));
    }
    // Repeated X values leave no step to sample on.
    if (!(dt > 0.0)) {
        m_messages.emplace_back("X axis data must be monotonically increasing");
        return false;
    }
    // This value is provisional: LoadAscii replaces it with the step of the time grid.
    signal.SetDel(dt);
    return true;
}

void CHICDoc::SetHeadHeader(kx::CNSignal &signal)
{
    // Points files carry no header, so they are labelled as head accelerations in G's with times
    // in seconds.
    signal.SetXUnits("SECONDS");
    signal.SetXType("TIME");
    signal.SetYUnits("G'S");
    signal.SetSenAtt("HEAD CG");
}

bool CHICDoc::LoadAscii(const std::vector<std::string> &paths, const std::vector<std::string> &letters)
{
    ClearSignals();
    std::vector<kx::CNSignalPtr> axisSignals;
    std::vector<double> steps;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        // Every path is checked for blanks before any is read, so a blank Y is reported even when
        // X could be read.
        if (paths[k].find_first_not_of(" \t") == std::string::npos) {
            m_messages.emplace_back("Empty Input File Name for " + letters[k] + "-Component.");
            return false;
        }
    }
    for (std::size_t k = 0; k < paths.size(); ++k) {
        auto signal = std::make_shared<kx::CNSignal>();
        try {
            const std::filesystem::path path(paths[k]);
            // The folder is passed with a trailing '/', or empty for a bare file name, because
            // ReadPointsFile takes the folder and the name separately.
            std::string folder = path.parent_path().string();
            if (!folder.empty())
                folder += '/';
            signal->ReadPointsFile(folder, path.filename().string());
        } catch (const std::exception &e) {
            const std::string text = e.what();
            m_messages.push_back(text.find(paths[k]) == std::string::npos ? paths[k] + ": " + text : text);
            return false;
        }
        double dt = 0.0;
        if (!CheckTimeStep(*signal, dt))
            return false;
        // Points files follow the rule of X-Y files: times on a grid, or refused.
        const std::optional<kx::TimeGrid> grid = kx::FindTimeGrid(signal->GetX(), 0, 0.0);
        if (!grid) {
            m_messages.push_back(paths[k] + ": " + kx::kNoConstantStep);
            return false;
        }
        signal->SetDel(grid->step);
        signal->SetNFP(grid->first);
        // NLP is the first index plus the count minus one: 600 points with a first index of -100
        // give 499.
        signal->SetNLP(grid->first + static_cast<std::int32_t>(signal->GetX().size()) - 1);
        axisSignals.push_back(signal);
        steps.push_back(grid->step);
    }
    // Point counts are compared before steps, so files of different lengths get the point-count
    // message.
    for (const kx::CNSignalPtr &s : axisSignals) {
        if (s->GetX().size() != axisSignals.front()->GetX().size()) {
            m_messages.emplace_back("X, Y, and Z axis data do not have the same number of points");
            return false;
        }
    }
    for (double dt : steps) {
        if (!SameStep(dt, steps.front())) {
            m_messages.push_back(IncompatibleSteps(axisSignals));
            return false;
        }
    }
    double step = steps.front();
    // Steps under 10 µs are raised to 0.1 ms: a file sampled every 5 µs is interpolated onto a
    // 1.0e-4 s step.
    if (step < 0.00001) {
        m_messages.emplace_back("Minimum Time step in input data is < 10 microseconds");
        m_messages.emplace_back("Resampling data to 0.1 millisec");
        step = 0.0001;
    }
    try {
        for (const kx::CNSignalPtr &s : axisSignals) {
            // On the step from the file's own X values, so time zero stays time zero.
            s->Interpolate(step);
            SetHeadHeader(*s);
            // Filtering here happens only on request, whereas the UDS axis path always brings its
            // files to class 1000.
            if (m_open.applyFilter) {
                try {
                    s->Filter(kx::filter_class::Cfc1000);
                } catch (const std::exception &e) {
                    // The file the filter refused is named.
                    const std::string text = e.what();
                    m_messages.push_back(
                        text.find(s->GetPathName()) == std::string::npos ? s->GetPathName() + ": " + text : text);
                    return false;
                }
                s->MoveMessagesTo(m_messages);
            }
        }
        // Compared on the samples as they now stand, after interpolation and filtering.
        if (axisSignals.size() == 3 && !SameSampling(axisSignals, m_messages))
            return false;
        // With one file the resultant is a copy of that file's signal and no axes are kept, so
        // HasAxes stays false.
        auto resultant = std::make_shared<kx::CNSignal>(*axisSignals.front());
        if (axisSignals.size() == 3)
            resultant->Resultant(*axisSignals[0], *axisSignals[1], *axisSignals[2]);
        resultant->SetAxis("RS");
        if (axisSignals.size() == 3) {
            m_x = axisSignals[0];
            m_y = axisSignals[1];
            m_z = axisSignals[2];
        }
        m_res = resultant;
        m_baseName = FileNameOf(paths.front());
        return true;
    } catch (const std::exception &e) {
        m_messages.emplace_back(e.what());
    }
    return false;
}

} // namespace hic
