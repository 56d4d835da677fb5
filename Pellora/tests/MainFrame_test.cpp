/*
 * Drives the main window, its document and the application start-up through Google Test, the way a
 * user or the desktop would. The FrameTest fixture builds a scratch settings store, a temporary
 * folder of sample UDS files, a fake user interface that answers the document's dialogs from
 * queued replies, the document wired to that fake, and the frame over the document. Tests trigger
 * QActions by command id or pick entries of the list's pop-up menu, then check list texts, enabled
 * and checked states, loaded signals and stored settings. The CPelloraApp tests start several
 * instances on one instance key to check how a later start hands its files to a running one.
 */
#include "Pellora/app/CMainFrame.h"
#include "Pellora/app/CPelloraApp.h"
#include "Pellora/document/CPelloraDoc.h"
#include "Pellora/app/CPelloraUi.h"
#include "Pellora/views/CPelloraView.h"
#include "platform/CSettings.h"
#include "platform/CSingleInstance.h"
#include "shared_ui/dialogs/DialogWarning.h"

#include "support/PelloraTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QToolBar>
#include <QUrl>
#include <QUuid>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

using namespace pellora;

using namespace pelloratest;

namespace {


// Fixture shared by the frame tests: each test gets a fresh settings store, folder, fake dialogs,
// document and frame.
class FrameTest : public ::testing::Test {
protected:
    // The document takes the fake UI and the scratch program's settings, and the frame is built
    // over that document; the files written below exist on disk but nothing is loaded until a test
    // opens the folder or selects files.
    FrameTest()
        : doc(&ui, settings.Program())
        , frame(doc)
    {
        // Sample signals made with the data library: two head accelerations and a neck force.
        WriteUds(folder.File("v4711h01001.uds"), {.curveNumber = 1, .points = 400, .step = 0.0005, .peak = 60.0});
        // Written second though numbered third: the listing test expects 01001, 01002, 01003, so
        // the list orders by name, not by write order.
        WriteUds(folder.File("v4711h01003.uds"), {.curveNumber = 3,
                                                  .attachment = "NECK - UPPER",
                                                  .yType = "FORCE",
                                                  .yUnits = "NEWTONS",
                                                  .points = 300,
                                                  .step = 0.0005,
                                                  .peak = 2150.0});
        WriteUds(folder.File("v4711h01002.uds"), {.curveNumber = 2, .points = 200, .step = 0.0005, .peak = 35.0});
        // A non-UDS file in the same folder; the directory listing expects only the three .uds
        // names, so this one must be left out.
        WriteText(folder.File("setup.ini"), "[x]\n");
    }

    // Reads the list's rows top to bottom, so comparisons check both the names shown and their
    // display order.
    QStringList ListTexts() const
    {
        QStringList texts;
        for (int i = 0; i < frame.ListView()->count(); ++i)
            texts << frame.ListView()->item(i)->text();
        return texts;
    }

    // Picks an entry of the list's pop-up menu, as the user does.
    void TriggerListEntry(const QString &text)
    {
        // The menu is built fresh for the current selection and mode, and the unique_ptr deletes
        // it when the function returns.
        std::unique_ptr<QMenu> menu(frame.ListView()->BuildContextMenu(nullptr));
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        // A non-fatal failure, so a test that asks for a missing entry carries on and reports its
        // other checks too.
        ADD_FAILURE() << "no entry " << text.toStdString();
    }

    // Members are built in declaration order: the document needs the fake UI and the settings to
    // exist first, and the frame needs the document; they are destroyed in reverse, frame before
    // document.
    ScratchSettings settings;
    TempFolder folder;
    FakeUi ui;
    CPelloraDoc doc;
    CMainFrame frame;
};

} // namespace

