/*
 * Exercises the document's export commands against files written into a temporary folder: UDS,
 * ASCII, ImageExpress tables, clipboard copy, hit lists and X-Y signal creation. Each fixture test
 * loads signals through SelectFiles and queues on the FakeUi the answers a dialog would give, such
 * as save paths, folders, yes/no and callbacks. It then runs one On... command and checks the
 * files written, the messages and error lists the fake recorded, the remembered output folder and
 * the Updated hints. The BrowsedFolder tests build their own document and view to check that a
 * save into the browsed folder relists it and keeps the selection, current item and scroll
 * position.
 */
#include "Pellora/document/CPelloraDoc.h"
#include "Pellora/views/CPelloraView.h"

#include "signal/CPoints.h"
#include "signal/CUDSFile.h"
#include "signal/TimeStep.h"
#include "support/PelloraTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <fstream>
#include <sstream>

using namespace pellora;
using namespace pelloratest;
namespace fs = std::filesystem;

namespace {

// Returns the whole file as bytes. Binary mode keeps "\r\n" as written, which the byte comparisons
// and the ImageExpress header check rely on; a file that cannot be opened yields an empty string.
std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lines of a text, without their ends ("\n" or "\r\n").
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    // getline splits on '\n' only, so a "\r\n" file leaves a trailing '\r', which is dropped here.
    // A last line without an end is still returned, and a final newline adds no empty line.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Built fresh for each test: scratch settings, a temporary folder holding the inputs and the "out"
// subfolder, a fake UI that records every request, and a document bound to both. settings and ui
// are declared before doc, so they exist before the document's initializer uses them and outlive
// it.
class ExportTest : public ::testing::Test {
protected:
    ExportTest()
        : doc(&ui, settings.Program())
    {
        // Records each Updated hint so a test can check which refresh a command asked for; Load
        // clears the list so only the command's own hints remain.
        QObject::connect(&doc, &CPelloraDoc::Updated, [this](UpdateHint hint) { hints.push_back(hint); });
        // A folder that does not exist, so a test can tell whether a command replaced the
        // remembered folder (it then becomes Out() + "/") or kept it.
        doc.SetOutputDir("/nowhere/");
    }

    // Writes a UDS file with the given samples into the temporary folder, or into its subfolder
    // sub, creating folders as needed, and returns the path for Load.
    std::string Values(const std::string &name, const ValueSignal &s, const std::string &sub = {})
    {
        const fs::path dir = sub.empty() ? folder.Path() : folder.Path() / sub;
        fs::create_directories(dir);
        const std::string path = (dir / name).string();
        WriteUdsValues(path, s);
        return path;
    }
    // Selects exactly these paths and checks that one signal is held per path. Clearing hints
    // afterwards keeps load-time updates out of later checks.
    void Load(const std::vector<std::string> &paths)
    {
        ASSERT_TRUE(doc.SelectFiles(paths));
        ASSERT_EQ(doc.GetSignals().size(), paths.size());
        hints.clear();
    }
    // Path of the "out" subfolder, created on demand, or of a file in it. The folder form has no
    // trailing slash, which is why the remembered folder is expected as Out() + "/".
    std::string Out(const std::string &name = {})
    {
        const fs::path dir = folder.Path() / "out";
        fs::create_directories(dir);
        return name.empty() ? dir.string() : (dir / name).string();
    }

    ScratchSettings settings;
    TempFolder folder;
    FakeUi ui;
    CPelloraDoc doc;
    std::vector<UpdateHint> hints;
};

} // namespace

// ---- UDS ------------------------------------------------------------------------

TEST_F(ExportTest, SaveAsUdsWritesTheFirstSignalAndRemembersTheFolder)
{
    // Two signals are loaded, but only the first is written, and its base name is the proposed
    // name.
    Load({Values("first.uds", {.y = {1, 2, 3}, .step = 0.001}), Values("second.uds", {.y = {4, 5, 6}})});
    ui.saveFiles.push_back(Out("copy.uds"));
    doc.OnSaveAsUds();
    ASSERT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_EQ(ui.saveRequests[0].title, "Save As UDS File");
    EXPECT_EQ(ui.saveRequests[0].proposedName, "first");
    // The dialog starts in the remembered folder, which is still the constructor's value.
    EXPECT_EQ(ui.saveRequests[0].startFolder, "/nowhere/");
    kx::CNSignal back;
    back.LoadUDSFile(Out("copy.uds"));
    EXPECT_EQ(back.GetY(), (std::vector<double>{1, 2, 3}));
    // A successful save remembers the file's folder, with a trailing slash.
    EXPECT_EQ(doc.GetOutputDir(), Out() + "/");

    // A failed write keeps the folder setting and says why.
    ui.saveFiles.push_back(folder.File("missing/x.uds"));
    // The missing subfolder makes the write fail. One message is expected, and the folder stays
    // "out" rather than becoming the missing folder.
    doc.OnSaveAsUds();
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(doc.GetOutputDir(), Out() + "/");
}

// Compares SaveSignalAsUds with the library's SaveToUDSFile for two signals: a UDS one with a
// negative first point and an axis, and one read from a two-column text file with uneven times.
// The modified flag, status and clip value are set first, so those header fields are compared too.
TEST_F(ExportTest, UdsWriterMatchesTheLibrarySaveByteForByte)
{
    WriteText(folder.File("xy.txt"), "0 1\n0.5 2\n2 -3\n");
    Load({Values("y.uds", {.y = {1.25, -2, 3, 4}, .step = 0.001, .firstPoint = -1, .axis = "XG"}),
          folder.File("xy.txt")});
    for (const kx::CNSignalPtr &s : doc.GetSignals()) {
        s->SetModified(true);
        s->SetStatus("FILTERED");
        s->SetChestClip(12.5);
        s->SaveToUDSFile(Out("library.uds"));
        CPelloraDoc::SaveSignalAsUds(*s, Out("ours.uds"));
        EXPECT_EQ(ReadAll(Out("ours.uds")), ReadAll(Out("library.uds"))) << s->GetFileName();
    }
}

