// Pellora's document: UDS, ASCII and ImageExpress exports, Copy Data, hit-list saves
// and Create X-Y Signal.

#include "Pellora/document/CPelloraDoc.h"

#include "shared_ui/kit/FolderExport.h"
#include "shared_ui/kit/TextFileWriter.h"
#include "signal/CUDSFile.h"
#include "signal/FilterClass.h"
#include "signal/SampleRange.h"
#include "signal/TimeStep.h"

#include <QString>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace pellora {

namespace fs = std::filesystem;

namespace {

// "%f": fixed notation with six decimals, whatever the locale.
void AppendFixed(std::string &out, double value)
{
    // The widest finite double in fixed notation, with sign and six decimals, takes about 317
    // characters, so 400 holds any finite value. Infinities and NaN are written as "inf" and "nan"
    // by to_chars rather than falling back to "0.000000".
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    if (result.ec == std::errc())
        out.append(buffer, result.ptr);
    else
        out += "0.000000";
}

// The shortest text that reads back as the same 32-bit float; a value a float cannot
// hold (beyond its range or below its normal numbers) as the shortest text of the double.
void AppendExact(std::string &out, double value)
{
    char buffer[64];
    // The value is narrowed to float only when that keeps it a normal float or zero, so the text
    // carries float precision: 0.1234567891 is written as "0.12345679". A magnitude of 1e-40 lies
    // below FLT_MIN and is written from the double as "1e-40".
    const double a = std::fabs(value);
    const auto result = a == 0.0 || (a >= static_cast<double>(FLT_MIN) && a <= static_cast<double>(FLT_MAX))
                            ? std::to_chars(buffer, buffer + sizeof(buffer), static_cast<float>(value))
                            : std::to_chars(buffer, buffer + sizeof(buffer), value);
    // No error check is made here: the shortest text of a float or double is a few dozen
    // characters at most, well inside 64.
    out.append(buffer, result.ptr);
}

// Times and samples are paired by index, so a signal with 10 times and 8 samples yields 8 pairs.
std::size_t SampleCount(const kx::CData &signal)
{
    return std::min(signal.GetX().size(), signal.GetY().size());
}

// Returns the parent folder of path with a trailing '/', so file names can be appended directly:
// "out/run1.txt" gives "out/".
std::string FolderOf(const std::string &path)
{
    std::string folder = fs::path(path).parent_path().string();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool SameStep(double a, double b)
{
    // Relative tolerance of one part in a million of the larger step. For example, 0.0005 and
    // 0.0005000002 match (difference 2e-10, limit 5e-10). Two zero steps also match.
    return std::fabs(a - b) <= 1.0e-6 * std::max(std::fabs(a), std::fabs(b));
}

QString ToQ(const std::string &text)
{
    return QString::fromStdString(text);
}

// Text written to the writer in pieces of about this size.
constexpr std::size_t ChunkBytes = 1 << 20;

} // namespace

// ---- Save As UDS -------------------------------------------------------------

void CPelloraDoc::SaveSignalAsUds(const kx::CData &signal, const std::string &path)
{
    // The header travels through a sample-less copy, the samples straight into the
    // file: no point objects are made for them.
    kx::CData header;
    // Assigning through the kx::CDataFields base copies only that part of signal, so header gets
    // no samples. The setters that follow carry the name, path, text, status, chest clip and byte
    // order across as well.
    static_cast<kx::CDataFields &>(header) = signal;
    header.SetFileName(signal.GetFileName());
    header.SetPathName(signal.GetPathName());
    header.SetFileText(signal.GetFileText());
    header.SetStatus(signal.GetStatus());
    header.SetChestClip(signal.GetChestClip());
    header.SetWriteBigEndian(signal.GetWriteBigEndian());
    // The header alone cannot tell whether the times are the multiples of its step.
    if (!signal.HasTimeStep())
        header.SetDel(0.0);
    kx::CUDSFile file;
    // The header goes into the file object before the samples, which are handed over separately
    // below.
    header.ToUDSFile(file);
    std::vector<double> x(signal.GetX());
    // Times are cut or padded with 0.0 to the sample count: 5 times and 7 samples give two extra
    // times of 0.0.
    x.resize(signal.GetY().size(), 0.0);
    file.SetSamples(std::move(x), signal.GetY());
    // May throw; callers catch and report the message.
    file.WriteFile(path);
}

// Saves only the first held signal. Without a proposed name, the export name's stem is offered, so
// "run1.dat" becomes "run1". The output folder changes only after a successful write.
void CPelloraDoc::OnSaveAsUds(const std::string &proposedName)
{
    if (m_batchRunning)
        return;
    if (m_signals.empty() || !m_ui)
        return;
    CSaveFileRequest request{"Save As UDS File", "Uds Data Files (*.uds)", "uds", GetOutputDir(), proposedName};
    if (request.proposedName.empty())
        request.proposedName = fs::path(ExportName(0)).stem().string();
    std::string path;
    if (!m_ui->ChooseSaveFile(request, path))
        return;
    try {
        SaveSignalAsUds(*m_signals.front(), path);
    } catch (const std::exception &e) {
        m_ui->ShowMessage(e.what(), IPelloraUi::Icon::Exclamation);
        return;
    } catch (...) {
        m_ui->ShowMessage("Failure to open the file.", IPelloraUi::Icon::Exclamation);
        return;
    }
    SetOutputDir(FolderOf(path));
    ListAgainAfterWriting(FolderOf(path));
}

// ---- folder exports ----------------------------------------------------------

bool CPelloraDoc::ChooseExportFolder(const std::string &title, std::string &folder)
{
    // The dialog starts in the current output folder. A trailing '/' is added so file names can be
    // concatenated onto the result.
    folder = GetOutputDir();
    if (!m_ui->ChooseFolder(title, folder))
        return false;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    // The error_code overload reports a failed check as false instead of throwing, so an
    // unreadable folder is rejected like a missing one.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        m_ui->ShowMessage("Invalid Path:\n" + folder, IPelloraUi::Icon::Exclamation);
        return false;
    }
    return true;
}

