/*
 * Tests the chart layer. They cover how ChartContent splits packed sample arrays into per-curve
 * samples, and how PlotChart turns content into QCustomPlot graphs, curves, axes, items and
 * legends. They also cover saving, rendering and the pens chosen for line style codes, the
 * dialogs' mapping of edited fields and file extensions, and the RecordingChart double that logs
 * commands. PlotChart tests follow the order create, assign content(), then reinitialise, before
 * reading plot(). Commands sent before create are ignored.
 */
#include "platform/chart/ChartDialogs.h"
#include "platform/chart/PlotChart.h"
#include "platform/chart/RecordingChart.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

using namespace kxchart;

namespace {

// Fills the unused tail of a shorter curve; twoCurves(true) also declares it the null value, so
// curvePoints leaves it out.
constexpr double kPad = 2.220446049250313e-16;

// Two curves packed as the documents pack them: the second is shorter and padded.
ChartContent twoCurves(bool declareNull)
{
    ChartContent c;
    c.curves = 2;
    c.points = 4;
    // Curve k occupies slots k*points to k*points+points-1: curve 0 has four samples, curve 1 two
    // real samples and then two padding slots.
    c.x = {0.01, 0.02, 0.03, 0.04, 0.01, 0.02, kPad, kPad};
    c.y = {10.0, 20.0, 15.0, 12.0, 30.0, 35.0, kPad, kPad};
    // Without declareNull the padding is not marked; only the dialog test uses that form, and it
    // never reads the samples.
    if (declareNull)
        c.nullValue = kPad;
    c.title = "Head Acceleration";
    c.xLabel = "Time (s)";
    c.yLabel = "Acceleration (G)";
    c.legend = {"Curve 1", "Curve 2"};
    return c;
}

} // namespace

TEST(ChartContent, PaddingIsNotPartOfACurve)
{
    const ChartContent c = twoCurves(true);
    std::vector<double> xs, ys;
    c.curvePoints(0, xs, ys);
    EXPECT_EQ(xs.size(), 4u);
    // Trailing null samples are trimmed, so curve 1 ends after its second sample, 35.0.
    c.curvePoints(1, xs, ys);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_DOUBLE_EQ(ys[1], 35.0);
}

TEST(ChartContent, NullInsideACurveIsAGapAndArraysTooShortAreClamped)
{
    ChartContent c;
    c.curves = 1;
    c.points = 5;
    c.nullValue = -1.0;
    // curves*points asks for five samples but only four exist; curvePoints reads what is there, so
    // curve 0 gets four.
    c.x = {0, 1, -1, 3}; // shorter than curves * points
    c.y = {5, 6, 7, 8};
    std::vector<double> xs, ys;
    c.curvePoints(0, xs, ys);
    ASSERT_EQ(xs.size(), 4u);
    // A null value inside the curve, unlike trailing padding, stays in place as a NaN pair in both
    // arrays, leaving a gap.
    EXPECT_TRUE(std::isnan(xs[2]) && std::isnan(ys[2]));
    // An index past the curve count gives empty arrays.
    c.curvePoints(3, xs, ys); // no such curve
    EXPECT_TRUE(xs.empty());
}

TEST(PlotChart, EveryCommandIsIgnoredBeforeCreation)
{
    PlotChart chart;
    QTemporaryDir dir;
    // content() and reinitialise are accepted before create. Every command then returns its
    // failure value: save gives false and writes no file, render gives a null image, copying gives
    // false, the customise dialog gives -1 and the save dialog 0.
    chart.content() = twoCurves(true);
    chart.reinitialise();
    chart.resetImage();
    EXPECT_FALSE(chart.isCreated());
    EXPECT_FALSE(chart.save(ImageFormat::Png, dir.filePath("a.png"), QSize(400, 300)));
    EXPECT_TRUE(chart.render(QSize(400, 300)).isNull());
    EXPECT_FALSE(chart.copyToClipboard(QSize(400, 200)));
    EXPECT_EQ(chart.customiseDialog(nullptr), -1);
    EXPECT_EQ(chart.saveDialog(nullptr), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("a.png")));
}

