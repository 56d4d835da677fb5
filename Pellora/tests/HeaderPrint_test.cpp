// The long header of one signal, printed: every cell shows its whole value, at every
// page size and margin, and no text runs over another.

#include "Pellora/document/PlotContent.h"
#include "Pellora/views/CPlotOutput.h"
#include "platform/chart/PlotChart.h"
#include "platform/chart/TitleText.h"
#include "signal/CNSignal.h"
#include "signal/UdsFieldTable.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>

namespace {

// Removes every whitespace character, so a value wrapped or split at spaces still compares equal:
// "AB C" and "A\nBC" both become "ABC".
QString Squeezed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Words of wide letters and digits, exactly width characters.
std::string Filled(int width)
{
    // The phrase repeats until the text reaches width, then is cut to width; width 5 gives "WMW0
    // ", whose trailing space becomes 'W', giving "WMW0W".
    static const std::string words = "WMW0 MWM8 W0M ";
    std::string text;
    while (int(text.size()) < width)
        text += words;
    text.resize(size_t(width));
    if (!text.empty() && text.back() == ' ')
        text.back() = 'W';
    return text;
}

// Fills a text field; other kinds are left as they are.
template <kx::UdsKind K>
struct FillText {
    // Field kinds other than text ignore the setter, so they keep their default values.
    template <class Set>
    static void To(Set &&, int)
    {}
};
template <>
struct FillText<kx::UdsKind::Text> {
    template <class Set>
    static void To(Set &&set, int width)
    {
        set(Filled(width));
    }
};

// A signal whose every text field is as long as the file allows, from database source.
kx::CNSignal LongestHeader(const std::string &source)
{
    kx::CNSignal s;
// KX_UDS_ALL_FIELDS expands this once per field; each expansion wraps that field's setter in a
// lambda and hands it to FillText of the field's kind, so only text fields are filled to their
// width.
#define KX_FILL_TEXT(stem, width, kind, def)                                                                           \
    FillText<kx::UdsKind::kind>::To([&s](const auto &v) { s.Set##stem(v); }, width);
    KX_UDS_ALL_FIELDS(KX_FILL_TEXT)
#undef KX_FILL_TEXT
    s.SetTstSrc(source);
    s.SetXType("TIME");
    s.SetXUnits("SECONDS");
    s.SetFileName("/data/tests/" + Filled(60) + ".uds");
    // These fields then get set values; -99999.9 and -999 each print with a sign and several
    // digits.
    s.SetVehicle1Speed(-99999.9);
    s.SetVehicle1Number(-999);
    s.SetVehicle1Year(-999);
    s.SetOccupant1Weight(-99999.9);
    s.SetPreFil(16500.0);
    s.SetHIC(-99999.9);
    s.SetCLIP3M(-99999.9);
    s.SetDel(1e-4);
    // NFP -100 through NLP 99 is 200 points, the size of y, with one extreme at index 20 and the
    // other at 180.
    std::vector<double> y(200, 0.0);
    y[20] = -99999.125;
    y[180] = 99999.125;
    s.SetNFP(-100);
    s.SetNLP(99);
    s.SetYData(y);
    // Runs after SetYData so that it sees the new data.
    s.UpdateMinMax();
    return s;
}

struct Page {
    const char *name;
    QPageSize::PageSizeId size;
    int dpi;
    double margin; // inches, every side; negative: the program's own margins
};

} // namespace

TEST(HeaderPrint, EveryCellOfTheLongestHeaderIsDrawnWholeOnEveryPage)
{
    const Page pages[] = {
        {"letter, 300 dpi, default margins", QPageSize::Letter, 300, -1.0},
        {"letter, 300 dpi, 3-inch margins", QPageSize::Letter, 300, 3.0},
        {"A4, 600 dpi, default margins", QPageSize::A4, 600, -1.0},
        {"A4, 600 dpi, 3-inch margins", QPageSize::A4, 600, 3.0},
        {"legal, 150 dpi, 2-inch margins", QPageSize::Legal, 150, 2.0},
    };
    for (const char *source : {"VEHICLE", "BIOMECHANICS", "SLED"}) {
        const kx::CNSignal signal = LongestHeader(source);
        kxchart::PlotChart chart;
        // The chart is laid out once at 1000×700; ASSERT ends the test if creation fails.
        ASSERT_TRUE(chart.create(nullptr, QRect(0, 0, 1000, 700)));
        kxchart::ChartContent &c = chart.content();
        c.headerTable = pellora::BuildHeaderTable(signal);
        c.curves = 1;
        c.points = 3;
        c.x = {0.0, 0.05, 0.1};
        // One curve of three points; its y values run from -50 to 1000.
        c.y = {-50.0, 1000.0, 10.0};
        c.xLabel = QStringLiteral("TIME (SECONDS)");
        // 20 + 2 + 12 + 1 = 35 characters of wide text.
        c.yLabel = QString::fromStdString(Filled(20) + " (" + Filled(12) + ")");
        chart.reinitialise();
        for (const Page &page : pages) {
            SCOPED_TRACE(std::string(source) + ", " + page.name);
            // The layout itself has no margins, so the space left comes only from PrintMargins.
            const QPageLayout layout(QPageSize(page.size), QPageLayout::Landscape, QMarginsF());
            // The program's own margins, in inches: 0.1 for the first entry and 0.5 for the other
            // three.
            const std::array<double, 4> program{0.1, 0.5, 0.5, 0.5};
            const std::array<double, 4> margins =
                page.margin < 0 ? program : std::array<double, 4>{page.margin, page.margin, page.margin, page.margin};
            const QRect target = pellora::CPlotPrintJob::PrintTarget(
                layout, page.dpi, pellora::CPlotPrintJob::PrintMargins(margins, 0, layout, page.dpi));
            ASSERT_FALSE(target.isEmpty());
            chart.setExportResolution(page.dpi);
            const std::vector<kxchart::DrawnText> texts = kxchart::drawnTexts(chart, target.size());

            QString all;
            // The page rectangle grows by one pixel on each side, so a text that ends exactly on
            // the edge still counts as inside.
            const QRectF inside = QRectF(QPointF(0, 0), QSizeF(target.size())).adjusted(-1, -1, 1, 1);
            for (size_t i = 0; i < texts.size(); ++i) {
                all += texts[i].text;
                EXPECT_TRUE(inside.contains(texts[i].bounds)) << '"' << texts[i].text.toStdString() << "\" leaves the page";
                // Each pair is checked once; an overlap counts only if the shared area is over one
                // pixel in both directions, so texts that only touch pass.
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    const QRectF common = texts[i].bounds.intersected(texts[j].bounds);
                    EXPECT_FALSE(common.width() > 1.0 && common.height() > 1.0)
                        << '"' << texts[i].text.toStdString() << "\" runs over \"" << texts[j].text.toStdString() << '"';
                }
            }
            // The drawn texts are joined in drawing order, so a cell split over neighbouring drawn
            // texts still counts as whole.
            for (const QString &cell : c.headerTable->cells)
                EXPECT_TRUE(Squeezed(all).contains(Squeezed(cell))) << '"' << cell.toStdString() << "\" is not whole";
            EXPECT_TRUE(Squeezed(all).contains(Squeezed(c.yLabel))) << "the Y axis title is not whole";
        }
    }
}

int main(int argc, char **argv)
{
    // QApplication rather than QCoreApplication, because the chart and its text measuring need a
    // GUI application.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