TEST_F(ExportTest, SaveAllWritesEverySignalAndRefusesCollidingTargets)
{
    // Hit-list mode: the same name from two folders would land on one file.
    const std::string a1 = Values("same.uds", {.y = {1, 2, 3}}, "one");
    // Both same.uds files would go to Out()/same.uds, so neither is written and one error names
    // it. other.uds collides with nothing and is saved.
    const std::string a2 = Values("same.uds", {.y = {7, 8, 9}}, "two");
    const std::string b = Values("other.uds", {.y = {4, 5, 6}});
    Load({a1, a2, b});
    ui.folders.push_back(Out());
    doc.OnSaveAllUds();
    // The folder dialog is asked once, with this title.
    EXPECT_EQ(ui.folderTitles, std::vector<std::string>{"Select a folder to save selected UDS files"});
    EXPECT_FALSE(fs::exists(Out("same.uds")));
    kx::CNSignal back;
    back.LoadUDSFile(Out("other.uds"));
    EXPECT_EQ(back.GetY(), (std::vector<double>{4, 5, 6}));
    ASSERT_EQ(ui.errorLists.size(), 1u);
    ASSERT_EQ(ui.errorLists[0].size(), 1u);
    EXPECT_NE(ui.errorLists[0][0].find("same.uds"), std::string::npos);
    // Not every signal was saved: the folder is not remembered.
    EXPECT_EQ(doc.GetOutputDir(), "/nowhere/");
}

// For each combining operation, the first held signal afterwards is saved under the operation's
// short name rather than an input's name. This lets the saves go into the inputs' own folder
// without touching head_accel_x.uds.
TEST_F(ExportTest, ACombinedSignalIsSavedUnderItsOwnName)
{
    struct Case {
        int code;
        const char *name;
    };
    for (const Case c : {Case{CPelloraDoc::OpAverage, "AVG"}, Case{CPelloraDoc::OpSum, "SUM"},
                         Case{CPelloraDoc::OpResultant, "RES"}}) {
        SCOPED_TRACE(c.name);
        // Reset between cases, so each case starts with no signals; the inputs are written again
        // before loading.
        doc.Reset();
        const std::string x = Values("head_accel_x.uds", {.y = {3, 0, 6}});
        const std::string y = Values("head_accel_y.uds", {.y = {4, 2, 8}});
        const std::string inputBytes = ReadAll(x);
        Load({x, y});
        ASSERT_TRUE(doc.RunOperation(c.code));
        const std::vector<double> result = doc.GetSignals().front()->GetY();

        // Saved into the inputs' own folder, nothing is replaced and nothing asked.
        ui.folders.push_back(folder.Str());
        doc.OnSaveAllUds();
        ui.folders.push_back(folder.Str());
        doc.OnSaveAsAscii();
        // An empty path is queued as the answer; only the proposed name of this request is
        // checked.
        ui.saveFiles.push_back({});
        doc.OnSaveAsUds();
        // None of the three saves asks a replace question, and the input file's bytes are
        // unchanged.
        EXPECT_TRUE(ui.questions.empty());
        EXPECT_EQ(ReadAll(x), inputBytes);
        kx::CNSignal back;
        back.LoadUDSFile(folder.File(std::string(c.name) + ".uds"));
        EXPECT_EQ(back.GetY(), result);
        EXPECT_TRUE(fs::exists(folder.File(std::string(c.name) + ".txt")));
        EXPECT_FALSE(fs::exists(folder.File("head_accel_x.txt")));
        ASSERT_FALSE(ui.saveRequests.empty());
        EXPECT_EQ(ui.saveRequests.back().proposedName, c.name);
        // The outputs are removed, so the next case's OnSaveAllUds does not find them in the way
        // and ask to replace them.
        fs::remove(folder.File(std::string(c.name) + ".uds"));
        fs::remove(folder.File(std::string(c.name) + ".txt"));
    }
}

// Two of the three targets already exist, and one question names both. Answering no skips just
// those two; answering yes replaces them and then remembers the folder.
TEST_F(ExportTest, SaveAllAsksOnceBeforeReplacingFiles)
{
    Load({Values("a.uds", {.y = {1, 2, 3}}), Values("b.uds", {.y = {4, 5, 6}}), Values("c.uds", {.y = {7, 8, 9}})});
    WriteText(Out("a.uds"), "old a");
    WriteText(Out("b.uds"), "old b");
    ui.folders.push_back(Out());
    // false answers the replace question with no.
    ui.yesNo.push_back(false);
    doc.OnSaveAllUds();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_NE(ui.questions[0].find("a.uds"), std::string::npos);
    EXPECT_NE(ui.questions[0].find("b.uds"), std::string::npos);
    EXPECT_EQ(ReadAll(Out("a.uds")), "old a");
    EXPECT_EQ(ReadAll(Out("b.uds")), "old b");
    // c.uds had nothing in its way, so it is written despite the no.
    EXPECT_TRUE(fs::exists(Out("c.uds")));

    ui.folders.push_back(Out());
    ui.yesNo.push_back(true);
    doc.OnSaveAllUds();
    // All three targets exist now, so the second run asks one more question.
    EXPECT_EQ(ui.questions.size(), 2u);
    kx::CNSignal back;
    back.LoadUDSFile(Out("a.uds"));
    EXPECT_EQ(back.GetY(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(doc.GetOutputDir(), Out() + "/");
}

// Both folder exports check the chosen folder before writing and report it with a trailing slash.
// Two identical answers are queued, one per command.
TEST_F(ExportTest, FolderExportsRefuseAMissingFolder)
{
    Load({Values("a.uds", {.y = {1, 2, 3}})});
    ui.folders = {folder.File("missing"), folder.File("missing")};
    doc.OnSaveAllUds();
    doc.OnSaveAsAscii();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Invalid Path:\n" + folder.File("missing") + "/",
                                                     "Invalid Path:\n" + folder.File("missing") + "/"}));
}

