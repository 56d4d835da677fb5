// Truncation, padding and cutting, offset removal, scaling, shifting and Y peaks.
// Every operation checks its input and computes into locals before it changes the
// signal, so a refused call leaves the signal as it was.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "signal/Approx.h"
#include "signal/CData.h"
#include "signal/SampleRange.h"
#include "signal/TimeStep.h"
#include "signal/Units.h"

namespace kx {

namespace {

// Narrowing guard for point numbers computed in 64 bits: each caller checks the new NFP and NLP
// with it before anything is stored, so the casts to std::int32_t below never wrap.
bool FitsInt32(std::int64_t v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// Keeps v[from .. from + count) in place.
void KeepRange(std::vector<double> &v, std::size_t from, std::size_t count)
{
    // The tail goes first so that from + count still indexes the original layout; erasing the head
    // first would shift every position by from. Requires from + count <= v.size().
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(from + count), v.end());
    v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(from));
}

// Keeps samples from .. from + count of X and Y, and of Z when it matches X (zeros else).
void KeepSamples(std::vector<double> &x, std::vector<double> &y, std::vector<double> &z, std::size_t from,
                 std::size_t count)
{
    // Z is trimmed only when it runs parallel to X; otherwise it becomes count zeros, so after the
    // call X, Y and Z always have the same length.
    if (z.size() == x.size())
        KeepRange(z, from, count);
    else
        z.assign(count, 0.0);
    KeepRange(x, from, count);
    KeepRange(y, from, count);
}

// A time axis a file can hold and every computation can use: times the file's numbers
// hold, a step (when there is one) that is a positive number, and times of a TIME axis
// that do not fall.
void RequireValidTimes(const CData &signal, const std::vector<double> &x, double del)
{
    // Three checks, in order, and the first failure is thrown. The step check applies only while
    // the signal has a step now. The falling-times check refuses only a change that makes a rising
    // TIME axis fall; an axis that already fell is not blocked by it.
    std::string problem = FileRangeProblem(x, "times");
    if (problem.empty() && signal.GetDel() > 0.0 && !(del > 0.0 && FileRangeProblem(&del, 1, "steps").empty())) {
        std::ostringstream text;
        text << "the time step would be " << del << ", not a positive number a file can hold";
        problem = text.str();
    }
    if (problem.empty() && signal.GetXType() == "TIME" && !TimesGoBackwards(signal.GetX()) && TimesGoBackwards(x))
        problem = "the times would fall";
    if (!problem.empty())
        throw std::logic_error(problem);
}

// Nearest integer, halves to even.
double RoundHalfEven(double v)
{
    // Worked values: 2.5 gives lower 2, which is even, so 2; 3.5 gives 4; -2.5 gives lower -3,
    // where fmod is -1, so -2. Any diff other than exactly 0.5 rounds normally.
    const double lower = std::floor(v);
    const double diff = v - lower;
    if (diff > 0.5)
        return lower + 1.0;
    if (diff < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

} // namespace

// Keeps the samples with start <= t < stop, where the bounds are checked within the rounding
// tolerance. For example, with X = 0,1,2,3,4, start 1 and stop 3, first becomes 1 and end stops at
// 3, so samples 1 and 2 are kept. The sample at stop is never kept.
bool CData::TruncateByTime(double start, double stop)
{
    if (stop <= start) {
        std::ostringstream text;
        text << "Stop time (" << stop << ") is before or equals Start Time (" << start << ")";
        throw std::logic_error(text.str());
    }
    RequireIncreasingTimes(*this);

    UpdateNumberOfPoints();
    // n is the smallest of the point count (a negative count counts as 0) and the two array sizes,
    // so every index below is valid in both X and Y.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(m_numberOfPoints, 0)), m_x.size(), m_y.size()});
    // Times are compared within float rounding: a time that is the bound but for the
    // rounding of a 32-bit step counts as the bound.
    const auto before = [](double t, double bound) {
        return t < bound - TimeRoundingTolerance(t, bound);
    };
    std::size_t first = 0;
    while (first < n && before(m_x[first], start))
        ++first;
    // The last sample of the signal is never kept.
    std::size_t end = first;
    while (end + 1 < n && before(m_x[end], stop))
        ++end;
    const std::size_t kept = end - first;
    if (kept == 0) {
        std::ostringstream text;
        if (n == 0)
            text << "No X or Y Signal Data";
        else
            text << "No sample lies in the window " << start << " to " << stop << "; the record runs from "
                 << m_x.front() << " to " << m_x[n - 1] << " (its last sample is never kept)";
        throw std::logic_error(text.str());
    }

    // The first kept sample keeps its point number, so X = NFP * DEL still holds.
    std::int64_t newNfp = 0;
    // Without a step, the point numbers of the cut signal restart at 0.
    if (GetDel() > 0.0)
        newNfp = static_cast<std::int64_t>(GetNFP()) + static_cast<std::int64_t>(first);
    const std::int64_t newNlp = newNfp + static_cast<std::int64_t>(kept) - 1;
    // This check comes before KeepSamples, so a refused window leaves the signal untouched.
    if (!FitsInt32(newNfp) || !FitsInt32(newNlp))
        throw std::logic_error("Unable to provide requested stop/start indices");

    // Everything is checked: cut the samples in place.
    KeepSamples(m_x, m_y, m_z, first, kept);
    SetNFP(static_cast<std::int32_t>(newNfp));
    SetNLP(static_cast<std::int32_t>(newNlp));
    SetStatus("Truncated");
    UpdateDerived();
    SetModified(true);
    return true;
}

// first and last are point numbers, not array indices; NFP is subtracted to get indices, and both
// ends are kept. For example, NFP -100, first -50 and last 0 give a = 50 and b = 100, so 51
// samples stay.
bool CData::TruncateByIndex(std::int32_t first, std::int32_t last)
{
    if (first >= last) {
        std::ostringstream text;
        text << "Start Index (" << first << ")is >= Stop Index (" << last << ")";
        throw std::logic_error(text.str());
    }
    const std::int64_t a = static_cast<std::int64_t>(first) - GetNFP();
    const std::int64_t b = static_cast<std::int64_t>(last) - GetNFP();
    if (b <= a)
        throw std::logic_error("Stop index is <= Start Index");
    UpdateNumberOfPoints();
    // The upper end is checked against the point count and against both arrays, so a record whose
    // arrays are shorter than its count is refused rather than read past.
    if (a < 0 || b >= m_numberOfPoints || b >= static_cast<std::int64_t>(m_y.size()) ||
        b >= static_cast<std::int64_t>(m_x.size()))
        throw std::logic_error("Unable to provide requested stop/start indices");

    KeepSamples(m_x, m_y, m_z, static_cast<std::size_t>(a), static_cast<std::size_t>(b - a + 1));
    SetNFP(first);
    SetNLP(last);
    SetStatus("Truncated");
    UpdateDerived();
    SetModified(true);
    return true;
}

// A positive atFirst or atLast pads that end by repeating its value, and a negative one cuts that
// many samples. newNfp and newNlp are stored as given; they are not derived here. left is counted
// in 64 bits: n 10, atFirst -3 and atLast 2 give 10 + 2 - 3 = 9.
bool CData::PadCutPoints(std::int32_t atFirst, std::int32_t atLast, std::int32_t newNfp, std::int32_t newNlp)
{
    const std::size_t n = m_y.size();
    if (n == 0 || m_x.size() != n)
        throw std::logic_error("No X or Y Signal Data");
    const std::int64_t cutFirst = atFirst < 0 ? -static_cast<std::int64_t>(atFirst) : 0;
    const std::int64_t cutLast = atLast < 0 ? -static_cast<std::int64_t>(atLast) : 0;
    const std::int64_t left = static_cast<std::int64_t>(n) + std::max<std::int64_t>(atFirst, 0) +
                              std::max<std::int64_t>(atLast, 0) - cutFirst - cutLast;
    if (left < 2) {
        throw std::logic_error("Cutting " + std::to_string(cutFirst + cutLast) + " of " + std::to_string(n) +
                               " points would leave " + std::to_string(std::max<std::int64_t>(left, 0)) +
                               (left == 1 ? " point" : " points") + "; a signal needs at least 2");
    }

    const double del = GetDel();
    std::vector<double> x(m_x);
    std::vector<double> y(m_y);
    // All the work is done on copies, and Z is replaced by zeros when it does not match, so the
    // three arrays stay parallel while they grow or shrink.
    std::vector<double> z = m_z.size() == n ? m_z : std::vector<double>(n, 0.0);

    if (atLast > 0) {
        const double lastX = x.back();
        const double lastY = y.back();
        const double lastZ = z.back();
        for (std::int32_t i = 1; i <= atLast; ++i) {
            // Padded times continue from the last time in whole steps: last X 1.0 with del 0.1 and
            // atLast 2 gives 1.1 and 1.2. With del 0 they repeat the last time.
            x.push_back(lastX + i * del);
            y.push_back(lastY);
            z.push_back(lastZ);
        }
    } else if (atLast < 0) {
        const auto keep = n - static_cast<std::size_t>(cutLast);
        x.resize(keep);
        y.resize(keep);
        z.resize(keep);
    }

    if (atFirst > 0) {
        const auto add = static_cast<std::size_t>(atFirst);
        const double firstX = x.front();
        std::vector<double> px(add);
        for (std::size_t i = 0; i < add; ++i)
            px[i] = firstX - static_cast<double>(add - i) * del;
        x.insert(x.begin(), px.begin(), px.end());
        y.insert(y.begin(), add, y.front());
        z.insert(z.begin(), add, z.front());
    } else if (atFirst < 0) {
        const auto drop = static_cast<std::ptrdiff_t>(cutFirst);
        x.erase(x.begin(), x.begin() + drop);
        y.erase(y.begin(), y.begin() + drop);
        z.erase(z.begin(), z.begin() + drop);
    }

    // The copies replace the signal only here, after every step has been done.
    SetXYZData(x, y, z);
    SetNFP(newNfp);
    SetNLP(newNlp);
    UpdateDerived();
    SetModified(true);
    return true;
}

// Takes the first sample of largest magnitude as the peak. It sorts the samples before the peak
// and looks for the run of half + 1 consecutive sorted values with the smallest spread. The middle
// value of that run becomes the bias, which is subtracted from every sample, the peak included.
// When the peak is sample 0, y is left unchanged and 0 is returned.
double CData::EstimateBias(std::vector<double> &y)
{
    if (y.empty())
        return 0.0;
    std::size_t peak = 0;
    double largest = std::fabs(y[0]);
    for (std::size_t i = 1; i < y.size(); ++i) {
        if (std::fabs(y[i]) > largest) {
            largest = std::fabs(y[i]);
            peak = i;
        }
    }
    if (peak == 0)
        return 0.0;

    // Shortest half of the samples before the peak.
    std::vector<double> s(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(peak));
    // NaN sorts last, so the ordering stays valid whatever the data hold.
    std::sort(s.begin(), s.end(), [](double a, double b) { return a < b || (std::isnan(b) && !std::isnan(a)); });
    // For example, with peak 6, half is 3; the windows s[j..j+3] for j = 0..2 are compared, and
    // the bias is s[best + 2].
    const std::size_t half = peak / 2;
    std::size_t best = 0;
    double bestWidth = std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j + half < peak; ++j) {
        const double width = std::fabs(s[j + half] - s[j]);
        if (width <= bestWidth) { // the later window wins a tie
            bestWidth = width;
            best = j;
        }
    }
    const double bias = s[best + (half + 1) / 2];
    for (double &v : y)
        v -= bias;
    return bias;
}

// The estimate runs on a copy. The signal is replaced only once the shifted samples pass the file
// range check.
double CData::Bias()
{
    if (!(GetDel() > 0.0))
        throw std::logic_error("Bias Algorithm requres y only data");
    if (m_y.empty())
        throw std::logic_error("Bias: empty data points");
    RequireFiniteSamples(*this);
    std::vector<double> y = m_y;
    const double bias = EstimateBias(y);
    RequireFileRange(y, "samples");
    m_y = std::move(y);
    UpdateDerived();
    SetModified(true);
    return bias;
}

double CData::BiasTailPercent(double percent, bool fromStart)
{
    // percent lies in (0, 100]; NaN fails this test too.
    if (!(percent > 0.0 && percent <= 100.0))
        throw std::logic_error("BiasTailPercent: percent must be between 1 and 100");
    RequireFiniteSamples(*this);
    std::vector<double> y = m_y;
    const double offset = BiasTailPercentCore(y, percent, fromStart);
    RequireFileRange(y, "samples");
    m_y = std::move(y);
    UpdateDerived();
    SetModified(true);
    return offset;
}

double CData::BiasTailPercentCore(std::vector<double> &y, double percent, bool fromStart) const
{
    if (!(GetDel() > 0.0))
        throw std::logic_error("BiasTailPercent Algorithm requres y only data");
    if (y.empty())
        throw std::logic_error("BiasTailPercent: empty data points");

    const std::size_t n = y.size();
    // Examples: n 1000 at 2.5 % gives 25 samples; n 10 at 25 % gives 2.5, which rounds to 2; a
    // percentage so small that it rounds to 0 still averages 1 sample.
    const double wanted = RoundHalfEven(static_cast<double>(n) * percent * 0.01);
    std::size_t k = 0;
    if (wanted == 0.0)
        k = 1;
    else if (wanted > static_cast<double>(n))
        k = n - 1;
    else if (wanted > 0.0)
        k = static_cast<std::size_t>(wanted);
    if (k == 0) // negative or not a number, or one sample asked for more than all
        throw std::logic_error("BiasTailPercent: No Points Averaged");

    // The mean of the first k samples, or of the last k, is subtracted from every sample.
    const std::size_t from = fromStart ? 0 : n - k;
    double sum = 0.0;
    for (std::size_t i = from; i < from + k; ++i)
        sum += y[i];
    const double mean = sum / static_cast<double>(k);
    for (double &v : y)
        v -= mean;
    return mean;
}

// With a step, NFP and NLP move by dx / DEL rounded; for example, del 0.001 and dx 0.0025 give a
// shift of 3. The times themselves move by dx. Without a step, the point numbers stay as they are.
bool CData::ShiftX(double dx)
{
    if (!std::isfinite(dx))
        throw std::logic_error("Cannot shift signal by a value that is not finite");
    if (m_x.empty())
        throw std::logic_error("No X Data");
    std::int64_t shift = 0;
    double by = dx;
    if (GetDel() > 0.0) {
        // Nearest whole number of steps, halves away from zero, in both directions.
        const double points = dx / GetDel();
        if (!FitsInt(points))
            throw std::logic_error("Shift out of range");
        shift = Round(points);
        if (!FitsInt32(GetNFP() + shift) || !FitsInt32(GetNLP() + shift))
            throw std::logic_error("Shift out of range");
        // A whole number of steps but for float rounding keeps times on their grid.
        const double whole = static_cast<double>(shift) * GetDel();
        // dx moves to the exact multiple of the step only when the times already lie on the grid
        // and dx differs from that multiple by no more than float rounding, so grid times stay on
        // the grid.
        if (shift != 0 && HasTimeStep() && std::fabs(dx - whole) <= 4.0 * FLT_EPSILON * std::fabs(dx))
            by = whole;
    }
    std::vector<double> x = m_x;
    for (double &v : x)
        v += by;
    // The shifted copy is validated before it is committed, so a refused shift changes nothing.
    RequireValidTimes(*this, x, GetDel());
    m_x = std::move(x);
    SetNFP(static_cast<std::int32_t>(GetNFP() + shift));
    SetNLP(static_cast<std::int32_t>(GetNLP() + shift));
    UpdateDerived();
    SetModified(true);
    return true;
}

bool CData::ShiftY(double dy)
{
    if (!std::isfinite(dy))
        throw std::logic_error("Cannot shift signal by a value that is not finite");
    if (m_y.empty())
        throw std::logic_error("No Y Data");
    // Samples that are not finite are refused before the shift; the file range of the result is
    // checked after it.
    RequireFiniteSamples(*this);
    std::vector<double> y = m_y;
    for (double &v : y)
        v += dy;
    RequireFileRange(y, "samples");
    m_y = std::move(y);
    UpdateDerived();
    SetModified(true);
    return true;
}

bool CData::ScaleX(double factor)
{
    if (factor == 0.0)
        throw std::logic_error("Cannot scale signal by zero");
    if (!std::isfinite(factor))
        throw std::logic_error("Cannot scale signal by a factor that is not finite");
    if (m_x.empty())
        throw std::logic_error("No X Data");
    std::vector<double> x = m_x;
    for (double &v : x)
        v *= factor;
    // A negative factor also makes a positive step negative, and RequireValidTimes then refuses
    // it. Without a step, DEL keeps its value.
    const double del = GetDel() > 0.0 ? GetDel() * factor : GetDel();
    RequireValidTimes(*this, x, del);
    m_x = std::move(x);
    SetDel(del);
    UpdateDerived();
    SetModified(true);
    return true;
}

bool CData::ScaleY(double factor)
{
    if (factor == 0.0)
        throw std::logic_error("Cannot scale signal by zero");
    if (!std::isfinite(factor))
        throw std::logic_error("Cannot scale signal by a factor that is not finite");
    if (m_y.empty())
        throw std::logic_error("No Y Data");
    // The same order as in ShiftY: finite input, scaling of a copy, a range check, then the
    // commit.
    RequireFiniteSamples(*this);
    std::vector<double> y = m_y;
    for (double &v : y)
        v *= factor;
    RequireFileRange(y, "samples");
    m_y = std::move(y);
    UpdateDerived();
    SetModified(true);
    return true;
}

namespace {

// First Y that wins against every other by before, with its X (ms when X is in seconds).
template <typename Before>
bool FirstPeak(const CData &s, Before before, double &y, double &x)
{
    const std::vector<double> &xs = s.GetX();
    const std::vector<double> &ys = s.GetY();
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0)
        return false;
    std::size_t at = 0;
    // A strict comparison keeps the earliest of several equal extremes.
    for (std::size_t i = 1; i < n; ++i)
        if (before(ys[i], ys[at]))
            at = i;
    y = ys[at];
    // The time is reported in milliseconds when X is in seconds: 0.012 s gives 12.
    x = IsSeconds(s.GetXUnits()) ? xs[at] * 1000.0 : xs[at];
    return true;
}

} // namespace

bool CData::GetYMaxPoint(double &yMax, double &xAtMax) const
{
    return FirstPeak(
        *this, [](double a, double b) { return a > b; }, yMax, xAtMax);
}

bool CData::GetYMinPoint(double &yMin, double &xAtMin) const
{
    return FirstPeak(
        *this, [](double a, double b) { return a < b; }, yMin, xAtMin);
}

bool CData::GetYExtremes(double &yMin, double &xAtMin, double &yMax, double &xAtMax) const
{
    // The maximum is found first. When there are no samples, false is returned and neither minimum
    // output is written.
    if (!GetYMaxPoint(yMax, xAtMax))
        return false;
    return GetYMinPoint(yMin, xAtMin);
}

} // namespace kx
