// HIC's document through the scripted user: loads, command line, HIC, SFC, surface, save.

#include "HIC/core/KxHicCriteria.h"
#include "HIC/document/CHICDoc.h"
#include "platform/CSettings.h"
#include "signal/CNSignal.h"
#include "signal/CUDSFile.h"
#include "signal/tests/UdsTestFile.h"
#include "support/HicTestSupport.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

using namespace hic;
using namespace hictest;

namespace {

// The 0.1 ms step (10 kHz) used by most head files here.
constexpr double kDt = 1.0e-4;

// HIC of a rectangle of `width` samples at `level` G under a longer window.
double RectHic(double level, std::size_t width, double dt = kDt)
{
    // Under a window longer than the pulse, the average over the pulse is the level, so HIC is
    // level^2.5 times the pulse length of width - 1 steps. Example: RectHic(80, 100) = 57243 ×
    // 0.0099 ≈ 566.7.
    return std::pow(level, 2.5) * static_cast<double>(width - 1) * dt;
}

bool Contains(const std::vector<std::string> &list, const std::string &part)
{
    // A substring match, so a part such as a file path finds any message that mentions it.
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string &m) { return m.find(part) != std::string::npos; });
}

// Each test gets a fresh fake UI, document and temporary folder; hints records every update the
// document emits, in order.
struct DocFixture : ::testing::Test {
    FakeUi ui;
    CHICDoc doc;
    TempFolder folder;
    std::vector<UpdateHint> hints;

    void SetUp() override
    {
        doc.SetUi(&ui);
        // Connected before any call, so hints sent during loads are recorded too.
        QObject::connect(&doc, &CHICDoc::Updated, [this](UpdateHint hint) { hints.push_back(hint); });
    }

    std::string Head(const std::string &name, HeadFile f)
    {
        // Returns the full path, which the messages are matched against.
        const std::string path = folder.File(name);
        WriteHead(path, f);
        return path;
    }
};

TEST_F(DocFixture, CommandLineWithTwoFilesComputesNothing)
{
    const std::string a = Head("a.uds", {Rect(1000, 200, 100, 80.0)});
    // Two files are neither a resultant nor three axes: nothing loads, the mode falls back and no
    // view is updated.
    const int mode = doc.RunCommandLine({a, a}, 36.0, ModeSfc);
    EXPECT_EQ(mode, ModeResultant);
    EXPECT_FALSE(doc.ResultReady());
    EXPECT_FALSE(doc.Resultant());
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_EQ(ui.errorLists[0], std::vector<std::string>{"Improper Number Filenames - 2, must be 1 or 3"});
    EXPECT_TRUE(hints.empty());
}

TEST_F(DocFixture, UnreadableFilesGiveAMessageAndNoResult)
{
    const std::string good = Head("x.uds", {Rect(1000, 200, 100, 80.0), kDt, 0, "XG"});
    const std::string missing = folder.File("missing.uds");
    // Not a UDS-1992 file: the reader's own text does not name it.
    const std::string garbage = folder.File("notuds.bin");
    // 700 bytes that do not form a UDS-1992 file.
    WriteText(garbage, std::string(700, 'x'));
    struct Case {
        std::vector<std::string> files;
        std::string bad;
    };
    // Three cases: a missing resultant, a missing Y axis between two good ones, and a file that is
    // not UDS. Each must give one error list naming the bad file and no HIC failure, since the
    // load stops before any HIC is tried.
    for (const Case &c :
         {Case{{missing}, "missing.uds"}, Case{{good, missing, good}, "missing.uds"}, Case{{garbage}, "notuds.bin"}}) {
        ui.errorLists.clear();
        EXPECT_EQ(doc.RunCommandLine(c.files, 15.0, ModeSurface), ModeResultant);
        EXPECT_FALSE(doc.ResultReady());
        EXPECT_FALSE(doc.Resultant());
        EXPECT_FALSE(doc.HasAxes());
        ASSERT_EQ(ui.errorLists.size(), 1u);
        EXPECT_TRUE(Contains(ui.errorLists[0], c.bad)) << c.bad;
        EXPECT_FALSE(Contains(ui.errorLists[0], "Fail to compute HIC"));
    }
}

TEST_F(DocFixture, CommandLineWithThreeAxisFiles)
{
    const std::string x = Head("x.uds", {Rect(1000, 200, 100, 60.0), kDt, -100, "XG"});
    const std::string y = Head("y.uds", {Rect(1000, 200, 100, 80.0), kDt, -100, "YG"});
    // The Z axis is all zeros, so on the pulse the resultant is hypot(60, 80, 0) = 100 G.
    const std::string z = Head("z.uds", {std::vector<double>(1000, 0.0), kDt, -100, "ZG"});
    EXPECT_EQ(doc.RunCommandLine({x, y, z}, 15.0, ModeSfc), ModeSfc);
    ASSERT_TRUE(doc.ResultReady());
    EXPECT_TRUE(doc.SfcReady());
    ASSERT_TRUE(doc.HasAxes());
    // A single hint for the whole command line: loading and computing send none of their own.
    EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::ShowSfc});
    EXPECT_DOUBLE_EQ(doc.Window(), 15.0);
    // The resultant is the magnitude of the (filtered) axes, sample by sample.
    const auto &r = doc.Resultant()->GetY();
    ASSERT_EQ(r.size(), 1000u);
    // Samples before the pulse, at its start, at its end and after it.
    for (std::size_t i : {0u, 250u, 299u, 700u}) {
        const double expect = std::hypot(doc.AxisX()->GetY()[i], doc.AxisY()->GetY()[i], doc.AxisZ()->GetY()[i]);
        EXPECT_NEAR(r[i], expect, 1e-9) << i;
    }
    // 5 percent slack for the pulse edges that the class 1000 filter rounds off; RectHic(100, 100)
    // is 990.
    EXPECT_NEAR(doc.Hic(), RectHic(100.0, 100), 0.05 * RectHic(100.0, 100));
    // Time zero is sample 100: the pulse starts at 10 ms.
    EXPECT_NEAR(doc.T1(), 10.0, 0.3);
    EXPECT_EQ(doc.Labels().title, "x.uds");
    // rfind with position 0 tests for a prefix.
    EXPECT_EQ(doc.Labels().subTitle.rfind("15.0 ms HIC = ", 0), 0u);
}

TEST_F(DocFixture, SamplesStoredAsNaNAreReportedWithTheHic)
{
    const std::string x = Head("x.uds", {Rect(1000, 200, 100, 60.0), kDt, -100, "XG"});
    const std::string y = Head("y.uds", {Rect(1000, 200, 100, 80.0), kDt, -100, "YG"});
    const std::string z = Head("z.uds", {std::vector<double>(1000, 0.0), kDt, -100, "ZG"});
    kx::test::StoreNaNSamples(x, {250});
    kx::test::StoreNaNSamples(z, {0, 999});
    doc.RunCommandLine({x, y, z}, 15.0, ModeResultant);
    ASSERT_TRUE(doc.ResultReady());
    // One list holding exactly these two lines in file order; the three-axis path names each file
    // and counts its own samples.
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_EQ(ui.errorLists[0], (std::vector<std::string>{x + ": 1 sample stored as NaN was read as 0",
                                                          z + ": 2 samples stored as NaN were read as 0"}));
}

