/*
 * Tests the Convert, Resample, Truncate and Filter Class dialogs by filling their named line edits
 * and radio buttons, calling accept() and checking the result, the values read back and the
 * warnings that kxtest::Warnings records. Each case builds a fresh dialog, clears the warning list
 * and then calls accept directly. A refusal therefore shows as a result that stays Rejected. The
 * last test drives the plot label dialog through CSorveltUi, using a zero-delay timer that acts on
 * the modal widget once its event loop is running.
 */
#include "Sorvelt/app/CSorveltUi.h"
#include "Sorvelt/dialogs/CConvertDlg.h"
#include "Sorvelt/dialogs/CFilterClassDlg.h"
#include "Sorvelt/dialogs/CResampleDlg.h"
#include "Sorvelt/dialogs/CTruncateDlg.h"
#include "Sorvelt/document/CSorveltDoc.h"
#include "shared_ui/tests/support/KitTestSupport.h"
#include "shared_ui/dialogs/DialogWarning.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace sorvelt;

namespace {

using kxtest::Warnings;

// Looks up a child of type T by object name. A missing or mistyped name records a test failure
// that carries the name, and null is still returned.
template <typename T>
T *Child(QWidget &dlg, const char *name)
{
    T *child = dlg.findChild<T *>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Replaces the whole text of the named line edit, as a finished user edit would leave it.
void Type(QWidget &dlg, const char *name, const QString &text)
{
    Child<QLineEdit>(dlg, name)->setText(text);
}

} // namespace

TEST(SorveltDialogs, ConvertNormalisesTheFolderAndRefusesWhatCannotWork)
{
    Warnings warnings;
    CConvertDlg dlg;
    // The counts are 5 parameters and 3 channels; the parameter and channel ranges are checked
    // against them.
    dlg.SetCounts(5, 3);
    // The folder ends in a space. Accept trims it and appends a slash, and writes the result both
    // to the values and back into the field.
    dlg.SetValues({"run_", "1-5", "1-3", "/tmp/out "});
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetValues().folder, "/tmp/out/");
    EXPECT_EQ(Child<QLineEdit>(dlg, "folder")->text(), "/tmp/out/");
    // Spaces on both sides are trimmed, and a slash that is already present is not doubled.
    EXPECT_EQ(CConvertDlg::NormaliseFolder("  /a/b/ "), "/a/b/");

    struct Case {
        const char *field;
        const char *text;
        bool warned;
    };
    // Each case spoils one field of an otherwise valid set. An empty field is refused without a
    // warning. A malformed range, one past the counts, or parameter 0 is refused with exactly one
    // warning.
    const Case cases[] = {
        {"header", "  ", false},   {"parameters", "", false},   {"channels", " ", false},
        {"folder", "", false},     {"parameters", "1-x", true}, {"channels", "4-9", true}, // none of the 3 channels
        {"parameters", "0", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = \"" + c.text + "\"");
        CConvertDlg d;
        d.SetCounts(5, 3);
        d.SetValues({"run_", "1-5", "1-3", "/tmp/out"});
        Type(d, c.field, QString::fromLatin1(c.text));
        // Cleared after setup, so only warnings raised by accept are counted.
        warnings.texts.clear();
        // With the result preset to Rejected, an accept that returns without closing is what
        // leaves Rejected in place.
        d.setResult(QDialog::Rejected);
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(warnings.texts.size(), c.warned ? 1 : 0);
    }

    // The browse button puts the chosen folder in the field.
    CConvertDlg browse;
    // The hook stands in for the folder picker. Returning true means a folder was chosen and its
    // text goes into the field.
    browse.chooseFolder = [](QString &folder) {
        folder = QStringLiteral("/chosen");
        return true;
    };
    Child<QPushButton>(browse, "browse")->click();
    EXPECT_EQ(Child<QLineEdit>(browse, "folder")->text(), "/chosen");
}