namespace {

std::string UdsFileNameFor(const std::string &fileName)
{
    // Keeps the stem and replaces the last extension only: "a/run1.dat" gives "run1.uds", and
    // "run1.tar.gz" gives "run1.tar.uds".
    return fs::path(fileName).stem().string() + ".uds";
}

} // namespace

void CPelloraDoc::ExportTargetsIn(const std::string &folder, std::string (*fileNameFor)(const std::string &),
                                  std::vector<std::string> &paths, std::vector<std::string> &names) const
{
    // Appends one path and one display name per held signal, at the same index as in m_signals.
    // Callers pass empty vectors.
    for (std::size_t k = 0; k < m_signals.size(); ++k) {
        const std::string name = ExportName(k);
        // Named in messages by the file it came from; a combined signal by its own name.
        const bool fromFile = k < m_selectedFiles.size() && !m_signals[k]->GetPathName().empty();
        names.push_back(fromFile ? m_selectedFiles[k]->GetPathName() : name);
        paths.push_back(folder + fileNameFor(name));
    }
}

std::string CPelloraDoc::ExportName(std::size_t k) const
{
    // A signal's own name: a combined signal is not its first input's file.
    if (k < m_signals.size() && !m_signals[k]->GetFileName().empty())
        return m_signals[k]->GetFileName();
    // Falls back to the selected file's name, and to an empty string when signal k has no matching
    // selected file.
    return k < m_selectedFiles.size() ? m_selectedFiles[k]->GetFileName() : std::string();
}