// ---- ASCII ----------------------------------------------------------------------

TEST_F(ExportTest, AsciiNamesAndLines)
{
    // The three expectations fit this rule: the ".uds" part is removed, the remaining dots become
    // underscores and ".txt" is added. For example, "a.uds.bak" becomes "a.bak" and then
    // "a_bak.txt".
    EXPECT_EQ(CPelloraDoc::AsciiFileNameFor("v1.head.uds"), "v1_head.txt");
    EXPECT_EQ(CPelloraDoc::AsciiFileNameFor("plain"), "plain.txt");
    EXPECT_EQ(CPelloraDoc::AsciiFileNameFor("a.uds.bak"), "a_bak.txt");

    Load({Values("v1.head.uds", {.y = {1.5, -2.25, 3}, .step = 0.001, .firstPoint = 2})});
    ui.folders.push_back(Out());
    doc.OnSaveAsAscii();
    // Each time is the point index times the step: first point 2 at 1 ms gives 0.002, 0.003 and
    // 0.004. Time and value are tab-separated, lines end in "\n", and there is no header.
    EXPECT_EQ(ReadAll(Out("v1_head.txt")), "0.002\t1.5\n0.003\t-2.25\n0.004\t3\n");
    EXPECT_EQ(doc.GetOutputDir(), Out() + "/");
    EXPECT_TRUE(ui.errorLists.empty());
}

TEST_F(ExportTest, AsciiNeverWritesTwoSignalsToOneFile)
{
    // "a.b.uds" and "a_b.uds" both map to a_b.txt, so neither is written and the existing a_b.txt
    // keeps its text. c.txt gets times 0 and 1.
    Load({Values("a.b.uds", {.y = {1, 2, 3}}), Values("a_b.uds", {.y = {4, 5, 6}}), Values("c.uds", {.y = {7, 8}})});
    WriteText(Out("a_b.txt"), "keep me");
    ui.folders.push_back(Out());
    doc.OnSaveAsAscii();
    EXPECT_EQ(ReadAll(Out("a_b.txt")), "keep me");
    EXPECT_EQ(ReadAll(Out("c.txt")), "0\t7\n1\t8\n");
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_NE(ui.errorLists[0][0].find("a_b.txt"), std::string::npos);
    // The colliding pair is refused before any question is asked.
    EXPECT_TRUE(ui.questions.empty());
}

// Three signals test the text precision: a step with no short decimal form, a nanosecond step, and
// values near the float maximum. Each time and value read back must equal the held one after both
// are converted to float, and the times must stay evenly spaced at the signal's step.
TEST_F(ExportTest, AsciiReadsBackTheSame32BitTimesAndValues)
{
    struct Case {
        const char *name;
        double step;
        double scale;
    } cases[] = {{"rate25600.uds", 1.0 / 25600.0, 1.0}, {"del1e-9.uds", 1e-9, 1.0}, {"big.uds", 1e-4, 3e38}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> y;
        for (int i = 0; i < 1000; ++i)
            y.push_back(c.scale * std::sin(i * 0.0123) / 3.0);
        doc.Reset();
        Load({Values(c.name, {.y = y, .step = c.step, .firstPoint = -7})});
        ui.folders.push_back(Out());
        doc.OnSaveAsAscii();
        ASSERT_TRUE(ui.errorLists.empty());
        kx::CPoints points;
        // The text file is named from the stem, which here has no inner dots.
        points.ReadFile(Out(fs::path(c.name).stem().string() + ".txt"));
        const kx::CNSignal &s = *doc.GetSignals()[0];
        ASSERT_EQ(points.GetCount(), s.GetY().size());
        std::vector<double> times;
        for (std::size_t i = 0; i < points.GetCount(); ++i) {
            const auto &p = *points.GetPoints()[i];
            ASSERT_EQ(static_cast<float>(p.GetX()), static_cast<float>(s.GetX()[i])) << i;
            ASSERT_EQ(static_cast<float>(p.GetY()), static_cast<float>(s.GetY()[i])) << i;
            times.push_back(p.GetX());
        }
        EXPECT_TRUE(kx::TimesEvenlySpaced(times, s.GetDel()));
    }
}

TEST_F(ExportTest, AsciiRefusesValuesThatAreNotFiniteNamingTheFile)
{
    // Two of the four samples are made infinite after loading, so the check happens at export
    // time. The file is not written, and one error names the target and the count.
    ValueSignal bad{.y = {1.0, 2.0, 3.0, 4.0}};
    Load({Values("inf.uds", bad)});
    std::vector<double> y = doc.GetSignals()[0]->GetY();
    y[1] = std::numeric_limits<double>::infinity();
    y[2] = -std::numeric_limits<double>::infinity();
    doc.GetSignals()[0]->SetYData(y);
    ui.folders.push_back(Out());
    doc.OnSaveAsAscii();
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_EQ(ui.errorLists[0], std::vector<std::string>{Out("inf.txt") + ": 2 samples are infinite; not saved"});
    EXPECT_FALSE(fs::exists(Out("inf.txt")));
}

