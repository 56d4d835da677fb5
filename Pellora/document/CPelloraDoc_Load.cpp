// Pellora's document: loading the selected signals and building the plot data and texts.

#include "Pellora/document/CPelloraDoc.h"

#include "Pellora/document/FileListNames.h"
#include "Pellora/document/NumberText.h"
#include "platform/CSettings.h"
#include "signal/CPoints.h"
#include "signal/CTextLineReader.h"
#include "signal/CUDSFile.h"
#include "signal/LoadWarnings.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_set>

namespace pellora {

namespace fs = std::filesystem;

namespace {

// Built titles include sensor text of any length, so they are cut to 240 characters.
constexpr std::size_t MaxBuiltTitleLength = 240;

// A word counts as a number only when ParseLine reads exactly one value from it.
bool IsNumber(std::string_view word)
{
    double values[3];
    return kx::syntax::ParseLine(word, values) == 1;
}

// Why a points text was refused: the first line that is not one to three numbers (or
// has fewer than the lines before it), shown as it stands. Empty when none is found.
std::string PointsProblem(const std::string &path)
{
    // Line by line with a bound: a file of no line ends is never held whole.
    constexpr std::size_t kLongestShown = std::size_t{1} << 16;
    // The fclose deleter closes the file on every return. A null pointer is never passed to it.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(nullptr, &std::fclose);
    try {
        // When OpenRegular throws or gives null, the result is empty, so the caller keeps the
        // reader's own cause.
        file.reset(kx::CTextLineReader::OpenRegular(path));
    } catch (const std::exception &) {
        return {};
    }
    if (!file)
        return {};
    kx::CTextLineReader reader(file.get(), path, kLongestShown);
    std::string_view line;
    int columns = 0;
    for (std::size_t number = 1;; ++number) {
        try {
            if (!reader.Next(line))
                break;
        } catch (const std::logic_error &) {
            return "line " + std::to_string(number) + " is longer than " + std::to_string(kLongestShown) +
                   " characters; a points text holds one to three numbers a line";
        }
        // A blank line ends the scan with no problem found.
        if (kx::syntax::IsBlankLine(line))
            return {};
        double values[3];
        const int n = kx::syntax::ParseLine(line, values);
        const std::string where = "line " + std::to_string(number);
        // The column count may grow but never shrink. Lines of 1, 2, 2 and 3 numbers pass; a line
        // of 2 after 3 gives "line N holds 2 numbers after lines of 3".
        if (n > 0 && n >= columns) {
            columns = n;
            continue;
        }
        if (n > 0)
            return where + " holds " + std::to_string(n) + (n == 1 ? " number" : " numbers") + " after lines of " +
                   std::to_string(columns);
        // ParseLine read nothing here, so the line is split on blanks and commas to find the word
        // it rejected.
        std::vector<std::string_view> words;
        std::string_view rest(line);
        while (!rest.empty()) {
            const std::size_t start = rest.find_first_not_of(" \t\v\f,");
            if (start == std::string_view::npos)
                break;
            rest.remove_prefix(start);
            const std::size_t end = std::min(rest.find_first_of(" \t\v\f,"), rest.size());
            words.push_back(rest.substr(0, end));
            rest.remove_prefix(end);
        }
        for (std::string_view word : words) {
            if (!IsNumber(word)) {
                // At most 40 characters are shown, with control and non-ASCII bytes replaced by
                // '?', so the message stays printable. "..." marks a cut.
                std::string shown(word.substr(0, 40));
                for (char &c : shown)
                    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
                        c = '?';
                return where + ": \"" + shown + (word.size() > 40 ? "..." : "") +
                       "\" is not a number; a points text holds one to three numbers a line";
            }
        }
        // Every word parsed as a number, so the count itself is the fault, for example four
        // numbers on one line.
        return where + " holds " + std::to_string(words.size()) +
               " numbers; a points text holds one to three numbers a line";
    }
    return {};
}

std::string AxisLabel(const std::string &type, const std::string &units, const char *noType, const char *noUnits)
{
    // Each empty part takes its fallback. An empty type with units "mm" and noType "Unknown Y
    // Type" gives "Unknown Y Type - mm".
    return (type.empty() ? std::string(noType) : type) + " - " + (units.empty() ? std::string(noUnits) : units);
}

} // namespace

kx::CNSignalPtr CPelloraDoc::LoadUdsSignal(const kx::CFile &file)
{
    auto signal = std::make_shared<kx::CNSignal>();
    // A failure in LoadUDSFile propagates to LoadFile, which then tries the points reader.
    signal->LoadUDSFile(file.GetPathName());
    signal->SetFileName(file.GetFileName());
    signal->SetDirectory(file.GetDirectory());
    signal->SetPathName(file.GetPathName());
    // The criterion programs' branch check reads the direction.
    signal->SetDirection(signal->GetAxis());
    return signal;
}

void CPelloraDoc::NoteNothingToDraw(const kx::CFile &file, LoadResult &result)
{
    // A file read whole may still give no curve.
    const std::size_t points = result.signal->GetYCount();
    if (points < 2)
        result.errors.push_back(FileError(file.GetPathName(), "holds " + std::to_string(points) +
                                                                  (points == 1 ? " point" : " points") +
                                                                  ": nothing to draw, a curve needs two"));
}

// The UDS reader is tried first, then the points reader. A null result.signal means failure, while
// errors beside a signal are warnings.
CPelloraDoc::LoadResult CPelloraDoc::LoadFile(const kx::CFile &file)
{
    LoadResult result;
    std::string udsError;
    try {
        result.signal = LoadUdsSignal(file);
        kx::AddLoadWarnings(result.errors, file.GetPathName(), *result.signal);
        NoteNothingToDraw(file, result);
        return result;
    } catch (const std::exception &e) {
        udsError = e.what();
    }
    // A UDS-1992 file by its first record is refused for its own fault only.
    if (kx::CUDSFile::IsUDS1992File(file.GetPathName())) {
        result.errors.push_back(FileError(file.GetPathName(), udsError));
        return result;
    }
    try {
        auto signal = std::make_shared<kx::CNSignal>();
        signal->ReadPointsFile(file.GetDirectory(), file.GetFileName());
        result.signal = std::move(signal);
    } catch (const std::exception &e) {
        // One line: the points reader's cause, with the line it could not read.
        const std::string path = file.GetPathName();
        std::string cause = e.what();
        // rfind at position 0 is a prefix test. Only a parse failure gets the line detail, and
        // only when PointsProblem finds a line to name.
        if (cause.rfind("Failure to parse the file:", 0) == 0) {
            const std::string problem = PointsProblem(path);
            if (!problem.empty())
                cause = "neither a UDS-1992 file nor a points text: " + problem;
        }
        result.errors.push_back(FileError(path, cause));
        return result;
    }
    NoteNothingToDraw(file, result);
    return result;
}

bool CPelloraDoc::LoadFiles(const std::vector<CFilePtr> &files)
{
    // An empty list returns true at once, without touching the batch flag.
    bool ok = true;
    m_cancelledLoad.clear();
    if (files.empty())
        return ok;
    // The other commands wait for the load; Cancel (or closing the window) stops it
    // after the current file.
    struct Busy {
        bool &flag;
        bool was;
        ~Busy() { flag = was; }
    } busy{m_batchRunning, m_batchRunning};
    m_batchRunning = true;
    m_batchCancel = false;
    const auto started = std::chrono::steady_clock::now();
    m_loadProgress.reset();
    m_loadProgressTotal = static_cast<int>(files.size());
    std::unique_ptr<kxres::IProgress> &progress = m_loadProgress;
    std::size_t done = 0;
    for (const CFilePtr &file : files) {
        LoadResult result = LoadFile(*file);
        // A loaded file may still leave a warning to show.
        ok = ok && result.signal && result.errors.empty();
        m_errors.insert(m_errors.end(), result.errors.begin(), result.errors.end());
        if (result.signal) {
            m_selectedFiles.push_back(file);
            m_signals.push_back(std::move(result.signal));
        } else {
            // Failed paths are remembered so that SelectFiles does not retry them.
            m_failedPaths.insert(file->GetPathName());
        }
        // The last file breaks out before a progress step. So done < size afterwards means only
        // that the loop was stopped.
        if (++done == files.size())
            break;
        // The progress window is created only once LoadOutlastsDelay predicts a long load. A false
        // from Step, or a set m_batchCancel, stops the loop after the current file.
        if (!progress && m_ui && LoadOutlastsDelay(started, done, files.size()))
            progress = m_ui->BeginProgress("Loading Files", "Loading...", static_cast<int>(files.size()));
        const bool goOn = !progress || progress->Step(static_cast<int>(done), std::string());
        if (!goOn || m_batchCancel)
            break;
    }
    if (done < files.size()) {
        // For 10 files stopped after 4, with nothing selected before and none failed, this reads
        // "the 4 files loaded stay selected; the other 6 were not loaded."
        m_cancelledLoad = "Loading cancelled: the " + std::to_string(m_signals.size()) +
                          " files loaded stay selected; the other " + std::to_string(files.size() - done) +
                          " were not loaded.";
        ok = false;
    }
    return ok;
}

// With a 2 s delay, after 0.3 s and 3 of 30 files, 0.3 × 30 / 3 = 3 s ≥ 2 s, so the window shows.
// Before 0.2 s the pace is not trusted.
bool CPelloraDoc::LoadOutlastsDelay(std::chrono::steady_clock::time_point started, std::size_t done,
                                    std::size_t total) const
{
    const auto elapsed = std::chrono::steady_clock::now() - started;
    if (elapsed >= m_progressDelay)
        return true;
    // Once a tenth of the delay has passed the pace so far tells the rest.
    if (done == 0 || elapsed < m_progressDelay / 10)
        return false;
    return elapsed * static_cast<double>(total) / static_cast<double>(done) >= m_progressDelay;
}

// Paths are made absolute. Files already loaded and still wanted keep their order and signal
// without a reload, and new ones follow in request order. Duplicates are ignored.
bool CPelloraDoc::SelectFiles(const std::vector<std::string> &paths)
{
    if (m_batchRunning)
        return false;
    m_errors.clear();
    std::vector<std::string> wanted;
    wanted.reserve(paths.size());
    for (const std::string &path : paths)
        wanted.push_back(pellora::AbsolutePath(path));
    const std::unordered_set<std::string> wantedSet(wanted.begin(), wanted.end());

    // Files still selected keep their place and their signal.
    std::vector<CFilePtr> keptFiles;
    std::vector<kx::CNSignalPtr> keptSignals;
    std::unordered_set<std::string> held;
    for (std::size_t i = 0; i < m_selectedFiles.size(); ++i) {
        const std::string &path = m_selectedFiles[i]->GetPathName();
        if (wantedSet.count(path) && held.insert(path).second) {
            keptFiles.push_back(m_selectedFiles[i]);
            // A signal is copied only when one exists at that index, so files and signals stay
            // paired.
            if (i < m_signals.size())
                keptSignals.push_back(m_signals[i]);
        }
    }
    // Failed files are tried again once they were deselected.
    std::set<std::string> stillFailed;
    for (const std::string &path : m_failedPaths) {
        if (wantedSet.count(path))
            stillFailed.insert(path);
    }
    m_failedPaths = std::move(stillFailed);
    std::vector<CFilePtr> added;
    for (const std::string &path : wanted) {
        // A path that failed before and is still wanted is skipped rather than read again.
        if (m_failedPaths.count(path) || !held.insert(path).second)
            continue;
        auto file = std::make_shared<kx::CFile>();
        try {
            file->SetPathName(path);
            added.push_back(std::move(file));
        } catch (const std::exception &e) {
            m_errors.push_back(FileError(path, e.what()));
        }
    }
    m_selectedFiles = std::move(keptFiles);
    m_signals = std::move(keptSignals);

    // The wait cursor shows only when something is to be read, and it ends before EndLoad shows
    // any message.
    std::optional<CUiWaitCursor> wait;
    if (!added.empty())
        wait.emplace(m_ui);
    const bool ok = LoadFiles(added) && m_errors.empty();
    wait.reset();
    return EndLoad(ok);
}

bool CPelloraDoc::LoadSelectedFiles()
{
    if (m_selectedFiles.empty())
        return false;
    // The moved-from vector is cleared explicitly so that LoadFiles starts from empty lists. Every
    // file is read again in the same order.
    const std::vector<CFilePtr> files = std::move(m_selectedFiles);
    m_selectedFiles.clear();
    m_signals.clear();
    const bool ok = LoadFiles(files);
    return EndLoad(ok);
}

bool CPelloraDoc::EndLoad(bool ok)
{
    {
        // A load long enough for a progress window keeps it up while the chart is built
        // and drawn; the other commands still wait.
        const std::unique_ptr<kxres::IProgress> progress = std::move(m_loadProgress);
        struct Busy {
            bool &flag;
            bool was;
            ~Busy() { flag = was; }
        } busy{m_batchRunning, m_batchRunning};
        // While the window shows, commands stay refused. Without a window the flag keeps its
        // earlier value.
        m_batchRunning = progress != nullptr || busy.was;
        if (progress)
            progress->Step(m_loadProgressTotal, "Drawing...");
        RebuildPlot();
        UpdateAllViews(UpdateHint::Plot);
        // Lets the chart draw while the window still shows.
        if (progress)
            progress->Step(m_loadProgressTotal, "Drawing...");
    }
    // The cancel message comes before the error list.
    if (!m_cancelledLoad.empty()) {
        // The list shows what the cancelled load kept selected.
        UpdateAllViews(UpdateHint::FileList);
        if (m_ui)
            m_ui->ShowMessage(m_cancelledLoad, IPelloraUi::Icon::Information);
        m_cancelledLoad.clear();
    }
    // On success the errors are cleared, so warnings from a loaded file are shown only after a
    // failed load.
    if (!ok) {
        ShowErrorList();
        return false;
    }
    m_errors.clear();
    return true;
}

void CPelloraDoc::RebuildPlot()
{
    // Both steps write maxPointCount. The value kept is BuildChartArrays', the largest sample
    // count.
    RecomputeMaxPointCount();
    BuildChartArrays();
    BuildPlotTexts();
}

bool CPelloraDoc::OnReload()
{
    if (m_selectedFiles.empty() || m_batchRunning)
        return false;
    m_errors.clear();
    // Forgetting failed paths makes every selected file be read from disk again.
    m_failedPaths.clear();
    const CUiWaitCursor wait(m_ui);
    return LoadSelectedFiles();
}

bool CPelloraDoc::LoadFileByName(const std::string &name)
{
    // The name is resolved by FullPathOf before loading.
    return LoadAsOnlyFile(FullPathOf(name));
}

std::string CPelloraDoc::GetSingleSelectedPath() const
{
    // Empty unless exactly one file is selected.
    if (m_selectedFiles.size() != 1)
        return {};
    return m_selectedFiles.front()->GetPathName();
}

namespace {

void RecomputeMaxPointCount(const std::vector<kx::CNSignalPtr> &signalList, CPlotData &plot)
{
    int largest = 0;
    for (const kx::CNSignalPtr &signal : signalList)
        largest = std::max(largest, static_cast<int>(kx::CData::CountPoints(signal->GetNFP(), signal->GetNLP())));
    plot.maxPointCount = largest;
}

// The chart draws the signals' own samples: only their count and the longest is kept.
void CountChartCurves(const std::vector<kx::CNSignalPtr> &signalList, CPlotData &plot)
{
    plot.signalCount = static_cast<int>(signalList.size());
    std::size_t largest = 0;
    for (const kx::CNSignalPtr &signal : signalList)
        largest = std::max(largest, signal->GetYCount());
    plot.maxPointCount = static_cast<int>(largest);
}

void MakePlotTexts(const std::vector<kx::CNSignalPtr> &signalList, CPlotData &plot)
{
    plot.signalLabels.clear();
    // With no signals all texts are cleared. With one signal a title is built; with several, each
    // signal gets a label and the title and subtitle are cleared.
    if (signalList.empty()) {
        plot.title.clear();
        plot.subTitle.clear();
        plot.yLabel.clear();
        plot.xLabel.clear();
        return;
    }
    if (signalList.size() == 1) {
        const kx::CNSignal &s = *signalList.front();
        std::string title;
        // Only positive numbers appear. Test 12 and curve 3 give "Test: 12 - Curve Number: 3 - "
        // followed by the sensor text. Neither number gives "Current Plot".
        if (s.GetTstNo() > 0)
            title = "Test: " + std::to_string(s.GetTstNo());
        if (s.GetCurNo() > 0) {
            if (!title.empty())
                title += " - ";
            title += "Curve Number: " + std::to_string(s.GetCurNo()) + " - " + s.GetSenAtt();
        }
        if (title.empty())
            title = "Current Plot";
        plot.title = title.substr(0, MaxBuiltTitleLength);

        double yMin = 0.0, xMin = 0.0, yMax = 0.0, xMax = 0.0;
        // Without extremes the minimum and maximum of Y are used, and both X positions stay 0.
        if (!s.GetYExtremes(yMin, xMin, yMax, xMax)) {
            yMin = s.GetYMin();
            yMax = s.GetYMax();
        }
        plot.subTitle = "Ymin " + ReadableNumber(yMin, 3) + " @ " + ReadableNumber(xMin, 2) + ", Ymax " +
                        ReadableNumber(yMax, 3) + " @ " + ReadableNumber(xMax, 2);
        plot.yLabel = AxisLabel(s.GetYType(), s.GetYUnits(), "Unknown Y Type", "Unknown Y Units");
        plot.xLabel = AxisLabel(s.GetXType(), s.GetXUnits(), "Unknown X Type", "Unknown X Units");
        return;
    }
    plot.title.clear();
    plot.subTitle.clear();
    const kx::CNSignal &first = *signalList.front();
    // The axes show the first signal's units, or "Mixed ..." as soon as any signal differs.
    plot.yLabel = first.GetYUnits();
    plot.xLabel = first.GetXUnits();
    for (const kx::CNSignalPtr &signal : signalList) {
        if (signal->GetYUnits() != first.GetYUnits())
            plot.yLabel = "Mixed Y Axis Units";
        if (signal->GetXUnits() != first.GetXUnits())
            plot.xLabel = "Mixed X Axis Units";
        // A signal with no file name is labelled by its curve number.
        plot.signalLabels.push_back(signal->GetFileName().empty()
                                        ? "Curve Number: " + std::to_string(signal->GetCurNo())
                                        : signal->GetFileName());
    }
}

} // namespace

void CPelloraDoc::RecomputeMaxPointCount()
{
    pellora::RecomputeMaxPointCount(m_signals, m_plot);
}

void CPelloraDoc::BuildChartArrays()
{
    CountChartCurves(m_signals, m_plot);
}

void CPelloraDoc::BuildPlotTexts()
{
    MakePlotTexts(m_signals, m_plot);
}

// Builds the plot data for any signal list without touching m_plot.
CPlotData CPelloraDoc::MakePlotData(const std::vector<kx::CNSignalPtr> &signalList)
{
    CPlotData plot;
    pellora::RecomputeMaxPointCount(signalList, plot);
    CountChartCurves(signalList, plot);
    MakePlotTexts(signalList, plot);
    return plot;
}

} // namespace pellora
