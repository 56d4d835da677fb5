// The UDS header viewer under the offscreen platform: stepping through signals, the
// values of its pages, the report page's choices, preview, Print command and Save.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <type_traits>

#include "shared_ui/printing/CKXPreviewView.h"
#include "shared_ui/header/CPrintPreviewer.h"
#include "shared_ui/header/CUDSCurveDialog.h"
#include "shared_ui/header/CUDSDialog.h"
#include "shared_ui/header/CUDSOCCDialog.h"
#include "shared_ui/header/CUDSTestDialog.h"
#include "shared_ui/header/CUDSVehDialog.h"
#include "shared_ui/printing/CViewPrintPreview.h"
#include "support/UdsReportFixtures.h"

namespace {

using kx::CNSignal;
using kxres::CUDSDialog;
using kxtest::MakeFullHeaderSignal;

// Builds three signals with TSTNO 101, 102 and 103 and file names T101.uds to T103.uds, so each
// step of the viewer shows in both the title and the test page. The fixture's second argument
// grows 10, 20, 30, and the second signal's NLP is expected to read 19.
std::vector<std::shared_ptr<CNSignal>> ThreeSignals()
{
    std::vector<std::shared_ptr<CNSignal>> list;
    for (int i = 1; i <= 3; ++i) {
        auto s = MakeFullHeaderSignal("Y", 10 * i);
        s->SetTstNo(100 + i);
        s->SetFileName("T10" + std::to_string(i) + ".uds");
        list.push_back(s);
    }
    return list;
}

// Looks up the text that a page shows beside the given label; the label is a Latin-1 literal
// turned into a QString for FieldText.
QString Field(const kxres::CUdsFieldPage *page, const char *label)
{
    return page->FieldText(QString::fromLatin1(label));
}

// The counter, window title and pages all follow the current signal, and the spin moves by the
// given delta but ignores any move past either end.
TEST(UdsViewer, StepsThroughThreeSignals)
{
    CUDSDialog dialog;
    dialog.SetSignals(ThreeSignals());
    dialog.show();
    // The counter reads "current Of total", counting from one.
    EXPECT_EQ(dialog.GetCounterText(), "1 Of 3");
    EXPECT_TRUE(dialog.IsStepperShown());
    EXPECT_EQ(dialog.windowTitle(), "UDS File Specification - T101.uds");
    EXPECT_EQ(Field(dialog.GetTestPage(), "TSTNO"), "101");

    // One click of the up button moves from the first signal to the second. The report page and
    // its report must then hold the very signal the dialog holds, so preview and print follow
    // stepping.
    dialog.GetUpButton()->click();
    EXPECT_EQ(dialog.GetCounterText(), "2 Of 3");
    EXPECT_EQ(dialog.windowTitle(), "UDS File Specification - T102.uds");
    EXPECT_EQ(Field(dialog.GetTestPage(), "TSTNO"), "102");
    EXPECT_EQ(Field(dialog.GetCurvePage()->GetCurveData(), "NLP"), "19");
    EXPECT_EQ(dialog.GetPrintPreviewPage()->GetCurrentSignal(), dialog.GetCurrentSignal());
    EXPECT_EQ(dialog.GetPrintPreviewPage()->GetReport().GetSignal(), dialog.GetCurrentSignal());

    dialog.OnDeltaposSpin(1);
    dialog.OnDeltaposSpin(1); // beyond the last: nothing changes
    EXPECT_EQ(dialog.GetCounterText(), "3 Of 3");
    EXPECT_EQ(Field(dialog.GetTestPage(), "TSTNO"), "103");
    // Down goes from 3 to 2. A delta of -5 from 2 would land before the first signal, and the move
    // is dropped as a whole rather than stopped at 1, so the counter stays "2 Of 3".
    dialog.GetDownButton()->click();
    dialog.OnDeltaposSpin(-5); // before the first: nothing changes
    EXPECT_EQ(dialog.GetCounterText(), "2 Of 3");
}

// With a single signal there is nowhere to step, so the stepper is hidden even though the counter
// still reads "1 Of 1".
TEST(UdsViewer, OneSignalHidesTheArrows)
{
    CUDSDialog dialog;
    dialog.SetSignals({MakeFullHeaderSignal()});
    dialog.show();
    EXPECT_EQ(dialog.GetCounterText(), "1 Of 1");
    EXPECT_FALSE(dialog.IsStepperShown());
}

// An empty file name leaves the bare title, without the " - " that TitlePrefix ends in; the dialog
// need not be shown for this.
TEST(UdsViewer, SignalWithoutFileNameKeepsTheTitle)
{
    CUDSDialog dialog;
    auto s = MakeFullHeaderSignal();
    s->SetFileName("");
    dialog.SetSignals({s});
    EXPECT_EQ(dialog.windowTitle(), "UDS File Specification");
}

// With no signals, every action does nothing. Stepping, preview and print open no window, and the
// save prompt counter staying 0 shows that SaveCurveText returns before it ever asks for a path.
TEST(UdsViewer, NoSignalShowsEmptyPages)
{
    CUDSDialog dialog;
    dialog.SetSignals({});
    dialog.show();
    EXPECT_EQ(dialog.GetCounterText(), "0 Of 0");
    EXPECT_FALSE(dialog.IsStepperShown());
    EXPECT_EQ(Field(dialog.GetTestPage(), "TSTNO"), "");
    EXPECT_EQ(Field(dialog.GetVehiclePage()->GetVehicle1(), "Year"), "");
    dialog.OnDeltaposSpin(1);
    auto *page = dialog.GetPrintPreviewPage();
    page->OnPreview();
    page->OnFilePrint();
    EXPECT_FALSE(page->GetReport().IsPreviewOpen());
    int asked = 0;
    page->SetSavePathPrompt([&](const QString &, const QString &, const QString &) {
        ++asked;
        return QString();
    });
    page->SaveCurveText();
    EXPECT_EQ(asked, 0);
}

// Text fields appear as stored and integers without decimals. Reals appear in fixed notation with
// six decimals, so 56.3 shows as 56.300000. Both vehicles, the second occupant, the injury, sensor
// and user pages are checked against the full fixture.
TEST(UdsViewer, PagesShowEveryValueInItsFormat)
{
    CUDSDialog dialog;
    dialog.SetSignals({MakeFullHeaderSignal()});
    const auto *test = dialog.GetTestPage();
    EXPECT_EQ(Field(test, "TITLE"), "FRONTAL 100% OVERLAP 56 KPH");
    EXPECT_EQ(Field(test, "CLSSPD"), "56.300000");
    EXPECT_EQ(Field(test, "IMPANG"), "15");
    EXPECT_EQ(Field(test, "NCHAN"), "3");
    EXPECT_EQ(Field(test, "FILEVER"), "UDS-1992");
    const auto *v1 = dialog.GetVehiclePage()->GetVehicle1();
    EXPECT_EQ(Field(v1, "Year"), "1999");
    EXPECT_EQ(Field(v1, "Vehicle Weight"), "1580.500000");
    EXPECT_EQ(Field(v1, "VEHSPD"), "56.250000");
    EXPECT_EQ(Field(v1, "Component Type"), "VE");
    const auto *v2 = dialog.GetVehiclePage()->GetVehicle2();
    EXPECT_EQ(Field(v2, "Make"), "RIGID");
    EXPECT_EQ(Field(v2, "Year"), "2001");
    const auto *o2 = dialog.GetOccupantPage()->GetOccupant2();
    EXPECT_EQ(Field(o2, "Age"), "40");
    EXPECT_EQ(Field(o2, "2nd Restraint"), "KNEE");
    const auto *injury = dialog.GetOccupantPage()->GetInjury();
    EXPECT_EQ(Field(injury, "CLIP3M"), "42.500000");
    EXPECT_EQ(Field(injury, "HIC"), "512.750000");
    const auto *sensor = dialog.GetCurvePage()->GetSensorInfo();
    EXPECT_EQ(Field(sensor, "STATUS"), "AS MEASURED");
    EXPECT_EQ(Field(sensor, "SENNUM"), "4711");
    EXPECT_EQ(Field(sensor, "PREFIL"), "1650.000000");
    const auto *user = dialog.GetCurvePage()->GetCurveUser();
    EXPECT_EQ(Field(user, "RD2"), "-2.250000");
    EXPECT_EQ(Field(user, "ID5"), "15");
    EXPECT_EQ(Field(dialog.GetCurvePage()->GetCurveData(), "T0"), "0.000000");
}

// A tiny step and a value near the float limit show as numbers a person can read.
TEST(UdsViewer, RealFieldsOfAnySizeAreReadable)
{
    // Each case pairs a DEL and a HIC value with the text each should show.
    struct Case {
        double del, hic;
        const char *delText, *hicText;
    };
    // Magnitudes such as 1e-4, 0 and 999999999 stay in fixed notation. Tiny ones (1e-9, 1/25600 =
    // 3.90625e-05) and huge ones (3e38, near the float limit, and -2.5e9) switch to scientific
    // notation with six decimals.
    const Case cases[] = {
        {1.0e-4, 512.75, "0.000100", "512.750000"},
        {1.0e-9, 3.0e38, "1.000000e-09", "3.000000e+38"},
        {1.0 / 25600.0, -2.5e9, "3.906250e-05", "-2.500000e+09"},
        {0.0, 999999999.0, "0.000000", "999999999.000000"},
    };
    for (const Case &c : cases) {
        // Failures are tagged with the case's expected DEL text, so the failing row can be told
        // apart.
        SCOPED_TRACE(c.delText);
        // A fresh dialog for each case keeps one case's signal from leaking into the next.
        CUDSDialog dialog;
        auto s = MakeFullHeaderSignal();
        s->SetDel(c.del);
        s->SetHIC(c.hic);
        dialog.SetSignals({s});
        EXPECT_EQ(Field(dialog.GetCurvePage()->GetCurveData(), "DEL"), c.delText);
        EXPECT_EQ(Field(dialog.GetOccupantPage()->GetInjury(), "HIC"), c.hicText);
    }
}

// For each field page this checks four things: its window title, its group box titles in
// findChildren order, its label list from Labels() in display order, and that each label exists as
// a QLabel. The texts are compared character for character.
TEST(UdsViewer, EveryPageHasItsCaptionGroupsAndLabels)
{
    CUDSDialog dialog;
    struct Expected {
        const kxres::CUdsFieldPage *page;
        const char *caption;
        QStringList groups;
        QStringList labels;
    };
    // Both vehicle pages share one label list, and both occupant pages share another.
    const QStringList vehicle = {"Vehicle Number", "Description",    "Year",        "Make",           "Model",
                                 "Body Type",      "Vehicle Weight", "Engine Type", "Component Type", "VEHSPD"};
    const QStringList occupant = {"Weight", "Size", "Type", "Age", "Sex", "1st Restraint", "2nd Restraint"};
    const Expected pages[] = {
        {dialog.GetTestPage(),
         "Test",
         {"Test Information", "File Information"},
         {"TITLE", "TSTPRF", "TSTSRC", "TSTNO", "TSTNAM", "TSTREF", "TSTCFN", "IMPANG", "CLSSPD", "FILEFORM", "NUMFORM",
          "NCHAN", "DIMSYS", "FILEVER"}},
        {dialog.GetVehiclePage()->GetVehicle1(), "Vehicle1", {"Vehicle 1"}, vehicle},
        {dialog.GetVehiclePage()->GetVehicle2(), "Vehicle2", {"Vehicle 2 "}, vehicle},
        {dialog.GetOccupantPage()->GetOccupant1(), "Occupant 1", {"Occupant 1 Information"}, occupant},
        {dialog.GetOccupantPage()->GetOccupant2(), "Occupant 2", {"Occupant 2 Information"}, occupant},
        {dialog.GetOccupantPage()->GetInjury(),
         "Occupant Injury",
         {"Injury Imformation"},
         {"HIC", "T1", "T2", "HICDTUP", "CSI", "CLIP3M", "AIS"}},
        {dialog.GetCurvePage()->GetCurveData(),
         "Curve",
         {"Curve Data"},
         {"SCLFAC", "INIVEL", "FCUT", "FCOR", "FSTP", "DEL", "ICHAN", "NFP", "NLP", "CHANFORM", "YTYPE", "XTYPE",
          "YUNITS", "XUNITS", "T0"}},
        {dialog.GetCurvePage()->GetSensorInfo(),
         "Sensor Info",
         {"Sensor"},
         {"CURNO", "SENNUM", "BANDNO", "GAGNO", "CURNAM", "AXIS", "SENLOC", "SENATT", "CURTYP", "DESC", "PREFIL",
          "STATUS"}},
        {dialog.GetCurvePage()->GetCurveUser(),
         "Curve-User",
         {"User"},
         {"RD1", "RD2", "RD3", "RD4", "RD5", "ID1", "ID2", "ID3", "ID4", "ID5", "CD1", "CD2"}},
    };
    for (const Expected &e : pages) {
        EXPECT_EQ(e.page->windowTitle(), e.caption);
        // Titles are gathered in findChildren order, so the expected list pins their order as well
        // as their content.
        QStringList groups;
        for (const QGroupBox *box : e.page->findChildren<QGroupBox *>())
            groups << box->title();
        EXPECT_EQ(groups, e.groups) << e.caption;
        EXPECT_EQ(e.page->Labels(), e.labels) << e.caption;
        // Every label has its value field, shown as a form label of that text.
        for (const QString &label : e.labels) {
            // The flag accumulates over all QLabel children, so one matching label is enough and
            // repeats do not matter.
            bool shown = false;
            for (const QLabel *l : e.page->findChildren<QLabel *>())
                shown = shown || l->text() == label;
            EXPECT_TRUE(shown) << label.toStdString();
        }
    }
}

// Texts (titles of group boxes) of a widget's children of one kind, sorted.
template <typename Widget>
QStringList SortedTexts(const QWidget *parent)
{
    // Sorting makes the comparison independent of the order in which the children were created.
    QStringList list;
    for (const Widget *w : parent->findChildren<Widget *>()) {
        // QGroupBox has no text(), so the choice is made at compile time and the text() branch is
        // never instantiated for it.
        if constexpr (std::is_same_v<Widget, QGroupBox>) {
            list << w->title();
        } else {
            list << w->text();
        }
    }
    list.sort();
    return list;
}

TEST(UdsViewer, ControlTextsOfTheViewerAndTheReportPage)
{
    CUDSDialog dialog;
    const kxres::CPrintPreviewer *page = dialog.GetPrintPreviewPage();
    EXPECT_EQ(page->windowTitle(), "Print Preview");
    // The report page's controls are compared as sorted lists, so only their texts matter, not
    // their layout.
    EXPECT_EQ(SortedTexts<QGroupBox>(page), QStringList({"Reports", "Save"}));
    EXPECT_EQ(SortedTexts<QRadioButton>(page), QStringList({"Full", "Spec", "XY Data", "Y Data"}));
    EXPECT_EQ(SortedTexts<QPushButton>(page), QStringList({"Preview", "Print", "Save XY/Y"}));
    QStringList buttons;
    // Direct children only, so the report page's own buttons stay out of this list; the order here
    // is the dialog's child order.
    for (const QPushButton *b : dialog.findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
        buttons << b->text();
    }
    EXPECT_EQ(buttons, QStringList({"Help", "Cancel", "APPLY"}));
    // Some direct QLabel of the dialog must read exactly "Of".
    bool of = false;
    for (const QLabel *l : dialog.findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        of = of || l->text() == "Of";
    }
    EXPECT_TRUE(of);
    // The prefix ends in " - ", which the window title puts before the file name, as in
    // StepsThroughThreeSignals.
    EXPECT_EQ(CUDSDialog::TitlePrefix(), "UDS File Specification - ");
}

TEST(UdsViewer, TabsAndPagesInOrder)
{
    CUDSDialog dialog;
    QTabWidget *sheet = dialog.GetChildSheet();
    // ASSERT stops the test before tabText is read past the end if a tab is missing.
    ASSERT_EQ(sheet->count(), 5);
    const char *tabs[] = {"Test", "Vehicle", "Instrumentation", "Occupant", "Print Preview"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sheet->tabText(i), tabs[i]);
    // A new dialog opens on its first tab, as does the occupant sheet.
    EXPECT_EQ(sheet->currentIndex(), 0);
    QTabWidget *occupants = dialog.GetOccupantPage()->GetChildSheet();
    ASSERT_EQ(occupants->count(), 3);
    EXPECT_EQ(occupants->tabText(2), "Occupant Injury");
    EXPECT_EQ(occupants->currentIndex(), 0);
    EXPECT_EQ(dialog.GetCurvePage()->GetChildSheet()->tabText(1), "Sensor Info");
}

// A year of 99 is written to a UDS file and loaded back, and it must show as 1999. The file lives
// in a QTemporaryDir and goes away with it.
TEST(UdsViewer, TwoDigitYearReadFromAFileShowsItsCentury)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("T99.uds").toStdString();
    auto written = MakeFullHeaderSignal("X-Y", 5);
    written->SetVehicle1Year(99);
    written->SaveToUDSFile(path);
    auto read = std::make_shared<CNSignal>();
    read->LoadUDSFile(path);
    // The file name is set after loading because the title is built from it.
    read->SetFileName("T99.uds");
    CUDSDialog dialog;
    // A filler signal comes first, so the loaded one appears only after a step of one.
    dialog.SetSignals({MakeFullHeaderSignal(), read});
    dialog.OnDeltaposSpin(1);
    EXPECT_EQ(Field(dialog.GetVehiclePage()->GetVehicle1(), "Year"), "1999");
    EXPECT_EQ(dialog.windowTitle(), "UDS File Specification - T99.uds");
}