TEST_F(DocFixture, AWindowTheCriterionRefusesKeepsThePreviousWindowAndResult)
{
    const std::string res = Head("r.uds", {Rect(1000, 200, 100, 80.0)});
    doc.RunCommandLine({res}, 36.0, ModeResultant);
    ASSERT_TRUE(doc.ResultReady());
    // TimeStepMs is in milliseconds, so a 1.0e-4 s step reads 0.1.
    EXPECT_NEAR(doc.TimeStepMs(), 0.1, 1e-6);
    const double hic = doc.Hic();
    const std::string subtitle = doc.Labels().subTitle;
    ui.errorLists.clear();
    // Half a step: no two samples to integrate over.
    EXPECT_FALSE(doc.SetWindow(0.05));
    EXPECT_TRUE(doc.ResultReady());
    EXPECT_DOUBLE_EQ(doc.Window(), 36.0);
    EXPECT_DOUBLE_EQ(doc.Hic(), hic);
    EXPECT_EQ(doc.Labels().subTitle, subtitle);
    ASSERT_EQ(ui.errorLists.size(), 1u);
    // The refusal is reported once, while the window, the HIC and the subtitle stay as they were.
    EXPECT_TRUE(Contains(ui.errorLists[0], "Fail to compute HIC Injury Criteria."));
    // A window it takes still changes the result.
    EXPECT_TRUE(doc.SetWindow(15.0));
    EXPECT_DOUBLE_EQ(doc.Window(), 15.0);
}

TEST_F(DocFixture, FailedSfcAndAisCommandsShowOnlyTheirOwnMessages)
{
    // A 20 ms step: the 36 ms HIC exists, the 15 ms one of the SFC and the AIS plot does not.
    const std::string coarse = Head("c.uds", {Rect(20, 5, 5, 80.0), 0.02});
    struct Case {
        const char *name;
        // A pointer to a member command, called through .* below.
        void (CHICDoc::*command)();
        std::string listed;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"sfc", &CHICDoc::ShowSfc, "Fail to compute Skull Fracture Correlate.", {}},
        {"ais", &CHICDoc::ShowAis, "Fail to compute HIC Injury Criteria.", {"Failure to Calculate HIC 15"}},
    };
    // One after the other: the second shows none of the first's messages.
    ASSERT_TRUE(doc.OpenFiles({"", "", "", coarse, 0, true, false, false}));
    for (const Case &c : cases) {
        const std::vector<std::string> earlier = doc.Messages();
        ui.errorLists.clear();
        ui.messages.clear();
        hints.clear();
        (doc.*c.command)();
        EXPECT_EQ(doc.Mode(), ModeResultant) << c.name;
        EXPECT_DOUBLE_EQ(doc.Window(), 36.0) << c.name;
        EXPECT_TRUE(hints.empty()) << c.name;
        ASSERT_EQ(ui.errorLists.size(), 1u) << c.name;
        // The messages this command added. The error list must equal them exactly, so nothing from
        // the earlier command leaks in.
        const std::vector<std::string> added(doc.Messages().begin() + std::ptrdiff_t(earlier.size()),
                                             doc.Messages().end());
        EXPECT_EQ(ui.errorLists[0], added) << c.name;
        EXPECT_TRUE(Contains(ui.errorLists[0], c.listed)) << c.name;
        EXPECT_EQ(ui.messages, c.said) << c.name;
    }
    // errorLists now holds the AIS command's list, which must not mention the SFC failure that
    // came before it.
    EXPECT_FALSE(Contains(ui.errorLists[0], "Skull Fracture"));
}

TEST_F(DocFixture, WindowCommandsRedrawOrReturnToTheResultant)
{
    // Without a result only the window is kept; AIS says it has no HIC 15.
    doc.ChangeWindow(15.0, true);
    EXPECT_DOUBLE_EQ(doc.Window(), 15.0);
    EXPECT_TRUE(hints.empty());
    doc.ShowAis();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Failure to Calculate HIC 15"});
    EXPECT_TRUE(hints.empty());

    const std::string res = Head("r.uds", {Rect(1000, 200, 300, 50.0)});
    ASSERT_TRUE(doc.OpenFiles({"", "", "", res, 0, true, false, false}));
    doc.ShowSfc();
    ASSERT_EQ(doc.Mode(), ModeSfc);
    // The window dialog keeps the plot shown and is given the time step.
    hints.clear();
    ui.windowAnswers.push_back(20.0);
    doc.EditWindow();
    ASSERT_EQ(ui.windowSteps.size(), 1u);
    // The window dialog is offered the 0.1 ms step.
    EXPECT_NEAR(ui.windowSteps[0], 0.1, 1e-6);
    EXPECT_DOUBLE_EQ(doc.Window(), 20.0);
    // The 29.9 ms pulse covers the whole 20 ms window, so HIC = 50^2.5 × 0.020 ≈ 353.6.
    EXPECT_NEAR(doc.Hic(), std::pow(50.0, 2.5) * 0.020, 1e-6 * doc.Hic());
    EXPECT_EQ(doc.Mode(), ModeSfc);
    EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::Redraw});
    // Cancel changes nothing.
    hints.clear();
    // No answer is queued, so the fake cancels the dialog.
    doc.EditWindow();
    EXPECT_DOUBLE_EQ(doc.Window(), 20.0);
    EXPECT_TRUE(hints.empty());
    // HIC 15 and HIC 36 go back to the resultant.
    doc.ChangeWindow(36.0, true);
    EXPECT_EQ(doc.Mode(), ModeResultant);
    EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::ShowResultant});
    // Still only the AIS message from before: the window commands add none.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.errorLists.empty());
}

TEST_F(DocFixture, CommandLineModeFallsBackWhenItsPlotCannotBeShown)
{
    // A 20 ms step: the 36 ms HIC exists, the 15 ms one of the SFC does not.
    const std::string coarse = Head("c.uds", {Rect(20, 5, 5, 80.0), 0.02});
    // The 36 ms result stays, but the SFC plot cannot be shown, so the mode falls back.
    EXPECT_EQ(doc.RunCommandLine({coarse}, 36.0, ModeSfc), ModeResultant);
    EXPECT_TRUE(doc.ResultReady());
    EXPECT_FALSE(doc.SfcReady());
    EXPECT_TRUE(Contains(doc.Messages(), "Fail to compute Skull Fracture Correlate."));
    // X/Y/Z needs axis files.
    const std::string res = Head("r.uds", {Rect(1000, 200, 100, 80.0)});
    EXPECT_EQ(doc.RunCommandLine({res}, 36.0, ModeXYZ), ModeResultant);
    // A zero window gives the unwindowed HIC, and the surface is still shown.
    EXPECT_EQ(doc.RunCommandLine({res}, 0.0, ModeSurface), ModeSurface);
    EXPECT_EQ(doc.Labels().subTitle.rfind("Unwindowed HIC = ", 0), 0u);
}

