// The operations on every curve: filters, constants, scales, calculus, resampling,
// truncation and reloading. Each works on a copy of the curves, so a failure leaves
// them as they were.

#include "Sorvelt/document/CSorveltDoc.h"

#include "Sorvelt/core/CurveBuilder.h"
#include "shared_ui/kit/NumberParser.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace sorvelt {

void CSorveltDoc::OperateOnCurves(const CurveOperation &op)
{
    // Per curve: input finite check, copy, optional uniform step, apply, result finite check. The
    // first cause found becomes the failure line, and that curve stays as it was.
    if (m_curves.empty())
        return;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, double>> resampled;
    {
        kxres::CUiWaitCursor wait(m_ui);
        for (CSignal &curve : m_curves) {
            const std::string name = curve.Name();
            std::string cause = NonFiniteSamples(curve.Signal());
            // The chart draws the curve as it is until the copy is taken.
            auto work = std::make_shared<kx::CNSignal>(curve.Signal());
            StepNote note;
            // A constant step is made only when the input is finite and the operation asks for
            // one.
            if (cause.empty() && op.uniformStep && !MakeUniformStep(*work, note))
                cause = note.refusal;
            std::vector<std::string> said;
            if (cause.empty()) {
                try {
                    op.apply(*work, said);
                } catch (const std::bad_alloc &) {
                    cause = "not enough memory";
                } catch (const std::exception &e) {
                    cause = e.what();
                }
            }
            if (cause.empty()) {
                const std::string result = NonFiniteSamples(*work);
                if (!result.empty())
                    cause = "the result would not be finite: " + result;
            }
            if (!cause.empty()) {
                lines.push_back(op.failure(name, cause));
                continue;
            }
            // Lines from apply are kept only for a curve that succeeded.
            lines.insert(lines.end(), said.begin(), said.end());
            if (note.fromStep > 0.0)
                resampled.emplace_back(name, note.fromStep);
            // The same parameter and channel are kept so the curve still matches its selection
            // number.
            curve = CSignal(curve.ChannelCount(), curve.Parameter(), curve.Channel(), std::move(work));
        }
    }
    // The texts show the extremes of what the operation left.
    AfterChange();
    const std::string smallest = SmallestStepNote(resampled);
    if (!smallest.empty())
        lines.push_back(smallest);
    if (!lines.empty() && m_ui)
        m_ui->ShowErrorList(lines);
}

bool CSorveltDoc::AskValue(const std::string &caption, const std::string &prompt, const std::string &initial,
                           double &value)
{
    std::string text = initial;
    // Cancel, or having no UI, returns false and leaves value untouched.
    if (!m_ui || !m_ui->EditLabel(caption, prompt, text))
        return false;
    std::string why;
    const auto parsed = kxres::ParseDouble(text, &why);
    // An unparsable text throws with the parser's reason, and value is still not set.
    if (!parsed)
        throw std::invalid_argument("\"" + text + "\" is not a valid value: " + why);
    value = *parsed;
    return true;
}

namespace {

// "P1-C1 Head / Acc (G): not filtered: <cause>".
std::function<std::string(const std::string &, const std::string &)> NotDone(const std::string &what)
{
    return [what](const std::string &curve, const std::string &cause) { return curve + ": " + what + ": " + cause; };
}

// "Error Computing Derivative: P1-C1 Head / Acc (G): <cause>".
std::function<std::string(const std::string &, const std::string &)> ErrorComputing(const std::string &what)
{
    return [what](const std::string &curve, const std::string &cause) {
        return "Error Computing " + what + ": " + curve + ": " + cause;
    };
}

} // namespace

void CSorveltDoc::OnCfc(int filterClass)
{
    // The curve is put on a constant step first. Filter messages join the error list, and the
    // signal is marked modified.
    OperateOnCurves({true,
                     [filterClass](kx::CNSignal &signal, std::vector<std::string> &lines) {
                         signal.Filter(filterClass);
                         signal.MoveMessagesTo(lines);
                         signal.SetModified(true);
                     },
                     NotDone("not filtered")});
}

void CSorveltDoc::OnFilter()
{
    if (m_curves.empty())
        return;
    // The filter dialog starts at class 1000.
    int filterClass = 1000;
    if (!m_ui || !m_ui->ChooseFilterClass(filterClass))
        return;
    OnCfc(filterClass);
}

void CSorveltDoc::OperateWithValue(const std::string &caption, const std::string &prompt, const std::string &initial,
                                   const std::function<double(double)> &prepare,
                                   const std::function<void(kx::CNSignal &, double)> &apply, const std::string &notDone)
{
    if (m_curves.empty())
        return;
    double value = 0.0;
    if (!AskValue(caption, prompt, initial, value))
        return;
    // prepare runs once, before any curve is touched, so a refused value throws without changing
    // anything. Capturing apply by reference holds because OperateOnCurves runs before this
    // returns.
    const double used = prepare(value);
    OperateOnCurves({false, [&apply, used](kx::CNSignal &signal, std::vector<std::string> &) { apply(signal, used); },
                     NotDone(notDone)});
}

namespace {

double AsIs(double value)
{
    // Shifts are not checked here; a shift that makes samples non-finite is caught by the result
    // check in OperateOnCurves.
    return value;
}

// The factor as the signal stores it (single precision); zero is refused, and so is a
// factor beyond the float range, whose products could not be stored.
double ScaleFactor(double value, const std::string &axis)
{
    // Infinite and NaN inputs pass this test and are left to the finite-result check when the
    // curves are scaled.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", value);
        throw std::invalid_argument("The " + axis + " axis cannot be multiplied by " + text +
                                    ": the result would not be a finite 32-bit number.");
    }
    // Rounding to float can make a tiny factor zero: 1e-50 becomes 0 and is refused as a
    // multiplication by zero.
    const double factor = static_cast<float>(value);
    if (factor == 0.0)
        throw std::invalid_argument("The " + axis + " axis cannot be multiplied by zero.");
    return factor;
}

} // namespace

