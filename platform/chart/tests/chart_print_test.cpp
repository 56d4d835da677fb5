// A chart printed to a file writes it whole or leaves it as it was, and says why.

#include "platform/chart/ChartPrint.h"
#include "platform/chart/PlotChart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kxchart;

namespace {

// Reads the whole file so each case can compare it; a file that can't be opened gives an empty
// array, which fails both the "%PDF" and the "old" checks.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ChartPrint, APageIsWrittenWholeOrTheFileIsLeftAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    PlotChart chart;
    ASSERT_TRUE(chart.create(nullptr, QRect(0, 0, 800, 500)));
    chart.content().curves = 1;
    chart.content().points = 3;
    chart.content().x = {0.0, 0.05, 0.1};
    chart.content().y = {0.0, 80.0, 10.0};
    chart.reinitialise();
    // Sets the chart's export resolution to the printer's dpi before painting and returns what
    // paint reports, so printChartPage can tell a drawing that failed from pages that couldn't be
    // written.
    const PageDrawing drawChart = [&chart](QPainter &painter, const QRect &page, int dpi) {
        chart.setExportResolution(dpi);
        return chart.paint(painter, page);
    };
    // Always reports failure, so printChartPage must return the "could not be drawn" message and
    // leave the old file in place.
    const PageDrawing drawNothing = [](QPainter &, const QRect &, int) { return false; };
    const struct {
        const char *name;
        QString path;
        PageDrawing draw;
        std::string failure;
        bool replaced;
    } cases[] = {
        {"a file", pdf, drawChart, "", true},
        {"a device that takes no writes", QStringLiteral("/dev/full"), drawChart,
         "The pages could not be written to /dev/full.", false},
        {"a chart that could not be drawn", pdf, drawNothing, "The chart could not be drawn on the page.", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Each case first writes "old" into chart.pdf, so a file left alone can be told apart
            // from one that was replaced.
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(c.path);
        EXPECT_EQ(printChartPage(printer, c.draw), c.failure);
        // The printer's output name is left as the caller set it, whatever the outcome.
        EXPECT_EQ(printer.outputFileName(), c.path);
        const QByteArray written = Contents(pdf);
        if (c.replaced) {
            EXPECT_TRUE(written.startsWith("%PDF"));
            EXPECT_TRUE(written.contains("%%EOF"));
        } else {
            EXPECT_EQ(written, QByteArray("old"));
        }
        // Only chart.pdf may remain in the folder, so no temporary or second file is left beside
        // it in any case.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("chart.pdf")});
    }
}

int main(int argc, char **argv)
{
    // Created before any test runs, because the printers and charts built in the tests need an
    // application object.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