// Writes every held signal as UDS into one chosen folder, with names from UdsFileNameFor. The
// callback returns an empty string on success and an error line otherwise. Only std::logic_error
// is turned into a line here.
void CPelloraDoc::OnSaveAllUds()
{
    if (m_batchRunning)
        return;
    if (m_signals.empty() || !m_ui)
        return;
    std::string folder;
    if (!ChooseExportFolder("Select a folder to save selected UDS files", folder))
        return;
    ExportToFolder(folder, UdsFileNameFor, [](const kx::CNSignal &signal, const std::string &path) {
        try {
            SaveSignalAsUds(signal, path);
        } catch (const std::logic_error &e) {
            // The writer names the file itself when the values are the cause.
            const std::string what = e.what();
            // rfind with position 0 is a starts-with test. "out/a.uds: bad step" is kept as it is,
            // and "bad step" becomes "out/a.uds: bad step".
            return what.rfind(path + ": ", 0) == 0 ? what : path + ": " + what;
        }
        return std::string();
    });
}

// Builds the paths, lets kxres::PlanFolderExport turn them into targets (it may add errors through
// the UI), then writes each target with write, whose target.item indexes m_signals. The output
// folder is remembered only when neither planning nor writing produced an error, and the collected
// errors are always shown at the end.
void CPelloraDoc::ExportToFolder(const std::string &folder, std::string (*fileNameFor)(const std::string &),
                                 const std::function<std::string(const kx::CNSignal &, const std::string &)> &write)
{
    std::vector<std::string> paths;
    std::vector<std::string> names;
    ExportTargetsIn(folder, fileNameFor, paths, names);
    // Cleared first so the list shows only this export's problems.
    m_errors.clear();
    const std::vector<kxres::CExportTarget> targets = kxres::PlanFolderExport(paths, names, *m_ui, m_errors);
    bool failed = !m_errors.empty();
    {
        // Scoped so the wait cursor is gone before ShowErrorList runs.
        CUiWaitCursor wait(m_ui);
        const std::vector<std::string> failures = kxres::WriteFolderExport(
            targets, [&](const kxres::CExportTarget &target) { return write(*m_signals[target.item], target.path); });
        failed = failed || !failures.empty();
        m_errors.insert(m_errors.end(), failures.begin(), failures.end());
    }
    if (!failed)
        SetOutputDir(folder);
    if (std::any_of(targets.begin(), targets.end(), [](const kxres::CExportTarget &t) { return !t.keep; }))
        ListAgainAfterWriting(folder);
    ShowErrorList();
}

std::string CPelloraDoc::AsciiFileNameFor(const std::string &fileName)
{
    return kxres::AsciiExportName(fileName);
}

// Writes one "time<TAB>sample" line per paired sample, for example "0.001\t-12.5\n". The reserve
// assumes about 24 bytes per line.
void CPelloraDoc::AppendAsciiLines(std::string &out, const kx::CData &signal)
{
    const std::vector<double> &x = signal.GetX();
    const std::vector<double> &y = signal.GetY();
    const std::size_t n = SampleCount(signal);
    out.reserve(out.size() + n * 24);
    for (std::size_t i = 0; i < n; ++i) {
        AppendExact(out, x[i]);
        out += '\t';
        AppendExact(out, y[i]);
        out += '\n';
    }
}

void CPelloraDoc::OnSaveAsAscii()
{
    if (m_batchRunning)
        return;
    if (m_signals.empty() || !m_ui)
        return;
    std::string folder;
    if (!ChooseExportFolder("Select a folder to save selected signals as X-Y Format ASCII Data", folder))
        return;
    std::string text;
    // text is shared across signals and cleared for each one, so its buffer is reused. Samples are
    // checked before times, so only the first problem found is reported.
    ExportToFolder(folder, AsciiFileNameFor, [&text](const kx::CNSignal &signal, const std::string &path) {
        // A value that is not a number would read back as nothing: the file is not written.
        std::string problem = kx::NonFiniteProblem(signal.GetY(), "samples");
        if (problem.empty())
            problem = kx::NonFiniteProblem(signal.GetX(), "times");
        if (!problem.empty())
            return path + ": " + problem + "; not saved";
        text.clear();
        AppendAsciiLines(text, signal);
        QString error;
        // Empty on success; otherwise the writer's own error text.
        return kxres::WriteTextFile(ToQ(path), text, &error) ? std::string() : error.toStdString();
    });
}

