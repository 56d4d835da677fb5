/*
 * A dialog that asks for a folder to browse, with an editable combo box offering recently used
 * folders kept in the settings as "Directory0", "Directory1" and so on, up to MaxRecent of them.
 * The constructor reads that list and preselects its first entry, which is the newest. The browse
 * button and Return in the completer pop-up both act on the box's text, so accept is the one place
 * where a folder is checked and recorded. The static ReadRecent, PushRecent and WriteRecent work
 * on plain lists and settings, without a dialog.
 */
#include "Pellora/dialogs/CDirDialog1.h"

#include "platform/CSettings.h"
#include "shared_ui/dialogs/DialogWarning.h"
#include "shared_ui/frame/CCommandTable.h"
#include "shared_ui/services/CDestination.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace pellora {

CDirDialog1::CDirDialog1(kxplatform::CSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("Select Directory to Browse"));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("directory"));
    m_combo->setEditable(true);
    // With NoInsert, typed text is never added as an item, so the offered list changes only
    // through accept and the stored settings.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setMinimumWidth(420);
    // The recent folders are offered in a pop-up; the typed text is never replaced, and
    // folder names differing in case are different folders.
    QCompleter *completer = m_combo->completer();
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    // Kept so that eventFilter can tell key presses in the pop-up from those in other watched
    // objects.
    m_popup = completer->popup();
    m_popup->installEventFilter(this);
    auto *browse = new QPushButton(QStringLiteral(". . ."), this);
    browse->setObjectName(QStringLiteral("browse"));
    auto *row = new QHBoxLayout;
    row->addWidget(m_combo, 1);
    row->addWidget(browse);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDirDialog1::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this,
            [this] { kxres::CCommandTable::GuardEntry(this, [this] { OnBrowse(); }); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select Directory"), this));
    layout->addLayout(row);
    layout->addWidget(buttons);

    // The items follow the stored order, so index 0 is the folder pushed most recently by
    // PushRecent.
    m_recent = ReadRecent(m_settings);
    m_combo->addItems(m_recent);
    if (!m_recent.isEmpty())
        m_combo->setCurrentIndex(0);
}

void CDirDialog1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The offered folder is selected: what the user types replaces it.
    m_combo->setFocus();
    m_combo->lineEdit()->selectAll();
}

QStringList CDirDialog1::ReadRecent(const kxplatform::CSettings &settings)
{
    QStringList recent;
    // Reading stops at the first missing key, so a gap ends the list: with Directory0 and
    // Directory2 stored but no Directory1, only Directory0 is read.
    for (int i = 0; i < MaxRecent; ++i) {
        const std::string key = "Directory" + std::to_string(i);
        if (!settings.Contains(key))
            break;
        recent << QString::fromStdString(settings.GetString(key));
    }
    return recent;
}

void CDirDialog1::WriteRecent(kxplatform::CSettings &settings, const QStringList &recent)
{
    for (int i = 0; i < recent.size() && i < MaxRecent; ++i)
        settings.SetString("Directory" + std::to_string(i), recent[i].toStdString());
    settings.Sync();
}

QStringList CDirDialog1::PushRecent(QStringList recent, const QString &folder)
{
    // Duplicates go by exact, case-sensitive text. For example, [B, A, C] with folder A gives [A,
    // B, C]; a new folder D in a full list goes to the front and the oldest entry drops off the
    // end.
    recent.removeAll(folder);
    recent.prepend(folder);
    while (recent.size() > MaxRecent)
        recent.removeLast();
    return recent;
}

void CDirDialog1::SetDirectoryText(const QString &text)
{
    // Only the edit text changes; the items and m_recent stay as they are.
    m_combo->setEditText(text);
}

void CDirDialog1::OnBrowse()
{
    QString folder = m_combo->currentText();
    // folder is both the starting point passed to Choose and the place the choice is returned; the
    // box changes only when Choose reports a choice.
    if (CDestination::Choose(this, QStringLiteral("Select Directory for UDS files"), folder))
        m_combo->setEditText(folder);
}

bool CDirDialog1::eventFilter(QObject *watched, QEvent *event)
{
    // Return in the open pop-up takes the box's text, as Return in the box does.
    if (watched == m_popup && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The pop-up is hidden first so it does not stay open over a closing dialog. Returning
            // true consumes the key, so the completer does not handle it as well.
            m_popup->hide();
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDirDialog1::accept()
{
    // Blank or empty text returns without a message, and the dialog stays open.
    const QString text = m_combo->currentText().trimmed();
    if (text.isEmpty())
        return;
    // A folder that does not exist is refused here and never becomes a recent one.
    if (!QFileInfo(text).isDir()) {
        kxres::Warn(this, QStringLiteral("Directory, %1, does not Exist").arg(text));
        return;
    }
    // m_directory is set only here, after the folder check, so it holds a folder that existed at
    // the moment of acceptance.
    m_directory = text;
    m_recent = PushRecent(m_recent, text);
    WriteRecent(m_settings, m_recent);
    QDialog::accept();
}

} // namespace pellora
