// Every operation either does its job or refuses, leaving the signal as it was: non-finite
// samples, results a file cannot hold, cut-offs the sample rate does not allow, time axes
// without a valid step, windows and cuts that leave too few points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "MessageOf.h"
#include "OpsSignals.h"
#include "signal/CNSignal.h"
#include "signal/CUDSFile.h"
#include "signal/SampleRange.h"
#include "signal/TimeStep.h"

namespace {

namespace fs = std::filesystem;
using kx::CNSignal;
using kx::test::MessageOf;
using kx::test::Snapshot;
using kx::test::StepSignal;
using Vec = std::vector<double>;

const double kInf = std::numeric_limits<double>::infinity();

// 1000 samples at 10 kHz from t = 0: a pulse of the given peak.
CNSignal Record(double peak = 50.0, std::size_t n = 1000, double del = 1e-4, int nfp = 0)
{
    // Gaussian pulse centred on sample n/2 with a 1/e half-width of n/10 samples: for n = 1000 the
    // peak is at sample 500 and falls to peak/e at samples 400 and 600.
    Vec y(n);
    for (std::size_t i = 0; i < n; ++i)
        y[i] = peak * std::exp(-std::pow((static_cast<double>(i) - n / 2.0) / (n / 10.0), 2));
    // The step is narrowed to float before it reaches the signal, so DEL carries float rounding:
    // 1e-4 is not held exactly, which is what the truncation test has to tolerate.
    CNSignal s = StepSignal(static_cast<float>(del), nfp, y);
    s.SetFileName("rec.uds");
    s.SetYUnits("G'S");
    s.SetStatus("AS MEASURED");
    // The record starts unmodified. Tests snapshot it before an operation and compare afterwards.
    s.SetModified(false);
    return s;
}

// One named operation: the name goes into SCOPED_TRACE so a failure says which operation broke.
struct Op {
    const char *name;
    std::function<void(CNSignal &)> run;
};

// Every operation that computes with the sample values.
std::vector<Op> ValueOperations()
{
    // Sum, average and resultant combine a copy of the spoiled signal with a fresh clean Record().
    // The bad samples come only from the input under test, and a refusal may be prefixed with that
    // input's file name, rec.uds.
    return {
        {"CFC 60", [](CNSignal &s) { s.Filter(60); }},
        {"CFC 180", [](CNSignal &s) { s.Filter(180); }},
        {"CFC 600", [](CNSignal &s) { s.Filter(600); }},
        {"cut-off 200 Hz", [](CNSignal &s) { s.FilterJ211(200.0); }},
        {"FIR100", [](CNSignal &s) { s.FilterCFC(false); }},
        {"integrate", [](CNSignal &s) { s.Integrate(); }},
        {"derivative", [](CNSignal &s) { s.Differentiate(); }},
        {"resample", [](CNSignal &s) { s.Interpolate(0.00025); }},
        {"bias", [](CNSignal &s) { s.Bias(); }},
        {"bias tail", [](CNSignal &s) { s.BiasTailPercent(10.0, true); }},
        {"scale Y", [](CNSignal &s) { s.ScaleY(2.0); }},
        {"shift Y", [](CNSignal &s) { s.ShiftY(1.0); }},
        {"sum", [](CNSignal &s) { s.Sum({std::make_shared<CNSignal>(s), std::make_shared<CNSignal>(Record())}); }},
        {"average",
         [](CNSignal &s) { s.Average({std::make_shared<CNSignal>(s), std::make_shared<CNSignal>(Record())}); }},
        {"resultant", [](CNSignal &s) { s.Resultant2(CNSignal(s), Record()); }},
    };
}

TEST(SoundResults, NonFiniteSamplesAreRefusedByEveryComputation)
{
    // Each input lists (index, value) pairs written over the clean pulse, with the exact refusal
    // text expected. Two infinities of opposite sign are counted together as "2 samples are
    // infinite".
    struct Input {
        const char *what;
        std::vector<std::pair<std::size_t, double>> bad;
        std::string message;
    } inputs[] = {
        {"+inf and -inf", {{300, kInf}, {700, -kInf}}, "2 samples are infinite"},
        {"one NaN", {{10, std::nan("")}}, "1 sample is not numbers (NaN)"},
    };
    for (const Input &in : inputs) {
        for (const Op &op : ValueOperations()) {
            // The trace names both the operation and the kind of bad input, since every operation
            // runs against every input.
            SCOPED_TRACE(std::string(op.name) + " on " + in.what);
            CNSignal s = Record();
            Vec y = s.GetY();
            for (const auto &[i, v] : in.bad)
                y[i] = v;
            s.SetYData(y);
            // Marked unmodified again after the samples are replaced, so the snapshot is taken of
            // a record that looks untouched.
            s.SetModified(false);
            const Snapshot before(s);
            // MessageOf yields the refusal text, or "(no exception)" when the call returns
            // normally.
            const std::string got = MessageOf([&] { op.run(s); });
            // Combining operations name the input.
            EXPECT_TRUE(got == in.message || got == "rec.uds: " + in.message) << got;
            // Compared byte by byte: a NaN equals nothing.
            Snapshot after(s);
            EXPECT_EQ(std::memcmp(after.y.data(), before.y.data(), before.y.size() * sizeof(double)), 0);
            EXPECT_EQ(after.y.size(), before.y.size());
            Snapshot was = before;
            // The samples were already checked byte by byte, so they are dropped from both copies.
            // The rest of the snapshot can then use ==, which a NaN sample would always make
            // unequal.
            after.y.clear();
            was.y.clear();
            EXPECT_TRUE(after == was);
        }
    }
}

TEST(SoundResults, ResultsAFileCannotHoldAreRefusedBeforeAnythingChanges)
{
    // Each case builds a pulse of the given peak and runs an operation whose result lies outside
    // 32-bit float range. Worked values: 3e38 x 2 = 6e38 and 3e38 + 3e38 = 6e38, both above the
    // float maximum of about 3.4e38. The resultant is sqrt(2) x 3e38, about 4.24e38. 50 x 1e-300 =
    // 5e-299 lies below the smallest float subnormal, so it would be stored as 0.
    struct Case {
        const char *what;
        double peak;
        std::function<void(CNSignal &)> run;
        std::string message;
    } cases[] = {
        {"scale Y x2 of 3e38", 3e38, [](CNSignal &s) { s.ScaleY(2.0); },
         "samples are too large for a file's 32-bit numbers (largest 6e+38)"},
        {"scale Y 1e-300", 50.0, [](CNSignal &s) { s.ScaleY(1e-300); },
         "samples are too small for a file's 32-bit numbers and would be saved as 0 (largest 5e-299)"},
        {"shift Y 1e300", 50.0, [](CNSignal &s) { s.ShiftY(1e300); },
         "samples are too large for a file's 32-bit numbers (largest 1e+300)"},
        {"sum of 3e38 with itself", 3e38,
         [](CNSignal &s) { s.Sum({std::make_shared<CNSignal>(s), std::make_shared<CNSignal>(s)}); },
         "samples of the sum are too large for a file's 32-bit numbers (largest 6e+38)"},
        {"resultant of 3e38 with itself", 3e38, [](CNSignal &s) { s.Resultant2(CNSignal(s), CNSignal(s)); },
         "samples of the resultant are too large for a file's 32-bit numbers (largest 4.24e+38)"},
        {"derivative of 3e38 in 0.1 ms", 3e38, [](CNSignal &s) { s.Differentiate(); },
         "samples of the result are too large for a file's 32-bit numbers"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CNSignal s = Record(c.peak);
        const Snapshot before(s);
        const std::string got = MessageOf([&] { c.run(s); });
        // A substring match, because some messages carry a prefix such as "samples of the sum" or
        // the file name before the shared wording.
        EXPECT_NE(got.find(c.message), std::string::npos) << got;
        // A refusal must come before any change: the whole snapshot, samples included, has to
        // equal the one taken before.
        EXPECT_TRUE(Snapshot(s) == before);
    }

    // The average of values near the top of the range stays in it.
    CNSignal big = Record(3e38);
    CNSignal avg;
    // (3e38 + 3e38) / 2 = 3e38, so the mean is within float range even though the plain sum of the
    // same two inputs is refused above.
    avg.Average({std::make_shared<CNSignal>(big), std::make_shared<CNSignal>(big)});
    // Both inputs are the same pulse, so the average's peak must equal the input's peak.
    EXPECT_DOUBLE_EQ(avg.GetYMax(), big.GetYMax());
}

TEST(SoundResults, FileRangeProblemCountsWhatAFileCannotHold)
{
    // The same values are checked against IEEE single precision and against VAX F-float limits; an
    // empty string means the file format holds every value. VAX F-float has a smaller maximum
    // (about 1.7e38) and no subnormals. So 3e38 and 1e-39 pass for IEEE but fail for VAX, while
    // 1e-46 is below even the IEEE subnormal range. Zeros are not counted as too small: {1e-46,
    // 1e-47, 0.0} reports 2.
    struct Case {
        Vec values;
        std::string ieee; // empty: held
        std::string vax;
    } cases[] = {
        {{1.0, -2.5, 0.0, 3.0e38}, "", "1 sample is too large for a file's 32-bit numbers (largest 3e+38)"},
        {{1.0, 3.5e38, -4e38}, "2 samples are too large for a file's 32-bit numbers (largest 4e+38)",
         "2 samples are too large for a file's 32-bit numbers (largest 4e+38)"},
        {{1e-39, 2e-39}, "", "2 samples are too small for a file's 32-bit numbers and would be saved as 0 (largest 2e-39)"},
        {{1e-46, 1e-47, 0.0}, "2 samples are too small for a file's 32-bit numbers and would be saved as 0 (largest 1e-46)",
         "2 samples are too small for a file's 32-bit numbers and would be saved as 0 (largest 1e-46)"},
        {{50.0, 1e-300}, "", ""}, // lost only to rounding against 50
        {{kInf, 1.0, std::nan("")}, "1 sample is not numbers (NaN)", "1 sample is not numbers (NaN)"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(kx::FileRangeProblem(c.values.data(), c.values.size(), "samples", kx::IeeeFloatLimits()), c.ieee);
        EXPECT_EQ(kx::FileRangeProblem(c.values.data(), c.values.size(), "samples", kx::VaxFloatLimits()), c.vax);
    }
}

// Fixture giving each test its own temporary directory, removed afterwards.
class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        // A random suffix keeps concurrent or repeated runs from sharing a directory.
        dir_ = fs::temp_directory_path() / ("kx_sound_" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(dir_, ec);
    }
    std::string Path(const std::string &name) const { return (dir_ / name).string(); }

    // An "X-Y" file of the given times with a pulse.
    std::string WriteXY(const std::string &name, const Vec &x) const
    {
        Vec y;
        for (std::size_t i = 0; i < x.size(); ++i)
            y.push_back(20.0 * std::sin(static_cast<double>(i) * 0.05) + (i % 5 == 0 ? 4.0 : 0.0));
        kx::CUDSFile file;
        file.SetFileForm("X-Y");
        file.SetNFP(0);
        // NFP 0 and NLP n - 1 describe exactly x.size() samples.
        file.SetNLP(static_cast<int>(x.size()) - 1);
        file.SetDel(0.0F);
        file.SetYUnits("G'S");
        file.SetSamples(x, y);
        file.WriteFile(Path(name));
        return Path(name);
    }

    fs::path dir_;
};

TEST_F(SoundFiles, TheWriterRefusesWhatItCannotHoldAndKeepsTheOldFile)
{
    const std::string path = Path("out.uds");
    // A valid file is written first. Its size and samples are the reference that every refused
    // save must leave untouched.
    Record().SaveToUDSFile(path);
    const auto size = fs::file_size(path);
    kx::CUDSFile good;
    good.ReadFile(path);

    struct Case {
        const char *what;
        std::function<void(Vec &)> spoil;
        std::string message;
    } cases[] = {
        {"two infinite", [](Vec &y) { y[3] = kInf; y[4] = -kInf; }, "2 samples are infinite"},
        {"a NaN", [](Vec &y) { y[7] = std::nan(""); }, "1 sample is not numbers (NaN)"},
        {"too large", [](Vec &y) { y[5] = 6.04e38; }, "1 sample is too large for a file's 32-bit numbers (largest 6.04e+38)"},
        {"all too small", [](Vec &y) { for (double &v : y) v = 1e-300; },
         "1000 samples are too small for a file's 32-bit numbers and would be saved as 0 (largest 1e-300)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CNSignal s = Record();
        Vec y = s.GetY();
        c.spoil(y);
        s.SetYData(y);
        // A refusal from the writer is prefixed with the target path.
        EXPECT_EQ(MessageOf([&] { s.SaveToUDSFile(path); }), path + ": " + c.message);
        // Same size and same samples read back means the earlier file was not overwritten or
        // truncated.
        EXPECT_EQ(fs::file_size(path), size);
        kx::CUDSFile back;
        back.ReadFile(path);
        EXPECT_EQ(back.GetSampleY(), good.GetSampleY());
    }
}

TEST(SoundResults, ACutoffTheSampleRateDoesNotAllowIsRefusedWithRateAndCutoff)
{
    // The expected messages fix the limits. Filter and FilterJ211 allow a cut-off of at most
    // 0.3875 x the sample rate: 10000 Hz gives 3875 Hz, 2000 Hz gives 775 Hz. The FIR100
    // pre-filter allows 0.5 x the rate. A filter class maps to a cut-off of 5/3 of the class: 60
    // gives 100 Hz, 600 gives 1000 Hz, 1000 gives 1666.67 Hz.
    struct Case {
        double del;
        std::function<void(CNSignal &)> run;
        std::string message; // empty: filtered
    } cases[] = {
        {1e-4, [](CNSignal &s) { s.FilterJ211(5000.0); },
         "a sample rate of 10000 Hz allows a cut-off of at most 3875 Hz, not 5000 Hz"},
        {1e-4, [](CNSignal &s) { s.FilterJ211(3800.0); }, ""},
        {1.0, [](CNSignal &s) { s.Filter(60); },
         "a sample rate of 1 Hz allows a cut-off of at most 0.3875 Hz, not 100 Hz"},
        {1.0, [](CNSignal &s) { s.Filter(600); },
         "a sample rate of 1 Hz allows a cut-off of at most 0.3875 Hz, not 1000 Hz"},
        {5e-4, [](CNSignal &s) { s.Filter(1000); },
         "a sample rate of 2000 Hz allows a cut-off of at most 775 Hz, not 1666.67 Hz"},
        {1.0, [](CNSignal &s) { s.FilterCFC(false); },
         "a sample rate of 1 Hz allows a cut-off of at most 0.5 Hz, not 300 Hz (the FIR100 pre-filter)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        CNSignal s = Record(50.0, 1000, c.del);
        const Snapshot before(s);
        const std::string got = MessageOf([&] { c.run(s); });
        if (c.message.empty()) {
            EXPECT_EQ(got, "(no exception)");
            // An accepted filter has to change the samples, which shows the call actually ran.
            EXPECT_NE(s.GetY(), before.y);
        } else {
            EXPECT_EQ(got, c.message);
            EXPECT_TRUE(Snapshot(s) == before);
            // A refused filter must also leave the status unchanged, not "FILTERED".
            EXPECT_NE(s.GetStatus(), "FILTERED");
        }
    }
}

TEST_F(SoundFiles, EvenTimesOffTheGridKeepTheirStepThroughEveryOperationAndASave)
{
    // (i + 1/2) * 2^-13 s: bit-exact spacing, half a step off the grid of whole steps.
    const double step = std::ldexp(1.0, -13);
    Vec x;
    for (int i = 0; i < 1000; ++i)
        x.push_back((i + 0.5) * step);
    const std::string path = WriteXY("off.uds", x);

    struct Case {
        const char *what;
        std::function<void(CNSignal &)> run;
    } cases[] = {
        {"CFC 60", [](CNSignal &s) { s.Filter(60); }},
        {"FIR100", [](CNSignal &s) { s.FilterCFC(false); }},
        {"bias", [](CNSignal &s) { s.Bias(); }},
        {"resample 500 points", [](CNSignal &s) { s.Interpolate(s.GetDel() * 1000 / 500); }},
        {"nothing", [](CNSignal &) {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CNSignal s;
        s.LoadUDSFile(path);
        // Exact equality is possible only because the step is a power of two.
        ASSERT_EQ(s.GetDel(), step);
        ASSERT_TRUE(s.HasConstantStep());
        ASSERT_FALSE(s.HasTimeStep());
        ASSERT_NO_THROW(c.run(s));
        const Vec times = s.GetX();
        // Saved with its own times, read back with its step and the same times.
        s.SaveToUDSFile(Path("back.uds"));
        kx::CUDSFile file;
        file.ReadFile(Path("back.uds"));
        // Only a signal whose times lie on its step grid is saved as a "Y" file; otherwise the
        // times are written one by one.
        EXPECT_EQ(file.GetFileForm(), s.HasTimeStep() ? "Y" : "X-Y");
        CNSignal back;
        back.LoadUDSFile(Path("back.uds"));
        // Relative 1e-7 is about the precision of a 32-bit float, the width DEL is stored in.
        EXPECT_NEAR(back.GetDel(), s.GetDel(), 1e-7 * s.GetDel());
        EXPECT_TRUE(back.HasConstantStep());
        ASSERT_EQ(back.GetX().size(), times.size());
        for (std::size_t i = 0; i < times.size(); ++i)
            ASSERT_NEAR(back.GetX()[i], times[i], 2e-7 * std::fabs(times[i]) + 1e-12) << i;
        // After the round trip the signal must still have a usable constant step for filtering.
        ASSERT_NO_THROW(back.Filter(60));
    }
}

TEST_F(SoundFiles, AShiftOfWholeStepsStaysOnTheGridAndAnyOtherStaysFilterable)
{
    struct Case {
        double dx;
        const char *form;
    } cases[] = {{0.01, "Y"}, {-0.0003, "Y"}, {0.00005, "X-Y"}, {0.0123456, "X-Y"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dx);
        CNSignal s = Record(50.0, 1000, 1e-4, -100); // starts 10 ms before zero
        ASSERT_TRUE(s.ShiftX(c.dx));
        EXPECT_NEAR(s.GetX().front(), -0.01 + c.dx, 1e-9);
        s.SaveToUDSFile(Path("shifted.uds"));
        kx::CUDSFile file;
        file.ReadFile(Path("shifted.uds"));
        EXPECT_EQ(file.GetFileForm(), c.form);
        CNSignal back;
        back.LoadUDSFile(Path("shifted.uds"));
        EXPECT_NEAR(back.GetX().front(), -0.01 + c.dx, 1e-9);
        EXPECT_NEAR(back.GetDel(), 1e-4, 1e-11);
        EXPECT_NO_THROW(back.Filter(60));
    }
}

TEST(SoundResults, TimeAxisChangesMustLeaveFinitePositiveRisingTimes)
{
    struct Case {
        const char *what;
        bool ownTimes; // times one by one, DEL 0
        std::function<void(CNSignal &)> run;
        std::string message;
    } cases[] = {
        {"scale X 1e300", false, [](CNSignal &s) { s.ScaleX(1e300); },
         "999 times are too large for a file's 32-bit numbers (largest 9.99e+298)"},
        {"scale X 1e-300", false, [](CNSignal &s) { s.ScaleX(1e-300); },
         "999 times are too small for a file's 32-bit numbers and would be saved as 0 (largest 9.99e-302)"},
        {"scale X -1", false, [](CNSignal &s) { s.ScaleX(-1.0); },
         "the time step would be -0.0001, not a positive number a file can hold"},
        {"scale X -1 of own times", true, [](CNSignal &s) { s.ScaleX(-1.0); }, "the times would fall"},
        {"shift X 1e300", false, [](CNSignal &s) { s.ShiftX(1e300); }, "Shift out of range"},
        {"shift X 1e39 of own times", true, [](CNSignal &s) { s.ShiftX(1e39); },
         "1000 times are too large for a file's 32-bit numbers (largest 1e+39)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CNSignal s = Record();
        // DEL 0 makes the signal keep its own times instead of deriving them from a step.
        if (c.ownTimes)
            s.SetDel(0.0);
        const Snapshot before(s);
        const std::string got = MessageOf([&] { c.run(s); });
        // Only the expected prefix is compared, so the message may carry more detail after it.
        EXPECT_EQ(got.substr(0, c.message.size()), c.message) << got;
        EXPECT_TRUE(Snapshot(s) == before);
    }
    // A factor that keeps the axis valid is taken, also a negative one on an axis that is not time.
    CNSignal ok = Record();
    EXPECT_TRUE(ok.ScaleX(1000.0));
    // 1e-4 x 1000 = 0.1. The tolerance covers the float rounding of 1e-4.
    EXPECT_NEAR(ok.GetDel(), 0.1, 1e-8);
    CNSignal xy = Record();
    xy.SetDel(0.0);
    xy.SetXType("DISPLACEMENT");
    // Falling values are allowed on an axis whose type is not TIME.
    EXPECT_TRUE(xy.ScaleX(-1.0));
}

TEST(SoundResults, TruncateComparesTimesWithinFloatRounding)
{
    struct Case {
        double start, stop;
        int nfp, count;
    } cases[] = {
        {0.02, 0.05, 200, 300},
        {0.0, 0.0001, 0, 1},
        {0.0203, 0.0204, 203, 1},
        {0.09, 1.0, 900, 99}, // the last sample is never kept
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.stop));
        CNSignal s = Record(); // 10 kHz, DEL held as a float
        // Times like 0.0203 must match sample 203 even though 203 x the float-rounded DEL is not
        // exactly 0.0203.
        ASSERT_TRUE(s.TruncateByTime(c.start, c.stop));
        EXPECT_EQ(s.GetNFP(), c.nfp);
        ASSERT_EQ(s.GetX().size(), static_cast<std::size_t>(c.count));
        EXPECT_NEAR(s.GetX().front(), c.start, 1e-8);
        EXPECT_NEAR(s.GetX().back(), c.start + (c.count - 1) * 1e-4, 1e-8);
    }
}

TEST(SoundResults, RefusalsSayWhatWasWrong)
{
    struct Case {
        const char *what;
        std::function<CNSignal()> make;
        std::function<void(CNSignal &)> run;
        std::string message;
    } cases[] = {
        {"resample longer than the record", [] { return Record(); }, [](CNSignal &s) { s.Interpolate(0.5); },
         "A time step of 0.5 is too long for the record (0 to 0.0999): it would leave 1 point; at least 2 are "
         "needed"},
        {"resample to more points than a signal holds", [] { return Record(); },
         [](CNSignal &s) { s.Interpolate(1e-14); },
         "A time step of 1e-14 would give 9.99e+12 points over the record (0 to 0.0999), more than a signal can "
         "hold"},
        {"truncate to a window holding no sample", [] { return Record(); },
         [](CNSignal &s) { s.TruncateByTime(0.2, 0.3); },
         "No sample lies in the window 0.2 to 0.3; the record runs from 0 to 0.0999 (its last sample is never "
         "kept)"},
        {"cut 999 of 1000 points", [] { return Record(); }, [](CNSignal &s) { s.PadCutPoints(-999, 0, 999, 999); },
         "Cutting 999 of 1000 points would leave 1 point; a signal needs at least 2"},
        {"cut all", [] { return Record(); }, [](CNSignal &s) { s.PadCutPoints(-500, -500, 500, 499); },
         "Cutting 1000 of 1000 points would leave 0 points; a signal needs at least 2"},
        {"sum of X-Y signals at different times",
         [] {
             // X-Y signals whose third time differs: 0.2 here, 0.25 in b.uds.
             CNSignal s = kx::test::XYSignal({0.0, 0.1, 0.2, 0.3}, {1.0, 2.0, 3.0, 4.0});
             s.SetFileName("a.uds");
             return s;
         },
         [](CNSignal &s) {
             CNSignal b = kx::test::XYSignal({0.0, 0.1, 0.25, 0.3}, {1.0, 2.0, 3.0, 4.0});
             b.SetFileName("b.uds");
             s.Sum({std::make_shared<CNSignal>(s), std::make_shared<CNSignal>(b)});
         },
         "Signals do not share their times: sample 3 is at 0.2 in a.uds and at 0.25 in b.uds.  Resample/Truncate."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CNSignal s = c.make();
        // Cleared so the snapshot compares an untouched record with the state after the refusal.
        s.SetModified(false);
        const Snapshot before(s);
        EXPECT_EQ(MessageOf([&] { c.run(s); }), c.message);
        EXPECT_TRUE(Snapshot(s) == before);
    }
    // Cutting 998 of 1000 leaves two points.
    CNSignal two = Record();
    // One point fewer cut than the refused 999-point case leaves exactly the two points a signal
    // needs.
    ASSERT_TRUE(two.PadCutPoints(-998, 0, 998, 999));
    EXPECT_EQ(two.GetY().size(), 2u);
}

} // namespace