// ---- ImageExpress ------------------------------------------------------------

bool CPelloraDoc::WriteImageExpress(const std::string &path, const std::vector<std::string> &names,
                                    const std::vector<kx::CNSignalPtr> &signalList, double step, std::string &error)
{
    // The file is opened before anything is built, so an open failure costs no work.
    kxres::CTextFileWriter writer(ToQ(path));
    if (!writer.Open()) {
        error = writer.Error().toStdString();
        return false;
    }
    std::string line;
    for (std::size_t k = 0; k < names.size(); ++k)
        line += (k ? "\t" : "") + names[k];
    // The header lists the names tab-separated with every space removed: "run 1.dat" and "b.dat"
    // give "run1.dat\tb.dat".
    line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
    std::string out = "; Generated by Pellora Save as ImageExpress\r\n; " + line + "\r\n";

    // Rows by point number on the common step: each signal only inside its own range.
    std::int64_t firstRow = 0;
    // With lastRow below firstRow and any still false, a list of empty signals yields only the two
    // header lines.
    std::int64_t lastRow = -1;
    bool any = false;
    std::vector<std::int64_t> first(signalList.size());
    std::vector<std::int64_t> count(signalList.size());
    for (std::size_t k = 0; k < signalList.size(); ++k) {
        const kx::CNSignal &s = *signalList[k];
        count[k] = static_cast<std::int64_t>(s.GetY().size());
        // Each signal is placed by its first time in whole steps. With step 0.001, signal A
        // starting at 0.000 with 3 samples covers rows 0..2, and B starting at 0.002 with 2
        // samples covers rows 2..3. That gives rows 0..3: row 0 has an empty B cell and row 3 an
        // empty A cell.
        first[k] = s.GetX().empty() ? 0 : static_cast<std::int64_t>(std::llround(s.GetX().front() / step));
        if (count[k] == 0)
            continue;
        const std::int64_t last = first[k] + count[k] - 1;
        firstRow = any ? std::min(firstRow, first[k]) : first[k];
        lastRow = any ? std::max(lastRow, last) : last;
        any = true;
    }
    // One chunk plus slack, so appending rows rarely reallocates between flushes.
    out.reserve(ChunkBytes + 4096);
    for (std::int64_t row = firstRow; any && row <= lastRow; ++row) {
        // A row's time is row times step, not any signal's own time value.
        AppendFixed(out, static_cast<double>(row) * step);
        for (std::size_t k = 0; k < signalList.size(); ++k) {
            out += '\t';
            const std::int64_t i = row - first[k];
            if (i >= 0 && i < count[k])
                AppendFixed(out, signalList[k]->GetY()[static_cast<std::size_t>(i)]);
        }
        out += "\r\n";
        // Flushed roughly every megabyte, so memory stays bounded however many rows there are.
        if (out.size() >= ChunkBytes) {
            writer.Write(std::string_view(out));
            out.clear();
        }
    }
    writer.Write(std::string_view(out));
    // Success is decided by Commit, after every chunk has been handed to the writer.
    if (!writer.Commit()) {
        error = writer.Error().toStdString();
        return false;
    }
    return true;
}

