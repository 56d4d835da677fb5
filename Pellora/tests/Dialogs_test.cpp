/*
 * Tests the program's dialogs one at a time. Each test builds a dialog, reaches its widgets by
 * object name through Child or by simulated key clicks, then calls accept or reject and checks the
 * result, the getters and the warnings shown. Warnings are collected by kxtest::Warnings, or in
 * one test by a handler installed with kxres::SetWarningHandler and restored at the end. Tests
 * that keep folders or output settings open a CSettings on pelloratest::ScratchSettings. The
 * page-margin test swaps the program page layout and puts the saved one back. main makes the
 * QApplication that every widget here needs before Google Test runs.
 */
#include "Pellora/dialogs/CAddPoints.h"
#include "Pellora/dialogs/CAppendFileDlg.h"
#include "Pellora/dialogs/CAxisShifter.h"
#include "Pellora/dialogs/CBiasTailPercentDlg.h"
#include "Pellora/dialogs/CDirDialog1.h"
#include "Pellora/dialogs/CEditHitList.h"
#include "shared_ui/dialogs/CLabelDlg.h"
#include "Pellora/dialogs/COutputDir.h"
#include "Pellora/dialogs/COutputImage.h"
#include "Pellora/dialogs/CPageMarginSetup.h"
#include "Pellora/dialogs/CPlottingOptions.h"
#include "Pellora/dialogs/CResampleDlg.h"
#include "Pellora/dialogs/CSelectXYAxes.h"
#include "Pellora/dialogs/CSignalLabelDlg.h"
#include "shared_ui/dialogs/DialogWarning.h"
#include "platform/CSettings.h"
#include "shared_ui/tests/support/KitTestSupport.h"

#include "shared_ui/printing/PageSetup.h"
#include "support/PelloraTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTableWidget>

using namespace pellora;

