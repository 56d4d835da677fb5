/*
 * Computes the Head Injury Criterion of a resultant head acceleration, after checking the signal's
 * header. Compute runs the header checks, sets the dummy, refuses non-finite samples and then
 * calls HicSearch. HicSearch builds a trapezoid running integral and runs a branch-and-bound
 * Search over blocks of start and end samples, keeping the pair with the largest (c[j] - c[i]) ·
 * d^-0.6; that value raised to 2.5 and multiplied by dt is the HIC. Results go into the object's
 * fields and, on success, into the signal header. SetCriticalValues chooses the HIC15 and HIC36
 * limits from the dummy type and size codes, the window and the out-of-position flag.
 */
#include "HIC/core/KxHicCriteria.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <exception>
#include <memory>
#include <utility>

#include "signal/CNSignal.h"
#include "signal/TimeStep.h"
#include "signal/UnitConversion.h"

namespace {

using Index = std::int64_t;

// A block of candidate pairs: start range and end range, each coded for the block
// size h of its pass (code > 0: indices code..code+h; code <= 0: -code..-code+h-1).
struct Block {
    Index starts;
    Index ends;
};

// A positive code gives h + 1 indices and a code of zero or less gives h indices. For h = 4, code
// 10 gives 10..14 and code -10 gives 10..13.
void Decode(Index code, Index h, Index &lo, Index &hi)
{
    if (code > 0) {
        lo = code;
        hi = code + h;
    } else {
        lo = -code;
        hi = -code + h - 1;
    }
}

// Code of a range of count indices beginning at begin, for block size h.
Index Encode(Index begin, Index count, Index h)
{
    // Only the two counts Decode knows are meaningful: h + 1 indices (positive code) or h
    // (negated). The halving in Pass produces counts of one of these two sizes.
    return count == h + 1 ? begin : -begin;
}

// State of one branch-and-bound search on the running integral c.
class Search {
public:
    // Entry 0 of the table stays 0 and is never read, because every length reaching Scale is at
    // least 1: m_lmin starts at 1 and shorter blocks are pruned.
    Search(const std::vector<double> &c, double amax, Index window, Index longest)
        : m_c(c)
        , m_amax(amax)
        , m_window(window)
    {
        // d^-0.6 for every interval length the window allows.
        m_scale.resize(static_cast<std::size_t>(std::min(window, longest)) + 1, 0.0);
        for (std::size_t d = 1; d < m_scale.size(); ++d) {
            m_scale[d] = std::pow(static_cast<double>(d), -0.6);
        }
    }

    double Best() const { return m_best; }
    Index BestStart() const { return m_i1; }
    Index BestEnd() const { return m_i2; }
    // Sets the pair reported when the search never runs or finds nothing positive; HicSearch uses
    // (first, first).
    void SetBestPair(Index i1, Index i2)
    {
        m_i1 = i1;
        m_i2 = i2;
    }

    // The first block holds every start first..last-1 and every end first+1..last, both in the
    // negative form with h = last - first. For first = 0 and last = 600, that is starts 0..599 and
    // ends 1..600. Each pass halves h and splits each surviving block into at most four, and the
    // two buffers swap roles between passes.
    void Run(Index first, Index last)
    {
        // Only the used part of the lists is ever touched, so they are left uninitialised.
        const std::size_t capacity = static_cast<std::size_t>(2 * last);
        std::unique_ptr<Block[]> current = std::make_unique_for_overwrite<Block[]>(capacity + 1);
        std::unique_ptr<Block[]> next = std::make_unique_for_overwrite<Block[]>(capacity + 1);
        Index h = last - first;
        current[0] = Block{-first, -(first + 1)};
        std::size_t count = 1;
        // The loop ends when a pass appends no block, because every block was pruned, reduced to
        // one pair, or searched exhaustively.
        while (count > 0) {
            std::size_t appended = 0;
            for (std::size_t k = 0; k < count; ++k)
                Pass(current[k], h, capacity, next.get(), appended);
            std::swap(current, next);
            count = appended;
            h /= 2;
        }
    }

private:
    // Lengths past the table are computed on demand.
    double Scale(Index d) const
    {
        return d < static_cast<Index>(m_scale.size()) ? m_scale[d] : std::pow(static_cast<double>(d), -0.6);
    }