void CPelloraDoc::OnSaveAsImageExpress()
{
    if (m_batchRunning)
        return;
    if (m_signals.empty() || !m_ui)
        return;
    const CSaveFileRequest request{
        "Select File Name for ImageExpress data", "ImageExpress Data (*.txt)", "txt", GetOutputDir(), {}};
    std::string path;
    if (!m_ui->ChooseSaveFile(request, path))
        return;

    // The common step is the smallest positive step (held in single precision).
    float common = 0.0f;
    for (const kx::CNSignalPtr &signal : m_signals) {
        // Steps are compared as floats. With steps 0.001 and 0.0005, common is 0.0005f; widened to
        // double it differs from 0.0005 by far less than SameStep's 1e-6 relative tolerance, so a
        // signal already at 0.0005 is not resampled.
        const float d = static_cast<float>(signal->GetDel());
        if (d > 0.0f && (!(common > 0.0f) || d < common))
            common = d;
    }
    double step = common;
    // No signal has a positive step, so the user picks one from the first signal's range, step and
    // point count. A cancel, a NaN, a zero, a negative or an infinite choice all end the command.
    if (!(common > 0.0f)) {
        const kx::CNSignal &first = *m_signals.front();
        double chosen = 0.0;
        if (!m_ui->AskExportStep(first.GetXMax(), first.GetDel(),
                                 kx::CData::CountPoints(first.GetNFP(), first.GetNLP()), chosen))
            return;
        if (!(chosen > 0.0) || !std::isfinite(chosen))
            return;
        step = chosen;
    }

    m_errors.clear();
    // Held through a pointer so it can be released before the error list is shown.
    auto wait = std::make_unique<CUiWaitCursor>(m_ui);
    // Copies on the common step; the held signals change only when all of this succeeds.
    std::vector<kx::CNSignalPtr> ready;
    bool changed = false;
    bool ok = true;
    // The first failed interpolation stops the loop. The partial ready list is then discarded, and
    // the held signals stay as they were.
    for (const kx::CNSignalPtr &signal : m_signals) {
        auto copy = std::make_shared<kx::CNSignal>(*signal);
        if (!SameStep(copy->GetDel(), step)) {
            try {
                copy->Interpolate(step);
                copy->SetModified(true);
                changed = true;
            } catch (const std::exception &e) {
                m_errors.push_back(copy->GetFileName() + ": " + e.what());
                ok = false;
                break;
            }
        }
        ready.push_back(std::move(copy));
    }
    if (ok) {
        std::vector<std::string> names;
        for (std::size_t k = 0; k < ready.size(); ++k)
            names.push_back(k < m_selectedFiles.size() ? m_selectedFiles[k]->GetFileName() : ready[k]->GetFileName());
        std::string error;
        ok = WriteImageExpress(path, names, ready, step, error);
        if (!ok)
            m_errors.push_back(error);
    }
    wait.reset();
    if (ok) {
        SetOutputDir(FolderOf(path));
        if (changed) {
            // Held signals are swapped for the resampled copies only when at least one was
            // resampled and the file was written.
            m_signals = std::move(ready);
            Refresh(false);
        }
        ListAgainAfterWriting(FolderOf(path));
    }
    ShowErrorList();
}

// ---- Copy Data ---------------------------------------------------------------

std::string CPelloraDoc::CopyDataText() const
{
    std::string out;
    // Each path is followed by a tab so it spans that signal's time and value columns: paths "a"
    // and "b" give "a\t\tb\t\r\n".
    if (m_columnHeaders) {
        for (std::size_t k = 0; k < m_signals.size(); ++k) {
            const std::string path =
                k < m_selectedFiles.size() ? m_selectedFiles[k]->GetPathName() : m_signals[k]->GetPathName();
            out += (k ? "\t" : "") + path + "\t";
        }
        out += "\r\n";
    }
    // The row count is that of the longest signal. The reserve guesses 24 bytes per pair plus the
    // separators.
    std::size_t rows = 0;
    std::size_t total = 0;
    for (const kx::CNSignalPtr &signal : m_signals) {
        rows = std::max(rows, SampleCount(*signal));
        total += SampleCount(*signal);
    }
    out.reserve(out.size() + total * 24 + rows * (2 + m_signals.size() * 2));
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t k = 0; k < m_signals.size(); ++k) {
            const kx::CNSignal &s = *m_signals[k];
            if (k)
                out += '\t';
            // A signal that has run out still emits one tab, so later signals stay in their
            // columns. Values use six fixed decimals, unlike the shortest text in ASCII files.
            if (i < SampleCount(s)) {
                AppendFixed(out, s.GetX()[i]);
                out += '\t';
                AppendFixed(out, s.GetY()[i]);
            } else {
                out += '\t';
            }
        }
        out += "\r\n";
    }
    return out;
}

