// The shared kit of the programs' frames: the command table with its guard, the
// widgets behind the shared prompts, and the scripted fake the documents' tests use.

#include "shared_ui/dialogs/CProgressWnd.h"
#include "shared_ui/dialogs/CStepOrPointsDlg.h"
#include "shared_ui/dialogs/DialogWarning.h"
#include "shared_ui/frame/CCommandTable.h"
#include "shared_ui/frame/CQtKxUi.h"
#include "shared_ui/kit/FolderExport.h"
#include "support/FakeKxUi.h"
#include "support/KxServicesSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A program interface with one prompt of its own over the shared part.
class IDemoUi : public kxres::IKxUi {
public:
    // The one prompt of the program's own; DemoQtUi always refuses it and DemoFake always answers
    // "fake", so either can stand where the interface is wanted.
    virtual bool AskName(std::string &name) = 0;
};

// The first text is the caption of the program's boxes and the last is the suffix after the
// document name in the window title, as the yes/no and title tests check; the false flag is passed
// as it stands.
class DemoQtUi : public kxres::CQtKxUi<IDemoUi> {
public:
    explicit DemoQtUi(QWidget *parent)
        : CQtKxUi(parent, {QStringLiteral("Demo"), false, QStringLiteral(" - Demo")})
    {}
    bool AskName(std::string &) override { return false; }
};

class DemoFake : public kxtest::CFakeKxUi<IDemoUi> {
public:
    // Fills the name and accepts on every call, with no queue of answers behind it.
    bool AskName(std::string &name) override
    {
        name = "fake";
        return true;
    }
};

// One way a handler can fail: the name for the trace, the throwing handler, and the exact report
// text the table must produce for it.
struct Failure {
    const char *name;
    std::function<void()> handler;
    std::string reported;
};

// Members are built in declaration order, so the frame exists before the menu is added to its menu
// bar, and reports exists before the table's reporter can push into it.
class CommandTableTest : public ::testing::Test {
protected:
    QMainWindow frame;
    QMenu *menu = frame.menuBar()->addMenu(QStringLiteral("&File"));
    std::vector<QString> reports;
    // Every failure the table catches is handed to this reporter instead of a warning box, so the
    // tests can count and read the reports.
    kxres::CCommandTable table{&frame, [this](const QString &text) { reports.push_back(text); }};
};

TEST_F(CommandTableTest, NoFailureOfAHandlerLeavesTheTableAndEachIsReported)
{
    // A std::exception gives its own message, bad_alloc gives a fixed memory text, and a thrown
    // non-std value such as the int 42 gives a generic text.
    const std::vector<Failure> cases = {
        {"logic", [] { throw std::logic_error("File is truncated"); }, "File is truncated"},
        {"memory", [] { throw std::bad_alloc(); }, "Not enough memory to complete the command."},
        {"not a std exception", [] { throw 42; }, "The command failed."},
    };
    // Each case adds its command under a fresh id (101, 102, 103), so the commands of earlier
    // cases stay in the table untouched.
    int id = 100;
    for (const Failure &c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        table.Add(menu, ++id, QStringLiteral("Fail"), c.handler);
        // Run returns false when the handler threw, and the table must stay usable for the next
        // case.
        EXPECT_FALSE(table.Run(id));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports.front().toStdString(), c.reported);
        // Triggering the action from the menu goes through the same guard.
        reports.clear();
        // The same id is run through its QAction, to show that a menu trigger reports exactly
        // once, like Run.
        table.Action(id)->trigger();
        EXPECT_EQ(reports.size(), 1u);
    }
}