TEST(PlotChart, ShorterCurveEndsWhereItsSamplesEnd)
{
    PlotChart chart;
    ASSERT_TRUE(chart.create(nullptr, QRect(0, 0, 600, 400)));
    chart.content() = twoCurves(true);
    chart.reinitialise();
    // plot() exposes the underlying QCustomPlot so graphs and axes can be read directly.
    QCustomPlot *plot = chart.plot();
    ASSERT_EQ(plot->graphCount(), 2);
    EXPECT_EQ(plot->graph(0)->dataCount(), 4);
    EXPECT_EQ(plot->graph(1)->dataCount(), 2);
    // The origin where the padding sits is not pulled into the axes.
    EXPECT_GT(plot->xAxis->range().lower, 0.005);
    EXPECT_GT(plot->yAxis->range().lower, 5.0);
    EXPECT_EQ(plot->graph(1)->name(), QString("Curve 2"));
}

// A curve holding infinite or NaN samples leaves them out: the axes span the finite
// samples of every curve, packed or shared, and a value near the float limit is one of them.
TEST(PlotChart, AxesSpanTheFiniteSamplesOfEveryCurve)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char *what;
        std::vector<double> bad; // the third curve's samples
        // Curves 0 and 1 span Y from -10 to 3000. The bad curve adds no finite extreme beyond
        // that, except in the last case, where 3.0e38 and -2.0e38 widen the span.
        double low, high;        // what the Y axis must show
    };
    const std::vector<Case> cases = {
        {"+-inf", {1, inf, -inf, 2}, -10.0, 3000.0},
        {"NaN", {nan, 1, 2, nan}, -10.0, 3000.0},
        {"all infinite", {inf, inf, -inf, inf}, -10.0, 3000.0},
        {"near the float limit", {1, 3.0e38, -2.0e38, inf}, -2.0e38, 3.0e38},
    };
    // Each case runs twice: packed into content.x and content.y, and as sharedCurves holding
    // shared pointers to one vector per curve. Both forms must give the same axes.
    for (bool shared : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (shared ? ", shared" : ", packed"));
            ChartContent content;
            content.curves = 3;
            content.points = 4;
            const std::vector<std::vector<double>> ys = {{0, 60, -10, 5}, {100, 3000, 200, 0}, c.bad};
            const std::vector<double> x = {0.0, 0.001, 0.002, 0.003};
            for (const auto &y : ys) {
                if (shared) {
                    content.sharedCurves.push_back({std::make_shared<const std::vector<double>>(x),
                                                    std::make_shared<const std::vector<double>>(y)});
                } else {
                    content.x.insert(content.x.end(), x.begin(), x.end());
                    content.y.insert(content.y.end(), y.begin(), y.end());
                }
            }
            PlotChart chart;
            ASSERT_TRUE(chart.create(nullptr, QRect(0, 0, 600, 400)));
            chart.content() = content;
            chart.reinitialise();
            const QCPRange y = chart.plot()->yAxis->range();
            EXPECT_TRUE(std::isfinite(y.lower) && std::isfinite(y.upper));
            EXPECT_LE(y.lower, c.low);
            EXPECT_GE(y.upper, c.high);
            // Margins may widen the axis, but by less than a fifth of the expected span: for -10
            // to 3000 the axis must stay under 3612 wide.
            EXPECT_LT(y.upper - y.lower, 1.2 * (c.high - c.low));
            const QCPRange xr = chart.plot()->xAxis->range();
            EXPECT_LE(xr.lower, 0.0);
            EXPECT_GE(xr.upper, 0.003);
        }
    }
}

namespace {

// n curves of points samples each, packed, with a legend.
ChartContent manyCurves(int n, int points)
{
    // Curve k is a small sine raised by k, sampled every 1e-4 on X, with line style k modulo 10
    // and legend "sk"; 60 curves of 2000 points give 120000 samples.
    ChartContent c;
    c.curves = n;
    c.points = points;
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < points; ++i) {
            c.x.push_back(i * 1.0e-4);
            c.y.push_back(k + std::sin(i * 0.01));
        }
        c.legend << QStringLiteral("s%1").arg(k);
        c.lineStyles.push_back(k % 10);
    }
    return c;
}

} // namespace

