/*
 * Keeps one loaded MADYMO file and the curves built from it, and turns them into what the chart
 * shows. OpenDocument reads into a fresh reader and swaps it in only on success. SetSelection runs
 * Synchronise, which drops curves no longer ticked and builds the missing ones through Build.
 * AfterChange then runs Pack, BuildPlotTexts and an Updated(Plot) in that order. Packed trusts the
 * sizes Pack last stored, so Pack must follow any change to m_curves before the chart arrays are
 * read. The settings object keeps InputDir, OutputDir and SaveZoom between runs.
 */
#include "Sorvelt/document/CSorveltDoc.h"

#include "Sorvelt/core/CurveBuilder.h"
#include "Sorvelt/core/MadymoFile.h"
#include "platform/CSettings.h"
#include "shared_ui/kit/CommandGuard.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace sorvelt {

namespace fs = std::filesystem;

CSorveltDoc::CSorveltDoc(ISorveltUi *ui, const QString &settingsProgram, QObject *parent)
    : QObject(parent)
    , m_ui(ui)
    , m_settings(std::make_unique<kxplatform::CSettings>(settingsProgram))
    , m_reader(std::make_unique<kx::MadymoFile>())
{
    // SaveZoom is stored as an int: any nonzero value means on, and a missing entry defaults to
    // on.
    m_saveZoom = m_settings->GetInt("SaveZoom", 1) != 0;
}

CSorveltDoc::~CSorveltDoc() = default;

std::string CSorveltDoc::GetOutputDir() const
{
    // Falls back to the home folder while no OutputDir has been stored.
    return m_settings->GetString("OutputDir", QDir::homePath().toStdString());
}

std::string CSorveltDoc::GetInputDir() const
{
    return m_settings->GetString("InputDir", QDir::homePath().toStdString());
}

void CSorveltDoc::Message(const std::string &text, ISorveltUi::Icon icon)
{
    // With no UI set, the text is shown nowhere.
    if (m_ui)
        m_ui->ShowMessage(text, icon);
}

void CSorveltDoc::Guard(const std::function<void()> &body)
{
    // The reporter handed to Guarded routes the text through Message, so it shows with the default
    // exclamation icon.
    kxres::Guarded([this](const QString &text) { Message(text.toStdString()); }, body);
}

// Clears only what is built from the file. The reader, the names, m_loaded and the file name are
// reset by OnNewDocument and OpenDocument themselves.
void CSorveltDoc::Clear()
{
    m_selection.clear();
    m_curves.clear();
    m_curveCount = 0;
    m_pointsPerCurve = 0;
    m_labels = CPlotLabels{};
}

bool CSorveltDoc::OnNewDocument()
{
    Clear();
    // A fresh empty reader, with m_loaded false, makes any later Build throw "No file is open"
    // instead of reaching the old file's data.
    m_reader = std::make_unique<kx::MadymoFile>();
    m_channelNames.clear();
    m_parameterNames.clear();
    m_loaded = false;
    m_folder.clear();
    m_name.clear();
    UpdateAllViews(UpdateHint::All);
    return true;
}

void CSorveltDoc::OnFileOpen()
{
    std::string path;
    // Cancel, or having no UI, returns without touching the document.
    if (!m_ui || !m_ui->ChooseOpenFile({"Open MADYMO Data File", "All Files (*.*)", "", GetInputDir(), ""}, path))
        return;
    OpenDocument(path);
}