TEST_F(CommandTableTest, RulesGateAndBindDecideWhatRuns)
{
    int runs = 0;
    bool enabled = false;
    bool gate = true;
    // The arguments are menu, id, text, handler, enabling rule and shortcut; the rule starts out
    // returning false.
    QAction *action = table.Add(
        menu, 1, QStringLiteral("&Open..."), [&] { ++runs; }, [&] { return enabled; }, QKeySequence::Open);
    table.SetGate([&] { return gate; });
    // The action carries its id twice: in the object name as "ID_" followed by the id, and in
    // data().
    EXPECT_EQ(action->objectName(), QStringLiteral("ID_1"));
    EXPECT_EQ(action->data().toInt(), 1);
    EXPECT_EQ(action->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(menu->actions().size(), 1);

    // A false rule both stops Run and leaves the action disabled.
    EXPECT_FALSE(table.Run(1));
    EXPECT_FALSE(action->isEnabled());
    enabled = true;
    EXPECT_TRUE(table.Run(1));
    EXPECT_EQ(runs, 1);
    gate = false;
    // A closed gate stops Run even though the rule now allows it, and Update then disables the
    // action as well.
    EXPECT_FALSE(table.Run(1));
    table.Update();
    EXPECT_FALSE(action->isEnabled());
    gate = true;

    // A command without a handler waits for Bind; an unknown id does not run.
    table.Add(menu, 2, QStringLiteral("Later"));
    EXPECT_FALSE(table.Run(2));
    EXPECT_FALSE(table.IsBound(2));
    // Bind attaches the handler later; running it adds 10 to the earlier 1, giving 11.
    table.Bind(2, [&] { runs += 10; });
    EXPECT_TRUE(table.IsBound(2));
    EXPECT_TRUE(table.Run(2));
    EXPECT_EQ(runs, 11);
    // An unknown id returns false quietly: no report is made, as the empty reports show.
    EXPECT_FALSE(table.Run(999));
    EXPECT_TRUE(reports.empty());
}

TEST_F(CommandTableTest, BindingAnIdThatWasNeverAddedIsAnError)
{
    // Only 32812 is added; 32821, -1 and 32813 never are, so every call below names an id the
    // table does not know.
    table.Add(menu, 32812, QStringLiteral("Open &Hitlist ..."));
    const struct {
        const char *what;
        std::function<void()> call;
    } cases[] = {
        {"Bind", [&] { table.Bind(32821, [] {}); }},
        {"Bind with a rule",
         [&] {
             table.Bind(
                 -1, [] {}, [] { return true; });
         }},
        {"SetChecked", [&] { table.SetChecked(32813, [] { return true; }); }},
    };
    // Each call must throw std::invalid_argument with "id" in its message; a call that returns
    // normally is a test failure.
    for (const auto &c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << " took an unknown id";
        } catch (const std::invalid_argument &e) {
            EXPECT_NE(std::string(e.what()).find("id"), std::string::npos) << c.what;
        }
    }
    // Nothing was added by the failed calls, and the known command is still unbound.
    EXPECT_EQ(menu->actions().size(), 1);
    EXPECT_FALSE(table.Contains(32821));
    EXPECT_FALSE(table.IsBound(32812));
    EXPECT_NO_THROW(table.Bind(32812, [] {}));
    EXPECT_TRUE(table.IsBound(32812));
}

TEST_F(CommandTableTest, AFailingRuleDisablesAndTheAfterRunHookIsGuarded)
{
    // A rule that throws counts as a false rule: the command does not run and its action is
    // disabled.
    table.Add(
        menu, 1, QStringLiteral("Odd"), [] {}, []() -> bool { throw std::runtime_error("rule"); });
    EXPECT_FALSE(table.Run(1));
    EXPECT_FALSE(table.Action(1)->isEnabled());

    bool checked = true;
    table.Add(menu, 2, QStringLiteral("Sort"), [&] { checked = !checked; });
    // The check rule is read after the run: the handler flips checked from true to false, so the
    // action ends unchecked.
    table.SetChecked(2, [&] { return checked; });
    // The after-run hook is guarded too: its exception is reported once, yet Run still returns
    // true because the handler itself succeeded.
    table.SetAfterRun([] { throw std::runtime_error("after"); });
    EXPECT_TRUE(table.Run(2));
    EXPECT_FALSE(table.Action(2)->isChecked());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front(), QStringLiteral("after"));
}

TEST(CommandTableWarning, WithoutAReporterTheWarningBoxShowsTheText)
{
    std::vector<QString> warned;
    // Built without a reporter, the table sends failures to the shared warning handler;
    // SetWarningHandler returns the previous one so it can be put back.
    const auto previous = kxres::SetWarningHandler([&](QWidget *, const QString &text) { warned.push_back(text); });
    {
        QMainWindow frame;
        kxres::CCommandTable table(&frame);
        // A null menu adds the command without any menu entry; Run still reaches it by id.
        table.Add(nullptr, 7, QStringLiteral("Boom"), [] { throw std::runtime_error("Cannot open file"); });
        EXPECT_FALSE(table.Run(7));
    }
    kxres::SetWarningHandler(previous);
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_EQ(warned.front(), QStringLiteral("Cannot open file"));
}

