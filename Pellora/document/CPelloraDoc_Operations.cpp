// Pellora's document: the Operate commands on the loaded signals.

#include "Pellora/document/CPelloraDoc.h"

#include "shared_ui/kit/NumberParser.h"
#include "signal/FilterClass.h"
#include "signal/TimeStep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellora {

namespace {

// Largest number of points Pad and/or Cut may add at one end.
constexpr std::int64_t MaxPadPoints = 10'000'000;

// The resultant, average and sum build one signal out of all those loaded; every other operation
// code works on each signal by itself.
bool IsCombining(int code)
{
    return code == CPelloraDoc::OpResultant || code == CPelloraDoc::OpAverage || code == CPelloraDoc::OpSum;
}

// Names a signal in refusal messages: its file name, else its path name, else its curve number, so
// every signal gets some label.
std::string SignalName(const kx::CNSignal &signal)
{
    if (!signal.GetFileName().empty())
        return signal.GetFileName();
    if (!signal.GetPathName().empty())
        return signal.GetPathName();
    return "Curve Number: " + std::to_string(signal.GetCurNo());
}

// A combined signal is named after what it holds (AVG.uds, SUM.uds, RES.uds) and no
// longer after its first input, so that a save never lands on an input file.
void NameCombined(kx::CNSignal &result, const std::string &what)
{
    // Keeps the input's extension: a first input "ACC1.DAT" yields "AVG.DAT", while a name with no
    // dot yields "AVG.uds"; the path name is emptied so the result carries no input's path.
    const std::string name = result.GetFileName();
    const std::size_t dot = name.rfind('.');
    result.SetFileName(what + (dot == std::string::npos ? std::string(".uds") : name.substr(dot)));
    result.SetPathName({});
}

// Steps compared relative to their size: a header step is held in single precision.
bool SameStep(double a, double b)
{
    // Two zero steps count as the same; 0.001 and 0.0010000001 differ by 1e-10, under the 1e-9
    // allowed, so they are the same step.
    return std::fabs(a - b) <= 1.0e-6 * std::max(std::fabs(a), std::fabs(b));
}

} // namespace

// Asks until the text parses as a number or the user cancels; no UI or Cancel gives nullopt, which
// the operations below treat as nothing to do for that signal.
std::optional<double> CPelloraDoc::AskValue(const std::string &caption, const std::string &prompt,
                                            const std::string &initial)
{
    if (!m_ui)
        return std::nullopt;
    std::string text = initial;
    for (;;) {
        if (!m_ui->EditLabel(caption, prompt, text))
            return std::nullopt;
        std::string why;
        if (const std::optional<double> value = kxres::ParseDouble(text, &why))
            return value;
        // The parser's reason, when it gives one, goes on a second line, and the loop asks again
        // with the rejected text still in the field.
        m_ui->ShowMessage("Invalid number: \"" + text + "\"" + (why.empty() ? std::string() : "\n" + why),
                          IPelloraUi::Icon::Exclamation);
    }
}

void CPelloraDoc::ReportOperationFailure(const kx::CNSignal &signal, const std::string &what)
{
    ReportRefusals({SignalName(signal) + ": " + what});
}

// All lines go in one Stop message, one per line; nothing is shown when there is no line or no UI.
void CPelloraDoc::ReportRefusals(const std::vector<std::string> &lines)
{
    if (!m_ui || lines.empty())
        return;
    std::string text;
    for (const std::string &line : lines)
        text += (text.empty() ? "" : "\n") + line;
    m_ui->ShowMessage(text, IPelloraUi::Icon::Stop);
}

// Returns one line per signal that threw, naming the signal and giving the exception's text; an
// operation returning true marks the signal modified, and false leaves its flag as it was.
std::vector<std::string> CPelloraDoc::RunOnEachSignal(const std::function<bool(kx::CNSignal &)> &operation)
{
    // Every signal is tried: one that refuses keeps what it held and is named once.
    std::vector<std::string> refusals;
    for (const kx::CNSignalPtr &signal : m_signals) {
        const bool wasModified = signal->IsModified();
        try {
            if (operation(*signal))
                signal->SetModified(true);
        } catch (const std::exception &e) {
            // The flag goes back to its value from before the call, so a throw never leaves a
            // signal marked as changed by this operation.
            signal->SetModified(wasModified);
            refusals.push_back(SignalName(*signal) + ": " + e.what());
        }
    }
    // Messages the signals gathered during the run move into the document's error list only after
    // every signal was tried, ready for the ShowErrorList that follows.
    for (const kx::CNSignalPtr &signal : m_signals)
        signal->MoveMessagesTo(m_errors);
    return refusals;
}