TEST_F(DocFixture, AsciiSampledAtFiveMicrosecondsIsResampled)
{
    // 100 G from 10 ms to 20 ms.
    std::vector<double> y(8000, 0.0);
    for (std::size_t i = 2000; i < 4000; ++i)
        y[i] = 100.0;
    const std::string path = folder.File("fine.txt");
    WriteText(path, AsciiPoints(y, 0.0, 5.0e-6));
    OpenFilesValues v;
    // 1 selects a points file.
    v.fileType = 1;
    v.resultantPath = path;
    ui.openAnswers.push_back(v);
    ASSERT_TRUE(doc.OnFileOpen());
    // Resampled to 0.1 ms and labelled by SetHeadHeader; a single file becomes the resultant with
    // axis code RS.
    EXPECT_DOUBLE_EQ(doc.Resultant()->GetDel(), 1.0e-4);
    EXPECT_EQ(doc.Resultant()->GetYUnits(), "G'S");
    EXPECT_EQ(doc.Resultant()->GetAxis(), "RS");
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_TRUE(Contains(ui.errorLists[0], "Minimum Time step in input data is < 10 microseconds"));
    EXPECT_TRUE(Contains(ui.errorLists[0], "Resampling data to 0.1 millisec"));
    // 100^2.5 × 0.01 = 1000, with 3 percent slack for the resampling.
    EXPECT_NEAR(doc.Hic(), std::pow(100.0, 2.5) * 0.01, 0.03 * std::pow(100.0, 2.5) * 0.01);
    EXPECT_NEAR(doc.T1(), 10.0, 0.2);
    EXPECT_NEAR(doc.T2(), 20.0, 0.2);
}

TEST_F(DocFixture, AsciiStartingBeforeTimeZeroMeasuresFromTimeZero)
{
    // From -10 ms at 0.1 ms; 80 G from 5 ms to 15 ms.
    std::vector<double> y(600, 0.0);
    for (std::size_t i = 150; i <= 250; ++i)
        y[i] = 80.0;
    const std::string path = folder.File("early.txt");
    WriteText(path, AsciiPoints(y, -0.01, kDt));
    ASSERT_TRUE(doc.OpenFiles({"", "", "", path, 1, true, true, false}));
    // The first sample lies about 100 steps before time zero.
    EXPECT_LT(doc.Resultant()->GetNFP(), -90);
    EXPECT_NEAR(doc.T1(), 5.0, 0.15);
    EXPECT_NEAR(doc.T2(), 15.0, 0.15);
    EXPECT_FALSE(doc.OpenValues().checkHeaders);
}

TEST_F(DocFixture, UnusableAsciiFilesAreRefused)
{
    struct Case {
        const char *text;
        const char *message;
    };
    // In turn: a single point; a first step that goes back; a later step that goes back; and no
    // step at all, since every time is 0.
    for (const Case c : {Case{"0.0 5.0\n", "Fewer than two points"},
                         Case{"0.001 5.0\n0.0 6.0\n0.002 1.0\n", "X data must be monotonically increasing"},
                         Case{"0.0 5.0\n0.001 6.0\n0.0005 1.0\n", "X axis data must be monotonically increasing"},
                         Case{"0.0 5.0\n0.0 6.0\n0.0 1.0\n", "X axis data must be monotonically increasing"}}) {
        SCOPED_TRACE(c.message);
        const std::string path = folder.File("bad.txt");
        WriteText(path, c.text);
        ui.errorLists.clear();
        EXPECT_FALSE(doc.OpenFiles({"", "", "", path, 1, true, false, false}));
        EXPECT_FALSE(doc.Resultant());
        ASSERT_EQ(ui.errorLists.size(), 1u);
        EXPECT_TRUE(Contains(ui.errorLists[0], c.message));
    }
    ui.errorLists.clear();
    // A blank resultant path is refused with its own text before any loader runs.
    EXPECT_FALSE(doc.OpenFiles({"", "", "", "  ", 1, true, false, false}));
    EXPECT_EQ(ui.errorLists.at(0), std::vector<std::string>{"Input Error: Resultant file empty."});
    ui.errorLists.clear();
    // A blank Y between a given X and Z is reported by its component letter.
    EXPECT_FALSE(doc.OpenFiles({folder.File("a.txt"), "", folder.File("c.txt"), "", 1, false, false, false}));
    EXPECT_TRUE(Contains(ui.errorLists.at(0), "Empty Input File Name for Y-Component."));
}

TEST_F(DocFixture, EmptyDummyTypeRetriesTheSfcOnACopy)
{
    // An empty occupant type with size "95": the first SFC attempt fails, and the retry on a copy
    // succeeds.
    const std::string path = Head("nodummy.uds", {Rect(1000, 200, 101, 100.0), kDt, 0, "RS", "", "95"});
    ASSERT_TRUE(doc.OpenFiles({"", "", "", path, 0, true, false, false}));
    ASSERT_TRUE(doc.ComputeSfc());
    EXPECT_TRUE(Contains(doc.Messages(), "NonApplicable Dummy Type -"));
    EXPECT_NEAR(doc.Sfc(), 100.0, 1e-6);
    // One point per value from 0 to 300.
    EXPECT_EQ(doc.SfcCurve().size(), 301u);
    // The saved resultant keeps its own codes and the 36 ms result that was shown.
    const std::string saved = folder.File("saved.uds");
    ui.saveFiles.push_back(saved);
    ASSERT_TRUE(doc.SaveResultant());
    kx::CNSignal back;
    back.LoadUDSFile(saved);
    // The saved header keeps the original codes, which shows the retry's codes stayed on its copy.
    EXPECT_EQ(back.GetOccupant1Type(), "");
    EXPECT_EQ(back.GetOccupant1Size(), "95");
    EXPECT_NEAR(back.GetHIC(), doc.Hic(), 1e-3 * doc.Hic());
    EXPECT_NEAR(back.GetT1(), doc.T1(), 1e-4);
    EXPECT_NEAR(back.GetT2(), doc.T2(), 1e-4);
    // The 36 ms window the shown result was computed with.
    EXPECT_NEAR(back.GetHICDTUP(), 36.0, 1e-9);
}