TEST_F(FrameTest, StartsOnAFolderSelectsFilesAndSavesAPicture)
{
    frame.resize(1000, 700);
    frame.show();
    // Queued reply for the folder dialog that the open-directory command shows.
    ui.directories.push_back(folder.Str());
    frame.Action(CMainFrame::ID_FILE_OPEN_DIRECTORY)->trigger();
    EXPECT_EQ(ListTexts(), (QStringList{"v4711h01001.uds", "v4711h01002.uds", "v4711h01003.uds"}));
    // Nothing is selected yet, so the header and label commands start disabled.
    EXPECT_FALSE(frame.Action(CMainFrame::ID_VIEW_UDS_HEADER)->isEnabled());
    EXPECT_FALSE(frame.Action(CMainFrame::ID_LABEL_SIGNALS)->isEnabled());

    frame.ListView()->SelectNames({"v4711h01001.uds", "v4711h01002.uds"});
    ASSERT_EQ(doc.GetSignals().size(), 2u);
    EXPECT_EQ(doc.GetSignalCount(), 2);
    // The largest signal decides: 01001 has 400 points against 200 for 01002.
    EXPECT_EQ(doc.GetMaxPointCount(), 400);
    EXPECT_TRUE(frame.Action(CMainFrame::ID_VIEW_UDS_HEADER)->isEnabled());
    EXPECT_TRUE(frame.Action(CMainFrame::ID_LABEL_SIGNALS)->isEnabled());
    frame.Action(CMainFrame::ID_VIEW_UDS_HEADER)->trigger();
    // The fake UI counts header views, which shows the command reached the dialog.
    EXPECT_EQ(ui.headerViews, 1);

    // With two signals the signal commands run; HIC wants one or three.
    for (int id : {CMainFrame::ID_OPERATE_FILTER, CMainFrame::ID_CFC60, CMainFrame::ID_EDIT_COPY_DATA}) {
        ASSERT_NE(frame.Action(id), nullptr) << id;
        EXPECT_TRUE(frame.Action(id)->isEnabled()) << id;
    }
    EXPECT_FALSE(frame.Action(CMainFrame::ID_INJURY_HIC)->isEnabled());
    // The tool bar holds exactly 15 actions, separators included if it has any.
    EXPECT_EQ(frame.ToolBar()->actions().size(), 15);
    ASSERT_EQ(frame.Splitter()->count(), 2);
    EXPECT_EQ(frame.Splitter()->widget(0), frame.ListView());

    // Lets pending layout and paint events run so the grabbed picture shows the window as laid
    // out.
    QCoreApplication::processEvents();
    const QImage image = frame.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The picture lands in the working directory, and its path is printed so it can be opened
    // after the run.
    const QString png = QDir::current().filePath(QStringLiteral("pellora_main_window.png"));
    EXPECT_TRUE(image.save(png));
    std::cout << "main window picture: " << png.toStdString() << '\n';
}

TEST_F(FrameTest, EveryMenuAndToolBarEntryRunsACommand)
{
    // Every entry that carries a command id reaches a handler: no entry is dead.
    QList<QAction *> entries = frame.ToolBar()->actions();
    // findChildren searches recursively, so actions of submenus are collected as well as those of
    // the top-level menus.
    for (QMenu *menu : frame.menuBar()->findChildren<QMenu *>())
        for (QAction *action : menu->actions())
            entries.push_back(action);
    int commands = 0;
    for (QAction *action : entries) {
        // Only entries named with an ID_ prefix carry a command id in their data; separators and
        // plain entries are skipped.
        if (!action->objectName().startsWith(QStringLiteral("ID_")))
            continue;
        ++commands;
        const int id = action->data().toInt();
        EXPECT_TRUE(frame.Commands().IsBound(id)) << action->text().toStdString() << " " << id;
        // The id lookup must return this very action, so each command id maps to a single QAction
        // shared by menu and tool bar.
        EXPECT_EQ(frame.Action(id), action) << id;
    }
    EXPECT_GE(commands, 60);
    // Each id of the frame's commands has its entry.
    for (int id : {CMainFrame::ID_FILE_OPEN_DIRECTORY, CMainFrame::ID_FILE_SAVE_AS_JPEG, CMainFrame::ID_FILE_PRINT_ALL,
                   CMainFrame::ID_FILE_PAGE_MARGIN, CMainFrame::ID_OPERATE_BIAS_TAIL, CMainFrame::ID_CFC1000,
                   CMainFrame::ID_LABEL_MULTILINE, CMainFrame::ID_INJURY_TIBIA, CMainFrame::ID_APP_ABOUT})
        EXPECT_TRUE(frame.Commands().IsBound(id)) << id;
}

