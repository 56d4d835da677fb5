/*
 * Tests the document against a fake UI and scratch settings. They cover its stored options and
 * margins, its folder and hit-list modes, command-line browsing, and loading of UDS-1992 and
 * points-text files with per-file error lines. They also cover the packed chart arrays and the
 * plot texts built from the signals, plus the label commands. Each test gets a fresh temp folder
 * and document. Dialog answers are queued or set as callbacks on the fake UI, and every Updated
 * hint the document emits is recorded so tests can check what was redrawn and when nothing was.
 */
#include "Pellora/document/CPelloraDoc.h"

#include "platform/CSettings.h"
#include "signal/tests/UdsTestFile.h"
#include "support/PelloraTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <sys/stat.h>
#include <fstream>

#include <QApplication>
#include <QSignalSpy>

#include <filesystem>

using namespace pellora;

using namespace pelloratest;
namespace fs = std::filesystem;

namespace {

// Shared setup for the document tests: a temp folder, scratch settings, a fake UI, the document,
// and the list of hints it has emitted.
class DocTest : public ::testing::Test {
protected:
    DocTest()
        : doc(&ui, settings.Program())
    {
        // Every Updated hint is recorded in order. An empty list proves a cancelled command redrew
        // nothing.
        QObject::connect(&doc, &CPelloraDoc::Updated, [this](UpdateHint hint) { hints.push_back(hint); });
    }

    // Writes a UDS file into the temp folder from the sample description, or the default sample
    // when none is given, and returns its full path.
    std::string Uds(const std::string &name, const SampleSignal &s = {})
    {
        const std::string path = folder.File(name);
        WriteUds(path, s);
        return path;
    }
    // Writes raw text. It is used both for points texts and for files meant to fail loading.
    std::string Text(const std::string &name, const std::string &text)
    {
        const std::string path = folder.File(name);
        WriteText(path, text);
        return path;
    }

    // settings and ui are declared before doc, so both are built when doc's initializer uses them.
    ScratchSettings settings;
    TempFolder folder;
    FakeUi ui;
    CPelloraDoc doc;
    std::vector<UpdateHint> hints;
};

// Maps files to bare file names, so the checks do not depend on the temp folder's path.
std::vector<std::string> Names(const std::vector<CPelloraDoc::CFilePtr> &files)
{
    std::vector<std::string> names;
    for (const auto &f : files)
        names.push_back(f->GetFileName());
    return names;
}

} // namespace

// ---- settings -----------------------------------------------------------------

TEST_F(DocTest, SettingsDefaultsWithoutStoredValues)
{
    // These are the values used when nothing is stored. The margin texts and numbers agree, in the
    // order left, right, top, bottom.
    EXPECT_TRUE(doc.GetColumnHeaders());
    EXPECT_TRUE(doc.GetSaveZoom());
    EXPECT_EQ(doc.GetLineStyle(), 0);
    EXPECT_EQ(doc.GetMarginTexts().left, "0.1");
    EXPECT_EQ(doc.GetMarginTexts().right, "0.5");
    EXPECT_EQ(doc.GetMarginTexts().top, "0.5");
    EXPECT_EQ(doc.GetMarginTexts().bottom, "0.5");
    EXPECT_EQ(doc.GetMargins(), (std::array<double, 4>{0.1, 0.5, 0.5, 0.5}));
    EXPECT_EQ(doc.GetMarginUnit(), 0);
    EXPECT_FALSE(doc.GetSuiteDirectory().empty());
    EXPECT_EQ(doc.GetOutputDir(), CPelloraDoc::DefaultOutputDir());
}

TEST_F(DocTest, StoredSettingsAreReadAndOptionsWriteThemBack)
{
    {
        kxplatform::CSettings s(settings.Program());
        s.SetString("MarginLeft", "1.25");
        // An empty stored text tests the fallback to the default number.
        s.SetString("MarginBottom", "");
        s.SetInt("MarginUnit", 1);
        s.SetInt("ColumnHeaders", 0);
        s.SetInt("LineStyle", 3);
        s.SetString("Brisca", "/opt/kx");
        s.Sync();
    }
    // A second document reads the stored values when it is constructed.
    CPelloraDoc other(&ui, settings.Program());
    EXPECT_EQ(other.GetMarginTexts().left, "1.25");
    EXPECT_DOUBLE_EQ(other.GetMargins()[0], 1.25);
    // An empty stored text keeps the default number.
    EXPECT_EQ(other.GetMarginTexts().bottom, "");
    // The empty bottom text is kept as text, but the number stays at the default 0.5.
    EXPECT_DOUBLE_EQ(other.GetMargins()[3], 0.5);
    EXPECT_EQ(other.GetMarginUnit(), 1);
    EXPECT_FALSE(other.GetColumnHeaders());
    EXPECT_EQ(other.GetLineStyle(), 3);
    EXPECT_EQ(other.GetSuiteDirectory(), "/opt/kx");

    // The accepted options dialog sets four values, and OnOptions writes each one back to the
    // settings.
    ui.options = [](CPlottingOptionValues &v) {
        v.columnHeaders = true;
        v.saveZoom = false;
        v.lineStyle = 2;
        v.suiteDirectory = "/srv/brisca";
        return true;
    };
    other.OnOptions();
    kxplatform::CSettings s(settings.Program());
    EXPECT_EQ(s.GetInt("ColumnHeaders"), 1);
    EXPECT_EQ(s.GetInt("SaveZoom"), 0);
    EXPECT_EQ(s.GetInt("LineStyle"), 2);
    EXPECT_EQ(s.GetString("Brisca"), "/srv/brisca");

    // The dialog changes only left, top and unit. Right and bottom keep their earlier values.
    ui.margins = [](CPageMarginValues &m) {
        m.left = "2.54";
        m.top = "0.0";
        m.unit = 1;
        return true;
    };
    other.OnPageMarginSetup();
    EXPECT_DOUBLE_EQ(other.GetMargins()[0], 2.54);
    EXPECT_DOUBLE_EQ(other.GetMargins()[2], 0.0);
    kxplatform::CSettings again(settings.Program());
    // The texts are stored as typed, for example "0.0" and not "0".
    EXPECT_EQ(again.GetString("MarginLeft"), "2.54");
    EXPECT_EQ(again.GetString("MarginTop"), "0.0");
    EXPECT_EQ(again.GetInt("MarginUnit"), 1);
}

