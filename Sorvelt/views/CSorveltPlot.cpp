/*
 * Implements a chart pane that mirrors the document. On every update hint other than Tree, it
 * rebuilds the chart content from the document's curves, or shows a placeholder "No Data" chart
 * when there are fewer than two points or no curves. The chart is created lazily by CreateChart
 * from the constructor, from each update and from each show, so every path checks Chart() first.
 * The user's zoom is captured before a rebuild and restored afterwards when Save Zoom is on.
 */
#include "Sorvelt/views/CSorveltPlot.h"

#include "Sorvelt/document/CSorveltDoc.h"
#include "platform/chart/content/ChartRules.h"
#include "shared_ui/dialogs/DialogWarning.h"

#include <algorithm>

namespace sorvelt {

CSorveltPlot::CSorveltPlot(CSorveltDoc &doc, kxchart::ChartFactory factory, QWidget *parent)
    : kxres::CChartPane(std::move(factory), parent)
    , m_doc(doc)
{
    setObjectName(QStringLiteral("plotPane"));
    connect(&m_doc, &CSorveltDoc::Updated, this, &CSorveltPlot::OnUpdate);
    CreateChart();
}

void CSorveltPlot::CreateChart()
{
    // Returns at once if a chart exists. MakeChart may also yield none, and then the pane stays
    // without a chart.
    if (Chart())
        return;
    kxchart::Chart *chart = MakeChart();
    if (!chart)
        return;
    chart->content() = NoDataContent();
    chart->reinitialise();
    chart->resetImage();
}

// Four identical points at 0.1 form one flat curve, so the chart has something to draw while both
// axes read "No Data".
kxchart::ChartContent CSorveltPlot::NoDataContent()
{
    kxchart::ChartContent content;
    content.curves = 1;
    content.points = 4;
    content.x.assign(4, 0.1);
    content.y.assign(4, 0.1);
    content.xLabel = QStringLiteral("No Data");
    content.yLabel = QStringLiteral("No Data");
    content.grid = true;
    return content;
}

kxchart::ChartContent CSorveltPlot::BuildContent(const CSorveltDoc &doc)
{
    kxchart::ChartContent content;
    const int points = doc.GetPointsPerCurve();
    // Bounding by the vector size as well keeps a larger stated count from indexing past the
    // stored curves.
    const int curves = std::min(doc.GetCurveCount(), int(doc.GetCurves().size()));
    if (points < 2 || curves < 1)
        return NoDataContent();
    content.curves = curves;
    content.points = points;
    // The document's pad value is given to the chart as its null marker for padded samples.
    content.nullValue = CSorveltDoc::PadValue;
    // The chart draws the curves' own samples: a tick adds one curve, not a copy of all.
    for (int c = 0; c < curves; ++c) {
        const CSignal &curve = doc.GetCurves()[std::size_t(c)];
        const kx::CNSignalPtr &signal = curve.SignalPtr();
        // The aliasing shared_ptr shares ownership of the signal while pointing at its X or Y
        // vector, so the samples stay alive as long as the chart holds them.
        content.sharedCurves.push_back({std::shared_ptr<const std::vector<double>>(signal, &signal->GetX()),
                                        std::shared_ptr<const std::vector<double>>(signal, &signal->GetY())});
        // The legend is 1-based, so parameter 0 and channel 2 read "P1-C3".
        content.legend << QStringLiteral("P%1-C%2").arg(curve.Parameter() + 1).arg(curve.Channel() + 1);
        content.lineStyles.push_back(kxchart::LineStyleCode(0, c));
    }
    content.title = QString::fromStdString(doc.GetTitle());
    content.subtitle = QString::fromStdString(doc.GetSubTitle());
    content.xLabel = QString::fromStdString(doc.GetXLabel());
    content.yLabel = QString::fromStdString(doc.GetYLabel());
    content.grid = true;
    return content;
}

void CSorveltPlot::OnUpdate(UpdateHint hint)
{
    if (hint == UpdateHint::Tree)
        return;
    // A failure during the rebuild is handled by Guarded for this pane instead of leaving the
    // slot.
    kxres::Guarded(this, [this] {
        CreateChart();
        kxchart::Chart *chart = Chart();
        if (!chart)
            return;
        // The user's zoom on the curves shown so far, taken before the rebuild.
        if (m_showsCurves) {
            QRectF range;
            if (chart->zoomRange(range))
                m_zoom = range;
            else
                m_zoom.reset();
        }
        chart->content() = BuildContent(m_doc);
        // Only NoDataContent has an empty legend.
        m_showsCurves = !chart->content().legend.isEmpty();
        chart->reinitialise();
        // With Save Zoom off, any kept zoom is dropped and the chart's zoom is reset. With it on,
        // the zoom is reapplied only when curves are shown.
        if (!m_doc.GetSaveZoom()) {
            m_zoom.reset();
            chart->resetZoom();
        } else if (m_showsCurves && m_zoom) {
            chart->setZoomRange(*m_zoom);
        }
        chart->resetImage();
    });
}

void CSorveltPlot::OnEditCopy()
{
    CopyPicture();
}

void CSorveltPlot::OnFilePrint()
{
    PrintPicture();
}

void CSorveltPlot::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The chart is created if needed and then sized to fill the pane.
    CreateChart();
    if (kxchart::Chart *chart = Chart())
        chart->setGeometry(rect());
}

} // namespace sorvelt
