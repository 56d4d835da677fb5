// Batch jobs (Save All Plots, Print All, Print Preview All): they work on the list
// as it was when they started, take no changes meanwhile, and leave the document
// as they found it.

#include "Pellora/app/CMainFrame.h"
#include "Pellora/document/CPelloraDoc.h"
#include "Pellora/views/CPlotOutput.h"
#include "Pellora/views/CPlotView.h"
#include "platform/chart/RecordingChart.h"
#include "support/PelloraTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

using namespace pellora;
using namespace pelloratest;

namespace {

// A chart whose saves write what it shows: the legend and the highest Y value.
class ContentChart : public kxchart::RecordingChart {
public:
    // Calls the recording base first, then opens the same path write-only, which in Qt truncates
    // it, so the file ends up holding only a legend and peak text. For a page of b.uds with peak
    // 20 it holds "b.uds 20.0", which lets a test tell which curve each saved picture came from.
    // It returns false only when the file cannot be opened.
    bool save(kxchart::ImageFormat format, const QString &path, const QSize &size) override
    {
        RecordingChart::save(format, path, size);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // The highest sample of every curve shown.
        double top = 0.0;
        // Both buffers are reused for every curve, and curvePoints fills them. Only the Y values
        // are read.
        std::vector<double> xs, y;
        // Scans every curve of the content the chart is showing. Because top starts at 0.0, a
        // chart whose curves are all negative writes 0.0.
        for (int c = 0; c < shown().curves; ++c) {
            shown().curvePoints(c, xs, y);
            // An empty curve is skipped, since max_element on an empty range returns end() and
            // must not be dereferenced.
            if (!y.empty())
                top = std::max(top, *std::max_element(y.begin(), y.end()));
        }
        // The legend entries are joined with commas and the peak is written with one decimal ('f',
        // 1), so a top of 30 gives "30.0". A legend of several curves reads, for example,
        // "a.uds,b.uds 30.0".
        file.write((shown().legend.join(QLatin1Char(',')) + QStringLiteral(" %1").arg(top, 0, 'f', 1)).toUtf8());
        return true;
    }
};

// Returns an empty string when the file cannot be opened. A missing picture then compares unequal
// to any expected text instead of failing the test in some other way.
std::string ReadAll(const std::filesystem::path &path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// Only bare file names are collected. They are sorted so that comparisons do not depend on the
// order directory_iterator yields entries.
std::vector<std::string> FilesIn(const std::filesystem::path &dir)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets a fresh document on a fake UI and scratch settings, plus two folders. Both
// folders hold a.uds, b.uds and c.uds with curve numbers 1 to 3, so a page's peak shows which
// folder it came from.
class BatchTest : public ::testing::Test {
protected:
    BatchTest()
        : doc(&ui, settings.Program())
    {
        // Two folders with the same names and other contents (peaks 10, 20, 30 and 100, 200, 300).
        for (int i = 0; i < 3; ++i) {
            // The names come from 'a' + i, giving a.uds, b.uds and c.uds for i = 0, 1, 2.
            const std::string name = std::string(1, char('a' + i)) + ".uds";
            // The first folder's peaks are 10, 20 and 30, and the second folder's are ten times
            // those. A peak of 20 therefore can only be b.uds from the first folder.
            WriteUds(first.File(name), {.curveNumber = i + 1, .peak = 10.0 * (i + 1)});
            WriteUds(second.File(name), {.curveNumber = i + 1, .peak = 100.0 * (i + 1)});
        }
    }

    // Members are built in declaration order. settings and ui come before doc, so both exist when
    // the initializer reads settings.Program() and &ui.
    ScratchSettings settings;
    FakeUi ui;
    CPelloraDoc doc;
    TempFolder first;
    TempFolder second;
};

// Records what one page callback saw: the job's page name and path, the path of the signal it
// drew, and that signal's Y max.
struct Page {
    std::string name;
    std::string path;
    std::string shownPath;
    double peak = 0.0;
};

} // namespace

// The job starts with b.uds selected in the first folder. At progress step 1 it tries to switch
// folder and selection, and at step 2 it is cancelled.
TEST_F(BatchTest, JobKeepsToItsListWhileFolderSelectionAndCloseAreAskedForMidway)
{
    doc.OpenDirectory(first.Str());
    doc.SelectFiles({first.File("b.uds")});
    std::vector<Page> pages;
    std::vector<bool> refused;
    // The fake UI calls this with each progress step number, which lets the test act as the user
    // in the middle of a job.
    ui.onProgressStep = [&](int step) {
        if (step == 1) {
            // The user opens the other folder and clicks a file: neither is taken now.
            doc.OpenDirectory(second.Str());
            // This is true when the folder change was not taken. The directory is still the first
            // folder right after OpenDirectory asked for the second.
            refused.push_back(doc.GetDirectory() == first.Str());
            // SelectFiles returning false counts as a refusal of the click on the other folder's
            // file.
            refused.push_back(!doc.SelectFiles({second.File("a.uds")}));
        }
        if (step == 2)
            doc.CancelBatch(); // the program is being closed
        return false;
    };

    // The callback runs once per page. Returning true lets the job go on to the next page.
    const CPelloraDoc::BatchResult result = doc.RunBatch("job", "text", [&](const CPelloraDoc::CBatchPage &page) {
        // The page's own signal; the document keeps its selection meanwhile.
        const kx::CNSignal &shown = page.signal;
        pages.push_back({page.name, page.path, shown.GetPathName(), shown.GetYMax()});
        // While each page is being drawn, the document's own signal list still holds the selected
        // b.uds.
        EXPECT_EQ(doc.GetSignals().at(0)->GetPathName(), first.File("b.uds"));
        return true;
    });

    EXPECT_EQ(refused, (std::vector<bool>{true, true}));
    EXPECT_TRUE(result.cancelled);
    // The cancel asked for at step 2 stops the job after two pages, so c.uds never gets a page.
    EXPECT_EQ(result.pages, 2);
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string name = std::string(1, char('a' + i)) + ".uds";
        EXPECT_EQ(pages[i].name, name);
        EXPECT_EQ(pages[i].path, first.File(name));
        EXPECT_EQ(pages[i].shownPath, first.File(name));
        // Peaks of 10 and 20, not 100 and 200, prove the pages were read from the first folder
        // despite the switch at step 1.
        EXPECT_NEAR(pages[i].peak, 10.0 * double(i + 1), 0.01);
    }
    // Afterwards: the first folder with its selection; the job ran to no other end.
    EXPECT_FALSE(doc.IsBatchRunning());
    EXPECT_EQ(doc.GetDirectory(), first.Str());
    ASSERT_EQ(doc.GetSelectedFiles().size(), 1u);
    EXPECT_EQ(doc.GetSelectedFiles()[0]->GetPathName(), first.File("b.uds"));
    // A peak of 20 shows that the document's signal is b.uds from the first folder, and that it
    // was not replaced by a page's signal.
    EXPECT_NEAR(doc.GetSignals().at(0)->GetYMax(), 20.0, 0.01);
    // The cancel produces exactly this one message and no others.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Printing Cancelled"});
    // And now the other folder opens.
    doc.OpenDirectory(second.Str());
    EXPECT_EQ(doc.GetDirectory(), second.Str());
}