namespace {

using kxtest::Warnings;

// Looks up a descendant by object name. A missing one is reported through EXPECT_NE with its name,
// so the test goes on, but the caller gets the null pointer back.
template <typename T>
T *Child(QWidget &dlg, const char *name)
{
    T *child = dlg.findChild<T *>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Keys go through the window system, so an open completion pop-up sees them first.
void TypeInto(QWidget &window, const QString &text)
{
    // Each character becomes one press and release on the window, in order. toLatin1 yields 0 for
    // characters outside Latin-1, so only Latin-1 text can be typed this way.
    for (const QChar ch : text)
        QTest::keyClick(window.windowHandle(), ch.toLatin1());
}

} // namespace

TEST(CLabelDlg, CaptionPromptAndValue)
{
    kxres::CLabelDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Enter Plot Label");
    dlg.SetCaption("Apply Filter for Displaying File Names");
    dlg.SetPrompt("Enter Filter    (e.g. v*.aa0.*)");
    dlg.SetValue("*.*");
    // The title keeps its default until InitDialog copies the caption, prompt and value that were
    // set into the widgets.
    dlg.InitDialog();
    EXPECT_EQ(dlg.windowTitle(), "Apply Filter for Displaying File Names");
    EXPECT_EQ(Child<QLabel>(dlg, "prompt")->text(), "Enter Filter    (e.g. v*.aa0.*)");
    auto *edit = Child<QLineEdit>(dlg, "value");
    EXPECT_EQ(edit->text(), "*.*");
    edit->setText("v*.uds");
    // reject leaves GetValue at the value that was set; the edited text is only taken by accept
    // below.
    dlg.reject();
    EXPECT_EQ(dlg.GetValue(), "*.*");
    dlg.accept();
    EXPECT_EQ(dlg.GetValue(), "v*.uds");
}

TEST(CAddPoints, MessageTable)
{
    struct Case {
        int a, b;
        const char *text;
    };
    // The sign of each count picks the wording: positive pads, negative cuts and zero leaves that
    // end alone. For example, {-1, 1} cuts at the begin and pads at the end.
    const Case cases[] = {
        {3, 2, "Padding at both begin && end"},
        {-3, -2, "Cutting at both begin && end"},
        {-1, 1, "Cutting at begin && padding at end"},
        {1, -1, "Padding at begin && cutting at end"},
        {-4, 0, "Cutting at begin only"},
        {4, 0, "Padding at begin only"},
        {0, -4, "Cutting at end only"},
        {0, 4, "Padding at end only"},
        {0, 0, "No Action"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CAddPoints::Message(c.a, c.b), c.text) << c.a << " " << c.b;
}

TEST(CAddPoints, MessageFollowsTheCountsAndOkTellsWhetherAnythingChanged)
{
    CAddPoints dlg;
    // The arguments are a step and the numbers of the first and last points (-10 and 99); they
    // form the base that the new point numbers are worked out from.
    dlg.SetPoints(0.001, -10, 99);
    dlg.SetCounts(0, 0);
    EXPECT_EQ(dlg.MessageText(), "No Action");
    dlg.accept();
    EXPECT_TRUE(dlg.IsUnchanged());

    Child<QLineEdit>(dlg, "atFirst")->setText("5");
    Child<QLineEdit>(dlg, "atLast")->setText("-3");
    // The message follows the edit texts as they change, before any accept.
    EXPECT_EQ(dlg.MessageText(), "Padding at begin & cutting at end");
    dlg.accept();
    EXPECT_FALSE(dlg.IsUnchanged());
    // The new first point is -10 - 5 = -15, since padding 5 at the first end reaches 5 points
    // further back; cutting 3 at the last end gives 99 - 3 = 96.
    EXPECT_EQ(dlg.GetNewNFP(), -15);
    EXPECT_EQ(dlg.GetNewNLP(), 96);
}

TEST(CAddPoints, TypedCountsAreWholeNumbersOrTheDialogStaysOpen)
{
    {
        // Opened and closed at once: no change, no complaint.
        Warnings warnings;
        CAddPoints dlg;
        dlg.SetPoints(0.001, 0, 99);
        // Without SetCounts, accepting untouched boxes counts as no change and shows no warning.
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(dlg.IsUnchanged());
        EXPECT_TRUE(warnings.texts.isEmpty());
    }
    // 1e400 and 2.5 are refused as not whole. 99999999999 is whole but larger than an int can hold
    // (2147483647), so it gets the out-of-range text. The spaces around 7 are allowed.
    const struct {
        const char *box;
        QString typed;
        QString warning; // empty: accepted
        int atFirst;
        int atLast;
    } cases[] = {
        {"atFirst", "1e400", "Padding(+)/Cutting(-) points at first \"1e400\": not a whole number", 0, 0},
        {"atLast", "2.5", "Padding(+)/Cutting(-) points at last \"2.5\": not a whole number", 0, 0},
        {"atLast", "abc", "Padding(+)/Cutting(-) points at last \"abc\": not a whole number", 0, 0},
        {"atFirst", "99999999999", "Padding(+)/Cutting(-) points at first \"99999999999\": the number is out of range",
         0, 0},
        {"atFirst", "-12", "", -12, 0},
        {"atLast", " 7 ", "", 0, 7},
    };
    for (const auto &c : cases) {
        Warnings warnings;
        CAddPoints dlg;
        dlg.SetPoints(0.001, 0, 99);
        dlg.SetCounts(0, 0);
        // Typed key by key, as the user types it.
        QWidget *box = dlg.findChild<QWidget *>(QLatin1String(c.box));
        ASSERT_NE(box, nullptr);
        // Ctrl+A then Delete clears the box, so the typed text replaces the 0 that SetCounts put
        // there.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, c.typed);
        dlg.accept();
        if (c.warning.isEmpty()) {
            EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.typed.toStdString();
            EXPECT_TRUE(warnings.texts.isEmpty()) << c.typed.toStdString();
            EXPECT_EQ(dlg.GetAtFirst(), c.atFirst);
            EXPECT_EQ(dlg.GetAtLast(), c.atLast);
        } else {
            // A result other than Accepted means the dialog stays open after the warning.
            EXPECT_NE(dlg.result(), QDialog::Accepted) << c.typed.toStdString();
            EXPECT_EQ(warnings.texts, QStringList{c.warning});
        }
    }
}

TEST(CAppendFileDlg, AppendBoxTurnsTheOverwritePromptOff)
{
    CAppendFileDlg dlg(nullptr, "Save Hitlist as", QDir::tempPath(), "Hit List Files (*)");
    EXPECT_FALSE(dlg.IsAppend());
    EXPECT_FALSE(dlg.testOption(QFileDialog::DontConfirmOverwrite));
    // Ticking append turns on DontConfirmOverwrite, so choosing an existing file asks nothing;
    // clearing the box brings the prompt back.
    dlg.AppendBox()->setChecked(true);
    EXPECT_TRUE(dlg.IsAppend());
    EXPECT_TRUE(dlg.testOption(QFileDialog::DontConfirmOverwrite));
    dlg.AppendBox()->setChecked(false);
    EXPECT_FALSE(dlg.IsAppend());
    EXPECT_FALSE(dlg.testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(CAxisShifter, SixAssignmentsThenTheFirstAgain)
{
    CAxisShifter dlg;
    dlg.SetNames({"fx.uds", "fy.uds", "fz.uds"});
    EXPECT_EQ(dlg.AxisText(0), "X-AXIS: fx.uds");
    // A set keeps each order once, so six entries after six clicks shows that all 3! = 6
    // assignments came up before the order returned to {0, 1, 2}.
    std::set<std::array<int, 3>> seen;
    for (int i = 0; i < 6; ++i) {
        seen.insert(dlg.GetOrder());
        Child<QPushButton>(dlg, "next")->click();
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(dlg.GetOrder(), (std::array<int, 3>{0, 1, 2}));
    // The first step from the identity order swaps the Y and Z files and keeps X.
    Child<QPushButton>(dlg, "next")->click();
    EXPECT_EQ(dlg.AxisText(1), "Y-AXIS: fz.uds");
    EXPECT_EQ(dlg.AxisText(2), "Z-AXIS: fy.uds");
}

TEST(CBiasTailPercentDlg, PercentageMustBeWithinRange)
{
    Warnings warnings;
    CBiasTailPercentDlg dlg;
    // The percentage starts at 5 before anything is typed.
    EXPECT_DOUBLE_EQ(dlg.GetPercentage(), 5.0);
    auto *edit = Child<QLineEdit>(dlg, "percentage");
    // A number below 0, one above 100 and a non-number each give the same warning and keep the
    // dialog open; 100 itself is taken below, so the bound is inclusive.
    for (const char *bad : {"-0.1", "100.5", "abc"}) {
        edit->setText(bad);
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted) << bad;
    }
    EXPECT_EQ(warnings.texts, QStringList(3, "Percentage must be between 0 and 100"));
    edit->setText("100");
    Child<QRadioButton>(dlg, "fromStart")->setChecked(true);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dlg.GetPercentage(), 100.0);
    // GetFromStart reports 1 when the fromStart radio button is checked.
    EXPECT_EQ(dlg.GetFromStart(), 1);
}

TEST(CDirDialog1, RecentFoldersKeepTenNewestFirst)
{
    pelloratest::ScratchSettings scratch;
    kxplatform::CSettings settings(scratch.Program());
    pelloratest::TempFolder folder;
    const QString added = QString::fromStdString(folder.Str());
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("/data/d%1").arg(i);
    // Seeds the stored list with ten folders, d0 being the newest.
    CDirDialog1::WriteRecent(settings, ten);

    CDirDialog1 dlg(settings);
    EXPECT_EQ(dlg.RecentFolders(), ten);
    // The combo box opens on the newest stored folder.
    EXPECT_EQ(Child<QComboBox>(dlg, "directory")->currentText(), "/data/d0");
    dlg.SetDirectoryText(added);
    dlg.accept();
    EXPECT_EQ(dlg.GetDirectory(), added);
    // Accepting a new folder puts it first and drops the oldest, d9, so the list stays at ten.
    QStringList expected = ten.mid(0, 9);
    expected.prepend(added);
    EXPECT_EQ(CDirDialog1::ReadRecent(settings), expected);

    // A folder already listed moves to the top.
    EXPECT_EQ(CDirDialog1::PushRecent({"a", "b", "c"}, "c"), (QStringList{"c", "a", "b"}));
}

TEST(CDirDialog1, ReadingStopsAtTheFirstGap)
{
    pelloratest::ScratchSettings scratch;
    kxplatform::CSettings settings(scratch.Program());
    // With no Directory1 entry, reading ends after Directory0, so /c under Directory2 is never
    // read.
    settings.SetString("Directory0", "/a");
    settings.SetString("Directory2", "/c");
    EXPECT_EQ(CDirDialog1::ReadRecent(settings), QStringList{"/a"});
    CDirDialog1 dlg(settings);
    // Text that is only spaces is refused, so the dialog stays open.
    dlg.SetDirectoryText("  ");
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

TEST(CDirDialog1, ReturnTakesTheTypedFolder)
{
    pelloratest::ScratchSettings scratch;
    kxplatform::CSettings settings(scratch.Program());
    // The folders exist: one that does not is refused.
    pelloratest::TempFolder root;
    // Every folder that can be taken is created, because Return refuses a typed folder that does
    // not exist.
    for (const char *sub : {"data", "data_b", "DATA_BAD", "data_bad", "elsewhere", "data/old", "srv/x"})
        std::filesystem::create_directories(root.Path() / sub);
    const std::string r = root.Str();
    const QString rq = QString::fromStdString(r);
    const QStringList recent{rq + "/data_bad", rq + "/data/old", rq + "/srv/x"};

    // Typed text, how many recent folders the pop-up offers, how many of them the
    // user steps down to, and the folder taken by Return.
    const struct {
        const char *typed;
        int offered;
        int down;
        const char *taken;
    } cases[] = {
        {"/data", 2, 0, "/data"},         {"/data_b", 1, 0, "/data_b"},
        {"/DATA_BAD", 0, 0, "/DATA_BAD"}, // another folder on a case-sensitive file system
        {"/data_bad", 1, 0, "/data_bad"}, {"/elsewhere", 0, 0, "/elsewhere"},
        {"/data", 2, 2, "/data/old"}, // a folder the user picked from the offer
    };
    for (const auto &c : cases) {
        // Each case rewrites the list, because the previous case's accept moved its folder to the
        // front.
        CDirDialog1::WriteRecent(settings, recent);
        CDirDialog1 dlg(settings);
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        auto *combo = Child<QComboBox>(dlg, "directory");
        QLineEdit *edit = combo->lineEdit();
        edit->setFocus();
        edit->clear();
        TypeInto(dlg, QString::fromStdString(r + c.typed));
        EXPECT_EQ(edit->text().toStdString(), r + c.typed);
        const QAbstractItemView *popup = combo->completer()->popup();
        // A pop-up that is missing or hidden counts as offering nothing.
        EXPECT_EQ(popup && popup->isVisible() ? popup->model()->rowCount() : 0, c.offered) << c.typed;
        for (int i = 0; i < c.down; ++i)
            QTest::keyClick(dlg.windowHandle(), Qt::Key_Down);
        QTest::keyClick(dlg.windowHandle(), Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(dlg.GetDirectory().toStdString(), r + c.taken) << c.typed;
        // The taken folder becomes the newest stored folder.
        EXPECT_EQ(CDirDialog1::ReadRecent(settings).front().toStdString(), r + c.taken) << c.typed;
    }
}

TEST(CDirDialog1, TypingReplacesTheOfferedFolderAndAMissingOneIsRefused)
{
    pelloratest::ScratchSettings scratch;
    kxplatform::CSettings settings(scratch.Program());
    pelloratest::TempFolder root;
    // /bat is a prefix of the stored /batch, so it checks that typing a shorter name is not
    // completed into the stored one.
    std::filesystem::create_directories(root.Path() / "batch");
    std::filesystem::create_directories(root.Path() / "bat");
    const std::string r = root.Str();
    const QStringList recent{QString::fromStdString(r + "/batch")};
    CDirDialog1::WriteRecent(settings, recent);
    QStringList warnings;
    // Installs a handler that records warning texts, keeping the previous handler so it can be
    // restored after the loop.
    const kxres::WarningHandler previous =
        kxres::SetWarningHandler([&warnings](QWidget *, const QString &text) { warnings << text; });

    // What is typed after the box opens, whether Return takes it, and the folder browsed.
    const struct {
        const char *typed;
        bool accepted;
    } cases[] = {
        {"/bat", true},
        {"/missing", false},
    };
    for (const auto &c : cases) {
        warnings.clear();
        CDirDialog1 dlg(settings);
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        QLineEdit *edit = Child<QComboBox>(dlg, "directory")->lineEdit();
        // On opening, the newest stored folder is fully selected in the edit, so the first typed
        // key replaces it.
        EXPECT_EQ(edit->selectedText().toStdString(), CDirDialog1::ReadRecent(settings).front().toStdString())
            << c.typed;
        TypeInto(dlg, QString::fromStdString(r + c.typed));
        EXPECT_EQ(edit->text().toStdString(), r + c.typed);
        QTest::keyClick(dlg.windowHandle(), Qt::Key_Return);
        // /bat is accepted as typed. /missing does not exist, so it is refused with one warning
        // that names it and is not added to the stored list.
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.typed;
        EXPECT_EQ(warnings.size(), c.accepted ? 0 : 1) << c.typed;
        const QStringList stored = CDirDialog1::ReadRecent(settings);
        if (c.accepted) {
            EXPECT_EQ(dlg.GetDirectory().toStdString(), r + c.typed);
            EXPECT_EQ(stored.front().toStdString(), r + c.typed);
        } else {
            EXPECT_TRUE(warnings.value(0).contains(QString::fromStdString(r + c.typed)))
                << warnings.value(0).toStdString();
            EXPECT_FALSE(stored.contains(QString::fromStdString(r + c.typed)));
        }
        // Closes the shown dialog before the next case opens a new one.
        dlg.reject();
    }
    kxres::SetWarningHandler(previous);
}

TEST(CEditHitList, NonEmptyLinesReplaceTheNames)
{
    CEditHitList dlg;
    dlg.SetNames({"/a.uds", "/b.uds"});
    // SetNames writes one name per line, each ending in a newline.
    EXPECT_EQ(dlg.Edit()->toPlainText(), "/a.uds\n/b.uds\n");
    dlg.Edit()->setPlainText("/a.uds\n\n  \n/c.uds\r\n" + QString(1100, 'x'));
    dlg.accept();
    // On accept, empty and whitespace-only lines are dropped, the \r of a Windows line end goes,
    // and a line is cut to its first 1024 characters: 1100 x's come back as 1024.
    EXPECT_EQ(dlg.GetNames(), (QStringList{"/a.uds", "/c.uds", QString(1024, 'x')}));
}

TEST(COutputDir, FolderComesFromAndGoesToOutputDir)
{
    pelloratest::ScratchSettings scratch;
    kxplatform::CSettings settings(scratch.Program());
    settings.SetString("OutputDir", "/out/");
    COutputDir dlg(settings);
    // The folder box starts from the OutputDir setting.
    EXPECT_EQ(Child<QLineEdit>(dlg, "folder")->text(), "/out/");
    dlg.SetSizes({"320 by 240", "640 by 480", "800 by 600", "1024 by 780"});
    Child<QComboBox>(dlg, "sizes")->setCurrentIndex(3);
    Child<QLineEdit>(dlg, "folder")->setText("/images/");
    dlg.accept();
    EXPECT_EQ(dlg.GetSizeIndex(), 3);
    EXPECT_EQ(dlg.GetFolder(), "/images/");
    // Accept writes the edited folder back to OutputDir and returns the index of the chosen size.
    EXPECT_EQ(settings.GetString("OutputDir"), "/images/");
}

TEST(COutputImage, PixelSizeAndAspectRatioChecks)
{
    // The size check comes first: 3000 fails on size, although 3000/600 = 5 would pass the ratio
    // check.
    EXPECT_EQ(COutputImage::CheckSize(3000, 600), "Pixel Size must be between 32 and 2000");
    EXPECT_EQ(COutputImage::CheckSize(31, 100), "Pixel Size must be between 32 and 2000");
    // 1000/50 = 20 is above 10 and 100/320 = 0.3125 is below .333; 2000/200 = 10 is accepted
    // below, so the upper bound is inclusive. An empty string means the size is acceptable.
    EXPECT_EQ(COutputImage::CheckSize(1000, 50), "Aspect Ratio (width/height) must be between .333 and 10.0");
    EXPECT_EQ(COutputImage::CheckSize(100, 320), "Aspect Ratio (width/height) must be between .333 and 10.0");
    EXPECT_EQ(COutputImage::CheckSize(800, 600), "");
    EXPECT_EQ(COutputImage::CheckSize(2000, 200), "");

    Warnings warnings;
    pelloratest::ScratchSettings scratch;
    kxplatform::CSettings settings(scratch.Program());
    COutputImage dlg(settings);
    // A width of 3000 with the default height is refused with the size message alone.
    Child<QLineEdit>(dlg, "width")->setText("3000");
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(warnings.texts, QStringList{"Pixel Size must be between 32 and 2000"});
    Child<QLineEdit>(dlg, "width")->setText("1024");
    Child<QLineEdit>(dlg, "height")->setText("780");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetWidth(), 1024);
    EXPECT_EQ(dlg.GetHeight(), 780);
}

TEST(CPageMarginSetup, UnitChangeConvertsAndButtonsFill)
{
    CPageMarginSetup dlg;
    CPageMarginValues margins;
    margins.left = "1.000";
    dlg.SetMargins(margins);
    auto *unit = Child<QComboBox>(dlg, "unit");
    // Index 1 is centimetres. The left margin of 1 inch becomes 2.540, and the second field, which
    // SetMargins left at its default, reads 1.270, that is 0.5 inch.
    unit->setCurrentIndex(1);
    EXPECT_EQ(dlg.Texts()[0], "2.540");
    EXPECT_EQ(dlg.Texts()[1], "1.270");
    unit->setCurrentIndex(0);
    // Going back to inches divides by 2.54 and gives 1.000 again.
    EXPECT_EQ(dlg.Texts()[0], "1.000");
    EXPECT_EQ(dlg.Texts()[3], "0.500");

    Child<QPushButton>(dlg, "zero")->click();
    EXPECT_EQ(dlg.Texts(), (std::array<QString, 4>{"0.0", "0.0", "0.0", "0.0"}));
    Child<QPushButton>(dlg, "default")->click();
    // The default button fills in 1.0 and three times 0.5 in the current unit, here inches.
    EXPECT_EQ(dlg.Texts(), (std::array<QString, 4>{"1.0", "0.5", "0.5", "0.5"}));
    unit->setCurrentIndex(1);
    dlg.accept();
    // The margins come back in the unit chosen at accept time, together with that unit's index.
    EXPECT_EQ(dlg.GetMargins().left, "2.540");
    EXPECT_EQ(dlg.GetMargins().unit, 1);
}

TEST(CPageMarginSetup, OkTakesOnlyMarginsOfZeroOrMore)
{
    const struct {
        const char *edit;
        QString typed;
        QString warning;
        QString inCentimetres; // after a change of unit
    } cases[] = {
        {"left", "abc", "Left margin \"abc\": not a number", "abc"},
        {"right", "nan", "Right margin \"nan\": not a number", "nan"},
        {"top", "-1", "Top margin \"-1\": a margin is 0 or more", "-2.540"},
        {"bottom", "1e400", "Bottom margin \"1e400\": the number is out of range", "1e400"},
        {"bottom", "Inf", "Bottom margin \"Inf\": not a number", "Inf"},
    };
    for (const auto &c : cases) {
        Warnings warnings;
        CPageMarginSetup dlg;
        dlg.SetMargins(CPageMarginValues{});
        Child<QLineEdit>(dlg, c.edit)->setText(c.typed);
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted) << c.typed.toStdString();
        EXPECT_EQ(warnings.texts, QStringList{c.warning});
        // A refused accept leaves the stored margins at their defaults.
        EXPECT_EQ(dlg.GetMargins().left, CPageMarginValues{}.left);
        // Changing the unit converts the numbers and leaves a text that is none.
        Child<QComboBox>(dlg, "unit")->setCurrentIndex(1);
        // On a change of unit, text that is not a number stays as typed, while -1 is converted
        // like any number, to -2.540.
        EXPECT_EQ(Child<QLineEdit>(dlg, c.edit)->text(), c.inCentimetres);
    }
}

// Margins are refused when typed if they leave no room on the program's page, which
// plots take landscape: a letter page is then 11 inches wide and 8.5 high.
TEST(CPageMarginSetup, MarginsMustLeaveRoomOnThePage)
{
    // Saves the program page layout and sets a portrait letter page; the saved one is put back
    // after the loop.
    const QPageLayout kept = kxres::ProgramPageLayout();
    kxres::SetProgramPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    const struct {
        const char *edit;
        QString typed;
        QString warning; // empty: taken
    } cases[] = {
        {"left", "1e20", "Left and right margins of 1e+20 and 0.5 inches leave no room on a page 11 inches wide"},
        {"top", "20", "Top and bottom margins of 20 and 0.5 inches leave no room on a page 8.5 inches high"},
        {"bottom", "8", "Top and bottom margins of 0.5 and 8 inches leave no room on a page 8.5 inches high"},
        {"left", "5", ""},
    };
    for (const auto &c : cases) {
        Warnings warnings;
        CPageMarginSetup dlg;
        dlg.SetMargins(CPageMarginValues{});
        Child<QLineEdit>(dlg, c.edit)->setText(c.typed);
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.warning.isEmpty()) << c.typed.toStdString();
        EXPECT_EQ(warnings.texts, c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
    }
    kxres::SetProgramPageLayout(kept);
}

TEST(CPlottingOptions, ValuesGoInAndComeBack)
{
    CPlottingOptions dlg;
    // By the values read back, the fields are column headers, save zoom, line style and suite
    // folder; a line style of 2 checks style2.
    dlg.SetOptions({false, true, 2, "/opt/brisca"});
    EXPECT_FALSE(Child<QCheckBox>(dlg, "columnHeaders")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dlg, "style2")->isChecked());
    Child<QRadioButton>(dlg, "style3")->setChecked(true);
    Child<QCheckBox>(dlg, "columnHeaders")->setChecked(true);
    Child<QLineEdit>(dlg, "suiteDirectory")->setText("/srv/kx");
    dlg.accept();
    const CPlottingOptionValues v = dlg.GetOptions();
    EXPECT_TRUE(v.columnHeaders);
    // Save zoom is not touched through the dialog and comes back as it was set.
    EXPECT_TRUE(v.saveZoom);
    EXPECT_EQ(v.lineStyle, 3);
    EXPECT_EQ(v.suiteDirectory, "/srv/kx");
}

TEST(CResampleDlg, CompletesTheOtherValueAndRefusesInvalidEntries)
{
    Warnings warnings;
    CResampleDlg dlg;
    // A step of 0.001 over 101 points gives a duration of 100 steps, 0.1. The float is widened the
    // same way on both sides so the comparison is exact.
    dlg.SetValues(0.001f, 101, 0.0);
    EXPECT_DOUBLE_EQ(dlg.GetDuration(), 100 * static_cast<double>(0.001f));
    // In step mode the points box is disabled, and in points mode the step box is disabled.
    EXPECT_FALSE(Child<QLineEdit>(dlg, "points")->isEnabled());
    Child<QRadioButton>(dlg, "byPoints")->setChecked(true);
    EXPECT_FALSE(Child<QLineEdit>(dlg, "step")->isEnabled());
    // A count of 1 point is refused with the generic warning.
    Child<QLineEdit>(dlg, "points")->setText("1");
    dlg.accept();
    EXPECT_EQ(warnings.texts, QStringList{"Invalid Entry - Try Again"});
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    Child<QLineEdit>(dlg, "points")->setText("51");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // With 51 points over the 0.1 duration, the step is 0.1 / 51, about 0.00196.
    EXPECT_NEAR(dlg.GetStep(), 0.1 / 51, 1e-7);
}

TEST(CSelectXYAxes, SwapAndWarnings)
{
    // Different X units give the first message, which names both units. Equal units that are not
    // time give the second. SECONDS counts as time and gives no warning.
    EXPECT_EQ(CSelectXYAxes::WarningFor("SEC", "MSEC"), "Two Siganls have different X-units: SEC, MSEC");
    EXPECT_EQ(CSelectXYAxes::WarningFor("MM", "MM"), "X-units of seleted signals are not time.");
    EXPECT_EQ(CSelectXYAxes::WarningFor("SECONDS", "SECONDS"), "");

    Warnings warnings;
    CSelectXYAxes dlg;
    dlg.SetSignals("force.uds", "MM", "defl.uds", "MM");
    EXPECT_EQ(dlg.XText(), "X-AXIS: force.uds");
    Child<QPushButton>(dlg, "swap")->click();
    // Swap puts the second signal on X, so the X index becomes 1 and the two axis texts trade
    // files.
    EXPECT_EQ(dlg.GetXIndex(), 1);
    EXPECT_EQ(dlg.XText(), "X-AXIS: defl.uds");
    EXPECT_EQ(dlg.YText(), "Y-AXIS: force.uds");
    dlg.accept();
    // The warning does not keep the dialog open.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(warnings.texts, QStringList{"X-units of seleted signals are not time."});
}

TEST(CSignalLabelDlg, RowsAndLabels)
{
    CSignalLabelDlg dlg;
    dlg.SetColumnTitles("FileNames", "Label");
    // Two rows but only one label: the second row's label is empty until SetLabel fills it in.
    dlg.SetRows({"a.uds", "b.uds"}, {"first"});
    QTableWidget *table = dlg.Table();
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "FileNames");
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Label");
    EXPECT_EQ(table->rowCount(), 2);
    dlg.SetLabel(1, "second");
    dlg.accept();
    // GetLabels returns one label per row, in row order.
    EXPECT_EQ(dlg.GetLabels(), (QStringList{"first", "second"}));
}

int main(int argc, char **argv)
{
    // Every test creates widgets, which need the QApplication to exist first.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