TEST_F(DocFixture, SaveChooserStartsInTheOutputFolderLastChosen)
{
    // A random program name gives this run its own settings file, which is deleted at the end.
    const QString program = QStringLiteral("hic-doc-test-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    kxplatform::CSettings settings(program);
    doc.SetSettings(&settings);
    const std::string path = Head("r.uds", {Rect(1000, 200, 100, 80.0)});
    ASSERT_TRUE(doc.OpenFiles({"", "", "", path, 0, true, false, false}));
    std::filesystem::create_directories(folder.Path() / "out");
    // The second answer is empty, so the second save is cancelled.
    ui.saveFiles = {folder.File("out/first.uds"), ""};
    EXPECT_TRUE(doc.SaveResultant());
    EXPECT_FALSE(doc.SaveResultant());
    ASSERT_EQ(ui.saveRequests.size(), 2u);
    // No folder is remembered before the first save. The second chooser starts where the first
    // file went, and both propose the loaded file's name.
    EXPECT_EQ(ui.saveRequests[0].startFolder, "");
    EXPECT_EQ(ui.saveRequests[0].proposedName, "r.uds");
    EXPECT_EQ(ui.saveRequests[1].startFolder, (folder.Path() / "out").string());
    EXPECT_EQ(ui.saveRequests[1].proposedName, "r.uds");
    EXPECT_EQ(settings.GetString("OutputDir"), (folder.Path() / "out").string());
    doc.SetSettings(nullptr);
    std::filesystem::remove(settings.FileName().toStdString());
}

TEST_F(DocFixture, FailedSaveIsReportedAndWritesNothing)
{
    const std::string path = Head("r.uds", {Rect(1000, 200, 100, 80.0)});
    ASSERT_TRUE(doc.OpenFiles({"", "", "", path, 0, true, false, false}));
    // These folders do not exist, so the write fails.
    const std::string target = folder.File("no/such/folder/out.uds");
    EXPECT_FALSE(doc.OnSaveDocument(target));
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(DocFixture, AxisFilesMustShareTheirSampling)
{
    const std::string x = Head("x.uds", {Rect(1000, 200, 100, 60.0), kDt, 0, "XG"});
    const std::string y = Head("y.uds", {Rect(1000, 200, 100, 60.0), kDt, 0, "YG"});
    // The Z file is either on twice the step or starts five samples later.
    const std::string slow = Head("s.uds", {Rect(1000, 200, 100, 60.0), 2 * kDt, 0, "ZG"});
    const std::string late = Head("l.uds", {Rect(1000, 200, 100, 60.0), kDt, 5, "ZG"});
    struct Case {
        std::string z;
        const char *message;
    };
    for (const Case &c : {Case{slow, "Incompatible Time Steps"}, Case{late, "do not start at the same time"}}) {
        ui.errorLists.clear();
        EXPECT_FALSE(doc.OpenFiles({x, y, c.z, "", 0, false, false, false}));
        EXPECT_FALSE(doc.HasAxes());
        ASSERT_EQ(ui.errorLists.size(), 1u);
        EXPECT_TRUE(Contains(ui.errorLists[0], c.message));
    }
}

TEST_F(DocFixture, ResultantLoadAfterAxesForgetsTheAxes)
{
    const std::string x = Head("x.uds", {Rect(1000, 200, 100, 60.0), kDt, 0, "XG"});
    // The same file may serve as all three axes.
    ASSERT_TRUE(doc.OpenFiles({x, x, x, "", 0, false, false, false}));
    ASSERT_TRUE(doc.HasAxes());
    const std::string r = Head("r.uds", {Rect(1000, 300, 100, 50.0)});
    ASSERT_TRUE(doc.OpenFiles({x, x, x, r, 0, true, false, false}));
    EXPECT_FALSE(doc.HasAxes());
    EXPECT_FALSE(doc.AxisX());
    const std::string text = doc.PlotDataText(ModeXYZ);
    // The XYZ text keeps a resultant column and shows placeholders where the forgotten axes were.
    EXPECT_EQ(text.substr(0, text.find('\n')), "Resultant\t No Curve Data:  No Curve Data:  No Curve Data: ");
    EXPECT_EQ(doc.Labels().title, "r.uds");
}

TEST_F(DocFixture, WindowChangeRecomputesAndAFailedLoadDropsTheResult)
{
    const std::string r = Head("r.uds", {Rect(1000, 200, 300, 50.0)});
    ASSERT_TRUE(doc.OpenFiles({"", "", "", r, 0, true, false, false}));
    const double hic36 = doc.Hic();
    EXPECT_TRUE(doc.SetWindow(15.0));
    EXPECT_NEAR(doc.Hic(), std::pow(50.0, 2.5) * 0.015, 1e-6 * doc.Hic());
    EXPECT_LT(doc.Hic(), hic36);
    // A failed load drops the earlier result, so the surface defaults, the surface and the save
    // all refuse.
    EXPECT_FALSE(doc.OpenFiles({"", "", "", folder.File("gone.uds"), 0, true, false, false}));
    EXPECT_FALSE(doc.ResultReady());
    SurfaceParams p;
    EXPECT_FALSE(doc.SurfaceDefaults(p));
    SurfaceResult s;
    EXPECT_FALSE(doc.ComputeSurface(p, s));
    EXPECT_FALSE(doc.OnSaveDocument(folder.File("x.uds")));
}

TEST_F(DocFixture, SurfaceIgnoresTheUnitSystemOfTheHeader)
{
    std::vector<double> y = Rect(3000, 500, 200, 90.0);
    // A negative spike at 60 ms inside the 3000-sample record, which ends at 0.2999 s.
    y[600] = -120.0;
    const std::string metric = Head("m.uds", {y});
    HeadFile english{y};
    english.dimSys = "ENG";
    const std::string eng = Head("e.uds", english);
    SurfaceResult results[2];
    int k = 0;
    for (const std::string &path : {metric, eng}) {
        ASSERT_TRUE(doc.OpenFiles({"", "", "", path, 0, true, false, false}));
        SurfaceParams p;
        ASSERT_TRUE(doc.SurfaceDefaults(p));
        // 0.2999 - 0.036 = 0.2639.
        EXPECT_NEAR(p.startTo, 0.2999 - 0.036, 1e-6);
        ASSERT_TRUE(doc.ComputeSurface(p, results[k++]));
    }
    // These defaults give 17 window lengths by 132 starts.
    ASSERT_EQ(results[0].values.size(), 17u * 132u);
    // The ENG unit system in the header changes none of the values.
    EXPECT_EQ(results[0].values, results[1].values);
    for (double v : results[0].values)
        ASSERT_TRUE(std::isfinite(v));
    EXPECT_GT(results[0].maximum, 0.0);
}

TEST_F(DocFixture, SurfaceDefaultsStartInsideTheRecord)
{
    // The record starts 5 ms after time zero.
    const std::string late = Head("late.uds", {Rect(2000, 300, 200, 70.0), kDt, 50});
    ASSERT_TRUE(doc.OpenFiles({"", "", "", late, 0, true, false, false}));
    SurfaceParams p;
    ASSERT_TRUE(doc.SurfaceDefaults(p));
    EXPECT_NEAR(p.startFrom, 0.005, 1e-6);
    SurfaceResult r;
    EXPECT_TRUE(doc.ComputeSurface(p, r)) << (doc.Messages().empty() ? "" : doc.Messages().back());
    EXPECT_GT(r.maximum, 0.0);
}

TEST_F(DocFixture, PlotModesChangeOnlyWhenTheirPlotCanBeShown)
{
    // With nothing loaded no mode switches and no hint is sent.
    EXPECT_FALSE(doc.SetMode(ModeResultant));
    EXPECT_TRUE(hints.empty());
    // An open computes no SFC and has no axes.
    const std::string r = Head("r.uds", {Rect(2000, 300, 150, 60.0)});
    ASSERT_TRUE(doc.OpenFiles({"", "", "", r, 0, true, false, false}));
    EXPECT_EQ(doc.Mode(), ModeResultant);
    struct Case {
        int mode;
        bool switches;
    };
    // The surface is cancelled: the fake has no answer for its intervals.
    for (const Case c : {Case{ModeAis, true}, Case{ModeResultant, true}, Case{ModeXYZ, false}, Case{ModeSfc, false},
                         Case{ModeSurface, false}, Case{5, false}, Case{-1, false}}) {
        // Modes 5 and -1 are out of range, and XYZ has no axes to show. A refused mode leaves AIS
        // shown and sends no hint.
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(doc.SetMode(ModeAis));
        hints.clear();
        EXPECT_EQ(doc.SetMode(c.mode), c.switches);
        EXPECT_EQ(doc.Mode(), c.switches ? c.mode : ModeAis);
        // Exactly one hint, the one for the new mode.
        EXPECT_EQ(hints, c.switches ? std::vector<UpdateHint>{ShowModeHint(c.mode)} : std::vector<UpdateHint>{});
    }
    // A new open shows the resultant again.
    ASSERT_TRUE(doc.SetMode(ModeAis));
    ASSERT_TRUE(doc.OpenFiles({"", "", "", r, 0, true, false, false}));
    EXPECT_EQ(doc.Mode(), ModeResultant);
}

TEST_F(DocFixture, SurfaceIntervalsAreAskedAndARefusalKeepsThePreviousSurface)
{
    const std::string r = Head("r.uds", {Rect(3000, 500, 200, 90.0)});
    ASSERT_TRUE(doc.OpenFiles({"", "", "", r, 0, true, false, false}));
    SurfaceParams defaults, offered;
    ASSERT_TRUE(doc.SurfaceDefaults(defaults));
    int asked = 0;
    // Records the intervals offered and shortens the last start to 0.1 s.
    ui.surfaceAnswer = [&](SurfaceParams &p) {
        ++asked;
        offered = p;
        p.startTo = 0.1;
        return true;
    };
    ASSERT_TRUE(doc.SetMode(ModeSurface));
    EXPECT_EQ(asked, 1);
    EXPECT_DOUBLE_EQ(offered.startTo, defaults.startTo);
    EXPECT_DOUBLE_EQ(offered.windowEvery, defaults.windowEvery);
    EXPECT_EQ(doc.Mode(), ModeSurface);
    EXPECT_EQ(hints.back(), UpdateHint::ShowSurface);
    EXPECT_DOUBLE_EQ(doc.SurfaceIntervals().startTo, 0.1);
    // 50 starts, 2 ms apart, up to 0.1 s.
    EXPECT_EQ(doc.SurfaceValues().starts, 50);
    const std::vector<double> kept = doc.SurfaceValues().values;
    ASSERT_FALSE(kept.empty());

    struct Case {
        const char *what;
        std::function<bool(SurfaceParams &)> answer;
        int modeAfter;
        std::vector<UpdateHint> hints;
        std::vector<std::vector<std::string>> errorLists;
    };
    // A cancel stays on the surface. A last start of 5 s is refused because the record ends at
    // 0.2999 s, which returns the view to the resultant.
    const Case cases[] = {
        {"cancel", [](SurfaceParams &) { return false; }, ModeSurface, {}, {}},
        {"outside the record",
         [](SurfaceParams &p) {
             p.startTo = 5.0;
             return true;
         },
         ModeResultant,
         {UpdateHint::ShowResultant},
         {{"Stop Time is after end of data"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        hints.clear();
        ui.errorLists.clear();
        ui.surfaceAnswer = c.answer;
        EXPECT_FALSE(doc.SetMode(ModeSurface));
        EXPECT_EQ(doc.Mode(), c.modeAfter);
        EXPECT_EQ(hints, c.hints);
        EXPECT_EQ(ui.errorLists, c.errorLists);
        // Neither case replaces the surface kept from the first run.
        EXPECT_EQ(doc.SurfaceValues().values, kept);
        EXPECT_DOUBLE_EQ(doc.SurfaceIntervals().startTo, 0.1);
    }
}

TEST_F(DocFixture, CommandLineSurfaceAsksForItsIntervals)
{
    const std::string r = Head("r.uds", {Rect(3000, 500, 200, 90.0)});
    int asked = 0;
    ui.surfaceAnswer = [&](SurfaceParams &p) {
        ++asked;
        p.startTo = 0.1;
        return true;
    };
    // Two files: no result, no prompt.
    EXPECT_EQ(doc.RunCommandLine({r, r}, 36.0, ModeSurface), ModeResultant);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(doc.RunCommandLine({r}, 36.0, ModeSurface), ModeSurface);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc.Mode(), ModeSurface);
    EXPECT_EQ(hints.back(), UpdateHint::ShowSurface);
    EXPECT_EQ(doc.SurfaceValues().starts, 50);
}

TEST_F(DocFixture, AWindowThatSuitedTheLastFileLetsTheNextOneBeComputed)
{
    // 20 kHz axis files take a 0.06 ms window: one step is 0.05 ms.
    const double fine = 5.0e-5;
    const std::string x = Head("x.uds", {Rect(4000, 600, 400, 60.0), fine, 0, "XG"});
    const std::string y = Head("y.uds", {Rect(4000, 600, 400, 40.0), fine, 0, "YG"});
    const std::string z = Head("z.uds", {Rect(4000, 600, 400, 20.0), fine, 0, "ZG"});
    // A 10 kHz resultant: one step is 0.1 ms, too long for that window.
    const std::string coarse = Head("coarse.uds", {Rect(2000, 300, 150, 80.0)});
    // Loads the fine axes, sets a 0.06 ms window they accept and shows XYZ, then opens the coarse
    // file, for which that window is shorter than one step. The ASSERTs inside leave only this
    // lambda.
    const auto openCoarseAfterFine = [&] {
        ASSERT_TRUE(doc.OpenFiles({x, y, z, "", 0, false, false, false}));
        ui.windowAnswers.push_back(0.06);
        doc.EditWindow();
        ASSERT_DOUBLE_EQ(doc.Window(), 0.06);
        ASSERT_TRUE(doc.SetMode(ModeXYZ));
        ui.errorLists.clear();
        hints.clear();
        EXPECT_FALSE(doc.OpenFiles({"", "", "", coarse, 0, true, false, false}));
        ASSERT_TRUE(doc.FileLoaded());
        EXPECT_FALSE(doc.ResultReady());
        ASSERT_EQ(ui.errorLists.size(), 1u);
        EXPECT_TRUE(Contains(ui.errorLists[0], "Window is shorter than one time step"));
        EXPECT_TRUE(Contains(ui.errorLists[0], "Fail to compute HIC Injury Criteria."));
        // Nothing of the axis files stays: their plot, name and result text.
        EXPECT_EQ(doc.Mode(), ModeResultant);
        EXPECT_EQ(doc.Labels().title, "coarse.uds");
        EXPECT_EQ(doc.Labels().subTitle, "");
        // Only a redraw; the view of the axis files is not kept.
        EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::Redraw});
        ui.errorLists.clear();
        hints.clear();
    };

    // A plot asked for with the same window says why again and stays without a result.
    openCoarseAfterFine();
    // The same window is still refused, with its reason shown again.
    EXPECT_FALSE(doc.SetMode(ModeResultant));
    EXPECT_FALSE(doc.ResultReady());
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_TRUE(Contains(ui.errorLists[0], "Window is shorter than one time step"));

    struct Case {
        const char *what;
        std::function<void()> command;
        int mode;
        double window;
    };
    // Each command sets a window the coarse file accepts (AIS uses 15 ms), so the HIC is finally
    // computed.
    const Case cases[] = {
        {"HIC 15", [&] { doc.ChangeWindow(15.0, true); }, ModeResultant, 15.0},
        {"HIC 36", [&] { doc.ChangeWindow(36.0, true); }, ModeResultant, 36.0},
        {"no window", [&] { doc.ChangeWindow(0.0, false); }, ModeResultant, 0.0},
        {"window dialog",
         [&] {
             ui.windowAnswers.push_back(20.0);
             doc.EditWindow();
         },
         ModeResultant, 20.0},
        {"AIS", [&] { doc.ShowAis(); }, ModeAis, 15.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        openCoarseAfterFine();
        c.command();
        ASSERT_TRUE(doc.ResultReady());
        EXPECT_EQ(doc.Mode(), c.mode);
        EXPECT_DOUBLE_EQ(doc.Window(), c.window);
        ASSERT_FALSE(hints.empty());
        EXPECT_EQ(hints.back(), ShowModeHint(c.mode));
        EXPECT_TRUE(ui.errorLists.empty());
        EXPECT_EQ(doc.Labels().title, "coarse.uds");
        EXPECT_NE(doc.Labels().subTitle.find("HIC = "), std::string::npos);
        // The same HIC as the file opened with that window at once.
        CHICDoc fresh;
        fresh.RunCommandLine({coarse}, c.window, ModeResultant);
        ASSERT_TRUE(fresh.ResultReady());
        EXPECT_DOUBLE_EQ(doc.Hic(), fresh.Hic());
        EXPECT_DOUBLE_EQ(doc.T1(), fresh.T1());
        EXPECT_DOUBLE_EQ(doc.T2(), fresh.T2());
    }
}

TEST_F(DocFixture, SurfaceRunsBehindTheProgressWindowAndCancelKeepsWhatWasShown)
{
    // 20 s at 10 kHz.
    const std::string r = Head("long.uds", {Rect(200000, 5000, 300, 90.0)});
    ASSERT_TRUE(doc.OpenFiles({"", "", "", r, 0, true, false, false}));
    ui.surfaceAnswer = [](SurfaceParams &p) {
        p.startTo = 10.0;
        return true;
    };
    // A last start of 10 s gives 5000 starts × 17 windows.
    ASSERT_TRUE(doc.SetMode(ModeSurface));
    EXPECT_EQ(ui.progressTitles, std::vector<std::string>{"Response Surface"});
    // One progress window, begun and ended.
    EXPECT_EQ(ui.progressEnded, 1);
    EXPECT_GT(ui.progressTexts.size(), 1u);
    // The window is drawn (its events run) before the first percent is done.
    ASSERT_FALSE(ui.progressSteps.empty());
    // Step 0 comes first, drawing the window before any work is done.
    EXPECT_EQ(ui.progressSteps.front(), 0);
    const std::vector<double> kept = doc.SurfaceValues().values;
    ASSERT_EQ(kept.size(), 17u * 5000u);

    // A cancel is tried from the surface plot and from the AIS plot; the mode must stay the one
    // shown.
    for (const int shown : {ModeSurface, ModeAis}) {
        SCOPED_TRACE(shown);
        // Selecting the surface again may not report a switch, so only the switch to AIS must
        // succeed.
        ASSERT_TRUE(doc.SetMode(shown) || shown == ModeSurface);
        hints.clear();
        ui.errorLists.clear();
        // The fake cancels at its first step; a 1 ms window step makes this run larger than the
        // one kept.
        ui.cancelProgressAt = 1;
        ui.surfaceAnswer = [](SurfaceParams &p) {
            p.startTo = 15.0;
            p.windowEvery = 0.001;
            return true;
        };
        const int begun = ui.progressBegun;
        EXPECT_FALSE(doc.SetMode(ModeSurface));
        // Exactly one more progress window, and every window begun is ended.
        EXPECT_EQ(ui.progressBegun, begun + 1);
        EXPECT_EQ(ui.progressEnded, ui.progressBegun);
        EXPECT_EQ(doc.Mode(), shown);
        EXPECT_TRUE(hints.empty());
        EXPECT_TRUE(ui.errorLists.empty());
        EXPECT_EQ(doc.SurfaceValues().values, kept);
        EXPECT_DOUBLE_EQ(doc.SurfaceIntervals().startTo, 10.0);
        // Turns the cancel off for whatever follows.
        ui.cancelProgressAt = -1;
    }
}

} // namespace

// An "X-Y" file's own times decide its step: even times compute on their step whatever
// DEL says, uneven or backwards times are refused with the file named.
TEST_F(DocFixture, XYFileComputesOnItsOwnTimesOrIsRefusedNamingIt)
{
    const std::vector<double> y = Rect(1000, 200, 100, 80.0);
    std::vector<double> tenth, fifth, uneven;
    double ms = 0.0;
    for (int i = 0; i < 1000; ++i) {
        // Each time is rounded to float precision before it is stored.
        tenth.push_back(static_cast<float>(i * 1e-4));
        fifth.push_back(static_cast<float>(i * 2e-4));
        // ms counts in milliseconds, so dividing by 1000 gives seconds; the steps alternate
        // between 0.1 and 0.3 ms.
        uneven.push_back(static_cast<float>(ms / 1000.0));
        ms += i % 2 == 0 ? 0.1 : 0.3;
    }
    std::vector<double> backwards = tenth;
    // Swapping two neighbours puts one time before the time ahead of it.
    std::swap(backwards[500], backwards[501]);
    struct Case {
        const char *what;
        std::vector<double> x;
        float del;
        double hic, t1; // hic 0: refused
        std::string cause;
    } cases[] = {
        {"0.1 ms apart, DEL 0", tenth, 0.0F, RectHic(80.0, 100), 20.0, ""},
        {"0.2 ms apart, DEL 0.1 ms", fifth, 1e-4F, RectHic(80.0, 100, 2e-4), 40.0, ""},
        {"0.1 and 0.3 ms apart, DEL 0.1 ms", uneven, 1e-4F, 0.0, 0.0,
         ": HIC - Invalid Time Step, must have constant time increment - no constant time step: its times are "
         "not evenly spaced"},
        {"a time that goes backwards", backwards, 1e-4F, 0.0, 0.0,
         ": HIC - X axis data is not monotonically increasing"},
    };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.File("xy" + std::to_string(k++) + ".uds");
        WriteHeadXY(path, {y}, c.x, c.del);
        ui.errorLists.clear();
        doc.RunCommandLine({path}, 36.0, ModeResultant);
        // A positive hic expects a result with T1 at sample 200: 20 ms at 0.1 ms and 40 ms at 0.2
        // ms, whatever DEL claims. A zero hic expects one list naming the file and the cause.
        if (c.hic > 0.0) {
            ASSERT_TRUE(doc.ResultReady());
            EXPECT_NEAR(doc.Hic(), c.hic, 1e-6 * c.hic);
            EXPECT_NEAR(doc.T1(), c.t1, 1e-3);
            continue;
        }
        EXPECT_FALSE(doc.ResultReady());
        ASSERT_EQ(ui.errorLists.size(), 1u);
        EXPECT_TRUE(Contains(ui.errorLists[0], path + c.cause)) << ::testing::PrintToString(ui.errorLists[0]);
    }

    // Three axis files on uneven times: the filter that makes them class 1000 refuses the first.
    std::vector<std::string> axes;
    for (const char *axis : {"XG", "YG", "ZG"}) {
        axes.push_back(folder.File(std::string(axis) + ".uds"));
        HeadFile f{y};
        f.axis = axis;
        // The same uneven times, with a header DEL of 1e-4.
        WriteHeadXY(axes.back(), f, uneven, 1e-4F);
        kx::CUDSFile file;
        file.ReadFile(axes.back());
        // Marked unfiltered, so the load runs the class 1000 filter on each axis.
        file.SetPreFil(0.0F); // unfiltered
        file.WriteFile(axes.back());
    }
    ui.errorLists.clear();
    doc.RunCommandLine(axes, 36.0, ModeResultant);
    EXPECT_FALSE(doc.ResultReady());
    ASSERT_EQ(ui.errorLists.size(), 1u);
    // Only the X file is named, because LoadUdsXYZ stops at the first axis the filter refuses.
    EXPECT_TRUE(Contains(ui.errorLists[0], axes[0] + ": Nonpositive time step - no constant time step"))
        << ::testing::PrintToString(ui.errorLists[0]);
}

TEST_F(DocFixture, InfiniteSamplesAreReportedPerFile)
{
    const std::string x = Head("x.uds", {Rect(1000, 200, 100, 60.0), kDt, -100, "XG"});
    const std::string y = Head("y.uds", {Rect(1000, 200, 100, 80.0), kDt, -100, "YG"});
    const std::string z = Head("z.uds", {std::vector<double>(1000, 0.0), kDt, -100, "ZG"});
    // Two infinite samples in X and one NaN in Z, each counted and named against its own file.
    kx::test::StoreInfiniteSamples(x, {250, 251});
    kx::test::StoreNaNSamples(z, {0});
    doc.RunCommandLine({x, y, z}, 15.0, ModeResultant);
    ASSERT_FALSE(ui.errorLists.empty());
    EXPECT_TRUE(Contains(ui.errorLists[0], x + ": 2 samples are infinite"));
    EXPECT_TRUE(Contains(ui.errorLists[0], z + ": 1 sample stored as NaN was read as 0"));
}

namespace {

// Rewrites header fields of a written file.
void EditHeader(const std::string &path, const std::function<void(kx::CUDSFile &)> &edit)
{
    // Reads the whole file, lets edit change the header, and writes it back in place.
    kx::CUDSFile file;
    file.ReadFile(path);
    edit(file);
    file.WriteFile(path);
}

bool HasLine(const std::vector<std::string> &list, const std::string &line)
{
    // A whole-line match, unlike Contains.
    return std::find(list.begin(), list.end(), line) != list.end();
}

} // namespace

// Every path checks that its input is a head acceleration in G's; each axis file is
// checked and named on its own.
TEST_F(DocFixture, EveryPathChecksItsFilesAreHeadAccelerationsInGs)
{
    // Both the attachment and the units are wrong, so the header findings and the G's requirement
    // both fail.
    const auto neckForce = [](kx::CUDSFile &f) {
        f.SetYUnits("NEWTONS");
        f.SetSenAtt("NECK - UPPER");
    };
    // Only the attachment differs, which is warned about but still computed.
    const auto chest = [](kx::CUDSFile &f) { f.SetSenAtt("CHEST"); };
    struct Case {
        const char *what;
        int axis; // 0..2 the axis file edited, 3 the resultant
        std::function<void(kx::CUDSFile &)> edit;
        bool computed;
        std::vector<std::string> lines; // after "<file>: "
    };
    const Case cases[] = {
        {"a neck force as Z",
         2,
         neckForce,
         false,
         {"HIC - UDS sensor Attachment not on HEAD", "HIC - UDS Y Units not G'S", "Y units are NEWTONS, G'S needed"}},
        {"a neck force as X",
         0,
         neckForce,
         false,
         {"HIC - UDS sensor Attachment not on HEAD", "HIC - UDS Y Units not G'S", "Y units are NEWTONS, G'S needed"}},
        {"a chest Y axis", 1, chest, true, {"HIC - UDS sensor Attachment not on HEAD"}},
        {"a chest X axis", 0, chest, true, {"HIC - UDS sensor Attachment not on HEAD"}},
        {"a resultant force", 3, neckForce, false, {"Y units are NEWTONS, G'S needed"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> files;
        // Fresh files for each case, so only the one edited is wrong.
        for (const char *axis : {"XG", "YG", "ZG", "RS"}) {
            files.push_back(Head(std::string(axis) + ".uds", {Rect(1000, 200, 100, 60.0), kDt, 0, axis}));
        }
        EditHeader(files[std::size_t(c.axis)], c.edit);
        ui.errorLists.clear();
        // Axis 3 loads the resultant on its own; the other cases load the three axis files.
        if (c.axis == 3)
            doc.RunCommandLine({files[3]}, 36.0, ModeResultant);
        else
            doc.RunCommandLine({files[0], files[1], files[2]}, 36.0, ModeResultant);
        EXPECT_EQ(doc.ResultReady(), c.computed);
        ASSERT_EQ(ui.errorLists.size(), 1u);
        const std::vector<std::string> &list = ui.errorLists[0];
        for (const std::string &line : c.lines)
            EXPECT_TRUE(HasLine(list, files[std::size_t(c.axis)] + ": " + line)) << ::testing::PrintToString(list);
        // Each finding once: the resultant does not repeat its first axis's header unnamed.
        if (c.axis != 3) {
            EXPECT_FALSE(HasLine(list, "HIC - UDS sensor Attachment not on HEAD")) << ::testing::PrintToString(list);
        }
    }
    // Good axis files say nothing.
    std::vector<std::string> good;
    for (const char *axis : {"XG", "YG", "ZG"})
        good.push_back(Head(std::string("good") + axis + ".uds", {Rect(1000, 200, 100, 60.0), kDt, 0, axis}));
    ui.errorLists.clear();
    // Good axis files give no error list at all.
    doc.RunCommandLine(good, 36.0, ModeResultant);
    EXPECT_TRUE(doc.ResultReady());
    EXPECT_TRUE(ui.errorLists.empty()) << ::testing::PrintToString(ui.errorLists);
}

// Times in milliseconds are read as seconds with one line; other time axes are refused.
TEST_F(DocFixture, TimesInMillisecondsAreSecondsAndOtherAxesAreRefused)
{
    const std::vector<double> pulse = Rect(1000, 200, 100, 80.0);
    struct Case {
        const char *units;
        bool computed;
        std::string line; // after "<file>: "
    };
    const Case cases[] = {
        {"MS", true, "times in MS were converted to seconds"},
        {"MSEC", true, "times in MSEC were converted to seconds"},
        {"MILLISECONDS", true, "times in MILLISECONDS were converted to seconds"},
        {"MINUTES", false, "X units are \"MINUTES\", not seconds"},
    };
    for (const bool axes : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.units) + (axes ? " three axes" : " resultant"));
            std::vector<std::string> files;
            for (const char *axis : {"XG", "YG", "ZG"}) {
                files.push_back(Head(std::string(axis) + ".uds", {pulse, kDt, 0, axes ? axis : "RS"}));
                // A DEL of 0.1 in milliseconds is the 1.0e-4 s step.
                EditHeader(files.back(), [&c](kx::CUDSFile &f) {
                    f.SetXUnits(c.units);
                    f.SetDel(0.1F);
                });
            }
            if (!axes)
                files.resize(1);
            ui.errorLists.clear();
            doc.RunCommandLine(files, 36.0, ModeResultant);
            EXPECT_EQ(doc.ResultReady(), c.computed);
            ASSERT_EQ(ui.errorLists.size(), 1u);
            EXPECT_TRUE(HasLine(ui.errorLists[0], files[0] + ": " + c.line))
                << ::testing::PrintToString(ui.errorLists[0]);
            if (c.computed) {
                // As the same record in seconds: 80 G over 9.9 ms from 20 ms.
                EXPECT_NEAR(doc.Hic(), RectHic(axes ? std::sqrt(3.0) * 80.0 : 80.0, 100), 1e-3);
                EXPECT_NEAR(doc.T1(), 20.0, 1e-3);
                // The converted times raise no units warning.
                EXPECT_FALSE(Contains(ui.errorLists[0], "xUnits not SECONDS"));
            }
        }
    }
}