TEST_F(BatchTest, LabelsTitlesAndAxisTextsComeBackAfterAJob)
{
    doc.OpenDirectory(first.Str());
    doc.SelectFiles({first.File("a.uds"), first.File("c.uds")});
    // Answers the signal-label dialog with two new labels and accepts it.
    ui.signalLabels = [](std::vector<std::string> &labels) {
        labels = {"driver head", "passenger head"};
        return true;
    };
    doc.OnSignalLabels();
    // These answers are consumed by the three label commands in the order they are called: X axis,
    // Y axis, then title.
    ui.labels = {{true, "time in s"}, {true, "accel in g"}, {true, "my title"}};
    doc.OnLabelXAxis();
    doc.OnLabelYAxis();
    doc.OnLabelTitle();
    const std::vector<std::string> labels = doc.GetSignalLabels();
    const std::string x = doc.GetXLabel(), y = doc.GetYLabel(), title = doc.GetTitle(), sub = doc.GetSubTitle();
    // The packed Y array is captured as well, to prove the job leaves the chart data exactly as it
    // was.
    const std::vector<double> chartY = doc.GetChartY();
    ASSERT_EQ(labels, (std::vector<std::string>{"driver head", "passenger head"}));

    // The result is ignored here. Only the document's state after the job matters.
    doc.RunBatch("job", "text", [](const CPelloraDoc::CBatchPage &) { return true; });

    EXPECT_EQ(doc.GetSignalLabels(), labels);
    EXPECT_EQ(doc.GetXLabel(), x);
    EXPECT_EQ(doc.GetYLabel(), y);
    EXPECT_EQ(doc.GetTitle(), title);
    EXPECT_EQ(doc.GetSubTitle(), sub);
    EXPECT_EQ(doc.GetChartY(), chartY);
    EXPECT_EQ(doc.GetSignals().size(), 2u);
}