TEST_F(FrameTest, PlotPaneCanBeReplaced)
{
    // The frame takes the new pane into its splitter, which then parents it, so the test does not
    // delete it.
    auto *pane = new QWidget;
    pane->setObjectName("plotView");
    frame.SetPlotPane(pane);
    EXPECT_EQ(frame.PlotPane(), pane);
    EXPECT_EQ(frame.Splitter()->widget(1), pane);
    // Still two panes: the old plot pane was replaced rather than a third one added.
    EXPECT_EQ(frame.Splitter()->count(), 2);
    // A pane without the plot interface leaves the plot commands disabled.
    EXPECT_FALSE(frame.Action(CMainFrame::ID_FILE_PRINT_CURRENT)->isEnabled());
}

TEST_F(FrameTest, SortCommandsStoreTheOrder)
{
    // A name that sorts before every v4711 file, used to tell the two sort orders apart.
    WriteUds(folder.File("abcdefgxyz.uds"));
    doc.OpenDirectory(folder.Str());
    frame.Action(CMainFrame::ID_VIEW_SORT_CURVE)->trigger();
    EXPECT_EQ(ListTexts().last(), "abcdefgxyz.uds");
    // A fresh CSettings on the same program store reads what was written, so the order is
    // persisted and not only held by the frame.
    EXPECT_EQ(kxplatform::CSettings(settings.Program()).GetInt("Sort"), 1);
    EXPECT_TRUE(frame.Action(CMainFrame::ID_VIEW_SORT_CURVE)->isChecked());
    frame.Action(CMainFrame::ID_VIEW_SORT_NAME)->trigger();
    EXPECT_EQ(ListTexts().first(), "abcdefgxyz.uds");
    EXPECT_EQ(kxplatform::CSettings(settings.Program()).GetInt("Sort"), 0);
}

TEST_F(FrameTest, MultiLineTitleTogglesTheHeaderModeAndTheLabelCommands)
{
    EXPECT_TRUE(frame.IsShortHeader());
    EXPECT_TRUE(frame.Action(CMainFrame::ID_LABEL_TITLE)->isEnabled());
    EXPECT_FALSE(frame.Action(CMainFrame::ID_LABEL_MULTILINE)->isChecked());
    frame.Action(CMainFrame::ID_LABEL_MULTILINE)->trigger();
    EXPECT_FALSE(frame.IsShortHeader());
    EXPECT_FALSE(frame.Action(CMainFrame::ID_LABEL_TITLE)->isEnabled());
    EXPECT_FALSE(frame.Action(CMainFrame::ID_LABEL_SUBTITLE)->isEnabled());
    EXPECT_TRUE(frame.Action(CMainFrame::ID_LABEL_MULTILINE)->isChecked());
    // The -1 default tells a missing key apart from a stored 0.
    EXPECT_EQ(kxplatform::CSettings(settings.Program()).GetInt("ShortHeader", -1), 0);
    frame.Action(CMainFrame::ID_LABEL_MULTILINE)->trigger();
    EXPECT_TRUE(frame.IsShortHeader());
    EXPECT_EQ(kxplatform::CSettings(settings.Program()).GetInt("ShortHeader", -1), 1);
}

TEST(CMainFrameSizes, SaveAllPlotsChoices)
{
    // Fixed size tables indexed by the save-all-plots choice: four JPEG sizes, indices 0 to 3, and
    // three metafile sizes, 0 to 2.
    EXPECT_EQ(CPelloraDoc::JpegSizeFor(0), QSize(320, 240));
    EXPECT_EQ(CPelloraDoc::JpegSizeFor(1), QSize(640, 480));
    EXPECT_EQ(CPelloraDoc::JpegSizeFor(2), QSize(800, 600));
    EXPECT_EQ(CPelloraDoc::JpegSizeFor(3), QSize(1024, 780));
    EXPECT_EQ(CPelloraDoc::MetafileSizeFor(0), QSize(10000, 5000));
    EXPECT_EQ(CPelloraDoc::MetafileSizeFor(1), QSize(10000, 7500));
    EXPECT_EQ(CPelloraDoc::MetafileSizeFor(2), QSize(10000, 10000));
}

