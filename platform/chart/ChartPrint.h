#pragma once

// Printing one chart page: the printer dialog, then the page drawn at the printer's
// resolution, a file written whole or not at all.

#include <QRect>

#include <functional>
#include <string>

class QPainter;
class QPrinter;
class QWidget;

namespace kxchart {

// Draws a page into its rectangle (from the printable area's corner) at dpi; false
// when nothing was drawn.
using PageDrawing = std::function<bool(QPainter &painter, const QRect &page, int dpi)>;

// Draws one landscape page on printer. Empty when printed, otherwise what went wrong.
std::string printChartPage(QPrinter &printer, const PageDrawing &draw);

// Asks for a printer over dialogParent and prints the page on it; a failure is told
// in a message box. False when nothing was printed.
bool printChartPage(QWidget *dialogParent, const PageDrawing &draw);

} // namespace kxchart