TEST(PlotChart, LegendListsEveryCurveInOrderAndDenseChartsAreNotSmoothed)
{
    // Curves, points each, whether curves are drawn smoothed.
    const struct {
        int curves;
        int points;
        bool smoothed;
    } cases[] = {
        {2, 1000, true},
        {1, 2001, false},  // one long curve
        {60, 2000, false}, // many curves: more points in all than a smooth draw pays off
    };
    // One chart is reused, so each reinitialise must rebuild plottables and legend from the new
    // content instead of adding to the old ones.
    PlotChart chart;
    ASSERT_TRUE(chart.create(nullptr, QRect(0, 0, 600, 400)));
    for (const auto &c : cases) {
        chart.content() = manyCurves(c.curves, c.points);
        chart.reinitialise();
        QCustomPlot *plot = chart.plot();
        // Equal to the curve count, so nothing from the previous case remains.
        ASSERT_EQ(plot->plottableCount(), c.curves);
        ASSERT_NE(plot->legend, nullptr);
        ASSERT_EQ(plot->legend->itemCount(), c.curves);
        for (int k = 0; k < c.curves; ++k) {
            // Antialiasing is on for 2 curves of 1000 samples, and off for one curve of 2001 and
            // for 60 curves of 2000.
            EXPECT_EQ(plot->plottable(k)->antialiased(), c.smoothed) << c.curves;
            // Legend item k must point back to plottable k, keeping the legend in curve order.
            auto *item = qobject_cast<QCPPlottableLegendItem *>(plot->legend->item(k));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->plottable(), plot->plottable(k));
            EXPECT_EQ(item->plottable()->name(), QStringLiteral("s%1").arg(k));
        }
    }
    // destroy returns the chart to the uncreated state.
    chart.destroy();
    EXPECT_FALSE(chart.isCreated());
}

TEST(PlotChart, XYCurveKeepsItsPointOrderAndFullRange)
{
    // Force over deflection: X runs out to -38 and back.
    PlotChart chart;
    ASSERT_TRUE(chart.create(nullptr, QRect(0, 0, 600, 400)));
    ChartContent c;
    c.curves = 1;
    c.points = 5;
    c.x = {0.0, -10.0, -38.0, -12.0, 0.0};
    c.y = {0.0, 1000.0, 7200.0, 3000.0, 0.0};
    c.legend = {"xy"};
    chart.content() = c;
    chart.reinitialise();
    QCustomPlot *plot = chart.plot();
    ASSERT_EQ(plot->plottableCount(), 1);
    // Because X turns back on itself, the curve must be a QCPCurve, which keeps the given point
    // order, so -38 stays at index 2 and -12 at index 3.
    auto *curve = qobject_cast<QCPCurve *>(plot->plottable(0));
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->dataCount(), 5);
    EXPECT_DOUBLE_EQ(curve->data()->at(2)->key, -38.0);
    EXPECT_DOUBLE_EQ(curve->data()->at(3)->key, -12.0);
    // The X range reaches from the deepest point, -38, to the return at 0.
    EXPECT_LE(plot->xAxis->range().lower, -38.0);
    EXPECT_GE(plot->xAxis->range().upper, 0.0);
    EXPECT_EQ(curve->name(), QString("xy"));
}

TEST(PlotChart, LimitLinesStayInViewAndFixedYRangeHolds)
{
    PlotChart chart;
    ASSERT_TRUE(chart.create(nullptr, QRect(0, 0, 600, 400)));
    ChartContent c = twoCurves(true);
    // A red horizontal line at 100 lies above every sample, whose highest is 35, so the Y axis
    // must grow to include it; it is the plot's only item.
    c.lines.push_back({StraightLine::Orientation::Horizontal, 100.0, 0.01, 0.04, Qt::red, {}});
    chart.content() = c;
    chart.reinitialise();
    EXPECT_GE(chart.plot()->yAxis->range().upper, 100.0);
    EXPECT_EQ(chart.plot()->itemCount(), 1);

    c.lines.clear();
    // Setting yMin and yMax fixes the Y axis at exactly 0 to 1, even though the samples lie above
    // it.
    c.yMin = 0.0;
    c.yMax = 1.0;
    chart.content() = c;
    chart.reinitialise();
    EXPECT_DOUBLE_EQ(chart.plot()->yAxis->range().lower, 0.0);
    EXPECT_DOUBLE_EQ(chart.plot()->yAxis->range().upper, 1.0);
}