    // With c in sample units, the mean over d steps is (c[j] - c[i]) / d, and the HIC is mean^2.5
    // · d · dt, which equals ((c[j] - c[i]) · d^-0.6)^2.5 · dt. Comparing this value is therefore
    // enough to rank pairs.
    double Value(Index i, Index j) const { return (m_c[j] - m_c[i]) * Scale(j - i); }

    // Keeps (i, j) when its value beats the best; shorter intervals than
    // (best / amax)^2.5 samples can then no longer win.
    void Offer(Index i, Index j, double value)
    {
        // Ties keep the pair found first.
        if (value <= m_best)
            return;
        m_best = value;
        m_i1 = i;
        m_i2 = j;
        // Each step of c adds at most amax, so a d-step interval is worth at most amax · d^0.4;
        // beating the best needs d^0.4 > best / amax, that is d > b.
        const double b = std::pow(m_best / m_amax, 2.5);
        const double up = std::trunc(b + 1.0);
        // This gives ceil(b): b = 3.2 gives up = 4 and trunc(-0.8) = 0, so 4; b = 3.0 gives up = 4
        // and trunc(-1) = -1, so 3. The max keeps m_lmin from ever falling.
        const Index ceiling = static_cast<Index>(up) + static_cast<Index>(std::trunc(b - up));
        m_lmin = std::max(m_lmin, ceiling);
    }

    void Pass(const Block &block, Index h, std::size_t capacity, Block *next, std::size_t &appended)
    {
        Index imin = 0, imax = 0, jmin = 0, jmax = 0;
        Decode(block.starts, h, imin, imax);
        Decode(block.ends, h, jmin, jmax);
        // The block is dropped when even its longest pair is too short to win, or its shortest
        // pair is longer than the window.
        if (jmax - imin < m_lmin || jmin - imax > m_window)
            return;
        // A block holding one start and one end is just that pair.
        if (imin == imax && jmin == jmax) {
            Offer(imin, jmax, Value(imin, jmax));
            return;
        }
        // c never decreases, so c[jmax] - c[imin] is the largest rise in the block, and Scale
        // falls with length, so the shortest admissible length gives an upper bound for every
        // pair. Taking m_lmin (at least 1) keeps the length positive when the start and end ranges
        // overlap.
        const Index shortest = std::max(jmin - imax, m_lmin);
        const double bound = Scale(shortest) * (m_c[jmax] - m_c[imin]);
        if (bound <= m_best)
            return;
        // Offers one admissible pair before splitting, to raise the best early and let later
        // bounds prune more. This is either a full window from the latest start, or the pair
        // ending at jmax with the earliest start the window allows.
        if (jmax - imax > m_window) {
            Offer(imax, imax + m_window, Value(imax, imax + m_window));
        } else {
            const Index i = std::max(jmax - m_window, imin);
            Offer(i, jmax, Value(i, jmax));
        }
        // The exhaustive scan is used when the next list might not fit four more blocks, or once
        // blocks are small.
        if (capacity < appended + 4 || h < 10) {
            Exhaustive(imin, imax, jmin, jmax);
            return;
        }
        // Each range splits into an upper half ending at its maximum (hs/2 + 1 indices) and the
        // rest below. A single start or end skips the halves that would be empty.
        const Index hs = imax - imin;
        const Index he = jmax - jmin;
        const Index half = h / 2;
        const Index startUpper = imax - hs / 2;
        const Index endUpper = jmax - he / 2;
        const Index upperStarts = Encode(startUpper, hs / 2 + 1, half);
        const Index lowerStarts = Encode(imin, startUpper - imin, half);
        const Index upperEnds = Encode(endUpper, he / 2 + 1, half);
        const Index lowerEnds = Encode(jmin, endUpper - jmin, half);
        next[appended++] = Block{upperStarts, upperEnds};
        if (hs > 0)
            next[appended++] = Block{lowerStarts, upperEnds};
        if (he > 0 && hs > 0)
            next[appended++] = Block{lowerStarts, lowerEnds};
        if (he > 0)
            next[appended++] = Block{upperStarts, lowerEnds};
    }