TEST_F(FrameTest, HitListModeRemoveSelectedAndUnselected)
{
    // Adding files by name puts the list into hit-list mode, where rows show full paths.
    doc.AddFileNames({folder.File("v4711h01001.uds"), folder.File("v4711h01002.uds"), folder.File("v4711h01003.uds")});
    CPelloraView *list = frame.ListView();
    ASSERT_EQ(list->count(), 3);
    list->SelectNames({QString::fromStdString(folder.File("v4711h01002.uds"))});
    {
        std::unique_ptr<QMenu> menu(list->BuildContextMenu(nullptr));
        QStringList texts;
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator())
                texts << a->text();
        }
        EXPECT_TRUE(texts.contains("Remove Selected Item(s)"));
        // Filtering belongs to folder browsing, so the hit-list menu leaves it out.
        EXPECT_FALSE(texts.contains("Apply Filter ..."));
    }
    TriggerListEntry("Remove Selected Item(s)");
    EXPECT_EQ(ListTexts(), (QStringList{QString::fromStdString(folder.File("v4711h01001.uds")),
                                        QString::fromStdString(folder.File("v4711h01003.uds"))}));
    // The removed file was the only selected and loaded one, so no signal is left.
    EXPECT_TRUE(doc.GetSignals().empty());
    list->SelectNames({QString::fromStdString(folder.File("v4711h01003.uds"))});
    TriggerListEntry("Remove Unselected Item(s)");
    EXPECT_EQ(ListTexts(), QStringList{QString::fromStdString(folder.File("v4711h01003.uds"))});
    // The selected file stays selected and loaded.
    EXPECT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(doc.GetSignals().size(), 1u);
}

TEST_F(FrameTest, AFailingListMenuEntryIsReportedAndLetsNothingOut)
{
    doc.AddFileNames({folder.File("v4711h01001.uds")});
    // The fake hit-list editor throws, standing for a command that fails inside a menu handler.
    ui.hitList = [](std::vector<std::string> &) -> bool { throw std::runtime_error("The hit list editor failed."); };
    QStringList warnings;
    const kxres::WarningHandler previous =
        kxres::SetWarningHandler([&warnings](QWidget *, const QString &text) { warnings << text; });
    std::unique_ptr<QMenu> menu(frame.ListView()->BuildContextMenu(nullptr));
    for (QAction *action : menu->actions()) {
        if (action->text() == QStringLiteral("Edit HitList")) {
            EXPECT_NO_THROW(action->trigger());
        }
    }
    // The previous handler is put back before any ASSERT can return early, so the captured lambda
    // never outlives the warnings list it writes to.
    kxres::SetWarningHandler(previous);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("The hit list editor failed."))) << warnings[0].toStdString();
}

TEST_F(FrameTest, PastedAndDroppedNamesSwitchToHitListMode)
{
    doc.OpenDirectory(folder.Str());
    CPelloraView *list = frame.ListView();
    list->SelectNames({"v4711h01001.uds"});
    TriggerListEntry("Copy Filename(s)");
    // Copied names are full paths, each ended by CR LF.
    EXPECT_EQ(ui.clipboard, std::vector<std::string>{folder.File("v4711h01001.uds") + "\r\n"});

    const std::string extra = folder.File("extra.uds");
    WriteUds(extra);
    // A blank line sits between the two names, and 01002 is already listed; the count of 4
    // afterwards shows the blank line and the duplicate were both skipped.
    QApplication::clipboard()->setText(QString::fromStdString(extra) + "\r\n\r\n" +
                                       QString::fromStdString(folder.File("v4711h01002.uds")) + "\r\n");
    list->OnPasteFilenames();
    EXPECT_TRUE(doc.IsHitList());
    EXPECT_EQ(list->count(), 4);
    // Listed in the stored (name) order, as every refill of the list is.
    EXPECT_EQ(ListTexts().first(), QString::fromStdString(extra));
    // The selection survives the switch.
    EXPECT_EQ(list->selectedItems().size(), 1);

    QMimeData drop;
    // more.uds was never written and extra.uds is already listed; the count rising by one shows
    // the missing file is accepted while the duplicate is not.
    drop.setUrls({QUrl::fromLocalFile(folder.File("more.uds").c_str()), QUrl::fromLocalFile(extra.c_str())});
    EXPECT_TRUE(list->AddFromMimeData(&drop));
    EXPECT_EQ(list->count(), 5);
    QMimeData nothing;
    // Mime data with no URLs adds nothing and reports false.
    EXPECT_FALSE(list->AddFromMimeData(&nothing));
}