TEST_F(CommandTableTest, EveryWidgetEntryGoesThroughTheOneGuardAndGate)
{
    int afterRuns = 0;
    bool gate = true;
    table.SetGate([&] { return gate; });
    table.SetAfterRun([&] { ++afterRuns; });
    // A dialog of the window, and a button inside it, as the Browse buttons are.
    QDialog dialog(&frame);
    QPushButton button(&dialog);
    // Of looks up from a widget to the table of its window: the button sits in a dialog parented
    // to the frame, and finds the frame's table.
    EXPECT_EQ(kxres::CCommandTable::Of(&button), &table);

    struct Entry {
        const char *what;
        std::function<bool(const std::function<void()> &)> enter;
    };
    // Two ways in: Guard on the table itself, and the static GuardEntry that finds the table from
    // a widget.
    const Entry entries[] = {
        {"Guard", [&](const std::function<void()> &run) { return table.Guard(run); }},
        {"GuardEntry", [&](const std::function<void()> &run) {
             return kxres::CCommandTable::GuardEntry(&button, run);
         }},
    };
    for (const Entry &e : entries) {
        reports.clear();
        afterRuns = 0;
        int runs = 0;
        // The after-run hook runs after a success and after a failure alike, so afterRuns reaches
        // 2 for each entry.
        EXPECT_TRUE(e.enter([&] { ++runs; })) << e.what;
        EXPECT_FALSE(e.enter([] { throw std::bad_alloc(); })) << e.what;
        ASSERT_EQ(reports.size(), 1u) << e.what;
        EXPECT_EQ(reports.front(), QStringLiteral("Not enough memory to complete the command.")) << e.what;
        EXPECT_EQ(afterRuns, 2) << e.what;
        // While a batch job runs, nothing enters, as no command does.
        gate = false;
        // With the gate closed the work is not run at all, so runs stays at 1.
        EXPECT_FALSE(e.enter([&] { ++runs; })) << e.what;
        gate = true;
        EXPECT_EQ(runs, 1) << e.what;
    }
}

TEST(CommandTableWarning, ADialogOfNoWindowGuardsItsEntryAlone)
{
    std::vector<QString> warned;
    std::vector<QWidget *> over;
    const auto previous = kxres::SetWarningHandler([&](QWidget *parent, const QString &text) {
        warned.push_back(text);
        over.push_back(parent);
    });
    QDialog dialog;
    // A dialog with no parent window has no table, yet GuardEntry still catches the failure and
    // warns with the dialog itself as parent.
    EXPECT_EQ(kxres::CCommandTable::Of(&dialog), nullptr);
    EXPECT_FALSE(kxres::CCommandTable::GuardEntry(&dialog, [] { throw std::runtime_error("No folder"); }));
    kxres::SetWarningHandler(previous);
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_EQ(warned.front(), QStringLiteral("No folder"));
    EXPECT_EQ(over.front(), &dialog);
}

TEST(QtKxUi, ProgressWindowStepsAndItsCancelStopsTheJob)
{
    QMainWindow frame;
    DemoQtUi ui(&frame);
    // The arguments are the title, the first text and the number of steps; the window is made as a
    // child of the frame.
    auto progress = ui.BeginProgress("Saving", "Saving files...", 3);
    auto *window = frame.findChild<kxres::CProgressWnd *>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Title(), QStringLiteral("Saving"));
    EXPECT_TRUE(progress->Step(1, "a.uds"));
    EXPECT_EQ(window->GetPos(), 1);
    EXPECT_EQ(window->Text(), QStringLiteral("a.uds"));
    // Clicking cancel makes the next Step return false and IsCancelled true.
    window->CancelButton()->click();
    EXPECT_FALSE(progress->Step(2, ""));
    EXPECT_TRUE(progress->IsCancelled());
    // Destroying the progress object removes its window from the frame.
    progress.reset();
    EXPECT_EQ(frame.findChild<kxres::CProgressWnd *>(), nullptr);
}