void CPelloraDoc::OnCopyData()
{
    if (m_batchRunning)
        return;
    if (m_signals.empty() || !m_ui)
        return;
    bool ok = false;
    {
        CUiWaitCursor wait(m_ui);
        // The text is built inside the wait-cursor scope; the failure message appears after the
        // cursor is restored.
        ok = m_ui->PutTextOnClipboard(CopyDataText());
    }
    if (!ok)
        m_ui->ShowMessage("Failure to put the data on the clipboard.", IPelloraUi::Icon::Exclamation);
}

// ---- hit lists ---------------------------------------------------------------

bool CPelloraDoc::WriteHitList(const std::vector<std::string> &lines)
{
    // Nothing is asked for an empty list. The dialog returns the path and whether to append to it.
    if (lines.empty() || !m_ui)
        return false;
    std::string path;
    bool append = false;
    if (!m_ui->ChooseHitListFile(GetOutputDir(), path, append))
        return false;
    std::string text;
    std::error_code ec;
    // Appending reads the old content and rewrites the whole file. A missing final newline is
    // added, so old "a.dat" plus "b.dat" gives "a.dat\nb.dat\n". Appending to a file that does not
    // exist just writes the new lines.
    if (append && fs::is_regular_file(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        // A file that cannot be opened leaves failbit set without eof, so it is reported here.
        if (!in.good() && !in.eof()) {
            m_ui->ShowMessage("Failure to open file: " + path + " for reading.", IPelloraUi::Icon::Exclamation);
            return false;
        }
        text = old.str();
        if (!text.empty() && text.back() != '\n')
            text += '\n';
    }
    for (const std::string &line : lines)
        text += line + "\n";
    QString error;
    if (!kxres::WriteTextFile(ToQ(path), text, &error)) {
        m_ui->ShowMessage(error.toStdString(), IPelloraUi::Icon::Exclamation);
        return false;
    }
    SetOutputDir(FolderOf(path));
    ListAgainAfterWriting(FolderOf(path));
    return true;
}

void CPelloraDoc::OnSaveAsHitList()
{
    if (m_batchRunning)
        return;
    std::vector<std::string> lines;
    // Every listed name is resolved to a full path; the selected-only variant uses the selected
    // files' own path names.
    for (const std::string &name : m_fileNames)
        lines.push_back(FullPathOf(name));
    WriteHitList(lines);
}

void CPelloraDoc::OnSaveSelectedAsHitList()
{
    if (m_batchRunning)
        return;
    std::vector<std::string> lines;
    for (const CFilePtr &file : m_selectedFiles)
        lines.push_back(file->GetPathName());
    WriteHitList(lines);
}

// ---- Create X-Y Signal -------------------------------------------------------

namespace {

double MeanSpacing(const kx::CData &s)
{
    const std::vector<double> &x = s.GetX();
    // Average gap between first and last time: times 0, 0.1 and 0.3 give 0.15. Fewer than 2 times
    // give 0.
    return x.size() < 2 ? 0.0 : (x.back() - x.front()) / static_cast<double>(x.size() - 1);
}

std::string TimeRangeText(const kx::CData &s, const std::string &name)
{
    std::ostringstream text;
    const std::vector<double> &x = s.GetX();
    text << name;
    if (x.empty())
        text << " (no times)";
    else
        text << " (" << x.front() << " to " << x.back() << " " << s.GetXUnits() << ")";
    return text.str();
}

std::string XYNoCommonTimes(const kx::CData &a, const kx::CData &b, const std::array<std::string, 2> &names)
{
    return TimeRangeText(a, names[0]) + " and " + TimeRangeText(b, names[1]) +
           " share no times: their samples cannot be paired";
}

// Why the samples of a and b cannot be paired by time; empty when they can.
std::string XYPairingProblem(const kx::CData &a, const kx::CData &b, const std::array<std::string, 2> &names)
{
    // Checks a and then b, and returns the first problem found. Overlap must be strict: a over
    // 0..1 and b over 1..2 give start 1 and end 1, which means no shared times. A NaN end point
    // also fails this test.
    for (const kx::CData *s : {&a, &b}) {
        const std::string &name = names[s == &a ? 0 : 1];
        if (s->GetX().size() < 2 || s->GetY().size() < 2)
            return name + " has fewer than 2 points: its samples cannot be paired";
        if (kx::TimesGoBackwards(s->GetX()))
            return name + ": " + kx::kTimesNotIncreasing;
    }
    const double start = std::max(a.GetX().front(), b.GetX().front());
    const double end = std::min(a.GetX().back(), b.GetX().back());
    if (!(end > start))
        return XYNoCommonTimes(a, b, names);
    return {};
}

} // namespace

// Works on copies of exactly two signals: checks they overlap, gives both a constant and equal
// step, cuts them to the shared point range, checks the times pair up, and lets the user pick the
// X signal. The other copy then becomes an X-Y signal whose X values are the chosen signal's
// samples. Held signals change only at the end.
void CPelloraDoc::OnCreateXYSignal()
{
    if (m_batchRunning)
        return;
    if (!m_ui)
        return;
    m_errors.clear();
    if (m_signals.size() != 2 || m_selectedFiles.size() != 2) {
        m_errors.push_back("Create an X-Y sigbal needs 2 Y signals only");
        ShowErrorList();
        return;
    }
    std::array<kx::CNSignalPtr, 2> copies{std::make_shared<kx::CNSignal>(*m_signals[0]),
                                          std::make_shared<kx::CNSignal>(*m_signals[1])};
    const std::array<std::string, 2> names{m_selectedFiles[0]->GetFileName(), m_selectedFiles[1]->GetFileName()};
    // Adds an optional reason and a closing line, then shows the list. It returns void, so it can
    // end the command through return fail(...).
    const auto fail = [this](const std::string &why) {
        if (!why.empty())
            m_errors.push_back(why);
        m_errors.push_back("Fail to create an X-Y sigbal.");
        ShowErrorList();
    };
    try {
        const auto resample = [&](std::size_t which, double step) {
            kx::CNSignal &s = *copies[which];
            s.Interpolate(step);
            // The copy has already been interpolated when the user is asked. Cancelling returns
            // false, which aborts the command.
            if (s.GetNLP() - s.GetNFP() > 24999 &&
                !m_ui->AskOkCancel(names[which] +
                                   " is resampled to more than 25000 points.\nContinue the processing or not? "))
                return false;
            return true;
        };
        // Samples are paired by time: the records must share some.
        if (const std::string why = XYPairingProblem(*copies[0], *copies[1], names); !why.empty())
            return fail(why);
        double d0 = copies[0]->GetDel();
        double d1 = copies[1]->GetDel();
        // A record without a constant step takes the other's (or the finer of their spacings).
        const bool stepped0 = copies[0]->HasConstantStep();
        const bool stepped1 = copies[1]->HasConstantStep();
        if (!stepped0 || !stepped1) {
            // A stepped record lends its step to the other. With steps 0.001 and irregular times,
            // the irregular one goes to 0.001. With both irregular and mean spacings 0.002 and
            // 0.0015, both go to 0.0015.
            const double common = stepped0 ? d0 : stepped1 ? d1 : std::min(MeanSpacing(*copies[0]), MeanSpacing(*copies[1]));
            for (std::size_t k = 0; k < 2; ++k)
                if (!copies[k]->HasConstantStep() && !resample(k, common))
                    return fail({});
            d0 = copies[0]->GetDel();
            d1 = copies[1]->GetDel();
        }
        // The coarser record is resampled onto the finer step: d0 = 0.002 and d1 = 0.001 resample
        // copy 0 to 0.001. Differences up to 1e-7 count as equal.
        if (d0 - d1 > 1e-7 && !resample(0, d1))
            return fail({});
        if (d1 - d0 > 1e-7 && !resample(1, d0))
            return fail({});
        // Shared point-number range: first points 0 and 100 with last points 500 and 300 give
        // 100..300. At least two points are required.
        const std::int32_t first = std::max(copies[0]->GetNFP(), copies[1]->GetNFP());
        const std::int32_t last = std::min(copies[0]->GetNLP(), copies[1]->GetNLP());
        if (last - first < 1)
            return fail(XYNoCommonTimes(*copies[0], *copies[1], names));
        for (const kx::CNSignalPtr &s : copies) {
            if (s->GetNFP() != first || s->GetNLP() != last)
                s->TruncateByIndex(first, last);
        }
        // Paired samples lie within half a step of each other.
        const std::vector<double> &t0 = copies[0]->GetX();
        const std::vector<double> &t1 = copies[1]->GetX();
        // With step 0.001, times 0.1000 and 0.1004 pair, while 0.1000 and 0.1006 do not.
        const double half = 0.5 * std::max(copies[0]->GetDel(), copies[1]->GetDel());
        for (std::size_t i = 0; i < std::min(t0.size(), t1.size()); ++i)
            if (!(std::fabs(t0[i] - t1[i]) <= half))
                return fail(XYNoCommonTimes(*copies[0], *copies[1], names));
        int xIndex = 0;
        if (!m_ui->SelectXYAxes(names, {copies[0]->GetXUnits(), copies[1]->GetXUnits()}, xIndex))
            return fail({});
        // Any index other than 1 is treated as 0.
        xIndex = xIndex == 1 ? 1 : 0;
        const kx::CNSignal &x = *copies[static_cast<std::size_t>(xIndex)];
        kx::CNSignal &xy = *copies[static_cast<std::size_t>(1 - xIndex)];
        // The chosen signal's samples become the X values, and the other signal's samples the Y
        // values, up to the shorter length.
        const std::size_t n = std::min(x.GetY().size(), xy.GetY().size());
        std::vector<double> xs(x.GetY().begin(), x.GetY().begin() + static_cast<std::ptrdiff_t>(n));
        std::vector<double> ys(xy.GetY().begin(), xy.GetY().begin() + static_cast<std::ptrdiff_t>(n));
        // A step of 0 marks the X values as not evenly spaced times; the X units and type come
        // from the chosen signal's samples.
        xy.SetDel(0.0);
        xy.SetXUnits(x.GetYUnits());
        xy.SetXType(x.GetYType());
        xy.SetFCut(100.0);
        // The class its header now gives, as the file read back has it.
        xy.SetFilterClass(kx::ChannelClassFromFrequencies(xy.GetPreFil(), xy.GetFCut()));
        xy.SetTstSrc("Computation");
        xy.SetStatus("COMPUTED");
        xy.SetAxis("UN");
        xy.SetSenAtt("UNKN");
        xy.SetXYData(xs, ys);
        xy.UpdateMinMax();
        xy.SetModified(true);

        // Only the X-Y signal and its selected file remain. An exception before this point leaves
        // both lists unchanged.
        const std::size_t keep = static_cast<std::size_t>(1 - xIndex);
        m_signals = {copies[keep]};
        m_selectedFiles = {m_selectedFiles[keep]};
    } catch (const std::exception &e) {
        return fail(e.what());
    }
    // Reached only on success; every failure returns through fail first.
    Refresh(false);
}

} // namespace pellora