TEST(SorveltDialogs, ResampleByStepOrPoints)
{
    Warnings warnings;
    struct Case {
        int mode;
        const char *text;
        bool accepted;
        double step;
        int points;
        const char *warning;
    };
    // In step mode the points come from the span over the step, plus 0.99, truncated. In points
    // mode the step is the span over the points, for example 0.15 / 300 = 0.0005.
    const Case cases[] = {
        {0, "0.001", true, 0.001, 150, ""}, // 0.15 / 0.001 + 0.99 = 150.99
        {0, "0", false, 0, 0, "Invalid Time Step Specified"},
        {0, "-1", false, 0, 0, "Invalid Time Step Specified"},
        {0, "abc", false, 0, 0, "Invalid Time Step Specified"},
        {0, "1e-300", false, 0, 0, "Invalid Time Step Specified"},
        {1, "300", true, 0.0005, 300, ""},
        {1, "0", false, 0, 0, "Invalid Number of Points"},
        // One point is no signal: a count must give at least two.
        {1, "1", false, 0, 0, "Invalid Number of Points"},
        {1, "2.5", false, 0, 0, "Invalid Number of Points"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        CResampleDlg dlg;
        // Starts from a span of 0.15 with a step of 0.0001 and 1501 points, in step mode.
        dlg.SetValues({0.15, 0.0001, 1501});
        if (c.mode == 1)
            Child<QRadioButton>(dlg, "byPoints")->click();
        // Only the line edit of the chosen mode is enabled.
        EXPECT_EQ(Child<QLineEdit>(dlg, "step")->isEnabled(), c.mode == 0);
        EXPECT_EQ(Child<QLineEdit>(dlg, "points")->isEnabled(), c.mode == 1);
        Type(dlg, c.mode == 0 ? "step" : "points", QString::fromLatin1(c.text));
        warnings.texts.clear();
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_NEAR(dlg.GetValues().step, c.step, 1e-12);
            EXPECT_EQ(dlg.GetValues().points, c.points);
            EXPECT_TRUE(warnings.texts.isEmpty());
        } else {
            EXPECT_EQ(warnings.texts, QStringList{QString::fromLatin1(c.warning)});
        }
    }
}

TEST(SorveltDialogs, TruncateRefusesAStopNotAfterTheStart)
{
    Warnings warnings;
    // The stop must be strictly after the start. Unparsable or empty text is also refused, each
    // time with a single warning.
    const std::tuple<const char *, const char *, bool> cases[] = {
        {"0.01", "0.05", true}, {"0.05", "0.05", false}, {"0.05", "0.01", false},
        {"x", "0.05", false},   {"0.01", "", false},
    };
    for (const auto &[start, stop, accepted] : cases) {
        SCOPED_TRACE(std::string(start) + " .. " + stop);
        CTruncateDlg dlg;
        // SetInterval fills both fields, and a stop of 0.1 is shown as "0.1".
        dlg.SetInterval(0.0, 0.1);
        EXPECT_EQ(Child<QLineEdit>(dlg, "stop")->text(), "0.1");
        Type(dlg, "start", QString::fromLatin1(start));
        Type(dlg, "stop", QString::fromLatin1(stop));
        warnings.texts.clear();
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, accepted);
        EXPECT_EQ(warnings.texts.size(), accepted ? 0 : 1);
        if (accepted) {
            // The expected values are float-rounded, so the dialog must keep start and stop at
            // float precision for these comparisons to pass.
            EXPECT_DOUBLE_EQ(dlg.GetStart(), double(0.01f));
            EXPECT_DOUBLE_EQ(dlg.GetStop(), double(0.05f));
        }
    }
}

TEST(SorveltDialogs, FilterClassAndPlotLabels)
{
    CFilterClassDlg filter;
    // CFC 1000 is the class checked by default.
    EXPECT_TRUE(Child<QRadioButton>(filter, "cfc1000")->isChecked());
    Child<QRadioButton>(filter, "cfc180")->click();
    filter.accept();
    EXPECT_EQ(filter.result(), QDialog::Accepted);
    EXPECT_EQ(filter.GetFilterClass(), 180);
    // No class chosen: the dialog stays.
    CFilterClassDlg none;
    // A class of 7 matches no button, so nothing is checked and accept refuses.
    none.SetFilterClass(7);
    none.accept();
    EXPECT_EQ(none.result(), QDialog::Rejected);

    // The label dialog as the program shows it.
    CSorveltDoc doc;
    CSorveltUi ui(doc);
    QString caption;
    QStringList fieldNames;
    QString subtitle;
    // The timer fires once EditPlotLabels has entered the modal dialog's loop. An ASSERT here
    // returns only from the lambda, not from the test.
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        caption = dlg->windowTitle();
        auto *form = dlg->findChild<QFormLayout *>();
        ASSERT_NE(form, nullptr);
        // labelForField pairs each named field with the text of its form row label, in field
        // order.
        for (const char *name : {"title", "subtitle", "xLabel", "yLabel"})
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(Child<QLineEdit>(*dlg, name))))
                fieldNames << label->text();
        subtitle = Child<QLineEdit>(*dlg, "subtitle")->text();
        Type(*dlg, "yLabel", "kN");
        dlg->accept();
    });
    // The labels go in as the dialog's initial text. After accept, only the edited yLabel differs
    // and the title stays "T".
    CPlotLabels labels{"T", "S", "X", "Y"};
    EXPECT_TRUE(ui.EditPlotLabels(labels));
    EXPECT_EQ(caption, "Enter the Labels for the Plot");
    EXPECT_EQ(fieldNames, (QStringList{"Title", "Subtitle", "X Axis Label", "Y Axis Label"}));
    EXPECT_EQ(subtitle, "S");
    EXPECT_EQ(labels.title, "T");
    EXPECT_EQ(labels.yLabel, "kN");
}

int main(int argc, char **argv)
{
    // The QApplication must exist before any dialog or widget is built in the tests.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