// Returns false, doing nothing, while a batch runs or with no signal loaded; the error list is
// cleared so it shows only this run's messages.
bool CPelloraDoc::RunOperation(int code)
{
    if (m_batchRunning)
        return false;
    if (m_signals.empty())
        return false;
    m_errors.clear();

    if (IsCombining(code)) {
        const std::size_t n = m_signals.size();
        // Resultant needs exactly two or three signals, average and sum at least two; any other
        // count skips the combination but still refreshes the plot and shows the errors.
        const bool runs = code == OpResultant ? (n == 2 || n == 3) : n >= 2;
        if (runs) {
            // The result is built on a copy: a refused combination leaves every signal held.
            auto result = std::make_shared<kx::CNSignal>(*m_signals.front());
            try {
                bool ok = true;
                if (code == OpResultant) {
                    // The inputs are separate copies of the loaded signals; result, itself a copy
                    // of the first, is the only signal written.
                    const kx::CNSignal a(*m_signals[0]);
                    const kx::CNSignal b(*m_signals[1]);
                    if (n == 2) {
                        ok = result->Resultant2(a, b);
                    } else {
                        const kx::CNSignal c(*m_signals[2]);
                        ok = result->Resultant(a, b, c);
                    }
                } else if (code == OpAverage) {
                    // Average and Sum take the whole list, first signal included; they return
                    // nothing, so only a throw stops them.
                    result->Average(m_signals);
                } else {
                    result->Sum(m_signals);
                }
                // Only the resultant can reach here with ok false; turning it into a throw sends
                // it down the same report path as the other failures.
                if (!ok)
                    throw std::logic_error("The resultant could not be formed.");
                NameCombined(*result, code == OpResultant ? "RES" : code == OpAverage ? "AVG" : "SUM");
                result->SetModified(true);
                // The result takes the first signal's slot and KeepFirst drops every other signal
                // and selected file, so the document then holds the combined signal alone.
                m_signals.front() = std::move(result);
                KeepFirst();
            } catch (const std::exception &e) {
                // Reported under the first signal's name; m_signals is untouched, since result was
                // never stored.
                ReportOperationFailure(*m_signals.front(), e.what());
            }
        }
        Refresh(false);
        ShowErrorList();
        return runs;
    }

    // Each case returns true when it changed the signal, returns false to leave the signal and its
    // modified flag alone, or throws to have the signal listed as refused.
    const std::vector<std::string> refusals = RunOnEachSignal([this, code](kx::CNSignal &s) {
        std::optional<double> value;
        switch (code) {
        case OpIntegrate:
            return s.Integrate();
        case OpDerivative:
            return s.Differentiate();
        case OpFir100:
            return s.FilterCFC(false);
        case OpBiasAuto:
            s.Bias();
            return true;
        case OpAddX:
            // The prompt sits inside the per-signal lambda, so with three signals loaded the user
            // is asked three times, and a Cancel skips only that signal.
            return (value = AskValue("Add A constant Value to X data", "X Value", "0.0")) && s.ShiftX(*value);
        case OpAddY:
            return (value = AskValue("Add A constant Value to Y data", "Y Value", "0.0")) && s.ShiftY(*value);
        case OpScaleY:
            return (value = AskValue("Multiply Y Axis by Constant Value", "Y Multiplier", "1.0")) && s.ScaleY(*value);
        case OpScaleX:
            return (value = AskValue("Multiply X Axis by Constant Value", "X Multiplier", "1.0")) && s.ScaleX(*value);
        case OpBiasTail: {
            CBiasTailValues tail;
            if (!m_ui || !m_ui->AskBiasTail(tail))
                return false;
            // Written as a negation so that a NaN percent is refused too, not only values outside
            // 0 to 100.
            if (!(tail.percent >= 0.0 && tail.percent <= 100.0))
                throw std::logic_error("Percentage must be between 0 and 100");
            s.BiasTailPercent(tail.percent, tail.fromStart != 0);
            return true;
        }
        default:
            return false;
        }
    });
    // The plot shows what is held: the signals done and those that refused.
    const bool ok = Refresh(false) && refusals.empty();
    ReportRefusals(refusals);
    ShowErrorList();
    return ok;
}