TEST_F(ExportTest, AsciiWriteFailureNamesTheFile)
{
    Load({Values("a.uds", {.y = {1, 2, 3}})});
    // A folder in the way of the file: the rename over it fails.
    fs::create_directories(Out("a.txt"));
    ui.folders.push_back(Out());
    // A yes is queued for any replace question about the directory in the way. The failure is
    // still reported with the path, and the remembered folder is kept.
    ui.yesNo.push_back(true);
    doc.OnSaveAsAscii();
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_EQ(ui.errorLists[0], std::vector<std::string>{"Failure to write file: " + Out("a.txt")});
    EXPECT_EQ(doc.GetOutputDir(), "/nowhere/");
}

// ---- ImageExpress ---------------------------------------------------------------

TEST_F(ExportTest, ImageExpressAlignsSignalsOfDifferentSteps)
{
    // 0 .. 2 ms at 1 ms and at 0.5 ms, in both orders: both end on the 0.5 ms step.
    const std::string coarse = Values("coarse sig.uds", {.y = {1, 2, 3}, .step = 0.001});
    // The coarse signal is interpolated at the 0.5 ms times: 1.5 lies between 1 and 2, and 2.5
    // between 2 and 3, as in the expected rows.
    const std::string fine = Values("fine.uds", {.y = {10, 11, 12, 13, 14}, .step = 0.0005});
    const std::vector<std::string> rows = {"0.000000\t1.000000\t10.000000", "0.000500\t1.500000\t11.000000",
                                           "0.001000\t2.000000\t12.000000", "0.001500\t2.500000\t13.000000",
                                           "0.002000\t3.000000\t14.000000"};
    for (bool coarseFirst : {true, false}) {
        SCOPED_TRACE(coarseFirst);
        doc.Reset();
        Load(coarseFirst ? std::vector<std::string>{coarse, fine} : std::vector<std::string>{fine, coarse});
        ui.saveFiles.push_back(Out("ie.txt"));
        doc.OnSaveAsImageExpress();
        const std::string text = ReadAll(Out("ie.txt"));
        // The first 44 characters are the header line up to its "\r", which shows the file uses
        // "\r\n" ends; Lines strips them for the row checks.
        EXPECT_EQ(text.substr(0, 44), "; Generated by Pellora Save as ImageExpress\r");
        const std::vector<std::string> lines = Lines(text);
        ASSERT_EQ(lines.size(), 7u) << text;
        // The second line lists the file names in signal order with spaces removed, so "coarse
        // sig.uds" appears as "coarsesig.uds".
        EXPECT_EQ(lines[1], coarseFirst ? "; coarsesig.uds\tfine.uds" : "; fine.uds\tcoarsesig.uds");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string expected = rows[i];
            if (!coarseFirst) {
                // Columns in signal order: the fine one first.
                const auto t1 = expected.find('\t');
                const auto t2 = expected.find('\t', t1 + 1);
                // Swaps the two value columns. The row is rebuilt as the time, then everything
                // from the second tab (the fine value), then the first value column with its
                // leading tab.
                expected = expected.substr(0, t1) + expected.substr(t2) + expected.substr(t1, t2 - t1);
            }
            EXPECT_EQ(lines[2 + i], expected) << i;
        }
        // The held coarse signal is now on the common step.
        for (const auto &s : doc.GetSignals())
            EXPECT_NEAR(s->GetDel(), 0.0005, 1e-9);
        // Exactly one Plot hint, since the resampling changed a held signal.
        EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::Plot});
        hints.clear();
    }
}

// Rows run on the shared 0.5 s step from the earliest start to the latest end. late starts at 4 ×
// 0.5 = 2.0 s. A signal with no sample at a row's time leaves its cell empty, so a missing last
// column shows as a trailing tab.
TEST_F(ExportTest, ImageExpressRowsRunFromTheFirstStartToTheLastEnd)
{
    // 3 points from 0 s and 5 points from 0 s; then a signal starting later.
    Load({Values("three.uds", {.y = {1, 2, 3}, .step = 0.5}), Values("five.uds", {.y = {5, 6, 7, 8, 9}, .step = 0.5}),
          Values("late.uds", {.y = {40, 41}, .step = 0.5, .firstPoint = 4})});
    ui.saveFiles.push_back(Out("rows.txt"));
    doc.OnSaveAsImageExpress();
    const std::vector<std::string> lines = Lines(ReadAll(Out("rows.txt")));
    const std::vector<std::string> expected = {
        "0.000000\t1.000000\t5.000000\t", "0.500000\t2.000000\t6.000000\t",  "1.000000\t3.000000\t7.000000\t",
        "1.500000\t\t8.000000\t",         "2.000000\t\t9.000000\t40.000000", "2.500000\t\t\t41.000000",
    };
    // Two header lines come before the six rows, from 0 to 2.5 s.
    ASSERT_EQ(lines.size(), 2 + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[2 + i], expected[i]) << i;
    // Nothing had to be interpolated: the held signals are untouched.
    for (const auto &s : doc.GetSignals())
        EXPECT_FALSE(s->IsModified());
    EXPECT_TRUE(hints.empty());
}

