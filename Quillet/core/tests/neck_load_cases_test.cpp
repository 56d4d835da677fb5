// Neck load cases: critical values by dummy, out-of-position and advanced option; peaks.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Quillet/core/KxNeckCompression.h"
#include "Quillet/core/KxNeckExtension.h"
#include "Quillet/core/KxNeckFlexion.h"
#include "Quillet/core/KxNeckForwardShear.h"
#include "Quillet/core/KxNeckRearShear.h"
#include "Quillet/core/KxNeckTension.h"
#include "support/NeckSignal.h"

namespace {

using Messages = std::vector<std::string>;

// The tables hold no critical value for the dummy.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// One expected outcome: oop goes to the constructor as 1 or 0 and advanced to SetAdvancedCriteria.
// ok is what SetDummy must return, and critical is the resulting critical value, kNone when there
// must be none.
struct Case {
    const char *type;
    const char *size;
    bool oop;
    bool advanced;
    bool ok;
    double critical;
};

// Runs every row on a fresh load case, so no row sees an earlier dummy's values; unknownText is
// the load case's exact unknown-type message.
template <class LoadCase>
void CheckTable(const std::vector<Case> &cases, const std::string &unknownText)
{
    for (const Case &c : cases) {
        // The trace names type, size, position and switch, so a failing row can be found.
        SCOPED_TRACE(std::string(c.type) + "/" + c.size + (c.oop ? " OOP" : "") +
                     (c.advanced ? " advanced" : " standard"));
        LoadCase loadCase(c.oop ? 1 : 0);
        loadCase.SetAdvancedCriteria(c.advanced);
        // SetDummy alone triggers the critical-value choice; no signal is involved.
        EXPECT_EQ(loadCase.SetDummy(c.type, c.size), c.ok);
        if (std::isnan(c.critical)) {
            // No limit at all, never a stand-in of 1, and a line saying so.
            EXPECT_TRUE(std::isnan(loadCase.GetCriticalValue())) << loadCase.GetCriticalValue();
            EXPECT_FALSE(loadCase.HasCriticalValue());
            // unknownText starts with a space: for " Neck Extension - Unknown Dummy Type " the
            // dash group starts at index 15, so characters 1 to 14 give "Neck Extension".
            const std::string name = unknownText.substr(1, unknownText.find(" - ") - 1);
            EXPECT_EQ(loadCase.GetMessages(),
                      Messages{name + " - the tables hold no critical value for dummy " + c.type + ", size " + c.size});
            continue;
        }
        EXPECT_EQ(loadCase.GetCriticalValue(), c.critical);
        // A known type leaves no message at all; an unknown one leaves exactly its unknown-type
        // text.
        EXPECT_EQ(loadCase.GetMessages(), c.ok ? Messages{} : Messages{unknownText});
    }
}

// Extension rows cover the picker's precedence, its refusals falling back to the size row, the CR
// 12-only rule, sizes without a row and unknown types such as P5 and H.
TEST(NeckCriticalValues, Extension)
{
    CheckTable<KxNeckExtension>(
        {
            {"H3", "05", true, true, true, 61},  // picker
            {"H3", "05", true, false, true, 61}, // picker ignores the advanced switch
            {"HY", "05", true, true, true, 61},  // picker refuses HY: row 28 / 61
            {"HY", "05", true, false, true, 28},    {"HY", "05", false, true, true, 67},
            {"S2", "95", true, false, true, 61}, // picker takes every S2
            {"S2", "95", false, false, true, 78},   {"H3", "6C", true, false, true, 37},
            {"H3", "6W", true, false, true, 17}, // picker knows 6C only
            {"H3", "3C", true, false, true, 27},    {"H3", "50", true, false, true, 57},
            {"HY", "12", false, true, true, 17},    {"HY", "12", false, false, true, 12},
            {"HT", "3C", false, true, true, 27},    {"SD", "6W", false, true, true, 37},
            {"E2", "50", false, true, true, 135},   {"ER", "95", false, true, true, 179},
            {"CH", "95", false, false, true, 78},   {"CR", "12", false, true, true, 17},
            {"CR", "50", false, true, true, kNone}, // CR takes the 12 row only
            {"HY", "10", false, true, true, kNone}, // no 10 row
            {"H3", "10", true, true, true, kNone},  // nor for an out-of-position H3/10
            {"P5", "50", false, true, false, 1.0},  {"H", "50", false, true, false, 1.0},
        },
        " Neck Extension - Unknown Dummy Type ");
}

// Flexion: HY/05 out of position misses the picker and takes the standard row 95, while S2/12 out
// of position gets the picker's 155 whatever its size.
TEST(NeckCriticalValues, Flexion)
{
    CheckTable<KxNeckFlexion>(
        {
            {"H3", "05", true, false, true, 155},
            {"S2", "12", true, false, true, 155},
            {"H3", "6C", true, false, true, 93},
            {"H3", "3C", true, false, true, 68},
            {"HY", "05", true, false, true, 95},
            {"HY", "05", false, true, true, 155},
            {"HY", "12", false, true, true, 43},
            {"HY", "12", false, false, true, 39},
            {"HY", "3C", false, false, true, 46},
            {"HY", "6W", false, false, true, 57},
            {"HY", "50", false, true, true, 310},
            {"HY", "50", false, false, true, 190},
            {"HY", "95", false, true, true, 415},
            {"HY", "95", false, false, true, 258},
            {"XX", "50", false, true, false, 1.0},
        },
        " Neck Flexion - Unknown Dummy Type ");
}

// Tension: H3/10 gives 2290 or 2300 depending on the advanced switch, but 1810 out of position, so
// the picker's refusal still changes the outcome; CR sizes other than 12 have no value.
TEST(NeckCriticalValues, Tension)
{
    CheckTable<KxNeckTension>(
        {
            {"H3", "10", false, true, true, 2290},  {"H3", "10", false, false, true, 2300},
            {"H3", "10", true, true, true, 1810}, // picker refuses size 10
            {"S2", "50", true, true, true, 3880},   {"H3", "05", true, false, true, 3880},
            {"H3", "6C", true, false, true, 2800},  {"H3", "3C", true, false, true, 2120},
            {"HY", "3C", true, true, true, 1130},   {"HY", "3C", false, true, true, 1380},
            {"HY", "3C", false, false, true, 1270}, {"HY", "6W", true, true, true, 1490},
            {"HY", "6W", false, true, true, 1890},  {"HY", "05", true, true, true, 2070},
            {"HY", "05", false, true, true, 2620},  {"HY", "05", false, false, true, 2080},
            {"HY", "12", false, true, true, 780},   {"HY", "12", false, false, true, 1150},
            {"HY", "50", false, true, true, 4170},  {"HY", "50", false, false, true, 3300},
            {"HY", "95", false, true, true, 5030},  {"HY", "95", false, false, true, 4052},
            {"ZZ", "50", false, true, false, 1.0},  {"CR", "06", false, true, true, kNone},
            {"CR", "3C", false, true, true, kNone},
        },
        " Neck Tension - Unknown Dummy Type ");
}

// Compression reuses the tension picker's values, as the first rows show; the CR rows are the
// no-value cases under both switch settings.
TEST(NeckCriticalValues, Compression)
{
    CheckTable<KxNeckCompression>(
        {
            {"H3", "05", true, false, true, 3880}, // the tension picker
            {"CR", "06", false, true, true, kNone},
            {"CR", "3C", false, false, true, kNone},
            {"S2", "3C", true, false, true, 3880},
            {"H3", "6C", true, false, true, 2800},
            {"H3", "3C", true, false, true, 2120},
            {"H3", "10", true, true, true, 2200},
            {"HY", "12", false, true, true, 960},
            {"HY", "12", false, false, true, 1390},
            {"HY", "3C", false, true, true, 1380},
            {"HY", "3C", false, false, true, 1540},
            {"HY", "6C", false, true, true, 1820},
            {"HY", "6C", false, false, true, 1800},
            {"HY", "05", false, true, true, 2520},
            {"HY", "50", false, false, true, 4000},
            {"HY", "95", false, true, true, 4830},
            {"HY", "95", false, false, true, 4912},
            {"QQ", "50", false, true, false, 1.0},
        },
        " Neck Compression - Unknown Dummy Type ");
}

// Shear rows depend only on size, so the advanced switch never changes the value; H3/05 out of
// position takes the row 1950 because shear has no picker.
TEST(NeckCriticalValues, ShearHasOneValue)
{
    const std::vector<Case> common = {
        {"HY", "12", false, true, true, 1080},  {"HY", "3C", false, false, true, 1200},
        {"HY", "6C", false, true, true, 1400},  {"HY", "6W", false, true, true, 1400},
        {"HY", "05", false, true, true, 1950},  {"H3", "05", true, true, true, 1950},
        {"HY", "50", false, false, true, 3100}, {"CH", "95", false, true, true, 3807},
        {"CR", "12", false, true, true, 1080},  {"CR", "05", false, true, true, kNone},
        {"HY", "10", false, true, true, kNone}, {"H3", "10", false, true, true, kNone},
        {"S2", "50", false, true, false, 1.0},
    };
    // The two shear cases differ only in ER: the rear shear accepts it and gets the 50 row, while
    // the forward shear treats it as unknown.
    std::vector<Case> rear = common;
    rear.push_back({"ER", "50", false, true, true, 3100});
    CheckTable<KxNeckRearShear>(rear, " Neck RearShear - Unknown Dummy Type ");

    std::vector<Case> forward = common;
    forward.push_back({"ER", "50", false, true, false, 1.0});
    CheckTable<KxNeckForwardShear>(forward, " Neck ForwardShear - Unknown Dummy Type ");

    // With the standard criteria chosen, the advanced value still equals the row, since one-value
    // rows set it.
    KxNeckRearShear shear(0);
    shear.SetAdvancedCriteria(false);
    ASSERT_TRUE(shear.SetDummy("HY", "95"));
    EXPECT_EQ(shear.GetAdvancedCriticalValue(), 3807.0);
}

// Reusing one object: a size without a row turns a valid limit into NaN, while SetDummy still
// reports the known type as true.
TEST(NeckCriticalValues, SizeWithoutARowHasNoLimitEvenAfterOneWithARow)
{
    KxNeckExtension extension(0);
    ASSERT_TRUE(extension.SetDummy("HY", "50"));
    ASSERT_EQ(extension.GetCriticalValue(), 135.0);
    EXPECT_TRUE(extension.SetDummy("CR", "3C"));
    EXPECT_TRUE(std::isnan(extension.GetCriticalValue()));
    // Switching to the standard criteria does not bring back a value for CR/3C.
    extension.SetAdvancedCriteria(false);
    EXPECT_TRUE(extension.SetDummy("CR", "3C"));
    EXPECT_TRUE(std::isnan(extension.GetCriticalValue()));

    // The shear's one-value row follows the same rule: the missing 10 row gives NaN, and 95
    // restores 3807.
    KxNeckForwardShear shear(0);
    ASSERT_TRUE(shear.SetDummy("HY", "50"));
    EXPECT_TRUE(shear.SetDummy("HY", "10"));
    EXPECT_TRUE(std::isnan(shear.GetCriticalValue()));
    // A dummy with a row gets its limit back.
    EXPECT_TRUE(shear.SetDummy("HY", "95"));
    EXPECT_EQ(shear.GetCriticalValue(), 3807.0);
}

// Each unknown type writes 1.0 to a different set of values and leaves the rest from HY/50.
TEST(NeckCriticalValues, UnknownTypeFallbacks)
{
    // Extension and the shears reset the critical value only.
    KxNeckExtension extension(0);
    ASSERT_TRUE(extension.SetDummy("HY", "50"));
    EXPECT_FALSE(extension.SetDummy("XX", "50"));
    EXPECT_EQ(extension.GetCriticalValue(), 1.0);
    // 57 and 135 are the HY/50 standard and advanced extension values kept from the first
    // SetDummy.
    EXPECT_EQ(extension.GetStandardCriticalValue(), 57.0);
    EXPECT_EQ(extension.GetAdvancedCriticalValue(), 135.0);

    // Tension resets the two table values but keeps the critical value.
    KxNeckTension tension(0);
    ASSERT_TRUE(tension.SetDummy("HY", "50"));
    EXPECT_FALSE(tension.SetDummy("XX", "50"));
    // 4170 is the HY/50 advanced tension value, kept because only the table values are reset.
    EXPECT_EQ(tension.GetCriticalValue(), 4170.0);
    EXPECT_EQ(tension.GetStandardCriticalValue(), 1.0);
    EXPECT_EQ(tension.GetAdvancedCriticalValue(), 1.0);

    // Compression resets all three.
    KxNeckCompression compression(0);
    ASSERT_TRUE(compression.SetDummy("HY", "50"));
    EXPECT_FALSE(compression.SetDummy("XX", "50"));
    EXPECT_EQ(compression.GetCriticalValue(), 1.0);
    EXPECT_EQ(compression.GetStandardCriticalValue(), 1.0);
    EXPECT_EQ(compression.GetAdvancedCriticalValue(), 1.0);
}

TEST(NeckCriticalValues, Pickers)
{
    // Calls the picker directly on each load case with out-of-position set.
    struct PickCase {
        const char *type;
        const char *size;
        bool picked;
        double extension;
        double flexion;
        double tension;
    };
    const PickCase cases[] = {
        {"S2", "50", true, 61, 155, 3880}, {"H3", "05", true, 61, 155, 3880}, {"H3", "6C", true, 37, 93, 2800},
        {"H3", "3C", true, 27, 68, 2120},  {"H3", "50", false, 1, 1, 1},      {"H3", "6W", false, 1, 1, 1},
        {"HY", "05", false, 1, 1, 1},
    };
    for (const PickCase &c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.size);
        KxNeckExtension extension(1);
        KxNeckFlexion flexion(1);
        KxNeckTension tension(1);
        EXPECT_EQ(extension.PickOOPValue(c.type, c.size), c.picked);
        EXPECT_EQ(flexion.PickOOPValue(c.type, c.size), c.picked);
        EXPECT_EQ(tension.PickOOPValue(c.type, c.size), c.picked);
        // When the picker has no value, the critical value is left as constructed, which these
        // rows expect to be 1.
        EXPECT_EQ(extension.GetCriticalValue(), c.extension);
        EXPECT_EQ(flexion.GetCriticalValue(), c.flexion);
        EXPECT_EQ(tension.GetCriticalValue(), c.tension);
    }
}