    // Every interval length of the block, the best start for each.
    void Exhaustive(Index imin, Index imax, Index jmin, Index jmax)
    {
        // For each length from the shortest admissible one up to the window, scans the starts that
        // keep both ends inside the block and offers the largest rise. A length whose rises are
        // all zero offers nothing.
        const Index dmax = std::min(jmax - imin, m_window);
        for (Index d = std::max(m_lmin, jmin - imax); d <= dmax; ++d) {
            const Index from = std::max(imin, jmin - d);
            const Index to = std::min(imax, jmax - d);
            double rise = 0.0;
            Index at = -1;
            for (Index i = from; i <= to; ++i) {
                const double r = m_c[i + d] - m_c[i];
                if (r > rise) {
                    rise = r;
                    at = i;
                }
            }
            if (at >= 0)
                Offer(at, at + d, rise * Scale(d));
        }
    }

    const std::vector<double> &m_c;
    std::vector<double> m_scale;
    double m_amax;
    Index m_window;
    double m_best = 0.0;
    Index m_lmin = 1;
    Index m_i1 = 0;
    Index m_i2 = 0;
};

// Used only for the message that reports a HIC too large for the header.
double LargestMagnitude(const std::vector<double> &a, std::int64_t first, std::int64_t last)
{
    double largest = 0.0;
    for (std::int64_t i = first; i <= last; ++i)
        largest = std::max(largest, std::fabs(a[static_cast<std::size_t>(i)]));
    return largest;
}

// With no window the message names the HIC interval instead of a window.
std::string RecordEndText(double end, double t1, double windowMs)
{
    char text[200];
    if (windowMs > 0.0)
        std::snprintf(text, sizeof text,
                      "HIC - The record ends at %.1f ms, before the %.1f ms window from %.1f ms closes: "
                      "the HIC may be understated",
                      end, windowMs, t1);
    else
        std::snprintf(text, sizeof text,
                      "HIC - The record ends at %.1f ms, inside the HIC interval: the HIC may be understated", end);
    return text;
}

bool IsSecondsUnits(const std::string &text)
{
    // Exact upper-case spellings only.
    return text == "SECONDS" || text == "SECOND" || text == "SEC";
}

} // namespace

KxHicCriteria::KxHicCriteria() = default;

std::int64_t KxHicCriteria::WindowSamples(double windowMs, double dt, std::int64_t last)
{
    if (windowMs > 0.0) {
        // The tiny factor lifts a ratio that lands just below a whole number: 36 ms at 0.0001 s is
        // 360 samples, not 359. A window of 0.05 ms at 0.1 ms steps gives 0.5, which truncates to
        // 0.
        const double samples = std::trunc(windowMs / (dt * 1000.0) * 1.0000001);
        // Not a number, or a negative step: no window at all.
        if (!(samples >= 0.0))
            return 0;
        // Beyond any record (and beyond the integer range): no limit.
        if (samples >= 9007199254740992.0)
            return last + 1;
        return static_cast<std::int64_t>(samples);
    }
    return last + 1;
}

double KxHicCriteria::RunningIntegral(const std::vector<double> &a, std::int64_t first, std::int64_t last,
                                      std::vector<double> &c)
{
    c.assign(static_cast<std::size_t>(last) + 1, 0.0);
    double amax = std::fabs(a[first]);
    for (Index i = first + 1; i <= last; ++i) {
        c[i] = c[i - 1] + (std::fabs(a[i]) + std::fabs(a[i - 1])) * 0.5;
        amax = std::max(amax, std::fabs(a[i]));
    }
    return amax;
}

