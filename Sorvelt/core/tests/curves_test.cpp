/*
 * Exercises the curve path from a written MADYMO file through reading, BuildCurve and
 * MakeUniformStep to UDS conversion. The CurvesTest fixture gives each test its own temporary
 * folder, named by process id and a shared counter. Its Write helper makes files whose values
 * encode parameter, channel and time index, so a value read back shows where it came from. Other
 * tests check units taken from channel names, CSignal copies, output folder checks and the
 * refusals of one-point and non-finite curves.
 */
#include "Sorvelt/core/CSignal.h"
#include "Sorvelt/core/CurveBuilder.h"
#include "Sorvelt/core/MadymoFile.h"
#include "Sorvelt/core/MadymoWriter.h"
#include "Sorvelt/core/UdsConversion.h"
#include "signal/CNSignal.h"
#include "signal/CUDSFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace sorvelt;

class CurvesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A static counter keeps folder names distinct across the tests of one process.
        static std::atomic<int> counter{0};
        m_dir = fs::path(::testing::TempDir()) /
                ("sorvelt_curves_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Gives back the owner rights that OutputFolderChecks removes, since remove_all could not
        // delete inside "locked" without them; errors are ignored because the folder usually does
        // not exist.
        fs::permissions(m_dir / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(m_dir, ignored);
    }
    // Parameters x channels, value p * 100 + c * 10 + t; times in ms.
    std::string Write(const std::string &name, std::size_t parameters, std::size_t channels,
                      std::vector<double> timesMs)
    {
        MadymoContent content;
        for (std::size_t p = 0; p < parameters; ++p)
            content.parameters.push_back("  Body " + std::to_string(p + 1) + " ");
        for (std::size_t c = 0; c < channels; ++c)
            content.channels.push_back(c == 0 ? "Res (G) acc" : "Chan " + std::to_string(c + 1) + " (N)");
        content.timesMs = std::move(timesMs);
        // For example, parameter 1, channel 2 at time index 3 gives 100 + 20 + 3 = 123.
        content.value = [](std::size_t t, std::size_t p, std::size_t c) { return double(p * 100 + c * 10 + t); };
        const std::string path = (m_dir / name).string();
        EXPECT_TRUE(WriteMadymoFile(path, content));
        return path;
    }
    fs::path m_dir;
};

TEST(CurveBuilder, YUnitOfChannelNames)
{
    // Expected units: "N" from "( N  per m)" rather than "kN" from the later group; an unclosed
    // group, an empty group or no group gives "Unknown".
    const std::pair<const char *, const char *> cases[] = {
        {"Acc (G) x", "G"},     {"Acc", "Unknown"},        {"Force ( N  per m) (kN)", "N"},
        {"Open (G", "Unknown"}, {"Empty () x", "Unknown"}, {"(m/s**2)", "m/s**2"},
    };
    for (const auto &[name, unit] : cases)
        EXPECT_EQ(YUnitOf(name), unit) << name;
}

TEST_F(CurvesTest, BuildCurveAndUniformStep)
{
    // Output times with an irregular gap: the smallest step wins.
    kx::MadymoFile reader;
    // Times 0, 1, 2, 4, 5 ms have steps 1, 1, 2, 1 ms, so the step taken is 1 ms.
    ASSERT_TRUE(reader.Read(Write("a.dat", 2, 3, {0.0, 1.0, 2.0, 4.0, 5.0})));
    kx::CNSignal s;
    ASSERT_TRUE(BuildCurve(reader, 1, 2, s));
    EXPECT_EQ(s.GetVehicle1Description(), "Body 2");
    EXPECT_EQ(s.GetYUnits(), "N");
    EXPECT_EQ(s.GetXUnits(), "SECONDS");
    EXPECT_EQ(s.GetNumberOfPoints(), 5);
    // A file with 2 parameters has no parameter index 2.
    EXPECT_FALSE(BuildCurve(reader, 2, 0, s));

    ASSERT_TRUE(MakeUniformStep(s));
    EXPECT_NEAR(s.GetDel(), 0.001, 1e-9);
    // 0 to 5 ms at 1 ms gives 6 points, one more than were read, because 3 ms is filled in.
    EXPECT_EQ(s.GetNumberOfPoints(), 6);
    // Halfway in the gap: the line between 2 ms (122) and 4 ms (123).
    EXPECT_NEAR(s.GetY().at(3), 122.5, 1e-6);
}

