#pragma once

// A pane that shows one chart over its whole area. The chart is made by a factory on
// demand; the pane keeps it sized and copies, prints and saves its picture. A view
// derives from it and only fills the chart.

#include "platform/chart/Chart.h"

#include <QSize>
#include <QWidget>

#include <memory>

namespace kxres {

class CChartPane : public QWidget {
    Q_OBJECT
public:
    explicit CChartPane(kxchart::ChartFactory factory = kxchart::makeChart, QWidget *parent = nullptr);
    ~CChartPane() override;

    bool HasChart() const { return m_chart && m_chart->isCreated(); }
    // The current chart, null while the pane is empty.
    kxchart::Chart *Chart() const { return m_chart.get(); }

    // Destroys the chart held and makes a new one over the pane with factory (the
    // pane's own when none is given); null when it cannot be made.
    kxchart::Chart *MakeChart(const kxchart::ChartFactory &factory = {});
    // The chart held, made first when there is none.
    kxchart::Chart *EnsureChart();
    // Destroys the chart: the pane is empty.
    void DestroyChart();

    // The picture of the chart: false when there is none or it fails.
    bool CopyPicture();
    bool PrintPicture();
    bool SavePicture(kxchart::ImageFormat format, const QString &path, const QSize &size);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    kxchart::ChartFactory m_factory;
    std::unique_ptr<kxchart::Chart> m_chart;
};

} // namespace kxres
