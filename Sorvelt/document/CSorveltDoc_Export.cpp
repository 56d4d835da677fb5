// Writing the curves: UDS-1992 files one by one, ASCII text, clipboard text, and the
// conversion of chosen parameters and channels straight from the file.

#include "Sorvelt/document/CSorveltDoc.h"

#include "Sorvelt/core/CurveBuilder.h"
#include "Sorvelt/core/ListSyntax.h"
#include "Sorvelt/core/MadymoFile.h"
#include "Sorvelt/core/UdsConversion.h"
#include "platform/CSettings.h"
#include "shared_ui/kit/FolderExport.h"
#include "shared_ui/kit/TextFileWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace sorvelt {

namespace fs = std::filesystem;

namespace {

bool EndsWithTxt(const std::string &path)
{
    // The extension test ignores case: "a.TXT" counts. Names shorter than four characters never
    // do.
    if (path.size() < 4)
        return false;
    std::string end = path.substr(path.size() - 4);
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return end == ".txt";
}

std::string Significant6(double value)
{
    std::ostringstream text;
    // The classic locale keeps '.' as the decimal point whatever the user's locale. The stream's
    // default precision gives six significant digits.
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

// Shows the name of the file each finished target wrote.
class FileNameProgress : public kxres::IProgress {
public:
    // Holds references only, so the targets must outlive it, as they do in OnConvertToUds.
    FileNameProgress(kxres::IProgress &inner, const std::vector<kxres::CExportTarget> &targets)
        : m_inner(inner)
        , m_targets(targets)
    {}
    bool Step(int done, const std::string &) override
    {
        // done counts finished targets, so index done - 1 is the file just written; done = 3 names
        // targets[2]. A done of 0 maps to index 0, and an index past the end gives an empty name.
        const std::size_t k = done > 0 ? std::size_t(done - 1) : 0;
        return m_inner.Step(done, k < m_targets.size() ? fs::path(m_targets[k].path).filename().string() : "");
    }
    bool IsCancelled() const override { return m_inner.IsCancelled(); }

private:
    kxres::IProgress &m_inner;
    const std::vector<kxres::CExportTarget> &m_targets;
};

} // namespace

void CSorveltDoc::SetOutputDirFromPath(const std::string &path)
{
    const std::string folder = fs::path(path).parent_path().string();
    // A bare file name has no parent, and the previous OutputDir is kept.
    if (!folder.empty())
        m_settings->SetString("OutputDir", folder);
}

bool CSorveltDoc::CurvesShareX() const
{
    // X vectors must match exactly, element by element; an empty curve list counts as sharing.
    for (const CSignal &c : m_curves)
        if (c.Signal().GetX() != m_curves.front().Signal().GetX())
            return false;
    return true;
}

void CSorveltDoc::OnSaveToUds()
{
    if (m_curves.empty() || !m_ui)
        return;
    std::vector<std::string> failures;
    std::vector<std::pair<std::string, double>> resampled;
    bool changed = false;
    // One save dialog per curve; Cancel skips only that curve. Failures and the resample note are
    // collected and shown together at the end.
    for (std::size_t i = 0; i < m_curves.size(); ++i) {
        char title[64];
        // The dialog titles number the curves from 0.
        std::snprintf(title, sizeof title, "Save UDS File #%zu As", i);
        std::string path;
        if (!m_ui->ChooseSaveFile({title, "", "uds", GetOutputDir(), ""}, path))
            continue;
        kxres::CUiWaitCursor wait(m_ui);
        // Nothing that is not a finite number is written as one.
        const std::string nonFinite = NonFiniteSamples(m_curves[i].Signal());
        if (!nonFinite.empty()) {
            failures.push_back(path + ": not written, " + m_curves[i].Name() + ": " + nonFinite);
            continue;
        }
        // The chart draws the curves as they are: a new step goes into a copy, taken after.
        CSignal curve = m_curves[i];
        const double stepBefore = curve.Signal().GetDel();
        StepNote note;
        // A curve that cannot be put on a constant step is skipped with the refusal text.
        if (!MakeUniformStep(curve.Signal(), note)) {
            failures.push_back(path + ": not written, " + note.refusal);
            continue;
        }
        // A positive fromStep means the curve was resampled; these are gathered for one summary
        // line.
        if (note.fromStep > 0.0)
            resampled.emplace_back(curve.Name(), note.fromStep);
        // The copy replaces the shown curve only when its step changed, so the chart then shows
        // the curve as written.
        if (curve.Signal().GetDel() != stepBefore) {
            m_curves[i] = std::move(curve);
            changed = true;
        }
        try {
            m_curves[i].Signal().SaveToUDSFile(path);
            // OutputDir moves only after a successful write.
            SetOutputDirFromPath(path);
        } catch (const std::exception &e) {
            failures.push_back(path + ": " + e.what());
        }
    }
    // One AfterChange after the loop covers every curve replaced.
    if (changed)
        AfterChange();
    const std::string smallest = SmallestStepNote(resampled);
    if (!smallest.empty())
        failures.push_back(smallest);
    if (!failures.empty())
        m_ui->ShowErrorList(failures);
}

void CSorveltDoc::OnSaveToAscii()
{
    // At least two points, a shared time axis and finite values are all checked before the dialog,
    // so no path is asked for in vain. The checks throw and leave the report to the caller.
    if (m_curves.empty() || m_pointsPerCurve < 2 || !m_ui)
        return;
    if (!CurvesShareX())
        throw std::logic_error("The curves do not share one time axis; save them as UDS files or copy "
                               "their data instead.");
    std::string nonFinite;
    for (const CSignal &c : m_curves) {
        const std::string cause = NonFiniteSamples(c.Signal());
        if (!cause.empty())
            nonFinite += "\n" + c.Name() + ": " + cause;
    }
    if (!nonFinite.empty())
        throw std::logic_error("Not saved: curves hold values that are not finite numbers." + nonFinite);
    std::string path;
    if (!m_ui->ChooseSaveFile({"Save ASCII File as", "", "txt", GetOutputDir(), ""}, path))
        return;
    path = TrimBlanks(path);
    if (path.empty())
        return;
    // "run1" becomes "run1.txt"; "run1.TXT" is kept as it is.
    if (!EndsWithTxt(path))
        path += ".txt";

    kxres::CUiWaitCursor wait(m_ui);
    const auto &x = m_curves.front().Signal().GetX();
    std::string text;
    // One row per X of the first curve. Each curve adds a tab, then its Y if it has one, so a
    // shorter curve leaves empty fields and the columns stay aligned.
    for (std::size_t i = 0; i < x.size(); ++i) {
        text += Significant6(x[i]);
        for (const CSignal &c : m_curves) {
            const auto &y = c.Signal().GetY();
            text += '\t';
            if (i < y.size())
                text += Significant6(y[i]);
        }
        text += '\n';
    }
    QString error;
    if (!kxres::WriteTextFile(QString::fromStdString(path), text, &error))
        throw std::runtime_error(error.toStdString());
    SetOutputDirFromPath(path);
}

void CSorveltDoc::OnCopyData()
{
    if (!m_loaded || m_curves.empty() || m_pointsPerCurve < 1 || !m_ui)
        return;
    kxres::CUiWaitCursor wait(m_ui);
    std::size_t lines = 0;
    for (const CSignal &c : m_curves)
        lines = std::max(lines, std::min(c.Signal().GetX().size(), c.Signal().GetY().size()));
    std::string text;
    char pair[128];
    for (std::size_t i = 0; i < lines; ++i) {
        for (std::size_t k = 0; k < m_curves.size(); ++k) {
            const auto &x = m_curves[k].Signal().GetX();
            const auto &y = m_curves[k].Signal().GetY();
            // A curve that has ended leaves its two columns empty.
            if (i < x.size() && i < y.size())
                std::snprintf(pair, sizeof pair, k == 0 ? "%f\t%f" : "\t%f\t%f", x[i], y[i]);
            else
                std::snprintf(pair, sizeof pair, k == 0 ? "\t" : "\t\t");
            text += pair;
        }
        text += "\r\n";
    }
    if (!m_ui->PutTextOnClipboard(text))
        throw std::runtime_error("The data could not be placed on the clipboard.");
}

void CSorveltDoc::OnConvertToUds()
{
    if (!m_loaded || !m_ui)
        return;
    CConvertValues values;
    // The defaults select everything: 3 parameters give "1-3".
    values.parameters = "1-" + std::to_string(m_parameterNames.size());
    values.channels = "1-" + std::to_string(m_channelNames.size());
    values.header = m_name + "_" + m_secondName;
    values.folder = GetOutputDir();
    if (!m_ui->EditConvert(values))
        return;
    // A relative folder is taken from the folder Sorvelt runs in, now, and kept so.
    std::string folder = TrimBlanks(values.folder);
    if (!folder.empty()) {
        std::error_code ec;
        const fs::path absolute = fs::absolute(folder, ec);
        if (!ec)
            folder = absolute.lexically_normal().string();
    }
    // The folder is stored before the lists are checked, so it is remembered even when the request
    // is then refused.
    m_settings->SetString("OutputDir", folder);

    // Each list is parsed against its count; the parser's error comes back prefixed with the
    // list's name.
    const IndexList parameters = ParseIndexList(values.parameters, m_parameterNames.size());
    if (!parameters.ok)
        throw std::invalid_argument("Parameters: " + parameters.error);
    const IndexList channels = ParseIndexList(values.channels, m_channelNames.size());
    if (!channels.ok)
        throw std::invalid_argument("Channels: " + channels.error);

    ConversionRequest request;
    request.parameters = parameters.selected;
    request.channels = channels.selected;
    request.folder = folder;
    request.header = values.header;
    const std::vector<ConversionTarget> files = ConversionTargets(request);
    if (files.empty())
        throw std::invalid_argument("The lists select no parameter and channel of this file.");
    // The folder is checked before any file is written.
    const std::string folderProblem = CheckOutputFolder(request.folder);
    if (!folderProblem.empty())
        throw std::invalid_argument(folderProblem);

    std::vector<std::string> paths;
    std::vector<std::string> names;
    for (const ConversionTarget &file : files) {
        paths.push_back(file.path);
        // Names are one-based: parameter index 1 and channel index 4 give "P2-C5".
        names.push_back("P" + std::to_string(file.parameter + 1) + "-C" + std::to_string(file.channel + 1));
    }
    std::vector<std::string> errors;
    // Planning may add its own lines to errors. Each target's item indexes back into files.
    const std::vector<kxres::CExportTarget> targets = kxres::PlanFolderExport(paths, names, *m_ui, errors);
    // One step slot per file, filled by the writer through a reference and indexed by target.item,
    // so each file's resample step can be reported afterwards.
    std::vector<double> fromSteps(files.size(), 0.0);
    {
        // The progress object lives only in this block, so it is gone before the error list is
        // shown.
        const auto progress = m_ui->BeginProgress("Converting to UDS", "Converting...", static_cast<int>(targets.size()));
        // The bar names the file last written.
        FileNameProgress named(*progress, targets);
        const std::vector<std::string> failures = kxres::WriteFolderExport(
            targets,
            [&](const kxres::CExportTarget &target) {
                const ConversionTarget &file = files[target.item];
                // Conversion reads straight from m_reader, so the shown curves and any operations
                // on them do not affect the files.
                return WriteConvertedCurve(*m_reader, file.parameter, file.channel, file.path, fromSteps[target.item]);
            },
            &named, kConversionWorkers);
        errors.insert(errors.end(), failures.begin(), failures.end());
    }
    std::vector<std::pair<std::string, double>> resampled;
    for (std::size_t k = 0; k < files.size(); ++k)
        if (fromSteps[k] > 0.0)
            resampled.emplace_back(fs::path(files[k].path).filename().string(), fromSteps[k]);
    const std::string smallest = SmallestStepNote(resampled);
    if (!smallest.empty())
        errors.push_back(smallest);
    if (!errors.empty())
        m_ui->ShowErrorList(errors);
}

} // namespace sorvelt
