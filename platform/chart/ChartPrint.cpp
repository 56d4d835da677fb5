/*
 * Prints one chart page. The dialog overload lets the user pick a landscape, high-resolution
 * printer, then hands it to the other overload, which paints through the draw callback and commits
 * the print file only after drawing succeeds. Failures come back as text, and the dialog overload
 * shows them in a warning box.
 */
#include "platform/chart/ChartPrint.h"

#include "platform/CPrintFile.h"

#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace kxchart {

std::string printChartPage(QPrinter &printer, const PageDrawing &draw)
{
    kxplatform::CPrintFile file(printer);
    if (!file.Ready())
        return file.Error();
    QPainter painter;
    if (!painter.begin(&printer))
        return "The printer could not be started.";
    const int dpi = printer.resolution();
    const QRect page = printer.pageLayout().paintRectPixels(dpi);
    // Only the printable area's size is kept; the callback gets it with its corner at the origin.
    const bool drawn = draw(painter, QRect(QPoint(0, 0), page.size()), dpi);
    // Painting is ended before any result is checked, so the page is finished before Commit.
    painter.end();
    if (!drawn)
        return "The chart could not be drawn on the page.";
    if (!file.Commit())
        return file.Error();
    return {};
}

bool printChartPage(QWidget *dialogParent, const PageDrawing &draw)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, dialogParent);
    // A cancelled dialog returns false without any message.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const std::string failure = printChartPage(printer, draw);
    if (failure.empty())
        return true;
    QMessageBox::warning(dialogParent, QString(), QString::fromStdString(failure));
    return false;
}

} // namespace kxchart
