/*
 * Implements the document's settings, margin handling, plot-label commands and view updates.
 * ReadSettings loads the options and margin texts from the settings object made in the
 * constructor. ConvertMargins turns the margin texts into the numbers GetMargins returns, and
 * MarginProblem checks the texts before OnPageMarginSetup keeps and stores them. The label and
 * option commands edit a copy through IPelloraUi, write it back only on OK, and then emit Updated
 * so the views redraw. Commands that need the UI return early when m_ui is null.
 */
#include "Pellora/document/CPelloraDoc.h"

#include "Pellora/document/FileListNames.h"
#include "platform/CSettings.h"
#include "shared_ui/kit/NumberParser.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace pellora {

namespace fs = std::filesystem;

namespace {

// The title is trimmed and then cut to this many characters; the subtitle is cut to
// MaxSubTitleLength without trimming.
constexpr std::size_t MaxTitleLength = 254;
constexpr std::size_t MaxSubTitleLength = 46;

} // namespace

CPelloraDoc::CPelloraDoc(IPelloraUi *ui, const QString &settingsProgram, QObject *parent)
    : QObject(parent)
    , m_ui(ui)
    , m_settings(std::make_unique<kxplatform::CSettings>(settingsProgram))
{
    // Runs after the initializer list has created m_settings, which ReadSettings dereferences.
    ReadSettings();
}

CPelloraDoc::~CPelloraDoc() = default;

std::string CPelloraDoc::DefaultSuiteDirectory()
{
    // applicationDirPath needs an application object. Without one, the process's current directory
    // is used, or an empty text when that cannot be read.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString();
    std::error_code ec;
    return fs::current_path(ec).string();
}

std::string CPelloraDoc::DefaultOutputDir()
{
    return QDir::homePath().toStdString();
}

void CPelloraDoc::ReadSettings()
{
    // Integer settings are read as flags: any nonzero value counts as true.
    m_columnHeaders = m_settings->GetInt("ColumnHeaders", 1) != 0;
    m_lineStyle = m_settings->GetInt("LineStyle", 0);
    m_saveZoom = m_settings->GetInt("SaveZoom", 1) != 0;
    m_shortHeader = m_settings->GetInt("ShortHeader", 1) != 0;
    m_suiteDirectory = m_settings->GetString("Brisca", DefaultSuiteDirectory());

    // Starts from the defaults; only keys present in the settings replace a text, so a missing key
    // keeps its default.
    m_marginTexts = CPageMarginValues{};
    const auto stored = [this](const char *key, std::string &text) {
        if (m_settings->Contains(key))
            text = m_settings->GetString(key);
    };
    stored("MarginLeft", m_marginTexts.left);
    stored("MarginRight", m_marginTexts.right);
    stored("MarginTop", m_marginTexts.top);
    stored("MarginBottom", m_marginTexts.bottom);
    m_marginTexts.unit = m_settings->GetInt("MarginUnit", m_marginTexts.unit);
    // Derives the numeric margins from the texts just read.
    ConvertMargins();
}

std::optional<double> CPelloraDoc::ParseMargin(const std::string &text, std::string *why)
{
    const std::optional<double> value = kxres::ParseDouble(text, why);
    // A parse that succeeds but gives a negative number, e.g. "-0.5", is refused with its own
    // reason; a failed parse keeps ParseDouble's reason.
    if (value && *value < 0.0) {
        if (why)
            *why = "a margin is 0 or more";
        return std::nullopt;
    }
    return value;
}

