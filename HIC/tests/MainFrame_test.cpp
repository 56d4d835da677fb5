// HIC's main frame: which commands are enabled, and what the window and view
// commands do.

#include "HIC/app/CMainFrame.h"
#include "HIC/document/CHICDoc.h"
#include "HIC/views/CHICView.h"
#include "platform/CSettings.h"
#include "platform/chart/RecordingChart.h"
#include "shared_ui/dialogs/DialogWarning.h"
#include "shared_ui/services/CRecentFileList.h"
#include "support/HicTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>

#include <cmath>
#include <stdexcept>

using namespace hic;
using namespace hictest;

namespace {

using F = CMainFrame;

// Members are built in declaration order, so doc exists before the view that reads it, and the
// view exists before the frame it is handed to; reordering them would pass objects that are not
// yet constructed.
struct FrameFixture : ::testing::Test {
    FakeUi ui;
    CHICDoc doc;
    TempFolder folder;
    // Both factory lambdas return a RecordingChart, so the view's charts keep what they are given,
    // and the tests can read it back through view->Chart()->content().
    CHICView *view = new CHICView(
        doc, [] { return std::make_unique<kxchart::RecordingChart>(); },
        [] { return std::make_unique<kxchart::RecordingChart>(); });
    CMainFrame frame{doc, view};

    // Every document change redraws the view and then refreshes the command states; Qt calls the
    // slots in the order they were connected, so the view has updated before UpdateCommands runs.
    void SetUp() override
    {
        doc.SetUi(&ui);
        QObject::connect(&doc, &CHICDoc::Updated, view, &CHICView::OnUpdate);
        QObject::connect(&doc, &CHICDoc::Updated, &frame, &CMainFrame::UpdateCommands);
    }
    // Reads the enabled flag of the QAction the frame keeps for a command.
    bool Enabled(F::Command id) { return frame.Action(id)->isEnabled(); }
    // Writes a head-data file into the temporary folder and returns its path, ready to queue as an
    // open-dialog answer; width and level go to Rect beside fixed arguments, and axis defaults to
    // "RS".
    std::string Head(const std::string &name, std::size_t width, double level, const std::string &axis = "RS")
    {
        const std::string path = folder.File(name);
        WriteHead(path, {Rect(3000, 500, width, level), 1.0e-4, 0, axis});
        return path;
    }
};

TEST_F(FrameFixture, ResultCommandsWaitForAResult)
{
    const F::Command needResult[] = {
        F::ID_FILE_SAVE_RESULTANT, F::ID_FILE_SAVE_PDF,  F::ID_FILE_SAVE_BMP, F::ID_FILE_PRINT, F::ID_EDIT_COPY,
        F::ID_EDIT_COPY_DATA,      F::ID_EDIT_LABELS,    F::ID_EDIT_WINDOW,   F::ID_HIC15,      F::ID_HIC36,
        F::ID_NO_WINDOW,           F::ID_VIEW_RESULTANT, F::ID_VIEW_SURFACE,  F::ID_VIEW_SFC,   F::ID_VIEW_AIS};
    // No Updated signal has fired yet, so the command states are refreshed by hand before they are
    // checked.
    frame.UpdateCommands();
    for (F::Command id : needResult)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(F::ID_VIEW_XYZ));
    EXPECT_FALSE(Enabled(F::ID_VIEW_ERRORS));
    EXPECT_TRUE(Enabled(F::ID_FILE_OPEN));

    // A failed open leaves them off, with its errors to show.
    ui.openAnswers.push_back({"", "", "", folder.File("missing.uds"), 0, true, false, false});
    // The queued path names a file that was never written, so the open fails.
    frame.Run(F::ID_FILE_OPEN);
    for (F::Command id : needResult)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(F::ID_VIEW_ERRORS));

    // A readable file turns every result command on, while ID_VIEW_XYZ stays off after this
    // single-file open.
    ui.openAnswers.push_back({"", "", "", Head("r.uds", 100, 80.0), 0, true, false, false});
    frame.Run(F::ID_FILE_OPEN);
    for (F::Command id : needResult)
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(F::ID_VIEW_XYZ));
    const std::string x = Head("x.uds", 100, 60.0, "XG");
    // The "XG" file is given in the first three answer slots with the fourth empty; ID_VIEW_XYZ is
    // checked to be on after this open.
    ui.openAnswers.push_back({x, x, x, "", 0, false, false, false});
    frame.Run(F::ID_FILE_OPEN);
    EXPECT_TRUE(Enabled(F::ID_VIEW_XYZ));
}

