#include "Pellora/views/CPlotView.h"

#include "Pellora/document/CPelloraDoc.h"

#include <QPainter>

namespace pellora {

CPlotView::CPlotView(CPelloraDoc &doc, kxchart::ChartFactory factory, QWidget *parent)
    : kxres::CChartPane(std::move(factory), parent)
    , m_doc(doc)
{
    setObjectName(QStringLiteral("plotView"));
    setMinimumSize(200, 120);
    // Shares the splitter's room equally with the file list.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    setSizePolicy(policy);
    connect(&m_doc, &CPelloraDoc::Updated, this, &CPlotView::OnUpdate);
}

bool CPlotView::ZoomRange(QRectF &range) const
{
    return HasChart() && Chart()->zoomRange(range);
}

void CPlotView::OnUpdate(UpdateHint hint)
{
    if (hint != UpdateHint::FileList && hint != UpdateHint::Plot)
        return;
    // Nothing to plot: an empty pane, never the chart of data no longer selected.
    if (m_doc.GetMaxPointCount() < 2)
        ClearChart();
    else
        RebuildChart();
    // The frame enables the chart commands by what the view holds now.
    if (m_chartChanged)
        m_chartChanged();
}

void CPlotView::KeepZoom()
{
    QRectF range;
    if (Chart() && Chart()->zoomRange(range))
        m_zoom = range;
    else if (Chart())
        m_zoom.reset();
}

void CPlotView::ClearChart()
{
    if (!Chart())
        return;
    KeepZoom();
    DestroyChart();
    update();
}

bool CPlotView::RebuildChart()
{
    if (Chart())
        KeepZoom();
    kxchart::Chart *chart = MakeChart();
    if (!chart)
        return false;
    chart->content() = m_doc.BuildPlotContent();
    chart->reinitialise();
    // With "Save Zoom Settings between Plots" the user's zoom survives a new plot.
    if (m_doc.GetSaveZoom() && m_zoom)
        chart->setZoomRange(*m_zoom);
    chart->resetImage();
    update();
    return true;
}

void CPlotView::CopyPlot()
{
    CopyPicture();
}

void CPlotView::paintEvent(QPaintEvent *event)
{
    // Nothing is erased under a chart: it covers the whole view.
    if (HasChart() && Chart()->widget())
        return;
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
}

} // namespace pellora