TEST(QtKxUi, TheWindowKeepsItsShortcutsOnceItsProgressWindowCloses)
{
    // A long job started from a menu (as a surface computed on switching views): once its
    // progress window has gone, Ctrl+P prints without a click on the window first.
    QMainWindow frame;
    int printed = 0;
    QAction *print = frame.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Print..."));
    print->setShortcut(QKeySequence::Print);
    QObject::connect(print, &QAction::triggered, &frame, [&] { ++printed; });
    frame.show();
    frame.activateWindow();
    // Key clicks only reach the shortcut once the frame is the active window, so the test waits
    // for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    DemoQtUi ui(&frame);
    // Both a one-step and a three-step job are run, each ending every step before the window
    // closes.
    for (const int steps : {1, 3}) {
        auto progress = ui.BeginProgress("Response Surface", "Computing...", steps);
        for (int i = 1; i <= steps; ++i)
            EXPECT_TRUE(progress->Step(i, ""));
        progress.reset();
        // Events are processed so that the closed progress window has gone before the key is sent.
        QApplication::processEvents();
        const int before = printed;
        QTest::keyClick(&frame, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(printed, before + 1) << steps << " steps";
        EXPECT_EQ(QApplication::activeWindow(), &frame);
    }
}

TEST(QtKxUi, TheYesNoQuestionIsCaptionedByTheProgramAndDefaultsToNo)
{
    QMainWindow frame;
    DemoQtUi ui(&frame);
    for (const bool yes : {true, false}) {
        QString caption, text;
        bool noIsDefault = false;
        // WhenModal runs the lambda on the next modal widget shown, so the box is read and
        // answered before AskYesNo returns.
        kxtest::WhenModal([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            // No must be the default button, so that Enter alone answers no.
            noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        EXPECT_EQ(ui.AskYesNo("These files already exist:"), yes);
        EXPECT_EQ(caption, QStringLiteral("Demo"));
        EXPECT_EQ(text, QStringLiteral("These files already exist:"));
        EXPECT_TRUE(noIsDefault);
    }
}

TEST(QtKxUi, LabelHeaderAndCaptionPromptsUseTheSharedWidgets)
{
    QMainWindow frame;
    // The ui is given an inner widget, yet the title goes to the top-level frame: "run.dat"
    // followed by the " - Demo" suffix.
    auto *inner = new QWidget(&frame);
    DemoQtUi ui(inner);
    ui.SetMainWindowText("run.dat");
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("run.dat - Demo"));

    QString caption, prompt;
    kxtest::WhenModal([&](QWidget *w) {
        caption = w->windowTitle();
        const auto labels = w->findChildren<QLabel *>();
        // All label texts are joined, as the prompt may sit in any of the dialog's labels.
        for (QLabel *label : labels)
            prompt += label->text();
        auto *edit = w->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("old"));
        edit->setText(QStringLiteral("new"));
        // Accepting makes EditLabel return true and write the edit's text back into value.
        static_cast<QDialog *>(w)->accept();
    });
    std::string value = "old";
    EXPECT_TRUE(ui.EditLabel("Title Label", "Enter Label", value));
    EXPECT_EQ(value, "new");
    EXPECT_EQ(caption, QStringLiteral("Title Label"));
    EXPECT_TRUE(prompt.contains(QStringLiteral("Enter Label"))) << prompt.toStdString();

    // The header viewer's title is built from a fixed text and the signal's file name.
    auto signal = std::make_shared<kx::CNSignal>();
    signal->SetFileName("head.uds");
    QString viewerTitle;
    kxtest::WhenModal([&](QWidget *w) {
        viewerTitle = w->windowTitle();
        static_cast<QDialog *>(w)->reject();
    });
    ui.ShowUdsHeader({signal});
    EXPECT_EQ(viewerTitle, QStringLiteral("UDS File Specification - head.uds"));
}

TEST(StepOrPoints, TheChosenValueGivesTheOtherAndASignalOfTwoPointsAtLeast)
{
    struct Case {
        bool byStep;
        double duration;
        kxres::CStepOrPoints in;
        kxres::StepOrPointsFault fault;
        kxres::CStepOrPoints out; // when accepted
    };
    using F = kxres::StepOrPointsFault;
    // By step, the count is duration / step + 0.99 cut to a whole number: 0.1 / 0.001 + 0.99 =
    // 100.99 gives 100. By points, the step is duration / points: 0.1 / 200 = 0.0005. Fewer than 2
    // points is refused.
    const Case cases[] = {
        {true, 0.1, {0.001, 0}, F::None, {0.001, 100}},   // 0.1 / 0.001 + 0.99 = 100.99
        {true, 0.15, {0.001, 0}, F::None, {0.001, 150}},  // 150.99
        {false, 0.1, {0.0, 200}, F::None, {0.0005, 200}}, // the count wins
        {false, 0.1, {0.0, 2}, F::None, {0.05, 2}},       // the fewest points
        {false, 0.1, {0.0, 1}, F::Points, {}},            // one point is no signal
        {false, 0.1, {0.0, 0}, F::Points, {}},
        {false, 0.0, {0.0, 10}, F::Points, {}}, // no duration: no step
        {true, 0.1, {-1.0, 0}, F::Step, {}},
        {true, 0.1, {0.0, 0}, F::Step, {}},
        {true, 0.1, {0.2, 0}, F::Step, {}},    // 0.5 + 0.99: one point
        {true, 0.1, {1e-300, 0}, F::Step, {}}, // more points than can be counted
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.byStep ? "step " : "points ") << c.in.step << " / " << c.in.points);
        kxres::CStepOrPoints values = c.in;
        EXPECT_EQ(kxres::CompleteStepOrPoints(c.byStep, c.duration, values), c.fault);
        // A refused case must leave the values exactly as they were passed in.
        const kxres::CStepOrPoints expected = c.fault == F::None ? c.out : c.in;
        EXPECT_DOUBLE_EQ(values.step, expected.step);
        EXPECT_EQ(values.points, expected.points);
    }
}