// ---- Peaks -------------------------------------------------------------------------

struct Outcome {
    // Everything one Compute run leaves behind, read right after it.
    bool ok = false;
    double value = 0.0;
    double peakTime = 0.0;
    double critical = 0.0;
    Messages messages;
};

template <class LoadCase>
Outcome RunLoadCase(kx::CNSignal signal)
{
    // Out-of-position is off, so the critical value comes from the tables.
    LoadCase loadCase(0);
    Outcome out;
    out.ok = loadCase.Compute(signal);
    out.value = loadCase.GetValue();
    out.peakTime = loadCase.GetPeakTime();
    out.critical = loadCase.GetCriticalValue();
    out.messages = loadCase.GetMessages();
    return out;
}

// Largest 120 at 3 ms, smallest -80 at 7 ms.
std::vector<double> Swing()
{
    std::vector<double> y(100, 0.0);
    // The background repeats -3 to 3, far inside both spikes, so the peaks can only be the samples
    // set at indices 30 and 70.
    for (int i = 0; i < 100; ++i)
        y[i] = (i % 7) - 3.0;
    y[30] = 120.0;
    y[70] = -80.0;
    return y;
}

TEST(NeckPeaks, EachLoadCaseTakesItsSign)
{
    struct PeakCase {
        const char *name;
        Outcome (*run)(kx::CNSignal);
        const char *axis;
        const char *units;
        // The class the record is marked with, equal to the class its load case filters at.
        int filterClass;
        double value;
        double time;
        double critical; // Hybrid III 50th, advanced criteria
    };
    const PeakCase cases[] = {
        {"flexion", RunLoadCase<KxNeckFlexion>, "YM", "NEWTON-METERS", 600, 120.0, 3.0, 310},
        {"extension", RunLoadCase<KxNeckExtension>, "YM", "NEWTON-METERS", 600, 80.0, 7.0, 135},
        {"forward shear", RunLoadCase<KxNeckForwardShear>, "XF", "NEWTONS", 1000, 120.0, 3.0, 3100},
        {"rear shear", RunLoadCase<KxNeckRearShear>, "XF", "NEWTONS", 1000, 80.0, 7.0, 3100},
        {"tension", RunLoadCase<KxNeckTension>, "ZF", "NEWTONS", 1000, 120.0, 3.0, 4170},
        {"compression", RunLoadCase<KxNeckCompression>, "ZF", "NEWTONS", 1000, 80.0, 7.0, 4000},
    };
    for (const PeakCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each record carries its load case's own class, and the exact spike heights are expected
        // back; a record marked with another class gets smoothed, as the last test shows.
        const Outcome out = c.run(necktest::MakeNeckSignal(c.axis, c.units, Swing(), c.filterClass));
        EXPECT_TRUE(out.ok);
        // Maximum cases expect the 120 spike; minimum cases expect the -80 spike negated to 80.
        EXPECT_EQ(out.value, c.value);
        EXPECT_NEAR(out.peakTime, c.time, 1e-9);
        EXPECT_EQ(out.critical, c.critical);
        EXPECT_TRUE(out.messages.empty());
    }
}

