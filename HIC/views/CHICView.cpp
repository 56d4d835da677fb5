/*
 * Draws the HIC document as one chart chosen by its mode. Each redraw makes a new chart from the
 * surface factory in surface mode and from the plain factory otherwise. One Fill method then
 * copies the document's values into the chart content before the chart is reinitialised and its
 * image reset. OnUpdate always goes through Draw. When the document has no ready resultant with
 * samples, Draw removes the chart instead. Copy, print and the two saves act on the chart Draw
 * left, and saving gets its path through the document's SaveChart.
 */
#include "HIC/views/CHICView.h"

#include "HIC/document/CHICDoc.h"
#include "HIC/views/AisTables.h"
#include "platform/chart/content/ChartRules.h"

#include <algorithm>
#include <cstdio>

namespace hic {

namespace {

// Places past the end of a shorter curve.
constexpr double kNoPoint = 2.220446049250313e-16;

// Times of the samples of a constant-step signal, in seconds.
std::vector<double> TimesOf(const kx::CNSignal &s)
{
    // Sample i is placed at (NFP + i) * DEL. With NFP 10 and DEL 1e-4 the first time is 0.001 s.
    // The signal's own X values are not used.
    std::vector<double> x(s.GetY().size());
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = (static_cast<double>(s.GetNFP()) + static_cast<double>(i)) * s.GetDel();
    return x;
}

void Labels(const CHICDoc &doc, kxchart::ChartContent &c)
{
    c.title = QString::fromStdString(doc.Labels().title);
    c.subtitle = QString::fromStdString(doc.Labels().subTitle);
    c.xLabel = QString::fromStdString(doc.Labels().xLabel);
    c.yLabel = QString::fromStdString(doc.Labels().yLabel);
}

kxchart::StraightLine Vertical(double x, QColor colour = Qt::red)
{
    kxchart::StraightLine line;
    line.orientation = kxchart::StraightLine::Orientation::Vertical;
    line.value = x;
    line.colour = colour;
    return line;
}

} // namespace

// The base class is built before the members, so it gets plain before m_plainFactory moves from
// it.
CHICView::CHICView(CHICDoc &doc, kxchart::ChartFactory plain, kxchart::ChartFactory surface, QWidget *parent)
    : kxres::CChartPane(plain, parent)
    , m_doc(doc)
    , m_plainFactory(std::move(plain))
    , m_surfaceFactory(std::move(surface))
{}

CHICView::~CHICView() = default;

void CHICView::OnUpdate(UpdateHint)
{
    Draw();
}

void CHICView::Draw()
{
    // Without a result of the file loaded now, no chart: never an earlier file's.
    if (!m_doc.ResultReady() || !m_doc.Resultant() || m_doc.Resultant()->GetY().empty()) {
        // The pane is repainted after the chart goes, so the old plot does not stay on screen.
        DestroyChart();
        update();
        return;
    }
    const int mode = m_doc.Mode();
    // Only ModeSurface uses the surface factory; every other mode draws curves.
    kxchart::Chart *chart = MakeChart(mode == ModeSurface ? m_surfaceFactory : m_plainFactory);
    if (!chart)
        return;
    kxchart::ChartContent &c = chart->content();
    switch (mode) {
    case ModeSurface:
        FillSurface(c);
        break;
    case ModeXYZ:
        FillXYZ(c);
        break;
    case ModeSfc:
        FillSfc(c);
        break;
    case ModeAis:
        FillAis(c);
        break;
    // Any mode not listed above, the resultant mode among them, falls back to the resultant plot.
    default:
        FillResultant(c);
        break;
    }
    // The content is filled before the chart is reinitialised and its image reset.
    chart->reinitialise();
    chart->resetImage();
    update();
}

void CHICView::FillResultant(kxchart::ChartContent &c) const
{
    const kx::CNSignal &r = *m_doc.Resultant();
    Labels(m_doc, c);
    c.curves = 1;
    c.x = TimesOf(r);
    c.y = r.GetY();
    c.points = static_cast<int>(c.y.size());
    // T1 and T2 are in milliseconds, and the x axis is in seconds: T1 = 12 ms becomes a line at
    // 0.012 s.
    c.lines = {Vertical(m_doc.T1() * 0.001), Vertical(m_doc.T2() * 0.001)};
}

void CHICView::FillXYZ(kxchart::ChartContent &c) const
{
    Labels(m_doc, c);
    // The resultant always comes first; Draw has already checked that it exists.
    std::vector<const kx::CNSignal *> curves{m_doc.Resultant().get()};
    QStringList legend{QStringLiteral("Resultant ")};
    const char *names[] = {"X Axis ", "Y Axis ", "Z Axis "};
    const kx::CNSignalPtr axes[] = {m_doc.AxisX(), m_doc.AxisY(), m_doc.AxisZ()};
    for (int k = 0; k < 3; ++k) {
        if (axes[k]) {
            curves.push_back(axes[k].get());
            legend << QString::fromLatin1(names[k]);
        }
    }
    // Every curve gets a block as long as the longest curve.
    std::size_t points = 0;
    for (const kx::CNSignal *s : curves)
        points = std::max(points, s->GetY().size());
    c.curves = static_cast<int>(curves.size());
    c.points = static_cast<int>(points);
    // Curve k fills positions k * points onward. The rest of its block keeps kNoPoint, which
    // nullValue marks as no point. With a 100-sample resultant and an 80-sample X axis, positions
    // 180 to 199 stay empty.
    c.x.assign(points * curves.size(), kNoPoint);
    c.y.assign(points * curves.size(), kNoPoint);
    for (std::size_t k = 0; k < curves.size(); ++k) {
        const std::vector<double> x = TimesOf(*curves[k]);
        std::copy(x.begin(), x.end(), c.x.begin() + static_cast<std::ptrdiff_t>(k * points));
        std::copy(curves[k]->GetY().begin(), curves[k]->GetY().end(),
                  c.y.begin() + static_cast<std::ptrdiff_t>(k * points));
    }
    c.nullValue = kNoPoint;
    c.legend = legend;
    c.lineStyles.clear();
    // Each curve gets its own line style, picked by its index.
    for (int k = 0; k < c.curves; ++k)
        c.lineStyles.push_back(kxchart::LineStyleCode(0, k));
}

void CHICView::FillSfc(kxchart::ChartContent &c) const
{
    const std::vector<double> &curve = m_doc.SfcCurve();
    c.title = QStringLiteral("Skull Fracture Correlate");
    // snprintf cuts the subtitle at 199 characters instead of overrunning text.
    char text[200];
    std::snprintf(text, sizeof text, "SFC = %.1f, (SFC critical %.1f), Hic = %.1f, Duration %.0f ms", m_doc.Sfc(),
                  m_doc.SfcCritical(), m_doc.SfcHic(), m_doc.SfcDuration());
    c.subtitle = QString::fromLatin1(text);
    c.xLabel = QStringLiteral("SFC (g)");
    c.yLabel = QStringLiteral("Probability of Fracture");
    c.curves = 1;
    c.points = static_cast<int>(curve.size());
    c.y = curve;
    c.x.resize(curve.size());
    // Sample i of the curve is drawn at x = i.
    for (std::size_t i = 0; i < curve.size(); ++i)
        c.x[i] = static_cast<double>(i);
    c.yMin = 0.0;
    c.yMax = 1.0;
    kxchart::StraightLine level;
    level.orientation = kxchart::StraightLine::Orientation::Horizontal;
    level.value = m_doc.SfcProbability();
    // The vertical line marks the SFC value; the horizontal line marks its probability.
    c.lines = {Vertical(m_doc.Sfc()), level};
}

void CHICView::FillAis(kxchart::ChartContent &c) const
{
    c.title = QStringLiteral("HIC15 Vs. Probability of Injury for Adult Dummies");
    c.subtitle.clear();
    c.xLabel = QStringLiteral("HIC 15");
    c.yLabel = QStringLiteral("Probability of Injury");
    c.curves = kAisLevels;
    c.points = kAisPoints;
    // The curves are stored one level after another: point i of a level sits at level * kAisPoints
    // + i. kAisTable is indexed [point][level], so it is read across.
    c.x.resize(std::size_t(kAisLevels * kAisPoints));
    c.y.resize(c.x.size());
    for (int level = 0; level < kAisLevels; ++level) {
        for (int i = 0; i < kAisPoints; ++i) {
            c.x[std::size_t(level * kAisPoints + i)] = AisHic15(i);
            c.y[std::size_t(level * kAisPoints + i)] = kAisTable[i][level];
        }
        c.legend << QString::fromLatin1(kAisLegends[std::size_t(level)]);
        c.lineStyles.push_back(kxchart::LineStyleCode(0, level));
    }
    c.lines = {Vertical(m_doc.Hic())};
}

void CHICView::FillSurface(kxchart::ChartContent &c) const
{
    const SurfaceResult &values = m_doc.SurfaceValues();
    const SurfaceParams &params = m_doc.SurfaceIntervals();
    c.title = QString::fromStdString(m_doc.Labels().title);
    c.subtitle = QString::fromStdString(m_doc.Labels().subTitle);
    // A factor above 1 is shown as its reciprocal: 10 gives "Contour factor = 1/10".
    if (values.factor > 1.0)
        c.subtitle += QStringLiteral("; Contour factor = 1/%1").arg(values.factor, 0, 'f', 0);
    c.xLabel = QStringLiteral("T1 (sec)");
    c.yLabel = QStringLiteral("HIC");
    kxchart::Surface s;
    s.rows = values.windows;
    s.columns = values.starts;
    s.xFrom = params.startFrom;
    // xTo is the last start time, startFrom + (starts - 1) * startEvery. For startFrom 0, 5 starts
    // and startEvery 0.002 it is 0.008. std::max keeps it at startFrom when there are no starts.
    s.xTo = params.startFrom + std::max(0, values.starts - 1) * params.startEvery;
    // Window sizes are in seconds and are scaled by 1000 to match the millisecond row label.
    s.yFrom = params.windowFrom * 1000.0;
    s.yTo = (params.windowFrom + std::max(0, values.windows - 1) * params.windowEvery) * 1000.0;
    s.values = values.values;
    s.rowLabel = QStringLiteral("Window Size (msec)");
    s.colourLevels = 17;
    c.surface = std::move(s);
}

void CHICView::OnEditCopy()
{
    CopyPicture();
}

void CHICView::OnSavePdf()
{
    // With no chart drawn, the save commands do nothing.
    if (!HasChart())
        return;
    m_doc.SaveChart("Save PDF as", "PDF (*.pdf)", kxchart::kSaveFailure, [this](const std::string &path) {
        // The vector picture is written at 10000 by 5000 and the bitmap at 800 by 600.
        return SavePicture(kxchart::ImageFormat::Vector, QString::fromStdString(path),
                           kxchart::VectorSize(QSize(10000, 5000)));
    });
}

void CHICView::OnSaveBmp()
{
    if (!HasChart())
        return;
    m_doc.SaveChart("Save Bitmap as", "Windows Bitmap(*.bmp)", kxchart::kSaveFailure, [this](const std::string &path) {
        return SavePicture(kxchart::ImageFormat::Bitmap, QString::fromStdString(path), QSize(800, 600));
    });
}

void CHICView::OnPrint()
{
    PrintPicture();
}

} // namespace hic