// Points files follow the rule of X-Y files: uneven times are refused with the step cause.
TEST_F(DocFixture, UnevenTimesInPointsFilesAreRefused)
{
    const std::vector<double> y = Rect(600, 200, 100, 80.0);
    std::vector<std::vector<double>> times(3);
    // times[0]: 500 times 0.1 ms apart, then 100 more 1 ms apart.
    for (int i = 0; i < 500; ++i)
        times[0].push_back(i * 1.0e-4);
    for (int i = 1; i <= 100; ++i)
        times[0].push_back(0.0499 + i * 1.0e-3);
    // times[1]: every third time is a third of a step late.
    for (int i = 0; i < 600; ++i)
        times[1].push_back(i * 1.0e-4 + (i % 3 == 2 ? 1.0e-4 / 3.0 : 0.0));
    // times[2]: 600 times with one sample skipped, which leaves a 0.2 ms gap.
    for (int i = 0; i < 601; ++i) {
        if (i != 300) // one sample dropped
            times[2].push_back(i * 1.0e-4);
    }
    for (std::size_t k = 0; k < times.size(); ++k) {
        SCOPED_TRACE(k);
        std::string text;
        char line[64];
        for (std::size_t i = 0; i < y.size(); ++i) {
            // %.9g keeps the times close to full precision.
            std::snprintf(line, sizeof line, "%.9g %.9g\n", times[k][i], y[i]);
            text += line;
        }
        const std::string path = folder.File("uneven.txt");
        WriteText(path, text);
        for (const bool three : {false, true}) {
            ui.errorLists.clear();
            // Each file is tried as the resultant and as all three axes. The first file refused
            // ends the load, so there is one line either way.
            const OpenFilesValues values = three ? OpenFilesValues{path, path, path, "", 1, false, false, false}
                                                 : OpenFilesValues{"", "", "", path, 1, true, false, false};
            EXPECT_FALSE(doc.OpenFiles(values));
            ASSERT_EQ(ui.errorLists.size(), 1u);
            EXPECT_EQ(ui.errorLists[0],
                      std::vector<std::string>{path + ": no constant time step: its times are not evenly spaced"});
        }
    }
}