TEST(NeckPeaks, PeakOfTheWrongSignIsZeroNeverMinusZero)
{
    // A record touching zero from the other side is the case that gave -0.0.
    const std::vector<double> positive{1.0, 5.0, 3.0, 2.0};
    const std::vector<double> touching{0.0, 5.0, 3.0, 0.0};
    const std::vector<double> negative{-1.0, -5.0, -3.0};
    const std::vector<double> touchingBelow{0.0, -5.0, 0.0};
    // Each load case gets a record with no peak of its sign: extension reads the minimum 1 of
    // positive, negates it to -1 and stores 0.
    const double values[] = {
        RunLoadCase<KxNeckExtension>(necktest::MakeNeckSignal("Y", "NWM", positive)).value,
        RunLoadCase<KxNeckCompression>(necktest::MakeNeckSignal("Z", "NWT", positive, 1000)).value,
        RunLoadCase<KxNeckExtension>(necktest::MakeNeckSignal("Y", "NWM", touching)).value,
        RunLoadCase<KxNeckRearShear>(necktest::MakeNeckSignal("X", "NWT", touching, 1000)).value,
        RunLoadCase<KxNeckCompression>(necktest::MakeNeckSignal("Z", "NWT", touching, 1000)).value,
        RunLoadCase<KxNeckFlexion>(necktest::MakeNeckSignal("Y", "NWM", negative)).value,
        RunLoadCase<KxNeckTension>(necktest::MakeNeckSignal("Z", "NWT", touchingBelow, 1000)).value,
    };
    for (const double value : values) {
        EXPECT_EQ(value, 0.0);
        // EXPECT_EQ cannot tell -0.0 from 0.0, so the sign bit is checked separately.
        EXPECT_FALSE(std::signbit(value));
    }
}

