/*
 * Shows the document's plotted neck curve on a chart pane, with horizontal limit lines. The
 * constructor connects the document's Updated signal to OnUpdate. OnUpdate removes the chart when
 * no result is ready, and otherwise rebuilds the content with BuildContent and resets the zoom.
 * LimitLines turns the two critical values into an upper and a lower line, depending on the
 * measurement. Saving, customising, printing and copying go to the pane's own chart and picture
 * helpers.
 */
#include "Quillet/views/CNeckView.h"

#include <cmath>

#include "Quillet/document/CQuilletDoc.h"
#include "platform/chart/content/ChartRules.h"
#include "shared_ui/dialogs/DialogWarning.h"

namespace quillet {

CNeckView::CNeckView(CQuilletDoc &doc, kxchart::ChartFactory factory, QWidget *parent)
    : kxres::CChartPane(std::move(factory), parent)
    , m_doc(doc)
{
    setObjectName(QStringLiteral("neckView"));
    setMinimumSize(200, 150);
    connect(&m_doc, &CQuilletDoc::Updated, this, &CNeckView::OnUpdate);
}

std::pair<double, double> CNeckView::LimitLines(int measurement, double firstCritical, double secondCritical)
{
    // For Axial, first 4000 and second 3300 give lines at 3300 and -4000. For any other
    // measurement the same values give 4000 and -3300.
    if (measurement == CQuilletDoc::Axial)
        return {secondCritical, -firstCritical};
    return {firstCritical, -secondCritical};
}

kxchart::ChartContent CNeckView::BuildContent(const CQuilletDoc &doc)
{
    kxchart::ChartContent content;
    const std::vector<double> &x = doc.GetPlotX();
    const std::vector<double> &y = doc.GetPlotY();
    const std::vector<double> &original = doc.GetPlotYOriginal();
    // x and y are cut to the shorter length, so a longer vector's extra points are dropped.
    const std::size_t n = std::min(x.size(), y.size());
    const bool moment = doc.GetMeasurement() == CQuilletDoc::Moment;
    // The original curve is drawn only when it matches the plotted length and is not empty.
    // Otherwise a single curve is shown.
    const bool twin = moment && doc.IsMomentCorrected() && original.size() == n && n > 0;
    content.curves = twin ? 2 : 1;
    content.points = int(n);
    content.x.assign(x.begin(), x.begin() + std::ptrdiff_t(n));
    content.y.assign(y.begin(), y.begin() + std::ptrdiff_t(n));
    if (twin) {
        // The second curve reuses the same times, so x and y hold 2n values while points stays n
        // per curve.
        content.x.insert(content.x.end(), x.begin(), x.begin() + std::ptrdiff_t(n));
        content.y.insert(content.y.end(), original.begin(), original.end());
        content.legend = {QStringLiteral("Corrected"), QStringLiteral("Original")};
    } else if (moment) {
        // A refused correction leaves the measured moment alone on the chart.
        content.legend = {QStringLiteral("Uncorrected")};
    }
    content.lineStyles.assign(std::size_t(content.curves), kxchart::LineThin);
    content.xLabel = QString::fromStdString(doc.GetXLabel());
    content.yLabel = QString::fromStdString(doc.GetYLabel());
    content.title = QString::fromStdString(doc.GetTitle());
    content.subtitle = QString::fromStdString(doc.GetSubTitle());
    if (n > 0) {
        const auto [upper, lower] = LimitLines(doc.GetMeasurement(), doc.GetFirstCritical(), doc.GetSecondCritical());
        for (const double value : {upper, lower}) {
            // No line for a load case the tables hold no limit for.
            if (std::isnan(value))
                continue;
            kxchart::StraightLine line;
            line.orientation = kxchart::StraightLine::Orientation::Horizontal;
            line.value = value;
            line.from = x.front();
            // The lines span the first to the last plotted time, which needs the n > 0 check
            // above.
            line.to = x[n - 1];
            line.colour = Qt::red;
            content.lines.push_back(line);
        }
    }
    return content;
}

void CNeckView::OnUpdate(UpdateHint)
{
    if (!m_doc.IsResultReady()) {
        // A failed open shows nothing rather than the previous file's curve.
        if (Chart()) {
            DestroyChart();
            // ChartChanged is emitted only when there was a chart to remove.
            emit ChartChanged();
        }
        update();
        return;
    }
    // If EnsureChart gives no chart, nothing is filled in, but ChartChanged is still emitted.
    if (kxchart::Chart *chart = EnsureChart()) {
        chart->content() = BuildContent(m_doc);
        chart->reinitialise();
        // Resetting the zoom keeps a zoom left from the previous file from hiding the new curve.
        chart->resetZoom();
    }
    update();
    emit ChartChanged();
}

void CNeckView::SaveGraph()
{
    // A return of 0 from the save dialog is treated as a failure. For the customise dialog, -1 is.
    if (HasChart() && Chart()->saveDialog(this) == 0)
        kxres::Warn(this, QString::fromLatin1(kxchart::kSaveFailure));
}

void CNeckView::CustomizeGraph()
{
    if (HasChart() && Chart()->customiseDialog(this) == -1)
        kxres::Warn(this, QString::fromLatin1(kxchart::kCustomiseFailure));
}

void CNeckView::PrintGraph()
{
    PrintPicture();
}

void CNeckView::CopyPlot()
{
    CopyPicture();
}

} // namespace quillet
