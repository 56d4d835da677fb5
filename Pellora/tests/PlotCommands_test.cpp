// The plot's commands driven through the document: Save As Jpeg and Pdf, Save All
// Plots and printing ask the user through the program's interface, and the images
// drawn off the screen are what the plot on screen would give.

#include "Pellora/document/CPelloraDoc.h"
#include "Pellora/views/CPlotOutput.h"
#include "Pellora/views/CPlotView.h"
#include "shared_ui/kit/ReplaceQuestion.h"
#include "support/PelloraTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QPrinter>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace pellora;
using namespace pelloratest;

namespace {

// Each test gets a fresh document wired to a fake interface and scratch settings, with two signal
// files in one temporary folder and a second temporary folder as the output folder.
class PlotCommandsTest : public ::testing::Test {
protected:
    PlotCommandsTest()
        : doc(&ui, settings.Program())
    {
        // a.uds is curve 1 and b.uds curve 2 with a peak of 80, so the two plots differ and Save
        // All names their images a.uds_001 and b.uds_002.
        WriteUds(folder.File("a.uds"), {.curveNumber = 1});
        WriteUds(folder.File("b.uds"), {.curveNumber = 2, .peak = 80.0});
        // The folder is given with a trailing slash; after a written PDF the document holds the
        // chosen file's parent folder instead, as the PDF test checks.
        doc.SetOutputDir(out.Str() + "/");
    }

    // Browses the signal folder, then selects the named files by full path; the default puts a.uds
    // alone on screen, which is why single-plot checks expect the legend {"a.uds"}.
    void Plot(const std::vector<std::string> &names = {"a.uds"})
    {
        doc.OpenDirectory(folder.Str());
        std::vector<std::string> paths;
        for (const std::string &name : names)
            paths.push_back(folder.File(name));
        doc.SelectFiles(paths);
    }

    // settings and ui are declared before doc, so both exist when doc's initializer takes them;
    // folder and out come after doc but are first used in the constructor's body, once every
    // member has been built.
    ScratchSettings settings;
    FakeUi ui;
    CPelloraDoc doc;
    TempFolder folder;
    TempFolder out;
};

// Counts the pages a job is given; HasRoom as set.
class CountingPages : public IPlotPages {
public:
    // A false room makes the job report that the margins leave no room, which the document answers
    // with a message and no page.
    explicit CountingPages(bool room = true)
        : m_room(room)
    {}
    bool HasRoom() const override { return m_room; }
    bool AddPage(const CPlotPicture &picture) override
    {
        // QStringList::value(0) yields an empty QString for an empty legend, so a page without a
        // legend is still counted.
        legends.push_back(picture.content.legend.value(0));
        return true;
    }
    void Finish() override { ++finished; }

    // One entry per page added, holding that page's first legend entry; a page of several curves
    // shows only the first.
    std::vector<QString> legends;
    // Raised by each Finish, so across several jobs it counts the jobs that were closed.
    int finished = 0;

private:
    bool m_room;
};

// Hands a job to the document while the test keeps what it was given.
class CountingPagesRef : public IPlotPages {
public:
    // The document receives a unique_ptr that owns only this forwarder; the CountingPages behind
    // it lives on through the test's shared_ptr, so its legends and count can be read after the
    // job is gone and carried into the next job.
    explicit CountingPagesRef(std::shared_ptr<CountingPages> pages)
        : m_pages(std::move(pages))
    {}
    bool HasRoom() const override { return m_pages->HasRoom(); }
    bool AddPage(const CPlotPicture &picture) override { return m_pages->AddPage(picture); }
    void Finish() override { m_pages->Finish(); }

private:
    std::shared_ptr<CountingPages> m_pages;
};

// What a job has shown by the time its pages are finished.
struct SeenAtFinish {
    int finished = 0;
    std::size_t errorLists = 0;
    std::size_t messages = 0;
};

// Takes a snapshot, at the moment Finish is called, of how many error lists and messages the fake
// interface had shown, so a test can tell whether they came before or after the pages were
// finished.
class FinishWatch : public IPlotPages {
public:
    FinishWatch(const FakeUi &ui, SeenAtFinish &seen)
        : m_ui(ui)
        , m_seen(seen)
    {}
    bool HasRoom() const override { return true; }
    bool AddPage(const CPlotPicture &) override { return true; }
    void Finish() override
    {
        ++m_seen.finished;
        m_seen.errorLists = m_ui.errorLists.size();
        m_seen.messages = m_ui.messages.size();
    }

private:
    // Both are references: the FakeUi and the SeenAtFinish must outlive the watch, and their sizes
    // are read only when Finish runs.
    const FakeUi &m_ui;
    SeenAtFinish &m_seen;
};

// Reads the whole file as bytes; a path that cannot be opened gives an empty string, which matches
// neither "old" nor "image".
std::string Contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts a known content in place, so a check can tell a file left alone ("old") from one the save
// rewrote ("image").
void WriteOld(const std::string &path)
{
    std::ofstream(path, std::ios::binary) << "old";
}

} // namespace