TEST_F(DocTest, PageMarginsTakeOnlyNumbersOfZeroOrMore)
{
    const struct {
        // A pointer to member picks which margin field the dialog answer fills, so one loop covers
        // all four margins.
        std::string CPageMarginValues::*field;
        const char *key;
        std::string text;
        std::string message;
    } cases[] = {
        {&CPageMarginValues::right, "MarginRight", "abc", "Right margin \"abc\": not a number"},
        {&CPageMarginValues::right, "MarginRight", "nan", "Right margin \"nan\": not a number"},
        {&CPageMarginValues::left, "MarginLeft", "inf", "Left margin \"inf\": not a number"},
        {&CPageMarginValues::top, "MarginTop", "-2.540", "Top margin \"-2.540\": a margin is 0 or more"},
        {&CPageMarginValues::bottom, "MarginBottom", "1e400", "Bottom margin \"1e400\": the number is out of range"},
        {&CPageMarginValues::bottom, "MarginBottom", "0.5cm", "Bottom margin \"0.5cm\": not a number"},
        {&CPageMarginValues::left, "MarginLeft", "0x1p2", "Left margin \"0x1p2\": not a number"},
    };
    for (const auto &c : cases) {
        ui.messages.clear();
        ui.margins = [&](CPageMarginValues &m) {
            m.*c.field = c.text;
            return true;
        };
        doc.OnPageMarginSetup();
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << c.text;
        // Neither kept for printing nor stored.
        EXPECT_EQ(doc.GetMargins(), (std::array<double, 4>{0.1, 0.5, 0.5, 0.5})) << c.text;
        EXPECT_FALSE(kxplatform::CSettings(settings.Program()).Contains(c.key)) << c.text;
    }
    // Numbers of 0 or more, blanks around them allowed, are taken.
    ui.messages.clear();
    ui.margins = [](CPageMarginValues &m) {
        // The fields are in the order left, right, top, bottom, unit, and blanks around " 0 " are
        // allowed.
        m = {" 0 ", "1e-3", "2.5", "0.25", 1};
        return true;
    };
    doc.OnPageMarginSetup();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(doc.GetMargins(), (std::array<double, 4>{0.0, 1e-3, 2.5, 0.25}));
    EXPECT_EQ(doc.GetMarginUnit(), 1);
}

TEST_F(DocTest, StoredMarginsThatAreNoMarginsAreNotUsed)
{
    {
        kxplatform::CSettings s(settings.Program());
        s.SetString("MarginLeft", "abc");
        s.SetString("MarginRight", "nan");
        s.SetString("MarginTop", "-2.540");
        s.SetString("MarginBottom", "inf");
        s.Sync();
    }
    CPelloraDoc other(&ui, settings.Program());
    // Stored texts that fail the margin rules are replaced by the defaults, both as numbers and as
    // texts.
    EXPECT_EQ(other.GetMargins(), (std::array<double, 4>{0.1, 0.5, 0.5, 0.5}));
    EXPECT_EQ(other.GetMarginTexts().left, "0.1");
    EXPECT_EQ(other.GetMarginTexts().right, "0.5");
    EXPECT_EQ(other.GetMarginTexts().top, "0.5");
    EXPECT_EQ(other.GetMarginTexts().bottom, "0.5");
}

TEST_F(DocTest, CancelledOptionsChangeNothing)
{
    // The dialog changes a value but returns false, which counts as Cancel.
    ui.options = [](CPlottingOptionValues &v) {
        v.lineStyle = 3;
        return false;
    };
    doc.OnOptions();
    EXPECT_EQ(doc.GetLineStyle(), 0);
    EXPECT_FALSE(kxplatform::CSettings(settings.Program()).Contains("LineStyle"));
    // A cancelled dialog stores nothing and emits no hint.
    EXPECT_TRUE(hints.empty());
}

// ---- folder mode ------------------------------------------------------------------

TEST_F(DocTest, OpenDirectoryListsFilesWithoutExcludedNamesOrFolders)
{
    Uds("b.uds");
    // a.dll and report.pdf.uds are expected to be left out by their names, and the sub directory
    // as a folder.
    Text("a.dll", "x");
    Text("report.pdf.uds", "x");
    Text("c.txt", "1 2\n");
    fs::create_directory(folder.Path() / "sub");
    ui.directories.push_back(folder.Str());
    doc.OnOpenDirectory();
    EXPECT_EQ(doc.GetFileNames(), (std::vector<std::string>{"b.uds", "c.txt"}));
    EXPECT_FALSE(doc.IsHitList());
    EXPECT_EQ(doc.GetDirectory(), folder.Str());
    // The window text names the folder being browsed.
    EXPECT_EQ(ui.windowTexts.back(), "Browsing " + folder.Str());
    ASSERT_FALSE(hints.empty());
    // The first hint after opening a folder is FileList.
    EXPECT_EQ(hints.front(), UpdateHint::FileList);
}

TEST_F(DocTest, CancelledDirectoryChooserKeepsTheList)
{
    Uds("b.uds");
    doc.OpenDirectory(folder.Str());
    hints.clear();
    doc.OnOpenDirectory(); // no answer queued: Cancel
    EXPECT_EQ(doc.GetFileNames().size(), 1u);
    EXPECT_TRUE(hints.empty());
}