TEST_F(ExportTest, ImageExpressCancelOrFailureLeavesFileAndSignals)
{
    // Uneven times give no step: the step dialog is asked.
    WriteText(folder.File("p.txt"), "0 1\n0.5 2\n2 3\n");
    Load({folder.File("p.txt")});
    const std::string existing = Out("keep.txt");
    WriteText(existing, "precious\r\n");
    ui.saveFiles.push_back(existing);
    double askedDuration = -1;
    // The step callback gets the duration first. Returning false cancels the export, so the
    // existing file keeps its bytes.
    ui.exportStep = [&](double duration, double, int, double &) {
        askedDuration = duration;
        return false;
    };
    doc.OnSaveAsImageExpress();
    // The duration is the last time minus the first: 2 - 0 = 2.
    EXPECT_DOUBLE_EQ(askedDuration, 2.0);
    EXPECT_EQ(ReadAll(existing), "precious\r\n");

    // X running backwards cannot be interpolated: nothing is written, nothing changes.
    doc.Reset();
    WriteText(folder.File("back.txt"), "2 1\n1 2\n0 3\n");
    Load({folder.File("back.txt")});
    ui.saveFiles.push_back(existing);
    // A step is supplied this time, so the failure comes from the backward X. It is reported with
    // the file name, X stays 2, 1, 0 and the folder is not remembered.
    ui.exportStep = [](double, double, int, double &step) {
        step = 0.5;
        return true;
    };
    doc.OnSaveAsImageExpress();
    EXPECT_EQ(ReadAll(existing), "precious\r\n");
    EXPECT_EQ(doc.GetSignals().front()->GetX(), (std::vector<double>{2, 1, 0}));
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_NE(ui.errorLists[0][0].find("back.txt"), std::string::npos);
    EXPECT_EQ(doc.GetOutputDir(), "/nowhere/");
}

// ---- Copy Data ------------------------------------------------------------------

TEST_F(ExportTest, CopyDataWithUnequalLengths)
{
    const std::string a = Values("a.uds", {.y = {1, 2}, .step = 0.5});
    const std::string b = Values("b.uds", {.y = {5, 6, 7}, .step = 0.5});
    Load({a, b});
    // With headers on, each signal has a name cell and an empty cell, followed by its time and
    // value columns. Rows end in "\r\n", and the shorter signal leaves its two cells empty in the
    // later rows.
    doc.OnCopyData();
    ASSERT_EQ(ui.clipboard.size(), 1u);
    EXPECT_EQ(ui.clipboard[0], a + "\t\t" + b +
                                   "\t\r\n"
                                   "0.000000\t1.000000\t0.000000\t5.000000\r\n"
                                   "0.500000\t2.000000\t0.500000\t6.000000\r\n"
                                   "\t\t1.000000\t7.000000\r\n");
    // Column headers off: the numbers come first; the longer signal first.
    doc.Reset();
    Load({b, a});
    // The options callback replaces the dialog's values with these; the expected text below shows
    // that headers are then left out.
    CPlottingOptionValues off{false, true, 0, "/tmp"};
    ui.options = [&off](CPlottingOptionValues &v) {
        v = off;
        return true;
    };
    doc.OnOptions();
    doc.OnCopyData();
    EXPECT_EQ(ui.clipboard[1], "0.000000\t5.000000\t0.000000\t1.000000\r\n"
                               "0.500000\t6.000000\t0.500000\t2.000000\r\n"
                               "1.000000\t7.000000\t\t\r\n");
    // If the clipboard refuses the text, one message is shown.
    ui.clipboardWorks = false;
    doc.OnCopyData();
    EXPECT_EQ(ui.messages.size(), 1u);
}

// ---- hit lists ------------------------------------------------------------------

TEST_F(ExportTest, HitListSavesReadBackByTheHitListReader)
{
    const std::string a = Values("a.uds", {.y = {1, 2}});
    const std::string b = Values("b.uds", {.y = {1, 2}});
    const std::string c = Values("c.uds", {.y = {1, 2}});
    // Browsing the folder lists a, b and c; only b is then selected.
    doc.OpenDirectory(folder.Str());
    Load({b});
    const std::string list = Out("list.hit");
    ui.hitListFiles.push_back({list, false});
    // Save As a HitList writes every listed file, one path per line, not just the selection.
    doc.OnSaveAsHitList();
    EXPECT_EQ(ReadAll(list), a + "\n" + b + "\n" + c + "\n");
    EXPECT_EQ(doc.GetOutputDir(), Out() + "/");

    // The true flag appends, so b's path is added after the three existing lines, giving four.
    ui.hitListFiles.push_back({list, true});
    doc.OnSaveSelectedAsHitList();
    CPelloraDoc reader(&ui, settings.Program());
    ASSERT_TRUE(reader.ReadHitList(list));
    // Read back as a set of paths: the appended line is a path already listed.
    EXPECT_EQ(reader.GetFileNames(), (std::vector<std::string>{a, b, c}));
    EXPECT_EQ(Lines(ReadAll(list)).size(), 4u);

    // Replacing instead of appending; an unwritable target says so and keeps the setting.
    ui.hitListFiles.push_back({list, false});
    doc.OnSaveSelectedAsHitList();
    EXPECT_EQ(ReadAll(list), b + "\n");
    // The remembered folder is reset, so that keeping it after the failure can be seen.
    doc.SetOutputDir("/nowhere/");
    ui.hitListFiles.push_back({folder.File("no/such/list.hit"), false});
    // The target folder does not exist, so the write fails with a message naming the path.
    doc.OnSaveAsHitList();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("no/such/list.hit"), std::string::npos);
    EXPECT_EQ(doc.GetOutputDir(), "/nowhere/");
}