TEST_F(FrameTest, ApplyFilterThroughTheView)
{
    doc.OpenDirectory(folder.Str());
    // Queued reply for the filter prompt: accepted, with a pattern that only 01002 matches.
    ui.labels.push_back({true, "*02.uds"});
    TriggerListEntry("Apply Filter ...");
    EXPECT_EQ(ui.labelCaptions.back(), "Apply Filter for Displaying File Names");
    EXPECT_EQ(ui.labelPrompts.back(), "Enter Filter    (e.g. v*.aa0.*)");
    EXPECT_EQ(ListTexts(), QStringList{"v4711h01002.uds"});
}

TEST_F(FrameTest, DesktopCommandsThroughTheLocalServer)
{
    // A fresh key keeps this server apart from any other instance or test run.
    const QString key = UniqueKey();
    kxplatform::CSingleInstance server(key);
    ASSERT_TRUE(server.Listen());
    // Each message the server receives is handed to the frame as a desktop command.
    QObject::connect(&server, &kxplatform::CSingleInstance::MessageReceived, &frame,
                     [this](const QString &m) { frame.HandleDdeCommand(m); });

    const std::string file = folder.File("v4711h01001.uds");
    const QString command = QStringLiteral("[DataFile(%1)]").arg(QString::fromStdString(file));
    // The same command is sent twice, yet the list ends with one row, so a repeated file is not
    // listed again.
    ASSERT_TRUE(kxplatform::CSingleInstance::SendToRunning(key, {command, command}));
    // WaitFor polls while the local socket delivers the message; processEvents afterwards flushes
    // the remaining events.
    ASSERT_TRUE(WaitFor([&] { return frame.ListView()->count() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ListTexts(), QStringList{QString::fromStdString(file)});

    // A hit list whose folder is named DataFile.
    std::filesystem::create_directory(folder.Path() / "DataFile");
    const std::string list = folder.File("DataFile/hits.txt");
    WriteText(list, folder.File("v4711h01002.uds") + "\r\n" + folder.File("v4711h01003.uds") + "\r\n");
    ASSERT_TRUE(kxplatform::CSingleInstance::SendToRunning(
        key, {QStringLiteral("[HitList(%1)]").arg(QString::fromStdString(list)), QStringLiteral("[Bogus(x)]")}));
    ASSERT_TRUE(WaitFor([&] { return frame.ListView()->count() == 3; }));
    EXPECT_EQ(ListTexts().last(), QString::fromStdString(folder.File("v4711h01003.uds")));
    EXPECT_TRUE(ui.errorLists.empty());
    // A command with an empty argument is rejected.
    EXPECT_FALSE(frame.HandleDdeCommand("[DataFile()]"));
}

TEST(CPelloraApp, SecondStartHandsItsFilesToTheRunningOne)
{
    ScratchSettings settings;
    TempFolder folder;
    const std::string first = folder.File("first.uds");
    const std::string second = folder.File("second.uds");
    WriteUds(first);
    WriteUds(second, {.curveNumber = 2});

    CPelloraApp::Options options = HeadlessAppOptions(settings.Program());
    CPelloraApp running(options);
    // -1 marks the start that keeps its own window and goes on running; the later start below
    // returns 0 and builds no frame.
    ASSERT_EQ(running.InitInstance({"Pellora", "-O", QString::fromStdString(first)}), -1);
    ASSERT_NE(running.Document(), nullptr);
    EXPECT_EQ(running.Document()->GetSignals().size(), 1u);
    EXPECT_EQ(running.MainFrame()->windowTitle(), "Browsing Command Line arguments");
    // Files loaded at once show selected.
    EXPECT_EQ(running.MainFrame()->ListView()->selectedItems().size(), 1);
    ASSERT_NE(running.Instance(), nullptr);
    EXPECT_TRUE(running.Instance()->IsListening());

    // Opening a ".uds" file from the desktop starts Pellora with its name.
    const QString previous = QDir::currentPath();
    // The bare name is given relative to the working directory, as a desktop launch would, so the
    // folder is made current and then restored.
    QDir::setCurrent(QString::fromStdString(folder.Str()));
    CPelloraApp later(options);
    EXPECT_EQ(later.InitInstance({"Pellora", "second.uds"}), 0);
    QDir::setCurrent(previous);
    EXPECT_EQ(later.MainFrame(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return running.Document()->GetFileNames().size() == 2; }));
    // The running instance received the name resolved against that directory, appended after the
    // first file.
    EXPECT_EQ(running.Document()->GetFileNames().back(), second);
    // With no files to hand over there is nothing to forward, so this returns false.
    EXPECT_FALSE(CPelloraApp::ForwardToRunning(options.instanceKey, {"Pellora"}));
}

TEST(CPelloraApp, AStartWithNoFilesWakesTheRunningOneAndAClosedWindowTakesNoFiles)
{
    ScratchSettings settings;
    TempFolder folder;
    const std::string first = folder.File("first.uds");
    const std::string second = folder.File("second.uds");
    WriteUds(first);
    WriteUds(second, {.curveNumber = 2});

    CPelloraApp::Options options = HeadlessAppOptions(settings.Program());
    CPelloraApp running(options);
    ASSERT_EQ(running.InitInstance({"Pellora", "-O", QString::fromStdString(first)}), -1);

    // No second window, listening or not.
    CPelloraApp empty(options);
    // A plain start with no files returns 0 and opens no window while another instance runs.
    EXPECT_EQ(empty.InitInstance({"Pellora"}), 0);
    EXPECT_EQ(empty.MainFrame(), nullptr);

    // Once its window closes, the running one takes nothing: the next start opens the file.
    ASSERT_TRUE(running.MainFrame()->close());
    // Closing the main window stops the server, so later starts cannot hand files to this
    // instance.
    EXPECT_FALSE(running.Instance()->IsListening());
    CPelloraApp next(options);
    ASSERT_EQ(next.InitInstance({"Pellora", "-O", QString::fromStdString(second)}), -1);
    ASSERT_NE(next.Document(), nullptr);
    ASSERT_EQ(next.Document()->GetFileNames().size(), 1u);
    EXPECT_EQ(next.Document()->GetFileNames().front(), second);
    EXPECT_TRUE(next.Instance()->IsListening());
    QCoreApplication::processEvents();
    // After the queued events run, the closed instance still holds only its first file.
    EXPECT_EQ(running.Document()->GetFileNames().size(), 1u);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC marks an address-sanitized build with this macro; Clang reports it through __has_feature,
// tested in a nested #if so a compiler without that operator never parses it.
#define KX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_ADDRESS_SANITIZER 1
#endif
#endif

TEST(CPelloraApp, AStartThatRunsOutOfMemoryIsToldAndTheProgramRunsOn)
{
#ifdef KX_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#else
    // One long record among many short ones: one chart array for all of them would need
    // about 1.6 GB, far beyond the address space left to the start.
    ScratchSettings settings;
    // One record of a million points plus 100 records of 10 points, 101 signals in all.
    TempFolder folder;
    QStringList arguments{"Pellora", "-O"};
    WriteUds(folder.File("long.uds"), {.points = 1000000, .step = 1.0e-6});
    arguments << QString::fromStdString(folder.File("long.uds"));
    for (int i = 0; i < 100; ++i) {
        const std::string name = folder.File("short" + std::to_string(i) + ".uds");
        // Curve numbers run from 2 upward, so no short record shares the long one's default
        // number.
        WriteUds(name, {.curveNumber = i + 2, .points = 10});
        arguments << QString::fromStdString(name);
    }
    std::vector<QString> warned;
    const auto previous = kxres::SetWarningHandler([&](QWidget *, const QString &text) { warned.push_back(text); });

    CPelloraApp::Options options = HeadlessAppOptions(settings.Program());
    CPelloraApp pellora(options);

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
    long pages = 0;
    {
        // The first field of statm is the process's total virtual size in pages.
        std::ifstream statm("/proc/self/statm");
        statm >> pages;
    }
    ASSERT_GT(pages, 0);
    rlimit limited = old;
    // Current size in bytes plus 768 MiB (768 << 20 = 805,306,368 bytes) becomes the address-space
    // limit during the start.
    limited.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (768ull << 20);
    // An existing finite limit that is already tighter is kept rather than raised.
    if (old.rlim_cur != RLIM_INFINITY && old.rlim_cur < limited.rlim_cur)
        limited.rlim_cur = old.rlim_cur;
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limited), 0);
    const int code = pellora.InitInstance(arguments);
    ::setrlimit(RLIMIT_AS, &old);
    kxres::SetWarningHandler(previous);

    EXPECT_EQ(code, -1);
    ASSERT_NE(pellora.MainFrame(), nullptr);
    // Told in the program's words, as the same files selected in the list are.
    const QString memory = QStringLiteral("Not enough memory to complete the command.");
    const bool told = std::find(warned.begin(), warned.end(), memory) != warned.end();
    const bool plotted = pellora.Document()->GetSignalCount() == 101 && warned.empty();
    // The start passes if it warns in the program's memory text, or if the limit still sufficed
    // and all 101 signals loaded with no warnings.
    EXPECT_TRUE(told || plotted) << warned.size();
#endif
}

