// Pellora's document: the file set (folder, filter, hit lists, command line).

#include "Pellora/document/CPelloraDoc.h"

#include "Pellora/document/FileListNames.h"
#include "platform/CSettings.h"
#include "signal/HitList.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>

namespace pellora {

namespace fs = std::filesystem;

// The folder chooser opens at the folder now browsed. A cancelled choice or an empty one leaves
// the document unchanged.
void CPelloraDoc::OnOpenDirectory()
{
    if (!m_ui)
        return;
    std::string directory = m_directory;
    if (m_ui->ChooseBrowseDirectory(directory) && !directory.empty())
        OpenDirectory(directory);
}

// Returns false, and changes nothing, while a batch runs or when the path is not a folder. The
// error_code overload makes a missing or unreadable path count as "not a folder" instead of
// throwing. On success the document leaves hit-list mode, lists the folder through "*.*", and
// refreshes both the list and the plot.
bool CPelloraDoc::OpenDirectory(const std::string &directory)
{
    // A batch job works through the list as it was: it changes only afterwards.
    if (m_batchRunning)
        return false;
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) {
        if (m_ui)
            m_ui->ShowMessage("Directory, " + directory + ", does not Exist", IPelloraUi::Icon::Exclamation);
        return false;
    }
    if (m_ui)
        m_ui->BeginWaitCursor();
    m_directory = directory;
    // The filter goes back to "*.*", so a pattern chosen for the previous folder is not carried
    // into this one.
    m_listPattern = "*.*";
    m_hitList = false;
    m_hitListName.clear();
    Reset();
    m_fileNames = pellora::ListDirectory(m_directory, m_listPattern);
    if (m_ui)
        m_ui->EndWaitCursor();
    UpdateAllViews(UpdateHint::FileList);
    UpdateAllViews(UpdateHint::Plot);
    SetWindowText("Browsing " + m_directory);
    return true;
}

void CPelloraDoc::SortFileNames()
{
    // The flag passed is true only when the "Sort" setting reads exactly 1. A missing setting
    // reads as 0.
    pellora::SortFileNames(m_fileNames, m_settings->GetInt("Sort", 0) == 1);
}

void CPelloraDoc::OnApplyFilter()
{
    // Filtering applies only to a browsed folder. A hit list or command-line list has no folder to
    // list again.
    if (IsHitList() || m_directory.empty() || !m_ui)
        return;
    // The prompt always starts from "*.*", not from the pattern now in use.
    std::string pattern = "*.*";
    if (m_ui->EditLabel("Apply Filter for Displaying File Names", "Enter Filter    (e.g. v*.aa0.*)", pattern))
        ApplyFilter(pattern);
}

void CPelloraDoc::OnCopyFilenames(const std::vector<std::string> &names)
{
    std::string text;
    // Each name becomes a full path through FullPathOf. Every line ends in "\r\n", the last one
    // included.
    for (const std::string &name : names)
        // The clipboard takes text: a name the folder gave as other bytes than UTF-8 is decoded.
        text += QFile::decodeName(QByteArray::fromStdString(FullPathOf(name))).toStdString() + "\r\n";
    // Nothing goes to the clipboard when no names were given.
    if (!text.empty() && m_ui)
        m_ui->PutTextOnClipboard(text);
}

bool CPelloraDoc::ApplyFilter(const std::string &pattern)
{
    if (m_batchRunning)
        return false;
    if (m_hitList || m_directory.empty())
        return false;
    std::vector<std::string> names = pellora::ListDirectory(m_directory, pattern);
    // A pattern that matches nothing is refused with a message. The old list and m_listPattern
    // stay as they were.
    if (names.empty()) {
        if (m_ui)
            m_ui->ShowMessage("Error Processing Filter (" + pattern + ")", IPelloraUi::Icon::Exclamation);
        return false;
    }
    m_fileNames = std::move(names);
    // The pattern is kept so that ListAgainAfterWriting lists again with the same filter.
    m_listPattern = pattern;
    UpdateAllViews(UpdateHint::FileList);
    return true;
}

