#pragma once

// The plot: the lower pane of the main window. Owns one chart that shows the
// document's current plot and copies it; printing and images are the document's.

#include "Pellora/document/UpdateHint.h"
#include "Pellora/views/IPlotPane.h"
#include "shared_ui/frame/CChartPane.h"

#include <QRectF>

#include <functional>
#include <optional>

namespace pellora {

class CPelloraDoc;

class CPlotView : public kxres::CChartPane, public IPlotPane {
    Q_OBJECT
public:
    explicit CPlotView(CPelloraDoc &doc, kxchart::ChartFactory factory = kxchart::makeChart, QWidget *parent = nullptr);

    CPelloraDoc &Document() const { return m_doc; }

    // Hints 1 (file list) and 2 (plot) rebuild the chart when the document holds
    // at least two points; other hints do nothing.
    void OnUpdate(pellora::UpdateHint hint);

    // IPlotPane.
    bool HasChart() const override { return CChartPane::HasChart(); }
    void CopyPlot() override;
    bool ZoomRange(QRectF &range) const override;
    void OnChartChanged(std::function<void()> changed) override { m_chartChanged = std::move(changed); }

    QSize sizeHint() const override { return {800, 400}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Destroys the chart, creates a new one and fills it from the document.
    bool RebuildChart();
    // Destroys the chart: the pane is empty.
    void ClearChart();
    // Remembers the user's zoom of the current chart.
    void KeepZoom();

    CPelloraDoc &m_doc;
    std::optional<QRectF> m_zoom;
    std::function<void()> m_chartChanged;
};

} // namespace pellora
