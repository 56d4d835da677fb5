// Opening files: File Open, the command line, reading and titling one file.

#include "Quillet/document/CQuilletDoc.h"

#include "signal/LoadWarnings.h"
#include "signal/UnitConversion.h"
#include "signal/TimeStep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace quillet {

namespace fs = std::filesystem;

namespace {

// The folder of a path with its separator, for the next file dialog.
std::string FolderOf(const std::string &path)
{
    std::error_code ec;
    // If the path cannot be made absolute, it is used as given. For example, "data/run1.uds" with
    // a working folder of "/home/x" gives "/home/x/data/", while a bare "run1.uds" whose absolute
    // form failed has no parent and gives "".
    const fs::path absolute = fs::absolute(fs::path(path), ec);
    const fs::path parent = (ec ? fs::path(path) : absolute).lexically_normal().parent_path();
    if (parent.empty())
        return {};
    std::string folder = parent.string();
    // A parent of "/" already ends in the separator, so nothing is appended.
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

// A points file's times are taken as an "X-Y" file's are: on the grid they lie on, or
// refused when they are uneven.
void TakeGrid(kx::CNSignal &signal)
{
    const std::vector<double> &x = signal.GetX();
    // Any file with fewer than two times is refused here, before a step can be worked out.
    if (x.size() < 2)
        throw std::logic_error("Not enough data points");
    if (kx::TimesGoBackwards(x))
        throw std::logic_error(kx::kTimesNotIncreasing);
    const std::optional<kx::TimeGrid> grid = kx::FindTimeGrid(x, 0, 0.0);
    if (!grid)
        throw std::logic_error(kx::kNoConstantStep);
    signal.SetDel(grid->step);
    signal.SetNFP(grid->first);
    // The last index counts on from the first. For example, 1000 points starting at index -100
    // give a last index of 899.
    signal.SetNLP(grid->first + static_cast<std::int32_t>(x.size()) - 1);
    // Times on the multiples of the step are put exactly there; even times off them stay.
    if (kx::TimesOnGrid(x, grid->step, grid->first))
        signal.MakeTimeAxis();
    signal.ComputeTimeRange();
}

// True when the times of signal have a constant step.
bool HasConstantStep(const kx::CNSignal &signal)
{
    // Only logic_error is turned into false; any other exception reaches the catch in ReadInto.
    try {
        kx::RequireConstantStep(signal, {});
    } catch (const std::logic_error &) {
        return false;
    }
    return true;
}

// "<path>: <cause>", the path only once.
std::string Refusal(const std::string &path, const std::string &cause)
{
    // For example, path "a.uds" with cause "bad header" gives "a.uds: bad header", while a cause
    // that already contains "a.uds" is returned unchanged.
    return cause.find(path) == std::string::npos ? path + ": " + cause : cause;
}

} // namespace

CQuilletDoc::CQuilletDoc(IQuilletUi *ui, const QString &settingsProgram, QObject *parent)
    : QObject(parent)
    , m_ui(ui)
    , m_settings(std::make_unique<kxplatform::CSettings>(settingsProgram))
    , m_signal(std::make_shared<kx::CNSignal>())
{
    m_filterIndex = m_settings->GetInt("NeckDataType", 1);
}

CQuilletDoc::~CQuilletDoc() = default;

bool CQuilletDoc::OnNewDocument()
{
    ResetResult();
    return true;
}

void CQuilletDoc::ResetResult()
{
    // The dummy index, options, filter index and force path are not reset. This is why the next
    // dummy dialog opens on the last dummy picked.
    m_resultReady = false;
    m_pointCount = 0;
    // Each file decides its own measurement; the dummy dialog starts on shear.
    m_measurement = Shear;
    m_value1 = m_value2 = m_critical1 = m_critical2 = 0.0;
    m_title.clear();
    m_subTitle.clear();
    m_xLabel.clear();
    m_yLabel.clear();
    m_titleBase.clear();
    m_plotX.clear();
    m_plotY.clear();
    m_plotYOriginal.clear();
    m_force = kx::CNSignal();
    m_uncorrectedY.clear();
    m_momentCorrected = false;
    m_kept.clear();
    m_signal = std::make_shared<kx::CNSignal>();
    // Fresh load cases: one file's dummy never carries over to the next.
    m_compression = KxNeckCompression(0);
    m_tension = KxNeckTension(0);
    m_forwardShear = KxNeckForwardShear(0);
    m_rearShear = KxNeckRearShear(0);
    m_flexion = KxNeckFlexion(0);
    m_extension = KxNeckExtension(0);
}

NeckLoadCases CQuilletDoc::LoadCases()
{
    // The order here (compression, tension, forward shear, rear shear, flexion, extension) is the
    // order that CDummySelectionDlg::Pair indexes.
    return {&m_compression, &m_tension, &m_forwardShear, &m_rearShear, &m_flexion, &m_extension};
}

void CQuilletDoc::Clear()
{
    // The result fields and m_signal are left alone; only the lists, kept signals and plot data
    // are emptied.
    m_messages.clear();
    m_files.clear();
    m_kept.clear();
    m_plotX.clear();
    m_plotY.clear();
    m_plotYOriginal.clear();
}

void CQuilletDoc::OnFileOpen()
{
    if (!m_ui)
        return;
    CNeckFileChoice choice;
    choice.options = m_options;
    choice.filterIndex = m_settings->GetInt("NeckDataType", 1);
    choice.folder = m_settings->GetString("InputDir", "Q:\\uds\\vehdb");
    // If the user cancels, the options, filter index, file list and messages stay as they were.
    if (!m_ui->ChooseNeckFile(choice))
        return;
    m_options = choice.options;
    m_filterIndex = choice.filterIndex;
    m_settings->SetInt("NeckDataType", m_filterIndex);
    m_files.clear();
    m_messages.clear();
    ProcessPath(choice.path);
}

void CQuilletDoc::ProcessPath(const std::string &path)
{
    // Reset first, so only warnings from this open can force the messages to show.
    m_tellUser = false;
    const bool ok = OnOpenDocument(path);
    // A result computed from samples read as 0 is not shown without the warning.
    if (!ok || m_tellUser)
        ShowMessages();
    // The folder is saved even when the open fails, so the next file dialog starts where the user
    // last looked.
    const std::string folder = FolderOf(path);
    if (!folder.empty())
        m_settings->SetString("InputDir", folder);
    ShowTitle(ok, path);
    UpdateAllViews(UpdateHint::Result);
}

void CQuilletDoc::ShowTitle(bool loaded, const std::string &path)
{
    // A file that was refused or cancelled leaves nothing loaded, so no name.
    if (m_ui)
        m_ui->SetMainWindowText(loaded ? fs::path(path).stem().string() + " - Quillet" : std::string("Quillet"));
}

void CQuilletDoc::OpenFileList(const std::vector<std::string> &names)
{
    Clear();
    for (const std::string &name : names) {
        std::error_code ec;
        const fs::file_status status = fs::status(name, ec);
        // fs::status with an error code reports a missing file as "not found" without throwing, so
        // each name falls into exactly one of the four branches.
        if (fs::is_regular_file(status))
            m_files.push_back(name);
        else if (!fs::exists(status))
            m_messages.push_back("File does not exist: " + name);
        else if (fs::is_directory(status))
            m_messages.push_back(name + ": is a folder, not a signal file");
        else
            m_messages.push_back(name + ": is not a regular file (a device, pipe or socket)");
    }
    if (m_files.empty()) {
        ShowMessages();
        return;
    }
    CNeckOptions options = m_options;
    // Cancelling the conditions dialog keeps the previous options, but the file is still opened.
    if (m_ui && m_ui->EditConditions(options))
        m_options = options;
    // Files named on the command line are UDS files.
    m_filterIndex = 1;
    // Only the first file is opened; the others stay in m_files.
    const bool ok = OnOpenDocument(m_files.front());
    const std::string folder = FolderOf(m_files.front());
    if (!folder.empty())
        m_settings->SetString("InputDir", folder);
    // Unlike ProcessPath, this always shows whatever messages there are, including those about
    // names that were skipped.
    ShowMessages();
    ShowTitle(ok, m_files.front());
    UpdateAllViews(UpdateHint::Result);
}

void CQuilletDoc::ShowMessages()
{
    if (m_ui && !m_messages.empty())
        m_ui->ShowErrorList(m_messages);
}

void CQuilletDoc::ShowErrorMessages()
{
    ShowMessages();
}

bool CQuilletDoc::OnOpenDocument(const std::string &path)
{
    if (!ReadSignal(path))
        return false;
    // Before the dummy dialog, so that it shows the limits the run will use.
    ApplyConditions();
    // The measurement is decided before the units are checked, because it fixes the unit:
    // newton-metres for a moment, newtons otherwise.
    if (!DecideMeasurement())
        return false;
    if (!RequireUnits(*m_signal, path, m_measurement == Moment))
        return false;
    // Each run fills m_value1, m_value2 and the limits, which BuildTitles then formats.
    bool ran = false;
    switch (m_measurement) {
    case Shear:
        ran = RunShear();
        break;
    case Moment:
        m_momentPath = path;
        ran = RunMoment();
        break;
    default:
        ran = RunAxial();
        break;
    }
    if (!ran)
        return false;
    BuildTitles();
    m_xLabel = m_signal->GetXUnits();
    m_yLabel = m_signal->GetYUnits();
    RefreshPlotData();
    // Every earlier return leaves this false, because ReadSignal's ResetResult has already cleared
    // it.
    m_resultReady = true;
    return true;
}

bool CQuilletDoc::ReadInto(kx::CNSignal &signal, const std::string &path, bool ascii)
{
    // Read in place (a signal of a million points is not copied); a failure leaves
    // an empty signal.
    signal = kx::CNSignal();
    try {
        const fs::path p(path);
        if (ascii) {
            // A points file is read by folder and name, and then has to sit on an even time grid.
            signal.ReadPointsFile(FolderOf(path), p.filename().string());
            TakeGrid(signal);
        } else {
            signal.LoadUDSFile(path);
            // Load warnings do not refuse the file, but they make ProcessPath show the messages.
            if (kx::AddLoadWarnings(m_messages, path, signal))
                m_tellUser = true;
            signal.SetFileName(p.filename().string());
            signal.SetDirectory(FolderOf(path));
            signal.SetPathName(path);
            // Every result of this program rests on times in seconds, in order, on a
            // constant step.
            kx::RequireTimeInSeconds(signal, path);
            kx::RequireIncreasingTimes(signal);
            if (!HasConstantStep(signal))
                throw std::logic_error(kx::kNoConstantStep);
        }
        return true;
    } catch (const std::exception &e) {
        // Any failure, whether reading, header checks or time checks, becomes a single "path:
        // cause" line.
        m_messages.push_back(Refusal(path, e.what()));
        signal = kx::CNSignal();
        return false;
    }
}

bool CQuilletDoc::RequireUnits(kx::CNSignal &signal, const std::string &path, bool moment)
{
    // The unit outcome is reported through m_messages. Refused ends the open, and Converted sets
    // m_tellUser so the user sees the conversion.
    switch (kx::ConvertYUnits(signal, path, moment ? kx::YUnit::NewtonMeters : kx::YUnit::Newtons, m_messages)) {
    case kx::UnitOutcome::AsIs:
        return true;
    case kx::UnitOutcome::Converted:
        m_tellUser = true;
        return true;
    case kx::UnitOutcome::Refused:
        break;
    }
    return false;
}

void CQuilletDoc::RemoveBias(kx::CNSignal &signal)
{
    try {
        // A failed bias removal is reported but does not stop the open. The signal's own messages
        // are moved to the list in either case.
        signal.Bias();
    } catch (const std::exception &e) {
        m_messages.push_back(e.what());
    }
    signal.MoveMessagesTo(m_messages);
}

bool CQuilletDoc::ReadSignal(const std::string &path)
{
    ResetResult();
    // The file is read into a new signal, so on failure m_signal stays the empty one ResetResult
    // created.
    auto signal = std::make_shared<kx::CNSignal>();
    // Filter index 4 selects the points-file reader; every other index reads UDS.
    if (!ReadInto(*signal, path, m_filterIndex == 4))
        return false;
    m_signal = signal;
    m_kept.push_back(signal);
    // The count is taken before bias removal; RefreshPlotData later replaces it with the plotted
    // length.
    m_pointCount = signal->GetNumberOfPoints();
    if (m_options.removeBias)
        RemoveBias(*signal);
    m_titleBase = fs::path(path).filename().string();
    return true;
}

bool CQuilletDoc::DecideMeasurement()
{
    // With checkUds set, the header decides both the axis and the dummy codes, and the dialog is
    // skipped. The limits stay at the zeros ResetResult set.
    if (m_options.checkUds) {
        const std::string &axis = m_signal->GetAxis();
        const char first = axis.empty() ? '\0' : axis.front();
        // For example, an axis of "Y..." gives Moment. An empty axis, or any other first letter,
        // refuses the file.
        if (first == 'X')
            m_measurement = Shear;
        else if (first == 'Y')
            m_measurement = Moment;
        else if (first == 'Z')
            m_measurement = Axial;
        else {
            m_messages.push_back("Unknown Neck Measurement Axis " + axis);
            return false;
        }
        m_dummyType = m_signal->GetOccupant1Type();
        m_dummySize = m_signal->GetOccupant1Size();
        return true;
    }
    if (!m_ui)
        return false;
    CDummyChoice choice;
    choice.measurement = m_measurement;
    choice.dummy = m_dummyIndex;
    // Cancelling the dummy dialog refuses the file.
    if (!m_ui->SelectDummy(LoadCases(), choice))
        return false;
    m_measurement = std::clamp(choice.measurement, 0, 2);
    m_dummyIndex = std::clamp(choice.dummy, 0, OtherDummy);
    m_dummyType = choice.type;
    m_dummySize = choice.size;
    m_critical1 = choice.critical1;
    m_critical2 = choice.critical2;
    return true;
}

double CQuilletDoc::DummyCondyleOffset(int index)
{
    static const char *const codes[6][2] = {{"CR", "12"}, {"HY", "3C"}, {"HY", "6C"},
                                            {"HY", "05"}, {"HY", "50"}, {"HY", "95"}};
    // Indices 0 to 5 use the same type and size codes as the first six rows of the dummy dialog,
    // and the table's offset is returned negated. Any other index asks the user, and a cancel
    // gives 0.
    if (index >= 0 && index < 6)
        return -KxNeck208::CondyleOffsetFor(codes[index][0], codes[index][1]);
    double offset = 0.0;
    if (m_ui && m_ui->EnterCondyleOffset(offset))
        return offset;
    return 0.0;
}

void CQuilletDoc::BuildTitles()
{
    static const char *const titles[3] = {"%s - Neck Shear", "%s - Neck Moment", "%s - Neck Axial Load"};
    static const char *const names[3][2] = {
        {"Positve", "Negative"}, {"Flexion", "Extension"}, {"Compression", "Tension"}};
    const int m = std::clamp(m_measurement, 0, 2);
    // The longest format adds 19 characters to the name, so 64 spare bytes are enough.
    std::vector<char> buffer(m_titleBase.size() + 64);
    std::snprintf(buffer.data(), buffer.size(), titles[m], m_titleBase.c_str());
    m_title = buffer.data();
    // "Tension 2000.0 / 4170"; a load case the tables give no limit shows "none".
    const auto part = [](const char *name, double value, double critical) {
        char text[128];
        // For example, a NaN limit on flexion gives "Flexion 12.3 / none".
        if (std::isnan(critical))
            std::snprintf(text, sizeof text, "%s %4.1f / none", name, value);
        else
            std::snprintf(text, sizeof text, "%s %4.1f / %3.0f", name, value, critical);
        return std::string(text);
    };
    m_subTitle = part(names[m][0], m_value1, m_critical1) + " - " + part(names[m][1], m_value2, m_critical2);
}

void CQuilletDoc::RefreshPlotData()
{
    m_plotX.clear();
    m_plotY.clear();
    m_plotYOriginal.clear();
    // With no kept signal, there is nothing to plot, so the lists stay empty.
    if (m_kept.empty())
        return;
    m_plotX = m_signal->GetX();
    m_plotY = m_signal->GetY();
    // The uncorrected twin only beside a moment that was corrected.
    if (m_momentCorrected && m_uncorrectedY.size() == m_plotY.size())
        m_plotYOriginal = m_uncorrectedY;
    m_pointCount = int(m_plotY.size());
}

void CQuilletDoc::ShowUDSSpecification()
{
    if (!m_ui || m_kept.empty())
        return;
    // The header view receives a copy, so nothing it does can change the document's signal.
    m_ui->ShowUdsHeader({std::make_shared<kx::CNSignal>(*m_signal)});
}

} // namespace quillet