TEST_F(CurvesTest, UniformStepRefusals)
{
    kx::CNSignal one;
    one.SetXYData({0.0}, {1.0});
    // A single point has no step.
    EXPECT_FALSE(MakeUniformStep(one));

    // Times that never increase leave the signal as it was.
    kx::CNSignal flat;
    flat.SetXYData({0.001, 0.001, 0.0005}, {1.0, 2.0, 3.0});
    flat.SetNLP(2);
    EXPECT_FALSE(MakeUniformStep(flat));
    EXPECT_EQ(flat.GetY().size(), 3u);

    // A sample that is not a number is not spread over its neighbours.
    kx::CNSignal holed;
    holed.SetXYData({0.0, 0.001, 0.0025, 0.003}, {1.0, std::nan(""), 3.0, 4.0});
    holed.SetNLP(3);
    StepNote note;
    EXPECT_FALSE(MakeUniformStep(holed, note));
    // The nan sample sits at 0.001 s, shown as 1 ms.
    EXPECT_EQ(note.refusal, "1 sample is not a finite 32-bit number (the first at 1 ms)");
    EXPECT_EQ(holed.GetY().size(), 4u);

    // A finer step than 0.1 ms is raised to it.
    kx::CNSignal fine;
    // The smallest step here is 0.01 ms, below the 0.1 ms floor, so 0.0001 s is used.
    fine.SetXYData({0.0, 0.00001, 0.00002, 0.001}, {0.0, 0.0, 0.0, 1.0});
    fine.SetNLP(3);
    ASSERT_TRUE(MakeUniformStep(fine));
    EXPECT_DOUBLE_EQ(fine.GetDel(), 0.0001);

    // A first step that is not positive starts the search below every later step,
    // so the smallest step allowed is taken.
    kx::CNSignal repeated;
    repeated.SetXYData({0.0, 0.0, 0.001, 0.002}, {0.0, 0.0, 1.0, 2.0});
    repeated.SetNLP(3);
    ASSERT_TRUE(MakeUniformStep(repeated));
    EXPECT_DOUBLE_EQ(repeated.GetDel(), 0.0001);
}

TEST(CSignalTest, CopyOwnsItsSignalAndMatchesItsNumber)
{
    auto source = std::make_shared<kx::CNSignal>();
    source->SetXYData({0.0, 1.0}, {5.0, 6.0});
    CSignal a(4, 2, 3, source);
    // These arguments are expected to give curve number 11, and Matches accepts only that number.
    EXPECT_TRUE(a.Matches(11));
    EXPECT_FALSE(a.Matches(10));
    EXPECT_FALSE(a.Matches(7));
    EXPECT_EQ(a.CurveNumber(), 11u);
    CSignal b(a);
    // Scaling the copy must leave a at 5.0, so the copy holds its own signal rather than sharing
    // source.
    b.Signal().ScaleY(2.0);
    EXPECT_DOUBLE_EQ(a.Signal().GetY()[0], 5.0);
    EXPECT_DOUBLE_EQ(b.Signal().GetY()[0], 10.0);
}

