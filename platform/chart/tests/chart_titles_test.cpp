// Titles and subtitles of saved and printed charts are drawn whole, inside the picture.

#include "platform/chart/PlotChart.h"
#include "platform/chart/TitleText.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace kxchart;

namespace {

// Removes every whitespace character, so the spaces and line breaks that wrapping adds or drops do
// not count when texts are compared.
QString Squeezed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// A title of n characters in words of a file name, a sensor and numbers.
QString LongText(int n)
{
    // The phrase ends with a space, so its repeats stay separate words.
    const QString words =
        QStringLiteral("HEAD_ACCEL_RES_IEEE.UDS Test 12345, Curve 678 - Head CG Accel X 318778.241 ms ");
    QString text;
    // Repeats the phrase until there are at least n characters; left(n) then cuts it and trimmed()
    // drops edge spaces, so the result can be a character or two shorter than n.
    while (text.size() < n)
        text += words;
    return text.left(n).trimmed();
}

// Every text lies inside the picture, and the texts drawn hold the whole of wanted.
testing::AssertionResult DrawnWholeInside(const std::vector<DrawnText> &texts, const QSize &size,
                                          const QStringList &wanted)
{
    QString all;
    for (const DrawnText &t : texts) {
        all += t.text;
        // The picture rectangle grown by one unit on every side, so bounds that reach the edge
        // only through rounding still count as inside.
        const QRectF inside = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-1, -1, 1, 1);
        // The first text found outside ends the check, and the message gives its extent against
        // the picture size.
        if (!inside.contains(t.bounds))
            return testing::AssertionFailure() << '"' << t.text.toStdString() << "\" lies at x " << t.bounds.left()
                                               << " to " << t.bounds.right() << ", y " << t.bounds.top() << " to "
                                               << t.bounds.bottom() << " of " << size.width() << " x " << size.height();
    }
    // Each wanted text is sought in all drawn texts joined in drawing order, so a title split over
    // several lines still matches. An empty wanted text, such as a missing subtitle, always
    // matches.
    for (const QString &text : wanted)
        if (!Squeezed(all).contains(Squeezed(text)))
            return testing::AssertionFailure() << '"' << text.toStdString() << "\" is not drawn whole";
    return testing::AssertionSuccess();
}

} // namespace

// fitText is expected to try a smaller type first and break into lines only when that is not
// enough.
TEST(TitleText, FitsByShrinkingThenByLines)
{
    const QFont font(QStringLiteral("Arial"), 12, QFont::Bold);
    const QString shortText = QStringLiteral("Head Acceleration");
    // The width the short text takes in the unfitted font; the cases below are sized from it.
    const qreal shortWidth = QFontMetricsF(font).horizontalAdvance(shortText);
    struct Case {
        const char *name;
        QString text;
        qreal width;
        int lines;
        bool smaller;
    };
    const QString sixtyWords = LongText(400);
    // A lines value of 0 means any count above one. The 200 X's have no break, so they can only
    // fit by being cut inside the word.
    for (const Case &c : {
             Case{"fits as it is", shortText, shortWidth + 2, 1, false},
             Case{"a little too wide: smaller type", shortText, shortWidth * 0.9, 1, true},
             Case{"far too wide: several lines", sixtyWords, 300.0, 0, true},
             Case{"one word wider than the line", QStringLiteral("X").repeated(200), 120.0, 0, true},
         }) {
        SCOPED_TRACE(c.name);
        const FittedText fitted = fitText(c.text, font, c.width);
        if (c.lines > 0)
            EXPECT_EQ(fitted.lines.size(), c.lines);
        else
            EXPECT_GT(fitted.lines.size(), 1);
        // smaller says whether the fitted point size must be below the given one.
        EXPECT_EQ(fitted.font.pointSizeF() < font.pointSizeF(), c.smaller);
        // Shrinking stops at three quarters of the given size, with 0.01 slack for rounding: for
        // 12 pt no fitted size may be below 8.99.
        EXPECT_GE(fitted.font.pointSizeF(), font.pointSizeF() * 0.75 - 0.01);
        for (const QString &line : fitted.lines)
            EXPECT_LE(QFontMetricsF(fitted.font).horizontalAdvance(line), c.width) << line.toStdString();
        // Apart from whitespace, the lines hold exactly the characters of the text, none lost and
        // none repeated.
        EXPECT_EQ(Squeezed(fitted.lines.join(QString())), Squeezed(c.text));
    }
}

