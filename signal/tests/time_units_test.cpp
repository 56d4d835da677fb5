// Times in milliseconds become seconds on reading; computations that need times in
// seconds refuse anything else, naming what they found.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "MessageOf.h"
#include "OpsSignals.h"
#include "signal/CNSignal.h"
#include "signal/CUDSFile.h"
#include "signal/LoadWarnings.h"
#include "signal/TimeStep.h"

namespace {

namespace fs = std::filesystem;
using kx::CNSignal;
using kx::test::MessageOf;
using kx::test::Snapshot;
using Vec = std::vector<double>;

TEST(TimeUnits, MillisecondAndSecondNames)
{
    // The expected results show how names are matched. Case and surrounding whitespace are ignored
    // ("ms", " Milliseconds ", " Second\t"), but the spelling must be one of the accepted forms.
    // "MILLISECOND", "MSECS", "M S" and a bare "S" match neither name, and an empty string matches
    // neither.
    struct Case {
        const char *units;
        bool ms;
        bool s;
    } cases[] = {
        {"MSEC", true, false},     {"ms", true, false},          {" Milliseconds ", true, false},
        {"MILLISECOND", false, false}, {"MSECS", false, false},  {"M S", false, false},
        {"SECONDS", false, true},  {"sec", false, true},         {" Second\t", false, true},
        {"", false, false},        {"MICROSECONDS", false, false}, {"S", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(kx::IsMillisecondUnits(c.units), c.ms) << '"' << c.units << '"';
        EXPECT_EQ(kx::IsSecondUnits(c.units), c.s) << '"' << c.units << '"';
    }
}

TEST(TimeUnits, RequireTimeInSecondsNamesTheFileAndWhatItFound)
{
    // The type check comes first: DISPLACEMENT with MSEC reports the type, not the units. The type
    // is matched without regard to case ("time" passes). An empty file name gives a message with
    // no "file: " prefix.
    struct Case {
        const char *type;
        const char *units;
        const char *file;
        const char *message; // nullptr: accepted
    } cases[] = {
        {"TIME", "SECONDS", "a.uds", nullptr},
        {"time", "sec", "a.uds", nullptr},
        {"TIME", "MSEC", "a.uds", "a.uds: X units are \"MSEC\", not seconds"},
        {"TIME", "", "b.uds", "b.uds: X units are \"\", not seconds"},
        {"TIME", "MICROSECONDS", "", "X units are \"MICROSECONDS\", not seconds"},
        {"DISPLACEMENT", "SECONDS", "c.uds", "c.uds: X type is \"DISPLACEMENT\", not TIME"},
        {"DISPLACEMENT", "MSEC", "c.uds", "c.uds: X type is \"DISPLACEMENT\", not TIME"},
    };
    for (const Case &c : cases) {
        // Three samples are enough, since only the axis type and units are checked.
        CNSignal s = kx::test::StepSignal(0.001, 0, {1.0, 2.0, 3.0});
        s.SetXType(c.type);
        s.SetXUnits(c.units);
        const std::string got = MessageOf([&] { kx::RequireTimeInSeconds(s, c.file); });
        EXPECT_EQ(got, c.message ? c.message : "(no exception)") << c.type << " " << c.units;
    }
}

// Fixture giving each test its own temporary directory, removed afterwards, with a writer for
// records whose times are in a chosen unit.
class MillisecondFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("kx_time_units_" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Path(const std::string &name) const { return (dir_ / name).string(); }

    // A 10 kHz pulse record of 400 samples from -10 ms, DEL and times in the given units.
    std::string Write(const std::string &name, const std::string &form, const std::string &units, double unit) const
    {
        const int nfp = -100;
        Vec x, y;
        for (int i = 0; i < 400; ++i) {
            const double t = (nfp + i) * 1e-4;
            x.push_back(t / unit);
            y.push_back(50.0 * std::exp(-std::pow((t - 0.01) / 0.002, 2)) + (i % 7 == 0 ? 3.0 : 0.0));
        }
        kx::CUDSFile file;
        file.SetFileForm(form);
        file.SetNFP(nfp);
        // NFP -100 and NLP 299 span exactly the 400 samples written.
        file.SetNLP(nfp + 399);
        file.SetDel(static_cast<float>(1e-4 / unit));
        file.SetXType("TIME");
        file.SetXUnits(units);
        file.SetYUnits("G'S");
        file.SetSamples(form == "X-Y" ? x : Vec{}, y);
        file.WriteFile(Path(name));
        return Path(name);
    }

    fs::path dir_;
};

TEST_F(MillisecondFiles, TimesAreConvertedOnReadingSaidOnceAndFilteredAsSeconds)
{
    struct Case {
        const char *form;
        const char *units;
        double unit;
        bool converted;
    } cases[] = {
        {"Y", "MSEC", 1e-3, true},          {"X-Y", "MSEC", 1e-3, true},  {"Y", "MS", 1e-3, true},
        {"X-Y", "MILLISECONDS", 1e-3, true}, {"Y", "SECONDS", 1.0, false}, {"X-Y", "SEC", 1.0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.units);
        const std::string path = Write("in.uds", c.form, c.units, c.unit);
        CNSignal s;
        s.LoadUDSFile(path);
        EXPECT_TRUE(kx::IsSecondUnits(s.GetXUnits()));
        // Both forms must come out with a 1e-4 s step, whether DEL was stored as 0.1 ms or as 1e-4
        // s.
        EXPECT_NEAR(s.GetDel(), 1e-4, 1e-11);
        // Conversion changes the time values, not the sample numbering.
        EXPECT_EQ(s.GetNFP(), -100);
        ASSERT_EQ(s.GetX().size(), 400u);
        for (std::size_t i = 0; i < 400; ++i)
            ASSERT_NEAR(s.GetX()[i], (-100.0 + static_cast<double>(i)) * 1e-4, 2e-7 * std::fabs(s.GetX()[i]) + 1e-12)
                << i;
        EXPECT_NEAR(s.GetXMin(), -0.01, 1e-9);

        std::vector<std::string> warnings;
        // Conversion yields exactly one load warning naming the original units as the file spelled
        // them. Files already in seconds yield none.
        kx::AddLoadWarnings(warnings, "in.uds", s);
        if (c.converted) {
            EXPECT_EQ(s.GetConvertedTimeUnits(), c.units);
            EXPECT_EQ(warnings, std::vector<std::string>{"in.uds: times in " + std::string(c.units) +
                                                         " were converted to seconds"});
        } else {
            EXPECT_TRUE(s.GetConvertedTimeUnits().empty());
            EXPECT_TRUE(warnings.empty());
        }

        // Filtered as a 10 kHz record: the spikes every 7th sample are smoothed away.
        CNSignal filtered(s);
        ASSERT_TRUE(filtered.Filter(60));
        EXPECT_LT(filtered.GetYMax(), s.GetYMax() - 1.0);
        EXPECT_EQ(filtered.GetStatus(), "FILTERED");

        // Saved in seconds and read back alike, with nothing more to say.
        filtered.SaveToUDSFile(Path("out.uds"));
        CNSignal back;
        back.LoadUDSFile(Path("out.uds"));
        // A converted record is saved with "SECONDS"; one read in seconds keeps its own spelling,
        // e.g. "SEC". The reloaded file needed no conversion, so nothing is remembered.
        EXPECT_EQ(back.GetXUnits(), c.converted ? std::string("SECONDS") : std::string(c.units));
        EXPECT_TRUE(back.GetConvertedTimeUnits().empty());
        EXPECT_NEAR(back.GetDel(), 1e-4, 1e-11);
        ASSERT_EQ(back.GetX().size(), 400u);
        for (std::size_t i = 0; i < 400; ++i)
            ASSERT_NEAR(back.GetX()[i], filtered.GetX()[i], 2e-7 * std::fabs(back.GetX()[i]) + 1e-12) << i;
        // The filter class survives the save and the reload.
        EXPECT_EQ(back.GetFilterClass(), 60);
    }
}

TEST(TimeUnits, FiltersRefuseTimesNotInSecondsAndChangeNothing)
{
    // Each axis fails RequireTimeInSeconds for a different reason, and every filter is expected to
    // refuse with that same text.
    struct Axis {
        const char *type;
        const char *units;
        const char *message;
    } axes[] = {
        {"TIME", "MSEC", "X units are \"MSEC\", not seconds"},
        {"TIME", "MICROSECONDS", "X units are \"MICROSECONDS\", not seconds"},
        {"DISPLACEMENT", "SECONDS", "X type is \"DISPLACEMENT\", not TIME"},
    };
    struct Op {
        const char *name;
        std::function<void(CNSignal &)> run;
    } ops[] = {
        {"CFC 60", [](CNSignal &s) { s.Filter(60); }},
        {"CFC 600", [](CNSignal &s) { s.Filter(600); }},
        {"cut-off 5 Hz", [](CNSignal &s) { s.FilterJ211(5.0); }},
        {"FIR100", [](CNSignal &s) { s.FilterCFC(false); }},
    };
    for (const Axis &a : axes) {
        for (const Op &op : ops) {
            SCOPED_TRACE(std::string(op.name) + " on " + a.type + " " + a.units);
            // The step is 1e-4 s, so none of the cut-offs tried here is refused for the sample
            // rate; only the axis can cause the refusal.
            CNSignal s = kx::test::StepSignal(1e-4, 0, kx::test::Ramp(500, 0.0, 0.1));
            s.SetXType(a.type);
            s.SetXUnits(a.units);
            s.SetStatus("AS MEASURED");
            s.SetModified(false);
            const Snapshot before(s);
            EXPECT_EQ(MessageOf([&] { op.run(s); }), a.message);
            EXPECT_TRUE(Snapshot(s) == before);
            // A refusal must add no messages to the signal and must leave the filter class
            // Unknown.
            EXPECT_TRUE(s.GetMessages().empty());
            EXPECT_EQ(s.GetFilterClass(), kx::filter_class::Unknown);
        }
    }
}

} // namespace