bool KxHicCriteria::HicSearch(const std::vector<double> &a, std::int64_t first, std::int64_t last, double windowMs,
                              double dt, SearchResult &result)
{
    result = SearchResult{};
    // Also refuses a NaN step, since the comparison is false.
    if (!(dt > 0.0))
        return false;
    if (first < 0 || first > last || last >= static_cast<std::int64_t>(a.size()))
        return false;
    const Index window = WindowSamples(windowMs, dt, last);
    if (window < 1)
        return false;

    std::vector<double> c;
    const double amax = RunningIntegral(a, first, last, c);

    Search search(c, amax, window, last - first);
    // With best at 0, a search that finds no positive value, or does not run, reports i1 = i2 =
    // first and a HIC of 0.
    search.SetBestPair(first, first);
    // Skipped for a single sample or an all-zero record. With amax 0, the m_lmin bound in Offer
    // would divide by zero.
    if (first < last && amax > 0.0)
        search.Run(first, last);

    // For example, an 80 G plateau over a 99-step interval gives 80 · 99^0.4; raised to 2.5 that
    // is 80^2.5 · 99, then times dt.
    result.hic = std::pow(search.Best(), 2.5) * dt;
    result.i1 = search.BestStart();
    result.i2 = search.BestEnd();
    // first is never negative here, so both branches give milliseconds from sample first. For
    // first = 100, i1 = 300 and dt = 0.0001, t1 is 20 ms.
    if (first < 1) {
        result.t1 = static_cast<double>(result.i1) * dt * 1000.0;
        result.t2 = static_cast<double>(result.i2) * dt * 1000.0;
    } else {
        result.t1 = static_cast<double>(result.i1 - first) * dt * 1000.0;
        result.t2 = static_cast<double>(result.i2 - first) * dt * 1000.0;
    }
    return true;
}

namespace {

// "<file>: " of a signal's file, or nothing without one.
std::string FileLead(const kx::CNSignal &signal)
{
    // The path name is preferred; the file name is used when there is none.
    const std::string &path = signal.GetPathName().empty() ? signal.GetFileName() : signal.GetPathName();
    return path.empty() ? std::string() : path + ": ";
}

} // namespace

void KxHicCriteria::CheckHeadChannel(const kx::CNSignal &signal, const std::string &lead)
{
    if (signal.GetXType() != "TIME")
        AddMessage(lead + "HIC - UDS must have X Type TIME");
    if (!IsSecondsUnits(signal.GetXUnits()))
        AddMessage(lead + "HIC - UDS xUnits not SECONDS");
}

bool KxHicCriteria::CheckHicSignal(const kx::CNSignal &signal)
{
    // The file is named: a resultant may have been made from another file's times.
    const std::string file = FileLead(signal);
    // These two refusals return at once, so no other header message follows them.
    if (kx::TimesGoBackwards(signal.GetX())) {
        AddMessage(file + "HIC - " + kx::kTimesNotIncreasing);
        return false;
    }
    if (!(signal.GetDel() > 0.0) || !std::isfinite(signal.GetDel())) {
        AddMessage(file + "HIC - Invalid Time Step, must have constant time increment - " + kx::kNoConstantStep);
        return false;
    }
    bool result = true;
    if (!m_axesChecked)
        CheckHeadChannel(signal, {});
    const std::int32_t nfp = signal.GetNFP();
    const std::int32_t nlp = signal.GetNLP();
    // A positive NFP means the record starts after time zero; a negative NLP means it ends before
    // it. Both are warnings here.
    if (nfp > 0 || nlp < 0)
        AddMessage("HIC - NonStandard X-Axis Span");
    // The search needs time zero inside the record and at least two samples.
    if (nlp < 0 || signal.GetNumberOfPoints() < 2) {
        // The span message is added at most once per check.
        if (!(nfp > 0 || nlp < 0))
            AddMessage("HIC - NonStandard X-Axis Span");
        result = false;
    }
    const std::string &axis = signal.GetAxis();
    if (axis != "RS" && axis != "RESULTANT")
        AddMessage("HIC -  requires Resultant data(axis RS)");
    // Skipped when the resultant's axis files were already checked.
    if (!m_axesChecked && !CheckSensor(signal, {}, file))
        result = false;
    // The filter class is checked only for filtered data.
    if (signal.GetFCut() != 0.0 && signal.GetFilterClass() != 1000) {
        AddMessage("HIC - UDS data must be Class 1000");
    }
    return result;
}