TEST_F(CurvesTest, ConversionTargetsAndWrittenCurves)
{
    kx::MadymoFile reader;
    // A 0.5 ms step is above the floor, so each fromStep below stays 0.
    ASSERT_TRUE(reader.Read(Write("run.dat", 3, 4, {0.0, 0.5, 1.0, 1.5})));
    // The header "run_" plus the "_" separator gives the double underscore.
    EXPECT_EQ(ConvertedFileName("/out/", "run_", 0, 7), "/out/run__0.007");
    EXPECT_EQ(ConvertedFileName("/out", "h", 12, 123), "/out/h_12.123");

    ConversionRequest request;
    request.parameters = {true, false, true};
    request.channels = {false, true, false, true};
    request.folder = m_dir.string();
    request.header = "run_";
    // Two flagged parameters times two flagged channels.
    EXPECT_EQ(ConversionCount(request), 4u);
    std::vector<std::string> seen;
    for (const ConversionTarget &target : ConversionTargets(request)) {
        seen.push_back(fs::path(target.path).filename().string());
        double fromStep = -1.0;
        EXPECT_EQ(WriteConvertedCurve(reader, target.parameter, target.channel, target.path, fromStep), "");
        EXPECT_EQ(fromStep, 0.0);
    }
    // Parameters are the outer loop: parameter 0's files come before parameter 2's.
    EXPECT_EQ(seen, (std::vector<std::string>{"run__0.001", "run__0.003", "run__2.001", "run__2.003"}));

    kx::CNSignal back;
    back.LoadUDSFile((m_dir / "run__2.003").string());
    EXPECT_EQ(back.GetNumberOfPoints(), 4);
    EXPECT_NEAR(back.GetDel(), 0.0005, 1e-9);
    // Parameter 2, channel 3, index 1 gives 200 + 30 + 1 = 231.
    EXPECT_NEAR(back.GetY().at(1), 231.0, 1e-4);
    // The description comes back as "BODY 3" after the UDS round trip.
    EXPECT_EQ(back.GetVehicle1Description(), "BODY 3");
}

// Records finer than the smallest step are resampled onto it and say from which step;
// a step within rounding of it, or coarser, says nothing.
TEST_F(CurvesTest, FinerStepsAreRaisedAndSaySo)
{
    const struct {
        double stepMs;
        double fromStepMs; // 0: no note
    } cases[] = {{0.001, 0.001}, {0.01, 0.01}, {0.05, 0.05}, {0.1, 0.0}, {0.25, 0.0}, {1.0, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stepMs);
        std::vector<double> times;
        // 1001 times, 1000 steps from 0.
        for (int i = 0; i <= 1000; ++i)
            times.push_back(i * c.stepMs);
        kx::MadymoFile reader;
        ASSERT_TRUE(reader.Read(Write("fine.dat", 1, 1, times)));
        kx::CNSignal signal;
        ASSERT_TRUE(BuildCurve(reader, 0, 0, signal));
        StepNote note;
        ASSERT_TRUE(MakeUniformStep(signal, note)) << note.refusal;
        EXPECT_EQ(note.refusal, "");
        // The tolerance is 0.1% of the expected step, so an expected 0 demands exactly 0.
        EXPECT_NEAR(note.fromStep * 1000.0, c.fromStepMs, c.fromStepMs * 1e-3);
        // The step kept is the larger of the record step and 0.1 ms, in seconds.
        EXPECT_NEAR(signal.GetDel(), std::max(c.stepMs, 0.1) / 1000.0, 1e-9);

        double fromStep = -1.0;
        const std::string path = (m_dir / "fine.uds").string();
        EXPECT_EQ(WriteConvertedCurve(reader, 0, 0, path, fromStep), "");
        EXPECT_NEAR(fromStep * 1000.0, c.fromStepMs, c.fromStepMs * 1e-3);
    }
    EXPECT_EQ(SmallestStepNote({}), "");
    // Each name is listed with its own step in ms: 0.000001 s prints as 0.001 ms.
    EXPECT_EQ(SmallestStepNote({{"P1-C1 Head / Acc (G)", 0.000001}, {"run__0.001", 0.00005}}),
              "Resampled to the smallest step of 0.1 ms, so peaks may be lower: P1-C1 Head / Acc (G) from 0.001 ms, "
              "run__0.001 from 0.05 ms");
}

