// Sum, average and resultant of inputs. Each result is built in a local signal and
// assigned at the end, so this signal may be one of the inputs and a refused call
// leaves it as it was.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "signal/CNSignal.h"
#include "signal/SampleRange.h"

namespace kx {

namespace {

const char *const kEmptyContainer = "Empty Container of Signals.";
const char *const kLengths = "Signal lengths not the same.  Resample/Tuncate.";
const char *const kInconsistent = "Inconsistent Number of Data Points";

// Equal within float rounding, sample by sample.
bool SameTimes(const std::vector<double> &a, const std::vector<double> &b)
{
    // Sizes that differ fail at once; then each pair must agree to within 4·FLT_EPSILON of the
    // larger magnitude, about 4.8e-7 at 1.0, and a NaN fails because the test is negated.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(std::fabs(a[i] - b[i]) <= 4.0 * FLT_EPSILON * std::max(std::fabs(a[i]), std::fabs(b[i]))))
            return false;
    return true;
}

} // namespace

void CNSignal::Sum(const std::vector<std::shared_ptr<CNSignal>> &inputs)
{
    // SumOfY and the range check both run before this signal is touched, so a throw from either
    // leaves it unchanged.
    std::vector<double> sum = SumOfY(inputs);
    RequireFileRange(sum, "samples of the sum");
    // Nothing can fail from here on.
    AssignFrom(*inputs.front(), std::move(sum));
    // Unlike Average, Sum keeps the first input's file name and calls no UpdateDerived.
    SetStatus("SUM");
    SetModified(true);
}

std::vector<double> CNSignal::SumOfY(const std::vector<std::shared_ptr<CNSignal>> &inputs)
{
    // A null pointer among the inputs gets the same message as an empty list.
    if (inputs.empty())
        throw std::logic_error(kEmptyContainer);
    for (const auto &signal : inputs)
        if (!signal)
            throw std::logic_error(kEmptyContainer);
    const CNSignal &first = *inputs.front();
    const std::size_t n = first.GetYCount();
    // Checks run in this order over all inputs: counts, then shared times, then finite values.
    for (const auto &signal : inputs)
        if (signal->GetYCount() != n)
            throw std::logic_error(kLengths);
    for (const auto &signal : inputs)
        CheckSameTimes(first, *signal);
    for (const auto &signal : inputs)
        RequireFinite(*signal);

    // Up to three inputs per pass, added in input order.
    std::vector<double> sum = NewSamples(n);
    double *out = sum.data();
    const double *y0 = first.GetY().data();
    std::size_t next = 1;
    // Example with six inputs: this pass adds inputs 0–2 (next = 3), the loop adds 3 and 4 (next =
    // 5), and the tail adds 5. With four inputs the loop does not run and the tail adds input 3.
    if (inputs.size() >= 3) {
        const double *y1 = inputs[1]->GetY().data();
        const double *y2 = inputs[2]->GetY().data();
        for (std::size_t i = 0; i < n; ++i)
            out[i] = y0[i] + y1[i] + y2[i];
        next = 3;
    } else if (inputs.size() == 2) {
        const double *y1 = inputs[1]->GetY().data();
        for (std::size_t i = 0; i < n; ++i)
            out[i] = y0[i] + y1[i];
        next = 2;
    } else {
        // A single input gives a plain copy of its Y.
        std::copy(y0, y0 + n, out);
    }
    // next + 1 < size keeps the second pointer of each pair inside the list.
    for (; next + 1 < inputs.size(); next += 2) {
        const double *y1 = inputs[next]->GetY().data();
        const double *y2 = inputs[next + 1]->GetY().data();
        for (std::size_t i = 0; i < n; ++i)
            out[i] = out[i] + y1[i] + y2[i];
    }
    if (next < inputs.size()) {
        const double *y1 = inputs[next]->GetY().data();
        for (std::size_t i = 0; i < n; ++i)
            out[i] += y1[i];
    }

    return sum;
}

void CNSignal::Average(const std::vector<std::shared_ptr<CNSignal>> &inputs)
{
    // Throws the message SumOfY would throw, before any work is done.
    if (inputs.empty())
        throw std::logic_error(kEmptyContainer);
    // Summed without a range check: the sum of large values may exceed what their average does not.
    std::vector<double> y = SumOfY(inputs);
    // Multiplies by the reciprocal: three inputs give a factor of 1/3, so a sample sum of 9
    // becomes about 3.
    const double factor = 1.0 / static_cast<double>(inputs.size());
    for (double &v : y)
        v *= factor;
    RequireFileRange(y, "samples of the average");
    CNSignal result;
    result.AssignFrom(*inputs.front(), std::move(y));
    result.UpdateDerived();
    result.SetModified(true);
    result.SetStatus("AVERAGE");
    // T12.uds becomes AVG.uds; a name without an extension stays.
    const std::string &name = result.GetFileName();
    // rfind keeps only the last extension, so run.T12.uds also becomes AVG.uds.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        result.SetFileName("AVG" + name.substr(dot));
    *this = result;
}

bool CNSignal::Resultant(const CNSignal &a, const CNSignal &b, const CNSignal &c)
{
    return ResultantOf({&a, &b, &c});
}

bool CNSignal::Resultant2(const CNSignal &a, const CNSignal &b)
{
    return ResultantOf({&a, &b});
}

bool CNSignal::ResultantOf(std::initializer_list<const CNSignal *> components)
{
    // Both callers pass two or three components, so reading the first, and below the second, is
    // always valid.
    const CNSignal &a = **components.begin();
    const std::int32_t count = a.GetNumberOfPoints();
    const std::size_t n = a.GetYCount();
    // Point counts must match exactly, but a component's Y may be longer than the first's; only
    // the first n samples are used.
    for (const CNSignal *s : components)
        if (s->GetNumberOfPoints() != count || s->GetYCount() < n)
            throw std::logic_error(kInconsistent);
    for (const CNSignal *s : components)
        CheckSameTimes(a, *s);
    for (const CNSignal *s : components)
        RequireFinite(*s);

    std::vector<double> magnitude = NewSamples(n);
    double *out = magnitude.data();
    auto it = components.begin();
    const double *ya = (*it++)->GetY().data();
    const double *yb = (*it++)->GetY().data();
    // A third component exists only for Resultant. For example, 3, 4 and 12 give 13, while 3 and 4
    // give 5.
    if (it != components.end()) {
        const double *yc = (*it)->GetY().data();
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::sqrt(ya[i] * ya[i] + yb[i] * yb[i] + yc[i] * yc[i]);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::sqrt(ya[i] * ya[i] + yb[i] * yb[i]);
    }

    // Checked before AssignFrom, so a refused magnitude leaves this signal as it was even when
    // this signal is a.
    RequireFileRange(magnitude, "samples of the resultant");
    AssignFrom(a, std::move(magnitude));
    SetAxis("RS");
    SetStatus("COMPUTED");
    SetModified(true);
    // Failures throw; a call that returns always returns true.
    return true;
}

void CNSignal::AssignFrom(const CNSignal &source, std::vector<double> &&y)
{
    // When this signal is the source, its own messages stay as they are.
    if (this != &source)
        m_messages = source.m_messages;
    AssignWithY(source, std::move(y));
}

void CNSignal::CheckSameTimes(const CNSignal &a, const CNSignal &b)
{
    const double da = a.GetDel();
    const double db = b.GetDel();
    // Steps read from files carry float rounding: equal within a millionth.
    const bool sameStep = da == db || std::fabs(da - db) <= 1e-6 * std::max(std::fabs(da), std::fabs(db));
    // Without a constant step only the times themselves tell whether the samples meet.
    const bool sameTimes = (da > 0.0 && db > 0.0) || SameTimes(a.GetX(), b.GetX());
    // The first points must be exactly equal.
    if (a.GetNFP() == b.GetNFP() && sameStep && sameTimes)
        return;
    const auto name = [](const CNSignal &s) {
        return s.GetFileName().empty() ? std::string("(unnamed signal)") : s.GetFileName();
    };
    std::ostringstream text;
    // Uses the same test as the first half of sameTimes to choose which message to give.
    if (da > 0.0 && db > 0.0) {
        // Both have a step: the first point or the step differs.
        text << "Signals do not share first point and time step: " << name(a) << " (first point " << a.GetNFP()
             << ", time step " << da << ") and " << name(b) << " (first point " << b.GetNFP() << ", time step "
             << db << ")";
    } else {
        text << "Signals do not share their times: ";
        // Times one by one: the first sample whose times differ.
        const std::vector<double> &xa = a.GetX();
        const std::vector<double> &xb = b.GetX();
        std::size_t i = 0;
        const std::size_t n = std::min(xa.size(), xb.size());
        // Scans with the SameTimes tolerance up to the shorter length; a NaN stops the scan at its
        // sample.
        while (i < n && std::fabs(xa[i] - xb[i]) <= 4.0 * FLT_EPSILON * std::max(std::fabs(xa[i]), std::fabs(xb[i])))
            ++i;
        // The sample number is 1-based: a mismatch at i = 2 reads "sample 3".
        if (i < n)
            text << "sample " << i + 1 << " is at " << xa[i] << " in " << name(a) << " and at " << xb[i] << " in "
                 << name(b);
        else
            text << name(a) << " has " << xa.size() << " times, " << name(b) << " " << xb.size();
    }
    text << ".  Resample/Truncate.";
    throw std::logic_error(text.str());
}

void CNSignal::RequireFinite(const CNSignal &s)
{
    const std::string problem = NonFiniteProblem(s.GetY(), "samples");
    // An empty text from NonFiniteProblem means no value was reported; otherwise it follows the
    // signal's name, or "(unnamed signal)".
    if (!problem.empty())
        throw std::logic_error((s.GetFileName().empty() ? std::string("(unnamed signal)") : s.GetFileName()) + ": " +
                               problem);
}

} // namespace kx
