/*
 * Holds at most one chart inside a widget, made by a factory and destroyed before any replacement
 * or when the pane goes. Charts are created on demand and kept the size of the pane; copy, print
 * and save forward to the chart and report false when the pane has no chart.
 */
#include "shared_ui/frame/CChartPane.h"

#include <QResizeEvent>

namespace kxres {

CChartPane::CChartPane(kxchart::ChartFactory factory, QWidget *parent)
    : QWidget(parent)
    , m_factory(std::move(factory))
{}

CChartPane::~CChartPane()
{
    DestroyChart();
}

void CChartPane::DestroyChart()
{
    if (!m_chart)
        return;
    // The chart is destroyed before its pointer is released.
    m_chart->destroy();
    m_chart.reset();
}

kxchart::Chart *CChartPane::MakeChart(const kxchart::ChartFactory &factory)
{
    DestroyChart();
    // A non-empty factory passed in wins; otherwise the stored one is used, and with neither no
    // chart is made.
    const kxchart::ChartFactory &make = factory ? factory : m_factory;
    if (!make)
        return nullptr;
    m_chart = make();
    // A chart that fails to create is dropped, so null is returned.
    if (m_chart && !m_chart->create(this, rect()))
        m_chart.reset();
    if (m_chart && m_chart->widget())
        m_chart->widget()->show();
    return m_chart.get();
}

kxchart::Chart *CChartPane::EnsureChart()
{
    return m_chart ? m_chart.get() : MakeChart();
}

void CChartPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_chart)
        m_chart->setGeometry(rect());
}

bool CChartPane::CopyPicture()
{
    // The && skips the chart entirely when HasChart() is false.
    return HasChart() && m_chart->copyPictureToClipboard();
}

bool CChartPane::PrintPicture()
{
    return HasChart() && m_chart->print(this);
}

bool CChartPane::SavePicture(kxchart::ImageFormat format, const QString &path, const QSize &size)
{
    return HasChart() && m_chart->save(format, path, size);
}

} // namespace kxres
