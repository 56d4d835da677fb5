/*
 * Draws plots off the screen on a chart made fresh from a factory, to save them as JPEG or vector
 * images or to print them. CPlotPrintJob takes one page per AddPage. When printing, the first page
 * opens a CPrintFile and a QPainter on the printer, and every later page starts a new printer
 * page. When previewing, each page is recorded as a QPicture file in a temporary folder and
 * replayed in a QPrintPreviewDialog at Finish. The plot rectangle is the printer's paint area less
 * the margins beyond its unprintable border, computed once at construction and again for each
 * preview layout. COwnedPrintJob owns the printer and forwards every call to its job.
 */
#include "Pellora/views/CPlotOutput.h"

#include "platform/chart/content/ChartRules.h"
#include "shared_ui/dialogs/DialogWarning.h"
#include "platform/CPrintFile.h"
#include "shared_ui/printing/PageSetup.h"

#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace pellora {

namespace {

// The window size the chart lays itself out in before it is drawn or saved.
const QRect ChartWindow(0, 0, 800, 400);

} // namespace

std::unique_ptr<kxchart::Chart> MakePlotChart(const kxchart::ChartFactory &factory, const CPlotPicture &picture)
{
    // Returns null for an empty factory, a null chart or a failed create. Content is set before
    // reinitialise and the zoom after it.
    if (!factory)
        return nullptr;
    std::unique_ptr<kxchart::Chart> chart = factory();
    if (!chart || !chart->create(nullptr, ChartWindow))
        return nullptr;
    chart->content() = picture.content;
    chart->reinitialise();
    if (picture.zoom)
        chart->setZoomRange(*picture.zoom);
    chart->resetImage();
    return chart;
}

bool SavePlotPicture(const kxchart::ChartFactory &factory, const CPlotPicture &picture, PlotImageKind kind,
                     const QString &path, const QSize &size)
{
    std::unique_ptr<kxchart::Chart> chart = MakePlotChart(factory, picture);
    if (!chart)
        return false;
    // A JPEG size is in pixels; the vector size is converted through kxchart::VectorSize.
    const bool saved = kind == PlotImageKind::Jpeg
                           ? chart->save(kxchart::ImageFormat::Jpeg, path, size)
                           : chart->save(kxchart::ImageFormat::Vector, path, kxchart::VectorSize(size));
    // The chart is destroyed whether or not the save worked.
    chart->destroy();
    return saved;
}

// The preview's pages, one file of drawing commands each.
struct CPlotPrintJob::Spool {
    // A QTemporaryDir removes its folder and the page files when the spool is destroyed.
    QTemporaryDir folder;
    // Pages are numbered from 0: page0.pic, page1.pic and so on.
    QString PagePath(int index) const { return folder.filePath(QStringLiteral("page%1.pic").arg(index)); }
};

CPlotPrintJob::CPlotPrintJob(QPrinter &printer, bool preview, const std::array<double, 4> &margins, int unit,
                             kxchart::ChartFactory factory, QWidget *previewParent)
    : m_printer(printer)
    , m_preview(preview)
    , m_margins(margins)
    , m_unit(unit)
    , m_factory(std::move(factory))
    , m_previewParent(previewParent)
{
    // Plots are printed landscape only.
    m_printer.setPageOrientation(QPageLayout::Landscape);
    // Computed after the orientation is set, so it fits the landscape page; an empty target makes
    // every AddPage refuse.
    m_target = TargetOn(m_printer);
    if (m_preview)
        m_spool = std::make_unique<Spool>();
}