// Each time the report page becomes current, both choices return to 0 (Spec and Y Data), even
// though OnFull and OnXYData had set both to 1.
TEST(UdsReportPage, EveryVisitStartsWithSpecAndYData)
{
    CUDSDialog dialog;
    dialog.SetSignals({MakeFullHeaderSignal()});
    dialog.show();
    auto *page = dialog.GetPrintPreviewPage();
    dialog.GetChildSheet()->setCurrentWidget(page);
    page->OnFull();
    page->OnXYData();
    EXPECT_EQ(page->GetReportChoice(), 1);
    EXPECT_EQ(page->GetDataChoice(), 1);
    // Leaving for tab 0 and coming back counts as a new visit and resets the choices.
    dialog.GetChildSheet()->setCurrentIndex(0);
    dialog.GetChildSheet()->setCurrentWidget(page);
    EXPECT_EQ(page->GetReportChoice(), 0);
    EXPECT_EQ(page->GetDataChoice(), 0);
}

TEST(UdsReportPage, RestoringTheWindowKeepsTheChoices)
{
    CUDSDialog dialog;
    dialog.SetSignals({MakeFullHeaderSignal()});
    dialog.show();
    auto *page = dialog.GetPrintPreviewPage();
    dialog.GetChildSheet()->setCurrentWidget(page);
    page->OnFull();
    page->OnXYData();
    // Minimising and restoring the viewer is no new visit of the page.
    dialog.setWindowState(Qt::WindowMinimized);
    dialog.setWindowState(Qt::WindowNoState);
    // Processing events delivers the state changes before the choices are read, so a reset on
    // restore would show here.
    QApplication::processEvents();
    EXPECT_EQ(page->GetReportChoice(), 1);
    EXPECT_EQ(page->GetDataChoice(), 1);
}