// A typed name is taken in the output folder unless it is absolute, and gets .jpg only when it has
// no extension: "shot" becomes shot.jpg, "shot.jpeg" and "sub.dir/plot.png" keep theirs even
// though the folder name holds a dot, and an absolute name stays in its own folder.
TEST_F(PlotCommandsTest, SaveAsJpegAppliesTheImagePathRules)
{
    const struct {
        std::string typed;
        std::string written;
    } cases[] = {
        {"shot", out.File("shot.jpg")},
        {"shot.jpeg", out.File("shot.jpeg")},
        {"sub.dir/plot.png", out.File("sub.dir/plot.png")},
        {folder.File("here"), folder.File("here.jpg")},
    };
    // The save makes no folders (a missing one fails in the next test), so sub.dir must exist
    // first.
    std::filesystem::create_directory(out.Path() / "sub.dir");
    Plot();
    for (const auto &c : cases) {
        // Cleared on each pass so index 0 is this case's save.
        ui.savedPlots.clear();
        // One queued answer of the image dialog: the typed name, then width and height in pixels.
        ui.outputImages = {{c.typed, 640, 480}};
        doc.OnSaveAsJpeg();
        ASSERT_EQ(ui.savedPlots.size(), 1u) << c.typed;
        const FakeUi::SavedPlot &saved = ui.savedPlots[0];
        EXPECT_EQ(saved.path, c.written);
        EXPECT_EQ(saved.kind, PlotImageKind::Jpeg);
        EXPECT_EQ(saved.width, 640);
        EXPECT_EQ(saved.height, 480);
        // The saved picture carries the document's plot content, here the one selected file.
        EXPECT_EQ(saved.picture.content.legend, QStringList{"a.uds"});
        EXPECT_TRUE(std::filesystem::exists(c.written)) << c.typed;
    }
    // None of the four names led to a message.
    EXPECT_TRUE(ui.messages.empty());

    // Cancel, or an empty name, writes nothing.
    ui.savedPlots.clear();
    // The first call finds no queued answer, taken as a cancel; the second gets an empty name.
    doc.OnSaveAsJpeg();
    ui.outputImages = {{"", 640, 480}};
    doc.OnSaveAsJpeg();
    EXPECT_TRUE(ui.savedPlots.empty());
}

// A save into a folder that does not exist fails with one message naming the full path, for the
// single JPEG and the PDF alike.
TEST_F(PlotCommandsTest, AnImageThatCannotBeWrittenIsReportedAndNothingElseChanges)
{
    Plot();
    // The folder "missing" is never created.
    const std::string path = (out.Path() / "missing" / "shot.jpg").string();
    ui.outputImages = {{path, 800, 600}};
    doc.OnSaveAsJpeg();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "The image " + path + " could not be written.");

    // The PDF keeps the output folder it had.
    const std::string before = doc.GetOutputDir();
    // OnSaveAsWmf is the PDF command here: the answer "plot" is written as plot.pdf, so the
    // message names the path with the extension added.
    ui.saveFiles = {(out.Path() / "missing" / "plot").string()};
    doc.OnSaveAsWmf();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1], "The image " + (out.Path() / "missing" / "plot.pdf").string() + " could not be written.");
    // Only a written file moves the output folder; the failed PDF leaves it as it was.
    EXPECT_EQ(doc.GetOutputDir(), before);
}

