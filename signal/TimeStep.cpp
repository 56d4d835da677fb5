/*
 * Works out the constant time step and first point number behind a list of explicit times, and
 * holds the checks computations make on a signal's X axis. FindConstantStep tries the nominal step
 * first, then the measured step rounded to six significant digits, then the measured step as it
 * is. Each step is rounded to float and accepted when every time lies on its grid of whole steps.
 * Failing that, it accepts the same steps for times evenly spaced off that grid. FindTimeGrid
 * keeps only on-grid answers, and the Require functions throw std::logic_error with the matching
 * text.
 */
#include "signal/TimeStep.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <iterator>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "signal/CData.h"
#include "signal/Units.h"

namespace kx {

const char *const kTimesNotIncreasing = "X axis data is not monotonically increasing";
const char *const kNoConstantStep = "no constant time step: its times are not evenly spaced";

namespace {

bool FitsPointNumbers(std::int64_t first, std::size_t n)
{
    // Computed in 64 bits so first + n - 1 cannot overflow; every point number from first to first
    // + n - 1 must fit a 32-bit header field.
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return first >= lo && first + static_cast<std::int64_t>(n) - 1 <= hi;
}

} // namespace

// A time read from a file as a float is on the grid when it is within a few float
// roundings of its grid time.
bool TimesOnGrid(const std::vector<double> &x, double step, std::int64_t first)
{
    constexpr double kUlps = 4.0 * FLT_EPSILON;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double expected = static_cast<double>(first + static_cast<std::int64_t>(i)) * step;
        // The tolerance scales with the larger of |x[i]| and step, so it stays non-zero for times
        // near 0. Example: step 0.001, first 5, i 2 gives expected 0.007 and a tolerance of about
        // 3.3e-9.
        if (!(std::fabs(x[i] - expected) <= kUlps * std::max(std::fabs(x[i]), step)))
            return false;
    }
    return true;
}

bool TimesEvenlySpaced(const std::vector<double> &x, double step)
{
    if (x.empty())
        return true;
    constexpr double kUlps = 4.0 * FLT_EPSILON;
    const double x0 = x.front();
    for (std::size_t i = 1; i < x.size(); ++i) {
        const double expected = x0 + static_cast<double>(i) * step;
        // Measured from x[0], not from 0, so a grid offset by any fraction of a step passes; an
        // empty or single-time vector passes.
        if (!(std::fabs(x[i] - expected) <= kUlps * (std::fabs(x[i]) + std::fabs(x0) + step)))
            return false;
    }
    return true;
}

std::optional<TimeGrid> FindTimeGrid(const std::vector<double> &x, std::int32_t nfp, double nominalStep)
{
    std::optional<TimeGrid> found = FindConstantStep(x, nfp, nominalStep);
    if (found && !found->onGrid)
        return std::nullopt;
    return found;
}

std::optional<TimeGrid> FindConstantStep(const std::vector<double> &x, std::int32_t nfp, double nominalStep)
{
    const std::size_t n = x.size();
    if (n < 2 || !std::isfinite(x.front()) || !std::isfinite(x.back()))
        return std::nullopt;
    // The nominal step wins when the times fit it with the header's first point number, and then
    // those header numbers are returned unchanged.
    if (nominalStep > 0.0 && std::isfinite(nominalStep) && FitsPointNumbers(nfp, n) && TimesOnGrid(x, nominalStep, nfp))
        return TimeGrid{nominalStep, nfp};

    // The step of the times, held as the header holds it (a float); the step a writer
    // meant (six significant digits) when the times fit it as well.
    const double measured = (x.back() - x.front()) / static_cast<double>(n - 1);
    // Catches equal or backwards end times (zero or negative step) and NaN.
    if (!(measured > 0.0) || !std::isfinite(measured))
        return std::nullopt;
    // scale is 10^(exponent - 5), so measured / scale has six digits before the point: measured
    // 1.00000012e-4 gives scale 1e-9 and rounds to exactly 1e-4.
    const double scale = std::pow(10.0, std::floor(std::log10(measured)) - 5.0);
    for (const double candidate : {std::round(measured / scale) * scale, measured}) {
        // Rounded to float because the header holds the step as a float, so the grid tested is one
        // the header can express.
        const auto step = static_cast<double>(static_cast<float>(candidate));
        if (!(step > 0.0) || !std::isfinite(step))
            continue;
        const double firstPosition = x.front() / step;
        // Bounds the quotient before llround, which needs a result an int64 holds; anything this
        // far out is beyond int32 anyway, and FitsPointNumbers does the exact check.
        if (!(std::fabs(firstPosition) < 4.0e9))
            continue;
        const auto first = static_cast<std::int64_t>(std::llround(firstPosition));
        if (FitsPointNumbers(first, n) && TimesOnGrid(x, step, first))
            return TimeGrid{step, static_cast<std::int32_t>(first), true};
    }
    // Evenly spaced off the grid: the same two steps, the times kept where they are.
    for (const double candidate : {std::round(measured / scale) * scale, measured}) {
        const auto step = static_cast<double>(static_cast<float>(candidate));
        if (!(step > 0.0) || !std::isfinite(step) || !(std::fabs(x.front() / step) < 4.0e9))
            continue;
        // first is only the point number nearest x[0]; onGrid false tells callers the times do not
        // sit at (first + i) * step.
        const auto first = static_cast<std::int64_t>(std::llround(x.front() / step));
        if (FitsPointNumbers(first, n) && TimesEvenlySpaced(x, step))
            return TimeGrid{step, static_cast<std::int32_t>(first), false};
    }
    return std::nullopt;
}

