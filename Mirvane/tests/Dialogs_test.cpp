/*
 * Drives the file-selection, corridor-size and critical-values dialogs through their edits,
 * buttons and OK, checking whether each dialog closes and what it reports. The fixture swaps in a
 * warning handler that collects texts into warnings instead of showing boxes, and restores the old
 * handler afterwards. It also seeds HitlistDir so a test can tell whether a step wrote it.
 * ScriptedSelectFiles returns preset answers from the file choosers, so add, reference and
 * hit-list actions run without a chooser. The last test clears the handler to see the real message
 * boxes, which a zero-delay timer reads and closes.
 */
#include "Mirvane/dialogs/CCorridorDlg.h"
#include "Mirvane/dialogs/CCriticalValuesDlg.h"
#include "Mirvane/dialogs/CSelectFiles.h"
#include "platform/CSettings.h"
#include "shared_ui/dialogs/DialogWarning.h"
#include "support/MirvaneFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <sstream>

using namespace mirvane;

namespace {

// The dialog with scripted file choosers.
class ScriptedSelectFiles : public CSelectFiles {
public:
    using CSelectFiles::CSelectFiles;
    // Each chooser returns the matching field as set by the test; all are empty until a test fills
    // them.
    QStringList openFiles;
    QString openFile;
    QString saveFile;
    // The filter the list chooser reports as picked; SelectFilesListSortRemoveAndAdd checks the
    // DataType setting after adding with this filter.
    QString selectedFilter = QStringLiteral("Processed UDS Data (*.uds)");

protected:
    // Ignores caption, directory and filter arguments, writes the scripted filter through
    // selected, which must not be null, and returns the scripted list.
    QStringList ChooseOpenFiles(const QString &, const QString &, const QString &, QString *selected) override
    {
        *selected = selectedFilter;
        return openFiles;
    }
    QString ChooseOpenFile(const QString &, const QString &, const QString &) override { return openFile; }
    QString ChooseSaveFile(const QString &, const QString &, const QString &) override { return saveFile; }
};

// Each test gets fresh settings, an empty warnings list and a temporary directory that
// QTemporaryDir removes when the fixture is destroyed.
class MirvaneDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Warnings go into the list instead of a box, so accept() returns without user input; the
        // handler in place before is kept for TearDown.
        m_previous = kxres::SetWarningHandler([this](QWidget *, const QString &text) { warnings << text; });
        // A marker value: a hit-list step that fails must leave it as is, one that succeeds
        // replaces it.
        settings.SetString("HitlistDir", "/kept/");
    }
    void TearDown() override { kxres::SetWarningHandler(m_previous); }

    // Default values with the given files and a reference; the "valid" case below shows OK accepts
    // them unchanged.
    CSelectFilesValues Values(std::vector<std::string> files = {"a.uds"})
    {
        CSelectFilesValues v;
        v.files = std::move(files);
        v.referenceFile = "ref.uds";
        return v;
    }

    kxplatform::CSettings settings{mirvane_test::TestSettingsName()};
    QStringList warnings;
    QTemporaryDir dir;

private:
    kxres::WarningHandler m_previous;
};

// Row texts top to bottom as std::string, for comparing with vector literals.
std::vector<std::string> ListTexts(const QListWidget *list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(list->item(i)->text().toStdString());
    return out;
}