// The chooser opens in the current output folder each time, and a written PDF moves that folder to
// where it was written, so each case starts where the one before ended.
TEST_F(PlotCommandsTest, SaveAsPdfAsksInTheOutputFolderAndRemembersTheFolderChosen)
{
    Plot();
    TempFolder other;
    const struct {
        std::string chosen;
        std::string written;
    } cases[] = {
        {out.File("plot"), out.File("plot.pdf")},
        {out.File("plot.PDF"), out.File("plot.PDF")},
        {other.File("plot.wmf"), other.File("plot.wmf.pdf")},
    };
    for (const auto &c : cases) {
        // Read before each save because the case before may have moved it.
        const std::string start = doc.GetOutputDir();
        ui.saveRequests.clear();
        ui.savedPlots.clear();
        ui.saveFiles = {c.chosen};
        doc.OnSaveAsWmf();
        ASSERT_EQ(ui.saveRequests.size(), 1u);
        EXPECT_EQ(ui.saveRequests[0].title, "Save PDF as");
        EXPECT_EQ(ui.saveRequests[0].filter, "PDF File(*.pdf)");
        EXPECT_EQ(ui.saveRequests[0].startFolder, start);
        ASSERT_EQ(ui.savedPlots.size(), 1u) << c.chosen;
        EXPECT_EQ(ui.savedPlots[0].path, c.written);
        // A PDF is reported with the Metafile kind at a fixed 10000 by 5000, unlike the JPEG sizes
        // the user types.
        EXPECT_EQ(ui.savedPlots[0].kind, PlotImageKind::Metafile);
        EXPECT_EQ(ui.savedPlots[0].width, 10000);
        EXPECT_EQ(ui.savedPlots[0].height, 5000);
        // The third case leaves the output folder in other, which the cancel below must keep.
        EXPECT_EQ(doc.GetOutputDir(), std::filesystem::path(c.written).parent_path().string());
    }
    // Cancel: nothing written, the folder stays.
    ui.savedPlots.clear();
    const std::string kept = doc.GetOutputDir();
    // No answer queued: the chooser cancels.
    doc.OnSaveAsWmf();
    EXPECT_TRUE(ui.savedPlots.empty());
    EXPECT_EQ(doc.GetOutputDir(), kept);
}

// Save All works from the browsed folder, not the selection, so nothing is selected; each size
// index maps to one size per kind: JPEG 0 is 320 by 240, JPEG 3 is 1024 by 780, PDF 1 is 10000 by
// 7500.
TEST_F(PlotCommandsTest, SaveAllPlotsTakesFolderAndSizeFromItsPrompt)
{
    doc.OpenDirectory(folder.Str());
    const struct {
        PlotImageKind kind;
        int sizeIndex;
        int width, height;
        const char *extension;
    } cases[] = {
        {PlotImageKind::Jpeg, 0, 320, 240, ".jpg"},
        {PlotImageKind::Jpeg, 3, 1024, 780, ".jpg"},
        {PlotImageKind::Metafile, 1, 10000, 7500, ".pdf"},
    };
    for (const auto &c : cases) {
        ui.savedPlots.clear();
        // The prompt's answer: the folder and the index of the size chosen.
        ui.saveAllPlots = {{out.Str(), c.sizeIndex}};
        // The images of an earlier case are replaced, once the user agrees.
        ui.yesNo = {true};
        doc.OnSaveAllPlots(c.kind);
        ASSERT_EQ(ui.savedPlots.size(), 2u);
        for (const FakeUi::SavedPlot &saved : ui.savedPlots) {
            EXPECT_EQ(saved.kind, c.kind);
            EXPECT_EQ(saved.width, c.width);
            EXPECT_EQ(saved.height, c.height);
        }
        // Each image is named after its file plus its three-digit number and the kind's extension.
        EXPECT_EQ(ui.savedPlots[1].path, out.File(std::string("b.uds_002") + c.extension));
    }
    // The prompt is told which kind it is for; the last call was for PDF.
    EXPECT_EQ(ui.saveAllKinds.back(), PlotImageKind::Metafile);
    // Cancel: no job.
    ui.savedPlots.clear();
    // A job that starts opens a progress window, so an unchanged count of titles shows that none
    // started after the prompt was cancelled for want of a queued answer.
    const std::size_t jobs = ui.progressTitles.size();
    doc.OnSaveAllPlots(PlotImageKind::Jpeg);
    EXPECT_TRUE(ui.savedPlots.empty());
    EXPECT_EQ(ui.progressTitles.size(), jobs);
}