// Scans all top-level widgets for preview frames. It sets count to how many there are and returns
// the last one found, or nullptr if there are none.
kxres::CViewPrintPreview *OnlyPreviewWindow(int &count)
{
    kxres::CViewPrintPreview *found = nullptr;
    count = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<kxres::CViewPrintPreview *>(w)) {
            found = p;
            ++count;
        }
    }
    return found;
}

TEST(UdsReportPage, PreviewRestoredFromMaximisedIsReadable)
{
    CUDSDialog dialog;
    dialog.SetSignals({MakeFullHeaderSignal("Y", 10)});
    dialog.show();
    dialog.GetPrintPreviewPage()->OnPreview();
    int windows = 0;
    kxres::CViewPrintPreview *frame = OnlyPreviewWindow(windows);
    ASSERT_NE(frame, nullptr);
    // Coming back from the maximised state, the frame must keep a usable size of at least 600 by
    // 450.
    frame->showNormal();
    QApplication::processEvents();
    EXPECT_GE(frame->width(), 600);
    EXPECT_GE(frame->height(), 450);
    // Closing and processing events keeps this frame out of later tests' scans.
    frame->close();
    QApplication::processEvents();
    // On any screen: three quarters of it, at least 800 by 600 where it fits.
    EXPECT_EQ(CUdsReport::PreviewNormalSize(QSize(1920, 1080)), QSize(1440, 810));
    EXPECT_EQ(CUdsReport::PreviewNormalSize(QSize(1024, 768)), QSize(800, 600));
    EXPECT_EQ(CUdsReport::PreviewNormalSize(QSize(640, 480)), QSize(640, 480));
    EXPECT_EQ(CUdsReport::PreviewNormalSize(QSize()), QSize(800, 600));
}