void CPelloraDoc::ListAgainAfterWriting(const std::string &folder)
{
    if (m_batchRunning || m_hitList || m_directory.empty())
        return;
    std::error_code ec;
    // fs::equivalent with an error_code gives false when either path does not exist. Writing to
    // another folder, or to a missing one, therefore leaves the list alone.
    if (!fs::equivalent(folder, m_directory, ec))
        return;
    {
        // The wait cursor is scoped so it ends before the views are redrawn.
        CUiWaitCursor wait(m_ui);
        m_fileNames = pellora::ListDirectory(m_directory, m_listPattern);
    }
    UpdateAllViews(UpdateHint::FileList);
}

void CPelloraDoc::OnOpenHitlist()
{
    if (!m_ui)
        return;
    std::string path;
    // The open dialog starts in the output folder.
    const CSaveFileRequest request{"Select HitList File", "HitList File (*.*)", "", GetOutputDir(), ""};
    if (m_ui->ChooseOpenFile(request, path) && !path.empty())
        OpenHitList(path);
}

bool CPelloraDoc::OpenHitList(const std::string &path)
{
    if (m_batchRunning)
        return false;
    // The list and the folder are cleared before reading. A failed read therefore leaves an empty
    // or partial hit list, not the previous one.
    Reset();
    m_fileNames.clear();
    m_directory.clear();
    m_hitList = true;
    const bool ok = ReadHitList(path);
    // The output folder and the window title follow the hit list only when it was read
    // successfully. The error list is shown in both cases.
    if (ok) {
        const fs::path full(pellora::AbsolutePath(path));
        SetOutputDir(full.parent_path().string() + "/");
        m_hitListName = full.filename().string();
        SetWindowText("Browsing " + m_hitListName);
    }
    UpdateAllViews(UpdateHint::FileList);
    UpdateAllViews(UpdateHint::Plot);
    ShowErrorList();
    return ok;
}

bool CPelloraDoc::ReadHitList(const std::string &path)
{
    std::vector<std::string> lines;
    std::string error;
    const kx::HitListRead read = kx::ReadHitList(path, lines, error);
    if (read == kx::HitListRead::kNotOpened) {
        m_errors.push_back("Failure to open file: " + path + " for reading.");
        return false;
    }
    const std::string base = fs::path(pellora::AbsolutePath(path)).parent_path().string();
    // The set is seeded with the names already listed, so AddHitList never lists a file twice. The
    // comparison is by exact string.
    std::set<std::string> listed(m_fileNames.begin(), m_fileNames.end());
    for (const std::string &line : lines) {
        if (pellora::Trim(line).empty())
            continue;
        bool matched = false;
        // Each line is resolved against the hit list's own folder. ExpandFileLine may give several
        // files for one line.
        const std::vector<std::string> found = pellora::ExpandFileLine(line, base, &matched);
        if (!matched) {
            m_errors.push_back("Hitlist " + path + ", filename " + line + ", not found");
            continue;
        }
        for (const std::string &file : found) {
            if (listed.insert(file).second)
                m_fileNames.push_back(file);
        }
    }
    // A refusal is checked only after the lines are used. Names read before it stay listed, but
    // the call still fails with the reader's message.
    if (read == kx::HitListRead::kRefused) {
        m_errors.push_back(error);
        return false;
    }
    return true;
}

bool CPelloraDoc::CommandLineBrowse(const std::vector<std::string> &names)
{
    if (m_batchRunning)
        return false;
    // An empty input is only recorded in m_errors, not shown.
    if (names.empty()) {
        m_errors.push_back("File name array empty.");
        return false;
    }
    m_errors.clear();
    std::set<std::string> listed(m_fileNames.begin(), m_fileNames.end());
    for (const std::string &file : ExpandCommandLine(names)) {
        if (listed.insert(file).second)
            m_fileNames.push_back(file);
    }
    // The result counts what is listed after the merge, names kept from before included.
    if (m_fileNames.empty()) {
        m_errors.push_back("File name array empty.");
        ShowErrorList();
        return false;
    }
    m_directory.clear();
    m_hitList = true;
    SetWindowText("Browsing Command Line arguments");
    // Without load-at-once the call returns true even when some names failed. Those names are
    // reported through the error list.
    if (!m_loadAtOnce) {
        UpdateAllViews(UpdateHint::FileList);
        ShowErrorList();
        return true;
    }
    // The listed files become the selection, so the list shows them selected.
    std::vector<CFilePtr> files;
    for (const std::string &name : m_fileNames) {
        auto file = std::make_shared<kx::CFile>();
        try {
            // A name whose SetPathName throws is left out, and its message is kept.
            file->SetPathName(name);
            files.push_back(file);
        } catch (const std::exception &e) {
            m_errors.push_back(e.what());
        }
    }
    // Selection and signals are emptied first, because LoadFiles appends to both in step.
    m_selectedFiles.clear();
    m_signals.clear();
    // Any error recorded earlier, expansion errors included, makes the result false.
    bool ok = LoadFiles(files) && m_errors.empty();
    // Load-at-once applies to one command line only.
    m_loadAtOnce = false;
    UpdateAllViews(UpdateHint::FileList);
    return EndLoad(ok);
}