// The longest titles and subtitles each program makes, in the pictures it saves and prints.
TEST(PlotChartTitles, TheLongestTitlesOfEveryProgramAreDrawnWhole)
{
    struct Picture {
        const char *name;
        QSize size;
        int dpi;
    };
    // Each picture is drawn at its size after the chart's export resolution is set to its dpi.
    const Picture pictures[] = {
        {"bitmap 800 x 600", QSize(800, 600), 96},
        {"image 640 x 480", QSize(640, 480), 96},
        {"letter page at 300 dpi", QSize(3150, 2400), 300},
        {"A4 page at 600 dpi", QSize(6800, 4700), 600},
    };
    struct Titles {
        const char *program;
        QString title;
        QString subtitle;
        QStringList lines;
    };
    // An empty lines list means the subtitle is one string; otherwise each entry is a subtitle
    // line of its own.
    const Titles programs[] = {
        // Labels typed in the label box: 254 and 46 characters.
        {"Pellora", LongText(254), LongText(46), {}},
        // One subtitle line per signal label.
        {"Pellora labels", QStringLiteral("Current Plot"), QString(), {LongText(120), LongText(120), LongText(120)}},
        {"Quillet",
         LongText(240) + QStringLiteral(" - Neck Axial Load"),
         QStringLiteral("Compression 99999.9 / 99999 - Tension 99999.9 / 99999"),
         {}},
        {"HIC", LongText(200), QStringLiteral("Unwindowed HIC = 318778.241  from 1234.5 to 1290.5 ms (56.0 ms)"), {}},
        {"HIC SFC",
         QStringLiteral("Skull Fracture Correlate"),
         QStringLiteral("SFC = 12345.6, (SFC critical 12345.6), Hic = 318778.2, Duration 36 ms"),
         {}},
        // HIC's label box takes any length.
        {"HIC labels", LongText(300), LongText(254), {}},
        {"Sorvelt", LongText(240), QStringLiteral("Ymin -99999.00 @1234.5, Ymax 99999.00 @ 1234.5"), {}},
    };
    for (const Titles &p : programs) {
        PlotChart chart;
        // The chart is made with no parent widget and a 1000 x 700 area; the pictures are drawn at
        // their own sizes.
        ASSERT_TRUE(chart.create(nullptr, QRect(0, 0, 1000, 700)));
        ChartContent &c = chart.content();
        c.title = p.title;
        c.subtitle = p.subtitle;
        c.subtitleLines = p.lines;
        // One curve of three points is enough to give the chart axes and a plot, so the titles are
        // drawn beside real content.
        c.curves = 1;
        c.points = 3;
        c.x = {0.0, 0.05, 0.1};
        c.y = {0.0, 80.0, 10.0};
        c.xLabel = QStringLiteral("Time in Seconds");
        c.yLabel = QStringLiteral("G's");
        // Called once after the content is filled, before any picture is drawn from the same
        // chart.
        chart.reinitialise();
        for (const Picture &picture : pictures) {
            SCOPED_TRACE(std::string(p.program) + ", " + picture.name);
            chart.setExportResolution(picture.dpi);
            // Title, subtitle and every subtitle line must appear whole in each picture.
            QStringList wanted{p.title, p.subtitle};
            wanted << p.lines;
            EXPECT_TRUE(DrawnWholeInside(drawnTexts(chart, picture.size), picture.size, wanted));
        }
    }
}

// Many curves on a page with wide margins: the legend stays inside the picture, and no
// text (legend, tick labels, titles) runs over another.
TEST(PlotChartTitles, ALegendOfManyCurvesAndTheTickLabelsKeepApartOnSmallPages)
{
    struct Picture {
        const char *name;
        QSize size;
        int dpi;
    };
    // Landscape pages less 3-inch margins on every side, and a small bitmap.
    const Picture pictures[] = {
        {"letter at 300 dpi, 3-inch margins", QSize(1500, 750), 300},
        {"A4 at 600 dpi, 3-inch margins", QSize(3414, 1362), 600},
        {"bitmap 400 x 300", QSize(400, 300), 96},
    };
    PlotChart chart;
    ASSERT_TRUE(chart.create(nullptr, QRect(0, 0, 1000, 700)));
    ChartContent &c = chart.content();
    c.title = QStringLiteral("Simulation run 12");
    // x and y are flat arrays: the loops below push curve by curve, so curve k holds entries k *
    // 50 to k * 50 + 49.
    const int curves = 12;
    const int points = 50;
    c.curves = curves;
    c.points = points;
    for (int k = 0; k < curves; ++k) {
        // Twelve distinct long labels; for k = 7 the label reads parameter 3, channel 2.
        c.legend << QStringLiteral("HEAD ACCELERATION PARAMETER %1 - CHANNEL %2").arg(k / 3 + 1).arg(k % 3 + 1);
        for (int i = 0; i < points; ++i) {
            // X starts at 123.456 in steps of 0.0031, so tick labels carry many digits; the swing
            // of Y grows with k up to 12000, widening the Y tick labels.
            c.x.push_back(123.456 + i * 0.0031);
            c.y.push_back(std::sin(i * 0.2 + k) * 1000.0 * (k + 1));
        }
    }
    c.xLabel = QStringLiteral("Time in Seconds");
    c.yLabel = QStringLiteral("Acceleration G's");
    chart.reinitialise();
    for (const Picture &picture : pictures) {
        SCOPED_TRACE(picture.name);
        chart.setExportResolution(picture.dpi);
        const std::vector<DrawnText> texts = drawnTexts(chart, picture.size);
        // Every legend label must be drawn whole and inside the picture.
        EXPECT_TRUE(DrawnWholeInside(texts, picture.size, c.legend));
        // Every pair of drawn texts is compared once; overlaps of up to one unit in either
        // direction are allowed for rounding.
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF common = texts[i].bounds.intersected(texts[j].bounds);
                EXPECT_FALSE(common.width() > 1.0 && common.height() > 1.0)
                    << '"' << texts[i].text.toStdString() << "\" runs over \"" << texts[j].text.toStdString() << '"';
            }
    }
}