TEST_F(BatchTest, EveryLoadErrorNamesItsFileFirstOnce)
{
    // Two bad files are added to the first folder, making five files in all.
    const std::string truncated = first.File("d.uds");
    const std::string notUds = first.File("e.uds");
    {
        // A good file cut short of a whole record, and one that is no signal file.
        QFile::copy(QString::fromStdString(first.File("a.uds")), QString::fromStdString(truncated));
        // Cutting 100 bytes from a copy of a good file leaves it short of a whole record.
        std::filesystem::resize_file(truncated, std::filesystem::file_size(truncated) - 100);
        WriteText(notUds, std::string(512, 'x'));
    }
    doc.OpenDirectory(first.Str());
    const CPelloraDoc::BatchResult result =
        doc.RunBatch("job", "text", [](const CPelloraDoc::CBatchPage &) { return true; });
    // Only the three good files become pages, and the two bad ones give no page.
    EXPECT_EQ(result.pages, 3);
    // All load errors of the job arrive together in one list.
    ASSERT_EQ(ui.errorLists.size(), 1u);
    const std::vector<std::string> &errors = ui.errorLists[0];
    ASSERT_EQ(errors.size(), 2u);
    for (const auto &[error, path] : {std::pair{errors[0], truncated}, std::pair{errors[1], notUds}}) {
        // rfind with position 0 checks that the error starts with "path: ".
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        // Searching from position 1 checks that the path appears nowhere after the start.
        EXPECT_EQ(error.find(path, 1), std::string::npos) << error;
        // The error must hold a cause after "path: ", which is longer than path plus two
        // characters.
        EXPECT_GT(error.size(), path.size() + 2) << error;
    }
    // The selection load says the same.
    doc.SelectFiles({notUds});
    // Loading a bad file through the selection adds a second error list that also names the file.
    ASSERT_EQ(ui.errorLists.size(), 2u);
    for (const std::string &error : ui.errorLists[1])
        EXPECT_NE(error.find(notUds), std::string::npos) << error;
}