void CSorveltDoc::OnAddConstantX()
{
    OperateWithValue("Add A constant Value to X data", "X Value", "0.0", AsIs,
                     [](kx::CNSignal &s, double value) { s.ShiftX(value); }, "not shifted");
}

void CSorveltDoc::OnAddConstantY()
{
    OperateWithValue("Add A constant Value to Y data", "Y Value", "0.0", AsIs,
                     [](kx::CNSignal &s, double value) { s.ShiftY(value); }, "not shifted");
}

void CSorveltDoc::OnScaleX()
{
    OperateWithValue(
        "Multiply X Axis by Constant Value", "X Multiplier", "1.0",
        [](double value) { return ScaleFactor(value, "X"); }, [](kx::CNSignal &s, double factor) { s.ScaleX(factor); },
        "not scaled");
}

void CSorveltDoc::OnScaleY()
{
    OperateWithValue(
        "Multiply Y Axis by Constant Value", "Y Multiplier", "1.0",
        [](double value) { return ScaleFactor(value, "Y"); }, [](kx::CNSignal &s, double factor) { s.ScaleY(factor); },
        "not scaled");
}

void CSorveltDoc::OnAutoRemoveY()
{
    // Offset removal works on the curve after it is put on a constant step.
    OperateOnCurves({true, [](kx::CNSignal &signal, std::vector<std::string> &) { signal.Bias(); },
                     NotDone("offset not removed")});
}

void CSorveltDoc::OnDerivative()
{
    OperateOnCurves({true, [](kx::CNSignal &signal, std::vector<std::string> &) { signal.Differentiate(); },
                     ErrorComputing("Derivative")});
}

void CSorveltDoc::OnIntegrate()
{
    OperateOnCurves({true, [](kx::CNSignal &signal, std::vector<std::string> &) { signal.Integrate(); },
                     ErrorComputing("Integral")});
}

void CSorveltDoc::OnFir100()
{
    OperateOnCurves({true,
                     [](kx::CNSignal &signal, std::vector<std::string> &lines) {
                         std::vector<std::string> said;
                         // The signal's messages are gathered first. On failure they are folded
                         // into one cause, so the failure takes one line in the list; on success
                         // they are added as separate lines.
                         const bool filtered = signal.FilterCFC(false);
                         signal.MoveMessagesTo(said);
                         if (!filtered) {
                             std::string cause = "the FIR100 filter could not be applied";
                             for (const std::string &line : said)
                                 cause += "; " + line;
                             throw std::logic_error(cause);
                         }
                         lines.insert(lines.end(), said.begin(), said.end());
                     },
                     NotDone("not filtered")});
}

void CSorveltDoc::OnResample()
{
    if (m_curves.empty())
        return;
    const kx::CNSignal &first = m_curves.front().Signal();
    CResampleValues values;
    const auto &x = first.GetX();
    // Defaults come from the first curve: duration from its first and last X, points from the
    // shorter of X and Y. With no stored step, the step is duration / (points - 1): 0.2 s over 201
    // points gives 0.001.
    values.duration = x.size() >= 2 ? x.back() - x.front() : 0.0;
    values.points = static_cast<int>(std::min(x.size(), first.GetY().size()));
    values.step =
        first.GetDel() > 0.0 ? first.GetDel() : (values.points > 1 ? values.duration / (values.points - 1) : 0.0);
    if (!m_ui || !m_ui->EditResample(values))
        return;
    const double step = values.step;
    // The negated test also rejects NaN.
    if (!(step > 0.0) || !std::isfinite(step))
        throw std::invalid_argument("Invalid Time Step Specified");
    OperateOnCurves({false, [step](kx::CNSignal &signal, std::vector<std::string> &) { signal.Interpolate(step); },
                     NotDone("not resampled")});
}

bool CSorveltDoc::TimeSpan(double &firstX, double &lastX) const
{
    bool any = false;
    for (const CSignal &c : m_curves) {
        const auto &x = c.Signal().GetX();
        // Curves with no X are skipped. With none left, it returns false and leaves both outputs
        // untouched.
        if (x.empty())
            continue;
        firstX = any ? std::min(firstX, x.front()) : x.front();
        lastX = any ? std::max(lastX, x.back()) : x.back();
        any = true;
    }
    return any;
}

void CSorveltDoc::OnTruncate()
{
    double start = 0.0;
    double stop = 0.0;
    if (!TimeSpan(start, stop))
        return;
    if (!m_ui || !m_ui->EditTruncate(start, stop))
        return;
    // Equal times and NaN are refused as well.
    if (!(stop > start))
        throw std::invalid_argument("The stop time must be after the start time.");
    OperateOnCurves(
        {true, [start, stop](kx::CNSignal &signal, std::vector<std::string> &) { signal.TruncateByTime(start, stop); },
         NotDone("not truncated")});
}

void CSorveltDoc::OnReload()
{
    // Rebuilds every selected curve from the file in selection order, discarding earlier
    // operations. A curve that fails is dropped from the curves but stays ticked, and only the
    // first failure is shown.
    if (!m_loaded)
        return;
    std::vector<CSignal> rebuilt;
    std::string failure;
    {
        kxres::CUiWaitCursor wait(m_ui);
        for (unsigned n : m_selection) {
            try {
                rebuilt.push_back(Build(n));
            } catch (const std::exception &e) {
                if (failure.empty())
                    failure = e.what();
            }
        }
    }
    m_curves = std::move(rebuilt);
    AfterChange();
    if (!failure.empty())
        Message(failure);
}

} // namespace sorvelt
