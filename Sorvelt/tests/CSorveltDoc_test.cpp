/*
 * Drives the document class through a fake user interface. Each test writes simulation files into
 * a temporary folder, opens them, ticks curves with SetSelection and runs commands. It then checks
 * the curves, the packed chart arrays, the plot texts and what the fake UI recorded: messages,
 * error lists, questions, dialog titles and files on disk. Answers to dialogs (labels, file names,
 * resample, truncate, convert and plot-label callbacks) are queued on the fake UI before
 * RunCommand calls the handler that asks for them. Small helpers split clipboard or file text into
 * lines and tab fields, replace substrings and read whole files.
 */
#include "Sorvelt/document/CSorveltDoc.h"

#include "Sorvelt/core/MadymoWriter.h"
#include "Sorvelt/core/UdsConversion.h"
#include "signal/CNSignal.h"
#include "support/SorveltTestSupport.h"

#include <QApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "signal/TimeStep.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace sorvelt;
using namespace sorvelttest;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh fixture. Member order matters: folder, settings and ui are declared
// before doc, so they are built before it and destroyed after it, which the constructor's use of
// &ui and settings.Program() needs.
class SorveltDocTest : public ::testing::Test {
protected:
    SorveltDocTest()
        : doc(&ui, settings.Program())
    {}
    // Y values of the k-th ticked curve, in selection order. at() throws when fewer curves are
    // ticked, so a wrong count fails the test instead of reading past the end.
    std::vector<double> Y(std::size_t k) const { return doc.GetCurves().at(k).Signal().GetY(); }
    // Snapshot of every ticked curve's Y values, used to prove that a refused or failed command
    // left the curves as they were.
    std::vector<std::vector<double>> AllY() const
    {
        std::vector<std::vector<double>> all;
        for (const CSignal &c : doc.GetCurves())
            all.push_back(c.Signal().GetY());
        return all;
    }

    TempFolder folder;
    ScratchSettings settings;
    FakeUi ui;
    CSorveltDoc doc;
};

// Splits on '\n' and strips one trailing '\r', so CRLF clipboard text and files written either way
// compare alike. A last line without a newline is still kept, and an empty string gives no lines.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Splits at every tab and keeps empty fields: "a\t\tb" gives three fields and "" gives one empty
// field, so a count of 4 means exactly three tabs.
std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (c == '\t') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

