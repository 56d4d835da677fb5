/*
 * Dialog that collects the signal files to evaluate, the reference (one chosen file or the average
 * of the list), the CFC filter class and an optional truncation window. SetValues copies a
 * CSelectFilesValues into the controls. The button commands, each run through
 * CCommandTable::GuardEntry, edit the list and remember folders and the chosen file type in
 * CSettings. accept() reads the controls back, checks them and stores them where Values() returns
 * them only if every check passes. File names travel as file-system bytes in std::string and are
 * decoded only for display, so a name comes back byte for byte as it went in.
 */
#include "Mirvane/dialogs/CSelectFiles.h"

#include "platform/CSettings.h"
#include "shared_ui/dialogs/DialogWarning.h"
#include "shared_ui/frame/CCommandTable.h"
#include "shared_ui/kit/NumberParser.h"
#include "shared_ui/kit/TextFileWriter.h"
#include "signal/HitList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mirvane {

namespace {

// Order matters: the "DataType" setting stores a 1-based position in this list, so the default 3
// preselects the force filter and a stored 6 the catch-all one.
const QStringList kFilters = {
    QStringLiteral("UDS Acceleration Data (*aa0.*)"), QStringLiteral("UDS Displacement Data (*da0.*)"),
    QStringLiteral("UDS Force Data (*fa0.*)"),        QStringLiteral("UDS Moment Data (*ta0.*)"),
    QStringLiteral("Processed UDS Data (*.uds)"),     QStringLiteral("All Files (*)"),
};
// Shared by the read and save hit-list choosers and kept out of SignalFileFilters.
const char *const kHitFilter = "Hit list files (*.hit)";

// Gives the folder remembered in the settings after a choice, e.g. "/data/run/a.uds" gives
// "/data/run"; a relative path is first made absolute.
QString FolderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// The list keeps its entries in alphabetical order, ignoring case.
// A listed file: its name as bytes of the file system, shown as text.
class NameItem : public QListWidgetItem {
public:
    // The shown text is decoded from the bytes, but m_name keeps the bytes themselves, so
    // Entries() returns exactly what AddEntry received even where decoding and re-encoding would
    // give other bytes.
    explicit NameItem(const std::string &name)
        : QListWidgetItem(QFile::decodeName(QByteArray::fromStdString(name)))
        , m_name(name)
    {}
    const std::string &Name() const { return m_name; }
    // Used by the list because sorting is enabled; names differing only in case compare equal, so
    // neither sorts before the other.
    bool operator<(const QListWidgetItem &other) const override
    {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }

private:
    std::string m_name;
};

// Times are shown to 8 significant digits, e.g. 0.123456789 as "0.12345679"; accept() parses the
// text again, so an untouched field comes back rounded to those digits.
QString Number(double value)
{
    return QString::number(value, 'g', 8);
}

} // namespace

// Joined with ";;", the separator QFileDialog expects between filters, in the order of kFilters so
// a chosen filter maps back to its position.
QString SignalFileFilters()
{
    return kFilters.join(QStringLiteral(";;"));
}