std::vector<std::string> CPelloraDoc::ExpandCommandLine(const std::vector<std::string> &names)
{
    std::error_code ec;
    // When the working folder cannot be read, cwd is empty and relative names are resolved as
    // given.
    const std::string cwd = fs::current_path(ec).string();
    std::vector<std::string> files;
    for (const std::string &name : names) {
        const std::vector<std::string> found = pellora::ExpandFileLine(name, cwd);
        // A name that expands to nothing is reported either as a folder or as missing. The result
        // keeps the input order and may hold duplicates; callers remove them.
        if (found.empty()) {
            const fs::path named = fs::path(name).is_absolute() ? fs::path(name) : fs::path(cwd) / name;
            if (fs::is_directory(named, ec))
                m_errors.push_back("File, " + name + ", is a folder, not a file");
            else
                m_errors.push_back("File, " + name + ", does not Exist");
        }
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

bool CPelloraDoc::AddCommandLine(const std::vector<std::string> &names, bool loadAtOnce)
{
    if (m_batchRunning || names.empty())
        return false;
    m_errors.clear();
    const std::vector<std::string> found = ExpandCommandLine(names);
    // Expansion errors are set aside because SelectFiles clears m_errors. They are merged back
    // afterwards, ahead of the load errors.
    std::vector<std::string> errors = std::move(m_errors);
    m_errors.clear();
    if (!found.empty()) {
        AddFileNames(found);
        if (loadAtOnce) {
            // The named files become the selection and are plotted.
            SelectFiles(found);
            UpdateAllViews(UpdateHint::FileList);
        }
    }
    errors.insert(errors.end(), m_errors.begin(), m_errors.end());
    m_errors = std::move(errors);
    ShowErrorList();
    // True only when something was found and no expansion or load error occurred. m_errors is then
    // cleared, since the list has already been shown.
    const bool ok = !found.empty() && m_errors.empty();
    m_errors.clear();
    return ok;
}

void CPelloraDoc::SwitchToHitListMode()
{
    if (m_hitList)
        return;
    // In folder mode the names are relative to m_directory. Joining them keeps every file
    // reachable once the folder is cleared. A second call does nothing.
    for (std::string &name : m_fileNames)
        name = pellora::JoinPath(m_directory, name);
    m_directory.clear();
    m_hitList = true;
}

std::size_t CPelloraDoc::AddFileNames(const std::vector<std::string> &paths)
{
    if (m_batchRunning)
        return 0;
    if (paths.empty())
        return 0;
    SwitchToHitListMode();
    std::set<std::string> listed(m_fileNames.begin(), m_fileNames.end());
    std::size_t added = 0;
    for (const std::string &path : paths) {
        // Empty paths are skipped and duplicates are matched by exact string. The returned count
        // holds only names newly listed.
        if (path.empty())
            continue;
        if (listed.insert(path).second) {
            m_fileNames.push_back(path);
            ++added;
        }
    }
    UpdateAllViews(UpdateHint::FileList);
    return added;
}

std::size_t CPelloraDoc::AddDroppedPaths(const std::vector<std::string> &paths)
{
    if (m_batchRunning)
        return 0;
    std::error_code ec;
    // A single dropped folder is browsed in place of the list, so 0 is returned.
    if (paths.size() == 1 && fs::is_directory(paths.front(), ec)) {
        OpenDirectory(paths.front());
        return 0;
    }
    std::vector<std::string> files;
    std::vector<std::string> folders;
    for (const std::string &path : paths) {
        // With several items, folders are refused with a note. Every other path is passed on,
        // including paths that do not exist.
        if (!path.empty() && fs::is_directory(path, ec))
            folders.push_back(FileError(path, "is a folder, not a file; drop it alone to browse it"));
        else
            files.push_back(path);
    }
    const std::size_t added = files.empty() ? 0 : AddFileNames(files);
    if (m_ui && !folders.empty())
        m_ui->ShowErrorList(folders);
    return added;
}

bool CPelloraDoc::AddDataFile(const std::string &path)
{
    if (path.empty())
        return false;
    // True means only that the path was non-empty.
    AddFileNames({path});
    return true;
}

bool CPelloraDoc::AddHitList(const std::string &path)
{
    if (m_batchRunning)
        return false;
    if (path.empty())
        return false;
    // Unlike OpenHitList, the read names are appended to the current list. The output folder and
    // the window title stay as they are.
    SwitchToHitListMode();
    m_errors.clear();
    const bool ok = ReadHitList(path);
    if (ok)
        UpdateAllViews(UpdateHint::FileList);
    ShowErrorList();
    return ok;
}

namespace {

// Names are compared without regard to case.
std::string Folded(std::string text)
{
    // The cast to unsigned char keeps bytes above 0x7F valid for tolower. Only single-byte letters
    // fold, so "A.UDS" matches "a.uds".
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::set<std::string> FoldedSet(const std::vector<std::string> &names)
{
    std::set<std::string> folded;
    for (const std::string &name : names)
        folded.insert(Folded(name));
    return folded;
}

} // namespace

void CPelloraDoc::RemoveFileNames(const std::vector<std::string> &names)
{
    // Every listed entry equal to a given name, ignoring case, is removed.
    const std::set<std::string> gone = FoldedSet(names);
    std::vector<std::string> kept;
    for (const std::string &name : m_fileNames) {
        if (!gone.count(Folded(name)))
            kept.push_back(name);
    }
    SetFileNames(std::move(kept));
}

void CPelloraDoc::KeepFileNames(const std::vector<std::string> &names)
{
    // The kept entries stay in list order, not in the order of names.
    const std::set<std::string> keep = FoldedSet(names);
    std::vector<std::string> kept;
    for (const std::string &name : m_fileNames) {
        if (keep.count(Folded(name)))
            kept.push_back(name);
    }
    SetFileNames(std::move(kept));
}

void CPelloraDoc::SetFileNames(std::vector<std::string> names)
{
    if (m_batchRunning)
        return;
    m_fileNames = std::move(names);
    // Selected files that are no longer listed are dropped with their signals.
    std::set<std::string> listed;
    // Selected files hold absolute paths, so the listed names are made absolute in the same way
    // before comparing.
    for (const std::string &name : m_fileNames)
        listed.insert(pellora::AbsolutePath(FullPathOf(name)));
    bool dropped = false;
    // The loop walks backwards so that an erase does not shift the indices still to be visited. A
    // selected file and its signal share one index.
    for (std::size_t i = m_selectedFiles.size(); i-- > 0;) {
        if (!listed.count(m_selectedFiles[i]->GetPathName())) {
            m_selectedFiles.erase(m_selectedFiles.begin() + static_cast<std::ptrdiff_t>(i));
            // There may be fewer signals than selected files, so a signal is erased only when one
            // exists at that index.
            if (i < m_signals.size())
                m_signals.erase(m_signals.begin() + static_cast<std::ptrdiff_t>(i));
            dropped = true;
        }
    }
    UpdateAllViews(UpdateHint::FileList);
    // The plot is rebuilt only when the selection actually shrank.
    if (dropped) {
        RebuildPlot();
        UpdateAllViews(UpdateHint::Plot);
    }
}

void CPelloraDoc::ClearHitList()
{
    if (m_batchRunning)
        return;
    // The mode and the folder stay. Building the chart from no signals sets the counts to zero and
    // clears the texts.
    m_fileNames.clear();
    m_selectedFiles.clear();
    m_signals.clear();
    BuildChartArrays();
    BuildPlotTexts();
    UpdateAllViews(UpdateHint::FileList);
    UpdateAllViews(UpdateHint::Plot);
}

void CPelloraDoc::OnEditHitList()
{
    if (!m_hitList || !m_ui)
        return;
    // The dialog edits a copy. Only a confirmed edit is applied, and it goes through SetFileNames
    // so the selection follows the list.
    std::vector<std::string> names = m_fileNames;
    if (m_ui->EditHitList(names))
        SetFileNames(std::move(names));
}

} // namespace pellora