bool KxHicCriteria::CheckSensor(const kx::CNSignal &signal, const std::string &lead, const std::string &file)
{
    const std::string &attachment = signal.GetSenAtt();
    // A CG attachment passes silently, a nine-array position warns, and anything else warns as off
    // the head.
    if (attachment == "HDCG" || attachment == "HEAD CG") {
    } else if (attachment == "HD90" || attachment == "HEAD 9 ARRAY - CENTER" || attachment == "HD9X" ||
               attachment == "HEAD 9 ARRAY - X ARM" || attachment == "HD9Y" || attachment == "HEAD 9 ARRAY - Y ARM" ||
               attachment == "HD9Z" || attachment == "HEAD 9 ARRAY - Z ARM") {
        AddMessage(lead + "HIC - Warning NAP accelerometer may not be at Head CG");
    } else {
        AddMessage(lead + "HIC - UDS sensor Attachment not on HEAD");
    }
    const std::string &units = signal.GetYUnits();
    // Units other than "G'S" warn. A blank unit, or one the unit table matches to G's such as "G",
    // still passes; any other unit is refused with a second message naming the file.
    if (units == "G'S")
        return true;
    AddMessage(lead + "HIC - UDS Y Units not G'S");
    // The HIC is made of an acceleration in G's: a stated unit of anything else is refused.
    if (units.empty() || kx::SameUnit(units, kx::YUnit::Gs))
        return true;
    AddMessage(file + "Y units are " + units + ", " + std::string(kx::YUnit::Gs) + " needed");
    return false;
}

bool KxHicCriteria::CheckAxisSignal(const kx::CNSignal &signal)
{
    const std::string file = FileLead(signal);
    CheckHeadChannel(signal, file);
    return CheckSensor(signal, file, file);
}

bool KxHicCriteria::Compute(kx::CNSignal &signal, double windowMs)
{
    // A run never reports the interval of an earlier one.
    m_value = 0.0;
    m_t1 = 0.0;
    m_t2 = 0.0;
    // A refusal here does not stop the dummy check, so its message can still appear.
    bool result = CheckHicSignal(signal);
    // Stored before the dummy is set: SetCriticalValues reads m_window to choose the
    // out-of-position 15 ms limits.
    m_window = windowMs;
    const bool dummyKnown = SetDummy(signal.GetOccupant1Type(), signal.GetOccupant1Size());
    // An unknown dummy refuses the run without skipping the remaining checks.
    result = result && dummyKnown;
    // A non-finite sample would make every window's value meaningless.
    if (!CheckFiniteSamples(signal, "HIC - "))
        return false;
    try {
        // Runs even when the checks refused the signal; an exception from here or from the search
        // ends as a message and false.
        ApplyTimeWindow(signal);
        if (result) {
            const std::int32_t nfp = signal.GetNFP();
            const double dt = signal.GetDel();
            const std::vector<double> &y = signal.GetY();
            // The sample of time zero: NFP -100 puts it at sample 100. A record starting after
            // time zero is searched from sample 0.
            const std::int64_t first = nfp < 0 ? -static_cast<std::int64_t>(nfp) : 0;
            const std::int64_t last = static_cast<std::int64_t>(signal.GetNumberOfPoints()) - 1;
            // A header count past the stored samples is refused here, as is time zero after the
            // end.
            if (signal.GetNLP() < 0 || first > last || last >= static_cast<std::int64_t>(y.size())) {
                AddMessage("HIC - NonStandard X-Axis Span");
                return false;
            }
            // Caught here, rather than only as a false return from HicSearch, so that the message
            // can state both values.
            if (WindowSamples(windowMs, dt, last) < 1) {
                char text[160];
                std::snprintf(text, sizeof text, "HIC - Window is shorter than one time step: %g ms against %g ms",
                              windowMs, dt * 1000.0);
                AddMessage(FileLead(signal) + text);
                return false;
            }
            SearchResult found;
            const bool searched = HicSearch(y, first, last, windowMs, dt, found);
            result = result && searched;
            // A HIC past what a header holds comes from samples that are no acceleration.
            if (searched && !(found.hic <= std::numeric_limits<float>::max())) {
                // A header holds the HIC as a float. For example, a 1e20 G pulse reaches about
                // 1e48, past float's 3.4e38, while 1e14 G stays far below. The test also rejects
                // infinity and NaN.
                char text[160];
                std::snprintf(text, sizeof text,
                              "HIC - The HIC is not a finite number: the samples are too large (up to %g)",
                              LargestMagnitude(y, first, last));
                AddMessage(FileLead(signal) + text);
                return false;
            }
            if (searched) {
                m_value = found.hic;
                m_t1 = found.t1;
                m_t2 = found.t2;
                // For a record starting after time zero, the times found from sample 0 are moved
                // by the record's start: NFP 20 at 0.1 ms adds 2 ms.
                if (nfp >= 1) {
                    const double shift = static_cast<double>(nfp) * dt * 1000.0;
                    m_t1 += shift;
                    m_t2 += shift;
                }
                // An interval that reaches the last sample before its window is full may
                // have been cut short by the end of the record.
                if (found.i2 == last && found.i2 - found.i1 < WindowSamples(windowMs, dt, last) && found.hic > 0.0)
                    AddMessage(FileLead(signal) + RecordEndText(m_t2, m_t1, windowMs));
            }
        }
        // The header is written only for an accepted run, so a refusal leaves its HIC and HICDTUP
        // untouched.
        if (result) {
            signal.SetHICDTUP(windowMs);
            signal.SetHIC(m_value);
            signal.SetT1(m_t1);
            signal.SetT2(m_t2);
        }
    } catch (const std::exception &e) {
        AddMessage(e.what());
        result = false;
    } catch (...) {
        AddMessage("HIC - critical error during computation");
        result = false;
    }
    return result;
}