std::string CPelloraDoc::MarginProblem(const CPageMarginValues &margins, const QSizeF &pageInches)
{
    const std::array<std::pair<const char *, const std::string *>, 4> texts{
        {{"Left", &margins.left}, {"Right", &margins.right}, {"Top", &margins.top}, {"Bottom", &margins.bottom}}};
    std::array<double, 4> inches{0.0, 0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto &[name, text] = texts[i];
        std::string why;
        // An empty text is skipped and counts as 0 inches in the room check below.
        if (text->empty())
            continue;
        const std::optional<double> value = ParseMargin(*text, &why);
        // Stops at the first bad text, checking in left, right, top, bottom order.
        if (!value)
            return std::string(name) + " margin \"" + *text + "\": " + why;
        // Centimetres are converted, so both sums compare against a page given in inches; e.g.
        // "5.08" cm becomes 2.0.
        inches[i] = margins.unit == 1 ? *value / 2.54 : *value;
    }
    // Margins that meet or cross leave no room for the plot on the page.
    const auto room = [](double first, double second, double page, const char *names, const char *side) {
        // A default QSizeF has a negative width and height, so without a page size no room check
        // is done. On an 11-inch page, 6 and 5 inches sum to 11 and are refused, while 6 and 4.9
        // pass.
        if (page <= 0.0 || first + second < page)
            return std::string();
        char text[160];
        std::snprintf(text, sizeof text, "%s margins of %.3g and %.3g inches leave no room on a page %.3g inches %s",
                      names, first, second, page, side);
        return std::string(text);
    };
    // The width is checked first, so only the left/right message is returned when both pairs fail.
    if (std::string problem = room(inches[0], inches[1], pageInches.width(), "Left and right", "wide");
        !problem.empty())
        return problem;
    return room(inches[2], inches[3], pageInches.height(), "Top and bottom", "high");
}

void CPelloraDoc::ConvertMargins()
{
    // A text that is no margin (a settings file may hold anything) is not used: its
    // default takes its place. An empty text keeps the number it has.
    const CPageMarginValues defaults;
    const std::array<std::string *, 4> texts{&m_marginTexts.left, &m_marginTexts.right, &m_marginTexts.top,
                                             &m_marginTexts.bottom};
    const std::array<const std::string *, 4> fallback{&defaults.left, &defaults.right, &defaults.top, &defaults.bottom};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // An empty text leaves m_margins[i] at the value it already had.
        if (texts[i]->empty())
            continue;
        std::optional<double> value = ParseMargin(*texts[i]);
        // A bad text is overwritten by the default text, which is then also what gets stored; if
        // that also fails to parse, the margin becomes 0.
        if (!value) {
            *texts[i] = *fallback[i];
            value = ParseMargin(*texts[i]);
        }
        m_margins[i] = value.value_or(0.0);
    }
}

std::string CPelloraDoc::GetOutputDir() const
{
    // Read from the settings on each call rather than kept in a member.
    return m_settings->GetString("OutputDir", DefaultOutputDir());
}

void CPelloraDoc::SetOutputDir(const std::string &folder)
{
    m_settings->SetString("OutputDir", folder);
    // Sync writes the change out at once.
    m_settings->Sync();
}

bool CPelloraDoc::OnNewDocument()
{
    // Clears only the browsed folder, the name list and the point count; plot texts and signals
    // are left for Reset.
    m_plot.maxPointCount = 0;
    m_directory.clear();
    m_fileNames.clear();
    return true;
}

void CPelloraDoc::Reset()
{
    m_plot.title.clear();
    m_plot.subTitle.clear();
    m_plot.yLabel.clear();
    m_plot.xLabel.clear();
    m_plot.signalLabels.clear();
    m_errors.clear();
    m_selectedFiles.clear();
    m_signals.clear();
    // No view may read the counts of arrays that are gone.
    m_plot.signalCount = 0;
    m_plot.maxPointCount = 0;
    m_failedPaths.clear();
}

void CPelloraDoc::UpdateAllViews(UpdateHint hint)
{
    // Sorting happens before the emit, so views that receive the FileList hint see the names
    // already in order.
    if (hint == UpdateHint::FileList)
        SortFileNames();
    emit Updated(hint);
}

void CPelloraDoc::SetWindowText(const std::string &text)
{
    if (m_ui)
        m_ui->SetMainWindowText(text);
}

void CPelloraDoc::ShowErrorList()
{
    if (m_ui && !m_errors.empty())
        m_ui->ShowErrorList(m_errors);
}

bool CPelloraDoc::IsInteger(const std::string &text)
{
    return pellora::IsInteger(text);
}

std::string CPelloraDoc::FullPathOf(const std::string &name) const
{
    // In hit-list mode the names are already full paths; in directory mode they are joined to the
    // browsed folder.
    return m_hitList ? name : pellora::JoinPath(m_directory, name);
}

// ---- labels, options, margins, header ------------------------------------------