TEST(CPelloraApp, StartsOnTheSampleFolder)
{
    QStringList arguments{"Pellora", "-O"};
    // KX_SOURCE_DIR is supplied at build time; files are taken sorted by name.
    const QDir examples(QStringLiteral(KX_SOURCE_DIR "/examples"));
    for (const QString &name : examples.entryList({"*.uds"}, QDir::Files, QDir::Name))
        arguments << examples.filePath(name);
    // Only "Pellora" and "-O" are present, meaning no sample files were found.
    if (arguments.size() == 2)
        GTEST_SKIP() << "no sample files in " << examples.path().toStdString();

    ScratchSettings settings;
    CPelloraApp::Options options = HeadlessAppOptions(settings.Program());
    CPelloraApp pellora(options);
    ASSERT_EQ(pellora.InitInstance(arguments), -1);
    CMainFrame *frame = pellora.MainFrame();
    // Subtracting the program name and the -O switch leaves the number of sample files.
    EXPECT_EQ(frame->ListView()->count(), arguments.size() - 2);
    EXPECT_EQ(frame->ListView()->selectedItems().size(), arguments.size() - 2);
    EXPECT_EQ(pellora.Document()->GetSignalCount(), arguments.size() - 2);
    EXPECT_TRUE(pellora.Document()->GetErrors().empty());
    frame->resize(1000, 700);
    frame->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->grab().toImage().save(QDir::current().filePath("pellora_examples.png")));
}