TEST(NeckPeaks, WrongAxisWarnsButComputes)
{
    struct AxisCase {
        const char *name;
        Outcome (*run)(kx::CNSignal);
        const char *axis;
        const char *warning;
    };
    const AxisCase cases[] = {
        {"flexion", RunLoadCase<KxNeckFlexion>, "Z", "Warning - Neck Flexion should be Y axis"},
        {"extension", RunLoadCase<KxNeckExtension>, "X", "Warning - Neck Extension should be Y axis"},
        {"forward shear", RunLoadCase<KxNeckForwardShear>, "Y", "Warning - Neck ForwardShear should be X axis"},
        {"rear shear", RunLoadCase<KxNeckRearShear>, "Z", "Warning - Neck RearShear should be X axis"},
        {"tension", RunLoadCase<KxNeckTension>, "X", "Warning - Neck Tension should be Z axis"},
        {"compression", RunLoadCase<KxNeckCompression>, "Y", "Warning - Neck Compression should be Z axis"},
    };
    for (const AxisCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Moment load cases get NEWTONS here and still give no unit warning, so only the axis
        // letter is checked.
        const Outcome out = c.run(necktest::MakeNeckSignal(c.axis, "NEWTONS", Swing(), 600));
        // A wrong axis only warns; the result stays true.
        EXPECT_TRUE(out.ok);
        EXPECT_GT(out.value, 0.0);
        EXPECT_EQ(out.messages, Messages{c.warning});
    }
}