TEST_F(BatchTest, SaveAllPlotsWritesEachFilesOwnCurveUnderItsName)
{
    doc.OpenDirectory(first.Str());
    // The view gets a ContentChart factory so that anything it draws also writes readable content.
    CPlotView view(doc, [] { return std::make_unique<ContentChart>(); });
    // The fake UI routes each plot save through SavePlotPicture with a ContentChart, so every
    // written JPEG holds the text of its own curve.
    ui.onSavePlot = [](const FakeUi::SavedPlot &plot) {
        return SavePlotPicture([] { return std::make_unique<ContentChart>(); }, plot.picture, plot.kind,
                               QString::fromStdString(plot.path), QSize(plot.width, plot.height));
    };
    TempFolder out;
    // The folder switch and selection at step 1 must not change which files the job saves.
    ui.onProgressStep = [&](int step) {
        if (step == 1) {
            doc.OpenDirectory(second.Str());
            doc.SelectFiles({second.File("c.uds")});
        }
        return false;
    };

    doc.SaveAllPlots(PlotImageKind::Jpeg, out.Str(), 320, 240);

    // Files are named after the listed file with a three-digit page number that starts at 001.
    EXPECT_EQ(FilesIn(out.Path()), (std::vector<std::string>{"a.uds_001.jpg", "b.uds_002.jpg", "c.uds_003.jpg"}));
    // Each file holds its own curve's name and peak, as written by ContentChart::save.
    EXPECT_EQ(ReadAll(out.Path() / "a.uds_001.jpg"), "a.uds 10.0");
    EXPECT_EQ(ReadAll(out.Path() / "b.uds_002.jpg"), "b.uds 20.0");
    EXPECT_EQ(ReadAll(out.Path() / "c.uds_003.jpg"), "c.uds 30.0");
    // The document's selection was empty before the job, so the c.uds selection made midway is not
    // kept.
    EXPECT_TRUE(doc.GetSelectedFiles().empty());
    EXPECT_FALSE(view.HasChart()); // nothing was selected before
}