// A batch page carries the zoom on screen only while the saveZoom option is on; a single save
// always carries it.
TEST_F(PlotCommandsTest, BatchPagesKeepTheZoomShownOnlyWithSaveZoom)
{
    const QRectF zoomed(QPointF(0.002, -5.0), QPointF(0.004, 30.0));
    // The fake interface reports this range as the one shown on screen.
    ui.shownRange = zoomed;
    Plot();
    for (const bool saveZoom : {true, false}) {
        // The options dialog is answered by setting saveZoom and returning true, as OK; OnOptions
        // applies it to the document.
        ui.options = [saveZoom](CPlottingOptionValues &values) {
            values.saveZoom = saveZoom;
            return true;
        };
        doc.OnOptions();
        ui.savedPlots.clear();
        ui.yesNo = {true}; // the second pass replaces the first one's images
        // Called directly with folder and size, so no prompt is asked.
        doc.SaveAllPlots(PlotImageKind::Jpeg, out.Str(), 320, 240);
        ASSERT_EQ(ui.savedPlots.size(), 2u);
        for (const FakeUi::SavedPlot &saved : ui.savedPlots) {
            EXPECT_EQ(saved.picture.zoom.has_value(), saveZoom);
            if (saveZoom) {
                EXPECT_EQ(*saved.picture.zoom, zoomed);
            }
        }
    }
    // The current plot's image shows what the screen shows, zoom or not.
    ui.savedPlots.clear();
    ui.outputImages = {{"shot", 320, 240}};
    // saveZoom is still false from the last pass, yet the single save keeps the zoom.
    doc.OnSaveAsJpeg();
    ASSERT_EQ(ui.savedPlots.size(), 1u);
    ASSERT_TRUE(ui.savedPlots[0].picture.zoom.has_value());
    EXPECT_EQ(*ui.savedPlots[0].picture.zoom, zoomed);
}

// OnPrintPlots takes "all files" first and "preview" second; each way a job can stop is reported
// or left silent as checked below.
TEST_F(PlotCommandsTest, PrintingAsksForItsJobAndTellsWhatStopsIt)
{
    // Nothing plotted: the current plot asks for a curve, no job starts.
    doc.OnPrintPlots(false, true);
    EXPECT_TRUE(ui.plotPrints.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              "Please select a curve from the upper pane.\n\rThen select 'Printing Current Plot' again.");

    Plot({"a.uds", "b.uds"});
    ui.messages.clear();
    // The print dialog's Cancel: nothing else happens.
    doc.OnPrintPlots(false, false);
    EXPECT_EQ(ui.plotPrints, std::vector<bool>{false});
    EXPECT_TRUE(ui.messages.empty());

    // No room within the margins.
    auto narrow = std::make_shared<CountingPages>(false);
    // Each job gets a new forwarder over the same shared pages.
    ui.plotPrint = [&](bool) { return std::unique_ptr<IPlotPages>(new CountingPagesRef(narrow)); };
    doc.OnPrintPlots(true, false);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "The page margins leave no room for the plot.");
    EXPECT_TRUE(narrow->legends.empty());

    // The current plot: one page of both curves; all plots: one page per file.
    auto pages = std::make_shared<CountingPages>();
    ui.plotPrint = [&](bool) { return std::unique_ptr<IPlotPages>(new CountingPagesRef(pages)); };
    doc.OnPrintPlots(false, true);
    // The current plot is one page; its legend begins with a.uds, the first of the two curves.
    EXPECT_EQ(pages->legends, std::vector<QString>{"a.uds"});
    EXPECT_EQ(pages->finished, 1);
    pages->legends.clear();
    doc.OnPrintPlots(true, false);
    // All plots: one page per file, a.uds then b.uds, counted after the first job's legend was
    // cleared.
    EXPECT_EQ(pages->legends, (std::vector<QString>{"a.uds", "b.uds"}));
    // Each job's Finish counts once: two jobs by now.
    EXPECT_EQ(pages->finished, 2);
    // plotPrints holds the preview flag of every job that reached the print dialog; the first
    // call, with nothing plotted, never did.
    EXPECT_EQ(ui.plotPrints, (std::vector<bool>{false, false, true, false}));
    // Print Preview All builds its pages under its own title.
    doc.OnPrintPlots(true, true);
    EXPECT_EQ(pages->finished, 3);
    // Only the two all-files jobs that reached their pages opened a progress window; the narrow
    // job and the current-plot job opened none.
    EXPECT_EQ(ui.progressTitles, (std::vector<std::string>{"Printing All Uds Plots", "Building the Print Preview"}));
    // The selection stays as it was.
    EXPECT_EQ(doc.GetSignals().size(), 2u);
}