// Returns false only for the guards; refusals are shown, but a run that reached the signals
// returns true.
bool CPelloraDoc::RunFilterClass(int filterClass)
{
    if (m_batchRunning)
        return false;
    if (m_signals.empty())
        return false;
    m_errors.clear();
    std::vector<std::string> refusals;
    {
        // The block ends the wait cursor before the plot is redrawn and any message box opens.
        CUiWaitCursor wait(m_ui);
        refusals = RunOnEachSignal([filterClass](kx::CNSignal &s) { return s.Filter(filterClass); });
    }
    Refresh(false);
    ReportRefusals(refusals);
    ShowErrorList();
    return true;
}

// Only the four CFC classes run; any other value puts one message in the cleared error list and
// changes nothing.
bool CPelloraDoc::OnFilterClassCommand(int filterClass)
{
    switch (filterClass) {
    case kx::filter_class::Cfc60:
    case kx::filter_class::Cfc180:
    case kx::filter_class::Cfc600:
    case kx::filter_class::Cfc1000:
        return RunFilterClass(filterClass);
    default:
        m_errors.clear();
        m_errors.push_back("Improper Frequency Class");
        ShowErrorList();
        return false;
    }
}

// The dialog picks either a filter class, handed to RunFilterClass, or a cutoff frequency for
// FilterJ211; a Cancel, no UI or no signal does nothing.
void CPelloraDoc::OnFilter()
{
    if (m_batchRunning)
        return;
    if (m_signals.empty() || !m_ui)
        return;
    CFilterChoice choice;
    if (!m_ui->AskFilterClass(m_signals, choice))
        return;
    if (!choice.cutoffSelected) {
        RunFilterClass(choice.filterClass);
        return;
    }
    // A zero, negative, NaN or infinite cutoff returns silently; the negated test also fails on
    // NaN.
    if (!(choice.cutoffFrequency > 0.0) || !std::isfinite(choice.cutoffFrequency))
        return;
    m_errors.clear();
    std::vector<std::string> refusals;
    {
        CUiWaitCursor wait(m_ui);
        const double frequency = choice.cutoffFrequency;
        refusals = RunOnEachSignal([frequency](kx::CNSignal &s) { return s.FilterJ211(frequency); });
    }
    Refresh(false);
    ReportRefusals(refusals);
    ShowErrorList();
}

// The dialog starts from the first signal's step and point count. A changed count is turned into a
// step, and a changed step is used as it is. That one step is then applied to every signal.
void CPelloraDoc::OnResample()
{
    if (m_batchRunning)
        return;
    if (m_signals.empty() || !m_ui)
        return;
    const kx::CNSignal &first = *m_signals.front();
    const double oldStep = first.GetDel();
    int oldCount = kx::CData::CountPoints(first.GetNFP(), first.GetNLP());
    // A lone point is numbered 0 to 0, which counts as no point.
    if (oldCount == 0 && first.GetYCount() == 1)
        oldCount = 1;
    CResampleValues values{oldStep, oldCount};
    if (!m_ui->AskResample(values))
        return;
    double step = 0.0;
    // Example: a step of 0.001 s over 1000 points, asked as 500 points, gives 0.002 s; with no
    // constant step and X from 0 to 0.1 s, 101 points give 0.1 / 100 = 0.001 s.
    if (values.points != oldCount) {
        // Fewer than two points cannot span the record, and no original points leaves nothing to
        // divide; both return silently.
        if (values.points < 2 || oldCount < 1)
            return;
        // Times without a constant step: the count spreads over the record's span.
        step = oldStep > 0.0 ? oldStep * oldCount / values.points
                             : (first.GetXMax() - first.GetXMin()) / (values.points - 1);
    } else if (SameStep(values.step, oldStep)) {
        // The count is the same and the step equals the first signal's within SameStep's
        // tolerance, so there is nothing to do.
        return;
    } else {
        step = values.step;
    }
    // Catches zero, negative, NaN and infinite steps before any signal is touched.
    if (!(step > 0.0) || !std::isfinite(step)) {
        // A count asks for a step from the first signal's own.
        ReportOperationFailure(first, values.points != oldCount && !(oldStep > 0.0)
                                          ? "Requested Time step <= 0: the signal has no time step to divide"
                                          : "Requested Time step <= 0");
        return;
    }
    m_errors.clear();
    std::vector<std::string> refusals;
    {
        CUiWaitCursor wait(m_ui);
        // A signal is interpolated unless it already has a constant step equal to the new one; a
        // skipped signal returns false, so its modified flag is not touched.
        refusals = RunOnEachSignal([step](kx::CNSignal &s) {
            // The step is in seconds.
            kx::RequireTimeInSeconds(s, {});
            // A signal already on the step keeps its samples.
            return (!SameStep(s.GetDel(), step) || !s.HasConstantStep()) && s.Interpolate(step);
        });
    }
    Refresh(false);
    ReportRefusals(refusals);
    ShowErrorList();
}