std::string Replace(std::string text, const std::string &from, const std::string &to)
{
    // The next search starts after the inserted text, so text that the replacement itself contains
    // is not replaced again: replacing "C1" by "C11" in "C1" searches on from index 3 and stops.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string ReadAll(const std::string &path)
{
    // Binary mode keeps the '\r' bytes as written, so Lines sees the file's own line ends.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Opening B after A (same layout) leaves nothing of A: no selection, curves,
// packed arrays or plot texts; curves ticked afterwards come from B.
TEST_F(SorveltDocTest, OpeningAFileEmptiesEverythingOfThePreviousOne)
{
    // Both files share one layout and differ only in the last argument. Curve 5 starts at 120 in a
    // and at 600 in b, five times as much.
    const std::string a = WriteSimulation(folder.File("a.dat"), 2, 3, 20, 0.1, 1.0);
    const std::string b = WriteSimulation(folder.File("b.dat"), 2, 3, 20, 0.1, 5.0);
    // The spy is connected before the first open, so its last entry belongs to the reopen.
    QSignalSpy updates(&doc, &CSorveltDoc::Updated);
    ASSERT_TRUE(doc.OpenDocument(a));
    doc.SetSelection({5});
    ASSERT_EQ(doc.GetCurveCount(), 1);
    EXPECT_NEAR(Y(0).at(0), 120.0, 1e-9);
    EXPECT_FALSE(doc.GetTitle().empty());

    // The queued name answers the File Open dialog that the handler shows.
    ui.openFiles.push_back(b);
    RunCommand(doc, [&] { doc.OnFileOpen(); });
    EXPECT_TRUE(doc.GetSelection().empty());
    EXPECT_TRUE(doc.GetCurves().empty());
    EXPECT_TRUE(doc.GetChartX().empty());
    EXPECT_TRUE(doc.GetChartY().empty());
    EXPECT_EQ(doc.GetCurveCount(), 0);
    EXPECT_EQ(doc.GetPointsPerCurve(), 0);
    EXPECT_EQ(doc.GetTitle(), "");
    EXPECT_EQ(doc.GetSubTitle(), "");
    EXPECT_EQ(doc.GetYLabel(), "");
    // The window text holds the bare file name, and the recent list keeps a then b in open order.
    EXPECT_EQ(ui.windowTexts.back(), "b.dat");
    EXPECT_EQ(ui.recentFiles, (std::vector<std::string>{a, b}));
    // The reopen's last Updated signal carries the All hint, not the Plot hint that a selection
    // change sends (see the selection test).
    EXPECT_EQ(updates.back().at(0).toInt(), int(UpdateHint::All));

    // Curve 5, ticked again, now reads b's values.
    doc.SetSelection({5});
    EXPECT_NEAR(Y(0).at(0), 600.0, 1e-9);

    // New empties it all too.
    doc.OnNewDocument();
    EXPECT_FALSE(doc.IsLoaded());
    EXPECT_TRUE(doc.GetCurves().empty());
    EXPECT_TRUE(doc.GetChartY().empty());
    // New reports nothing to the user.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SorveltDocTest, AFailedOpenChangesNothingAndShowsTheReadersMessage)
{
    const std::string a = WriteSimulation(folder.File("a.dat"), 2, 3, 20);
    ASSERT_TRUE(doc.OpenDocument(a));
    // Two curves are ticked so the snapshot covers more than one.
    doc.SetSelection({0, 4});
    const auto before = AllY();
    const auto x = doc.GetChartX();

    const std::string broken = folder.File("broken.dat");
    // The third line, where the parameter and channel counts belong (as the block test's "2 2"
    // shows), holds words. The reader's message must name that line.
    std::ofstream(broken) << "one\ntwo\nthree four\n";
    EXPECT_FALSE(doc.OpenDocument(broken));
    // A file that does not exist gives a second message, naming the file.
    EXPECT_FALSE(doc.OpenDocument(folder.File("missing.dat")));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[0].find("line 3 does not hold the numbers"), std::string::npos) << ui.messages[0];
    EXPECT_NE(ui.messages[1].find("missing.dat"), std::string::npos) << ui.messages[1];

    // Everything of a survives: selection, curve values, chart X, its two parameter names and its
    // name without extension.
    EXPECT_EQ(doc.GetSelection(), (std::vector<unsigned>{0, 4}));
    EXPECT_EQ(AllY(), before);
    EXPECT_EQ(doc.GetChartX(), x);
    EXPECT_EQ(doc.GetParameterNames().size(), 2u);
    EXPECT_EQ(doc.GetFileName(), "a");
    // The file still gives curves.
    RunCommand(doc, [&] { doc.OnReload(); });
    EXPECT_EQ(AllY(), before);
    // Failed opens add nothing to the recent list.
    EXPECT_EQ(ui.recentFiles.size(), 1u);
}

// A file named relative to the working folder stores its absolute folder as InputDir,
// where the next File Open starts.
TEST_F(SorveltDocTest, ARelativeNameStoresTheAbsoluteFolder)
{
    fs::create_directories(folder.Path() / "sub");
    WriteSimulation(folder.File("a.dat"), 2, 3, 5);
    WriteSimulation(folder.File("sub/b.dat"), 2, 3, 5);
    // Restores the previous working folder when the scope ends, even when an ASSERT returns early,
    // so later tests run in the original folder.
    struct WorkingFolder {
        fs::path before = fs::current_path();
        explicit WorkingFolder(const fs::path &to) { fs::current_path(to); }
        ~WorkingFolder() { fs::current_path(before); }
    } working(folder.Path());
    // Read back after the change rather than taken from folder.Path(), so the expected folders use
    // the spelling that current_path reports.
    const fs::path here = fs::current_path();
    // The "./" and ".." parts must vanish: "sub/../sub/b.dat" expects plain here/sub.
    const struct {
        const char *name;
        fs::path folder;
    } cases[] = {
        {"a.dat", here},
        {"./a.dat", here},
        {"sub/b.dat", here / "sub"},
        {"sub/../sub/b.dat", here / "sub"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc.OpenDocument(c.name));
        // Both the document's folder and its InputDir are the absolute, normalised folder of the
        // file.
        EXPECT_EQ(doc.GetFolder(), c.folder.string());
        EXPECT_EQ(doc.GetInputDir(), c.folder.string());
        ui.openFiles.clear();
        RunCommand(doc, [&] { doc.OnFileOpen(); }); // cancelled: only the folder it started in is seen
        EXPECT_EQ(ui.openRequests.back().startFolder, c.folder.string());
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SorveltDocTest, SelectionKeepsOrderAndPlotTextsFollowTheCurves)
{
    // 3 parameters and 4 channels give curves numbered 0 to 11; curve 9's description below reads
    // "Body 3".
    ASSERT_TRUE(doc.OpenDocument(WriteSimulation(folder.File("a.dat"), 3, 4, 30)));
    doc.SetSelection({5});
    // A single ticked curve gets a title, its Y unit as the label and a subtitle of its extremes.
    EXPECT_EQ(doc.GetTitle(), "Test 0, Curve 0 - ");
    EXPECT_EQ(doc.GetYLabel(), "N");
    EXPECT_EQ(doc.GetXLabel(), "Time in Seconds");
    // Ymin 110 at 0 ms, Ymax 139 at 2.9 ms: the text is cut at 47 characters.
    EXPECT_EQ(doc.GetSubTitle(), std::string("Ymin   110.00 @0.0, Ymax   139.00 @ 2.9").substr(0, 47));

    // The ticked curves' units differ, so the label says so and the title and subtitle stay empty.
    doc.SetSelection({5, 0, 9});
    EXPECT_EQ(doc.GetYLabel(), "Mixed Units");
    EXPECT_EQ(doc.GetTitle(), "");
    EXPECT_EQ(doc.GetSubTitle(), "");
    doc.SetSelection({9, 5}); // 0 goes, the others keep their order
    ASSERT_EQ(doc.GetCurves().size(), 2u);
    EXPECT_EQ(doc.GetCurves()[0].CurveNumber(), 5u);
    EXPECT_EQ(doc.GetCurves()[1].CurveNumber(), 9u);
    // Curves 5 and 9 share the unit N, so a common label returns even with two curves.
    EXPECT_EQ(doc.GetYLabel(), "N");
    EXPECT_EQ(doc.GetCurves()[1].Signal().GetVehicle1Description(), "Body 3");

    // Unticking the last curve empties the chart arrays and the texts.
    QSignalSpy updates(&doc, &CSorveltDoc::Updated);
    doc.SetSelection({});
    EXPECT_EQ(doc.GetCurveCount(), 0);
    EXPECT_TRUE(doc.GetChartX().empty());
    EXPECT_EQ(doc.GetYLabel(), "");
    // One selection change sends exactly one Updated signal, with the Plot hint.
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates[0].at(0).toInt(), int(UpdateHint::Plot));
}

// The subtitle is shown whole, whatever the size of the extremes: Ymax is never cut off.
TEST_F(SorveltDocTest, SubtitleShowsBothExtremesWhole)
{
    // Each case puts the low value at time 0, zero at 1000 ms and the high value at 123456.7 ms.
    // The expected texts switch to short exponent form (3.25e+38, 2.5e+09) for very large
    // magnitudes and keep ordinary ones padded with two decimals.
    const struct {
        const char *name;
        double low, high;
        const char *expected;
    } cases[] = {
        {"large values", -123456.0, 1234570.0, "Ymin -123456.00 @0.0, Ymax 1234570.00 @ 123457.0"},
        {"near the float limit", -3.0e38, 3.25e38, "Ymin -3e+38 @0.0, Ymax 3.25e+38 @ 123457.0"},
        {"a billion and small", -0.5, 2.5e9, "Ymin    -0.50 @0.0, Ymax 2.5e+09 @ 123457.0"},
        {"ordinary", -1.25, 60.0, "Ymin    -1.25 @0.0, Ymax    60.00 @ 123457.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MadymoContent content;
        content.parameters = {"Big"};
        // The part in parentheses of the channel name becomes the Y label, checked as kN below.
        content.channels = {"F (kN)"};
        content.timesMs = {0.0, 1000.0, 123456.7};
        // The value depends only on the time index t; the parameter and channel indices are
        // ignored.
        content.value = [&c](std::size_t t, std::size_t, std::size_t) { return t == 2 ? c.high : (t == 1 ? 0.0 : c.low); };
        // Each round rewrites the same path and reopens it, which replaces the previous round's
        // document.
        const std::string path = folder.File("big.dat");
        ASSERT_TRUE(WriteMadymoFile(path, content));
        ASSERT_TRUE(doc.OpenDocument(path));
        doc.SetSelection({0});
        EXPECT_EQ(doc.GetSubTitle(), c.expected);
        EXPECT_EQ(doc.GetYLabel(), "kN");
    }
}

// Curves of unequal length: packing pads with the chart's null value; ASCII
// refuses differing time axes; Copy Data and UDS files carry each curve's own X.
TEST_F(SorveltDocTest, UnequalLengthsArePaddedAndExportedWithTheirOwnX)
{
    // 11 points at the 0.1 argument span 0 to 0.001 s, the duration the resample dialog is offered
    // below.
    ASSERT_TRUE(doc.OpenDocument(WriteSimulation(folder.File("a.dat"), 2, 2, 11, 0.1)));
    doc.SetSelection({0});
    // The dialog is shown the curve's own span and point count. The answer, a step of 0.0002, fits
    // 5 steps into 0.001 s, so 6 points.
    ui.resample = [](CResampleValues &v) {
        EXPECT_NEAR(v.duration, 0.001, 1e-9);
        EXPECT_EQ(v.points, 11);
        v.step = 0.0002;
        return true;
    };
    RunCommand(doc, [&] { doc.OnResample(); });
    ASSERT_EQ(doc.GetCurves()[0].Signal().GetY().size(), 6u);
    doc.SetSelection({0, 3}); // curve 3 comes raw: 11 points
    ASSERT_EQ(doc.GetCurveCount(), 2);
    // Points per curve is that of the longest curve, so each curve takes 11 slots and the chart
    // arrays hold 2 × 11 = 22 values.
    ASSERT_EQ(doc.GetPointsPerCurve(), 11);
    const auto &x = doc.GetChartX();
    const auto &y = doc.GetChartY();
    ASSERT_EQ(x.size(), 22u);
    // Slots 6 to 10 follow the resampled curve's last point and hold PadValue in both X and Y.
    for (std::size_t i = 6; i < 11; ++i) {
        EXPECT_EQ(x[i], CSorveltDoc::PadValue);
        EXPECT_EQ(y[i], CSorveltDoc::PadValue);
    }
    // Curve 0's last real X, 0.001, sits at slot 5; curve 3's last sits at slot 11 + 10.
    EXPECT_NEAR(x[5], 0.001, 1e-9);
    EXPECT_NEAR(x[11 + 10], 0.001, 1e-6);

    // Truncate is offered the curves' own span.
    ui.truncate = [](double &, double &) { return false; };
    RunCommand(doc, [&] { doc.OnTruncate(); });
    ASSERT_EQ(ui.truncateShown.size(), 1u);
    EXPECT_NEAR(ui.truncateShown[0].first, 0.0, 1e-12);
    EXPECT_NEAR(ui.truncateShown[0].second, 0.001, 1e-6);

    // ASCII: the time axes differ, so nothing is written.
    RunCommand(doc, [&] { doc.OnSaveToAscii(); });
    EXPECT_TRUE(ui.saveTitles.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("time axis"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder.File("out.txt")));

    // Copy Data: 11 lines, the short curve's columns empty after its end.
    RunCommand(doc, [&] { doc.OnCopyData(); });
    ASSERT_EQ(ui.clipboard.size(), 1u);
    // Clipboard lines end in CRLF.
    EXPECT_NE(ui.clipboard[0].find("\r\n"), std::string::npos);
    const auto lines = Lines(ui.clipboard[0]);
    // One line per point of the longest curve, 11 in all.
    ASSERT_EQ(lines.size(), 11u);
    const auto first = Fields(lines[1]);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_NEAR(std::stod(first[0]), 0.0002, 1e-9);
    EXPECT_NEAR(std::stod(first[2]), 0.0001, 1e-9);
    EXPECT_NEAR(std::stod(first[3]), 111.0, 1e-6);
    const auto last = Fields(lines[10]);
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(last[0], "");
    EXPECT_EQ(last[1], "");
    EXPECT_NEAR(std::stod(last[2]), 0.001, 1e-6);
    EXPECT_NEAR(std::stod(last[3]), 120.0, 1e-6);

    // UDS files: one per curve, each read back with its own length and step.
    ui.saveFiles.push_back(folder.File("c0.uds"));
    ui.saveFiles.push_back(folder.File("c1.uds"));
    RunCommand(doc, [&] { doc.OnSaveToUds(); });
    // The last dialog shown, for the second curve, is titled #1.
    EXPECT_EQ(ui.saveTitles.back(), "Save UDS File #1 As");
    kx::CNSignal c0, c1;
    c0.LoadUDSFile(folder.File("c0.uds"));
    c1.LoadUDSFile(folder.File("c1.uds"));
    // Each file keeps its own length and step: 6 points at 0.0002, and 11 points for curve 3.
    EXPECT_EQ(c0.GetNumberOfPoints(), 6);
    EXPECT_NEAR(c0.GetDel(), 0.0002, 1e-9);
    EXPECT_EQ(c1.GetNumberOfPoints(), 11);
    EXPECT_NEAR(c1.GetY().at(10), 120.0, 1e-4);
    EXPECT_EQ(c1.GetYUnits(), "N");
    // The only message is still the ASCII refusal; the UDS save added neither a message nor an
    // error list.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.errorLists.empty());
}

TEST_F(SorveltDocTest, AsciiExportKeepsThePathAsTypedAndReadsBack)
{
    ASSERT_TRUE(doc.OpenDocument(WriteSimulation(folder.File("a.dat"), 2, 2, 5, 0.1)));
    doc.SetSelection({0, 3});
    // Each pair maps the typed name to the file expected on disk. A .txt ending in any case is
    // kept, trailing spaces are dropped, and any other ending gets .txt added. The leading spaces
    // typed before the folder are dropped too.
    const std::pair<std::string, std::string> cases[] = {
        {"Out.TXT", "Out.TXT"},
        {"MixedCase  ", "MixedCase.txt"},
        {"data.txt.bak", "data.txt.bak.txt"},
    };
    for (const auto &[typed, written] : cases) {
        ui.saveFiles.push_back("  " + folder.Str() + "/" + typed);
        RunCommand(doc, [&] { doc.OnSaveToAscii(); });
        const std::string path = folder.File(written);
        ASSERT_TRUE(fs::exists(path)) << written;
        const auto lines = Lines(ReadAll(path));
        // 5 points give 5 lines with no header, each holding the shared time then curve 0 and
        // curve 3, separated by tabs.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[4], "0.0004\t4\t114");
    }
    EXPECT_TRUE(ui.messages.empty());
    // The output folder stored is that of the written file, without the typed spaces.
    EXPECT_EQ(doc.GetOutputDir(), folder.Str());
    EXPECT_FALSE(fs::exists(folder.File("out.txt")));
}

// Each refusal gives one message and leaves the curves as they were.
TEST_F(SorveltDocTest, RefusedOperationsChangeNothing)
{
    ASSERT_TRUE(doc.OpenDocument(WriteSimulation(folder.File("a.dat"), 2, 2, 10)));
    doc.SetSelection({0, 1});
    const auto before = AllY();
    const auto x = doc.GetChartX();

    // Each case queues its dialog answer, then runs one command.
    struct Case {
        const char *name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"scale Y by 0",
         [&] {
             ui.labels.push_back("0");
             RunCommand(doc, [&] { doc.OnScaleY(); });
         }},
        {"scale X by 0",
         [&] {
             ui.labels.push_back("0.0");
             RunCommand(doc, [&] { doc.OnScaleX(); });
         }},
        {"scale Y by text",
         [&] {
             ui.labels.push_back("two");
             RunCommand(doc, [&] { doc.OnScaleY(); });
         }},
        {"add Y text",
         [&] {
             // A decimal comma is refused as not a number.
             ui.labels.push_back("1,5");
             RunCommand(doc, [&] { doc.OnAddConstantY(); });
         }},
        {"truncate stop = start",
         [&] {
             // Start equal to stop leaves a span of zero length.
             ui.truncate = [](double &a, double &b) {
                 a = b = 0.0005;
                 return true;
             };
             RunCommand(doc, [&] { doc.OnTruncate(); });
         }},
        {"truncate stop before start",
         [&] {
             ui.truncate = [](double &a, double &b) {
                 a = 0.0008;
                 b = 0.0002;
                 return true;
             };
             RunCommand(doc, [&] { doc.OnTruncate(); });
         }},
        {"resample to step 0",
         [&] {
             // A step of zero would never advance.
             ui.resample = [](CResampleValues &v) {
                 v.step = 0.0;
                 return true;
             };
             RunCommand(doc, [&] { doc.OnResample(); });
         }},
        {"resample to a negative step",
         [&] {
             ui.resample = [](CResampleValues &v) {
                 v.step = -1e-4;
                 return true;
             };
             RunCommand(doc, [&] { doc.OnResample(); });
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        c.run();
        // Each refusal gives exactly one message and leaves the Y values and chart X unchanged.
        EXPECT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(AllY(), before);
        EXPECT_EQ(doc.GetChartX(), x);
    }
    // Cancel changes nothing and says nothing.
    ui.messages.clear();
    // No label is queued, and the fake treats the dialog as cancelled.
    RunCommand(doc, [&] { doc.OnScaleY(); });
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(AllY(), before);
}

// A file whose names are followed by no complete block is refused at open, saying so;
// the file open before stays.
TEST_F(SorveltDocTest, AFileWithNoCompleteBlockIsRefusedAtOpen)
{
    ASSERT_TRUE(doc.OpenDocument(WriteSimulation(folder.File("a.dat"), 2, 2, 10)));
    doc.SetSelection({1});
    const auto before = AllY();
    const std::string names = "t\nt\n2 2\nP1\nP2\nC1 (G)\nC2 (G)\n";
    const struct {
        const char *name;
        std::string content;
        const char *message;
    } cases[] = {
        {"names only", names, "holds no output block after the names of its 2 parameters and 2 channels"},
        {"a time line only", names + "0.0\n", "holds no output block after the names of its 2 parameters and 2 channels"},
        {"first block cut", names + "0.0\n1 2\n", "holds no complete output block. The file ends inside the block of time 0 ms"},
        {"first block bad", names + "0.0\n1 2\n3 x\n0.1\n1 2\n3 4\n", "holds no complete output block. Line 10: \"x\" is not a number"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        const std::string path = folder.File("empty.dat");
        std::ofstream(path) << c.content;
        // Each refused open shows one message and keeps a's file name and curves.
        EXPECT_FALSE(doc.OpenDocument(path));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].find(c.message), std::string::npos) << ui.messages[0];
        EXPECT_EQ(doc.GetFileName(), "a");
        EXPECT_EQ(AllY(), before);
    }
}

// Values that are not finite numbers are named by line at open and never spread:
// every operation leaves the curves holding them as they were and names them, the
// other curves are done; no save writes them.
TEST_F(SorveltDocTest, CurvesWithValuesThatAreNotFiniteAreRefusedByEveryOperationAndSave)
{
    // Channel 1: three nan; channel 2: 1e400 and 3.5e38; channel 3 sound. 1 ms steps.
    std::string text = "t\nt\n1 3\nBody\nA (G)\nB (G)\nC (G)\n";
    for (int t = 0; t < 60; ++t) {
        const std::string a = (t == 10 || t == 20 || t == 40) ? "nan" : std::to_string(t % 7);
        // 1e400 overflows even a double, while -3.5e38 fits a double but not a 32-bit float.
        const std::string b = t == 5 ? "1e400" : (t == 30 ? "-3.5e38" : std::to_string(t % 5));
        text += std::to_string(t) + "\n" + a + " " + b + " " + std::to_string(t % 3) + "\n";
    }
    const std::string path = folder.File("holes.dat");
    std::ofstream(path) << text;
    ASSERT_TRUE(doc.OpenDocument(path));
    // At open, one information message lists all five values that are not finite, by file line and
    // in line order.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Values that are not finite 32-bit numbers (nan, inf, beyond 3.4e38): line 19 \"1e400\", "
                              "line 29 \"nan\", line 49 \"nan\", line 69 \"-3.5e38\", line 89 \"nan\"; the curves "
                              "holding them are refused by every operation and save");
    EXPECT_EQ(ui.messageIcons[0], FakeUi::Icon::Information);
    ui.messages.clear();

    // NaN never equals itself, so a plain == on vectors would call unchanged curves different.
    // This comparison counts NaNs at the same position as equal.
    const auto same = [](const std::vector<double> &a, const std::vector<double> &b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
                return false;
        return true;
    };
    // The resample and truncate answers stay set for every round that asks for them.
    ui.resample = [](CResampleValues &v) {
        v.step = 0.0005;
        return true;
    };
    ui.truncate = [](double &start, double &stop) {
        start = 0.005;
        stop = 0.05;
        return true;
    };
    const struct {
        const char *name;
        std::function<void()> run;
        const char *prefix; // of the line naming curve 1; curve 2 alike
    } cases[] = {
        {"CFC 60", [&] { doc.OnCfc(60); }, "P1-C1 Body / A (G): not filtered: "},
        {"FIR100", [&] { doc.OnFir100(); }, "P1-C1 Body / A (G): not filtered: "},
        {"derivative", [&] { doc.OnDerivative(); }, "Error Computing Derivative: P1-C1 Body / A (G): "},
        {"integral", [&] { doc.OnIntegrate(); }, "Error Computing Integral: P1-C1 Body / A (G): "},
        {"bias", [&] { doc.OnAutoRemoveY(); }, "P1-C1 Body / A (G): offset not removed: "},
        {"resample", [&] { doc.OnResample(); }, "P1-C1 Body / A (G): not resampled: "},
        {"truncate", [&] { doc.OnTruncate(); }, "P1-C1 Body / A (G): not truncated: "},
        {"scale Y",
         [&] {
             ui.labels.push_back("2");
             doc.OnScaleY();
         },
         "P1-C1 Body / A (G): not scaled: "},
        {"scale X",
         [&] {
             ui.labels.push_back("2");
             doc.OnScaleX();
         },
         "P1-C1 Body / A (G): not scaled: "},
        {"add Y",
         [&] {
             ui.labels.push_back("1");
             doc.OnAddConstantY();
         },
         "P1-C1 Body / A (G): not shifted: "},
        {"add X",
         [&] {
             ui.labels.push_back("0.01");
             doc.OnAddConstantX();
         },
         "P1-C1 Body / A (G): not shifted: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing and reticking gives each case all three curves, snapshotted just after.
        doc.SetSelection({});
        doc.SetSelection({0, 1, 2});
        const auto before = AllY();
        const std::vector<double> beforeX = doc.GetCurves()[0].Signal().GetX();
        ui.errorLists.clear();
        RunCommand(doc, c.run);
        // Reports go to the error list, not to a message box.
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        EXPECT_TRUE(same(Y(0), before[0]));
        EXPECT_TRUE(same(Y(1), before[1]));
        EXPECT_EQ(doc.GetCurves()[0].Signal().GetX(), beforeX);
        EXPECT_EQ(doc.GetCurves()[1].Signal().GetX(), beforeX);
        // The sound curve 2 is still processed: its Y or its X changes.
        EXPECT_TRUE(Y(2) != before[2] || doc.GetCurves()[2].Signal().GetX() != beforeX);
        // Curve 2 is marked modified after every case except truncate, which the test lets pass
        // unmarked.
        EXPECT_TRUE(doc.GetCurves()[2].Signal().IsModified() || std::string(c.name) == "truncate");
        ASSERT_EQ(ui.errorLists.size(), 1u);
        const auto &lines = ui.errorLists[0];
        ASSERT_GE(lines.size(), 2u);
        // Curve 1 holds nan at steps 10, 20 and 40, so three samples, the first at 10 ms. Curve 2
        // holds 1e400 at 5 ms and -3.5e38 at 30 ms, so two samples.
        EXPECT_EQ(lines[0], c.prefix + std::string("3 samples are not finite 32-bit numbers (the first at 10 ms)"));
        // Curve 2's expected prefix is curve 1's with the channel number and name swapped.
        const std::string second = Replace(Replace(c.prefix, "C1", "C2"), "A (G)", "B (G)");
        EXPECT_EQ(lines[1], second + "2 samples are not finite 32-bit numbers (the first at 5 ms)");
    }

    // Saves: nothing that is not a finite number is written as one.
    doc.SetSelection({});
    doc.SetSelection({0, 1, 2});
    ui.errorLists.clear();
    // One name per curve; only c.uds, for the sound curve, may be written.
    ui.saveFiles = {folder.File("a.uds"), folder.File("b.uds"), folder.File("c.uds")};
    RunCommand(doc, [&] { doc.OnSaveToUds(); });
    EXPECT_FALSE(fs::exists(folder.File("a.uds")));
    EXPECT_FALSE(fs::exists(folder.File("b.uds")));
    EXPECT_TRUE(fs::exists(folder.File("c.uds")));
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_EQ(ui.errorLists[0],
              (std::vector<std::string>{folder.File("a.uds") + ": not written, P1-C1 Body / A (G): 3 samples are not "
                                                               "finite 32-bit numbers (the first at 10 ms)",
                                        folder.File("b.uds") + ": not written, P1-C2 Body / B (G): 2 samples are not "
                                                               "finite 32-bit numbers (the first at 5 ms)"}));

    RunCommand(doc, [&] { doc.OnReload(); }); // one time axis again
    ui.saveFiles = {folder.File("all.txt")};
    // ASCII writes one file for all the curves, so it refuses as a whole with one message rather
    // than an error list.
    RunCommand(doc, [&] { doc.OnSaveToAscii(); });
    EXPECT_FALSE(fs::exists(folder.File("all.txt")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].rfind("Not saved: curves hold values that are not finite numbers.\nP1-C1 ", 0), 0u)
        << ui.messages[0];

    const std::string out = folder.File("conv");
    fs::create_directories(out);
    ui.errorLists.clear();
    ui.convert = [&](CConvertValues &v) {
        v.folder = out;
        return true;
    };
    RunCommand(doc, [&] { doc.OnConvertToUds(); });
    // Converted files are named header, then the parameter index, a dot and a three-digit channel
    // index, all counted from 0.
    EXPECT_FALSE(fs::exists(out + "/holes__0.000"));
    EXPECT_FALSE(fs::exists(out + "/holes__0.001"));
    EXPECT_TRUE(fs::exists(out + "/holes__0.002"));
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_EQ(ui.errorLists[0],
              (std::vector<std::string>{out + "/holes__0.000: not written, the curve holds values that are not finite "
                                              "32-bit numbers (file lines 29, 49, 89)",
                                        out + "/holes__0.001: not written, the curve holds values that are not finite "
                                              "32-bit numbers (file lines 19, 69)"}));
}

// A curve that cannot be put on a constant step is named with the reason by every
// operation that needs one; the derivative's error names its curve.
TEST_F(SorveltDocTest, OperationsNeedingAStepSayWhyACurveHasNone)
{
    MadymoContent content;
    content.parameters = {"Body"};
    content.channels = {"A (G)", "B (G)"};
    content.timesMs = {4.0, 3.0, 2.0, 1.0, 0.0}; // running backwards
    // The value depends only on the time index and the channel, so both curves hold distinct
    // numbers.
    content.value = [](std::size_t t, std::size_t, std::size_t c) { return double(t + c); };
    ASSERT_TRUE(WriteMadymoFile(folder.File("back.dat"), content));
    ASSERT_TRUE(doc.OpenDocument(folder.File("back.dat")));
    doc.SetSelection({0, 1});
    const auto before = AllY();
    ui.truncate = [](double &, double &) { return true; };
    const struct {
        const char *name;
        std::function<void()> run;
        const char *prefix;
    } cases[] = {
        {"FIR100", [&] { doc.OnFir100(); }, "P1-C1 Body / A (G): not filtered: "},
        {"derivative", [&] { doc.OnDerivative(); }, "Error Computing Derivative: P1-C1 Body / A (G): "},
        {"integral", [&] { doc.OnIntegrate(); }, "Error Computing Integral: P1-C1 Body / A (G): "},
        {"bias", [&] { doc.OnAutoRemoveY(); }, "P1-C1 Body / A (G): offset not removed: "},
        {"CFC 60", [&] { doc.OnCfc(60); }, "P1-C1 Body / A (G): not filtered: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.errorLists.clear();
        RunCommand(doc, c.run);
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        EXPECT_EQ(AllY(), before);
        ASSERT_EQ(ui.errorLists.size(), 1u);
        // The error list has one line per ticked curve, both refused.
        ASSERT_EQ(ui.errorLists[0].size(), 2u);
        // Only the start of the first line is fixed; the reason may carry on after it.
        EXPECT_EQ(ui.errorLists[0][0].rfind(c.prefix + std::string("the curve cannot be put on a constant time step"), 0),
                  0u)
            << ui.errorLists[0][0];
        EXPECT_NE(ui.errorLists[0][1].find("P1-C2 Body / B (G)"), std::string::npos);
    }
}

// A factor or result beyond the 32-bit range is refused as such, never as a factor
// "that is not finite".
TEST_F(SorveltDocTest, ScalingBeyondTheFloatRangeSaysTheResultWouldNotBeFinite)
{
    // 1 parameter and 2 channels, 10 points each.
    ASSERT_TRUE(doc.OpenDocument(WriteSimulation(folder.File("a.dat"), 1, 2, 10)));
    doc.SetSelection({0, 1});
    const auto before = AllY();
    // A factor that is itself beyond the float range gives one message box. A factor within range
    // whose products overflow gives an error-list line per curve with the count and the largest
    // result. 9e+38 is 1e38 times the curve's largest value, 9, and 2.7e+39 is 3e38 times 9.
    const struct {
        const char *factor;
        const char *message;   // one message, or
        const char *errorLine; // the first line of the error list
    } cases[] = {
        {"1e39", "The Y axis cannot be multiplied by 1e+39: the result would not be a finite 32-bit number.", ""},
        {"-1e39", "The Y axis cannot be multiplied by -1e+39: the result would not be a finite 32-bit number.", ""},
        {"1e38", "", "P1-C1 Body 1 / Ch1 (G): not scaled: 6 samples are too large for a file's 32-bit numbers "
                     "(largest 9e+38)"},
        {"3e38", "", "P1-C1 Body 1 / Ch1 (G): not scaled: 8 samples are too large for a file's 32-bit numbers "
                     "(largest 2.7e+39)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.factor);
        ui.messages.clear();
        ui.errorLists.clear();
        ui.labels.push_back(c.factor);
        RunCommand(doc, [&] { doc.OnScaleY(); });
        // An empty message string selects the error-list branch.
        if (*c.message) {
            EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
            EXPECT_TRUE(ui.errorLists.empty());
        } else {
            EXPECT_TRUE(ui.messages.empty());
            ASSERT_EQ(ui.errorLists.size(), 1u);
            EXPECT_EQ(ui.errorLists[0].front(), c.errorLine);
        }
        // Whichever branch runs, no stored value is left non-finite or beyond 3.5e38.
        for (const auto &y : AllY())
            for (double v : y)
                EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= 3.5e38);
    }
    // Reload returns the refused curves to the file's values.
    RunCommand(doc, [&] { doc.OnReload(); });
    EXPECT_EQ(AllY(), before);
}

// Curves finer than 0.1 ms are put on 0.1 ms for saving; one line says which, from
// which step, and that peaks may be lower.
TEST_F(SorveltDocTest, SavesOnTheSmallestStepSayWhichCurvesWereResampled)
{
    // 1000 points 0.001 ms apart span 0.999 ms, which on a 0.1 ms step gives the 10 points read
    // back below.
    ASSERT_TRUE(doc.OpenDocument(WriteSimulation(folder.File("fine.dat"), 1, 2, 1000, 0.001)));
    doc.SetSelection({0, 1});
    ui.saveFiles = {folder.File("a.uds"), folder.File("b.uds")};
    RunCommand(doc, [&] { doc.OnSaveToUds(); });
    const std::string note = "Resampled to the smallest step of 0.1 ms, so peaks may be lower: P1-C1 Body 1 / Ch1 (G) "
                             "from 0.001 ms, P1-C2 Body 1 / Ch2 (N) from 0.001 ms";
    // A single list with a single line names both curves and the step each came from.
    EXPECT_EQ(ui.errorLists, std::vector<std::vector<std::string>>{{note}});
    kx::CNSignal back;
    back.LoadUDSFile(folder.File("a.uds"));
    EXPECT_NEAR(back.GetDel(), 0.0001, 1e-9);
    EXPECT_EQ(back.GetNumberOfPoints(), 10);

    // Once on the step, a second save has nothing to say.
    ui.errorLists.clear();
    ui.saveFiles = {folder.File("a2.uds"), folder.File("b2.uds")};
    RunCommand(doc, [&] { doc.OnSaveToUds(); });
    EXPECT_TRUE(ui.errorLists.empty());

    const std::string out = folder.File("conv");
    fs::create_directories(out);
    ui.convert = [&](CConvertValues &v) {
        v.folder = out;
        return true;
    };
    RunCommand(doc, [&] { doc.OnConvertToUds(); });
    // Convert names the curves by their output file names instead of P-C labels.
    EXPECT_EQ(ui.errorLists, std::vector<std::vector<std::string>>{
                                 {"Resampled to the smallest step of 0.1 ms, so peaks may be lower: fine__0.000 from "
                                  "0.001 ms, fine__0.001 from 0.001 ms"}});
    // An operation that puts the curves on a step says the same.
    ui.errorLists.clear();
    // Reload first, so the curves are back on their fine step before the bias removal puts them on
    // 0.1 ms again.
    RunCommand(doc, [&] { doc.OnReload(); });
    RunCommand(doc, [&] { doc.OnAutoRemoveY(); });
    EXPECT_EQ(ui.errorLists, std::vector<std::vector<std::string>>{{note}});
    EXPECT_TRUE(ui.messages.empty());
}

// Convert asks once before it replaces files, keeps them on No, and stores a relative
// output folder as the absolute folder it wrote into.
TEST_F(SorveltDocTest, ConvertAsksBeforeReplacingAndStoresTheFolderAbsolute)
{
    ASSERT_TRUE(doc.OpenDocument(WriteSimulation(folder.File("run.dat"), 1, 2, 10)));
    struct WorkingFolder {
        fs::path before = fs::current_path();
        explicit WorkingFolder(const fs::path &to) { fs::current_path(to); }
        ~WorkingFolder() { fs::current_path(before); }
    } working(folder.Path());
    fs::create_directories(folder.Path() / "relconv");
    ui.convert = [](CConvertValues &v) {
        // A relative folder with a trailing slash, resolved against the working folder set above.
        v.folder = "relconv/";
        return true;
    };
    const fs::path written = folder.Path() / "relconv" / "run__0.001";
    RunCommand(doc, [&] { doc.OnConvertToUds(); });
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    // No output file existed yet, so nothing was asked.
    EXPECT_TRUE(ui.questions.empty());
    ASSERT_TRUE(fs::exists(written));
    EXPECT_EQ(fs::path(doc.GetOutputDir()), fs::absolute(folder.Path() / "relconv/"));
    EXPECT_TRUE(fs::path(doc.GetOutputDir()).is_absolute());

    // No keeps both existing files; Yes replaces them.
    std::ofstream(written) << "mine";
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        ui.questions.clear();
        // One answer is queued per round: No in the first, Yes in the second.
        ui.yesNo = {replace};
        RunCommand(doc, [&] { doc.OnConvertToUds(); });
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_NE(ui.questions[0].find("run__0.000"), std::string::npos) << ui.questions[0];
        EXPECT_NE(ui.questions[0].find("run__0.001"), std::string::npos) << ui.questions[0];
        // The content stays "mine" only when No was answered.
        EXPECT_EQ(ReadAll(written.string()) == "mine", !replace);
    }
    EXPECT_TRUE(ui.errorLists.empty());
}

TEST_F(SorveltDocTest, OperationsChangeEveryCurveAndReloadRestoresThem)
{
    ASSERT_TRUE(doc.OpenDocument(WriteSimulation(folder.File("a.dat"), 2, 3, 200)));
    // Ticking 4 then 0 puts curve 4 first; 2 parameters and 3 channels give curves 0 to 5.
    doc.SetSelection({4, 0});
    const auto before = AllY();
    ui.labels.push_back("2.5");
    RunCommand(doc, [&] { doc.OnScaleY(); });
    ASSERT_TRUE(ui.messages.empty());
    // At index 1, curve 4 read 111 and curve 0 read 1 before scaling by 2.5.
    EXPECT_NEAR(Y(0).at(1), 2.5 * 111.0, 1e-9);
    EXPECT_NEAR(Y(1).at(1), 2.5 * 1.0, 1e-9);
    EXPECT_TRUE(doc.GetCurves()[0].Signal().IsModified());
    EXPECT_EQ(ui.labelCaptions.back(), "Multiply Y Axis by Constant Value");
    ui.labels.push_back("1.0");
    RunCommand(doc, [&] { doc.OnAddConstantX(); });
    // Adding 1.0 moves curve 0's first time to 1.0. The chart keeps curves back to back, so that
    // time shows at slot 200, after curve 4's 200 points.
    EXPECT_NEAR(doc.GetCurves()[1].Signal().GetX().at(0), 1.0, 1e-12);
    EXPECT_NEAR(doc.GetChartX().at(200), 1.0, 1e-12);

    RunCommand(doc, [&] { doc.OnReload(); });
    EXPECT_EQ(AllY(), before);
    // Reload keeps the selection order and clears the modified mark.
    EXPECT_EQ(doc.GetCurves()[0].CurveNumber(), 4u);
    EXPECT_FALSE(doc.GetCurves()[0].Signal().IsModified());

    // The filter dialog is answered with class 60. Five operations then run in a row, and none may
    // raise a message.
    ui.filterClass = 60;
    RunCommand(doc, [&] { doc.OnFilter(); });
    RunCommand(doc, [&] { doc.OnDerivative(); });
    RunCommand(doc, [&] { doc.OnIntegrate(); });
    RunCommand(doc, [&] { doc.OnFir100(); });
    RunCommand(doc, [&] { doc.OnAutoRemoveY(); });
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_EQ(doc.GetCurveCount(), 2);
    // After the chain both curves still fill the packed arrays without padding beyond the longest
    // curve.
    EXPECT_EQ(doc.GetChartX().size(), std::size_t(2 * doc.GetPointsPerCurve()));
}

// Whatever an operation does to the curve, the subtitle shows the extremes of what it
// left, as a fresh look at the curve would give them.
TEST_F(SorveltDocTest, EveryOperationShowsTheExtremesOfItsResult)
{
    ASSERT_TRUE(doc.OpenDocument(WriteSimulation(folder.File("a.dat"), 1, 2, 200)));
    ui.resample = [](CResampleValues &v) {
        v.step = v.duration * 0.6; // two points, the last one short of the end
        return true;
    };
    ui.truncate = [](double &start, double &stop) {
        // Keeps the first quarter of the offered span.
        stop = start + (stop - start) / 4.0;
        return true;
    };
    const struct {
        const char *name;
        std::function<void()> run;
    } cases[] = {
        {"resample", [&] { doc.OnResample(); }},
        {"truncate", [&] { doc.OnTruncate(); }},
        {"scale Y",
         [&] {
             ui.labels.push_back("-2");
             doc.OnScaleY();
         }},
        {"add Y",
         [&] {
             ui.labels.push_back("7.5");
             doc.OnAddConstantY();
         }},
        {"add X",
         [&] {
             ui.labels.push_back("0.01");
             doc.OnAddConstantX();
         }},
        {"CFC 60", [&] { doc.OnCfc(60); }},
        {"derivative", [&] { doc.OnDerivative(); }},
        {"integral", [&] { doc.OnIntegrate(); }},
        {"bias", [&] { doc.OnAutoRemoveY(); }},
        {"FIR100", [&] { doc.OnFir100(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reticks curve 1 and reloads, so it starts from the file's values.
        doc.SetSelection({1});
        RunCommand(doc, [&] { doc.OnReload(); });
        const std::string before = doc.GetSubTitle();
        ASSERT_FALSE(before.empty());
        RunCommand(doc, c.run);
        ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
        const std::string shown = doc.GetSubTitle();
        // Rebuilding the texts from scratch must give the text the operation left, so no operation
        // leaves stale extremes.
        doc.BuildPlotTexts();
        EXPECT_EQ(shown, doc.GetSubTitle());
        // Every operation here changes this curve's extremes.
        EXPECT_NE(shown, before);
    }
}

// A curve the filter refuses is named in the error list and left as it was; the
// other curves are filtered.
TEST_F(SorveltDocTest, ScaleXThatWouldTurnTheTimesBackIsRefused)
{
    // Times running backwards cannot be made: the filters never see them.
    ASSERT_TRUE(doc.OpenDocument(WriteSimulation(folder.File("a.dat"), 2, 3, 200)));
    doc.SetSelection({0});
    const std::vector<double> times = doc.GetCurves()[0].Signal().GetX();
    // A negative factor would run the times backwards.
    ui.labels.push_back("-1");
    RunCommand(doc, [&] { doc.OnScaleX(); });
    // The times are left exactly as they were.
    EXPECT_EQ(doc.GetCurves()[0].Signal().GetX(), times);
    EXPECT_FALSE(kx::TimesGoBackwards(doc.GetCurves()[0].Signal().GetX()));
}

TEST_F(SorveltDocTest, FilterRefusesCurvesOneByOne)
{
    ASSERT_TRUE(doc.OpenDocument(WriteSimulation(folder.File("a.dat"), 2, 3, 200)));
    const struct {
        const char *name;
        std::function<void()> spoil; // makes curve 0 one the filter refuses
        const char *reason;
    } cases[] = {
        {"cut to two samples",
         [&] {
             // Truncation leaves curve 0 with too few points for the filter.
             ui.truncate = [](double &a, double &b) {
                 a = 0.0;
                 b = 0.00015;
                 return true;
             };
             RunCommand(doc, [&] { doc.OnTruncate(); });
         },
         "Too few data points"},

    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        doc.SetSelection({});
        doc.SetSelection({0});
        c.spoil();
        const std::vector<double> spoiled = Y(0);
        doc.SetSelection({0, 4}); // curve 4 comes fresh from the file
        const std::vector<double> fresh = Y(1);
        ui.errorLists.clear();
        ui.messages.clear();
        // OnFilter takes class 60 from the dialog answer; OnCfc takes 180 as its argument.
        for (const int filterClass : {60, 180}) {
            ui.filterClass = filterClass;
            if (filterClass == 60)
                RunCommand(doc, [&] { doc.OnFilter(); });
            else
                RunCommand(doc, [&] { doc.OnCfc(filterClass); });
            ASSERT_EQ(doc.GetCurves().size(), 2u);
            // The refused curve keeps its values and is not marked as filtered.
            EXPECT_EQ(Y(0), spoiled);
            EXPECT_NE(doc.GetCurves()[0].Signal().GetStatus(), "FILTERED");
            EXPECT_NE(Y(1), fresh);
            EXPECT_EQ(doc.GetCurves()[1].Signal().GetFilterClass(), 60);
            EXPECT_TRUE(doc.GetCurves()[1].Signal().IsModified());
        }
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        // One error list per filter run, each naming only curve 0 with its reason.
        ASSERT_EQ(ui.errorLists.size(), 2u);
        for (const auto &list : ui.errorLists) {
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list[0].rfind("P1-C1 Body 1 / Ch1 (G): not filtered", 0), 0u) << list[0];
            EXPECT_NE(list[0].find(c.reason), std::string::npos) << list[0];
        }
    }
}

// Convert checks the folder once before it starts, collects failures in one list,
// and leaves the packed arrays alone.
TEST_F(SorveltDocTest, ConvertChecksTheFolderAndKeepsThePlot)
{
    ASSERT_TRUE(doc.OpenDocument(WriteSimulation(folder.File("run.dat"), 3, 4, 10)));
    doc.SetSelection({1});
    const auto x = doc.GetChartX();

    // A folder that does not exist is refused with one message before any progress starts.
    ui.convert = [&](CConvertValues &v) {
        v.folder = folder.File("nowhere");
        return true;
    };
    RunCommand(doc, [&] { doc.OnConvertToUds(); });
    ASSERT_EQ(ui.convertShown.size(), 1u);
    // The dialog is offered every parameter and channel as 1-based ranges, and the file's name
    // plus an underscore as the header.
    EXPECT_EQ(ui.convertShown[0].parameters, "1-3");
    EXPECT_EQ(ui.convertShown[0].channels, "1-4");
    EXPECT_EQ(ui.convertShown[0].header, "run_");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("does not exist"), std::string::npos);
    EXPECT_EQ(ui.progressBegun, 0);

    const std::string out = folder.File("out");
    fs::create_directories(out);
    ui.convert = [&](CConvertValues &v) {
        // The lists count from 1 while the names count from 0. "3-2" gives parameters 2 and 1 even
        // though it runs backwards, and "1, 4, 9" gives channels 0 and 3; channel 9 lies beyond
        // the 4 channels and adds no message or error.
        v.parameters = "3-2";
        v.channels = "1, 4, 9";
        v.folder = out;
        return true;
    };
    RunCommand(doc, [&] { doc.OnConvertToUds(); });
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.errorLists.empty());
    EXPECT_EQ(ui.progressBegun, 1);
    EXPECT_EQ(ui.progressEnded, 1);
    // Progress texts come in parameter-then-channel order, one per file written.
    EXPECT_EQ(ui.progressTexts, (std::vector<std::string>{"run__1.000", "run__1.003", "run__2.000", "run__2.003"}));
    kx::CNSignal back;
    back.LoadUDSFile(out + "/run__2.003");
    EXPECT_NEAR(back.GetY().at(0), 230.0, 1e-4);
    EXPECT_EQ(doc.GetOutputDir(), out);

    // A bad list is refused before anything is written.
    ui.convert = [&](CConvertValues &v) {
        // "1-x" is not a range, so nothing is written and progress never begins.
        v.channels = "1-x";
        v.folder = out;
        return true;
    };
    RunCommand(doc, [&] { doc.OnConvertToUds(); });
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.progressBegun, 1);

    // The plot is as it was, and Plot Labels reads the same arrays.
    EXPECT_EQ(doc.GetChartX(), x);
    EXPECT_EQ(doc.GetCurveCount(), 1);
    EXPECT_EQ(doc.GetChartX().size(), std::size_t(doc.GetPointsPerCurve()));
    ui.plotLabels = [](CPlotLabels &l) {
        l.title = "Mine";
        return true;
    };
    RunCommand(doc, [&] { doc.OnPlotLabels(); });
    EXPECT_EQ(doc.GetTitle(), "Mine");
    // The labels dialog was shown the current Y label, N.
    EXPECT_EQ(ui.labelsShown.at(0).yLabel, "N");

    // Cancel in the progress window starts no further file: those under way finish.
    ui.cancelProgressAt = 2;
    ui.progressTexts.clear();
    ui.convert = [&](CConvertValues &v) {
        v.folder = folder.Str();
        return true;
    };
    RunCommand(doc, [&] { doc.OnConvertToUds(); });
    std::size_t written = 0;
    for (int p = 0; p < 3; ++p)
        for (int c = 0; c < 4; ++c)
            written += fs::exists(folder.File("run__" + std::to_string(p) + ".00" + std::to_string(c))) ? 1 : 0;
    // The first file is always among those written, and the last one, run__2.003, is not.
    EXPECT_TRUE(fs::exists(folder.File("run__0.000")));
    EXPECT_EQ(written, std::size_t(2 + kConversionWorkers - 1));
    EXPECT_FALSE(fs::exists(folder.File("run__2.003")));
    // Each written file has exactly one progress text.
    EXPECT_EQ(ui.progressTexts.size(), written);
}

TEST_F(SorveltDocTest, SaveZoomIsKeptInTheSettings)
{
    // Save Zoom starts on.
    EXPECT_TRUE(doc.GetSaveZoom());
    RunCommand(doc, [&] { doc.OnSaveZoom(); });
    EXPECT_FALSE(doc.GetSaveZoom());
    // A second document built on the same settings reads the toggled value, so the setting was
    // stored there.
    CSorveltDoc again(&ui, settings.Program());
    EXPECT_FALSE(again.GetSaveZoom());
}

int main(int argc, char **argv)
{
    // Built before any test so the document and its Qt objects have an application. QApplication
    // takes out the arguments it recognises before gtest parses the rest.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
