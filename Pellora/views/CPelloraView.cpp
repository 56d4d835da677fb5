/*
 * Shows the document's file names in a multi-select list and passes the user's selection, drops,
 * pastes and pop-up menu commands back to the document. Refill rebuilds the rows only when the
 * document's names differ, stores each name's raw bytes in an item role, and reselects the files
 * the document holds. m_refilling is set through FlagScope during Refill and SelectNames, so the
 * selection changes these make are not sent back to the document. OnSelectionChanged maps the
 * selected rows to full paths and calls SelectFiles inside RunGuarded. Drops and pastes both reach
 * the document through AddFromMimeData.
 */
#include "Pellora/views/CPelloraView.h"

#include "shared_ui/dialogs/DialogWarning.h"

#include "Pellora/document/CPelloraDoc.h"
#include "Pellora/document/FileListNames.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <set>
#include <unordered_set>

namespace pellora {

CPelloraView::CPelloraView(CPelloraDoc &doc, QWidget *parent)
    : QListWidget(parent)
    , m_doc(doc)
{
    setObjectName(QStringLiteral("fileList"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setViewMode(QListView::ListMode);
    setUniformItemSizes(true);
    setAcceptDrops(true);
    // The list never starts a drag of its own items; the drag handlers below decide which dropped
    // data is taken.
    setDragDropMode(QAbstractItemView::DropOnly);
    connect(this, &QListWidget::itemSelectionChanged, this, &CPelloraView::OnSelectionChanged);
    // Every Updated signal reaches OnUpdate, but only a FileList hint refills the list.
    connect(&m_doc, &CPelloraDoc::Updated, this, &CPelloraView::OnUpdate);
}

void CPelloraView::OnUpdate(UpdateHint hint)
{
    if (hint == UpdateHint::FileList)
        Refill();
}

namespace {

// Sets a flag for its lifetime.
class FlagScope {
public:
    // The earlier value is kept, so nested scopes leave the flag set until the outermost one ends.
    explicit FlagScope(bool &flag)
        : m_flag(flag)
        , m_was(flag)
    {
        m_flag = true;
    }
    ~FlagScope() { m_flag = m_was; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
    bool m_was;
};

} // namespace

bool CPelloraView::RunGuarded(const std::function<void()> &call)
{
    // The frame's guard is used when set; otherwise kxres::Guarded runs the call on this widget.
    // Either way the guard's result is returned.
    if (m_guard)
        return m_guard(call);
    return kxres::Guarded(this, call);
}

void CPelloraView::Refill()
{
    // Selecting rows below fires itemSelectionChanged, and without this flag that would send the
    // document back a selection it already holds.
    const FlagScope refilling(m_refilling);
    const CUiWaitCursor wait(m_doc.Ui());
    // With files still selected the list is the same set listed again: the current
    // item and the scroll position stay.
    const QString current = currentItem() ? currentItem()->text() : QString();
    const int scrolled = verticalScrollBar()->value();
    const std::vector<std::string> &docNames = m_doc.GetFileNames();
    // Rows are compared by their stored bytes. With the same three names in the same order nothing
    // is cleared, so the items, current item and scroll survive; any change in count or order
    // rebuilds every row.
    bool same = count() == static_cast<int>(docNames.size());
    for (int row = 0; same && row < count(); ++row)
        same = NameAt(row) == docNames[static_cast<std::size_t>(row)];
    if (!same) {
        clear();
        // Each item keeps its name as the bytes the folder gave; the text shown may
        // not hold them all.
        for (const std::string &name : docNames) {
            const QByteArray bytes = QByteArray::fromStdString(name);
            // The shown text is decoded with the local file name encoding, while kNameRole keeps
            // the exact bytes for NameAt.
            auto *entry = new QListWidgetItem(QFile::decodeName(bytes));
            entry->setData(kNameRole, bytes);
            addItem(entry);
        }
    }
    // held holds the full paths of the document's selected files; SelectHeld matches rows against
    // them through AbsolutePath(FullPathOf(name)).
    std::vector<std::string> held;
    held.reserve(m_doc.GetSelectedFiles().size());
    for (const auto &file : m_doc.GetSelectedFiles())
        held.push_back(file->GetPathName());
    SelectHeld(held);
    // With nothing held, SelectHeld has cleared the selection and the old current item and scroll
    // position are not restored.
    if (!held.empty()) {
        const QList<QListWidgetItem *> found = findItems(current, Qt::MatchExactly);
        // The current item is restored only while it is still selected; NoUpdate moves it without
        // touching the selection.
        if (!current.isEmpty() && !found.isEmpty() && found.front()->isSelected())
            setCurrentItem(found.front(), QItemSelectionModel::NoUpdate);
        // After the current item, which scrolls the list to itself.
        verticalScrollBar()->setValue(scrolled);
    }
}

void CPelloraView::SelectHeld(const std::vector<std::string> &held)
{
    const std::unordered_set<std::string> wanted(held.begin(), held.end());
    // Runs of neighbouring rows make one range each: the selection changes once.
    QItemSelection selection;
    const std::vector<std::string> &docNames = m_doc.GetFileNames();
    int first = -1;
    // Ends an open run at the row before end. With rows 2 to 4 wanted and row 5 not, close(5) adds
    // the range 2..4 once; close(count()) ends a run that reaches the last row.
    const auto close = [&](int end) {
        if (first >= 0)
            selection.select(model()->index(first, 0), model()->index(end - 1, 0));
        first = -1;
    };
    for (int row = 0; row < count(); ++row) {
        // Rows past the end of the document's names are never selected.
        const bool selected = !wanted.empty() && static_cast<std::size_t>(row) < docNames.size() &&
                              wanted.count(pellora::AbsolutePath(m_doc.FullPathOf(docNames[std::size_t(row)])));
        if (selected && first < 0)
            first = row;
        else if (!selected)
            close(row);
    }
    close(count());
    // ClearAndSelect replaces the whole selection in one change, so only one itemSelectionChanged
    // is emitted.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

namespace {

// The selected rows of a list, top to bottom.
std::vector<int> SelectedRows(const QListWidget &list)
{
    std::vector<int> rows;
    for (const QModelIndex &index : list.selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    // selectedIndexes gives no promised order, so sorting and removing duplicates makes one entry
    // per row, top to bottom.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

std::vector<std::string> CPelloraView::SelectedNames() const
{
    std::vector<std::string> names;
    for (int row : SelectedRows(*this))
        names.push_back(NameAt(row));
    return names;
}

std::string CPelloraView::NameAt(int row) const
{
    const QListWidgetItem *entry = item(row);
    if (!entry)
        return {};
    const QVariant bytes = entry->data(kNameRole);
    // An item without the role falls back to its text, encoded with the local file name encoding.
    return bytes.isValid() ? bytes.toByteArray().toStdString() : QFile::encodeName(entry->text()).toStdString();
}

std::vector<std::string> CPelloraView::UnselectedNames() const
{
    // One flag per row; SelectedRows only returns rows of this list, so every index is in range.
    std::vector<bool> selected(static_cast<std::size_t>(count()), false);
    for (int row : SelectedRows(*this))
        selected[static_cast<std::size_t>(row)] = true;
    std::vector<std::string> names;
    for (int row = 0; row < count(); ++row) {
        if (!selected[static_cast<std::size_t>(row)])
            names.push_back(NameAt(row));
    }
    return names;
}

void CPelloraView::SelectNames(const QStringList &names)
{
    {
        const FlagScope refilling(m_refilling);
        const QSet<QString> wanted(names.begin(), names.end());
        QItemSelection selection;
        for (int row = 0; row < count(); ++row) {
            // Matches the shown text, not the stored bytes.
            if (wanted.contains(item(row)->text()))
                selection.select(model()->index(row, 0), model()->index(row, 0));
        }
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    // Called after the scope has ended, because with m_refilling still set it would return at
    // once; the document gets one update for all the names.
    OnSelectionChanged();
}

void CPelloraView::OnSelectionChanged()
{
    if (m_refilling)
        return;
    RunGuarded([this] {
        std::vector<std::string> paths;
        // Each list name becomes a full path through the document before the whole set is handed
        // over.
        for (const std::string &name : SelectedNames())
            paths.push_back(m_doc.FullPathOf(name));
        m_doc.SelectFiles(paths);
    });
}

void CPelloraView::OnPasteFilenames()
{
    AddFromMimeData(QApplication::clipboard()->mimeData());
}

bool CPelloraView::CanTake(const QMimeData *data)
{
    // Any URL or text is accepted while dragging; AddFromMimeData can still take nothing, for
    // example when no URL is a local file.
    return data && (data->hasUrls() || data->hasText());
}

bool CPelloraView::AddFromMimeData(const QMimeData *data)
{
    if (!data)
        return false;
    std::vector<std::string> paths;
    // URLs win over text: when every URL is non-local, nothing is added even if text is also
    // present.
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            if (url.isLocalFile())
                paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        }
    } else if (data->hasText()) {
        for (const std::string &line : pellora::SplitPastedText(data->text().toStdString())) {
            // A dragged file manager selection may come as file URLs in text form.
            const QUrl url(QString::fromStdString(line));
            // Lines that are not file URLs are passed on as typed.
            paths.push_back(url.isLocalFile() ? QFile::encodeName(url.toLocalFile()).toStdString() : line);
        }
    }
    // Returning false leaves the document untouched and lets dropEvent ignore the drop.
    if (paths.empty())
        return false;
    m_doc.AddDroppedPaths(paths);
    return true;
}

bool CPelloraView::DropMimeData(const QMimeData *data)
{
    bool taken = false;
    // taken stays false when the guard stops the call on a failure.
    RunGuarded([&] { taken = AddFromMimeData(data); });
    return taken;
}

QMenu *CPelloraView::BuildContextMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    const bool hitList = m_doc.IsHitList();
    const bool anySelected = !selectedItems().isEmpty();
    // Every entry runs inside the guard: nothing it throws leaves the menu.
    const auto add = [this, menu](const QString &text, bool enabled, auto slot) {
        QAction *action = menu->addAction(text);
        action->setEnabled(enabled);
        // The action is the connection's context, so the connection goes away with the action.
        QObject::connect(action, &QAction::triggered, action, [this, slot] { RunGuarded(slot); });
        return action;
    };
    const bool canPaste = CanTake(QApplication::clipboard()->mimeData());
    if (!hitList)
        add(QStringLiteral("Apply Filter ..."), !m_doc.GetDirectory().empty(), [this] { m_doc.OnApplyFilter(); });
    add(QStringLiteral("Copy Filename(s)"), anySelected, [this] { m_doc.OnCopyFilenames(SelectedNames()); });
    add(QStringLiteral("Paste Filename(s)"), canPaste, [this] { OnPasteFilenames(); });
    menu->addSeparator();
    if (hitList) {
        add(QStringLiteral("Clear HitList"), true, [this] { m_doc.ClearHitList(); });
        add(QStringLiteral("Remove Selected Item(s)"), anySelected, [this] { m_doc.RemoveFileNames(SelectedNames()); });
        // Keeping the selected names removes all the others.
        add(QStringLiteral("Remove Unselected Item(s)"), anySelected, [this] { m_doc.KeepFileNames(SelectedNames()); });
        add(QStringLiteral("Edit HitList"), true, [this] { m_doc.OnEditHitList(); });
        menu->addSeparator();
        add(QStringLiteral("Save As a HitList..."), m_doc.GetFileNames().size() > 0,
            [this] { m_doc.OnSaveAsHitList(); });
        // Enabled by the document's selected files, not by the list's selected rows.
        add(QStringLiteral("Save Selected As a Hitlist..."), !m_doc.GetSelectedFiles().empty(),
            [this] { m_doc.OnSaveSelectedAsHitList(); });
    } else {
        add(QStringLiteral("Save As a HitList ..."), m_doc.GetFileNames().size() > 0,
            [this] { m_doc.OnSaveAsHitList(); });
    }
    return menu;
}

std::string CPelloraView::CurrentItemStem() const
{
    const QListWidgetItem *item = currentItem();
    // Empty when there is no current item or the current item is not selected.
    if (!item || !item->isSelected())
        return {};
    // completeBaseName drops the folder and only the last extension: "a/b.tar.gz" gives "b.tar".
    // The shown text is used, not the stored bytes.
    return QFileInfo(item->text()).completeBaseName().toStdString();
}

void CPelloraView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = BuildContextMenu(this);
    // popup returns at once, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CPelloraView::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering uses the same test as moving, so a drag is accepted or refused from its first
    // position.
    dragMoveEvent(event);
}

void CPelloraView::dragMoveEvent(QDragMoveEvent *event)
{
    if (CanTake(event->mimeData())) {
        // A copy action tells the drag source to leave its files in place.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CPelloraView::dropEvent(QDropEvent *event)
{
    // The drop is handed to the document inside the guard.
    if (DropMimeData(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace pellora