TEST_F(FrameFixture, WindowCommandsRecomputeAndChooseTheMode)
{
    ui.openAnswers.push_back({"", "", "", Head("r.uds", 500, 50.0), 0, true, false, false});
    frame.Run(F::ID_FILE_OPEN);
    ASSERT_TRUE(doc.ResultReady());
    // With the default window the expected value is level^2.5 times 0.036 s, the HIC of a level
    // held across the whole window: 50^2.5 × 0.036 ≈ 636.4.
    EXPECT_NEAR(doc.Hic(), std::pow(50.0, 2.5) * 0.036, 1e-3);

    // AIS mode sets a 15 ms window, so the expected HIC falls to 50^2.5 × 0.015 ≈ 265.2.
    frame.Run(F::ID_VIEW_AIS);
    EXPECT_EQ(doc.Mode(), ModeAis);
    EXPECT_EQ(doc.Window(), 15.0);
    EXPECT_NEAR(doc.Hic(), std::pow(50.0, 2.5) * 0.015, 1e-3);
    // No window does nothing in the AIS mode.
    frame.Run(F::ID_NO_WINDOW);
    EXPECT_EQ(doc.Window(), 15.0);
    // HIC36 returns to the resultant mode, where ID_NO_WINDOW then does take effect.
    frame.Run(F::ID_HIC36);
    EXPECT_EQ(doc.Mode(), ModeResultant);
    EXPECT_EQ(doc.Window(), 36.0);
    frame.Run(F::ID_NO_WINDOW);
    EXPECT_EQ(doc.Window(), 0.0);
    // rfind at position 0 can only match at the start, so this checks that the subtitle begins
    // with the text.
    EXPECT_EQ(doc.Labels().subTitle.rfind("Unwindowed HIC = ", 0), 0u);

    // ID_EDIT_WINDOW takes its value from the queued window answer; 20 ms gives 50^2.5 × 0.020 ≈
    // 353.6.
    ui.windowAnswers.push_back(20.0);
    frame.Run(F::ID_EDIT_WINDOW);
    EXPECT_EQ(doc.Window(), 20.0);
    EXPECT_NEAR(doc.Hic(), std::pow(50.0, 2.5) * 0.020, 1e-3);

    frame.Run(F::ID_VIEW_SFC);
    EXPECT_EQ(doc.Mode(), ModeSfc);

    ui.labelAnswers.push_back({"Sled 12", "sub", "t", "g"});
    frame.Run(F::ID_EDIT_LABELS);
    EXPECT_EQ(doc.Labels().title, "Sled 12");
}

TEST_F(FrameFixture, AFileWhoseHicFailedKeepsTheWindowCommandsAndNoOtherFilesChart)
{
    // A 20 kHz file drawn with a 0.06 ms window, then a 10 kHz file that window does not suit.
    const std::string fine = folder.File("fine.uds");
    // Written with a 5.0e-5 step rather than Head's 1.0e-4, which is the 20 kHz against 10 kHz the
    // comment describes.
    WriteHead(fine, {Rect(6000, 1000, 400, 70.0), 5.0e-5});
    ui.openAnswers.push_back({"", "", "", fine, 0, true, false, false});
    frame.Run(F::ID_FILE_OPEN);
    ui.windowAnswers.push_back(0.06);
    frame.Run(F::ID_EDIT_WINDOW);
    ASSERT_TRUE(doc.ResultReady());
    ASSERT_DOUBLE_EQ(doc.Window(), 0.06);
    ASSERT_NE(view->Chart(), nullptr);
    ui.openAnswers.push_back({"", "", "", Head("coarse.uds", 150, 80.0), 0, true, false, false});
    frame.Run(F::ID_FILE_OPEN);
    ASSERT_FALSE(doc.ResultReady());
    // Window and mode commands stay on so that a window suiting the new file can still be picked.
    for (F::Command id : {F::ID_EDIT_WINDOW, F::ID_HIC15, F::ID_HIC36, F::ID_NO_WINDOW, F::ID_VIEW_RESULTANT,
                          F::ID_VIEW_SURFACE, F::ID_VIEW_SFC, F::ID_VIEW_AIS})
        EXPECT_TRUE(Enabled(id)) << id;
    for (F::Command id : {F::ID_FILE_SAVE_RESULTANT, F::ID_FILE_SAVE_PDF, F::ID_FILE_SAVE_BMP, F::ID_FILE_PRINT,
                          F::ID_EDIT_COPY, F::ID_EDIT_COPY_DATA, F::ID_EDIT_LABELS, F::ID_VIEW_XYZ})
        EXPECT_FALSE(Enabled(id)) << id;
    // The previous file's chart is not left showing under the new file.
    EXPECT_EQ(view->Chart(), nullptr);

    // Choosing a 15 ms window recomputes, and the chart comes back titled with the new file's
    // name.
    frame.Run(F::ID_HIC15);
    ASSERT_TRUE(doc.ResultReady());
    ASSERT_NE(view->Chart(), nullptr);
    EXPECT_EQ(view->Chart()->content().title, QStringLiteral("coarse.uds"));
    EXPECT_TRUE(view->Chart()->content().subtitle.startsWith(QStringLiteral("15.0 ms HIC = ")));
    EXPECT_TRUE(Enabled(F::ID_FILE_SAVE_RESULTANT));
}