// Axis files on different steps are named with their steps.
TEST_F(DocFixture, IncompatibleStepsNameTheFilesAndTheirSteps)
{
    const std::vector<double> y = Rect(1000, 200, 100, 60.0);
    const std::string x = Head("x.uds", {y, kDt, 0, "XG"});
    const std::string s = Head("s.uds", {y, 2 * kDt, 0, "YG"});
    const std::string z = Head("z.uds", {y, kDt, 0, "ZG"});
    doc.RunCommandLine({x, s, z}, 36.0, ModeResultant);
    ASSERT_EQ(ui.errorLists.size(), 1u);
    // The paths appear in order, with steps printed by %g.
    EXPECT_EQ(ui.errorLists[0], std::vector<std::string>{"Incompatible Time Steps: " + x + " 0.0001 s, " + s +
                                                         " 0.0002 s, " + z + " 0.0001 s"});

    const std::string ax = folder.File("x.txt");
    const std::string as = folder.File("s.txt");
    WriteText(ax, AsciiPoints(y, 0.0, kDt));
    WriteText(as, AsciiPoints(y, 0.0, 2 * kDt));
    ui.errorLists.clear();
    // The points loader names its files with their steps in the same way; X appears twice because
    // it serves as both X and Z.
    EXPECT_FALSE(doc.OpenFiles({ax, as, ax, "", 1, false, false, false}));
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_EQ(ui.errorLists[0], std::vector<std::string>{"Incompatible Time Steps: " + ax + " 0.0001 s, " + as +
                                                         " 0.0002 s, " + ax + " 0.0001 s"});
}