// The cases show the order of checks. A cleared reference refuses OK with no warning, and an empty
// list warns. With both empty no warning comes, so the reference is checked first and stops OK.
TEST_F(MirvaneDialogs, SelectFilesChecksInOrder)
{
    struct Case {
        const char *name;
        std::function<void(CSelectFiles &)> change;
        bool accepted;
        // Expected warning: empty means none, "*" means exactly one of any text, anything else
        // that exact single text.
        QString warning;
    };
    const std::vector<Case> cases = {
        {"valid", [](CSelectFiles &) {}, true, {}},
        {"equal times",
         [](CSelectFiles &d) {
             // Equal times are refused, so max must be strictly greater than min.
             d.MinTimeEdit()->setText("0.3");
             d.MaxTimeEdit()->setText("0.3");
         },
         false, QStringLiteral("Max time must be > min time")},
        {"times checked without truncation",
         [](CSelectFiles &d) {
             // With truncation off the times are still compared: min 1 is not below the max
             // already set.
             d.TruncateCheck()->setChecked(false);
             d.MinTimeEdit()->setText("1");
         },
         false, QStringLiteral("Max time must be > min time")},
        {"no reference file", [](CSelectFiles &d) { d.ReferenceEdit()->clear(); }, false, {}},
        {"average needs no reference",
         [](CSelectFiles &d) {
             d.ReferenceEdit()->clear();
             // Averaging lifts the need for a reference.
             d.AverageRadio()->setChecked(true);
         },
         true,
         {}},
        {"empty list", [](CSelectFiles &d) { d.List()->clear(); }, false,
         QStringLiteral("You must select at least one signal")},
        {"reference before list",
         [](CSelectFiles &d) {
             d.List()->clear();
             d.ReferenceEdit()->clear();
         },
         false,
         {}},
        {"not a number", [](CSelectFiles &d) { d.MinTimeEdit()->setText("0,1"); }, false, QStringLiteral("*")},
    };
    for (const Case &c : cases) {
        warnings.clear();
        // A new dialog per case, so no change carries into the next.
        CSelectFiles dlg(settings);
        dlg.SetValues(Values());
        c.change(dlg);
        dlg.accept();
        // result() is Accepted only when accept() let the dialog close.
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.name;
        if (c.warning == QStringLiteral("*")) {
            EXPECT_EQ(warnings.size(), 1) << c.name;
        } else if (c.warning.isEmpty()) {
            EXPECT_TRUE(warnings.isEmpty()) << c.name << " " << warnings.value(0).toStdString();
        } else {
            EXPECT_EQ(warnings, QStringList{c.warning}) << c.name;
        }
    }
}

TEST_F(MirvaneDialogs, SelectFilesEnablingAndFilterClass)
{
    CSelectFiles dlg(settings);
    CSelectFilesValues v = Values();
    // 1001 matches none of the class entries, so the combo shows no selection.
    v.filterClass = 1001;
    dlg.SetValues(v);
    EXPECT_EQ(dlg.ClassCombo()->currentIndex(), -1);
    // Averaging disables the reference edit and its button; choosing a single signal enables them
    // again.
    dlg.AverageRadio()->click();
    EXPECT_FALSE(dlg.ReferenceEdit()->isEnabled());
    EXPECT_FALSE(dlg.ReferenceButton()->isEnabled());
    dlg.SelectSignalRadio()->click();
    EXPECT_TRUE(dlg.ReferenceEdit()->isEnabled());
    // These clicks turn filter and truncate off, as the values read after OK show, and disable the
    // controls each one governs.
    dlg.FilterCheck()->click();
    EXPECT_FALSE(dlg.ClassCombo()->isEnabled());
    dlg.TruncateCheck()->click();
    EXPECT_FALSE(dlg.MinTimeEdit()->isEnabled());
    EXPECT_FALSE(dlg.MaxTimeEdit()->isEnabled());
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    // With no class selected, OK reports 60, the value of the first combo row.
    EXPECT_EQ(dlg.Values().filterClass, 60);
    EXPECT_FALSE(dlg.Values().filter);
    EXPECT_FALSE(dlg.Values().truncate);

    // Each listed class selects its combo row and comes back unchanged after OK.
    for (const auto &[cls, index] : std::vector<std::pair<int, int>>{{60, 0}, {180, 1}, {600, 2}, {1000, 3}}) {
        CSelectFiles d(settings);
        v.filterClass = cls;
        d.SetValues(v);
        EXPECT_EQ(d.ClassCombo()->currentIndex(), index);
        d.accept();
        EXPECT_EQ(d.Values().filterClass, cls);
    }
}