// A full report of a signal built with 380 from the fixture runs to three pages. A second
// OnPreview must not open a second frame, and the preview's toolbar must offer no print action.
TEST(UdsReportPage, PreviewOpensOnceAndSteps)
{
    CUDSDialog dialog;
    dialog.SetSignals({MakeFullHeaderSignal("Y", 380)});
    dialog.show();
    auto *page = dialog.GetPrintPreviewPage();
    page->OnFull();
    page->OnPreview();
    page->OnPreview(); // only focuses the open one
    int windows = 0;
    kxres::CViewPrintPreview *frame = OnlyPreviewWindow(windows);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(frame->windowTitle(), "UDSDialog Print Preview");
    auto *view = frame->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPreview()->pageCount(), 3);
    for (QAction *action : view->GetToolBar()->actions()) {
        EXPECT_FALSE(action->text().contains("Print")) << action->text().toStdString();
    }
    // On page 1 only Next is enabled. Two Next triggers reach page 3, the last, where only Prev is
    // enabled.
    EXPECT_FALSE(view->GetPrevAction()->isEnabled());
    EXPECT_TRUE(view->GetNextAction()->isEnabled());
    view->GetNextAction()->trigger();
    view->GetNextAction()->trigger();
    EXPECT_EQ(view->GetPreview()->currentPage(), 3);
    EXPECT_FALSE(view->GetNextAction()->isEnabled());
    EXPECT_TRUE(view->GetPrevAction()->isEnabled());

    // The frame is grabbed at 900 by 1000 into uds_preview.png in the working directory; only the
    // success of the save is checked.
    const auto shot = std::filesystem::current_path() / "uds_preview.png";
    frame->showNormal();
    frame->resize(900, 1000);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(QString::fromStdString(shot.string())));

    // The Close action must close the frame and also clear the report's open flag, so that the
    // next OnPreview opens a new frame.
    view->GetCloseAction()->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(page->GetReport().IsPreviewOpen());
    // The return value is ignored here; only the count matters.
    OnlyPreviewWindow(windows);
    EXPECT_EQ(windows, 0);

    page->OnSpec();
    page->OnPreview();
    frame = OnlyPreviewWindow(windows);
    ASSERT_NE(frame, nullptr);
    // A Spec report is one page, so both arrows start disabled.
    EXPECT_EQ(frame->GetView()->GetPreview()->pageCount(), 1);
    EXPECT_FALSE(frame->GetView()->GetNextAction()->isEnabled());
    EXPECT_FALSE(frame->GetView()->GetPrevAction()->isEnabled());
}