TEST_F(DocTest, ApplyFilterListsMatchesOrSaysSo)
{
    Uds("v1.aa0.uds");
    Uds("v2.bb0.uds");
    Uds("w1.aa0.uds");
    doc.OpenDirectory(folder.Str());
    // The wildcard pattern keeps only v1.aa0.uds out of the three files.
    EXPECT_TRUE(doc.ApplyFilter("v*.aa0.*"));
    EXPECT_EQ(doc.GetFileNames(), std::vector<std::string>{"v1.aa0.uds"});
    // A pattern that matches nothing shows a message and keeps the list that matched before.
    EXPECT_FALSE(doc.ApplyFilter("zz*"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Error Processing Filter (zz*)");
    EXPECT_EQ(doc.GetFileNames(), std::vector<std::string>{"v1.aa0.uds"});
}

TEST_F(DocTest, SortOrderComesFromTheSettings)
{
    Text("zzzzzzz001x.uds", "1\n");
    Text("aaaaaaa002x.uds", "1\n");
    Text("mmmmmmmabcx.uds", "1\n");
    doc.OpenDirectory(folder.Str());
    // By default the names sort alphabetically.
    EXPECT_EQ(doc.GetFileNames(), (std::vector<std::string>{"aaaaaaa002x.uds", "mmmmmmmabcx.uds", "zzzzzzz001x.uds"}));
    doc.Settings().SetInt("Sort", 1);
    // With Sort = 1 the key is characters 8 to 10 of each name: "001", "002" and "abc". Digits
    // sort before letters, so zzzzzzz001x comes first.
    doc.SortFileNames();
    EXPECT_EQ(doc.GetFileNames(), (std::vector<std::string>{"zzzzzzz001x.uds", "aaaaaaa002x.uds", "mmmmmmmabcx.uds"}));
}

// ---- hit lists ----------------------------------------------------------------------

TEST_F(DocTest, HitListWithBlankFolderMissingWildcardCrAndRelativeLines)
{
    const std::string a = Uds("a.uds");
    fs::create_directory(folder.Path() / "sub");
    WriteUds(folder.File("sub/s1.uds"));
    WriteUds(folder.File("sub/s2.uds"));
    WriteText(folder.File("sub/notes.txt"), "x");
    const std::string missing = folder.File("missing.uds");
    // The list mixes a full path with CRLF endings, an empty line, a blank line, a folder path, a
    // missing file, a relative wildcard and a relative duplicate of a.uds.
    const std::string list = Text("list.txt", a +
                                                  "\r\n"
                                                  "\r\n"
                                                  "   \n" +
                                                  folder.File("sub") + "\r\n" + missing + "\r\n" +
                                                  "sub/*.uds\r\n" // relative to the list's folder
                                                  "a.uds\n");     // relative, and already listed
    ui.openFiles.push_back(list);
    doc.OnOpenHitlist();

    EXPECT_TRUE(doc.IsHitList());
    // a.uds is listed once, and s1 and s2 come from the wildcard resolved against the list's
    // folder. notes.txt does not appear.
    EXPECT_EQ(doc.GetFileNames(), (std::vector<std::string>{a, folder.File("sub/s1.uds"), folder.File("sub/s2.uds")}));
    ASSERT_EQ(ui.errorLists.size(), 1u);
    // The missing file is the only error, and it names both the list and the file.
    EXPECT_EQ(ui.errorLists[0], std::vector<std::string>{"Hitlist " + list + ", filename " + missing + ", not found"});
    EXPECT_EQ(doc.GetHitListName(), "list.txt");
    EXPECT_EQ(ui.windowTexts.back(), "Browsing list.txt");
    // The output folder becomes the list's own folder, with a trailing slash.
    EXPECT_EQ(doc.GetOutputDir(), folder.Str() + "/");
}

TEST_F(DocTest, HitListNamesFollowTheStoredSortOrder)
{
    const std::string late = Uds("zz.uds"), early = Uds("aa.uds"), other = Uds("mm.uds");
    const std::string list = Text("hits.lst", other + "\n" + late + "\n" + early + "\n");
    // Names follow the stored sort order, not the order in which the list holds them.
    EXPECT_TRUE(doc.OpenHitList(list));
    EXPECT_EQ(doc.GetFileNames(), (std::vector<std::string>{early, other, late}));

    // Pasted or dropped names take their place in the order too.
    doc.ClearHitList();
    // Names added over two calls are still merged into sorted order.
    doc.AddFileNames({late, early});
    doc.AddFileNames({other});
    EXPECT_EQ(doc.GetFileNames(), (std::vector<std::string>{early, other, late}));

    // By curve number: characters 8 to 10 of the listed text.
    doc.Settings().SetInt("Sort", 1);
    doc.ClearHitList();
    // Characters 8 to 10 are "zzz" for "/tmp/a/zzz.uds", "020" for "/tmp/ab020.uds" and "010" for
    // "/tmp/ab010.uds", which gives the order 010, 020, zzz.
    doc.AddFileNames({"/tmp/a/zzz.uds", "/tmp/ab020.uds", "/tmp/ab010.uds"});
    EXPECT_EQ(doc.GetFileNames(), (std::vector<std::string>{"/tmp/ab010.uds", "/tmp/ab020.uds", "/tmp/a/zzz.uds"}));
}

TEST_F(DocTest, UnreadableHitListIsReported)
{
    ui.openFiles.push_back(folder.File("nope.lst"));
    doc.OnOpenHitlist();
    ASSERT_EQ(ui.errorLists.size(), 1u);
    // A list that cannot be opened gives this one error line, and the file list stays empty.
    EXPECT_EQ(ui.errorLists[0],
              std::vector<std::string>{"Failure to open file: " + folder.File("nope.lst") + " for reading."});
    EXPECT_TRUE(doc.GetFileNames().empty());
}

TEST_F(DocTest, SpecialOrEndlessHitListIsReported)
{
    const std::string fifo = folder.File("pipe.lst");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO and /dev/zero are refused before any reading. Opening the FIFO with no writer would
    // block, and /dev/zero never ends.
    for (const std::string &path : {fifo, std::string("/dev/zero")}) {
        ui.errorLists.clear();
        ui.openFiles.push_back(path);
        doc.OnOpenHitlist();
        ASSERT_EQ(ui.errorLists.size(), 1u) << path;
        EXPECT_EQ(ui.errorLists[0], std::vector<std::string>{path + " is not a regular file"});
        EXPECT_TRUE(doc.GetFileNames().empty());
    }
    const std::string endless = folder.File("endless.lst");
    std::ofstream(endless, std::ios::binary) << std::string(3u << 20, 'x');
    ui.errorLists.clear();
    ui.openFiles.push_back(endless);
    doc.OnOpenHitlist();
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_EQ(ui.errorLists[0],
              std::vector<std::string>{"Line 1 of " + endless + " is longer than 1048576 characters"});
}

TEST_F(DocTest, HitListWhosePathContainsDataFileIsAHitList)
{
    fs::create_directory(folder.Path() / "DataFile");
    const std::string a = Uds("a.uds");
    const std::string list = folder.File("DataFile/hits.lst");
    WriteText(list, a + "\n");
    // A folder named DataFile in the list's path does not stop the file being read as a hit list.
    EXPECT_TRUE(doc.AddHitList(list));
    EXPECT_EQ(doc.GetFileNames(), std::vector<std::string>{a});
}

TEST_F(DocTest, DataFileSwitchesToHitListModeAndIsListedOnce)
{
    Uds("a.uds");
    const std::string b = Uds("b.uds");
    doc.OpenDirectory(folder.Str());
    hints.clear();
    // In folder mode, adding a data file switches to hit-list mode. The folder's files are listed
    // by full path, and b.uds is not listed a second time.
    EXPECT_TRUE(doc.AddDataFile(b));
    EXPECT_TRUE(doc.AddDataFile(b));
    // An empty path is refused.
    EXPECT_FALSE(doc.AddDataFile(""));
    EXPECT_TRUE(doc.IsHitList());
    EXPECT_TRUE(doc.GetDirectory().empty());
    EXPECT_EQ(doc.GetFileNames(), (std::vector<std::string>{folder.File("a.uds"), b}));
    // The three calls leave exactly two FileList hints.
    EXPECT_EQ(hints, (std::vector<UpdateHint>{UpdateHint::FileList, UpdateHint::FileList}));
}

TEST_F(DocTest, RemoveSelectedAndUnselectedNames)
{
    const std::string a = Uds("a.uds"), b = Uds("b.uds"), c = Uds("c.uds");
    // The duplicate b is listed only once.
    doc.AddFileNames({a, b, c, b});
    EXPECT_EQ(doc.GetFileNames().size(), 3u);
    doc.SelectFiles({b});
    // Removing the selected b also drops its loaded signal.
    doc.RemoveFileNames({b});
    EXPECT_EQ(doc.GetFileNames(), (std::vector<std::string>{a, c}));
    // The removed file's signal goes with it.
    EXPECT_TRUE(doc.GetSignals().empty());
    doc.SelectFiles({c});
    // Keeping only c leaves its selection and its signal in place.
    doc.KeepFileNames({c});
    EXPECT_EQ(doc.GetFileNames(), std::vector<std::string>{c});
    EXPECT_EQ(doc.GetSignals().size(), 1u);
    doc.ClearHitList();
    EXPECT_TRUE(doc.GetFileNames().empty());
    EXPECT_TRUE(doc.GetSelectedFiles().empty());
    EXPECT_EQ(doc.GetSignalCount(), 0);
}

TEST_F(DocTest, EditHitListReplacesTheNamesOnlyInHitListMode)
{
    const std::string a = Uds("a.uds");
    ui.hitList = [](std::vector<std::string> &names) {
        names = {"/x/1.uds", "/x/2.uds"};
        return true;
    };
    doc.OpenDirectory(folder.Str());
    // In folder mode the edit command leaves the list unchanged, even though the dialog answers
    // with new names.
    doc.OnEditHitList();
    EXPECT_EQ(doc.GetFileNames(), std::vector<std::string>{"a.uds"});
    // Adding a data file switches to hit-list mode, after which the dialog's names replace the
    // list.
    doc.AddDataFile(a);
    doc.OnEditHitList();
    EXPECT_EQ(doc.GetFileNames(), (std::vector<std::string>{"/x/1.uds", "/x/2.uds"}));
}

// ---- command line -------------------------------------------------------------------

TEST_F(DocTest, CommandLineListsNamedFilesAndReportsMissingOnes)
{
    const std::string a = Uds("a.uds");
    // An empty argument list fails. Its error goes to GetErrors rather than to the UI.
    EXPECT_FALSE(doc.CommandLineBrowse({}));
    EXPECT_EQ(doc.GetErrors(), std::vector<std::string>{"File name array empty."});

    // The call succeeds as long as one file exists. The missing one is reported through the UI,
    // and no file is loaded yet.
    EXPECT_TRUE(doc.CommandLineBrowse({a, folder.File("gone.uds")}));
    EXPECT_EQ(doc.GetFileNames(), std::vector<std::string>{a});
    EXPECT_TRUE(doc.IsHitList());
    EXPECT_EQ(ui.windowTexts.back(), "Browsing Command Line arguments");
    EXPECT_TRUE(doc.GetSignals().empty());
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_EQ(ui.errorLists[0], std::vector<std::string>{"File, " + folder.File("gone.uds") + ", does not Exist"});
}

TEST_F(DocTest, CommandLineWithNothingFoundFails)
{
    EXPECT_FALSE(doc.CommandLineBrowse({folder.File("gone.uds")}));
    // When nothing is found, both errors are kept in GetErrors: the missing file first, then the
    // empty list.
    EXPECT_EQ(doc.GetErrors(), (std::vector<std::string>{"File, " + folder.File("gone.uds") + ", does not Exist",
                                                         "File name array empty."}));
}

TEST_F(DocTest, CommandLineLoadAtOnceLoadsAndPlots)
{
    const std::string a = Uds("a.uds"), b = Uds("b.uds", {.curveNumber = 2, .points = 50});
    // With load-at-once set, browsing loads and plots the files. The flag is cleared afterwards,
    // so it works only once.
    doc.SetLoadAtOnce(true);
    EXPECT_TRUE(doc.CommandLineBrowse({a, b}));
    EXPECT_FALSE(doc.GetLoadAtOnce());
    EXPECT_EQ(doc.GetSignals().size(), 2u);
    EXPECT_EQ(doc.GetSignalCount(), 2);
    // The longest curve sets the count: a's default length gives 100, beating b's 50.
    EXPECT_EQ(doc.GetMaxPointCount(), 100);
    EXPECT_TRUE(ui.errorLists.empty());
    EXPECT_NE(std::find(hints.begin(), hints.end(), UpdateHint::Plot), hints.end());
}

// ---- loading --------------------------------------------------------------------------

TEST_F(DocTest, LoadsUdsAndPointsFilesTheirOwnWay)
{
    const std::string a = Uds("a.uds");
    // A points text of three lines, each holding an x and a y value.
    const std::string p = Text("p.txt", "0.0 1.0\n0.1 2.0\n0.2 3.0\n");
    EXPECT_TRUE(doc.SelectFiles({a, p}));
    ASSERT_EQ(doc.GetSignals().size(), 2u);
    EXPECT_TRUE(ui.errorLists.empty());
    const kx::CNSignal &points = *doc.GetSignals()[1];
    // A points text gets TIME in SECONDS as its X axis and "ASCII File" as its source.
    EXPECT_EQ(points.GetXType(), "TIME");
    EXPECT_EQ(points.GetXUnits(), "SECONDS");
    EXPECT_EQ(points.GetNLP(), 2);
    EXPECT_EQ(points.GetTstSrc(), "ASCII File");
    EXPECT_EQ(points.GetFileName(), "p.txt");
    EXPECT_EQ(doc.GetSignals()[0]->GetPathName(), a);
    EXPECT_EQ(Names(doc.GetSelectedFiles()), (std::vector<std::string>{"a.uds", "p.txt"}));
}

TEST_F(DocTest, BadAndMissingFilesAreCollectedAndGoodOnesKept)
{
    const std::string a = Uds("a.uds");
    const std::string bad = Text("bad.uds", std::string(512, 'x'));
    const std::string missing = folder.File("missing.uds");
    const std::string c = Uds("c.uds");
    // A file that is neither UDS nor a points text, and a missing file, make SelectFiles return
    // false. The good files are still loaded.
    EXPECT_FALSE(doc.SelectFiles({a, bad, missing, c}));
    EXPECT_EQ(Names(doc.GetSelectedFiles()), (std::vector<std::string>{"a.uds", "c.uds"}));
    EXPECT_EQ(doc.GetSignals().size(), 2u);
    ASSERT_EQ(ui.errorLists.size(), 1u);
    const std::vector<std::string> &errors = ui.errorLists[0];
    // One line per bad file, naming it and its cause.
    ASSERT_EQ(errors.size(), 2u);
    // The offending line is quoted up to 40 characters followed by "...", here from a line of 512
    // 'x'.
    EXPECT_EQ(errors[0], bad + ": neither a UDS-1992 file nor a points text: line 1: \"" + std::string(40, 'x') +
                             "...\" is not a number; a points text holds one to three numbers a line");
    EXPECT_EQ(errors[1], "Failure to open file: " + missing + " for reading.");
    EXPECT_EQ(doc.GetSignalCount(), 2);

    // While they stay selected, the bad files are not read and reported again.
    const std::string d = Uds("d.uds");
    // Bad files that stay selected are not read or reported again, so the call returns true and
    // only d is newly loaded.
    EXPECT_TRUE(doc.SelectFiles({a, bad, missing, c, d}));
    EXPECT_EQ(ui.errorLists.size(), 1u);
    EXPECT_EQ(doc.GetSignals().size(), 3u);
    // Deselected and selected again, they are.
    doc.SelectFiles({a});
    // Once deselected and then selected again, the bad file is read again and reported in a new
    // list.
    EXPECT_FALSE(doc.SelectFiles({a, bad}));
    EXPECT_EQ(ui.errorLists.size(), 2u);
}

TEST_F(DocTest, SamplesStoredAsNaNAreReportedOncePerFileLoad)
{
    const std::string a = Uds("a.uds"), b = Uds("b.uds"), c = Uds("c.uds");
    // Stores NaN at samples 3 and 70 of a and at sample 0 of c.
    kx::test::StoreNaNSamples(a, {3, 70});
    kx::test::StoreNaNSamples(c, {0});
    // The warning is plural for two samples and singular for one.
    const std::string warnA = a + ": 2 samples stored as NaN were read as 0";
    const std::string warnC = c + ": 1 sample stored as NaN was read as 0";

    // The files load (NaN read as 0) and the list says so.
    doc.SelectFiles({a, b});
    ASSERT_EQ(doc.GetSignals().size(), 2u);
    // The NaN at index 70 is read as 0.
    EXPECT_EQ(doc.GetSignals()[0]->GetY()[70], 0.0);
    EXPECT_EQ(ui.errorLists, (std::vector<std::vector<std::string>>{{warnA}}));
    // Only a newly loaded file is reported; a reload reports every one again.
    doc.SelectFiles({a, b, c});
    EXPECT_EQ(doc.GetSignals().size(), 3u);
    ASSERT_EQ(ui.errorLists.size(), 2u);
    EXPECT_EQ(ui.errorLists[1], std::vector<std::string>{warnC});
    // A reload reads every selected file again, and all their warnings come in one list in
    // selection order.
    doc.OnReload();
    ASSERT_EQ(ui.errorLists.size(), 3u);
    EXPECT_EQ(ui.errorLists[2], (std::vector<std::string>{warnA, warnC}));

    // A job over the listed files reports them at its end.
    doc.OpenDirectory(folder.Str());
    ui.errorLists.clear();
    const CPelloraDoc::BatchResult result =
        doc.RunBatch("job", "text", [](const CPelloraDoc::CBatchPage &) { return true; });
    EXPECT_EQ(result.pages, 3);
    // A job over the three listed files reports their warnings once, together, when it ends.
    EXPECT_EQ(ui.errorLists, (std::vector<std::vector<std::string>>{{warnA, warnC}}));
}

TEST_F(DocTest, InfiniteSamplesAreReportedPerFileAndKept)
{
    const std::string a = Uds("a.uds"), b = Uds("b.uds"), c = Uds("c.uds");
    kx::test::StoreInfiniteSamples(a, {3, 70});
    // The true argument stores a negative infinity, as the check on b's sample 5 shows.
    kx::test::StoreInfiniteSamples(b, {5}, true);
    kx::test::StoreNaNSamples(b, {6});
    doc.SelectFiles({a, b, c});
    ASSERT_EQ(doc.GetSignals().size(), 3u);
    EXPECT_EQ(doc.GetSignals()[0]->GetY()[70], std::numeric_limits<double>::infinity());
    EXPECT_EQ(doc.GetSignals()[1]->GetY()[5], -std::numeric_limits<double>::infinity());
    // Infinite samples are kept and counted per file. For b, the NaN line comes before the
    // infinite line.
    EXPECT_EQ(ui.errorLists, (std::vector<std::vector<std::string>>{{a + ": 2 samples are infinite",
                                                                     b + ": 1 sample stored as NaN was read as 0",
                                                                     b + ": 1 sample is infinite"}}));
}

TEST_F(DocTest, FilesThatHoldNothingSaySoInOneLine)
{
    const std::string empty = Text("empty.uds", "");
    const std::string blank = Text("blank.txt", "\n\n");
    // Both files fail, but each is named in a single line of its own.
    EXPECT_FALSE(doc.SelectFiles({empty, blank}));
    EXPECT_EQ(ui.errorLists,
              (std::vector<std::vector<std::string>>{{empty + " is empty", blank + " holds no points"}}));
}

// Each file that cannot be read, or gives nothing to draw, gets one line naming it and
// the cause of its own kind: the UDS reader's for a file that begins as one, else the
// line of the points text that could not be read.
TEST_F(DocTest, EachBadFileGetsOneLineWithItsOwnCause)
{
    const std::string cut = Uds("cut.uds");
    // 700 bytes is more than one 512-byte record but not a multiple of 512, so the file still
    // begins as UDS and gets the UDS reader's cause.
    fs::resize_file(cut, 700);
    struct Case {
        std::string path;
        std::string line; // after "path: "
        bool loads;
    };
    const std::string notPoints = "neither a UDS-1992 file nor a points text: ";
    const std::string rule = "; a points text holds one to three numbers a line";
    const std::vector<Case> cases = {
        {Text("letters.txt", "time accel\n0 1\n"), notPoints + "line 1: \"time\" is not a number" + rule, false},
        {Text("four.txt", "0 1 2 3\r\n1 2 3 4\r\n"), notPoints + "line 1 holds 4 numbers" + rule, false},
        {Text("fewer.txt", "0 1 2\n1 2\n"), notPoints + "line 2 holds 2 numbers after lines of 3", false},
        {Text("word.txt", "0 1\n1 2\n2 nan\n"), notPoints + "line 3: \"nan\" is not a number" + rule, false},
        {cut, "File size not a multiple of 512 bytes.", false},
        {Text("one.txt", "0 5\n"), "holds 1 point: nothing to draw, a curve needs two", true},
    };
    std::vector<std::string> paths, expected, loaded;
    for (const Case &c : cases) {
        paths.push_back(c.path);
        expected.push_back(c.path + ": " + c.line);
        if (c.loads)
            loaded.push_back(fs::path(c.path).filename().string());
    }
    EXPECT_FALSE(doc.SelectFiles(paths));
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_EQ(ui.errorLists[0], expected);
    // Only one.txt, of all the cases, ends up selected.
    EXPECT_EQ(Names(doc.GetSelectedFiles()), loaded);
}

// A file that is UDS-1992 by its first record is refused for its own fault in one line;
// it is never read again as points text.
TEST_F(DocTest, RefusedUdsFilesGiveTheirUdsCauseOnly)
{
    const std::string good = Uds("good.uds");
    // Each spoiled variant is written as a fresh copy of a good file, then spoiled.
    for (const kx::test::SpoiledUds &spoiled : kx::test::SpoiledUdsFiles()) {
        SCOPED_TRACE(spoiled.name);
        const std::string path = Uds(std::string(spoiled.name) + ".uds");
        spoiled.spoil(path);
        ui.errorLists.clear();
        EXPECT_FALSE(doc.SelectFiles({good, path}));
        EXPECT_EQ(Names(doc.GetSelectedFiles()), std::vector<std::string>{"good.uds"});
        // The error holds only the UDS cause, with no points-text line added.
        EXPECT_EQ(ui.errorLists, (std::vector<std::vector<std::string>>{{path + ": " + spoiled.cause}}));
        // Clearing the selection makes the next case's files load anew.
        doc.SelectFiles({});
    }
}

// A text of one endless line is refused by its first line, not read whole to say why.
TEST_F(DocTest, AnEndlessLineIsRefusedByItsLength)
{
    // 400 * 512 = 204,800 digits on one line, which is over the 65,536-character line limit.
    const std::string digits = Text("digits.txt", std::string(400 * 512, '7'));
    const std::string blanks = Text("blanks.txt", "0 1\n" + std::string(300000, ' ') + "x\n");
    EXPECT_FALSE(doc.SelectFiles({digits, blanks}));
    const std::string why = " is longer than 65536 characters; a points text holds one to three numbers a line";
    EXPECT_EQ(ui.errorLists,
              (std::vector<std::vector<std::string>>{{digits + ": neither a UDS-1992 file nor a points text: line 1" + why,
                                                      blanks + ": neither a UDS-1992 file nor a points text: line 2" +
                                                          why}}));
}

TEST_F(DocTest, SelectionChangeLoadsOnlyNewFiles)
{
    const std::string a = Uds("a.uds"), b = Uds("b.uds"), c = Uds("c.uds");
    doc.SelectFiles({a, b});
    const kx::CNSignalPtr heldA = doc.GetSignals()[0];
    const kx::CNSignalPtr heldB = doc.GetSignals()[1];
    // Marking a as modified shows below that its signal object was kept, not reloaded.
    heldA->SetModified(true);
    // The new order is b, c, a, but the held files keep their places and c is appended.
    doc.SelectFiles({b, c, a});
    ASSERT_EQ(doc.GetSignals().size(), 3u);
    // Held files keep their place and their signal object; the new one follows.
    EXPECT_EQ(doc.GetSignals()[0], heldA);
    EXPECT_EQ(doc.GetSignals()[1], heldB);
    EXPECT_TRUE(doc.GetSignals()[0]->IsModified());
    // The selected names are listed in the order a, b, c.
    EXPECT_EQ(Names(doc.GetSelectedFiles()), (std::vector<std::string>{"a.uds", "b.uds", "c.uds"}));
    doc.SelectFiles({c});
    EXPECT_EQ(Names(doc.GetSelectedFiles()), std::vector<std::string>{"c.uds"});
    EXPECT_EQ(doc.GetSignals().size(), 1u);
}

TEST_F(DocTest, ReloadReadsTheFilesAgain)
{
    const std::string a = Uds("a.uds");
    // With nothing selected there is nothing to reload, so the call returns false.
    EXPECT_FALSE(doc.OnReload());
    doc.SelectFiles({a});
    const kx::CNSignalPtr first = doc.GetSignals()[0];
    EXPECT_TRUE(doc.OnReload());
    ASSERT_EQ(doc.GetSignals().size(), 1u);
    // A reload replaces each signal with a new object.
    EXPECT_NE(doc.GetSignals()[0], first);
}

TEST_F(DocTest, ReloadRestoresTheCursorWhenShowingItsErrorsFails)
{
    const std::string a = Uds("a.uds");
    doc.SelectFiles({a});
    {
        std::ofstream cut(a, std::ios::binary | std::ios::trunc);
        cut << "not a signal file";
    }
    // Makes the error-list dialog throw once the overwritten file fails to load.
    ui.onErrorList = [] { throw std::runtime_error("no dialog"); };
    EXPECT_THROW(doc.OnReload(), std::runtime_error);
    // The wait cursor is balanced even when the error display throws.
    EXPECT_EQ(ui.openWaitCursors, 0);
}

TEST_F(DocTest, LoadFileByNameInBothModes)
{
    Uds("a.uds");
    Text("t.txt", "1 2\n");
    doc.OpenDirectory(folder.Str());
    // In folder mode a bare file name is resolved against the folder.
    EXPECT_TRUE(doc.LoadFileByName("a.uds"));
    EXPECT_EQ(doc.GetSingleSelectedPath(), folder.File("a.uds"));
    EXPECT_EQ(doc.GetSignalCount(), 1);
    EXPECT_FALSE(doc.GetTitle().empty());
    // Only UDS-1992 files load this way.
    EXPECT_FALSE(doc.LoadFileByName("t.txt"));
    EXPECT_TRUE(doc.GetSignals().empty());
    // The texts of the file before do not stay with the empty chart.
    EXPECT_TRUE(doc.GetTitle().empty());
    EXPECT_TRUE(doc.GetSubTitle().empty());
    EXPECT_TRUE(doc.GetYLabel().empty());
    EXPECT_EQ(doc.GetSignalCount(), 0);
    EXPECT_FALSE(doc.GetErrors().empty());
    // After the switch the list holds full paths, so the file loads by its full path.
    doc.SwitchToHitListMode();
    EXPECT_EQ(doc.GetFileNames().front(), folder.File("a.uds"));
    EXPECT_TRUE(doc.LoadFileByName(folder.File("a.uds")));
}

// ---- chart arrays and plot texts ------------------------------------------------------

TEST_F(DocTest, CurvesOfUnequalLengthArePackedWithThePadValue)
{
    const std::string a = Uds("a.uds", {.points = 3, .step = 0.5, .peak = 2.0});
    const std::string b = Uds("b.uds", {.points = 5, .step = 0.25, .peak = 4.0});
    doc.SelectFiles({a, b});
    ASSERT_EQ(doc.GetSignalCount(), 2);
    // The curves have 3 and 5 points, so each takes 5 slots, giving 2 * 5 = 10 entries in each
    // array.
    ASSERT_EQ(doc.GetMaxPointCount(), 5);
    const std::vector<double> &x = doc.GetChartX();
    const std::vector<double> &y = doc.GetChartY();
    ASSERT_EQ(x.size(), 10u);
    ASSERT_EQ(y.size(), 10u);
    // Curve 0 fills slots 0 to 4. Its second point is at x = 0.5 with the peak 2.0.
    EXPECT_DOUBLE_EQ(x[1], 0.5);
    EXPECT_DOUBLE_EQ(y[1], 2.0);
    // Slots past a curve's own points hold PadValue, in both X and Y.
    EXPECT_EQ(x[3], CPelloraDoc::PadValue);
    EXPECT_EQ(y[4], CPelloraDoc::PadValue);
    EXPECT_EQ(CPelloraDoc::PadValue, 2.220446049250313e-16);
    // Curve 1 starts at slot 5. Its fifth point is at 4 * 0.25 = 1.0, and its third point carries
    // the peak 4.0.
    EXPECT_DOUBLE_EQ(x[5 + 4], 1.0);
    EXPECT_NEAR(y[5 + 2], 4.0, 1e-6);
}

TEST_F(DocTest, ResetEmptiesEverythingAViewReads)
{
    doc.SelectFiles({Uds("a.uds"), Uds("b.uds")});
    // An error is added so that Reset can be seen clearing the error list too.
    doc.AddError("x");
    ASSERT_EQ(doc.GetSignalCount(), 2);
    doc.Reset();
    EXPECT_EQ(doc.GetSignalCount(), 0);
    EXPECT_EQ(doc.GetMaxPointCount(), 0);
    EXPECT_TRUE(doc.GetChartX().empty());
    EXPECT_TRUE(doc.GetChartY().empty());
    EXPECT_TRUE(doc.GetSignals().empty());
    EXPECT_TRUE(doc.GetSelectedFiles().empty());
    EXPECT_TRUE(doc.GetErrors().empty());
    EXPECT_TRUE(doc.GetYLabel().empty());
    EXPECT_TRUE(doc.GetSignalLabels().empty());
}

TEST_F(DocTest, PlotTextsOfOneSignal)
{
    struct Case {
        SampleSignal signal;
        std::string title;
        std::string yLabel;
        std::string xLabel;
    };
    const Case cases[] = {
        {{.testNumber = 4711, .curveNumber = 12, .attachment = "HEAD CG"},
         "Test: 4711 - Curve Number: 12 - HEAD CG",
         "ACCELERATION - G'S",
         "TIME - SECONDS"},
        {{.testNumber = 0, .curveNumber = 3, .attachment = "NECK"},
         "Curve Number: 3 - NECK",
         "ACCELERATION - G'S",
         "TIME - SECONDS"},
        {{.testNumber = 7, .curveNumber = 0}, "Test: 7", "ACCELERATION - G'S", "TIME - SECONDS"},
        {{.testNumber = 0, .curveNumber = 0, .yType = "", .yUnits = "", .xUnits = ""},
         "Current Plot",
         "Unknown Y Type - Unknown Y Units",
         "TIME - Unknown X Units"},
        {{.testNumber = 0, .curveNumber = 0, .yType = "FORCE", .yUnits = "", .xType = ""},
         "Current Plot",
         "FORCE - Unknown Y Units",
         "Unknown X Type - SECONDS"},
    };
    int i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(i);
        // Each case loads its own file, s0.uds to s4.uds, and the selection replaces the one
        // before.
        doc.SelectFiles({Uds("s" + std::to_string(i++) + ".uds", c.signal)});
        EXPECT_EQ(doc.GetTitle(), c.title);
        EXPECT_EQ(doc.GetYLabel(), c.yLabel);
        EXPECT_EQ(doc.GetXLabel(), c.xLabel);
    }
}

TEST_F(DocTest, SubtitleGivesTheExtremesAndTheirTimes)
{
    // A half sine of 50 over 101 points of 1 ms: peak 50 at 50 ms, minimum 0 at 0.
    doc.SelectFiles({Uds("a.uds", {.points = 101, .step = 0.001, .peak = 50.0})});
    // Y values get three decimals and times are given in milliseconds with two decimals: 0.050 s
    // gives 50.00.
    EXPECT_EQ(doc.GetSubTitle(), "Ymin 0.000 @ 0.00, Ymax 50.000 @ 50.00");
}

// Values near the float limit, and times far below a millisecond, read as numbers
// a person can take in: in the subtitle and in the header table alike.
TEST_F(DocTest, ExtremesOfAnySizeAreWrittenReadably)
{
    struct Case {
        std::vector<double> y;
        double step;
        const char *subtitle;
        const char *yMax; // the header table's cell
    };
    const std::vector<Case> cases = {
        {{0, -2e38, 3e38, 1}, 0.001, "Ymin -2.000e+38 @ 1.00, Ymax 3.000e+38 @ 2.00", "Y MAX = 3.000e+38 AT 2.00 ms"},
        {{0, -1, 2.5, 1}, 1e-9, "Ymin -1.000 @ 1.000e-06, Ymax 2.500 @ 2.000e-06", "Y MAX = 2.500 AT 2.000e-06 ms"},
        {{0, -1234567.5, 7654321.5, 0},
         0.01,
         "Ymin -1234567.500 @ 10.00, Ymax 7654321.500 @ 20.00",
         "Y MAX = 7654321.500 AT 20.00 ms"},
    };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subtitle);
        const std::string path = folder.File("big" + std::to_string(k++) + ".uds");
        WriteUdsValues(path, {.y = c.y, .step = c.step});
        ASSERT_TRUE(doc.SelectFiles({path}));
        EXPECT_EQ(doc.GetSubTitle(), c.subtitle);
        const kxchart::HeaderTable table = BuildHeaderTable(*doc.GetSignals().front());
        bool found = false;
        // The Y max cell can be anywhere in the table, so every cell is searched for it.
        for (const QString &cell : table.cells)
            found = found || cell.toStdString() == c.yMax;
        EXPECT_TRUE(found) << c.yMax;
        // Reset between cases, so the next selection starts from an empty document.
        doc.Reset();
    }
}