void CPelloraDoc::OnTruncate()
{
    if (m_batchRunning)
        return;
    if (m_signals.empty() || !m_ui)
        return;
    kx::CNSignal &first = *m_signals.front();
    first.ComputeTimeRange();
    const double presetMin = first.GetStartTime();
    const double presetMax = first.GetXMax();
    CTruncateValues values{true, true, presetMin, presetMax};
    if (!m_ui->AskTruncate(values))
        return;
    if (!values.minSet && !values.maxSet)
        return;
    // Exact comparison with the presets: leaving both bounds as offered means no change, and
    // nothing runs.
    if (values.minSet && values.maxSet && values.minTime == presetMin && values.maxTime == presetMax)
        return;
    m_errors.clear();
    std::vector<std::string> refusals;
    {
        CUiWaitCursor wait(m_ui);
        // values is captured by reference, which holds because RunOnEachSignal calls the lambda
        // before it returns.
        refusals = RunOnEachSignal([&values](kx::CNSignal &s) {
            const std::vector<double> &x = s.GetX();
            if (x.empty())
                throw std::logic_error("No X or Y Signal Data");
            // A bound left unset falls back to each signal's own first or last X, so signals of
            // different spans keep their own ends.
            const double start = values.minSet ? values.minTime : x.front();
            const double stop = values.maxSet ? values.maxTime : x.back();
            return s.TruncateByTime(start, stop);
        });
    }
    Refresh(false);
    ReportRefusals(refusals);
    ShowErrorList();
}

// Works only with exactly one signal loaded; it calls PadCutPoints directly, not through
// RunOnEachSignal, and redraws only when that succeeds.
void CPelloraDoc::OnPadCut()
{
    if (m_batchRunning)
        return;
    if (m_signals.size() != 1 || !m_ui)
        return;
    kx::CNSignal &s = *m_signals.front();
    CPadCutValues values;
    if (!m_ui->AskPadCut(s.GetDel(), s.GetNFP(), s.GetNLP(), values) || values.unchanged)
        return;
    if (values.atFirst == 0 && values.atLast == 0)
        return;
    // Cutting needs no step, so a pure cut, with both counts zero or negative, passes this check.
    if ((values.atFirst > 0 || values.atLast > 0) && !(s.GetDel() > 0.0)) {
        ReportOperationFailure(s, "Points can only be padded to a signal with a time step.");
        return;
    }
    // The cap limits padding only; negative counts, which cut, pass it.
    if (values.atFirst > MaxPadPoints || values.atLast > MaxPadPoints) {
        ReportOperationFailure(s, "At most " + std::to_string(MaxPadPoints) + " points can be padded at each end.");
        return;
    }
    // Example: points 0 to 999 with atFirst 10 and atLast -100 give a first index of -10 and a
    // last of 899; 64-bit arithmetic keeps the sums exact so that fits can test them against the
    // 32-bit range.
    const std::int64_t newNfp = static_cast<std::int64_t>(s.GetNFP()) - values.atFirst;
    const std::int64_t newNlp = static_cast<std::int64_t>(s.GetNLP()) + values.atLast;
    const auto fits = [](std::int64_t v) {
        return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    };
    try {
        if (!fits(newNfp) || !fits(newNlp))
            throw std::logic_error("Unable to provide requested stop/start indices");
        s.PadCutPoints(values.atFirst, values.atLast, static_cast<std::int32_t>(newNfp),
                       static_cast<std::int32_t>(newNlp));
        s.UpdateMinMax();
    } catch (const std::exception &e) {
        ReportOperationFailure(s, e.what());
        return;
    }
    Refresh(false);
}

// With reload, the selected files are read again and the error list emptied; without it, only the
// plot is rebuilt and the views told. Returns false while a batch runs or with no file selected.
bool CPelloraDoc::Refresh(bool reload)
{
    if (m_batchRunning)
        return false;
    if (m_selectedFiles.empty())
        return false;
    if (reload) {
        m_failedPaths.clear();
        const bool ok = LoadSelectedFiles();
        m_errors.clear();
        return ok;
    }
    RebuildPlot();
    UpdateAllViews(UpdateHint::Plot);
    return true;
}

// Trims both lists to their first entry, leaving one signal and its file; empty lists stay empty.
void CPelloraDoc::KeepFirst()
{
    if (m_batchRunning)
        return;
    while (m_signals.size() > 1)
        m_signals.pop_back();
    while (m_selectedFiles.size() > 1)
        m_selectedFiles.pop_back();
}

} // namespace pellora
