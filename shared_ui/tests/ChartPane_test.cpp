// The chart pane: it makes its chart with the factory it is given, keeps it over its
// whole area, and copies, prints and saves the picture only while it holds one.

#include "platform/chart/RecordingChart.h"
#include "shared_ui/frame/CChartPane.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using kxchart::RecordingChart;

// A chart whose window cannot be made.
class UncreatableChart : public RecordingChart {
public:
    // Every create returns false, so a factory that makes this chart hands the pane a chart object
    // whose window cannot be made; the second failing case checks that the pane then keeps no
    // chart at all.
    bool create(QWidget *, const QRect &) override { return false; }
};

// Keeps a raw pointer to each chart its factory makes, in order of making, so tests can compare
// identity with what the pane hands back; the unique_ptr itself goes to the caller, so these
// pointers own nothing.
struct Made {
    std::vector<RecordingChart *> charts;
    kxchart::ChartFactory Factory()
    {
        // The lambda captures this, so the Made object must outlive the factory's last call; each
        // test declares it before the pane for that reason.
        return [this] {
            auto chart = std::make_unique<RecordingChart>();
            charts.push_back(chart.get());
            return chart;
        };
    }
};

bool Called(const RecordingChart &chart, const std::string &call)
{
    return std::find(chart.calls().begin(), chart.calls().end(), call) != chart.calls().end();
}

// With a null factory the pane has nothing to call, so MakeChart yields null and every picture
// command returns false.
TEST(ChartPane, EmptyPaneRefusesEveryPictureCommand)
{
    kxres::CChartPane pane(nullptr);
    EXPECT_EQ(pane.MakeChart(), nullptr);
    EXPECT_FALSE(pane.HasChart());
    EXPECT_FALSE(pane.CopyPicture());
    EXPECT_FALSE(pane.PrintPicture());
    EXPECT_FALSE(pane.SavePicture(kxchart::ImageFormat::Bitmap, QStringLiteral("a.bmp"), QSize(8, 6)));
}

TEST(ChartPane, ChartsThatCannotBeMadeLeaveThePaneEmpty)
{
    const std::vector<kxchart::ChartFactory> failing = {
        [] { return std::unique_ptr<kxchart::Chart>(); },
        [] { return std::unique_ptr<kxchart::Chart>(new UncreatableChart); },
    };
    for (std::size_t k = 0; k < failing.size(); ++k) {
        kxres::CChartPane pane(failing[k]);
        EXPECT_EQ(pane.MakeChart(), nullptr) << k;
        EXPECT_EQ(pane.EnsureChart(), nullptr) << k;
        EXPECT_EQ(pane.Chart(), nullptr) << k;
        EXPECT_FALSE(pane.CopyPicture()) << k;
    }
}

TEST(ChartPane, MakesOneChartAtATimeOverItsWholeArea)
{
    Made own, other;
    kxres::CChartPane pane(own.Factory());
    pane.resize(300, 200);
    pane.show();
    // EnsureChart calls the factory only while no chart is held: the second call returns the first
    // chart and the count stays at 1.
    ASSERT_NE(pane.EnsureChart(), nullptr);
    ASSERT_EQ(own.charts.size(), 1u);
    EXPECT_EQ(pane.EnsureChart(), own.charts[0]);
    EXPECT_EQ(own.charts.size(), 1u);
    EXPECT_EQ(own.charts[0]->geometry().size(), QSize(300, 200));

    pane.resize(500, 250);
    EXPECT_EQ(own.charts[0]->geometry().size(), QSize(500, 250));

    // A factory given for one chart is used for that chart only.
    const kxchart::Chart *made = pane.MakeChart(other.Factory());
    ASSERT_EQ(other.charts.size(), 1u);
    EXPECT_EQ(made, other.charts[0]);
    EXPECT_EQ(other.charts[0]->geometry().size(), QSize(500, 250));
    // With no argument MakeChart goes back to the pane's own factory, so the new chart is
    // own.charts[1] and replaces the one the other factory made.
    made = pane.MakeChart();
    ASSERT_EQ(own.charts.size(), 2u);
    EXPECT_EQ(made, own.charts[1]);

    pane.DestroyChart();
    EXPECT_EQ(pane.Chart(), nullptr);
    EXPECT_FALSE(pane.PrintPicture());
}

TEST(ChartPane, PictureCommandsReachTheChartAndReportItsFailure)
{
    Made made;
    kxres::CChartPane pane(made.Factory());
    pane.resize(400, 300);
    ASSERT_NE(pane.MakeChart(), nullptr);
    RecordingChart &chart = *made.charts[0];
    EXPECT_TRUE(pane.PrintPicture());
    EXPECT_TRUE(Called(chart, "print"));
    // The return value is not checked here; only that the copy reached the chart.
    pane.CopyPicture();
    EXPECT_TRUE(Called(chart, "copy picture"));
    EXPECT_TRUE(pane.SavePicture(kxchart::ImageFormat::Bitmap, QStringLiteral("a.bmp"), QSize(800, 600)));
    EXPECT_TRUE(Called(chart, "save bitmap a.bmp 800x600"));
    // saveResult false makes the chart's save fail: the pane returns false, yet the call is still
    // recorded with its format, path and size.
    chart.saveResult = false;
    EXPECT_FALSE(pane.SavePicture(kxchart::ImageFormat::Vector, QStringLiteral("b.pdf"), QSize(10, 5)));
    EXPECT_TRUE(Called(chart, "save vector b.pdf 10x5"));
}

} // namespace

int main(int argc, char **argv)
{
    // The QApplication must exist before any widget is built, and every test builds a CChartPane
    // widget.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