TEST_F(DocTest, LongBuiltTitleIsCutAt240)
{
    doc.SelectFiles({Uds("a.uds", {.curveNumber = 1, .attachment = std::string(30, 'A')})});
    EXPECT_LE(doc.GetTitle().size(), 240u);
    // "Test: 4711 - Curve Number: 1 - " is 31 characters, plus 30 'A', making 61, which is under
    // 240, so the built title is kept whole.
    EXPECT_EQ(doc.GetTitle(), "Test: 4711 - Curve Number: 1 - " + std::string(30, 'A'));
}

TEST_F(DocTest, PlotTextsOfSeveralSignals)
{
    const std::string a = Uds("a.uds", {.curveNumber = 1});
    const std::string b = Uds("b.uds", {.curveNumber = 2});
    doc.SelectFiles({a, b});
    // With several signals there is no title or subtitle, and the axis labels are just the shared
    // units.
    EXPECT_EQ(doc.GetTitle(), "");
    EXPECT_EQ(doc.GetSubTitle(), "");
    EXPECT_EQ(doc.GetYLabel(), "G'S");
    EXPECT_EQ(doc.GetXLabel(), "SECONDS");
    EXPECT_EQ(doc.GetSignalLabels(), (std::vector<std::string>{"a.uds", "b.uds"}));

    const std::string c = Uds("c.uds", {.yUnits = "NEWTONS", .xUnits = "MILLIMETERS"});
    doc.SelectFiles({a, b, c});
    // When the units differ among the signals, each axis says it is mixed.
    EXPECT_EQ(doc.GetYLabel(), "Mixed Y Axis Units");
    EXPECT_EQ(doc.GetXLabel(), "Mixed X Axis Units");

    // An empty selection clears the labels and the signal count.
    doc.SelectFiles({});
    EXPECT_EQ(doc.GetYLabel(), "");
    EXPECT_EQ(doc.GetSignalCount(), 0);
}