TEST_F(MirvaneDialogs, SelectFilesListSortRemoveAndAdd)
{
    ScriptedSelectFiles dlg(settings);
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back("f" + std::to_string(i) + ".uds");
    dlg.SetValues(Values(ten));
    // Rows 2 and 5 are selected; removing drops exactly f2 and f5 and keeps the order of the rest.
    dlg.List()->item(2)->setSelected(true);
    dlg.List()->item(5)->setSelected(true);
    dlg.OnRemove();
    EXPECT_EQ(ListTexts(dlg.List()), (std::vector<std::string>{"f0.uds", "f1.uds", "f3.uds", "f4.uds", "f6.uds",
                                                               "f7.uds", "f8.uds", "f9.uds"}));

    ScriptedSelectFiles adder(settings);
    adder.SetValues(Values({"b.uds"}));
    // Three chosen names, two with a path; they are merged with the b.uds already listed and
    // sorted.
    adder.openFiles = {QStringLiteral("/x/y/C.uds"), QStringLiteral("/x/y/a.uds"), QStringLiteral("b.uds")};
    adder.OnAddFiles();
    // Sorted ignoring case; a name already listed comes in again.
    EXPECT_EQ(ListTexts(adder.List()), (std::vector<std::string>{"/x/y/a.uds", "/x/y/C.uds", "b.uds", "b.uds"}));
    // Adding stores DataType and InputDir; here InputDir is the current directory, not /x/y, the
    // folder of the chosen files.
    EXPECT_EQ(settings.GetInt("DataType"), 5);
    EXPECT_EQ(settings.GetString("InputDir"), QDir::currentPath().toStdString());

    adder.openFile = QStringLiteral("/r/s/ref2.uds");
    // Choosing a reference fills the edit and stores its folder as ReferenceDir.
    adder.OnChooseReference();
    EXPECT_EQ(adder.ReferenceEdit()->text(), QStringLiteral("/r/s/ref2.uds"));
    EXPECT_EQ(settings.GetString("ReferenceDir"), "/r/s");
}

TEST_F(MirvaneDialogs, HitLists)
{
    const std::string hit = (dir.path() + "/list.hit").toStdString();
    // A byte-order mark and blanks around the names are dropped; names found nowhere are
    // given beside the list, where they were looked for.
    std::ofstream(hit) << "\xEF\xBB\xBFone.uds  \n\n   \ntwo.uds\t\r\n\none.uds\n";
    // The folder where relative names from the hit list are looked for, with a trailing slash.
    const std::string beside = dir.path().toStdString() + "/";
    ScriptedSelectFiles dlg(settings);
    dlg.SetValues(Values({"one.uds"}));
    dlg.openFile = QString::fromStdString(hit);
    dlg.OnReadHitlist();
    // Both one.uds lines of the file come in, so duplicates are kept; the already listed one.uds
    // sorts after the full paths.
    EXPECT_EQ(ListTexts(dlg.List()),
              (std::vector<std::string>{beside + "one.uds", beside + "one.uds", beside + "two.uds", "one.uds"}));
    // A successful read stores the hit list's folder.
    EXPECT_EQ(settings.GetString("HitlistDir"), dir.path().toStdString());

    dlg.openFile = dir.path() + QStringLiteral("/missing.hit");
    // Reset, so the next check shows that a failed read leaves the marker.
    settings.SetString("HitlistDir", "/kept/");
    dlg.OnReadHitlist();
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Unable to read Hit list file")});
    EXPECT_EQ(settings.GetString("HitlistDir"), "/kept/");

    // A line too long is refused with the reader's words; the names before it are kept.
    warnings.clear();
    const std::string longHit = (dir.path() + "/long.hit").toStdString();
    // The second line has (1 << 20) + 1 = 1048577 characters.
    std::ofstream(longHit) << "three.uds\n" << std::string((std::size_t{1} << 20) + 1, 'x') << "\nfour.uds\n";
    // The list starts empty, so the rows after the read are only the names before the long line.
    dlg.SetValues(Values({}));
    dlg.openFile = QString::fromStdString(longHit);
    dlg.OnReadHitlist();
    ASSERT_EQ(warnings.size(), 1);
    // The message names the line number and the file.
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Line 2 of ") + dlg.openFile)) << warnings[0].toStdString();
    EXPECT_EQ(ListTexts(dlg.List()), (std::vector<std::string>{beside + "three.uds"}));
    EXPECT_EQ(settings.GetString("HitlistDir"), "/kept/");
    // The good hit list is read again and the marker reset, to set up the save checks.
    dlg.SetValues(Values({"one.uds"}));
    dlg.openFile = QString::fromStdString(hit);
    dlg.OnReadHitlist();
    settings.SetString("HitlistDir", "/kept/");

    warnings.clear();
    // The folder doesn't exist, so the write fails.
    dlg.saveFile = dir.path() + QStringLiteral("/no/such/folder/out.hit");
    dlg.OnSaveHitlist();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Unable to write Hit list file")));
    EXPECT_EQ(settings.GetString("HitlistDir"), "/kept/");

    dlg.saveFile = dir.path() + QStringLiteral("/out.hit");
    dlg.OnSaveHitlist();
    std::ifstream in((dir.path() + "/out.hit").toStdString());
    std::stringstream text;
    text << in.rdbuf();
    // One name per line in list order, each ending in a newline.
    EXPECT_EQ(text.str(), beside + "one.uds\n" + beside + "one.uds\n" + beside + "two.uds\none.uds\n");
    // A successful save stores the folder it wrote to.
    EXPECT_EQ(settings.GetString("HitlistDir"), dir.path().toStdString());
}