namespace {

std::string TrimmedUpper(const std::string &text)
{
    // The reverse search stops at begin, so a blank-only text gives an empty string; characters go
    // through unsigned char for isspace and toupper.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    auto end = std::find_if_not(text.rbegin(), std::make_reverse_iterator(begin), blank).base();
    std::string out(begin, end);
    for (char &c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

bool IsMillisecondUnits(const std::string &units)
{
    const std::string u = TrimmedUpper(units);
    // Exact match after trimming and upper-casing: " ms " and "Msec" pass, "MILLISECOND" does not.
    return u == "MSEC" || u == "MS" || u == "MILLISECONDS";
}

bool IsSecondUnits(const std::string &units)
{
    return IsSeconds(TrimmedUpper(units));
}

std::string TimeInSecondsProblem(const CData &signal)
{
    // Type is checked before units, so a non-TIME axis is reported even when its units are also
    // wrong; messages quote the raw, untrimmed text.
    if (TrimmedUpper(signal.GetXType()) != "TIME")
        return "X type is \"" + signal.GetXType() + "\", not TIME";
    if (!IsSecondUnits(signal.GetXUnits()))
        return "X units are \"" + signal.GetXUnits() + "\", not seconds";
    return {};
}

void RequireTimeInSeconds(const CData &signal, const std::string &file)
{
    const std::string problem = TimeInSecondsProblem(signal);
    if (!problem.empty())
        throw std::logic_error(file.empty() ? problem : file + ": " + problem);
}

double TimeRoundingTolerance(double a, double b)
{
    // Example: 1.0 and 1.0000002 are 2e-7 apart against a tolerance of about 4.8e-7, so they count
    // as one time.
    return 4.0 * FLT_EPSILON * std::max(std::fabs(a), std::fabs(b));
}

bool TimesGoBackwards(const std::vector<double> &x)
{
    // Only a strict decrease counts: repeated times are not backwards, and fewer than two times
    // never are.
    for (std::size_t i = 1; i < x.size(); ++i)
        if (x[i] < x[i - 1])
            return true;
    return false;
}

void RequireIncreasingTimes(const CData &signal)
{
    // The X type is compared as stored, without trimming or case change; an axis of any other type
    // is not checked.
    if (signal.GetXType() == "TIME" && TimesGoBackwards(signal.GetX()))
        throw std::logic_error(kTimesNotIncreasing);
}

void RequireConstantStep(const CData &signal, const std::string &lead)
{
    // Backwards times throw kTimesNotIncreasing here, before the spacing test could report them as
    // uneven. Spacing is tested only when X and Y hold as many values; otherwise DEL alone must be
    // a positive finite number.
    RequireIncreasingTimes(signal);
    const double step = signal.GetDel();
    const std::vector<double> &x = signal.GetX();
    if (!(step > 0.0) || !std::isfinite(step) ||
        (x.size() == signal.GetY().size() && !TimesEvenlySpaced(x, step)))
        throw std::logic_error(lead + " - " + kNoConstantStep);
}

} // namespace kx