TEST(StepOrPoints, TheDialogReadsWithTheStrictParserAndStaysOpenOnARefusal)
{
    QStringList warned;
    const auto previous = kxres::SetWarningHandler([&](QWidget *, const QString &text) { warned << text; });
    struct Case {
        bool byStep;
        const char *typed;
        bool accepted;
    };
    // Surrounding spaces are accepted; an overflow, nan, trailing characters and a comma as the
    // decimal mark are refused, as are a count of 1 and a count with a fraction.
    const Case cases[] = {
        {true, " 0.001 ", true}, {true, "1e400", false}, {true, "nan", false}, {true, "0.001x", false},
        {true, "1,5", false},    {false, "50", true},    {false, "1", false},  {false, "2.5", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        warned.clear();
        kxres::CStepOrPointsDlg dlg({QStringLiteral("bad step"), QStringLiteral("bad points")});
        // Preset with step 0.0001, 1001 points and a duration of 0.1.
        dlg.SetStepOrPoints({0.0001, 1001}, 0.1);
        dlg.ChooseTimeStep(c.byStep);
        EXPECT_EQ(dlg.findChild<QRadioButton *>(QStringLiteral("byStep"))->isChecked(), c.byStep);
        auto *edit = dlg.findChild<QLineEdit *>(QString::fromLatin1(c.byStep ? "step" : "points"));
        EXPECT_TRUE(edit->isEnabled());
        edit->setText(QString::fromLatin1(c.typed));
        // A refused accept leaves the dialog open and warns once, with the text given for that
        // field at construction.
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(warned, c.accepted ? QStringList{} : QStringList{c.byStep ? "bad step" : "bad points"});
        if (!c.accepted) {
            // Nothing of the refused entry is kept.
            EXPECT_DOUBLE_EQ(dlg.StepOrPoints().step, 0.0001);
            EXPECT_EQ(dlg.StepOrPoints().points, 1001);
        }
    }
    kxres::SetWarningHandler(previous);
}

TEST(QtKxUi, ChooserFilterMeansEveryFileForStarDotStar)
{
    // Each "*.*" pattern becomes "*", also inside a ";;"-separated list of filters, while other
    // patterns are left as they are.
    EXPECT_EQ(kxres::qtui::ChooserFilter("All Files (*.*)"), QStringLiteral("All Files (*)"));
    EXPECT_EQ(kxres::qtui::ChooserFilter("UDS Files (*.uds);;All Files (*.*)"),
              QStringLiteral("UDS Files (*.uds);;All Files (*)"));
}

TEST(FolderExport, SharedTargetsAreRefusedExistingFilesAskedOnceAndKeptOnNo)
{
    // A fresh directory under the system temp path, emptied first so that only b exists at the
    // start.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kx_folder_export_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string a = (dir / "a.uds").string();
    const std::string b = (dir / "b.uds").string();
    std::ofstream(b) << "old";
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        DemoFake ui;
        // One queued answer, used by the one question about the existing b.
        ui.yesNo = {replace};
        std::vector<std::string> errors;
        // Items 0 and 2 both map to a, so neither is saved and one error names both; b already
        // exists, so the user is asked, and only item 1 is left as a target, kept when the answer
        // is no.
        const auto targets = kxres::PlanFolderExport({a, b, a}, {"one/a.uds", "b.uds", "two/a.uds"}, ui, errors);
        EXPECT_EQ(errors,
                  std::vector<std::string>{"Not saved: one/a.uds, two/a.uds would all be written to " + a + "."});
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_NE(ui.questions[0].find(b), std::string::npos);
        ASSERT_EQ(targets.size(), 1u);
        EXPECT_EQ(targets[0].item, 1u);
        EXPECT_EQ(targets[0].keep, !replace);

        // Kept targets step the progress too; an escaping exception is reported with the path.
        auto progress = ui.BeginProgress("Saving", "", 2);
        std::vector<std::string> written;
        // The writer returns an error text or an empty string; an exception thrown from it is
        // reported as the path, a colon and its message.
        const auto failures = kxres::WriteFolderExport(
            {{0, a, false}, {1, b, !replace}, {2, "/nowhere/c.uds", false}},
            [&](const kxres::CExportTarget &t) -> std::string {
                if (t.item == 2)
                    throw std::runtime_error("cannot open");
                written.push_back(t.path);
                return t.item == 0 ? "a failed" : "";
            },
            progress.get());
        EXPECT_EQ(failures, (std::vector<std::string>{"a failed", "/nowhere/c.uds: cannot open"}));
        // A kept target is never handed to the writer: with replace false only a is written.
        EXPECT_EQ(written, (replace ? std::vector<std::string>{a, b} : std::vector<std::string>{a}));
        // Each of the three targets steps the progress once, the kept one included.
        EXPECT_EQ(ui.progressTexts.size(), 3u);
    }
    std::filesystem::remove_all(dir);
    // The last extension is dropped, the remaining dots become underscores, and .txt is appended.
    EXPECT_EQ(kxres::AsciiExportName("v1.head.uds"), "v1_head.txt");
    EXPECT_EQ(kxres::AsciiExportName("a.uds.bak"), "a_bak.txt");
}