// Builds the widgets as children of the dialog, lays them out, wires the commands and last fills
// the controls from default values.
CSelectFiles::CSelectFiles(kxplatform::CSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("Select Uds Files"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("signals"));
    // Each click toggles one item, so several can be marked and removed together.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    // Sorting uses NameItem::operator<, so the list, and the order Entries() returns, is
    // alphabetical rather than the order of adding.
    m_list->setSortingEnabled(true);
    auto *add = new QPushButton(QStringLiteral("Add Files ..."), this);
    auto *remove = new QPushButton(QStringLiteral("Remove"), this);
    auto *readHit = new QPushButton(QStringLiteral("Read Hitlist"), this);
    auto *saveHit = new QPushButton(QStringLiteral("Save Hitlist"), this);

    m_class = new QComboBox(this);
    // Positions 0 to 3 stand for 60, 180, 600 and 1000; SetValues and accept() both rely on this
    // order.
    m_class->addItems(
        {QStringLiteral("CFC60"), QStringLiteral("CFC180"), QStringLiteral("CFC600"), QStringLiteral("CFC1000")});
    m_filter = new QCheckBox(QStringLiteral("Filter all signals prior to analysis"), this);
    m_truncate = new QCheckBox(QStringLiteral("Truncate all signals "), this);
    m_minTime = new QLineEdit(this);
    m_maxTime = new QLineEdit(this);

    auto *group = new QGroupBox(QStringLiteral("Reference"), this);
    m_selectSignal = new QRadioButton(QStringLiteral("Select Signal"), group);
    m_average = new QRadioButton(QStringLiteral("Compare to Average "), group);
    m_reference = new QLineEdit(group);
    m_browseReference = new QPushButton(QStringLiteral("..."), group);
    auto *groupLayout = new QGridLayout(group);
    groupLayout->addWidget(m_selectSignal, 0, 0);
    groupLayout->addWidget(m_reference, 0, 1);
    groupLayout->addWidget(m_browseReference, 0, 2);
    groupLayout->addWidget(m_average, 1, 0, 1, 3);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Signals to be Evaluated"), this));
    left->addWidget(m_list);
    auto *listButtons = new QHBoxLayout;
    for (QPushButton *b : {add, remove, readHit, saveHit})
        listButtons->addWidget(b);
    left->addLayout(listButtons);

    auto *options = new QGridLayout;
    options->addWidget(m_filter, 0, 0, 1, 2);
    options->addWidget(m_class, 1, 1);
    options->addWidget(m_truncate, 2, 0, 1, 2);
    options->addWidget(new QLabel(QStringLiteral("Min Time"), this), 3, 0);
    options->addWidget(m_minTime, 3, 1);
    options->addWidget(new QLabel(QStringLiteral("Max Time"), this), 4, 0);
    options->addWidget(m_maxTime, 4, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(group);
    layout->addLayout(options);
    layout->addWidget(buttons);

    // Wraps a command so that the click runs it through GuardEntry with this dialog; the command
    // is copied into the returned lambda. Cancel is wired to reject without it.
    auto guarded = [this](std::function<void()> f) { return [this, f] { kxres::CCommandTable::GuardEntry(this, f); }; };
    connect(add, &QPushButton::clicked, this, guarded([this] { OnAddFiles(); }));
    connect(remove, &QPushButton::clicked, this, guarded([this] { OnRemove(); }));
    connect(readHit, &QPushButton::clicked, this, guarded([this] { OnReadHitlist(); }));
    connect(saveHit, &QPushButton::clicked, this, guarded([this] { OnSaveHitlist(); }));
    connect(m_browseReference, &QPushButton::clicked, this, guarded([this] { OnChooseReference(); }));
    // Only user clicks emit clicked, setChecked does not, which is why SetValues calls
    // UpdateEnabling itself.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{m_selectSignal, m_average, m_filter, m_truncate})
        connect(b, &QAbstractButton::clicked, this, guarded([this] { UpdateEnabling(); }));
    connect(buttons, &QDialogButtonBox::accepted, this, guarded([this] { accept(); }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Fills the controls from the default-constructed values, so the enabling and the combo match
    // them from the start.
    SetValues(m_values);
}

void CSelectFiles::SetValues(const CSelectFilesValues &values)
{
    m_values = values;
    // Replaces the whole list; entries are added one by one and the list sorts them.
    m_list->clear();
    for (const std::string &name : values.files)
        AddEntry(name);
    // Any other class, e.g. 500, gives -1, which leaves the combo without a selection; accept()
    // then stores 60 for it.
    const int index = values.filterClass == 60     ? 0
                      : values.filterClass == 180  ? 1
                      : values.filterClass == 600  ? 2
                      : values.filterClass == 1000 ? 3
                                                   : -1;
    m_class->setCurrentIndex(index);
    // Kept so accept() can return these exact bytes while the shown text is left as it is.
    m_referenceName = values.referenceFile;
    m_reference->setText(QFile::decodeName(QByteArray::fromStdString(values.referenceFile)));
    (values.referenceKind == 1 ? m_average : m_selectSignal)->setChecked(true);
    m_filter->setChecked(values.filter);
    m_truncate->setChecked(values.truncate);
    m_minTime->setText(Number(values.minTime));
    m_maxTime->setText(Number(values.maxTime));
    // Needed because the setChecked calls above emit no clicked signal.
    UpdateEnabling();
}

// Enables the reference name and its browse button only for a chosen signal, the class only with
// filtering, and both times only with truncation. Disabled fields keep their text, and accept()
// still parses both times.
void CSelectFiles::UpdateEnabling()
{
    const bool chosen = m_selectSignal->isChecked();
    m_reference->setEnabled(chosen);
    m_browseReference->setEnabled(chosen);
    m_class->setEnabled(m_filter->isChecked());
    m_minTime->setEnabled(m_truncate->isChecked());
    m_maxTime->setEnabled(m_truncate->isChecked());
}

// The cast assumes every item came from AddEntry, as all items added in this file do.
std::vector<std::string> CSelectFiles::Entries() const
{
    std::vector<std::string> names;
    for (int i = 0; i < m_list->count(); ++i)
        names.push_back(static_cast<const NameItem *>(m_list->item(i))->Name());
    return names;
}

// There is no duplicate check: adding the same name twice lists it twice.
void CSelectFiles::AddEntry(const std::string &name)
{
    m_list->addItem(new NameItem(name));
}

// Returns an empty list when cancelled; selectedFilter both preselects a filter and receives the
// one the user picked.
QStringList CSelectFiles::ChooseOpenFiles(const QString &title, const QString &folder, const QString &filter,
                                          QString *selectedFilter)
{
    return QFileDialog::getOpenFileNames(this, title, folder, filter, selectedFilter);
}

// Empty when cancelled, which each caller treats as nothing to do.
QString CSelectFiles::ChooseOpenFile(const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(this, title, folder, filter);
}

QString CSelectFiles::ChooseSaveFile(const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getSaveFileName(this, title, folder, filter);
}

void CSelectFiles::OnAddFiles()
{
    // Clamped to 1..6, the size of kFilters, so a stored 0 gives the first filter and 9 the last;
    // 3 is used when nothing is stored.
    const int type = std::clamp(m_settings.GetInt("DataType", 3), 1, static_cast<int>(kFilters.size()));
    QString selected = kFilters[type - 1];
    const QStringList paths =
        ChooseOpenFiles(QStringLiteral("Select Uds File(s) to Evaluate"),
                        QString::fromStdString(m_settings.GetString("InputDir", QDir::homePath().toStdString())),
                        SignalFileFilters(), &selected);
    // Cancelled: the settings are left unchanged.
    if (paths.isEmpty())
        return;
    // -1 if the reported filter is not in kFilters; the stored type is then kept.
    const auto at = kFilters.indexOf(selected);
    if (at >= 0)
        m_settings.SetInt("DataType", static_cast<int>(at) + 1);
    for (const QString &path : paths)
        AddEntry(QFile::encodeName(path).toStdString());
    // Only the last chosen file's folder is remembered, as the next starting folder.
    m_settings.SetString("InputDir", FolderOf(paths.back()).toStdString());
}

void CSelectFiles::OnChooseReference()
{
    const QString path =
        ChooseOpenFile(QStringLiteral("Select Reference Uds File"),
                       QString::fromStdString(m_settings.GetString("ReferenceDir", QDir::homePath().toStdString())),
                       SignalFileFilters());
    if (path.isEmpty())
        return;
    // Only the text changes; m_referenceName keeps the old bytes, so accept() sees the difference
    // and encodes the new text.
    m_reference->setText(path);
    m_settings.SetString("ReferenceDir", FolderOf(path).toStdString());
}

void CSelectFiles::OnRemove()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // The row is looked up for each item because taking one out shifts the rows after it; takeItem
    // hands the item back to the caller, hence the delete.
    for (QListWidgetItem *item : selected)
        delete m_list->takeItem(m_list->row(item));
}

// Adds each line of the list file after ResolveHitListLine maps it against the list's own path. If
// the file cannot be opened nothing is added; if the read is refused the lines obtained are still
// added before the error is shown. Only a complete read returns true and remembers the folder.
bool CSelectFiles::ReadHitlist(const QString &path)
{
    std::vector<std::string> lines;
    std::string error;
    const std::string listPath = QFile::encodeName(path).toStdString();
    const kx::HitListRead read = kx::ReadHitList(listPath, lines, error);
    if (read == kx::HitListRead::kNotOpened) {
        kxres::WarnError(this, QStringLiteral("Unable to read Hit list file"));
        return false;
    }
    for (const std::string &line : lines)
        AddEntry(kx::ResolveHitListLine(listPath, line));
    if (read == kx::HitListRead::kRefused) {
        kxres::WarnError(this, QString::fromStdString(error));
        return false;
    }
    m_settings.SetString("HitlistDir", FolderOf(path).toStdString());
    return true;
}

// Writes the entries in list order, one per line with a line end after each, e.g.
// "a.uds\nb.uds\n"; an empty list gives empty text. The folder is remembered only after a
// successful write.
bool CSelectFiles::SaveHitlist(const QString &path)
{
    std::string text;
    for (const std::string &name : Entries())
        text += name + "\n";
    QString error;
    if (!kxres::WriteTextFile(path, text, &error)) {
        kxres::WarnError(this, QStringLiteral("Unable to write Hit list file") + QStringLiteral("\n") + error);
        return false;
    }
    m_settings.SetString("HitlistDir", FolderOf(path).toStdString());
    return true;
}

void CSelectFiles::OnReadHitlist()
{
    const QString path =
        ChooseOpenFile(QStringLiteral("Select Hit List"),
                       QString::fromStdString(m_settings.GetString("HitlistDir", QDir::homePath().toStdString())),
                       QString::fromLatin1(kHitFilter));
    if (!path.isEmpty())
        ReadHitlist(path);
}

void CSelectFiles::OnSaveHitlist()
{
    const QString path =
        ChooseSaveFile(QStringLiteral("Save Hit List as"),
                       QString::fromStdString(m_settings.GetString("HitlistDir", QDir::homePath().toStdString())),
                       QString::fromLatin1(kHitFilter));
    if (!path.isEmpty())
        SaveHitlist(path);
}

// Checks run in this order, and the first failure keeps the dialog open, focuses the field at
// fault and leaves m_values unchanged: min time, max time, a reference name when one is to be
// chosen, a non-empty list, then min below max.
void CSelectFiles::accept()
{
    CSelectFilesValues values = m_values;
    // The name given keeps its bytes while the text shown for it is not changed.
    const QString reference = m_reference->text();
    values.referenceFile = reference == QFile::decodeName(QByteArray::fromStdString(m_referenceName))
                               ? m_referenceName
                               : QFile::encodeName(reference).toStdString();
    // 1 is the average and 0 a chosen file, the same codes SetValues reads.
    values.referenceKind = m_average->isChecked() ? 1 : 0;
    values.filter = m_filter->isChecked();
    values.truncate = m_truncate->isChecked();
    QString why;
    // Both times are parsed even when truncation is off, so each field must hold a number
    // regardless.
    const auto minTime = kxres::ParseDouble(m_minTime->text(), &why);
    if (!minTime) {
        kxres::Warn(this, QStringLiteral("Min Time: ") + why);
        m_minTime->setFocus();
        return;
    }
    const auto maxTime = kxres::ParseDouble(m_maxTime->text(), &why);
    if (!maxTime) {
        kxres::Warn(this, QStringLiteral("Max Time: ") + why);
        m_maxTime->setFocus();
        return;
    }
    values.minTime = *minTime;
    values.maxTime = *maxTime;

    // Only a beep here, with no message; an average needs no file.
    if (values.referenceKind == 0 && values.referenceFile.empty()) {
        QApplication::beep();
        m_reference->setFocus();
        return;
    }
    if (m_list->count() == 0) {
        kxres::WarnError(this, QStringLiteral("You must select at least one signal"));
        m_list->setFocus();
        return;
    }
    values.files = Entries();
    m_settings.SetInt("ReferenceType", values.referenceKind);
    const int index = m_class->currentIndex();
    // No selection (-1) falls to 60, like position 0.
    values.filterClass = index == 1 ? 180 : index == 2 ? 600 : index == 3 ? 1000 : 60;
    // Written as a negation so that equal times, e.g. 0.3 and 0.3, are refused, as is any pair
    // that does not compare at all.
    if (!(values.minTime < values.maxTime)) {
        kxres::Warn(this, QStringLiteral("Max time must be > min time"));
        m_maxTime->setFocus();
        return;
    }
    // The new values reach m_values only once every check above has passed.
    m_values = values;
    QDialog::accept();
}

} // namespace mirvane