// ---- label commands -------------------------------------------------------------------

TEST_F(DocTest, LabelCommandsCutLongTextsAndRedraw)
{
    // The two blanks on each side are trimmed and the 300 'T' are cut to 254.
    ui.labels.push_back({true, "  " + std::string(300, 'T') + "  "});
    doc.OnLabelTitle();
    EXPECT_EQ(doc.GetTitle(), std::string(254, 'T'));
    EXPECT_EQ(ui.labelCaptions.back(), "Title Label");
    ui.labels.push_back({true, std::string(60, 'S')});
    doc.OnLabelSubTitle();
    // A subtitle is cut to 46 characters, so 60 'S' become 46.
    EXPECT_EQ(doc.GetSubTitle(), std::string(46, 'S'));
    EXPECT_EQ(ui.labelCaptions.back(), "Sub Title Label");
    ui.labels.push_back({true, "TIME (s)"});
    doc.OnLabelXAxis();
    EXPECT_EQ(doc.GetXLabel(), "TIME (s)");
    EXPECT_EQ(ui.labelCaptions.back(), "X Axis Label");
    hints.clear();
    // An answer with false is a cancel: the Y label stays empty and no hint is emitted.
    ui.labels.push_back({false, "ignored"});
    doc.OnLabelYAxis();
    EXPECT_EQ(ui.labelCaptions.back(), "Y Axis Label");
    EXPECT_EQ(doc.GetYLabel(), "");
    EXPECT_TRUE(hints.empty());
}