// Runs the two hit-list actions through the view's context menu, found by their exact text.
// trigger returns false if the action is missing, and flags a failure if it is disabled.
TEST_F(ExportTest, ListMenuSavesHitLists)
{
    const std::string a = Values("a.uds", {.y = {1, 2}});
    doc.OpenDirectory(folder.Str());
    CPelloraView view(doc);
    const auto trigger = [&view](const QString &text) {
        // The menu is built anew on each call, so its actions reflect the document's mode at that
        // moment; unique_ptr frees it when trigger returns.
        std::unique_ptr<QMenu> menu(view.BuildContextMenu(nullptr));
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                EXPECT_TRUE(action->isEnabled()) << text.toStdString();
                action->trigger();
                return true;
            }
        }
        return false;
    };
    ui.hitListFiles.push_back({Out("dir.hit"), false});
    ASSERT_TRUE(trigger("Save As a HitList ..."));
    EXPECT_EQ(ReadAll(Out("dir.hit")), a + "\n");

    // The second action is triggered in hit-list mode, with a selected.
    doc.SwitchToHitListMode();
    Load({a});
    ui.hitListFiles.push_back({Out("sel.hit"), false});
    ASSERT_TRUE(trigger("Save Selected As a Hitlist..."));
    EXPECT_EQ(ReadAll(Out("sel.hit")), a + "\n");
}

// ---- the browsed folder after a save --------------------------------------------

TEST(BrowsedFolder, FilesSavedIntoItAreListedAndTheSelectionStays)
{
    // What the user chose (in the fake), the command, the filter in force and the
    // names the list shows afterwards; "out" is a folder beside the browsed one.
    struct Case {
        const char *what;
        std::function<void(FakeUi &, const TempFolder &)> answer;
        std::function<void(CPelloraDoc &)> command;
        const char *filter;
        std::vector<std::string> listed;
    };
    // Makes an answer that queues a save path inside the browsed folder.
    const auto saveFile = [](const char *name) {
        return [name](FakeUi &ui, const TempFolder &f) { ui.saveFiles.push_back(f.File(name)); };
    };
    // Makes an answer that queues a subfolder of the browsed folder; "" means the browsed folder
    // itself.
    const auto folder = [](const char *sub) {
        return [sub](FakeUi &ui, const TempFolder &f) { ui.folders.push_back((f.Path() / sub).string()); };
    };
    // Each list is sorted and includes the new file, with two exceptions. The filter "*.*d*" hides
    // notes.txt, which has no 'd' after a dot. Saving into "out" leaves the list as it was, and
    // the "out" folder itself is never listed.
    const Case cases[] = {
        {"Save As UDS",
         saveFile("new.uds"),
         [](CPelloraDoc &d) { d.OnSaveAsUds(); },
         nullptr,
         {"a.dat", "b.uds", "new.uds", "notes.txt"}},
        {"UDS - All Selected",
         folder(""),
         [](CPelloraDoc &d) { d.OnSaveAllUds(); },
         nullptr,
         {"a.dat", "a.uds", "b.uds", "notes.txt"}},
        {"ASCII",
         folder(""),
         [](CPelloraDoc &d) { d.OnSaveAsAscii(); },
         nullptr,
         {"a.dat", "a_dat.txt", "b.uds", "notes.txt"}},
        {"ImageExpress",
         saveFile("table.txt"),
         [](CPelloraDoc &d) { d.OnSaveAsImageExpress(); },
         nullptr,
         {"a.dat", "b.uds", "notes.txt", "table.txt"}},
        {"hit list",
         [](FakeUi &ui, const TempFolder &f) {
             ui.hitListFiles.push_back({f.File("list.hit"), false});
         },
         [](CPelloraDoc &d) { d.OnSaveAsHitList(); },
         nullptr,
         {"a.dat", "b.uds", "list.hit", "notes.txt"}},
        {"the filter in force",
         saveFile("new.uds"),
         [](CPelloraDoc &d) { d.OnSaveAsUds(); },
         "*.*d*",
         {"a.dat", "b.uds", "new.uds"}},
        {"another folder",
         folder("out"),
         [](CPelloraDoc &d) { d.OnSaveAllUds(); },
         nullptr,
         {"a.dat", "b.uds", "notes.txt"}},
    };
    // Each case gets its own settings, folder, fake and document, so nothing carries over between
    // cases.
    for (const Case &c : cases) {
        ScratchSettings settings;
        TempFolder browsed;
        FakeUi ui;
        CPelloraDoc doc(&ui, settings.Program());
        // a.dat holds UDS content under another extension, so it can be selected and loaded.
        WriteUdsValues(browsed.File("a.dat"), {.y = {1, 2, 3}, .step = 0.001});
        WriteUdsValues(browsed.File("b.uds"), {.y = {4, 5, 6}, .step = 0.001});
        WriteText(browsed.File("notes.txt"), "x\n");
        fs::create_directories(browsed.Path() / "out");
        doc.OpenDirectory(browsed.Str());
        if (c.filter) {
            ASSERT_TRUE(doc.ApplyFilter(c.filter)) << c.what;
        }
        CPelloraView view(doc);
        view.Refill();
        view.SelectNames({"a.dat"});
        ASSERT_EQ(doc.GetSignals().size(), 1u) << c.what;
        // NoUpdate makes a.dat the current item without changing the selection made just above.
        view.setCurrentItem(view.findItems("a.dat", Qt::MatchExactly).front(), QItemSelectionModel::NoUpdate);
        // Kept to check afterwards that the same signal object is still held rather than one read
        // again.
        const kx::CNSignalPtr loaded = doc.GetSignals().front();

        c.answer(ui, browsed);
        c.command(doc);

        // Relisting the folder must not raise any message or error.
        EXPECT_TRUE(ui.messages.empty() && ui.errorLists.empty()) << c.what;
        EXPECT_EQ(doc.GetFileNames(), c.listed) << c.what;
        std::vector<std::string> shown;
        for (int row = 0; row < view.count(); ++row)
            shown.push_back(view.item(row)->text().toStdString());
        EXPECT_EQ(shown, c.listed) << c.what;
        // The same file stays selected and current, its signal not read again.
        EXPECT_EQ(view.SelectedNames(), std::vector<std::string>{"a.dat"}) << c.what;
        ASSERT_NE(view.currentItem(), nullptr) << c.what;
        EXPECT_EQ(view.currentItem()->text(), "a.dat") << c.what;
        ASSERT_EQ(doc.GetSignals().size(), 1u) << c.what;
        EXPECT_EQ(doc.GetSignals().front(), loaded) << c.what;
    }
}