// The program's user interface puts the document's requests on the dialogs.
TEST(CPelloraUi, LabelAndErrorListDialogs)
{
    ScratchSettings settings;
    kxplatform::CSettings store(settings.Program());
    QWidget owner;
    CPelloraUi ui(store, &owner);

    QString shownCaption;
    // A zero-delay timer runs once the modal dialog's event loop spins; it waits for the dialog,
    // fills it and accepts it, so EditLabel returns without a user. An ASSERT inside only leaves
    // the lambda.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
        QWidget *dlg = QApplication::activeModalWidget();
        shownCaption = dlg->windowTitle();
        // The dialog's line edit is found by its object name "value".
        dlg->findChild<QLineEdit *>("value")->setText("new title");
        QMetaObject::invokeMethod(dlg, "accept");
    });
    std::string value = "old";
    EXPECT_TRUE(ui.EditLabel("Title Label", "Enter Label", value));
    EXPECT_EQ(shownCaption, "Title Label");
    EXPECT_EQ(value, "new title");

    QString shownText;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
        QWidget *dlg = QApplication::activeModalWidget();
        shownText = dlg->findChild<QPlainTextEdit *>("messages")->toPlainText();
        QMetaObject::invokeMethod(dlg, "accept");
    });
    ui.ShowErrorList({"first", "second"});
    // Each message is followed by a newline in the shown text.
    EXPECT_EQ(shownText, "first\nsecond\n");

    ui.SetMainWindowText("Browsing /data");
    EXPECT_EQ(owner.windowTitle(), "Browsing /data");
}

int main(int argc, char **argv)
{
    // Widgets need a QApplication, so it is created before any test runs.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