// The legend takes a corner of the plot the curves leave empty: cross-correlations
// peak high at one side, and the legend may hide no peak.
TEST(PlotChartTitles, TheLegendTakesACornerWhereNoCurveRuns)
{
    struct Case {
        const char *name;
        double peakAt;  // share of the X range where the curves peak
        bool legendLeft;
    };
    const Case cases[] = {
        {"peaks at the right", 0.9, true},
        {"peaks at the left", 0.1, false},
    };
    const struct {
        const char *name;
        QSize size;
        int dpi;
    } pictures[] = {
        {"letter at 300 dpi, 3-inch margins", QSize(1500, 750), 300},
        {"A4 at 600 dpi, 3-inch margins", QSize(3414, 1362), 600},
        {"window", QSize(1000, 700), 96},
    };
    for (const Case &k : cases) {
        PlotChart chart;
        ASSERT_TRUE(chart.create(nullptr, QRect(0, 0, 1000, 700)));
        ChartContent &c = chart.content();
        c.title = QStringLiteral("Cross Correlation");
        // 201 points put x at 0 to 1 in steps of 0.005, which is mapped to -50 to 50 on the X
        // axis.
        const int points = 201;
        c.curves = 2;
        c.points = points;
        c.legend << QStringLiteral("sled_test_0412_head_x.uds") << QStringLiteral("sled_test_0413_head_x.uds");
        for (int curve = 0; curve < 2; ++curve) {
            for (int i = 0; i < points; ++i) {
                const double x = double(i) / (points - 1);
                // A narrow bump at peakAt; the second curve peaks 0.02 further right and 10
                // percent lower. With peakAt 0.9 the peaks sit near X 40 and 42.
                const double d = (x - k.peakAt - 0.02 * curve) / 0.08;
                c.x.push_back(x * 100.0 - 50.0);
                c.y.push_back(std::exp(-d * d) * (1.0 - 0.1 * curve));
            }
        }
        c.xLabel = QStringLiteral("Time Offset");
        c.yLabel = QStringLiteral("Cross Correlation");
        chart.reinitialise();
        for (const auto &picture : pictures) {
            SCOPED_TRACE(std::string(k.name) + ", " + picture.name);
            chart.setExportResolution(picture.dpi);
            const std::vector<DrawnText> texts = drawnTexts(chart, picture.size);
            int found = 0;
            for (const DrawnText &t : texts) {
                // Only a text equal to a whole legend label counts, so a label drawn in pieces is
                // not found and the count below fails.
                if (!c.legend.contains(t.text))
                    continue;
                ++found;
                // The side of the picture away from the peaks.
                if (k.legendLeft)
                    EXPECT_LT(t.bounds.left(), picture.size.width() * 0.25) << t.text.toStdString();
                else
                    EXPECT_GT(t.bounds.right(), picture.size.width() * 0.75) << t.text.toStdString();
                // The label must also sit in the upper half of the picture.
                EXPECT_LT(t.bounds.bottom(), picture.size.height() / 2.0) << t.text.toStdString();
            }
            // Both labels must be found in every picture.
            EXPECT_EQ(found, 2);
        }
    }
}

int main(int argc, char **argv)
{
    // The QApplication must exist before any font is measured or any chart widget is made.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