// A curve holding a value that is not a finite 32-bit number is not put on a step
// (interpolation would spread it) and not written; the file lines are named.
TEST_F(CurvesTest, CurvesWithValuesThatAreNotFiniteAreNotWritten)
{
    for (const char *token : {"nan", "inf", "-inf", "1e400", "3.5e38"}) {
        SCOPED_TRACE(token);
        // Two ignored lines, 1 parameter and 2 channels, their names, then five blocks of a time
        // line and one record line.
        std::string text = "t\nt\n1 2\nBody\nA (G)\nB (G)\n";
        const double times[] = {0.0, 9.9, 10.1, 40.2, 50.0};
        for (std::size_t t = 0; t < 5; ++t) {
            std::ostringstream block;
            // The token goes into channel A of blocks 1 and 3; 1e400 overflows a double and 3.5e38
            // lies beyond the float range.
            block << times[t] << "\n" << (t == 1 || t == 3 ? token : "1.5") << " 2.5\n";
            text += block.str();
        }
        const std::string path = (m_dir / "bad.dat").string();
        std::ofstream(path) << text;
        kx::MadymoFile reader;
        ASSERT_TRUE(reader.Read(path));

        kx::CNSignal signal;
        ASSERT_TRUE(BuildCurve(reader, 0, 0, signal));
        const std::vector<double> before = signal.GetY();
        // 9.9 ms is the time of block 1.
        EXPECT_EQ(NonFiniteSamples(signal), "2 samples are not finite 32-bit numbers (the first at 9.9 ms)");
        StepNote note;
        EXPECT_FALSE(MakeUniformStep(signal, note));
        EXPECT_EQ(note.refusal, NonFiniteSamples(signal));
        EXPECT_EQ(signal.GetY().size(), before.size());

        const std::string out = (m_dir / "bad_0.000").string();
        double fromStep = 0.0;
        EXPECT_EQ(WriteConvertedCurve(reader, 0, 0, out, fromStep),
                  out + ": not written, the curve holds values that are not finite 32-bit numbers (file lines 10, 14)");
        EXPECT_FALSE(fs::exists(out));
        // The other channel of the same file is sound.
        EXPECT_EQ(WriteConvertedCurve(reader, 0, 1, (m_dir / "bad_0.001").string(), fromStep), "");
    }
}

TEST_F(CurvesTest, OutputFolderChecks)
{
    EXPECT_EQ(CheckOutputFolder(m_dir.string()), "");
    EXPECT_NE(CheckOutputFolder((m_dir / "missing").string()).find("does not exist"), std::string::npos);
    // An empty folder name is refused.
    EXPECT_NE(CheckOutputFolder(""), "");
    const std::string file = Write("plain.dat", 1, 1, {0.0, 1.0});
    // A plain file is not a folder.
    EXPECT_NE(CheckOutputFolder(file), "");
    // Root passes the access check whatever the permission bits say, so the locked case runs only
    // for other users.
    if (::geteuid() != 0) {
        fs::create_directories(m_dir / "locked");
        // Read and search rights, but no write right.
        fs::permissions(m_dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_NE(CheckOutputFolder((m_dir / "locked").string()).find("cannot be written"), std::string::npos);
    }
}

TEST_F(CurvesTest, OnePointCurvesAreReportedNotWritten)
{
    kx::MadymoFile reader;
    // One block at 3 ms, so both channels have a single point.
    ASSERT_TRUE(reader.Read(Write("one.dat", 1, 2, {3.0})));
    for (int channel : {0, 1}) {
        const std::string path = ConvertedFileName(m_dir.string(), "one_", 0, channel);
        double fromStep = 0.0;
        // MakeUniformStep refuses the one-point curve, so nothing is written at path.
        EXPECT_EQ(WriteConvertedCurve(reader, 0, channel, path, fromStep),
                  path + ": not written, the curve has fewer than 2 points");
        EXPECT_FALSE(fs::exists(path));
    }
}

} // namespace
