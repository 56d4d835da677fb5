// Dense curves drawn as one band per pixel column: the same pixels as their strokes,
// and smooth or sparse lines left to the pen.

#include "platform/chart/PlotChart.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace kxchart;

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

// Pixel points of a line that swings between top and bottom `perColumn` times a column
// from x = 20 to x = 280, with NaN from column gapFrom to gapTo when they differ.
QVector<QPointF> Swinging(double perColumn, double top, double bottom, int gapFrom = 0, int gapTo = 0)
{
    QVector<QPointF> points;
    const int n = int(260 * perColumn);
    for (int i = 0; i <= n; ++i) {
        const double x = 20.0 + 260.0 * i / n;
        const double u = 0.5 + 0.5 * std::sin(i * 2.3);
        if (gapFrom < gapTo && x >= gapFrom && x < gapTo)
            points.append(QPointF(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()));
        else
            points.append(QPointF(x, top + u * (bottom - top)));
    }
    return points;
}

QImage Blank()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

QImage Stroked(const QPen &pen, const QVector<QPointF> &lines)
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setPen(pen);
    QVector<QPointF> run;
    for (const QPointF &p : lines) {
        if (std::isfinite(p.x())) {
            run.append(p);
            continue;
        }
        painter.drawPolyline(run.constData(), int(run.size()));
        run.clear();
    }
    painter.drawPolyline(run.constData(), int(run.size()));
    return image;
}

// Draws with DrawDenseLines; drawn tells whether it took the lines.
QImage Banded(const QPen &pen, const QVector<QPointF> &lines, bool &drawn)
{
    QImage image = Blank();
    QPainter painter(&image);
    drawn = DrawDenseLines(painter, pen, lines);
    return image;
}

int Inked(const QImage &image, int fromX = 0, int toX = kWidth)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < toX; ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

// Pixels inked in one picture and not the other.
int Differing(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += (a.pixel(x, y) == qRgb(255, 255, 255)) != (b.pixel(x, y) == qRgb(255, 255, 255));
    return count;
}

// The inked pixels' bounding box.
QRect Extent(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(DenseLines, BandsCoverWhatTheStrokesCover)
{
    const struct {
        const char *name;
        QPen pen;
        double perColumn;
        double share; // most of the stroked pixels allowed to differ
    } cases[] = {
        // A stroke steps between neighbouring columns where a band keeps to its own.
        {"thin solid", QPen(Qt::blue, 1.0), 4.0, 0.10},
        {"cosmetic", QPen(Qt::blue, 0.0), 2.0, 0.10},
        {"medium solid", QPen(Qt::red, 2.0), 3.0, 0.10},
        {"thick solid", QPen(Qt::black, 3.0), 4.0, 0.10},
        // The crossing strokes of a dashed pen leave a few holes in the band.
        {"dashed", QPen(QBrush(Qt::darkGreen), 1.0, Qt::DashLine), 4.0, 0.20},
        {"dash-dot medium", QPen(QBrush(Qt::magenta), 2.0, Qt::DashDotLine), 4.0, 0.20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVector<QPointF> lines = Swinging(c.perColumn, 30.0, 170.0);
        bool drawn = false;
        const QImage banded = Banded(c.pen, lines, drawn);
        ASSERT_TRUE(drawn);
        const QImage stroked = Stroked(c.pen, lines);
        const int strokedInk = Inked(stroked);
        ASSERT_GT(strokedInk, 260 * 100);
        EXPECT_LE(Differing(banded, stroked), int(c.share * strokedInk)) << Inked(banded) << " vs " << strokedInk;
        // Both reach the same pixel columns and rows, give or take a pixel.
        EXPECT_TRUE(Extent(banded).adjusted(-1, -1, 1, 1).contains(Extent(stroked)));
        EXPECT_TRUE(Extent(stroked).adjusted(-1, -1, 1, 1).contains(Extent(banded)));
        // The band keeps the pen's colour.
        EXPECT_EQ(banded.pixel(150, 100), c.pen.color().rgb());
    }
}

TEST(DenseLines, SmoothOrSparseLinesAreLeftToThePen)
{
    QVector<QPointF> smooth;
    for (int i = 0; i <= 1040; ++i)
        smooth.append(QPointF(20.0 + i * 0.25, 100.0 + 60.0 * std::sin(i * 0.01)));
    QVector<QPointF> sparse;
    for (int i = 0; i <= 50; ++i)
        sparse.append(QPointF(20.0 + i * 5.0, i % 2 ? 30.0 : 170.0));
    const QVector<QPointF> far = {QPointF(-5.0e6, 0.0), QPointF(0.0, 10.0), QPointF(1.0, 90.0), QPointF(2.0, 5.0),
                                  QPointF(5.0e6, 50.0)};
    const struct {
        const char *name;
        QVector<QPointF> lines;
        QPen pen;
    } cases[] = {
        {"smooth", smooth, QPen(Qt::blue, 1.0)},
        {"sparse", sparse, QPen(Qt::blue, 1.0)},
        {"far outside", far, QPen(Qt::blue, 1.0)},
        {"no pen", Swinging(4.0, 30.0, 170.0), QPen(Qt::NoPen)},
        {"transparent", Swinging(4.0, 30.0, 170.0), QPen(QColor(0, 0, 0, 0), 1.0)},
        {"too few", QVector<QPointF>{QPointF(1, 1), QPointF(1, 100)}, QPen(Qt::blue, 1.0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool drawn = true;
        const QImage image = Banded(c.pen, c.lines, drawn);
        EXPECT_FALSE(drawn);
        EXPECT_EQ(Inked(image), 0);
    }
}

TEST(DenseLines, GapsStayEmptyAndWidePensGrowTheBand)
{
    bool drawn = false;
    const QImage gapped = Banded(QPen(Qt::blue, 1.0), Swinging(4.0, 30.0, 170.0, 120, 160), drawn);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(Inked(gapped, 122, 158), 0);
    EXPECT_GT(Inked(gapped, 40, 100), 60 * 100);

    // A pen of three pixels reaches one pixel past the lines each way.
    const QImage thick = Banded(QPen(Qt::black, 3.0), Swinging(4.0, 30.0, 170.0), drawn);
    ASSERT_TRUE(drawn);
    const QImage thin = Banded(QPen(Qt::black, 1.0), Swinging(4.0, 30.0, 170.0), drawn);
    const auto rows = [](const QImage &image, int x) {
        int top = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        return std::pair(top, bottom);
    };
    // A thick column reaches one pixel past the thin bands of its own and both neighbours.
    for (int x : {60, 150, 240}) {
        SCOPED_TRACE(x);
        int thinTop = kHeight, thinBottom = -1;
        for (int n = x - 1; n <= x + 1; ++n) {
            thinTop = std::min(thinTop, rows(thin, n).first);
            thinBottom = std::max(thinBottom, rows(thin, n).second);
        }
        EXPECT_EQ(rows(thick, x).first, thinTop - 1);
        EXPECT_EQ(rows(thick, x).second, thinBottom + 1);
    }
    EXPECT_EQ(rows(thin, 19).first, -1);
    EXPECT_NE(rows(thick, 19).first, -1);
}