CPlotPrintJob::~CPlotPrintJob()
{
    // Ends a painter still open when Finish was never called.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool CPlotPrintJob::HasRoom() const
{
    return !m_target.isEmpty();
}

QRect CPlotPrintJob::TargetOn(const QPrinter &printer) const
{
    const int dpi = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    return PrintTarget(layout, dpi, PrintMargins(m_margins, m_unit, layout, dpi));
}

bool CPlotPrintJob::Draw(QPainter &painter, const CPlotPicture &picture, const QRect &target, int dpi) const
{
    std::unique_ptr<kxchart::Chart> chart = MakePlotChart(m_factory, picture);
    if (!chart)
        return false;
    // The chart lays itself out for the device's resolution and draws as lines and text.
    chart->setExportResolution(dpi);
    const bool drawn = chart->paint(painter, target);
    // The chart is destroyed after painting, even when painting failed.
    chart->destroy();
    return drawn;
}

bool CPlotPrintJob::AddPage(const CPlotPicture &picture)
{
    if (!HasRoom())
        return false;
    const int dpi = m_printer.resolution();
    if (m_spool) {
        if (!m_spool->folder.isValid())
            return false;
        QPicture page;
        QPainter painter(&page);
        // Drawn at the origin with the target's size; PaintPreviewPages later moves it to the
        // target's corner.
        const bool drawn = Draw(painter, picture, QRect(QPoint(0, 0), m_target.size()), dpi);
        painter.end();
        if (!drawn || !page.save(m_spool->PagePath(m_pages)))
            return false;
        // The count grows only after a successful save, so the page files are numbered without
        // gaps.
        ++m_pages;
        return true;
    }
    if (!m_painter) {
        m_file = std::make_unique<kxplatform::CPrintFile>(m_printer);
        m_painter = std::make_unique<QPainter>();
        // A file that is not ready records its error in m_failure, which Finish then leaves in
        // place instead of committing.
        if (!m_file->Ready()) {
            m_failure = m_file->Error();
            return false;
        }
        if (!m_painter->begin(&m_printer))
            return false;
    } else if (!m_painter->isActive() || (m_pages > 0 && !m_printer.newPage())) {
        return false;
    }
    if (!Draw(*m_painter, picture, m_target, dpi))
        return false;
    ++m_pages;
    return true;
}

int CPlotPrintJob::PaintPreviewPages(QPrinter &printer)
{
    if (!m_spool || m_pages == 0)
        return 0;
    // Recomputed for the paper the preview currently shows.
    const QRect target = TargetOn(printer);
    if (target.isEmpty())
        return 0;
    QPainter painter;
    int drawn = 0;
    for (int i = 0; i < m_pages; ++i) {
        QPicture picture;
        // A page that cannot be loaded is skipped and not counted.
        if (!picture.load(m_spool->PagePath(i)))
            continue;
        // Painting begins on the first page drawn, and each later page starts a new printer page.
        if (drawn == 0 ? !painter.begin(&printer) : !printer.newPage())
            break;
        // A page built for another paper size is scaled into this one.
        painter.save();
        painter.translate(target.topLeft());
        // For example, pages spooled 1000 pixels wide and shown in a target 500 wide are scaled by
        // 0.5 across.
        painter.scale(double(target.width()) / m_target.width(), double(target.height()) / m_target.height());
        // A picture plays itself scaled by the printer's resolution over its own.
        painter.scale(double(picture.logicalDpiX()) / printer.logicalDpiX(),
                      double(picture.logicalDpiY()) / printer.logicalDpiY());
        painter.drawPicture(0, 0, picture);
        painter.restore();
        ++drawn;
    }
    if (painter.isActive())
        painter.end();
    return drawn;
}

void CPlotPrintJob::Finish()
{
    if (!m_spool) {
        if (m_painter && m_painter->isActive())
            m_painter->end();
        // Commit runs only when nothing failed before, and its error is recorded.
        if (m_file && m_failure.empty() && !m_file->Commit())
            m_failure = m_file->Error();
        m_file.reset();
        return;
    }
    QPrintPreviewDialog preview(&m_printer, m_previewParent);
    // Every paintRequested replays all spooled pages; errors are caught by the guard, so none
    // escapes the dialog.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [this, &preview](QPrinter *p) {
        kxres::Guarded(&preview, [&] {
            // The preview's orientation buttons do not turn a plot portrait.
            p->setPageOrientation(QPageLayout::Landscape);
            PaintPreviewPages(*p);
        });
    });
    // exec blocks until the preview is closed.
    preview.exec();
}

void CPlotPrintJob::Cancel()
{
    // Nothing to undo in a preview: the spool goes with the job.
    if (m_spool)
        return;
    // A file keeps what it held; the pages a printer has been given stay given.
    if (m_file && !m_file->Target().empty()) {
        if (m_painter && m_painter->isActive())
            m_painter->end();
        // The file is dropped without Commit.
        m_file.reset();
        return;
    }
    // Otherwise the job is finished as if it had completed.
    Finish();
}

std::pair<int, int> CPlotPrintJob::PageRange() const
{
    // {0, 0} for a preview or when no page range was chosen.
    if (m_preview || m_printer.printRange() != QPrinter::PageRange)
        return {0, 0};
    return {m_printer.fromPage(), m_printer.toPage()};
}

std::string CPlotPrintJob::Target() const
{
    if (m_preview)
        return {};
    // Before the first page there is no file yet, so the printer's output file name is reported.
    return m_file ? m_file->Target() : m_printer.outputFileName().toStdString();
}

void CPlotPrintJob::PreparePrinter(QPrinter &printer)
{
    kxres::ApplyProgramPageSetup(printer);
    printer.setPageOrientation(QPageLayout::Landscape);
}

QMargins CPlotPrintJob::PrintMargins(const std::array<double, 4> &margins, int unit, const QPageLayout &layout, int dpi)
{
    // The printer's unprintable border is what lies outside its paint rectangle.
    const QRectF full = layout.fullRect(QPageLayout::Inch);
    const QRectF paint = layout.paintRect(QPageLayout::Inch);
    const double border[4] = {paint.left() - full.left(), full.right() - paint.right(), paint.top() - full.top(),
                              full.bottom() - paint.bottom()};
    int result[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        double inches = margins[size_t(i)];
        // With unit 1 the value is in centimetres: 2.54 cm becomes 1 inch.
        if (unit == 1)
            inches /= 2.54;
        if (!std::isfinite(inches))
            inches = 0.0;
        // With a 1 inch margin, a 0.25 inch border and 600 dpi, the result is (1 - 0.25) * 600 =
        // 450 pixels. A margin inside the border gives 0, and a negative border counts as 0.
        result[i] = int(std::lround(std::max(0.0, inches - std::max(0.0, border[i])) * dpi));
    }
    // result is ordered left, right, top, bottom, and QMargins takes left, top, right, bottom.
    return QMargins(result[0], result[2], result[1], result[3]);
}

QRect CPlotPrintJob::PrintTarget(const QPageLayout &layout, int dpi, const QMargins &margins)
{
    // The target is placed relative to the corner of the paint rectangle, which is where a printer
    // painter's origin lies.
    const QRect paint = layout.paintRectPixels(dpi);
    const QRect target(margins.left(), margins.top(), paint.width() - margins.left() - margins.right(),
                       paint.height() - margins.top() - margins.bottom());
    // A zero or negative width or height gives an empty rectangle.
    return target.width() > 0 && target.height() > 0 ? target : QRect();
}

COwnedPrintJob::COwnedPrintJob(std::unique_ptr<QPrinter> printer, bool preview, const std::array<double, 4> &margins,
                               int unit, kxchart::ChartFactory factory, QWidget *parent)
    : m_printer(std::move(printer))
    , m_job(*m_printer, preview, margins, unit, std::move(factory), parent)
{}

COwnedPrintJob::~COwnedPrintJob() = default;

} // namespace pellora
