// HIC's dialogs: window, surface intervals, file choice and labels.

#include "HIC/dialogs/CLabelDlg.h"
#include "HIC/dialogs/COpenFiles.h"
#include "HIC/dialogs/CSurfaceParams.h"
#include "HIC/dialogs/CWindowSize.h"
#include "platform/CSettings.h"
#include "shared_ui/dialogs/DialogWarning.h"
#include "shared_ui/tests/support/KitTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QUuid>

using namespace hic;

namespace {

using kxtest::Warnings;

// The window dialog's list has three entries: 36 selects entry 0 and 15 selects entry 1. Any other
// value, 0 or 22.5 alike, lands on entry 2, and the custom field stays disabled until its radio
// button is checked.
TEST(WindowSizeDialog, ListFollowsTheWindowAndCustomWindowsMustBePositive)
{
    struct Case {
        double window;
        int entry;
    };
    for (const Case c : {Case{36.0, 0}, Case{15.0, 1}, Case{0.0, 2}, Case{22.5, 2}}) {
        CWindowSize dlg(c.window);
        EXPECT_EQ(dlg.List()->currentIndex(), c.entry) << c.window;
        EXPECT_TRUE(dlg.List()->isEnabled());
        EXPECT_FALSE(dlg.CustomEdit()->isEnabled());
    }
    CWindowSize unwindowed(36.0);
    // Accepting entry 2 yields a window of 0, so that entry stands for no window at all.
    unwindowed.List()->setCurrentIndex(2);
    unwindowed.accept();
    EXPECT_EQ(unwindowed.result(), QDialog::Accepted);
    EXPECT_EQ(unwindowed.Window(), 0.0);

    // The Warnings object collects the text of each warning raised while it lives, so the counts
    // below cover only this test's refusals.
    Warnings warnings;
    // Zero, a negative number and text that is not a number are each refused with the same
    // warning, which gives three identical texts.
    for (const char *text : {"0", "-5", "abc"}) {
        CWindowSize dlg(36.0);
        dlg.CustomRadio()->setChecked(true);
        EXPECT_FALSE(dlg.List()->isEnabled());
        EXPECT_TRUE(dlg.CustomEdit()->isEnabled());
        dlg.CustomEdit()->setText(QString::fromLatin1(text));
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted) << text;
    }
    EXPECT_EQ(warnings.texts, std::vector<QString>(3, QStringLiteral("Invalid Window Size Selected")));
    CWindowSize custom(36.0);
    custom.CustomRadio()->setChecked(true);
    // The surrounding spaces are tolerated: " 22.5 " is read as 22.5.
    custom.CustomEdit()->setText(QStringLiteral(" 22.5 "));
    custom.accept();
    EXPECT_EQ(custom.Window(), 22.5);

    // On 0.1 ms data a window must span one step at least; the list's entries stay.
    warnings.texts.clear();
    struct Step {
        const char *text;
        bool accepted;
    };
    // The time-step bound includes its end: 0.0999 is refused, while 0.1 equals the step and is
    // accepted.
    for (const Step c : {Step{"0.05", false}, Step{"0.0999", false}, Step{"0.1", true}, Step{"0.3", true}}) {
        CWindowSize dlg(36.0);
        dlg.SetTimeStep(0.1);
        dlg.CustomRadio()->setChecked(true);
        dlg.CustomEdit()->setText(QString::fromLatin1(c.text));
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.text;
        // A refused dialog keeps the window it was built with, 36, and an accepted one returns the
        // typed value.
        EXPECT_EQ(dlg.Window(), c.accepted ? std::stod(c.text) : 36.0) << c.text;
    }
    EXPECT_EQ(warnings.texts, std::vector<QString>(2, QStringLiteral("Invalid Window Size Selected: it is shorter "
                                                                     "than one time step (0.1 ms)")));
    // List entries skip the step check: the dialog starts at 0.05, below the 0.1 step, yet entry 1
    // still returns 15.
    CWindowSize listed(0.05);
    listed.SetTimeStep(0.1);
    listed.List()->setCurrentIndex(1);
    listed.accept();
    EXPECT_EQ(listed.Window(), 15.0);
}

