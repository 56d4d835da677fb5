/*
 * Turns one column of a simulation file into a signal and puts uneven times on a constant step of
 * at least kSmallestStep. BuildCurve fills X, Y, the names and the units from the reader.
 * MakeUniformStep first checks the point count and finiteness through NonFiniteSamples, then
 * interpolates a copy, so the caller's signal changes only on success. SmallestStepNote joins the
 * recorded original steps into one message.
 */
#include "Sorvelt/core/CurveBuilder.h"

#include "Sorvelt/core/MadymoFile.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <exception>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace sorvelt {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string TrimBlanks(const std::string &text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    // Both loops stop when begin meets end, so an all-blank text gives an empty string.
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string YUnitOf(const std::string &channelName)
{
    const std::size_t open = channelName.find('(');
    if (open == std::string::npos)
        return "Unknown";
    const std::size_t close = channelName.find(')', open + 1);
    if (close == std::string::npos)
        return "Unknown";
    // For "Acc ( m/s2 x)", the leading blank is skipped and "m/s2" is returned; "()" or "( )" both
    // give "Unknown".
    const std::string inside = channelName.substr(open + 1, close - open - 1);
    std::size_t begin = 0;
    while (begin < inside.size() && IsBlank(inside[begin]))
        ++begin;
    std::size_t end = begin;
    while (end < inside.size() && !IsBlank(inside[end]))
        ++end;
    if (end == begin)
        return "Unknown";
    return inside.substr(begin, end - begin);
}

bool BuildCurve(const kx::MadymoFile &reader, int parameter, int channel, kx::CNSignal &signal)
{
    if (reader.GetValues().empty())
        throw std::logic_error("No Signal Data in Vector vy");
    std::vector<double> y;
    if (!reader.GetColumn(parameter, channel, y))
        return false;
    // GetColumn stops where the values end, so Y can be shorter than the times, and X is cut to
    // match it.
    std::vector<double> x = reader.GetTimes();
    x.resize(y.size());
    signal.SetNFP(0);
    signal.SetNLP(static_cast<int>(y.size()) - 1);
    signal.SetXYData(x, y);
    const int count = signal.GetNumberOfPoints();
    // After SetXYData, NLP is lowered to the last point the signal actually holds.
    if (count > 0 && signal.GetNLP() >= count)
        signal.SetNLP(count - 1);
    const auto parameters = reader.GetParameterNames();
    const auto channels = reader.GetChannelNames();
    const std::string channelName = channels.at(static_cast<std::size_t>(channel));
    signal.SetVehicle1Description(TrimBlanks(parameters.at(static_cast<std::size_t>(parameter))));
    signal.SetVehicle1ComponentType(TrimBlanks(channelName));
    signal.SetXUnits("SECONDS");
    signal.SetYUnits(YUnitOf(channelName));
    signal.SetModified(false);
    return true;
}

bool MakeUniformStep(kx::CNSignal &signal, StepNote &note)
{
    note = StepNote{};
    // A positive GetDel means the signal already has a step, so it is kept as it is with an empty
    // note.
    if (signal.GetDel() > 0.0)
        return true;
    const std::vector<double> &x = signal.GetX();
    if (x.size() < 2 || signal.GetY().size() < 2) {
        note.refusal = "the curve has fewer than 2 points";
        return false;
    }
    // Interpolating across a sample that is not a number would spread it.
    note.refusal = NonFiniteSamples(signal);
    if (!note.refusal.empty())
        return false;
    // The first difference starts the search even when it is not positive; such a
    // start ends on the smallest step allowed.
    double step = x[1] - x[0];
    // Times 0, 0.00005 and 0.00015 give a step of 0.00005, which is below kSmallestStep: finer is
    // set, the step becomes 0.0001 and fromStep keeps 0.00005.
    for (std::size_t i = 2; i < x.size(); ++i) {
        const double d = x[i] - x[i - 1];
        if (d > 0.0 && d < step)
            step = d;
    }
    // Times read as floats in milliseconds: a step within rounding of the smallest is it.
    const double measured = step;
    const bool finer = step > 0.0 && step < kSmallestStep * (1.0 - 1e-4);
    // A step of zero or less, which happens when no time increases, also falls back to
    // kSmallestStep.
    if (!(step >= kSmallestStep))
        step = kSmallestStep;
    // The copy absorbs any failure or exception, so the caller's signal is replaced only after a
    // successful interpolation.
    kx::CNSignal work(signal);
    try {
        if (!work.Interpolate(step)) {
            note.refusal = "the curve cannot be put on a constant time step";
            return false;
        }
    } catch (const std::exception &e) {
        note.refusal = std::string("the curve cannot be put on a constant time step: ") + e.what();
        return false;
    }
    signal = std::move(work);
    if (finer)
        note.fromStep = measured;
    return true;
}

bool MakeUniformStep(kx::CNSignal &signal)
{
    StepNote note;
    return MakeUniformStep(signal, note);
}

namespace {

bool IsFiniteSingle(double value)
{
    // Finite doubles beyond FLT_MAX cannot be held by a 32-bit float, so they count as bad.
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

std::string Milliseconds(double seconds, int digits = 6)
{
    char text[64];
    // The value is converted from seconds to milliseconds, so 0.0001 s prints as "0.1".
    std::snprintf(text, sizeof text, "%.*g", digits, seconds * 1000.0);
    return text;
}

} // namespace

std::string NonFiniteSamples(const kx::CNSignal &signal)
{
    const std::vector<double> &x = signal.GetX();
    const std::vector<double> &y = signal.GetY();
    const std::size_t n = std::max(x.size(), y.size());
    std::size_t count = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const bool bad = (i < x.size() && !IsFiniteSingle(x[i])) || (i < y.size() && !IsFiniteSingle(y[i]));
        if (bad && count++ == 0)
            first = i;
    }
    if (count == 0)
        return {};
    std::string text = count == 1 ? std::string("1 sample is not a finite 32-bit number")
                                  : std::to_string(count) + " samples are not finite 32-bit numbers";
    // The first bad sample is named by its time when that time is finite, and otherwise by its
    // 1-based index.
    if (first < x.size() && IsFiniteSingle(x[first]))
        text += " (the first at " + Milliseconds(x[first]) + " ms)";
    else
        text += " (the first is sample " + std::to_string(first + 1) + ")";
    return text;
}

std::string SmallestStepNote(const std::vector<std::pair<std::string, double>> &resampled)
{
    if (resampled.empty())
        return {};
    std::string text = "Resampled to the smallest step of " + Milliseconds(kSmallestStep) +
                       " ms, so peaks may be lower: ";
    for (std::size_t i = 0; i < resampled.size(); ++i)
        text += (i == 0 ? "" : ", ") + resampled[i].first + " from " + Milliseconds(resampled[i].second, 4) + " ms";
    return text;
}

} // namespace sorvelt