bool CSorveltDoc::OpenDocument(const std::string &path)
{
    bool opened = false;
    // Guard turns an exception from the body into a message, and opened then stays false.
    Guard([&] {
        // Reading into a separate reader keeps the current file, curves and selection intact if
        // the read fails.
        auto reader = std::make_unique<kx::MadymoFile>();
        bool read = false;
        {
            // The wait cursor is scoped to the read alone, so it is gone before any message box
            // appears.
            kxres::CUiWaitCursor wait(m_ui);
            read = reader->Read(path);
        }
        if (!read) {
            std::string text = "Failure to read the file " + path;
            for (const std::string &line : reader->GetMessages())
                text += "\n" + line;
            Message(text);
            return;
        }
        // Names are fetched and Build later reads m_reader after this Close, so Close must leave
        // the read data reachable.
        reader->Close();
        // Everything of the previous file goes with it.
        Clear();
        m_reader = std::move(reader);
        m_parameterNames = m_reader->GetParameterNames();
        m_channelNames = m_reader->GetChannelNames();
        m_loaded = true;
        const fs::path p(path);
        // A relative name (a command line run in the file's folder) keeps its folder too.
        std::error_code ec;
        // fs::absolute can fail; on an error the path is used as given. lexically_normal drops "."
        // and ".." parts: "run/a.bin" opened in /home/u gives folder /home/u/run and name "a".
        const fs::path absolute = fs::absolute(p, ec).lexically_normal();
        m_folder = (ec ? p : absolute).parent_path().string();
        m_name = p.stem().string();
        // Remembers the folder for the next open dialog.
        m_settings->SetString("InputDir", m_folder);
        if (m_ui) {
            m_ui->AddRecentFile(path);
            m_ui->SetMainWindowText(p.filename().string());
        }
        opened = true;
        // Views refresh before the warnings, so the tree already shows the new file while the
        // message box is up.
        UpdateAllViews(UpdateHint::All);
        // A file cut short inside a block was read up to there.
        std::string warnings;
        // Joins the reader's messages with newlines, with no leading newline.
        for (const std::string &line : m_reader->GetMessages())
            warnings += (warnings.empty() ? "" : "\n") + line;
        if (!warnings.empty())
            Message(warnings, ISorveltUi::Icon::Information);
    });
    return opened;
}

CSignal CSorveltDoc::Build(unsigned n)
{
    const std::size_t channels = m_channelNames.size();
    if (!m_loaded || channels == 0)
        throw std::logic_error("No file is open");
    // A curve number is parameter * channels + channel, both zero-based. With 4 channels, n = 9
    // gives parameter 2 and channel 1; the error then reads "parameter 3, channel 2".
    const int parameter = static_cast<int>(n / channels);
    const int channel = static_cast<int>(n % channels);
    auto signal = std::make_shared<kx::CNSignal>();
    if (!BuildCurve(*m_reader, parameter, channel, *signal))
        throw std::logic_error("The file has no parameter " + std::to_string(parameter + 1) + ", channel " +
                               std::to_string(channel + 1));
    // The channel count travels with the curve so it can be matched against a curve number later.
    return CSignal(static_cast<int>(channels), parameter, channel, signal);
}

void CSorveltDoc::Synchronise()
{
    kxres::CUiWaitCursor wait(m_ui);
    // Curves still ticked are moved into kept so their built signals are reused. Moved-from
    // entries vanish when m_curves is replaced.
    std::vector<CSignal> kept;
    for (CSignal &curve : m_curves)
        if (std::find(m_selection.begin(), m_selection.end(), curve.CurveNumber()) != m_selection.end())
            kept.push_back(std::move(curve));
    m_curves = std::move(kept);
    std::string failure;
    // Second pass: builds only the numbers no curve holds yet. Kept curves stay in their old order
    // and new ones follow in selection order.
    for (unsigned n : m_selection) {
        const bool held = std::any_of(m_curves.begin(), m_curves.end(), [n](const CSignal &c) { return c.Matches(n); });
        if (held)
            continue;
        try {
            m_curves.push_back(Build(n));
        } catch (const std::exception &e) {
            // Only the first failure is reported; the other selected curves are still built.
            if (failure.empty())
                failure = e.what();
        }
    }
    if (!failure.empty())
        Message(failure);
}

void CSorveltDoc::SetSelection(const std::vector<unsigned> &selection)
{
    Guard([&] {
        // The selection is stored even when some builds fail, so failed numbers stay ticked and
        // are tried again on the next Synchronise or OnReload.
        m_selection = selection;
        Synchronise();
        AfterChange();
    });
}

void CSorveltDoc::AfterChange()
{
    Pack();
    BuildPlotTexts();
    UpdateAllViews(UpdateHint::Plot);
}

