/*
 * Qt versions of the user-interface services: message and question boxes, error lists, file and
 * folder choosers, label editing, the header dialog, the window title, the clipboard, the wait
 * cursor and a progress window. Each helper converts the std::string arguments to QString and
 * returns a choice as a bool plus an out-parameter, which is left unchanged on cancel. The only
 * state is in ProgressWindow, which owns its CProgressWnd through a QPointer so that it notices
 * when the window is gone. BeginWaitCursor and EndWaitCursor must be paired, because Qt stacks
 * override cursors.
 */
#include "shared_ui/frame/CQtKxUi.h"

#include "shared_ui/dialogs/CLabelDlg.h"
#include "shared_ui/dialogs/CProgressWnd.h"
#include "shared_ui/dialogs/MessageBox.h"
#include "shared_ui/header/CUDSDialog.h"
#include "shared_ui/services/CDestination.h"
#include "shared_ui/services/CErrorDialog.h"
#include "shared_ui/services/Clipboard.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace kxres::qtui {

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

// True only when the application object is a full QApplication; with a bare QCoreApplication, or
// none, the cursor calls are skipped.
bool HasGui()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

class ProgressWindow : public IProgress {
public:
    ProgressWindow(QWidget *parent, const std::string &title, const std::string &text, int steps)
        : m_window(new CProgressWnd(parent ? parent->window() : nullptr, Q(title)))
    {
        // Application-modal, so other windows take no input while the job runs.
        m_window->setWindowModality(Qt::ApplicationModal);
        m_window->SetText(Q(text));
        // The range is at least 0..1: a steps value of zero or less still gives the bar a
        // non-empty range.
        m_window->SetRange(0, std::max(1, steps));
        m_window->SetStep(1);
        m_window->show();
        m_window->PeekAndPump();
    }
    ~ProgressWindow() override
    {
        // The window that started the job takes the keyboard back, or its shortcuts wait
        // for a click.
        const QPointer<QWidget> owner = m_window ? m_window->parentWidget() : nullptr;
        const QWidget *was = QApplication::activeWindow();
        // The owner is refocused only when no window was active, or when the progress window or
        // the owner was, so a window the user switched to keeps the focus.
        const bool ours = !was || was == m_window || was == owner;
        delete m_window.data();
        if (owner && ours && owner->isVisible() && QApplication::activeWindow() != owner)
            owner->activateWindow();
    }
    ProgressWindow(const ProgressWindow &) = delete;
    ProgressWindow &operator=(const ProgressWindow &) = delete;

    bool Step(int done, const std::string &text) override
    {
        if (!m_window)
            return false;
        // Pumping events can destroy the window, and the QPointer then reads null, hence the
        // second check. False tells the job to stop.
        m_window->PeekAndPump();
        if (!m_window)
            return false;
        m_window->SetPos(done);
        // An empty text keeps the message shown before.
        if (!text.empty())
            m_window->SetText(Q(text));
        return !m_window->IsCancelled();
    }
    // A window that is gone counts as cancelled.
    bool IsCancelled() const override { return !m_window || m_window->IsCancelled(); }

private:
    QPointer<CProgressWnd> m_window;
};

} // namespace

// Qt's "*.*" matches only names with a dot, so the exact "(*.*)" becomes "(*)": "All (*.*)" turns
// into "All (*)". Other patterns stay as they are.
QString ChooserFilter(const std::string &filter)
{
    QString qtFilter = Q(filter);
    qtFilter.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    return qtFilter;
}

void ShowMessage(QWidget *parent, const CQtUiStyle &style, const std::string &text, IKxUi::Icon icon)
{
    // Information is the start value, so an icon the switch does not list shows as information.
    MessageIcon boxIcon = MessageIcon::Information;
    switch (icon) {
    case IKxUi::Icon::Information:
        boxIcon = MessageIcon::Information;
        break;
    case IKxUi::Icon::Exclamation:
        boxIcon = MessageIcon::Warning;
        break;
    case IKxUi::Icon::Stop:
        boxIcon = MessageIcon::Critical;
        break;
    }
    ShowMessageBox(parent, style.caption, Q(text), boxIcon);
}

bool AskYesNo(QWidget *parent, const CQtUiStyle &style, const std::string &text)
{
    // No is the default button, so pressing Enter declines.
    return QMessageBox::question(parent, style.caption, Q(text), QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void ShowErrorList(QWidget *parent, const CQtUiStyle &style, const std::vector<std::string> &messages)
{
    if (style.beepOnErrorList)
        QApplication::beep();
    CErrorDialog dlg(parent);
    dlg.SetMessages(messages);
    dlg.exec();
}

bool ChooseOpenFile(QWidget *parent, const CFileRequest &request, std::string &path)
{
    // The start is the folder and the proposed name joined by '/', e.g. "C:/data" and "run1.dat"
    // give "C:/data/run1.dat"; with no folder it is the name alone.
    QString start = Q(request.startFolder);
    if (!request.proposedName.empty())
        start = start.isEmpty() ? Q(request.proposedName) : start + QLatin1Char('/') + Q(request.proposedName);
    const QString chosen = QFileDialog::getOpenFileName(parent, Q(request.title), start, ChooserFilter(request.filter));
    // Cancel returns an empty name, so the function returns false and path is untouched.
    if (chosen.isEmpty())
        return false;
    path = chosen.toStdString();
    return true;
}

bool ChooseSaveFile(QWidget *parent, const CFileRequest &request, std::string &path)
{
    // A dialog object is used instead of the static helper because a default suffix is needed.
    QFileDialog dlg(parent, Q(request.title), Q(request.startFolder), ChooserFilter(request.filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // Qt appends this suffix when the typed name has none.
    dlg.setDefaultSuffix(Q(request.defaultExtension));
    if (!request.proposedName.empty())
        dlg.selectFile(Q(request.proposedName));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    path = dlg.selectedFiles().front().toStdString();
    return true;
}

bool ChooseFolder(QWidget *parent, const std::string &title, std::string &folder)
{
    // The current folder is where the chooser starts; it is overwritten only when a folder is
    // chosen.
    QString chosen = Q(folder);
    if (!CDestination::Choose(parent, Q(title), chosen))
        return false;
    folder = chosen.toStdString();
    return true;
}

bool EditLabel(QWidget *parent, const std::string &caption, const std::string &prompt, std::string &value)
{
    return CLabelDlg::Edit(parent, caption, prompt, value);
}

void ShowUdsHeader(QWidget *parent, std::vector<kx::CNSignalPtr> signalList)
{
    CUDSDialog dlg(parent);
    dlg.SetSignals(std::move(signalList));
    dlg.exec();
}

void SetMainWindowText(QWidget *parent, const CQtUiStyle &style, const std::string &text)
{
    // The title goes on the top-level window with the style's suffix appended; a null parent does
    // nothing.
    if (QWidget *window = parent ? parent->window() : nullptr)
        window->setWindowTitle(Q(text) + style.windowTextSuffix);
}

bool PutTextOnClipboard(const std::string &text)
{
    return kxres::PutTextOnClipboard(Q(text));
}

void BeginWaitCursor()
{
    if (HasGui())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void EndWaitCursor()
{
    if (HasGui())
        QGuiApplication::restoreOverrideCursor();
}

// The window is shown at once, and it closes when the returned object is destroyed.
std::unique_ptr<IProgress> BeginProgress(QWidget *parent, const std::string &title, const std::string &text, int steps)
{
    return std::make_unique<ProgressWindow>(parent, title, text, steps);
}

} // namespace kxres::qtui