TEST_F(DocTest, SignalLabelsBecomeTheSubtitle)
{
    doc.SelectFiles({Uds("a.uds"), Uds("b.uds")});
    ASSERT_TRUE(doc.CanEditSignalLabels());
    ui.signalLabels = [](std::vector<std::string> &labels) {
        // The dialog is opened with the file names as the current labels.
        EXPECT_EQ(labels, (std::vector<std::string>{"a.uds", "b.uds"}));
        labels = {"driver", ""};
        return true;
    };
    doc.OnSignalLabels();
    // The labels are joined with tabs and each is followed by one, so the text ends in a tab. The
    // empty label is shown as "Filename: Error: Empty".
    EXPECT_EQ(doc.GetSubTitle(), "driver\tFilename: Error: Empty\t");
}

TEST_F(DocTest, UdsHeaderOnlyWithSignals)
{
    // With no signals the command opens no header view, and it reports itself unavailable.
    doc.OnViewUdsHeader();
    EXPECT_EQ(ui.headerViews, 0);
    EXPECT_FALSE(doc.CanViewUdsHeader());
    doc.SelectFiles({Uds("a.uds"), Uds("b.uds")});
    doc.OnViewUdsHeader();
    EXPECT_EQ(ui.headerViews, 1);
    // The single header view receives both selected signals.
    EXPECT_EQ(ui.lastHeaderSignals, 2u);
}

TEST(CPelloraDocStatic, IsInteger)
{
    // An optional leading minus followed by one or more digits is an integer. Leading zeros are
    // fine, while blanks, a trailing minus and letters are refused.
    const std::pair<const char *, bool> cases[] = {{"", false},   {"-", false},  {"0", true},   {"012", true},
                                                   {"-5", true},  {"5-", false}, {"1a", false}, {"--1", false},
                                                   {"a1", false}, {" 1", false}};
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(CPelloraDoc::IsInteger(text), expected) << '"' << text << '"';
}

int main(int argc, char **argv)
{
    // The document uses Qt objects and signals, so a QApplication is created before the tests run.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
