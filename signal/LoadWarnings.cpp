/*
 * Turns the NaN, infinity and time-unit facts that a loaded CData reports into per-file warning
 * texts and appends the non-empty ones to a message list. Each text builder returns an empty
 * string when there is nothing to report, and the Add functions use that empty result to skip the
 * push.
 */
#include "signal/LoadWarnings.h"

#include "signal/CData.h"

namespace kx {

std::string NaNSampleWarning(const std::string &file, std::size_t count)
{
    if (count == 0)
        return {};
    if (count == 1)
        return file + ": 1 sample stored as NaN was read as 0";
    // Example: file a.uds with count 3 gives "a.uds: 3 samples stored as NaN were read as 0".
    return file + ": " + std::to_string(count) + " samples stored as NaN were read as 0";
}

std::string InfSampleWarning(const std::string &file, std::size_t count)
{
    if (count == 0)
        return {};
    if (count == 1)
        return file + ": 1 sample is infinite";
    return file + ": " + std::to_string(count) + " samples are infinite";
}

std::string TimeUnitsWarning(const std::string &file, const std::string &units)
{
    if (units.empty())
        return {};
    return file + ": times in " + units + " were converted to seconds";
}

bool AddNaNSampleWarning(std::vector<std::string> &messages, const std::string &file, const CData &signal)
{
    std::string warning = NaNSampleWarning(file, signal.GetNaNSampleCount());
    if (warning.empty())
        return false;
    messages.push_back(std::move(warning));
    return true;
}

bool AddLoadWarnings(std::vector<std::string> &messages, const std::string &file, const CData &signal)
{
    // Messages are appended in the order NaN, infinite, time units; the result is true when any
    // was added.
    bool added = AddNaNSampleWarning(messages, file, signal);
    std::string infinite = InfSampleWarning(file, signal.GetInfSampleCount());
    if (!infinite.empty()) {
        messages.push_back(std::move(infinite));
        added = true;
    }
    std::string converted = TimeUnitsWarning(file, signal.GetConvertedTimeUnits());
    if (!converted.empty()) {
        messages.push_back(std::move(converted));
        added = true;
    }
    return added;
}

} // namespace kx