// Compares a JPEG saved from the chart on screen with one drawn by a fresh chart from makeChart
// out of the same content and zoom, first without zoom, then with one.
TEST_F(PlotCommandsTest, AnImageDrawnOffTheScreenIsTheImageOfThePlotShown)
{
    // The view exists before Plot, so the selection's update reaches it and it builds its chart.
    CPlotView view(doc);
    view.resize(800, 400);
    Plot({"a.uds", "b.uds"});
    ASSERT_TRUE(view.HasChart());
    for (const bool zoom : {false, true}) {
        if (zoom)
            view.Chart()->setZoomRange(QRectF(QPointF(0.002, -5.0), QPointF(0.006, 60.0)));
        // Built as the save command builds it: the document's content, plus the view's zoom only
        // when ZoomRange reports one.
        CPlotPicture picture{doc.BuildPlotContent(), std::nullopt};
        QRectF range;
        if (view.ZoomRange(range))
            picture.zoom = range;
        // The first pass has not zoomed, so ZoomRange reports nothing; on the second it returns
        // the zoom just set.
        EXPECT_EQ(picture.zoom.has_value(), zoom);
        const QString shown = QString::fromStdString(out.File("shown.jpg"));
        const QString drawn = QString::fromStdString(out.File("drawn.jpg"));
        ASSERT_TRUE(view.Chart()->save(kxchart::ImageFormat::Jpeg, shown, QSize(640, 480)));
        ASSERT_TRUE(SavePlotPicture(kxchart::makeChart, picture, PlotImageKind::Jpeg, drawn, QSize(640, 480)));
        const QImage a(shown), b(drawn);
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(a.size(), QSize(640, 480));
        // The two images must match pixel for pixel.
        EXPECT_TRUE(a == b) << "zoom " << zoom;
    }
}

// The views and charts are widgets, so a QApplication is made before any test runs.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// A save asks before replacing a file only when the target exists and the file chooser has not
// already asked about that same path; a No keeps the old contents.
TEST_F(PlotCommandsTest, ASaveOfOneImageAsksBeforeItReplacesAFile)
{
    Plot();
    enum class Kind { Jpeg, Pdf };
    const struct {
        Kind kind;
        std::string answer; // typed name, or the chooser's path
        std::string target;
        bool exists;
        bool yes;
        bool asked;
        bool written;
    } cases[] = {
        {Kind::Jpeg, "shot", out.File("shot.jpg"), true, false, true, false},
        {Kind::Jpeg, "shot", out.File("shot.jpg"), true, true, true, true},
        {Kind::Jpeg, out.File("other.jpg"), out.File("other.jpg"), true, false, true, false},
        {Kind::Jpeg, "fresh", out.File("fresh.jpg"), false, false, false, true},
        // The chooser names "doc"; the save writes doc.pdf, which the chooser never saw.
        {Kind::Pdf, out.File("doc"), out.File("doc.pdf"), true, false, true, false},
        {Kind::Pdf, out.File("doc"), out.File("doc.pdf"), true, true, true, true},
        // The chooser itself asked about the very file it names.
        {Kind::Pdf, out.File("same.pdf"), out.File("same.pdf"), true, false, false, true},
    };
    for (const auto &c : cases) {
        // Each case starts from a known state: the target removed, then rewritten with "old" when
        // the case needs an existing file.
        std::filesystem::remove(c.target);
        if (c.exists)
            WriteOld(c.target);
        ui.questions.clear();
        // The one answer to any yes/no question; in the "fresh" case it is never read.
        ui.yesNo = {c.yes};
        if (c.kind == Kind::Jpeg) {
            ui.outputImages = {{c.answer, 320, 240}};
            doc.OnSaveAsJpeg();
        } else {
            ui.saveFiles = {c.answer};
            doc.OnSaveAsWmf();
        }
        if (c.asked) {
            // One question, built from exactly the one target path.
            EXPECT_EQ(ui.questions, std::vector<std::string>{kxres::ReplaceFilesQuestion({c.target})}) << c.answer;
        } else {
            EXPECT_TRUE(ui.questions.empty()) << c.answer;
        }
        // A Yes, or a case with no question, rewrites the file; a No leaves "old".
        EXPECT_EQ(Contents(c.target), c.written ? "image" : "old") << c.answer;
    }
}

