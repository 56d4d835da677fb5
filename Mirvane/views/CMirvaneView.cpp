/*
 * A chart pane that shows the document's results in one of two ways: a table for the Summary plot
 * kind, or a chart filled from the document's arrays for any other kind. The document's Updated
 * signal drives OnUpdate, which picks the display and destroys or hides the other one. After a run
 * it tells the frame which plot kinds exist. Copy, print and picture commands go to the chart-pane
 * base. Data copy and HTML save go to the document, passing the table's on-screen column order.
 */
#include "Mirvane/views/CMirvaneView.h"

#include "Mirvane/core/CPlot.h"
#include "Mirvane/core/SummaryText.h"
#include "Mirvane/document/CMirvaneDoc.h"
#include "Mirvane/views/CResultsModel.h"
#include "platform/chart/content/ChartRules.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QResizeEvent>
#include <QTableView>
#include <QUrl>

namespace mirvane {

CMirvaneView::CMirvaneView(CMirvaneDoc &doc, kxchart::ChartFactory factory, QWidget *parent)
    : kxres::CChartPane(std::move(factory), parent)
    , m_doc(doc)
{
    // The model reads straight from the document, and OnUpdate refills it on each update that ends
    // with the table shown or emptied.
    m_model = new CResultsModel(m_doc, this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("results"));
    m_table->setModel(m_model);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(true);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionsMovable(true);
    // The table stays hidden until the Summary kind is current.
    m_table->hide();

    // The default opener hands the absolute path to the desktop as a file URL; tests assign their
    // own.
    openHelp = [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    connect(&m_doc, &CMirvaneDoc::Updated, this, &CMirvaneView::OnUpdate);
}

CMirvaneView::~CMirvaneView() = default;

void CMirvaneView::OnUpdate(UpdateHint hint)
{
    // With no signals loaded, both displays go away and the frame is told to empty its plot-kind
    // selector.
    if (!m_doc.HasSignals()) {
        DestroyChart();
        m_table->hide();
        m_model->Refill();
        emit PlotKindsCleared();
        return;
    }
    // Only a Run hint republishes the plot kinds; other hints leave the selector as it is.
    if (hint == UpdateHint::Run)
        emit PlotKindsChanged(m_doc.PlotKinds());
    if (m_doc.CurrentPlotKind() != PlotSummary) {
        m_table->hide();
        // EnsureChart can return null, and then nothing is filled.
        if (kxchart::Chart *chart = EnsureChart())
            FillChart(*chart);
    } else {
        DestroyChart();
        // The chart was just destroyed, so the table is sized to cover the whole pane before it is
        // shown.
        m_table->setGeometry(rect());
        m_table->show();
        m_model->Refill();
        // Widths are fitted after the refill so they match the new contents.
        m_table->resizeColumnsToContents();
    }
}

void CMirvaneView::FillChart(kxchart::Chart &chart)
{
    kxchart::ChartContent &c = chart.content();
    const int curves = m_doc.SeriesCount();
    const int points = m_doc.PointCount();
    std::vector<double> x, y;
    m_doc.TakeChartArrays(x, y);
    // A plot drawn before keeps its arrays in the chart.
    if (!x.empty() || curves * points == 0) {
        // Reached when new arrays arrived or there is nothing to draw. For 2 curves × 0 points the
        // product is 0, so the chart is emptied even with x empty. For 2 × 50 with x empty the
        // block is skipped and the old data stays.
        c.x = std::move(x);
        c.y = std::move(y);
        c.curves = curves;
        c.points = points;
    }
    c.nullValue = m_doc.MissingValue();
    c.title = QString::fromStdString(m_doc.Title());
    c.subtitle = QString::fromStdString(m_doc.SubTitle());
    c.xLabel = QString::fromStdString(m_doc.XAxisTitle());
    c.yLabel = QString::fromStdString(m_doc.YAxisTitle());
    c.legend.clear();
    for (const std::string &label : m_doc.Labels())
        c.legend << QString::fromStdString(label);
    c.lineStyles.clear();
    // c.curves may be the kept earlier count, so the styles always match the data actually drawn.
    for (int i = 0; i < c.curves; ++i)
        c.lineStyles.push_back(kxchart::LineStyleCode(0, i));
    // Runs last, once every content field has been set.
    chart.reinitialise();
}

void CMirvaneView::resizeEvent(QResizeEvent *event)
{
    kxres::CChartPane::resizeEvent(event);
    // The table follows the pane size even while hidden, so it fits when shown.
    m_table->setGeometry(rect());
}

std::vector<int> CMirvaneView::ColumnOrder() const
{
    std::vector<int> order;
    const QHeaderView *header = m_table->horizontalHeader();
    // Maps each visual position to its logical column. If column 2 was dragged to the front, the
    // result starts {2, 0, 1, …}.
    for (int visual = 0; visual < kColumnCount; ++visual)
        order.push_back(header->logicalIndex(visual));
    return order;
}

void CMirvaneView::OnCopy()
{
    CopyPicture();
}

void CMirvaneView::OnCopyData()
{
    // Data copy and HTML save act only while the Summary table is shown.
    if (m_doc.CurrentPlotKind() == PlotSummary)
        m_doc.CopyData(ColumnOrder());
}

void CMirvaneView::OnPrint()
{
    PrintPicture();
}

void CMirvaneView::OnSaveBitmap()
{
    if (!HasChart())
        return;
    m_doc.SaveChart("Save Bitmap as", "Windows Bitmap(*.bmp)", kxchart::kSaveFailure, [this](const std::string &path) {
        // The bitmap takes the pane's current pixel size.
        return SavePicture(kxchart::ImageFormat::Bitmap, QString::fromStdString(path), size());
    });
}

void CMirvaneView::OnSavePdf()
{
    if (!HasChart())
        return;
    m_doc.SaveChart("Save PDF as", "PDF Document(*.pdf)", kxchart::kSaveFailure, [this](const std::string &path) {
        return SavePicture(kxchart::ImageFormat::Vector, QString::fromStdString(path), kxchart::VectorSize(QSize()));
    });
}

void CMirvaneView::OnSaveHtml()
{
    if (m_doc.CurrentPlotKind() == PlotSummary)
        m_doc.OnSaveHtml(ColumnOrder());
}

QStringList CMirvaneView::HelpPageCandidates()
{
    return HelpPageCandidates(QCoreApplication::applicationDirPath());
}

QStringList CMirvaneView::HelpPageCandidates(const QString &programDir)
{
    // cleanPath folds the "..": "/opt/mirvane/bin" becomes
    // "/opt/mirvane/share/mirvane/mirvane-help.html".
    return {QDir::cleanPath(programDir + QStringLiteral("/../share/mirvane/mirvane-help.html"))};
}

void CMirvaneView::OnHelp()
{
    // The first existing candidate is the only one tried; a failed open is reported and the rest
    // are skipped.
    for (const QString &candidate : helpPages) {
        if (QFileInfo::exists(candidate)) {
            if (!openHelp(QFileInfo(candidate).absoluteFilePath()))
                m_doc.Report("Unable to open the help page: " + candidate.toStdString());
            return;
        }
    }
    // Reached only when no candidate exists on disk.
    m_doc.Report("The help page mirvane-help.html is not installed.");
}

} // namespace mirvane