TEST_F(BatchTest, ClosingTheWindowDuringAJobCancelsItThenCloses)
{
    doc.OpenDirectory(first.Str());
    CMainFrame frame(doc);
    // The view draws with ContentChart before it is put in the frame's plot pane.
    auto *view = new CPlotView(doc, [] { return std::make_unique<ContentChart>(); });
    frame.SetPlotPane(view);
    frame.show();
    TempFolder out;
    bool closedAtOnce = true;
    ui.onProgressStep = [&](int step) {
        if (step == 1)
            closedAtOnce = frame.close();
        return false;
    };
    // Queues the answer for the Save All Plots dialog, with out as its folder.
    ui.saveAllPlots.push_back({out.Str(), 0});

    // Triggering the action opens the dialog and runs the JPEG job through the frame, as a menu
    // click would.
    frame.Action(CMainFrame::ID_FILE_SAVE_ALL_JPG)->trigger();

    // The close is refused while the job runs, but it cancels the job.
    EXPECT_FALSE(closedAtOnce);
    // The cancel from step 1 leaves only the first page saved.
    EXPECT_EQ(FilesIn(out.Path()), std::vector<std::string>{"a.uds_001.jpg"});
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Printing Cancelled"});
    EXPECT_TRUE(frame.isVisible());
    // Processing pending events lets the close that was put off finish, after which the frame is
    // hidden.
    QApplication::processEvents();
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(BatchTest, DesktopCommandsDuringAJobWaitForItsEnd)
{
    doc.OpenDirectory(first.Str());
    CMainFrame frame(doc);
    std::vector<std::string> namesDuringJob;
    ui.onProgressStep = [&](int step) {
        // Sends a DataFile desktop command for the second folder's a.uds in the middle of the job.
        if (step == 1)
            frame.HandleDdeCommand(QStringLiteral("[DataFile(%1)]").arg(QString::fromStdString(second.File("a.uds"))));
        // Records the file names at every step. The last record shows that the list still held
        // three names at the job's last step.
        namesDuringJob = doc.GetFileNames();
        return false;
    };
    std::vector<std::string> pages;
    doc.RunBatch("job", "text", [&](const CPelloraDoc::CBatchPage &page) {
        pages.push_back(page.path);
        return true;
    });
    EXPECT_EQ(pages, (std::vector<std::string>{first.File("a.uds"), first.File("b.uds"), first.File("c.uds")}));
    EXPECT_EQ(namesDuringJob, (std::vector<std::string>{"a.uds", "b.uds", "c.uds"}));
    // Waits up to 3000 ms, processing events in 20 ms slices, for the command that was put off to
    // add its file.
    QDeadlineTimer deadline(3000);
    while (doc.GetFileNames().size() < 4 && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    const std::vector<std::string> &names = doc.GetFileNames();
    EXPECT_NE(std::find(names.begin(), names.end(), second.File("a.uds")), names.end());
    // The list ends with four names: the folder's three plus the new file, whose full path appears
    // among them.
    EXPECT_EQ(names.size(), 4u);
}

TEST_F(BatchTest, OperateExportAndInjuryCommandsAreRefusedWhileAJobRuns)
{
    doc.OpenDirectory(first.Str());
    doc.SelectFiles({first.File("b.uds")});
    CMainFrame frame(doc);
    TempFolder out;
    std::vector<bool> enabledDuringJob;
    // Each queued dialog answer would be used up if a refused command ran. The checks after the
    // job show they are still there.
    ui.saveFiles = {(out.Path() / "x.uds").string()};
    ui.folders = {out.Str()};
    ui.okCancel = {true, true};
    ui.yesNo = {true, true};
    std::vector<double> peaks;
    doc.RunBatch("job", "text", [&](const CPelloraDoc::CBatchPage &page) {
        // The checks run once, on the page with index 1, after that page's signal is loaded and
        // before the callback returns.
        if (page.index == 1) {
            for (int id :
                 {CMainFrame::ID_OPERATE_INTEGRATE, CMainFrame::ID_EDIT_COPY_DATA, CMainFrame::ID_FILE_SAVE_ALL_UDS})
                enabledDuringJob.push_back(frame.Action(id)->isEnabled());
            // Triggering the disabled action must change nothing either.
            frame.Action(CMainFrame::ID_OPERATE_INTEGRATE)->trigger();
            // Commands reaching the document between a page's load and its drawing.
            EXPECT_FALSE(doc.RunOperation(CPelloraDoc::OpIntegrate));
            EXPECT_FALSE(doc.RunOperation(CPelloraDoc::OpBiasAuto));
            doc.OnTruncate();
            doc.OnCopyData();
            doc.OnSaveAsUds("x.uds");
            doc.OnSaveAllUds();
            doc.OnSaveAsAscii();
            doc.OnCreateXYSignal();
            doc.OnSaveSelectedAsHitList();
            doc.OnInjuryQuillet();
            doc.OnInjuryHic();
            doc.KeepFirst();
        }
        // Peaks of 10, 20 and 30 show every page drew its own file, untouched by the refused
        // operations.
        peaks.push_back(page.signal.GetYMax());
        // The document's selected b.uds keeps its peak of 20 on every page.
        EXPECT_NEAR(doc.GetSignals().at(0)->GetYMax(), 20.0, 0.01); // the selection is left alone
        return true;
    });

    EXPECT_EQ(enabledDuringJob, std::vector<bool>(3, false));
    // Once the job has finished, the integrate action is enabled again.
    EXPECT_TRUE(frame.Action(CMainFrame::ID_OPERATE_INTEGRATE)->isEnabled());
    ASSERT_EQ(peaks.size(), 3u);
    for (std::size_t i = 0; i < peaks.size(); ++i)
        EXPECT_NEAR(peaks[i], 10.0 * double(i + 1), 0.01) << i;
    // An empty clipboard and no recorded starts show that none of the refused commands did their
    // work.
    EXPECT_TRUE(ui.clipboard.empty());
    EXPECT_TRUE(ui.starts.empty());
    EXPECT_EQ(ui.saveFiles.size(), 1u);
    EXPECT_EQ(ui.folders.size(), 1u);
    EXPECT_TRUE(FilesIn(out.Path()).empty());
    ASSERT_EQ(doc.GetSignals().size(), 1u);
    EXPECT_NEAR(doc.GetSignals().at(0)->GetYMax(), 20.0, 0.01);
    // After the job the same command runs.
    doc.OnCopyData();
    EXPECT_EQ(ui.clipboard.size(), 1u);
}

int main(int argc, char **argv)
{
    // A QApplication must exist before any test builds the frame, views or actions, or runs the
    // event loop.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