// Names that are not UTF-8 (from the listing, a hit list or as the reference) come
// back as the bytes they were given.
TEST_F(MirvaneDialogs, NamesKeepTheirBytes)
{
    const std::string hit = (dir.path() + "/bytes.hit").toStdString();
    std::ofstream(hit) << "/data/b\xff.uds\n/data/ok\xc3\xa9.uds\n";
    const std::vector<std::string> listed = {"/data/lat\xe9in.uds", "/data/half\xc3.uds"};
    ScriptedSelectFiles dlg(settings);
    CSelectFilesValues values = Values(listed);
    values.referenceFile = "/data/r\xe9" "f.uds";
    dlg.SetValues(values);
    dlg.openFile = QString::fromStdString(hit);
    dlg.OnReadHitlist();
    dlg.accept();
    std::vector<std::string> files = dlg.Values().files;
    // Sorted, so only the bytes of each name are compared, not the row order.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"/data/b\xff.uds", "/data/half\xc3.uds", "/data/lat\xe9in.uds",
                                               "/data/ok\xc3\xa9.uds"}));
    EXPECT_EQ(dlg.Values().referenceFile, "/data/r\xe9" "f.uds");
    // A reference typed over it is taken as typed.
    dlg.ReferenceEdit()->setText(QStringLiteral("/data/typed.uds"));
    dlg.accept();
    EXPECT_EQ(dlg.Values().referenceFile, "/data/typed.uds");
}

TEST_F(MirvaneDialogs, CorridorSize)
{
    for (const auto &[text, accepted, warning] : std::vector<std::tuple<QString, bool, QString>>{
             {"0", false, "You must enter a positive Value for the corridor Size"},
             {"-1", false, "You must enter a positive Value for the corridor Size"},
             {"abc", false, "*"},
             {"0.001", true, ""}}) {
        warnings.clear();
        CCorridorDlg dlg;
        // Each fresh dialog starts at 4.
        EXPECT_EQ(dlg.Size(), 4.0);
        dlg.Edit()->setText(text);
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, accepted) << text.toStdString();
        // "*" means exactly one warning of any text.
        if (warning == "*") {
            EXPECT_EQ(warnings.size(), 1);
        } else if (!warning.isEmpty()) {
            EXPECT_EQ(warnings, QStringList{warning});
        }
        if (accepted) {
            // Only an accepted size is stored.
            EXPECT_EQ(dlg.Size(), 0.001);
        }
    }
}

TEST_F(MirvaneDialogs, CriticalValues)
{
    kxres::CCriticalValuesDlg dlg;
    // Before SetValues the values read back are zero.
    EXPECT_EQ(dlg.Values().averageResidual, 0.0);
    dlg.SetValues(CCriticalValues{});
    // Edit 4 is the T Statistic field, as the names in the next test show.
    EXPECT_EQ(dlg.Edit(4)->text(), QStringLiteral("2.58"));
    dlg.Edit(2)->setText("0.25");
    dlg.Edit(5)->setText("0.5");
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Values().corridor, 0.25);
    EXPECT_EQ(dlg.Values().momentDifference, 0.5);
    // Edits not typed in keep what SetValues put there. The default CCriticalValues gives 5 for
    // average residual, unlike the 0 read before SetValues.
    EXPECT_EQ(dlg.Values().averageResidual, 5.0);

    // Without SetValues, letters in edit 0, Average Residual, refuse OK with one warning.
    kxres::CCriticalValuesDlg bad;
    bad.Edit(0)->setText("five");
    bad.accept();
    EXPECT_NE(bad.result(), QDialog::Accepted);
    EXPECT_EQ(warnings.size(), 1);
}