bool CSorveltDoc::Pack()
{
    // The sizes are zeroed first, so an empty curve list leaves Packed returning an empty array.
    m_curveCount = 0;
    m_pointsPerCurve = 0;
    if (m_curves.empty())
        return false;
    std::size_t points = 0;
    for (const CSignal &c : m_curves)
        points = std::max(points, std::min(c.Signal().GetX().size(), c.Signal().GetY().size()));
    m_curveCount = static_cast<int>(m_curves.size());
    m_pointsPerCurve = static_cast<int>(points);
    return true;
}

std::vector<double> CSorveltDoc::Packed(bool wantX) const
{
    const std::size_t points = static_cast<std::size_t>(m_pointsPerCurve);
    // The min stops the loop from reading past m_curves if curves were removed after the last
    // Pack.
    const std::size_t curves = std::min(m_curves.size(), static_cast<std::size_t>(m_curveCount));
    // With 2 curves of 100 points there are 200 slots. A 50-point second curve fills slots 100 to
    // 149, and 150 to 199 keep PadValue.
    std::vector<double> packed(points * curves, PadValue);
    for (std::size_t k = 0; k < curves; ++k) {
        const auto &x = m_curves[k].Signal().GetX();
        const auto &y = m_curves[k].Signal().GetY();
        const auto &from = wantX ? x : y;
        // Copying the same count for X and Y keeps the two arrays pairwise aligned.
        const std::size_t n = std::min({x.size(), y.size(), points});
        std::copy_n(from.begin(), n, packed.begin() + std::ptrdiff_t(k * points));
    }
    return packed;
}

namespace {

// value in format, or in six significant digits in exponent form when it has more
// than nine digits before the point (3e38 would otherwise take 39).
std::string Readable(double value, const char *format)
{
    char text[64];
    // Non-finite values go through the given format, which prints them as inf or nan.
    if (std::isfinite(value) && std::fabs(value) >= 1e9)
        std::snprintf(text, sizeof text, "%.6g", value);
    else
        std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string ExtremeText(double value)
{
    return Readable(value, "%8.2f");
}

std::string TimeText(double seconds)
{
    return Readable(seconds, "%.1f");
}

} // namespace

void CSorveltDoc::BuildPlotTexts()
{
    // Labels are rebuilt from scratch, so texts edited in OnPlotLabels are lost at the next
    // change.
    m_labels = CPlotLabels{};
    if (m_curves.empty())
        return;
    m_labels.xLabel = "Time in Seconds";
    if (m_curves.size() == 1) {
        const kx::CNSignal &s = m_curves.front().Signal();
        char text[512];
        std::snprintf(text, sizeof text, "Test %d, Curve %d - ", s.GetTstNo(), s.GetCurNo());
        // The title is cut to 240 characters.
        m_labels.title = std::string(text).substr(0, 240);
        double yMin = 0.0, atMin = 0.0, yMax = 0.0, atMax = 0.0;
        // When the extremes with times are not available, the min and max come from GetYMin and
        // GetYMax and both times stay 0.0.
        if (!s.GetYExtremes(yMin, atMin, yMax, atMax)) {
            yMin = s.GetYMin();
            yMax = s.GetYMax();
        }
        m_labels.subTitle = "Ymin " + ExtremeText(yMin) + " @" + TimeText(atMin) + ", Ymax " + ExtremeText(yMax) +
                            " @ " + TimeText(atMax);
        m_labels.yLabel = s.GetYUnits();
        return;
    }
    // With several curves there is no title or subtitle. The Y label is the shared unit, or "Mixed
    // Units" as soon as one curve differs.
    m_labels.yLabel = m_curves.front().Signal().GetYUnits();
    for (const CSignal &c : m_curves)
        if (c.Signal().GetYUnits() != m_labels.yLabel) {
            m_labels.yLabel = "Mixed Units";
            break;
        }
}

void CSorveltDoc::OnPlotLabels()
{
    // Edits a copy, so Cancel leaves the labels as they were.
    CPlotLabels labels = m_labels;
    if (!m_ui || !m_ui->EditPlotLabels(labels))
        return;
    m_labels = labels;
    UpdateAllViews(UpdateHint::Plot);
}

void CSorveltDoc::OnSaveZoom()
{
    m_saveZoom = !m_saveZoom;
    // The toggle is stored at once.
    m_settings->SetInt("SaveZoom", m_saveZoom ? 1 : 0);
}

} // namespace sorvelt