// Destroying the viewer while its preview is open must also remove the preview frame once events
// are processed.
TEST(UdsReportPage, ClosingTheViewerWhileTheViewerPreviewsIsSafe)
{
    auto dialog = std::make_unique<CUDSDialog>();
    dialog->SetSignals({MakeFullHeaderSignal()});
    dialog->show();
    dialog->GetPrintPreviewPage()->OnPreview();
    ASSERT_TRUE(dialog->GetPrintPreviewPage()->GetReport().IsPreviewOpen());
    dialog.reset();
    QApplication::processEvents();
    int windows = 0;
    OnlyPreviewWindow(windows);
    EXPECT_EQ(windows, 0);
}

TEST(UdsReportPage, PrintCommandSurvivesClosingTheViewer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("command.pdf");
    auto dialog = std::make_unique<CUDSDialog>();
    dialog->SetSignals(ThreeSignals());
    dialog->OnDeltaposSpin(1);
    // The prompt sets the printer to write a PDF to the temp path and returns true to go on with
    // the job.
    dialog->GetPrintPreviewPage()->GetReport().SetPrinterPrompt([path](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    // The print command runs with the second signal current. Because the viewer is gone before the
    // job runs, the PDF must still hold the spec report title and test number 102.
    dialog->OnFilePrint();
    dialog.reset(); // the viewer closes before the job runs
    QApplication::processEvents();
    const std::string text = kxtest::PdfText(path.toStdString());
    EXPECT_NE(text.find("UDS File Specification Report"), std::string::npos) << text;
    EXPECT_NE(text.find("Test Number: 102"), std::string::npos) << text;
}

TEST(UdsReportPage, PrintButtonSurvivesClosingTheViewerDuringTheDialog)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("button.pdf");
    // The dialog is created with new so the prompt can delete it; the QPointer turns null once
    // that happens.
    auto *dialog = new CUDSDialog;
    QPointer<CUDSDialog> guard(dialog);
    dialog->SetSignals({MakeFullHeaderSignal()});
    auto *page = dialog->GetPrintPreviewPage();
    page->GetReport().SetPrinterPrompt([dialog, path](QPrinter &printer) {
        delete dialog; // the viewer goes away while the print dialog is open
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    // The full report is chosen before printing, so the PDF must carry its title and the vehicle
    // make.
    page->OnFull();
    page->OnPrintReport();
    // A null guard proves the dialog really was deleted inside OnPrintReport, before the PDF is
    // read.
    EXPECT_TRUE(guard.isNull());
    const std::string text = kxtest::PdfText(path.toStdString());
    EXPECT_NE(text.find("Full UDS File Report"), std::string::npos) << text;
    EXPECT_NE(text.find("Make: FORD"), std::string::npos) << text;
}

// Each row gives TSTNO, TSTREF, CURNO and CURNAM as inputs, plus the extension and base name
// expected.
struct SaveNameCase {
    int tstNo;
    const char *tstRef;
    int curNo;
    const char *curNam;
    const char *extension;
    const char *name;
};

class UdsSaveName : public ::testing::TestWithParam<SaveNameCase> {};

TEST_P(UdsSaveName, ProposesASafeName)
{
    const auto &c = GetParam();
    kxres::CPrintPreviewer page;
    auto s = MakeFullHeaderSignal();
    s->SetTstNo(c.tstNo);
    s->SetTstRef(c.tstRef);
    s->SetCurNo(c.curNo);
    s->SetCurNam(c.curNam);
    page.SetCurrentSignal(s);
    // Both strings start as "<", and the expectations keep that prefix, so GetDefaultSaveName
    // appends to its arguments rather than replacing them.
    std::string extension = "<";
    std::string name = "<";
    ASSERT_TRUE(page.GetDefaultSaveName(extension, name));
    EXPECT_EQ(extension, std::string("<") + c.extension);
    EXPECT_EQ(name, std::string("<") + c.name);
}

// With no test number, reference or curve number, the name comes from the file name with ".uds"
// swapped for ".txt". A file name that is only ".uds", or empty, falls back to "curve.txt".
TEST(UdsSaveName, WithoutTestNumberAndReferenceTheCurveFileNamesIt)
{
    for (const auto &[file, expected] :
         {std::pair{"v1234.aa0.uds", "v1234.aa0.txt"}, std::pair{".uds", "curve.txt"}, std::pair{"", "curve.txt"}}) {
        kxres::CPrintPreviewer page;
        auto s = MakeFullHeaderSignal();
        s->SetTstNo(0);
        s->SetTstRef("");
        s->SetCurNo(0);
        s->SetFileName(file);
        page.SetCurrentSignal(s);
        std::string extension, name;
        ASSERT_TRUE(page.GetDefaultSaveName(extension, name));
        EXPECT_EQ(name, expected) << file;
    }
}

// A positive TSTNO gives the base name; 0 or -3 falls back to TSTREF with trailing spaces trimmed.
// CURNO 0 gives ".txt"; otherwise CURNAM gives the extension. Each ".." turns into one "_", and
// each "/" or "\" into "_", while single dots stay: "../../etc/x" gives "____etc_x" and "HEAD.X"
// stays as it is.
INSTANTIATE_TEST_SUITE_P(Cases, UdsSaveName,
                         ::testing::Values(SaveNameCase{1234, "T7", 15, "15", ".15", "1234.15"},
                                           SaveNameCase{0, "T7", 0, "15", ".txt", "T7.txt"},
                                           SaveNameCase{-3, "T7  ", 0, "", ".txt", "T7.txt"},
                                           SaveNameCase{0, "../../etc/x", 2, "a/b", ".a_b", "____etc_x.a_b"},
                                           SaveNameCase{0, "..", 4, "..\\..", ".___", "_.___"},
                                           SaveNameCase{5, "", 1, "HEAD.X", ".HEAD.X", "5.HEAD.X"}),
                         [](const auto &info) { return "Case" + std::to_string(info.index); });

// Without a signal, and with a signal the fixture builds with 0, no name is proposed and the
// extension is left untouched.
TEST(UdsSave, NothingToSaveWithoutPoints)
{
    kxres::CPrintPreviewer page;
    std::string extension;
    std::string name;
    EXPECT_FALSE(page.GetDefaultSaveName(extension, name));
    page.SetCurrentSignal(MakeFullHeaderSignal("Y", 0));
    EXPECT_FALSE(page.GetDefaultSaveName(extension, name));
    EXPECT_TRUE(extension.empty());
}

// Returns an empty string when the file cannot be opened, so a missing file compares as empty.
std::string ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

TEST(UdsSave, WritesYOrXYLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    kxres::CPrintPreviewer page;
    page.SetCurrentSignal(MakeFullHeaderSignal("Y", 2));
    QStringList messages;
    page.SetMessageSink([&](const QString &m) { messages << m; });
    QString proposed;
    const QString path = dir.filePath("1234.15");
    // The prompt records the extension, name and filter it is offered and always answers with the
    // same path.
    page.SetSavePathPrompt([&](const QString &ext, const QString &name, const QString &filter) {
        proposed = ext + "|" + name + "|" + filter;
        return path;
    });
    page.OnXYData();
    page.SaveCurveText();
    // The filter is built from the proposed extension and adds an all-files entry.
    EXPECT_EQ(proposed, ".15|1234.15|ASCI Files (*.15);;All Files (*.*)");
    // XY lines give time and value, separated by a tab, six decimals each; the two points sit at
    // times 0 and 0.001 with values -2 and -1.
    EXPECT_EQ(ReadAll(path), "0.000000\t-2.000000\n0.001000\t-1.000000\n");
    page.OnYData();
    // Y lines give the values alone.
    page.SaveCurveText(); // replaces the file as a whole
    EXPECT_EQ(ReadAll(path), "-2.000000\n-1.000000\n");
    EXPECT_TRUE(messages.isEmpty());

    // A choice of -1 is neither Y nor XY, so WriteCurveText returns the message and leaves the
    // previous file content untouched.
    page.SetDataChoice(-1);
    EXPECT_EQ(page.WriteCurveText(path), "Check Radio Button X or XY");
    EXPECT_EQ(ReadAll(path), "-2.000000\n-1.000000\n");
}

// A path inside missing folders yields exactly one message naming that path.
TEST(UdsSave, FailedWriteReportsAndLeavesNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    kxres::CPrintPreviewer page;
    page.SetCurrentSignal(MakeFullHeaderSignal("Y", 2));
    QStringList messages;
    page.SetMessageSink([&](const QString &m) { messages << m; });
    const QString missing = dir.filePath("no/such/folder/T7.txt");
    page.SetSavePathPrompt([&](const QString &, const QString &, const QString &) { return missing; });
    page.SaveCurveText();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front(), "Failure to open file " + missing);
    // A folder in the target's place stays as it is.
    const QString folder = dir.filePath("taken");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Writing onto an existing folder returns the same message and leaves the folder a folder.
    EXPECT_EQ(page.WriteCurveText(folder), "Failure to open file " + folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// Grabs the viewer on the second signal three times, on the test, vehicle and report tabs, into
// the working directory; only the success of each save is checked.
TEST(UdsViewer, ScreenshotForReview)
{
    CUDSDialog dialog;
    dialog.SetSignals(ThreeSignals());
    dialog.OnDeltaposSpin(1);
    dialog.show();
    const auto dirPath = std::filesystem::current_path();
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString((dirPath / "uds_viewer_test.png").string())));
    dialog.GetChildSheet()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString((dirPath / "uds_viewer_vehicle.png").string())));
    dialog.GetChildSheet()->setCurrentIndex(4);
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString((dirPath / "uds_viewer_report.png").string())));
}

} // namespace

int main(int argc, char **argv)
{
    // The QApplication is built before Google Test takes its flags and stays alive for every test,
    // since each test creates widgets.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