// Save All asks one question listing the files it would replace; a No skips only those, and the
// others are still written.
TEST_F(PlotCommandsTest, SaveAllPlotsAsksOnceForTheFilesOfItsFolderItWouldReplace)
{
    doc.OpenDirectory(folder.Str());
    const std::string a = out.File("a.uds_001.jpg");
    const std::string b = out.File("b.uds_002.jpg");
    const struct {
        std::vector<std::string> existing;
        bool yes;
        bool asked;
        std::string aAfter;
        std::string bAfter;
    } cases[] = {
        {{}, false, false, "image", "image"}, {{a}, false, true, "old", "image"},
        {{a}, true, true, "image", "image"},  {{a, b}, true, true, "image", "image"},
        {{a, b}, false, true, "old", "old"},
    };
    for (const auto &c : cases) {
        std::filesystem::remove(a);
        std::filesystem::remove(b);
        for (const std::string &path : c.existing)
            WriteOld(path);
        ui.questions.clear();
        ui.yesNo = {c.yes};
        // Size index 0, in the output folder.
        ui.saveAllPlots = {{out.Str(), 0}};
        doc.OnSaveAllPlots(PlotImageKind::Jpeg);
        if (c.asked) {
            // The question lists exactly the files that existed.
            EXPECT_EQ(ui.questions, std::vector<std::string>{kxres::ReplaceFilesQuestion(c.existing)});
        } else {
            EXPECT_TRUE(ui.questions.empty());
        }
        // With a alone existing and a No, a stays "old" while b is still written.
        EXPECT_EQ(Contents(a), c.aAfter) << c.existing.size() << c.yes;
        EXPECT_EQ(Contents(b), c.bAfter) << c.existing.size() << c.yes;
    }
}

// A print job on a printer of its own, writing pages from to to of a job to a PDF file.
std::unique_ptr<IPlotPages> PdfPages(const std::string &path, int from, int to)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The job's own printer settings are applied first, then the output is turned into a PDF file
    // at the given path.
    CPlotPrintJob::PreparePrinter(*printer);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    // A from of 0 leaves the whole job to print; a positive from limits it to the pages from to
    // to, counted from 1.
    if (from > 0) {
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(from, to);
    }
    // The job owns the printer; margins are half an inch on every side in unit 0, which the
    // margins test shows to be inches.
    return std::make_unique<COwnedPrintJob>(std::move(printer), false, std::array<double, 4>{0.5, 0.5, 0.5, 0.5}, 0);
}

// Counts page objects by their "/Type /Page" entries, skipping each "/Type /Pages" entry of the
// page tree; at + 1 moves the search past each hit, so "/Type /Pages … /Type /Page … /Type /Page"
// gives 2.
int PdfPageCount(const std::string &text)
{
    int count = 0;
    for (std::size_t at = text.find("/Type /Page"); at != std::string::npos; at = text.find("/Type /Page", at + 1))
        if (text.compare(at, 12, "/Type /Pages") != 0)
            ++count;
    return count;
}