TEST(NeckPeaks, UnknownDummyStillFindsThePeakButFails)
{
    kx::CNSignal signal = necktest::MakeNeckSignal("Y", "NWM", Swing());
    signal.SetOccupant1Type("P5");
    // SetDummy fails on P5, which makes the run false, yet the peak is still stored.
    const Outcome out = RunLoadCase<KxNeckFlexion>(signal);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.value, 120.0);
    EXPECT_EQ(out.messages, Messages{" Neck Flexion - Unknown Dummy Type "});
}

// A sample that is not finite refuses the run, naming its time, in every load case.
TEST(NeckPeaks, NonFiniteSampleRefusesTheRun)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // at is the sample index, and text is the expected tail of the refusal message.
    struct Bad {
        std::size_t at;
        double value;
        const char *text;
    };
    // Every load case is run on each bad record.
    Outcome (*const runs[])(kx::CNSignal) = {RunLoadCase<KxNeckFlexion>,      RunLoadCase<KxNeckExtension>,
                                             RunLoadCase<KxNeckForwardShear>, RunLoadCase<KxNeckRearShear>,
                                             RunLoadCase<KxNeckTension>,      RunLoadCase<KxNeckCompression>};
    // Infinity, minus infinity and NaN are placed at the spike, mid-record and the first sample.
    for (const Bad &bad :
         {Bad{30, inf, "(inf) at 3 ms"}, Bad{50, -inf, "(-inf) at 5 ms"}, Bad{0, nan, "(nan) at 0 ms"}}) {
        for (auto run : runs) {
            SCOPED_TRACE(bad.text);
            std::vector<double> y = Swing();
            y[bad.at] = bad.value;
            const Outcome out = run(necktest::MakeNeckSignal("ZF", "NEWTONS", y, 1000));
            EXPECT_FALSE(out.ok);
            // The value is zero because ComputePeak clears it before the finiteness check refuses
            // the run.
            EXPECT_EQ(out.value, 0.0);
            ASSERT_FALSE(out.messages.empty());
            // The axis warning of the Y-axis and X-axis load cases comes before the refusal, so
            // only the last message is checked.
            EXPECT_EQ(out.messages.back(),
                      std::string("Neck Injury - Signal has a sample that is not a finite number ") + bad.text);
        }
    }
}