// Several targets at once: failures and progress steps come in target order whatever
// order the writes end in; a cancel starts no further target.
TEST(FolderExport, WritersAtOnceKeepTheOrderAndStopOnCancel)
{
    // Forty targets; those with item % 7 == 3 (3, 10, 17, 24, 31, 38) are kept and never written.
    std::vector<kxres::CExportTarget> targets;
    for (std::size_t k = 0; k < 40; ++k)
        targets.push_back({k, "/out/" + std::to_string(k), k % 7 == 3});
    const auto write = [](const kxres::CExportTarget &t) -> std::string {
        // Later targets end first.
        std::this_thread::sleep_for(std::chrono::microseconds(200 * (40 - t.item % 8)));
        if (t.item % 5 == 1)
            throw std::runtime_error("no space");
        return t.item % 5 == 2 ? "failed " + std::to_string(t.item) : "";
    };
    std::vector<std::string> expected;
    // The expected failures are built in target order, skipping kept targets, whatever order the
    // writes finish in.
    for (const auto &t : targets) {
        if (t.keep)
            continue;
        if (t.item % 5 == 1)
            expected.push_back(t.path + ": no space");
        else if (t.item % 5 == 2)
            expected.push_back("failed " + std::to_string(t.item));
    }
    for (const unsigned workers : {1u, 3u, 8u}) {
        SCOPED_TRACE(workers);
        DemoFake ui;
        auto progress = ui.BeginProgress("Saving", "", 40);
        EXPECT_EQ(kxres::WriteFolderExport(targets, write, progress.get(), workers), expected);
        // One progress text per target, kept ones included, for every number of workers.
        EXPECT_EQ(ui.progressTexts.size(), 40u);

        // Cancel at the fifth step: at most the targets already under way are written.
        DemoFake cancelling;
        cancelling.cancelProgressAt = 5;
        auto stopped = cancelling.BeginProgress("Saving", "", 40);
        std::atomic<std::size_t> calls{0};
        kxres::WriteFolderExport(
            targets,
            [&](const kxres::CExportTarget &) {
                ++calls;
                return std::string();
            },
            stopped.get(), workers);
        EXPECT_GE(cancelling.progressTexts.size(), 5u);
        // Writes already started when the cancel comes may still finish, so at most 5 plus one per
        // worker calls are made.
        EXPECT_LE(calls.load(), 5u + workers);
    }
}

