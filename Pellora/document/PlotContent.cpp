/*
 * Turns the document's plot data and its signals into chart content. With the full header and a
 * single signal, the chart gets a 7 by 4 table of that signal's test record; otherwise it gets the
 * plot's title and a subtitle split into lines. Curves point straight at the signals' X and Y
 * vectors. Each curve gets a legend name, from its label or else its file name, and a line style.
 * PackedChart lays the samples of several signals end to end at a common length.
 */
#include "Pellora/document/PlotContent.h"

#include "Pellora/document/FileListNames.h"
#include "Pellora/document/NumberText.h"
#include "platform/chart/content/ChartRules.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace pellora {

namespace {

// 7 rows by 4 columns make 28 cells, which a vehicle record fills exactly.
constexpr int TableRows = 7;
constexpr int TableColumns = 4;

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string Upper(std::string text)
{
    // Each char goes to toupper as unsigned char, since a negative char value is undefined for it.
    for (char &c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Number(double value, int decimals)
{
    return ReadableNumber(value, decimals);
}

std::string Integer(long long value)
{
    return std::to_string(value);
}

// The parts of a subtitle: the signal labels are written each followed by a tab.
std::vector<std::string> SubtitleLines(const std::string &subtitle)
{
    // Example: "ACC X\tACC Y\t" gives "ACC X" and "ACC Y"; parts that trim to nothing are dropped.
    std::vector<std::string> lines;
    std::string current;
    for (char c : subtitle) {
        if (c == '\t' || c == '\n' || c == '\r') {
            if (!pellora::Trim(current).empty())
                lines.push_back(pellora::Trim(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!pellora::Trim(current).empty())
        lines.push_back(pellora::Trim(current));
    return lines;
}

} // namespace

std::string DatabaseName(const kx::CNSignal &signal)
{
    // The test source names the database; a record without it counts as a vehicle
    // test when its first component is a vehicle.
    const std::string source = Upper(signal.GetTstSrc());
    // BIO is checked first, so a source naming both counts as biomechanics; the test ignores case.
    if (source.find("BIO") != std::string::npos)
        return "BIOMECHANICS DB";
    if (source.find("VEH") != std::string::npos || Upper(pellora::Trim(signal.GetVehicle1ComponentType())) == "VE" ||
        !pellora::Trim(signal.GetVehicle1Make()).empty())
        return "VEHICLE DB";
    return "CD";
}

kxchart::HeaderTable BuildHeaderTable(const kx::CNSignal &signal)
{
    const std::string database = DatabaseName(signal);
    const bool vehicle = database == "VEHICLE DB";
    const bool biomechanics = database == "BIOMECHANICS DB";

    // The extremes' times come in milliseconds when X is in seconds.
    double yMin = 0.0, xAtMin = 0.0, yMax = 0.0, xAtMax = 0.0;
    // When the extremes are not available, the Y range is used and both times stay 0.
    if (!signal.GetYExtremes(yMin, xAtMin, yMax, xAtMax)) {
        yMin = signal.GetYMin();
        yMax = signal.GetYMax();
    }
    const std::string yMinText = "Y MIN = " + ReadableNumber(yMin, 3) + " AT " + ReadableNumber(xAtMin, 2) + " ms";
    const std::string yMaxText = "Y MAX = " + ReadableNumber(yMax, 3) + " AT " + ReadableNumber(xAtMax, 2) + " ms";
    // The class speed stands in when the vehicle speed is zero.
    const double speed = signal.GetVehicle1Speed() != 0.0 ? signal.GetVehicle1Speed() : signal.GetClsSpd();

    std::vector<std::string> cells;
    const auto add = [&cells](const std::string &label, const std::string &value) {
        cells.push_back(label + pellora::Trim(value));
    };
    add("File Name: ", signal.GetFileName());
    add("Database Name: ", database);
    add("Test Performer: ", signal.GetTstPrf());
    add("Reference: ", signal.GetTstRef());

    add("Config: ", signal.GetTstCfn());
    add("Speed: ", Number(speed, 1));
    if (!biomechanics) {
        add("Vehicle #: ", Integer(signal.GetVehicle1Number()));
        add("Year: ", Integer(signal.GetVehicle1Year()));
        add("Make: ", signal.GetVehicle1Make());
        add("Model: ", signal.GetVehicle1Model());
        add("Body: ", signal.GetVehicle1BodyType());
    }
    if (vehicle || biomechanics) {
        add("Occupant Location: ", signal.GetSenLoc());
        add("Occupant Type: ", signal.GetOccupant1Type());
        if (biomechanics) {
            add("Occupant Weight: ", Number(signal.GetOccupant1Weight(), 1));
            add("Occupant Sex: ", signal.GetOccupant1Sex());
            add("Size: ", signal.GetOccupant1Size());
        } else {
            add("Dummy Size: ", signal.GetOccupant1Size());
        }
        add("Restraint [1]: ", signal.GetOccupant1Restraint1());
        add("Restraint [2]: ", signal.GetOccupant1Restraint2());
    }
    add("Sensor Attachment: ", signal.GetSenAtt());
    add("Sensor Type: ", signal.GetSensorType());
    add("Axis: ", signal.GetAxis());
    add("Y-Axis Type: ", signal.GetYType());
    add("Status: ", signal.GetStatus());
    add("PreFilter CutOff: ", Number(signal.GetPreFil(), 1));
    if (vehicle || biomechanics) {
        add("HIC: ", Number(signal.GetHIC(), 1));
        add("Clip Chest: ", Number(signal.GetCLIP3M(), 1));
        add("AIS: ", signal.GetAIS());
    }
    cells.push_back(yMinText);
    cells.push_back(yMaxText);
    add("Comments: ", signal.GetDesc());

    kxchart::HeaderTable table;
    table.rows = TableRows;
    table.columns = TableColumns;
    table.fontFamily = QStringLiteral("Arial");
    const QString blank(32, QLatin1Char(' '));
    // Unfilled cells hold 32 spaces.
    table.cells.assign(size_t(TableRows * TableColumns), blank);
    // The last cells (extremes and comments) close the table; the rest fill it in order.
    const size_t tail = 3;
    // Example: a CD record makes 20 cells, so its first 17 fill cells 0 to 16, and its last three
    // land in cells 25 to 27, leaving 17 to 24 blank. A vehicle record's 28 cells fill the table.
    // Every record makes at least 20 cells, so cells.size() - tail never underflows.
    const size_t head = std::min(cells.size() - tail, table.cells.size() - tail);
    for (size_t i = 0; i < head; ++i)
        table.cells[i] = Q(cells[i]);
    for (size_t i = 0; i < tail; ++i)
        table.cells[table.cells.size() - tail + i] = Q(cells[cells.size() - tail + i]);
    return table;
}

// Gives points values per signal, in list order: with points 5, a signal of 3 samples adds its 3
// and then 2 copies of pad, and a longer one is cut at 5. Points of zero or less give an empty
// vector.
std::vector<double> PackedChart(const std::vector<kx::CNSignalPtr> &signalList, int points, bool x, double pad)
{
    std::vector<double> out;
    if (points <= 0)
        return out;
    out.reserve(size_t(points) * signalList.size());
    for (const kx::CNSignalPtr &signal : signalList) {
        const std::vector<double> &v = x ? signal->GetX() : signal->GetY();
        const size_t n = std::min(v.size(), size_t(points));
        out.insert(out.end(), v.begin(), v.begin() + std::ptrdiff_t(n));
        out.insert(out.end(), size_t(points) - n, pad);
    }
    return out;
}

kxchart::ChartContent BuildPlotContent(const CPlotData &plot, const std::vector<kx::CNSignalPtr> &signalList,
                                       int lineStyle, bool shortHeader, double padValue)
{
    kxchart::ChartContent content;
    const int points = std::max(0, plot.maxPointCount);
    // No points means no curves; the curve count is clamped to the signals actually held.
    const int curves = points > 0 ? std::min(std::max(0, plot.signalCount), int(signalList.size())) : 0;

    // The header table appears only for one signal with the full header; a short header or several
    // signals use the title form.
    if (!shortHeader && signalList.size() == 1) {
        content.headerTable = BuildHeaderTable(*signalList.front());
    } else {
        content.title = Q(plot.title);
        const std::vector<std::string> lines = SubtitleLines(plot.subTitle);
        // Several subtitle parts go one per line; a single part, or none, is the plain subtitle.
        if (lines.size() > 1) {
            for (const std::string &line : lines)
                content.subtitleLines << Q(line);
        } else {
            content.subtitle = lines.empty() ? QString() : Q(lines.front());
        }
    }

    content.curves = curves;
    content.points = curves > 0 ? points : 0;
    // Each curve is its signal's samples, held by the signal and not copied.
    for (int c = 0; c < curves; ++c) {
        const kx::CNSignalPtr &signal = signalList[size_t(c)];
        // The aliasing shared_ptr constructor shares ownership of the signal while pointing at its
        // vector, so the curve keeps the signal alive as long as the chart holds it.
        content.sharedCurves.push_back({std::shared_ptr<const std::vector<double>>(signal, &signal->GetX()),
                                        std::shared_ptr<const std::vector<double>>(signal, &signal->GetY())});
    }
    content.nullValue = padValue;

    const auto &labels = plot.signalLabels;
    for (int c = 0; c < curves; ++c) {
        QString name;
        // An empty or missing label falls back to the signal's file name.
        if (size_t(c) < labels.size() && !labels[size_t(c)].empty())
            name = Q(labels[size_t(c)]);
        else if (size_t(c) < signalList.size())
            name = Q(signalList[size_t(c)]->GetFileName());
        content.legend << name;
    }
    for (int c = 0; c < curves; ++c)
        content.lineStyles.push_back(kxchart::LineStyleCode(lineStyle, c));

    content.xLabel = Q(plot.xLabel);
    content.yLabel = Q(plot.yLabel);
    content.grid = true;
    return content;
}

} // namespace pellora
