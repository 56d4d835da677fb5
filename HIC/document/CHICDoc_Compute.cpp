// HIC, skull fracture correlate and response surface of the loaded resultant.

#include "HIC/document/CHICDoc.h"

#include "HIC/core/KxHicCriteria.h"
#include "HIC/core/KxSkullFractureCorrelate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

namespace hic {

bool CHICDoc::ComputeHic()
{
    // The same failure line as a refused computation, so callers and tests look for one text in
    // both cases.
    if (!m_res) {
        m_messages.emplace_back("Fail to compute HIC Injury Criteria.");
        return false;
    }
    KxHicCriteria criteria;
    criteria.SetOutOfPosition(KxInjuryCriteria::TitleMarksOutOfPosition(m_res->GetTitle()));
    // LoadUdsXYZ sets this once each axis file has had its own header check, so the criterion is
    // told those findings were already reported file by file.
    criteria.SetAxesChecked(m_axesChecked);
    const bool ok = criteria.Compute(*m_res, m_window);
    // Moved before the failure line is added, so the criterion's own reason (for example a window
    // shorter than one time step) comes first and the generic failure text last.
    criteria.MoveMessagesTo(m_messages);
    if (!ok) {
        m_messages.emplace_back("Fail to compute HIC Injury Criteria.");
        return false;
    }
    // Only a successful computation replaces the HIC and its times; a refused window leaves the
    // previous value, times and subtitle exactly as they were.
    m_hic = criteria.GetValue();
    m_t1 = criteria.GetT1();
    m_t2 = criteria.GetT2();
    // Called last because BuildResultText formats the three values just stored.
    BuildResultText();
    return true;
}

bool CHICDoc::ComputeSfc()
{
    // Cleared first, so any failing return below leaves no SFC value or curve from an earlier
    // record marked as ready.
    m_sfcReady = false;
    m_sfcCurve.clear();
    if (!m_res) {
        m_messages.emplace_back("Fail to compute Skull Fracture Correlate.");
        return false;
    }
    // On copies: the resultant keeps its dummy codes and the HIC that is shown.
    KxSkullFractureCorrelate sfc;
    kx::CNSignal copy(*m_res);
    bool ok = sfc.Compute(copy);
    sfc.MoveMessagesTo(m_messages);
    if (!ok) {
        // A second attempt on a fresh copy with the occupant size and type codes overwritten. The
        // first attempt's messages stay in m_messages, so the reason it failed is still reported.
        kx::CNSignal retry(*m_res);
        retry.SetOccupant1Size("50");
        retry.SetOccupant1Type("H3");
        // A fresh object, so nothing computed by the failed attempt is carried into the retry.
        sfc = KxSkullFractureCorrelate{};
        ok = sfc.Compute(retry);
        sfc.MoveMessagesTo(m_messages);
    }
    if (!ok) {
        m_messages.emplace_back("Fail to compute Skull Fracture Correlate.");
        return false;
    }
    m_sfc = sfc.GetValue();
    m_sfcProbability = sfc.GetProbability();
    m_sfcCritical = sfc.GetCriticalSFC();
    // The SFC's own HIC and its interval, kept apart from m_hic, m_t1 and m_t2, which stay those
    // of the window shown.
    m_sfcHic = sfc.GetHic().GetValue();
    m_sfcDuration = sfc.GetHic().GetT2() - sfc.GetHic().GetT1();
    // Sampled from 0 to 300; the tests expect 301 points for this range.
    m_sfcCurve = sfc.ProbabilityCurve(0, 300);
    m_sfcReady = true;
    return true;
}

void CHICDoc::BuildResultText()
{
    // snprintf truncates at 200 characters rather than overrunning. Example: window 36, HIC 566.7,
    // from 20 to 29.9 gives "36.0 ms HIC = 566.700  from 20.0 to 29.9 ms (9.9 ms)". A window of
    // zero or less takes the unwindowed wording.
    char text[200];
    if (m_window > 0.0)
        std::snprintf(text, sizeof text, "%.1f ms HIC = %.3f  from %.1f to %.1f ms (%.1f ms)", m_window, m_hic, m_t1,
                      m_t2, m_t2 - m_t1);
    else
        std::snprintf(text, sizeof text, "Unwindowed HIC = %.3f  from %.1f to %.1f ms (%.1f ms)", m_hic, m_t1, m_t2,
                      m_t2 - m_t1);
    m_labels.subTitle = text;
    m_labels.title = m_baseName;
    m_labels.xLabel = "Time in Seconds";
    m_labels.yLabel = "G's";
}

bool CHICDoc::SurfaceDefaults(SurfaceParams &params) const
{
    // No defaults until a HIC has been computed on a loaded resultant.
    if (!m_resultReady || !m_res)
        return false;
    // Time zero, or the first sample of a record that starts after it.
    params.startFrom = std::max(0.0, m_res->GetStartTime());
    // The last start leaves room for the longest window, windowTo, to close before the record
    // ends: a record ending at 0.2999 s gives 0.2639 s.
    params.startTo = m_res->GetEndTime() - 0.036;
    params.startEvery = 0.002;
    params.windowFrom = 0.002;
    params.windowTo = 0.036;
    params.windowEvery = 0.002;
    return true;
}

bool CHICDoc::EditSurface()
{
    SurfaceParams params;
    // Returns false with no result, with no UI, or when the user cancels the interval dialog;
    // nothing is computed or changed then.
    if (!SurfaceDefaults(params) || !m_ui || !m_ui->EditSurfaceParams(params))
        return false;
    SurfaceResult result;
    // The count taken before the run lets only this run's messages be shown on refusal.
    const std::size_t before = m_messages.size();
    switch (RunSurface(params, result)) {
    case CHicSurface::Outcome::Done:
        break;
    case CHicSurface::Outcome::Cancelled:
        // The plot and the surface shown before stay.
        return false;
    case CHicSurface::Outcome::Refused:
        // A refusal, such as a stop time after the end of the data, returns the view to the
        // resultant plot and lists only the new messages.
        m_mode = ModeResultant;
        UpdateAllViews(UpdateHint::ShowResultant);
        ShowMessagesSince(before);
        return false;
    }
    // Intervals and values are kept only after a completed run, so cancelled and refused runs
    // leave the previous surface in place.
    m_surfaceParams = params;
    m_surface = std::move(result);
    return true;
}

// Fills the caller's buffer: values must already be sized to the row wanted, since its size is
// passed as the count. An error text or an exception becomes one message and gives false.
bool CHICDoc::ComputeSurfaceRow(double from, double to, double every, double window, std::vector<double> &values)
{
    if (!m_res)
        return false;
    try {
        const CHicSurface surface(m_res->GetY(), m_res->GetDel(), m_res->GetNFP());
        std::string error;
        if (!surface.Row(from, to, every, window, values.data(), values.size(), error)) {
            m_messages.push_back(error);
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        m_messages.emplace_back(e.what());
    }
    return false;
}

bool CHICDoc::ComputeSurface(const SurfaceParams &params, SurfaceResult &result)
{
    // Runs without the interactive dialog; a cancelled run and a refused one both give false.
    return RunSurface(params, result) == CHicSurface::Outcome::Done;
}

CHicSurface::Outcome CHICDoc::RunSurface(const SurfaceParams &params, SurfaceResult &result)
{
    if (!m_resultReady || !m_res)
        return CHicSurface::Outcome::Refused;
    try {
        const CHicSurface surface(m_res->GetY(), m_res->GetDel(), m_res->GetNFP());
        // Owned here, so the progress window is released on every return, including the cancelled
        // and the thrown ones. Without a UI there is no window, and the callback never asks to
        // stop.
        std::unique_ptr<kxres::IProgress> window;
        if (m_ui)
            window = m_ui->BeginProgress("Response Surface", "Computing the response surface...", 100);
        int shown = 0;
        auto pumped = std::chrono::steady_clock::now();
        // Drawn at once, before the first percent is done.
        if (window && !window->Step(0, {}))
            return CHicSurface::Outcome::Cancelled;
        const CHicSurface::Progress progress = [&](double done) {
            // The window is told of whole percents, and lets events run at least every
            // few hundredths of a second so that it keeps painting and Cancel answers.
            const int percent = static_cast<int>(done * 100.0);
            const auto now = std::chrono::steady_clock::now();
            if (!window || (percent == shown && now - pumped < std::chrono::milliseconds(40)))
                return true;
            shown = percent;
            pumped = now;
            return window->Step(percent, {});
        };
        std::string error;
        const CHicSurface::Outcome outcome = surface.Run(params, result, error, progress);
        // Only a refusal adds its error text; a cancel adds nothing, so no error list is shown for
        // it.
        if (outcome == CHicSurface::Outcome::Refused)
            m_messages.push_back(error);
        if (outcome == CHicSurface::Outcome::Done) {
            // The maximum and the contour factor follow only a completed run.
            m_surfaceMaximum = result.maximum;
            m_contourFactor = result.factor;
        }
        return outcome;
    } catch (const std::exception &e) {
        m_messages.emplace_back(e.what());
    }
    return CHicSurface::Outcome::Refused;
}

} // namespace hic
