// Truncation, padding and cutting, offset removal, shifting, scaling and Y peaks.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "OpsSignals.h"
#include "signal/CData.h"

namespace {

using kx::CData;
using kx::test::ErrorText;
using kx::test::Ramp;
using kx::test::Snapshot;
using kx::test::StepSignal;
using kx::test::XYSignal;

// X of a constant-step signal must stay (NFP + i) * DEL.
void ExpectOnItsPointNumbers(const CData &s)
{
    // The size check runs first so the loop below cannot index past X when the stored point count
    // and the X array disagree. With a constant step, X must match the point numbers times DEL to
    // within a few ULP.
    ASSERT_EQ(static_cast<std::int32_t>(s.GetX().size()), s.GetNumberOfPoints());
    for (std::size_t i = 0; i < s.GetX().size(); ++i)
        EXPECT_DOUBLE_EQ(s.GetX()[i], (s.GetNFP() + static_cast<double>(i)) * s.GetDel()) << i;
}

// ---------------------------------------------------------------- TruncateByTime

TEST(TruncateByTime, KeepsTheWindowAndTheTruePointNumbers)
{
    // 0.001 passed through float and widened back is not exactly 0.001, so the window edges 0.043
    // and 0.05 need not divide to whole point numbers. The case that uses it must still give
    // points 43 to 49.
    const double floatDel = static_cast<double>(0.001f); // DEL as read from a file
    struct Case {
        const char *what;
        double del;
        std::int32_t nfp;
        std::size_t n;
        double start, stop;
        std::int32_t newNfp, newNlp;
    };
    // Each window keeps the first point at or after start and the last point before stop, and
    // never the record's last point. In 'signal not starting at zero', DEL is 0.0005 and points
    // run 40 to 69. Start 0.0301 is point 60.2, so 61 comes first, and stop 0.0321 is point 64.2,
    // so 64 is last. In 'inside', stop 0.005 lands exactly on point 5, which is dropped.
    const Case cases[] = {
        {"inside", 0.001, 0, 10, 0.002, 0.005, 2, 4},
        {"the last sample is never kept", 0.001, 0, 10, 0.005, 1.0, 5, 8},
        {"start before the first sample", 0.001, 0, 10, -1.0, 1.0, 0, 8},
        {"start between samples", 0.001, 0, 10, 0.0025, 0.0061, 3, 6},
        {"0.043 stays 0.043", 0.001, 0, 100, 0.043, 0.05, 43, 49},
        {"0.043 stays 0.043 at a float step", floatDel, 0, 100, 0.043, 0.05, 43, 49},
        {"negative start", 0.001, -10, 20, -0.005, 0.003, -5, 2},
        {"signal not starting at zero", 0.0005, 40, 30, 0.0301, 0.0321, 61, 64},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The Y checks below read the sample at point k as 10 * (k - nfp), one step of 10 per
        // point.
        auto s = StepSignal(c.del, c.nfp, Ramp(c.n, 0.0, 10.0));
        // Asserted, since every check below reads the truncated signal.
        ASSERT_TRUE(s.TruncateByTime(c.start, c.stop));
        EXPECT_EQ(s.GetNFP(), c.newNfp);
        EXPECT_EQ(s.GetNLP(), c.newNlp);
        EXPECT_EQ(s.GetStatus(), "TRUNCATED");
        EXPECT_TRUE(s.IsModified());
        ExpectOnItsPointNumbers(s);
        ASSERT_FALSE(s.GetY().empty());
        // The first kept Y shows which original sample survived: in 'signal not starting at zero'
        // it is 10 * (61 - 40) = 210.
        EXPECT_EQ(s.GetY().front(), 10.0 * (c.newNfp - c.nfp));
        // The ramp rises, so the cached maximum must be recomputed to the new last point, for
        // example 10 * (4 - 0) = 40 for 'inside'.
        EXPECT_EQ(s.GetYMax(), 10.0 * (c.newNlp - c.nfp));
        // The start time follows the new first point number, for example 61 * 0.0005 = 0.0305.
        EXPECT_DOUBLE_EQ(s.GetStartTime(), c.newNfp * c.del);
    }
}

TEST(TruncateByTime, FreeXStartsAtPointZeroAndZIsCutAlong)
{
    // Unequal X spacing makes this a free-X signal, and the points kept after the cut are numbered
    // from 0.
    auto s = XYSignal({0.0, 0.5, 1.1, 2.0, 3.7}, {1.0, 2.0, 3.0, 4.0, 5.0});
    // Setting X, Y and Z together gives a Z array that must be cut over the same indices as X and
    // Y.
    s.SetXYZData({0.0, 0.5, 1.1, 2.0, 3.7}, {1.0, 2.0, 3.0, 4.0, 5.0}, {9.0, 8.0, 7.0, 6.0, 5.0});
    // The window 0.4 to 3.0 keeps the samples at 0.5, 1.1 and 2.0. X keeps its own values rather
    // than being rebuilt from a step.
    ASSERT_TRUE(s.TruncateByTime(0.4, 3.0));
    EXPECT_EQ(s.GetNFP(), 0);
    EXPECT_EQ(s.GetNLP(), 2);
    EXPECT_EQ(s.GetX(), (std::vector<double>{0.5, 1.1, 2.0}));
    EXPECT_EQ(s.GetY(), (std::vector<double>{2.0, 3.0, 4.0}));
    EXPECT_EQ(s.GetZ(), (std::vector<double>{8.0, 7.0, 6.0}));
}

TEST(TruncateByTime, RefusalsLeaveTheSignalAsItWas)
{
    // Every 'no sample' message ends with the record's span, which for ten points at DEL 0.001 is
    // 0 to 0.009.
    const std::string kRunsFrom = "the record runs from 0 to 0.009 (its last sample is never kept)";
    struct Case {
        double start, stop;
        std::string message;
    };
    // A stop equal to the start is refused like a reversed window. The window 0.009 to 1 holds
    // only the last sample, which is never kept, so it counts as empty.
    const Case cases[] = {
        {0.005, 0.002, "Stop time (0.002) is before or equals Start Time (0.005)"},
        {0.004, 0.004, "Stop time (0.004) is before or equals Start Time (0.004)"},
        // after the last sample
        {0.0091, 0.02, "No sample lies in the window 0.0091 to 0.02; " + kRunsFrom},
        // between two samples
        {0.0021, 0.0025, "No sample lies in the window 0.0021 to 0.0025; " + kRunsFrom},
        // only the last sample
        {0.009, 1.0, "No sample lies in the window 0.009 to 1; " + kRunsFrom},
        // before the first
        {-1.0, -0.5, "No sample lies in the window -1 to -0.5; " + kRunsFrom},
    };
    // Each case gets a fresh signal and compares it with a snapshot taken before the call. This
    // catches a refusal that changed anything before reporting.
    for (const auto &c : cases) {
        auto s = StepSignal(0.001, 0, Ramp(10, 0.0, 1.0));
        const Snapshot before(s);
        EXPECT_EQ(ErrorText([&] { s.TruncateByTime(c.start, c.stop); }), c.message);
        EXPECT_EQ(Snapshot(s), before) << c.message;
    }
}

// ---------------------------------------------------------------- TruncateByIndex

TEST(TruncateByIndex, KeepsBothEnds)
{
    // Points run from -10 to 9 and Y at point k is k + 10. Keeping -5 to 2 therefore leaves eight
    // samples starting at 5.0, with both given indices kept.
    auto s = StepSignal(0.001, -10, Ramp(20, 0.0, 1.0));
    ASSERT_TRUE(s.TruncateByIndex(-5, 2));
    EXPECT_EQ(s.GetNFP(), -5);
    EXPECT_EQ(s.GetNLP(), 2);
    EXPECT_EQ(s.GetY(), Ramp(8, 5.0, 1.0));
    EXPECT_EQ(s.GetStatus(), "TRUNCATED");
    EXPECT_TRUE(s.IsModified());
    ExpectOnItsPointNumbers(s);

    // Asking for exactly the first and last point numbers keeps every sample.
    auto all = StepSignal(0.001, -10, Ramp(20, 0.0, 1.0));
    ASSERT_TRUE(all.TruncateByIndex(-10, 9));
    EXPECT_EQ(all.GetY(), Ramp(20, 0.0, 1.0));
}

TEST(TruncateByIndex, RefusalsLeaveTheSignalAsItWas)
{
    struct Case {
        std::int32_t first, last;
        std::string message;
    };
    // Indices are point numbers, not array positions: -11 lies before point -10, and 10 lies after
    // point 9. The int32 minimum is written as -2147483647 - 1 because 2147483648 on its own is
    // not an int literal.
    const Case cases[] = {
        {3, 3, "Start Index (3)is >= Stop Index (3)"},
        {5, -2, "Start Index (5)is >= Stop Index (-2)"},
        {-11, 0, "Unable to provide requested stop/start indices"},
        {0, 10, "Unable to provide requested stop/start indices"},
        {-2147483647 - 1, 2147483647, "Unable to provide requested stop/start indices"},
    };
    for (const auto &c : cases) {
        auto s = StepSignal(0.001, -10, Ramp(20, 0.0, 1.0));
        const Snapshot before(s);
        EXPECT_EQ(ErrorText([&] { s.TruncateByIndex(c.first, c.last); }), c.message);
        EXPECT_EQ(Snapshot(s), before) << c.message;
    }
}

// ---------------------------------------------------------------- PadCutPoints

TEST(PadCutPoints, PadsWithTheEndValuesAndCuts)
{
    struct Case {
        const char *what;
        std::int32_t atFirst, atLast;
        std::vector<double> x, y;
    };
    // Last point (0.1, 5.0), first (0.096, 1.0).
    const Case cases[] = {
        {"pad 3 at the end",
         0,
         3,
         {0.096, 0.097, 0.098, 0.099, 0.1, 0.101, 0.102, 0.103},
         {1.0, 2.0, 3.0, 4.0, 5.0, 5.0, 5.0, 5.0}},
        {"pad 2 at the start",
         2,
         0,
         {0.094, 0.095, 0.096, 0.097, 0.098, 0.099, 0.1},
         {1.0, 1.0, 1.0, 2.0, 3.0, 4.0, 5.0}},
        {"cut both", -2, -1, {0.098, 0.099}, {3.0, 4.0}},
        {"cut the start, pad the end", -4, 1, {0.1, 0.101}, {5.0, 5.0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Five points at DEL 0.001 are numbered 96 to 100, so X runs from 0.096 to 0.1.
        auto s = StepSignal(0.001, 96, {1.0, 2.0, 3.0, 4.0, 5.0});
        // A positive count pads and a negative one cuts, so the new first point is 96 - atFirst
        // and the new last is 100 + atLast. For 'cut the start, pad the end' that gives 100 and
        // 101.
        const std::int32_t nfp = 96 - c.atFirst;
        const std::int32_t nlp = 100 + c.atLast;
        ASSERT_TRUE(s.PadCutPoints(c.atFirst, c.atLast, nfp, nlp));
        EXPECT_EQ(s.GetNFP(), nfp);
        EXPECT_EQ(s.GetNLP(), nlp);
        // Padding repeats the end value next to it: points before 96 take Y 1.0, and points after
        // 100 take 5.0.
        EXPECT_EQ(s.GetY(), c.y);
        ASSERT_EQ(s.GetX().size(), c.x.size());
        // X is compared within 1e-12 because padded times come from point numbers times DEL and
        // need not be bit-equal to the decimal values listed.
        for (std::size_t i = 0; i < c.x.size(); ++i)
            EXPECT_NEAR(s.GetX()[i], c.x[i], 1e-12) << i;
        // Z is resized along with X and Y.
        EXPECT_EQ(s.GetZ().size(), c.x.size());
        EXPECT_EQ(s.GetNumberOfPoints(), static_cast<std::int32_t>(c.x.size()));
    }
}

TEST(PadCutPoints, CuttingEverythingIsRefused)
{
    // With six points, cutting three from each end or all six from the end leaves nothing, and
    // both are refused.
    auto s = StepSignal(0.001, 0, Ramp(6, 0.0, 1.0));
    const Snapshot before(s);
    EXPECT_EQ(ErrorText([&] { s.PadCutPoints(-3, -3, 3, 2); }),
              "Cutting 6 of 6 points would leave 0 points; a signal needs at least 2");
    EXPECT_EQ(ErrorText([&] { s.PadCutPoints(0, -6, 0, -1); }),
              "Cutting 6 of 6 points would leave 0 points; a signal needs at least 2");
    EXPECT_EQ(Snapshot(s), before);
    // A default-constructed signal has no samples and gets the no-data message instead.
    CData empty;
    EXPECT_EQ(ErrorText([&] { empty.PadCutPoints(1, 1, 0, 1); }), "No X or Y Signal Data");
}

// ---------------------------------------------------------------- EstimateBias

TEST(EstimateBias, ShortestHalfBeforeThePeak)
{
    struct Case {
        const char *what;
        std::vector<double> y;
        double bias;
    };
    // Each case lists samples and the expected bias. With the peak first, or with no samples at
    // all, nothing lies before the peak and the bias is 0. In 'equal widths' the four samples
    // before 10.0 are evenly spaced, and the expected 3.0 comes from the later of the equally
    // narrow windows.
    const Case cases[] = {
        {"narrowest window", {0.1, 0.1, 0.1, 0.2, 5.0}, 0.1},
        {"equal widths: the later window", {1.0, 2.0, 3.0, 4.0, 10.0}, 3.0},
        {"odd count", {1.0, 1.1, 5.0, 1.05, 0.9, 100.0}, 1.05},
        {"negative peak", {-0.2, -0.2, 0.1, -50.0}, -0.2},
        {"one sample before the peak", {0.3, -9.0}, 0.3},
        {"peak first: nothing", {5.0, 1.0, 2.0}, 0.0},
        {"empty", {}, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // EstimateBias works on the vector in place, so a copy is passed and compared with the
        // case afterwards.
        std::vector<double> y = c.y;
        EXPECT_DOUBLE_EQ(CData::EstimateBias(y), c.bias);
        ASSERT_EQ(y.size(), c.y.size());
        // Every sample, the peak and anything after it included, must have had the bias
        // subtracted. With a bias of 0 the samples come back unchanged.
        for (std::size_t i = 0; i < y.size(); ++i)
            EXPECT_DOUBLE_EQ(y[i], c.y[i] - c.bias);
    }
}

TEST(EstimateBias, ANaNBeforeThePeakSortsLast)
{
    // Seven samples precede the 5.0 peak and one of them is NaN. The estimate must still be 0.1,
    // with the NaN ordered after every number.
    std::vector<double> y{0.1, std::nan(""), 0.1, 0.1, 0.1, 0.1, 0.1, 5.0};
    EXPECT_DOUBLE_EQ(CData::EstimateBias(y), 0.1);
    // The peak itself is shifted by the bias: 5.0 - 0.1.
    EXPECT_DOUBLE_EQ(y.back(), 4.9);
}

TEST(Bias, RemovesTheEstimateFromTheSignal)
{
    // Bias() both returns the estimate and removes it from Y.
    auto s = StepSignal(0.001, 0, {0.1, 0.1, 0.1, 0.2, 5.0});
    EXPECT_DOUBLE_EQ(s.Bias(), 0.1);
    EXPECT_DOUBLE_EQ(s.GetY()[4], 4.9);
    // The cached maximum follows the shifted samples.
    EXPECT_DOUBLE_EQ(s.GetYMax(), 4.9);
    EXPECT_TRUE(s.IsModified());

    // Two samples with X given make an X-Y signal, which Bias refuses.
    auto free = XYSignal({0.0, 1.0}, {1.0, 2.0});
    EXPECT_EQ(ErrorText([&] { free.Bias(); }), "Bias Algorithm requres y only data");
    CData empty;
    // With DEL set, the empty signal gets the empty-points message rather than the Y-only one.
    empty.SetDel(0.001);
    EXPECT_EQ(ErrorText([&] { empty.Bias(); }), "Bias: empty data points");
}

// ---------------------------------------------------------------- BiasTailPercent

TEST(BiasTailPercent, AveragesTheFirstOrLastShare)
{
    // 1000 samples: the first 100 at 2.0, the rest at 7.0.
    std::vector<double> y(1000, 7.0);
    // Ten percent of 1000 is the first 100 samples, all 2.0. The mean is 2.0, and removing it
    // turns those samples into 0 and the rest into 5.
    std::fill(y.begin(), y.begin() + 100, 2.0);
    auto first = StepSignal(0.0001, 0, y);
    EXPECT_DOUBLE_EQ(first.BiasTailPercent(10.0, true), 2.0);
    EXPECT_EQ(first.GetY()[99], 0.0);
    EXPECT_EQ(first.GetY()[100], 5.0);
    EXPECT_EQ(first.GetYMax(), 5.0);
    EXPECT_TRUE(first.IsModified());
    // The signal is built afresh because the call above changed its Y. From the end, the last 100
    // samples are all 7.0.
    auto last = StepSignal(0.0001, 0, y);
    EXPECT_DOUBLE_EQ(last.BiasTailPercent(10.0, false), 7.0);

    // Counts round halves to even; none becomes one.
    struct Case {
        double percent;
        bool fromStart;
        double mean;
    };
    // On the ten samples 1 to 10, 100 percent averages all ten to 5.5. 25 percent from the end
    // takes 9 and 10 for a mean of 9.5.
    const Case cases[] = {
        {25.0, true, 1.5}, // 2.5 -> 2
        {35.0, true, 2.5}, // 3.5 -> 4
        {0.01, true, 1.0}, // 0 -> 1
        {100.0, true, 5.5}, {25.0, false, 9.5},
    };
    for (const auto &c : cases) {
        auto s = StepSignal(0.001, 0, Ramp(10, 1.0, 1.0));
        EXPECT_DOUBLE_EQ(s.BiasTailPercent(c.percent, c.fromStart), c.mean) << c.percent;
    }
}

TEST(BiasTailPercent, RefusalsLeaveTheSignalAsItWas)
{
    // Zero, a negative share, more than 100 and NaN are all refused, each on a fresh signal
    // checked against its snapshot.
    for (double percent : {0.0, -5.0, 100.5, std::nan("")}) {
        auto s = StepSignal(0.001, 0, Ramp(10, 1.0, 1.0));
        const Snapshot before(s);
        EXPECT_EQ(ErrorText([&] { s.BiasTailPercent(percent, true); }),
                  "BiasTailPercent: percent must be between 1 and 100");
        EXPECT_EQ(Snapshot(s), before);
    }
    auto free = XYSignal({0.0, 1.0}, {1.0, 2.0});
    EXPECT_EQ(ErrorText([&] { free.BiasTailPercent(10.0, true); }), "BiasTailPercent Algorithm requres y only data");
    CData empty;
    empty.SetDel(0.001);
    // As with Bias, the X-Y check and the empty check give separate messages.
    EXPECT_EQ(ErrorText([&] { empty.BiasTailPercent(10.0, true); }), "BiasTailPercent: empty data points");
}

TEST(BiasTailPercentCore, MoreThanAllLeavesOneOut)
{
    // The one-point signal only supplies the object; the samples averaged are those in the vector
    // passed in.
    const auto s = StepSignal(0.001, 0, {1.0});
    std::vector<double> y = Ramp(10, 1.0, 1.0);
    // 150 percent of 10 samples is 15, which is held to 9, one less than all. The mean of 1 to 9
    // is 5.
    EXPECT_DOUBLE_EQ(s.BiasTailPercentCore(y, 150.0, true), 5.0); // 15 -> 9 samples

    std::vector<double> one{4.0};
    // For a single sample, holding the count to one less than all leaves none, and a negative
    // share also gives none. Both are reported, and the vector is left as it was.
    EXPECT_EQ(ErrorText([&] { s.BiasTailPercentCore(one, 150.0, true); }), "BiasTailPercent: No Points Averaged");
    EXPECT_EQ(ErrorText([&] { s.BiasTailPercentCore(y, -20.0, true); }), "BiasTailPercent: No Points Averaged");
    EXPECT_EQ(one, std::vector<double>{4.0});
}

// ---------------------------------------------------------------- shift, scale

TEST(ShiftAndScale, MoveSamplesAndPointNumbers)
{
    struct Case {
        double dx;
        std::int32_t points;
    };
    // With DEL 0.001, a shift of 0.0105 moves the point numbers by 11, -0.0105 by -11, and 0.0004
    // by none.
    const Case cases[] = {{0.0105, 11}, {0.002, 2}, {-0.002, -2}, {-0.0105, -11}, {0.0004, 0}};
    for (const auto &c : cases) {
        auto s = StepSignal(0.001, 0, Ramp(10, 0.0, 1.0));
        ASSERT_TRUE(s.ShiftX(c.dx));
        EXPECT_EQ(s.GetNFP(), c.points) << c.dx;
        EXPECT_EQ(s.GetNLP(), 9 + c.points) << c.dx;
        // The samples move by exactly dx even when dx is not a whole number of steps. So index 3
        // sits at 0.003 + dx, and the smallest X equals dx.
        EXPECT_DOUBLE_EQ(s.GetX()[3], 0.003 + c.dx);
        EXPECT_DOUBLE_EQ(s.GetXMin(), c.dx);
        EXPECT_TRUE(s.IsModified());
    }

    auto free = XYSignal({0.0, 1.0}, {1.0, 2.0});
    // A free-X signal keeps point number 0, and only its X values move.
    ASSERT_TRUE(free.ShiftX(0.5));
    EXPECT_EQ(free.GetNFP(), 0);
    EXPECT_EQ(free.GetX(), (std::vector<double>{0.5, 1.5}));

    // ShiftY adds to every sample and ScaleY multiplies them. So 1.0, -2.0, 3.0 become 2.5, -0.5,
    // 4.5 and then -5.0, 1.0, -9.0.
    auto s = StepSignal(0.001, 5, {1.0, -2.0, 3.0});
    ASSERT_TRUE(s.ShiftY(1.5));
    EXPECT_EQ(s.GetY(), (std::vector<double>{2.5, -0.5, 4.5}));
    ASSERT_TRUE(s.ScaleY(-2.0));
    EXPECT_EQ(s.GetY(), (std::vector<double>{-5.0, 1.0, -9.0}));
    // The cached minimum is refreshed after scaling.
    EXPECT_EQ(s.GetYMin(), -9.0);
    // Scaling X doubles DEL. The last point, number 7, moves from 0.007 to 0.014, which is also
    // the end time.
    ASSERT_TRUE(s.ScaleX(2.0));
    EXPECT_DOUBLE_EQ(s.GetDel(), 0.002);
    EXPECT_DOUBLE_EQ(s.GetX()[2], 0.014);
    EXPECT_DOUBLE_EQ(s.GetEndTime(), 0.014);
}

TEST(ShiftAndScale, Refusals)
{
    auto s = StepSignal(0.001, 0, Ramp(3, 0.0, 1.0));
    const Snapshot before(s);
    EXPECT_EQ(ErrorText([&] { s.ScaleX(0.0); }), "Cannot scale signal by zero");
    EXPECT_EQ(ErrorText([&] { s.ScaleY(0.0); }), "Cannot scale signal by zero");
    // Factors and offsets that are not finite would spoil every sample (and DEL).
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ErrorText([&] { s.ScaleX(bad); }), "Cannot scale signal by a factor that is not finite");
        EXPECT_EQ(ErrorText([&] { s.ScaleY(bad); }), "Cannot scale signal by a factor that is not finite");
        EXPECT_EQ(ErrorText([&] { s.ShiftX(bad); }), "Cannot shift signal by a value that is not finite");
        EXPECT_EQ(ErrorText([&] { s.ShiftY(bad); }), "Cannot shift signal by a value that is not finite");
    }
    // None of the refused calls above changed the signal.
    EXPECT_EQ(Snapshot(s), before);

    CData empty;
    // An empty signal reports its missing data. A zero Y factor is still refused with its own
    // message, so the factor is checked before the data.
    EXPECT_EQ(ErrorText([&] { empty.ShiftX(1.0); }), "No X Data");
    EXPECT_EQ(ErrorText([&] { empty.ShiftY(1.0); }), "No Y Data");
    EXPECT_EQ(ErrorText([&] { empty.ScaleX(2.0); }), "No X Data");
    EXPECT_EQ(ErrorText([&] { empty.ScaleY(2.0); }), "No Y Data");
    EXPECT_EQ(ErrorText([&] { empty.ScaleY(0.0); }), "Cannot scale signal by zero");
}

// ---------------------------------------------------------------- peaks

TEST(Peaks, FirstExtremesWithTheirTimes)
{
    // The maximum 5.0 appears at points 1 and 2, and the minimum -3.0 at points 3 and 4; the first
    // of each is reported.
    auto s = StepSignal(0.001, 0, {1.0, 5.0, 5.0, -3.0, -3.0, 2.0});
    double yMin = 0, xMin = 0, yMax = 0, xMax = 0;
    // With no X units set, times come back multiplied by 1000, so point 1 at 0.001 gives 1.0.
    ASSERT_TRUE(s.GetYExtremes(yMin, xMin, yMax, xMax));
    EXPECT_EQ(yMax, 5.0);
    EXPECT_DOUBLE_EQ(xMax, 1.0); // milliseconds
    EXPECT_EQ(yMin, -3.0);
    EXPECT_DOUBLE_EQ(xMin, 3.0);

    // Once the X units are MSEC, the X value 0.001 is returned as it stands.
    s.SetXUnits("MSEC");
    ASSERT_TRUE(s.GetYMaxPoint(yMax, xMax));
    EXPECT_DOUBLE_EQ(xMax, 0.001);

    // An empty signal has no peak, so all three lookups return false.
    CData empty;
    EXPECT_FALSE(empty.GetYMaxPoint(yMax, xMax));
    EXPECT_FALSE(empty.GetYMinPoint(yMin, xMin));
    EXPECT_FALSE(empty.GetYExtremes(yMin, xMin, yMax, xMax));
}

} // namespace