TEST(PlotChart, SavesEveryFormatAndNeverLeavesAPartialFile)
{
    PlotChart chart;
    ASSERT_TRUE(chart.create(nullptr, QRect(0, 0, 800, 500)));
    ChartContent c = twoCurves(true);
    HeaderTable table;
    table.rows = 2;
    table.columns = 2;
    table.cells = {"File Name: A.UDS", "Speed: 56.0", "Make: TEST", "HIC: 512.3"};
    // Each format is saved with a header table present; the four cells fill the 2 by 2 grid.
    c.headerTable = table;
    chart.content() = c;
    chart.reinitialise();

    QTemporaryDir dir;
    // Each ImageFormat with its file name; the vector format is written here as PDF.
    const std::pair<ImageFormat, const char *> cases[] = {{ImageFormat::Png, "plot.png"},
                                                          {ImageFormat::Jpeg, "plot.jpg"},
                                                          {ImageFormat::Bitmap, "plot.bmp"},
                                                          {ImageFormat::Vector, "plot.pdf"}};
    for (const auto &[format, name] : cases) {
        const QString path = dir.filePath(name);
        ASSERT_TRUE(chart.save(format, path, QSize(800, 500))) << name;
        // More than 100 bytes rules out an empty or cut-off file; the PNG is also loaded and its
        // size checked.
        EXPECT_GT(QFileInfo(path).size(), 100) << name;
    }
    EXPECT_FALSE(QImage(dir.filePath("plot.png")).isNull());
    EXPECT_EQ(QImage(dir.filePath("plot.png")).size(), QSize(800, 500));

    // Saving again replaces the file in one step.
    ASSERT_TRUE(chart.save(ImageFormat::Png, dir.filePath("plot.png"), QSize(400, 250)));
    EXPECT_EQ(QImage(dir.filePath("plot.png")).size(), QSize(400, 250));

    // An unwritable target fails and leaves the old file and no temporary behind.
    const QString missing = dir.filePath("no-such-folder/plot.png");
    // A folder that doesn't exist can't be written to, so save returns false.
    EXPECT_FALSE(chart.save(ImageFormat::Png, missing, QSize(100, 100)));
    // Four files are the four formats saved above; counting hidden files too means a leftover
    // temporary would raise the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);

    // When KX_CHART_PNG is set, a larger PNG is written to that path; the result isn't checked.
    if (const char *out = std::getenv("KX_CHART_PNG"))
        chart.save(ImageFormat::Png, QString::fromLocal8Bit(out), QSize(900, 560));
}

TEST(PlotChart, RenderKeepsTheRequestedSize)
{
    PlotChart chart;
    ASSERT_TRUE(chart.create(nullptr, QRect(0, 0, 400, 300)));
    chart.content() = twoCurves(true);
    chart.reinitialise();
    // The export resolution doesn't change the pixel size render returns: 1500 by 900 comes out at
    // 300 dpi, and the resolution is unchanged afterwards.
    chart.setExportResolution(300);
    const QImage image = chart.render(QSize(1500, 900));
    EXPECT_EQ(image.size(), QSize(1500, 900));
    EXPECT_EQ(chart.exportResolution(), 300);
}