// The six SurfaceParams values appear to be start from/to/every, then window from/to/every.
// Edit(i) and Params() use the same order.
TEST(SurfaceParamsDialog, RefusesIntervalsInOrder)
{
    struct Case {
        SurfaceParams p;
        const char *refusal;
    };
    const SurfaceParams good{0.0, 0.1, 0.002, 0.002, 0.036, 0.002};
    // Each case repairs the fault of the one before. Case 1 also has a zero increment, yet its
    // expected text is the time-interval refusal, so the expected text is always the earliest
    // check the values fail.
    const Case cases[] = {
        {{0.1, 0.1, 0.0, 0.04, 0.036, 0.0}, "Invalid Time Interval"},
        {{0.0, 0.1, 0.0, 0.04, 0.036, 0.0}, "Invalid Time Increment"},
        {{0.0, 0.1, 0.002, 0.04, 0.036, 0.0}, "Invalid Window Interval"},
        {{0.0, 0.1, 0.002, 0.002, 0.036, -1.0}, "Invalid Window Increment"},
    };
    Warnings warnings;
    for (const Case &c : cases) {
        CSurfaceParams dlg(c.p);
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        ASSERT_FALSE(warnings.texts.empty());
        EXPECT_EQ(warnings.texts.back(), QString::fromLatin1(c.refusal));
    }
    // A field that holds no number is named.
    const char *const fields[6] = {"Start time (sec) From",  "Start time (sec) To",  "Start time (sec) Every",
                                   "Window Size (sec) From", "Window Size (sec) To", "Window Size (sec) Every"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        CSurfaceParams bad(good);
        // Odd fields get "abc" and even fields get an empty string. Each produces exactly one
        // warning, prefixed by that field's label and ": ".
        bad.Edit(i)->setText(i % 2 ? QStringLiteral("abc") : QString());
        warnings.texts.clear();
        bad.accept();
        EXPECT_NE(bad.result(), QDialog::Accepted);
        ASSERT_EQ(warnings.texts.size(), 1u);
        EXPECT_TRUE(warnings.texts[0].startsWith(QString::fromLatin1(fields[i]) + QStringLiteral(": ")))
            << warnings.texts[0].toStdString();
    }
    CSurfaceParams dlg(good);
    // The start range is raised from 0.1 to 0.2, and the accepted values come back through
    // Params() unchanged.
    dlg.Edit(1)->setText(QStringLiteral("0.2"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Params().startTo, 0.2);
    EXPECT_EQ(dlg.Params().windowEvery, 0.002);
}

TEST(OpenFilesDialog, OpensOnTheResultantAndRemembersTheFolder)
{
    // A random program name gives fresh settings, so no stored folder or file type leaks in; the
    // settings file is removed at the end.
    const QString program = QStringLiteral("hic-dialog-test-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    {
        kxplatform::CSettings settings(program);
        OpenFilesValues v;
        v.resultant = false;
        v.fileType = 1;
        v.xPath = "/data/x.txt";
        v.checkHeaders = true;
        // The dialog opens on Resultant even though the values ask for components. File type 1
        // shows as ASCII, and ApplyFilter stays disabled while header checking is on.
        COpenFiles dlg(v, settings);
        EXPECT_TRUE(dlg.ResultantRadio()->isChecked());
        EXPECT_TRUE(dlg.AsciiRadio()->isChecked());
        EXPECT_EQ(dlg.PathEdit(1)->text(), QStringLiteral("/data/x.txt"));
        EXPECT_FALSE(dlg.ApplyFilter()->isEnabled());
        dlg.CheckHeaders()->setChecked(false);
        EXPECT_TRUE(dlg.ApplyFilter()->isEnabled());

        QString askedTitle, askedFolder;
        // The chooseFile hook replaces the real file dialog: it records the title and folder it
        // was asked for, sets the filter and returns a fixed path.
        dlg.chooseFile = [&](const QString &title, const QString &folder, const QString &, QString &filter) {
            askedTitle = title;
            askedFolder = folder;
            filter = QStringLiteral("All Files (*)");
            return QStringLiteral("/tmp/heads/zaa0.uds");
        };
        dlg.Browse(3);
        EXPECT_EQ(askedTitle, QStringLiteral("Open Z Axis File"));
        // With fresh settings and no InputDir stored, this folder is the one offered.
        EXPECT_EQ(askedFolder, QStringLiteral("Q:\\uds\\vehdb"));
        dlg.ComponentsRadio()->setChecked(true);
        const OpenFilesValues out = dlg.Values();
        EXPECT_EQ(out.zPath, "/tmp/heads/zaa0.uds");
        EXPECT_FALSE(out.resultant);
        EXPECT_EQ(out.fileType, 1);
        // Browsing stores the chosen file's directory as InputDir and stores FileType 2, while
        // Values() still reports file type 1.
        EXPECT_EQ(settings.GetString("InputDir"), "/tmp/heads");
        EXPECT_EQ(settings.GetInt("FileType"), 2);
        QFile::remove(settings.FileName());
    }
}

TEST(LabelDialog, CarriesTheFourLabels)
{
    CLabelDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Enter Lables for the Plot"));
    // SetLabels takes title, subtitle, x and y in that order; editing the y field afterwards
    // overrides what was set.
    dlg.SetLabels({"t", "s", "x", "y"});
    dlg.YLabelEdit()->setText(QStringLiteral("G"));
    const PlotLabels l = dlg.Labels();
    EXPECT_EQ(l.title, "t");
    EXPECT_EQ(l.subTitle, "s");
    EXPECT_EQ(l.xLabel, "x");
    EXPECT_EQ(l.yLabel, "G");
}

} // namespace

int main(int argc, char **argv)
{
    // The QApplication must exist before any dialog widget is built in the tests.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