// A visible 300 by 200 view over 60 files has a scroll range. Each save relists the folder, and
// the scroll value must stay where the user left it instead of jumping back to the selected
// f65.uds.
TEST(BrowsedFolder, ListingAgainKeepsWhereTheListIsScrolled)
{
    ScratchSettings settings;
    TempFolder browsed;
    FakeUi ui;
    CPelloraDoc doc(&ui, settings.Program());
    for (int i = 10; i < 70; ++i)
        WriteUdsValues(browsed.File("f" + std::to_string(i) + ".uds"), {.y = {1, 2, 3}, .step = 0.001});
    doc.OpenDirectory(browsed.Str());
    CPelloraView view(doc);
    view.Refill();
    view.resize(300, 200);
    view.show();
    // Waiting until the view is exposed gives the scroll bar its real range.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // As a click does: the file becomes current and selected.
    view.setCurrentItem(view.findItems("f65.uds", Qt::MatchExactly).front());
    ASSERT_EQ(doc.GetSignals().size(), 1u);
    QScrollBar *bar = view.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 20);

    // The user scrolled away from the selected file, to the top, then to the middle.
    for (const int scrolled : {0, bar->maximum() / 2}) {
        bar->setValue(scrolled);
        // The first pass saves f0_copy.uds, and the second saves a copy named after the middle
        // scroll value.
        ui.saveFiles.push_back(browsed.File("f" + std::to_string(scrolled) + "_copy.uds"));
        doc.OnSaveAsUds();
        // 60 files plus one new file per save: 61 after the first pass and 62 after the second.
        ASSERT_EQ(doc.GetFileNames().size(), 61u + (scrolled ? 1 : 0));
        // Lets queued view updates run before the scroll value is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->value(), scrolled);
        EXPECT_EQ(view.SelectedNames(), std::vector<std::string>{"f65.uds"});
        ASSERT_NE(view.currentItem(), nullptr);
        EXPECT_EQ(view.currentItem()->text(), "f65.uds");
    }
}

// ---- Create X-Y Signal ----------------------------------------------------------

TEST_F(ExportTest, CreateXYSignalPlotsOneAgainstTheOther)
{
    // Deflection (1 ms) and force (0.5 ms): the deflection is interpolated to 0.5 ms.
    Load({Values("defl.uds", {.y = {0, 2, 4}, .step = 0.001, .yUnits = "MM", .yType = "DEFLECTION"}),
          Values("force.uds", {.y = {0, 1, 2, 3, 4}, .step = 0.0005, .yUnits = "N"})});
    // Choosing 0 yields an X with the deflection's units and type.
    ui.xyAxes = [](int &x) {
        x = 0;
        return true;
    };
    // The deflection samples 0, 2, 4 at 1 ms become 0, 1, 2, 3, 4 at 0.5 ms, which pair with
    // force's five samples, so X and Y both read 0 to 4.
    doc.OnCreateXYSignal();
    ASSERT_EQ(doc.GetSignals().size(), 1u);
    ASSERT_EQ(doc.GetSelectedFiles().size(), 1u);
    // The one remaining selection entry is force.uds.
    EXPECT_EQ(doc.GetSelectedFiles()[0]->GetFileName(), "force.uds");
    const kx::CNSignal &xy = *doc.GetSignals()[0];
    EXPECT_EQ(xy.GetX(), (std::vector<double>{0, 1, 2, 3, 4}));
    EXPECT_EQ(xy.GetY(), (std::vector<double>{0, 1, 2, 3, 4}));
    EXPECT_EQ(xy.GetDel(), 0.0);
    EXPECT_EQ(xy.GetXUnits(), "MM");
    EXPECT_EQ(xy.GetXType(), "DEFLECTION");
    EXPECT_EQ(xy.GetAxis(), "UN");
    EXPECT_EQ(xy.GetSenAtt(), "UNKN");
    EXPECT_EQ(xy.GetTstSrc(), "Computation");
    EXPECT_EQ(xy.GetStatus(), "COMPUTED");
    EXPECT_DOUBLE_EQ(xy.GetFCut(), 100.0);
    EXPECT_DOUBLE_EQ(xy.GetXMax(), 4.0);
    EXPECT_TRUE(xy.IsModified());
    EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::Plot});
}