TEST(PlotChart, LineStyleCodes)
{
    struct Case {
        int code;
        double width;
        Qt::PenStyle style;
    };
    const Case cases[] = {
        {0, 1.0, Qt::SolidLine}, {1, 1.0, Qt::DashLine}, {2, 1.0, Qt::DotLine},         {5, 2.0, Qt::SolidLine},
        {6, 3.0, Qt::SolidLine}, {9, 2.0, Qt::DotLine},  {11, 2.0, Qt::DashDotDotLine}, {42, 1.0, Qt::SolidLine},
    };
    for (const Case &c : cases) {
        // Codes 0 to 2 give one-pixel solid, dashed and dotted lines, 5 and 6 widen a solid line
        // to 2 and 3, 9 and 11 are two pixels wide, and the unknown 42 falls back to one-pixel
        // solid. The second argument changes the colour, as the last check shows.
        const QPen pen = PlotChart::penForStyle(c.code, 3);
        EXPECT_DOUBLE_EQ(pen.widthF(), c.width) << c.code;
        EXPECT_EQ(pen.style(), c.style) << c.code;
    }
    EXPECT_NE(PlotChart::penForStyle(0, 0).color(), PlotChart::penForStyle(0, 1).color());
}

TEST(ChartDialogs, CustomiseAppliesTheEditedTexts)
{
    ChartContent c = twoCurves(false);
    // The dialog is filled from the content when built and writes back only on apply; fields left
    // alone, such as xLabel, keep their values.
    CustomiseChartDialog dialog(c);
    EXPECT_EQ(dialog.titleEdit()->text(), QString("Head Acceleration"));
    dialog.titleEdit()->setText("New Title");
    dialog.gridCheck()->setChecked(false);
    dialog.apply(c);
    EXPECT_EQ(c.title, QString("New Title"));
    EXPECT_FALSE(c.grid);
    EXPECT_EQ(c.xLabel, QString("Time (s)"));
}

TEST(ChartDialogs, FormatFollowsTheFileExtension)
{
    // Extension matching ignores case; wmf and pdf both map to the vector format, and a name with
    // no extension gives PNG.
    EXPECT_EQ(formatForPath("a.JPG"), ImageFormat::Jpeg);
    EXPECT_EQ(formatForPath("a.bmp"), ImageFormat::Bitmap);
    EXPECT_EQ(formatForPath("a.wmf"), ImageFormat::Vector);
    EXPECT_EQ(formatForPath("a.pdf"), ImageFormat::Vector);
    EXPECT_EQ(formatForPath("a"), ImageFormat::Png);
}

TEST(RecordingChart, RecordsCommandsAndTheShownContent)
{
    RecordingChart chart;
    // Before create, a command fails and isn't logged.
    EXPECT_FALSE(chart.save(ImageFormat::Jpeg, "x.jpg", QSize(10, 10)));
    EXPECT_TRUE(chart.calls().empty());
    chart.create(nullptr, QRect(0, 0, 100, 50));
    chart.content() = twoCurves(true);
    chart.reinitialise();
    // shown() keeps the content as it was at reinitialise, so a later edit to content() doesn't
    // appear in it.
    chart.content().title = "changed later";
    chart.save(ImageFormat::Jpeg, "x.jpg", QSize(800, 600));
    chart.destroy();
    // save is logged with its format, path and size, in call order between create and destroy.
    const std::vector<std::string> expected = {"create", "reinitialise", "save jpeg x.jpg 800x600", "destroy"};
    EXPECT_EQ(chart.calls(), expected);
    EXPECT_EQ(chart.shown().title, QString("Head Acceleration"));
}

TEST(RecordingChart, RecordsTheCopiedPictureAndKeepsItsResolution)
{
    RecordingChart chart;
    EXPECT_FALSE(chart.copyPictureToClipboard());
    EXPECT_TRUE(chart.calls().empty());
    chart.create(nullptr, QRect(0, 0, 100, 50));
    // The copy logs two entries, the picture and a 2000 by 1000 copy, and leaves the resolution
    // set beforehand at 150.
    chart.setExportResolution(150);
    EXPECT_TRUE(chart.copyPictureToClipboard());
    const std::vector<std::string> expected = {"create", "copy picture", "copy 2000x1000"};
    EXPECT_EQ(chart.calls(), expected);
    EXPECT_EQ(chart.exportResolution(), 150);
}

int main(int argc, char **argv)
{
    // Created before any test runs, because the charts and dialogs the tests build need an
    // application object.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