// A record that ends inside the HIC window keeps its HIC and says so; a HIC beyond what
// a header holds is refused and nothing is saved.
TEST_F(DocFixture, RecordsThatEndEarlyAreSaidAndHugeHicsRefused)
{
    std::vector<double> cut = Rect(1000, 200, 100, 80.0);
    // 259 samples end at sample 258, 25.8 ms, before a 36 ms window from 20 ms closes; the HIC
    // covers 58 steps, RectHic(80, 59).
    cut.resize(259); // ends at 25.8 ms inside the pulse
    const std::string shortFile = Head("short.uds", {cut});
    ui.errorLists.clear();
    ASSERT_TRUE(doc.OpenFiles({"", "", "", shortFile, 0, true, false, false}));
    EXPECT_NEAR(doc.Hic(), RectHic(80.0, 59), 1e-6 * RectHic(80.0, 59));
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_EQ(ui.errorLists[0],
              std::vector<std::string>{shortFile + ": HIC - The record ends at 25.8 ms, before the 36.0 ms "
                                                   "window from 20.0 ms closes: the HIC may be understated"});

    const std::string huge = Head("huge.uds", {Rect(1000, 200, 100, 3.0e38)});
    ui.errorLists.clear();
    EXPECT_FALSE(doc.OpenFiles({"", "", "", huge, 0, true, false, false}));
    EXPECT_FALSE(doc.ResultReady());
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_TRUE(Contains(ui.errorLists[0], huge + ": HIC - The HIC is not a finite number"))
        << ::testing::PrintToString(ui.errorLists[0]);
    const std::string target = folder.File("saved.uds");
    // Nothing is saved for a refused result.
    EXPECT_FALSE(doc.OnSaveDocument(target));
    EXPECT_FALSE(std::filesystem::exists(target));
}