TEST_F(FrameFixture, RecentFilesAlwaysHoldsAnEntryAndShowsAnOpenedFile)
{
    // The submenu is found by its title, in which '&' marks the keyboard mnemonic.
    QMenu *recentMenu = nullptr;
    for (QMenu *menu : frame.findChildren<QMenu *>()) {
        if (menu->title() == QStringLiteral("Recent &Files"))
            recentMenu = menu;
    }
    ASSERT_NE(recentMenu, nullptr);
    // The process id makes the settings name unique to this run; the settings file is removed at
    // the end.
    const QString program = QStringLiteral("HicRecent-%1").arg(QCoreApplication::applicationPid());
    CRecentFileList recent(program, 4);
    recent.Load();
    frame.SetRecentFiles(&recent);

    // A fresh start: the empty list is one disabled entry, before and after it is hovered.
    for (int hover = 0; hover < 2; ++hover) {
        ASSERT_EQ(recentMenu->actions().size(), 1) << hover;
        EXPECT_FALSE(recentMenu->actions().front()->isEnabled()) << hover;
        // Emitting aboutToShow and aboutToHide by hand stands for hovering; the single disabled
        // entry must survive both passes.
        emit recentMenu->aboutToShow();
        emit recentMenu->aboutToHide();
    }
    const std::string path = Head("recent.uds", 200, 60.0);
    // The opened path replaces the disabled entry with one enabled entry whose text ends with it.
    frame.OpenRecent(QString::fromStdString(path));
    ASSERT_EQ(recentMenu->actions().size(), 1);
    EXPECT_TRUE(recentMenu->actions().front()->isEnabled());
    EXPECT_TRUE(recentMenu->actions().front()->text().endsWith(QString::fromStdString(path)));
    QFile::remove(kxplatform::CSettings(program).FileName());
}

TEST_F(FrameFixture, CallsIntoTheDocumentFromOutsideTheMenusAreGuarded)
{
    std::vector<QString> warnings;
    // The previous handler is restored before the asserts, because an ASSERT that returns early
    // would otherwise leave installed a handler that writes to this local vector.
    const auto previous = kxres::SetWarningHandler([&](QWidget *, const QString &text) { warnings.push_back(text); });
    // A recent file whose error list fails, and a start-up open that runs out of memory.
    ui.onErrorList = [] { throw std::runtime_error("error list failed"); };
    // The open fails and the error-list hook then throws; OpenRecent must turn that into a warning
    // and not let it escape.
    EXPECT_NO_THROW(frame.OpenRecent(QString::fromStdString(folder.File("missing.uds"))));
    ui.onErrorList = {};
    // Guard returns false for the bad_alloc and warns; only the presence of text in that warning
    // is checked.
    EXPECT_FALSE(frame.Guard([] { throw std::bad_alloc(); }));
    kxres::SetWarningHandler(previous);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("error list failed")));
    EXPECT_FALSE(warnings[1].isEmpty());
    EXPECT_TRUE(Enabled(F::ID_VIEW_ERRORS));
}

} // namespace

int main(int argc, char **argv)
{
    // The QApplication must exist before any widget or QAction is built in the fixtures.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

TEST_F(FrameFixture, AFailingCommandIsReportedAndLetsNothingOut)
{
    ui.openAnswers.push_back({"", "", "", Head("r.uds", 500, 50.0), 0, true, false, false});
    frame.Run(F::ID_FILE_OPEN);
    ASSERT_TRUE(doc.ResultReady());
    ui.surfaceAnswer = [](SurfaceParams &) -> bool { throw std::runtime_error("surface dialog failed"); };
    std::vector<QString> warnings;
    const auto previous = kxres::SetWarningHandler([&](QWidget *, const QString &text) { warnings.push_back(text); });
    EXPECT_NO_THROW(frame.Run(F::ID_VIEW_SURFACE));
    kxres::SetWarningHandler(previous);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("surface dialog failed")));
    // The failed command leaves the document in its earlier mode, and the command stays available.
    EXPECT_EQ(doc.Mode(), ModeResultant);
    EXPECT_TRUE(Enabled(F::ID_VIEW_SURFACE));
}