TEST(FakeKxUi, AnswersFromItsQueuesAndRecordsEveryCall)
{
    DemoFake fake;
    kxres::IKxUi &ui = fake;
    // The fake answers from this queue in order; an empty answer counts as a cancel.
    fake.saveFiles = {"/tmp/a.uds", ""};
    std::string path;
    EXPECT_TRUE(ui.ChooseSaveFile({"Save As", "UDS Files (*.uds)", "uds", "/tmp", ""}, path));
    EXPECT_EQ(path, "/tmp/a.uds");
    EXPECT_FALSE(ui.ChooseSaveFile({"Save As", "", "", "", ""}, path)); // an empty answer cancels
    EXPECT_FALSE(ui.ChooseSaveFile({"Save As", "", "", "", ""}, path)); // so does an empty queue
    // All three calls are recorded, including the two that were answered by a cancel.
    EXPECT_EQ(fake.saveTitles.size(), 3u);

    {
        // The wait cursor opens when the guard is built and closes when it leaves scope, so one is
        // open inside and none after, with one in total.
        kxres::CUiWaitCursor wait(&ui);
        EXPECT_EQ(fake.openWaitCursors, 1);
    }
    EXPECT_EQ(fake.openWaitCursors, 0);
    EXPECT_EQ(fake.waitCursors, 1);

    // Step 2 returns false, though its text is still recorded.
    fake.cancelProgressAt = 2;
    auto progress = ui.BeginProgress("Print All", "", 5);
    EXPECT_TRUE(progress->Step(1, "one"));
    EXPECT_FALSE(progress->Step(2, "two"));
    progress.reset();
    EXPECT_EQ(fake.progressEnded, 1);
    EXPECT_EQ(fake.progressTexts, (std::vector<std::string>{"one", "two"}));

    // With the clipboard failing, the call returns false and nothing is stored.
    fake.clipboardWorks = false;
    EXPECT_FALSE(ui.PutTextOnClipboard("x"));
    EXPECT_TRUE(fake.clipboard.empty());

    // nullopt stands for a cancel; after a cancel, and with the queue empty, the label keeps
    // "typed".
    fake.labelAnswers = {std::string("typed"), std::nullopt};
    std::string label = "old";
    EXPECT_TRUE(ui.EditLabel("Scale", "Enter factor", label));
    EXPECT_EQ(label, "typed");
    EXPECT_FALSE(ui.EditLabel("Scale", "Enter factor", label)); // cancelled
    EXPECT_FALSE(ui.EditLabel("Scale", "Enter factor", label)); // nothing queued
    EXPECT_EQ(label, "typed");
    // Three EditLabel calls leave six entries, two for each call.
    EXPECT_EQ(fake.labelRequests.size(), 6u);
    ui.ShowUdsHeader({std::make_shared<kx::CNSignal>()});
    ui.SetMainWindowText("a.uds");
    EXPECT_EQ(fake.headersShown.size(), 1u);
    EXPECT_EQ(fake.windowTexts, std::vector<std::string>{"a.uds"});
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is chosen unless one is set, so the tests run without a display; it
    // must be set before the QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
