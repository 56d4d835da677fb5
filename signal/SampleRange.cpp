/*
 * Checks arrays of doubles against what a 32-bit float format can store, and words the first
 * problem it finds as one line. FileRangeProblem first runs a quick pass that returns at once for
 * ordinary data. Only after that does it count, value by value, NaNs, infinities, values whose
 * float overflows and non-zero values whose float would fall below the format's smallest. Describe
 * reports just the first non-zero count, in that order. NonFiniteProblem reuses the same counts
 * and wording for NaN and infinity alone, and the Require functions turn a non-empty line into
 * std::logic_error.
 */
#include "signal/SampleRange.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "signal/CData.h"

namespace kx {

namespace {

// Per-kind tallies, filled by FileRangeProblem or NonFiniteProblem and read by Describe; largest
// also sets the rounding threshold below which a small value is not counted as lost.
struct Counts {
    std::size_t notNumbers = 0;
    std::size_t infinite = 0;
    std::size_t tooLarge = 0;
    std::size_t lost = 0;
    double largest = 0.0; // largest finite magnitude
};

// Three significant digits, as in "6.04e+38"; 32 bytes hold any %.3g text of a double.
std::string Number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", v);
    return text;
}

// Magnitude of v as a float holds it; infinite beyond the float range.
double FloatMagnitude(double v)
{
    const double a = std::fabs(v);
    // The negated test also sends NaN here. A value above FLT_MAX, such as 3.5e38, becomes
    // infinity, while a tiny one such as 1e-50 casts to 0 and so falls below any lostBelow.
    if (!(a <= static_cast<double>(FLT_MAX)))
        return std::numeric_limits<double>::infinity();
    return std::fabs(static_cast<double>(static_cast<float>(a)));
}

std::string Line(std::size_t count, const std::string &what, const std::string &rest)
{
    std::string noun = what;
    // "samples" with a count of 1 becomes "1 sample is infinite".
    if (count == 1 && !noun.empty() && noun.back() == 's')
        noun.pop_back();
    return std::to_string(count) + " " + noun + (count == 1 ? " is " : " are ") + rest;
}

std::string Describe(const Counts &c, const std::string &what)
{
    // Only the first kind present is reported, so a NaN hides any infinite or out-of-range value
    // in the same data.
    if (c.notNumbers > 0)
        return Line(c.notNumbers, what, "not numbers (NaN)");
    if (c.infinite > 0)
        return Line(c.infinite, what, "infinite");
    if (c.tooLarge > 0)
        return Line(c.tooLarge, what, "too large for a file's 32-bit numbers (largest " + Number(c.largest) + ")");
    if (c.lost > 0)
        return Line(c.lost, what,
                    "too small for a file's 32-bit numbers and would be saved as 0 (largest " + Number(c.largest) + ")");
    return {};
}

} // namespace

FloatLimits IeeeFloatLimits()
{
    // With overflowAt infinite, a value counts as too large only when its float conversion
    // overflows; FLT_TRUE_MIN is the smallest positive float, so a non-zero value is lost only
    // when its float is 0.
    return {std::numeric_limits<double>::infinity(), static_cast<double>(FLT_TRUE_MIN)};
}

FloatLimits VaxFloatLimits()
{
    // Exponent bytes 0x7F and 0x00 (sign aside) have no VAX counterpart.
    return {std::ldexp(1.0, 127), std::ldexp(1.0, -125)};
}

std::string FileRangeProblem(const double *values, std::size_t n, const std::string &what, const FloatLimits &limits)
{
    // One branch-free pass settles the common case: every value a number well inside the range.
    double largest = 0.0;
    double smallest = std::numeric_limits<double>::infinity();
    bool odd = false;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = std::fabs(values[i]);
        // NaN and infinity both fail a <= DBL_MAX, so odd flags either. Zeros are kept out of
        // smallest, which stays infinite when every value is 0 or n is 0.
        odd |= !(a <= DBL_MAX);
        largest = a > largest ? a : largest;
        smallest = (a < smallest && a != 0.0) ? a : smallest;
    }
    const double overflowAt = limits.overflowAt;
    // 1e-30 lies above the lostBelow of both limit sets, so values at or above it cannot be lost;
    // with no NaN, no infinity and no overflow the data needs no counting.
    if (!odd && FloatMagnitude(largest) < overflowAt &&
        (smallest >= 1.0e-30 || smallest == std::numeric_limits<double>::infinity()))
        return {};

    Counts c;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = values[i];
        if (std::isnan(v))
            ++c.notNumbers;
        else if (std::isinf(v))
            ++c.infinite;
        else if (std::fabs(v) > c.largest)
            c.largest = std::fabs(v);
    }
    // A value below float rounding of the largest one is lost to rounding, not to the range.
    const double negligible = c.largest * FLT_EPSILON;
    // Example: with largest 1 the threshold is about 1.2e-7, so a 1e-300 beside it is not counted.
    // When every value is near 1e-300, the threshold drops with them and each one counts as lost.
    for (std::size_t i = 0; i < n; ++i) {
        const double v = values[i];
        if (!std::isfinite(v))
            continue;
        const double f = FloatMagnitude(v);
        if (f >= overflowAt)
            ++c.tooLarge;
        else if (v != 0.0 && f < limits.lostBelow && std::fabs(v) >= negligible)
            ++c.lost;
    }
    return Describe(c, what);
}

void RequireFileRange(const std::vector<double> &values, const std::string &what)
{
    const std::string problem = FileRangeProblem(values, what);
    if (!problem.empty())
        throw std::logic_error(problem);
}

std::string NonFiniteProblem(const std::vector<double> &values, const std::string &what)
{
    Counts c;
    for (const double v : values) {
        c.notNumbers += std::isnan(v) ? 1U : 0U;
        c.infinite += std::isinf(v) ? 1U : 0U;
    }
    return Describe(c, what);
}

void RequireFiniteSamples(const CData &signal)
{
    // Y is checked first and X only when Y is clean, so the single line names one axis.
    std::string problem = NonFiniteProblem(signal.GetY(), "samples");
    if (problem.empty())
        problem = NonFiniteProblem(signal.GetX(), "times");
    if (!problem.empty())
        throw std::logic_error(problem);
}

} // namespace kx