// A typed number that is refused names its field; the dialog stays open.
TEST_F(MirvaneDialogs, RefusedNumbersNameTheirField)
{
    // Types text into one edit of a fresh dialog and presses OK; true when it closed.
    using Typing = std::function<bool(const QString &text)>;
    // Builds a typing function for the min or the max time edit of a fresh CSelectFiles.
    const auto selectFiles = [this](bool minimum) -> Typing {
        return [this, minimum](const QString &text) {
            CSelectFiles dlg(settings);
            dlg.SetValues(Values());
            (minimum ? dlg.MinTimeEdit() : dlg.MaxTimeEdit())->setText(text);
            dlg.accept();
            return dlg.result() == QDialog::Accepted;
        };
    };
    const Typing corridor = [](const QString &text) {
        CCorridorDlg dlg;
        dlg.Edit()->setText(text);
        dlg.accept();
        return dlg.result() == QDialog::Accepted;
    };
    // Edits are numbered 0 to 5 in the order of the cases below.
    const auto critical = [](int edit) -> Typing {
        return [edit](const QString &text) {
            kxres::CCriticalValuesDlg dlg;
            dlg.SetValues(CCriticalValues{});
            dlg.Edit(edit)->setText(text);
            dlg.accept();
            return dlg.result() == QDialog::Accepted;
        };
    };
    struct Case {
        const char *name;
        Typing type;
        QString text;
        QString warning;
    };
    // Each warning is the field's label, a colon and the reason. "1e400" is too large for a double
    // and gives "out of range", while "nan" and "inf" are refused as not a number.
    const std::vector<Case> cases = {
        {"min time comma", selectFiles(true), "0,1", "Min Time: not a number"},
        {"min time empty", selectFiles(true), " ", "Min Time: no number was entered"},
        {"max time nan", selectFiles(false), "nan", "Max Time: not a number"},
        {"max time overflow", selectFiles(false), "1e400", "Max Time: the number is out of range"},
        {"corridor letters", corridor, "abc", "Corridor Size: not a number"},
        {"corridor inf", corridor, "inf", "Corridor Size: not a number"},
        {"average residual", critical(0), "five", "Average Residual: not a number"},
        {"standard deviation", critical(1), "1e999", "Standard Deviation: the number is out of range"},
        {"corridor share", critical(2), "10%", "Corridor: not a number"},
        {"correlation", critical(3), "", "Correlation Factor: no number was entered"},
        {"t statistic", critical(4), "2.58.1", "T Statistic: not a number"},
        {"moment differences", critical(5), "-nan", "Moment Differences: not a number"},
    };
    for (const Case &c : cases) {
        warnings.clear();
        // Every case must keep the dialog open and give exactly that one warning.
        EXPECT_FALSE(c.type(c.text)) << c.name;
        EXPECT_EQ(warnings, QStringList{c.warning}) << c.name;
    }
}

} // namespace

// The list and hit-list failures are error boxes captioned "Error".
TEST(MirvaneDialogBoxes, SelectFilesErrorsAreErrorBoxes)
{
    // Not a fixture test, since it needs the real boxes rather than the collecting handler.
    kxplatform::CSettings settings{mirvane_test::TestSettingsName()};
    // An empty handler lets the real message box show; previous is put back at the end.
    const auto previous = kxres::SetWarningHandler({});
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    // Records the modal box's title, icon and text, then accepts it so the blocking call returns.
    const auto closeBox = [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            icon = box->icon();
            text = box->text();
            box->accept();
        }
    };
    CSelectFiles dlg(settings);
    // Empty list with a reference set, so the list check is the one that fails.
    dlg.List()->clear();
    dlg.ReferenceEdit()->setText(QStringLiteral("ref.uds"));
    // The zero-delay timer fires inside the box's own event loop, after accept() has opened it.
    QTimer::singleShot(0, closeBox);
    dlg.accept();
    EXPECT_EQ(text, QStringLiteral("You must select at least one signal"));
    EXPECT_EQ(title, QStringLiteral("Error"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_NE(dlg.result(), QDialog::Accepted);

    // Cleared so a title left from the first box can't pass the second check.
    title.clear();
    QTimer::singleShot(0, closeBox);
    // ReadHitlist returns false when the file can't be read.
    EXPECT_FALSE(dlg.ReadHitlist(QStringLiteral("/nonexistent/list.hit")));
    EXPECT_EQ(text, QStringLiteral("Unable to read Hit list file"));
    EXPECT_EQ(title, QStringLiteral("Error"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    kxres::SetWarningHandler(previous);
}

int main(int argc, char **argv)
{
    // QApplication is built before the tests run, since every dialog is a widget that needs it.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