bool CPelloraDoc::EditOneLabel(const std::string &caption, std::string &field)
{
    if (!m_ui)
        return false;
    // Edits a copy, so field changes only when the user confirms.
    std::string value = field;
    if (!m_ui->EditLabel(caption, "Enter Label", value))
        return false;
    field = value;
    return true;
}

void CPelloraDoc::OnLabelTitle()
{
    std::string value = m_plot.title;
    if (!EditOneLabel("Title Label", value))
        return;
    // Titles are trimmed and then cut; e.g. a 300-character title keeps its first 254 characters.
    value = pellora::Trim(value);
    m_plot.title = value.substr(0, std::min(value.size(), MaxTitleLength));
    UpdateAllViews(UpdateHint::Plot);
}

void CPelloraDoc::OnLabelSubTitle()
{
    std::string value = m_plot.subTitle;
    if (!EditOneLabel("Sub Title Label", value))
        return;
    m_plot.subTitle = value.substr(0, std::min(value.size(), MaxSubTitleLength));
    UpdateAllViews(UpdateHint::Plot);
}

void CPelloraDoc::OnLabelXAxis()
{
    if (EditOneLabel("X Axis Label", m_plot.xLabel))
        UpdateAllViews(UpdateHint::Plot);
}

void CPelloraDoc::OnLabelYAxis()
{
    if (EditOneLabel("Y Axis Label", m_plot.yLabel))
        UpdateAllViews(UpdateHint::Plot);
}

void CPelloraDoc::OnSignalLabels()
{
    if (!m_ui || !CanEditSignalLabels())
        return;
    // Resized to one label per signal: extra labels are dropped, and missing ones start empty.
    std::vector<std::string> labels = m_plot.signalLabels;
    labels.resize(m_signals.size());
    if (!m_ui->EditSignalLabels(labels, m_signals, "FileNames", "Label"))
        return;
    m_plot.signalLabels = labels;
    std::string subtitle;
    for (const std::string &label : m_plot.signalLabels)
        subtitle += (label.empty() ? std::string("Filename: ") + "Error: Empty" : label) + "\t";
    // Replaces any subtitle typed earlier.
    m_plot.subTitle = subtitle;
    UpdateAllViews(UpdateHint::Plot);
}

void CPelloraDoc::OnOptions()
{
    if (!m_ui)
        return;
    CPlottingOptionValues options{m_columnHeaders, m_saveZoom, m_lineStyle, m_suiteDirectory};
    if (!m_ui->EditPlottingOptions(options))
        return;
    m_columnHeaders = options.columnHeaders;
    m_saveZoom = options.saveZoom;
    m_lineStyle = options.lineStyle;
    m_suiteDirectory = options.suiteDirectory;
    // Each option is written to its settings key and synced at once, so the choice survives a
    // restart.
    m_settings->SetString("Brisca", m_suiteDirectory);
    m_settings->SetInt("SaveZoom", m_saveZoom ? 1 : 0);
    m_settings->SetInt("ColumnHeaders", m_columnHeaders ? 1 : 0);
    m_settings->SetInt("LineStyle", m_lineStyle);
    m_settings->Sync();
    UpdateAllViews(UpdateHint::Plot);
}

void CPelloraDoc::OnPageMarginSetup()
{
    if (!m_ui)
        return;
    CPageMarginValues margins = m_marginTexts;
    if (!m_ui->EditPageMargins(margins))
        return;
    // Nothing is kept or stored unless all four are margins.
    if (const std::string problem = MarginProblem(margins); !problem.empty()) {
        m_ui->ShowMessage(problem, IPelloraUi::Icon::Exclamation);
        return;
    }
    m_marginTexts = margins;
    // The numbers are updated before the texts are stored; every text passed the check, so none is
    // replaced by its default.
    ConvertMargins();
    m_settings->SetString("MarginLeft", m_marginTexts.left);
    m_settings->SetString("MarginRight", m_marginTexts.right);
    m_settings->SetString("MarginTop", m_marginTexts.top);
    m_settings->SetString("MarginBottom", m_marginTexts.bottom);
    m_settings->SetInt("MarginUnit", m_marginTexts.unit);
    m_settings->Sync();
}

void CPelloraDoc::OnViewUdsHeader()
{
    // Does nothing without signals, which matches CanViewUdsHeader.
    if (m_ui && !m_signals.empty())
        m_ui->ShowUdsHeader(m_signals);
}

} // namespace pellora