TEST(NeckPeaks, EmptySignalFails)
{
    KxNeckTension tension(0);
    // With no points, CheckNeckSignal returns false and the value stays 0.
    kx::CNSignal empty = necktest::MakeNeckSignal("Z", "NWT", {});
    EXPECT_FALSE(tension.Compute(empty));
    EXPECT_EQ(tension.GetValue(), 0.0);
}

TEST(NeckPeaks, AFailedRunDoesNotKeepTheEarlierPeak)
{
    KxNeckTension tension(0);
    kx::CNSignal good = necktest::MakeNeckSignal("Z", "NWT", Swing(), 1000);
    ASSERT_TRUE(tension.Compute(good));
    ASSERT_EQ(tension.GetValue(), 120.0);
    // Class 1001 differs from the tension's class, so the filter runs and meets the zero time
    // step.
    kx::CNSignal noStep = necktest::MakeNeckSignal("Z", "NWT", Swing(), 1001);
    noStep.SetDel(0.0); // the filter refuses a signal without a time step
    EXPECT_FALSE(tension.Compute(noStep));
    EXPECT_EQ(tension.GetValue(), 0.0);
    EXPECT_EQ(tension.GetPeakTime(), 0.0);
    // The message has no path before it, as the signal made here carries none.
    EXPECT_EQ(tension.GetMessages().back(),
              "Nonpositive time step - no constant time step: its times are not evenly spaced");
}

TEST(NeckPeaks, UnfilteredSignalIsFilteredAtTheLoadCaseClass)
{
    // Marked with class 1001, the record is filtered at flexion's class 600, which the test reads
    // back from its own signal object.
    kx::CNSignal signal = necktest::MakeNeckSignal("Y", "NWM", Swing(), 1001);
    KxNeckFlexion flexion(0);
    EXPECT_TRUE(flexion.Compute(signal));
    EXPECT_EQ(signal.GetFilterClass(), 600);
    EXPECT_GT(flexion.GetValue(), 0.0);
    EXPECT_LT(flexion.GetValue(), 120.0); // the spike is smoothed
}

} // namespace