// Axis files sampled too slowly for the class 1000 filter are refused, the file named.
TEST_F(DocFixture, AFilterTheRateDoesNotAllowIsRefusedNamingTheFile)
{
    // 100 samples one second apart: a 1 Hz record.
    std::vector<double> y(100, 0.0);
    for (std::size_t i = 40; i < 60; ++i)
        y[i] = 80.0;
    std::vector<std::string> axes;
    for (const char *axis : {"XG", "YG", "ZG"}) {
        axes.push_back(Head(std::string(axis) + "_1hz.uds", {y, 1.0, 0, axis}));
        // Marked unfiltered, so the UDS path must filter it.
        EditHeader(axes.back(), [](kx::CUDSFile &f) { f.SetPreFil(0.0F); }); // unfiltered
    }
    const std::string text = folder.File("r_1hz.txt");
    WriteText(text, AsciiPoints(y, 0.0, 1.0));
    struct Case {
        const char *what;
        OpenFilesValues values;
        std::string named;
    };
    // The UDS case names X, the first axis refused; both ASCII cases set the filter flag and name
    // the points file.
    const Case cases[] = {
        {"three UDS axes", {axes[0], axes[1], axes[2], "", 0, false, false, false}, axes[0]},
        {"ASCII resultant with the filter", {"", "", "", text, 1, true, false, true}, text},
        {"three ASCII axes with the filter", {text, text, text, "", 1, false, false, true}, text},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ui.errorLists.clear();
        EXPECT_FALSE(doc.OpenFiles(c.values));
        EXPECT_FALSE(doc.ResultReady());
        ASSERT_EQ(ui.errorLists.size(), 1u);
        EXPECT_TRUE(Contains(ui.errorLists[0], c.named + ": ")) << ::testing::PrintToString(ui.errorLists[0]);
        EXPECT_TRUE(Contains(ui.errorLists[0], "1 Hz")) << ::testing::PrintToString(ui.errorLists[0]);
    }
}