TEST_F(ExportTest, CreateXYSignalRefusalsLeaveTheSignals)
{
    Load({Values("one.uds", {.y = {1, 2, 3}})});
    // A single signal is refused with this message.
    doc.OnCreateXYSignal();
    EXPECT_EQ(ui.errorLists.back(), std::vector<std::string>{"Create an X-Y sigbal needs 2 Y signals only"});

    // Steps within 1e-7 of each other: no interpolation, so no question; Cancel on the axes fails.
    doc.Reset();
    // 0.001 and 0.00100005 differ by 5e-8, which is under 1e-7, so there is no resampling
    // question. No axes answer is set, so the command fails and both signals stay as loaded.
    Load({Values("a.uds", {.y = {1, 2, 3}, .step = 0.001}), Values("b.uds", {.y = {4, 5, 6}, .step = 0.00100005})});
    doc.OnCreateXYSignal();
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(ui.errorLists.back(), std::vector<std::string>{"Fail to create an X-Y sigbal."});
    EXPECT_EQ(doc.GetSignals().size(), 2u);
    EXPECT_EQ(doc.GetSignals()[0]->GetY(), (std::vector<double>{1, 2, 3}));

    // Resampled beyond 25000 points: the user is asked and may stop.
    doc.Reset();
    // 3000 points at 1 ms span about 3 s, which is about 30000 points at 0.1 ms, over 25000, so
    // the question is asked. The test then expects both signals unchanged, long.uds still at 1 ms,
    // and no hints.
    Load({Values("long.uds", {.y = std::vector<double>(3000, 1.0), .step = 0.001}),
          Values("fine.uds", {.y = {1, 2, 3}, .step = 0.0001})});
    doc.OnCreateXYSignal();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], "long.uds is resampled to more than 25000 points.\nContinue the processing or not? ");
    EXPECT_EQ(doc.GetSignals().size(), 2u);
    EXPECT_NEAR(doc.GetSignals()[0]->GetDel(), 0.001, 1e-9);
    EXPECT_TRUE(hints.empty());
}

TEST_F(ExportTest, CreateXYSignalPairsSamplesOnlyByTime)
{
    // 0 - 0.1 s against 0.5 - 0.6 s: no time is shared.
    std::vector<double> acc(1000), force(1000);
    for (int i = 0; i < 1000; ++i) {
        acc[static_cast<std::size_t>(i)] = i * 0.01;
        force[static_cast<std::size_t>(i)] = i * 0.02;
    }
    // force starts at point 5000 of 0.1 ms, which is 0.5 s. acc ends at 999 × 0.1 ms = 0.0999 s.
    // These are the ranges quoted in the message.
    Load({Values("acc.uds", {.y = acc, .step = 1e-4}),
          Values("force.uds", {.y = force, .step = 1e-4, .firstPoint = 5000, .yUnits = "N"})});
    // The first signal's samples, kept to check that the refusal leaves them as they were.
    const std::vector<double> held = doc.GetSignals()[0]->GetY();
    ui.xyAxes = [](int &x) {
        x = 0;
        return true;
    };
    doc.OnCreateXYSignal();
    ASSERT_FALSE(ui.errorLists.empty());
    EXPECT_EQ(ui.errorLists.back(),
              (std::vector<std::string>{"acc.uds (0 to 0.0999 SECONDS) and force.uds (0.5 to 0.5999 SECONDS) share no "
                                        "times: their samples cannot be paired",
                                        "Fail to create an X-Y sigbal."}));
    EXPECT_EQ(doc.GetSignals().size(), 2u);
    EXPECT_EQ(doc.GetSignals()[0]->GetY(), held);
}

// The QApplication must exist before any test builds a view or menu; InitGoogleTest then takes the
// test flags from the arguments.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

TEST_F(ExportTest, SaveAsUdsKeepsTheTimesOfAnXYFile)
{
    // Times as other writers put them in an "X-Y" file with a nominal DEL.
    std::vector<double> uneven, even, tenth;
    double ms = 0.0;
    for (int i = 0; i < 2000; ++i) {
        // Times are stored as float values. In the uneven case, the gaps alternate between 0.1 ms
        // and 0.3 ms.
        uneven.push_back(static_cast<float>(ms / 1000.0));
        ms += i % 2 == 0 ? 0.1 : 0.3;
        even.push_back(static_cast<float>(i * 2e-4));
        tenth.push_back(static_cast<float>(i * 1e-4));
    }
    struct Case {
        const char *what;
        std::vector<double> x;
        double del;
    } cases[] = {
        {"0.1 and 0.3 ms apart, DEL 0.1 ms", uneven, 1e-4},
        {"0.2 ms apart, DEL 0.1 ms", even, 1e-4},
        {"0.1 ms apart, DEL 0", tenth, 0.0},
    };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "xy" + std::to_string(k++);
        std::vector<double> y(c.x.size());
        for (std::size_t i = 0; i < y.size(); ++i)
            y[i] = 100.0 * std::exp(-std::pow((c.x[i] - 0.04) / 0.005, 2)); // peak at 40 ms
        // The x field gives explicit sample times alongside the nominal step c.del.
        Load({Values(name + ".uds", {.y = y, .step = c.del, .x = c.x})});
        ui.saveFiles.push_back(Out(name + "-saved.uds"));
        doc.OnSaveAsUds();
        ASSERT_TRUE(ui.messages.empty());
        kx::CUDSFile back;
        back.ReadFile(Out(name + "-saved.uds"));
        // Every sample time is kept; none is replaced by a time computed from the step.
        ASSERT_EQ(back.GetSampleX().size(), c.x.size());
        for (std::size_t i = 0; i < c.x.size(); ++i)
            ASSERT_NEAR(back.GetSampleX()[i], c.x[i], 4e-7 * c.x[i] + 1e-12) << i; // float rounding
        EXPECT_EQ(back.GetSampleY(), doc.GetSignals()[0]->GetY());
    }
}