bool KxHicCriteria::SetCriticalValues()
{
    const std::string t = TypeCode();
    const std::string s = SizeCode();
    // The out-of-position limits apply to a window that rounds to 15 ms, so 14.6 qualifies. They
    // set only the 15 ms limit, keeping the 36 ms one as it was.
    if (m_outOfPosition && std::trunc(m_window + 0.5) == 15.0) {
        // For H3, a size beginning '3' or '6' gets its own limit, as does "05"; any other size
        // beginning '0' returns with both limits unchanged. Other H3 sizes fall through to the
        // family table below.
        if (t == "H3") {
            if (!s.empty() && s[0] == '3') {
                m_criticalHic15 = 570.0;
                return true;
            }
            if (!s.empty() && s[0] == '6') {
                m_criticalHic15 = 723.0;
                return true;
            }
            if (s == "05") {
                m_criticalHic15 = 779.0;
                return true;
            }
            if (!s.empty() && s[0] == '0')
                return true;
        } else if (t == "S2") {
            m_criticalHic15 = 779.0;
            return true;
        }
    }
    static const char *const kFamily[] = {"H3", "HT", "S3", "SD", "S2", "SF", "TH",
                                          "ES", "E2", "ER", "WS", "BS", "CR", "CH"};
    // Type and size are compared as codes; the tests show "H3ABCD" with "12YR" taken as H3 and 12.
    if (std::find(std::begin(kFamily), std::end(kFamily), t) != std::end(kFamily)) {
        if (s == "12") {
            m_criticalHic36 = 660.0;
            m_criticalHic15 = 390.0;
        } else if (s == "3C") {
            m_criticalHic36 = 900.0;
            m_criticalHic15 = 570.0;
        } else if (s == "6C" || s == "6W" || s == "10" || s == "05" || s == "50" || s == "95") {
            m_criticalHic36 = 1000.0;
            m_criticalHic15 = 700.0;
        } else {
            // An unlisted size of a known family leaves both limits as they were and refuses the
            // dummy.
            AddMessage("Hic - Unknown/NonApplicable Dummy Type");
            return false;
        }
        return true;
    }
    // Only size 50 sets limits for these types; other sizes keep whatever was set before and are
    // accepted.
    if (t == "P5" || t == "PA") {
        if (s == "50") {
            m_criticalHic36 = 1000.0;
            m_criticalHic15 = 1000.0;
        }
        return true;
    }
    // Any other type, an empty one included, gets the adult limits.
    m_criticalHic36 = 1000.0;
    m_criticalHic15 = 700.0;
    return true;
}