// Print All to a file prints the pages asked for, and says when the file could not be
// written or was left as it was.
TEST_F(PlotCommandsTest, PrintAllToAFileKeepsThePageRangeAndTellsWhatWasNotWritten)
{
    // Two more signal files make four plottable files; Print All prints them all although only
    // a.uds is selected.
    for (const char *name : {"c.uds", "d.uds"})
        WriteUds(folder.File(name), {.curveNumber = 3, .peak = 40.0});
    Plot({"a.uds"});
    const std::string pdf = out.File("plots.pdf");
    const struct {
        const char *name;
        std::string path;
        int from, to;
        int cancelAt;
        int pages; // in the file afterwards; -1: the file keeps its old contents
        std::vector<std::string> errors;
    } cases[] = {
        {"all four", pdf, 0, 0, -1, 4, {}},
        {"pages 2 to 3", pdf, 2, 3, -1, 2, {}},
        {"page 4 alone", pdf, 4, 4, -1, 1, {}},
        {"cancelled", pdf, 0, 0, 1, -1, {pdf + " was left as it was: no page was written."}},
        {"a device that takes no writes", "/dev/full", 0, 0, -1, -2, {"The pages could not be written to /dev/full."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with "old" in plots.pdf.
        WriteOld(pdf);
        ui.errorLists.clear();
        // 1 cancels at the first progress step; -1 never cancels.
        ui.cancelProgressAt = c.cancelAt;
        // The lambda reads c by reference, so the job made inside OnPrintPlots uses this case's
        // path and range.
        ui.plotPrint = [&](bool) { return PdfPages(c.path, c.from, c.to); };
        doc.OnPrintPlots(true, false);
        if (c.pages >= 0)
            EXPECT_EQ(PdfPageCount(Contents(pdf)), c.pages);
        else
            EXPECT_EQ(Contents(pdf), "old");
        if (c.errors.empty())
            EXPECT_TRUE(ui.errorLists.empty());
        else
            EXPECT_EQ(ui.errorLists, std::vector<std::vector<std::string>>{c.errors});
        // Nothing is left beside the file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Str()), {}), 1);
    }
    // Back to never cancelling.
    ui.cancelProgressAt = -1;
}

// c.uds is not a signal, so Print All has one file it cannot print; the cases check when that
// error list and the messages appear relative to the pages' Finish.
TEST_F(PlotCommandsTest, PrintAllShowsItsMessagesOnceThePrinterIsDone)
{
    WriteText(folder.File("c.uds"), "no signal here\n");
    Plot({"a.uds"});
    const struct {
        bool preview;
        int cancelAt;
        std::vector<std::string> messages;
        std::size_t errorListsAtFinish;
        std::size_t messagesAtFinish;
    } cases[] = {
        // A print: the file that could not be printed is told after the last page is out.
        {false, -1, {}, 0, 0},
        {false, 1, {"Printing Cancelled"}, 0, 0},
        // A preview: before the preview window shows the pages.
        {true, -1, {}, 1, 0},
    };
    for (const auto &c : cases) {
        ui.errorLists.clear();
        ui.messages.clear();
        ui.cancelProgressAt = c.cancelAt;
        SeenAtFinish seen;
        // A new watch per job, writing into this case's SeenAtFinish.
        ui.plotPrint = [&](bool) { return std::unique_ptr<IPlotPages>(new FinishWatch(ui, seen)); };
        doc.OnPrintPlots(true, c.preview);
        // Finish runs once per job, cancelled or not.
        EXPECT_EQ(seen.finished, 1) << c.preview << c.cancelAt;
        EXPECT_EQ(seen.errorLists, c.errorListsAtFinish) << c.preview << c.cancelAt;
        EXPECT_EQ(seen.messages, c.messagesAtFinish) << c.preview << c.cancelAt;
        EXPECT_EQ(ui.messages, c.messages);
        // The file that is no signal is reported once, unless the job was cancelled before it.
        EXPECT_EQ(ui.errorLists.size(), c.cancelAt < 0 ? 1u : 0u) << c.preview << c.cancelAt;
    }
    ui.cancelProgressAt = -1;
}
