/*
 * Drives CMirvaneDoc through a fake UI. Each test writes signal files into a SignalFolder, queues
 * a CSelectFilesValues on FakeMirvaneUi and runs OnSelectFiles. It then checks the records, the
 * plot state and chart data, and what the fake UI collected: error lists, messages, clipboard
 * text, save titles and shown headers. Each Fixture also records the Updated hints to count view
 * refreshes. The runs cover chosen references and averages, refusals that must name the file and
 * its cause, unit and time-axis conversions, failures clearing the previous run, and saving, HTML
 * export and edits.
 */
#include "Mirvane/core/SummaryText.h"
#include "Mirvane/document/CMirvaneDoc.h"
#include "platform/CSettings.h"
#include "signal/CUDSFile.h"
#include "signal/tests/UdsTestFile.h"
#include "support/FakeMirvaneUi.h"
#include "support/MirvaneFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <functional>
#include <fstream>
#include <sstream>

using namespace mirvane;
using mirvane_test::FakeMirvaneUi;
using mirvane_test::SignalFolder;

namespace {

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Filtering and truncation are off, and the class and times keep the defaults of
// CSelectFilesValues. kind 0 compares with the given file; kind 1 compares with the average and is
// passed an empty reference.
CSelectFilesValues Choice(std::vector<std::string> files, const std::string &reference, int kind = 0)
{
    CSelectFilesValues v;
    v.files = std::move(files);
    v.referenceFile = reference;
    v.referenceKind = kind;
    v.filter = false;
    v.truncate = false;
    return v;
}

// Each Fixture has its own folder, fake UI and document, so runs do not leak into each other apart
// from what is stored under the test settings name.
struct Fixture {
    SignalFolder folder;
    FakeMirvaneUi ui;
    CMirvaneDoc doc{&ui, mirvane_test::TestSettingsName()};
    std::vector<int> hints;
    Fixture()
    {
        // Records every Updated hint as an int, in order, so tests can count refreshes and their
        // kinds.
        QObject::connect(&doc, &CMirvaneDoc::Updated,
                         [this](mirvane::UpdateHint hint) { hints.push_back(static_cast<int>(hint)); });
    }
    // Queues the choice for the fake UI to hand back, then runs the selection command that
    // consumes it.
    void Select(const CSelectFilesValues &v)
    {
        ui.selections.push_back(v);
        doc.OnSelectFiles();
    }
};

// A reference over 0..10 ms against a signal over -2..15 ms: every kind drawn twice
// gives the same curves and leaves the results alone.
TEST(MirvaneDocRun, ChosenReferenceEveryKindTwice)
{
    Fixture f;
    const std::string ref = f.folder.Uds("ref.uds", 0, 101, 1e-4, [](double t) { return 1000 * t; });
    // From index -20 with 171 points at 0.1 ms, so -2 ms to 15 ms, wider than the reference on
    // both sides.
    const std::string sig = f.folder.Uds("sig.uds", -20, 171, 1e-4, [](double t) { return 1000 * t + 0.5; });
    f.Select(Choice({sig}, ref));
    ASSERT_TRUE(f.ui.errorLists.empty()) << f.ui.errorLists.front().front();
    ASSERT_EQ(f.doc.Records().size(), 1u);
    EXPECT_EQ(f.doc.CurrentPlotKind(), PlotSummary);
    EXPECT_EQ(f.doc.PlotKinds(), (std::vector<int>{1, 7, 8, 9, 4, 3, 5, 6, 10, 11}));
    // One refresh for the run, and the wait cursor is closed as often as it was opened.
    EXPECT_EQ(f.hints, std::vector<int>{1});
    EXPECT_EQ(f.ui.openWaitCursors, 0);
    const CSignal &record = f.doc.Records()[0];
    EXPECT_EQ(record.GetReferenceName(), ref);
    // The signal sits 0.5 above the reference everywhere, so the mean residual is 0.5.
    EXPECT_NEAR(record.Comparison().GetResidualSum() / record.Comparison().GetCount(), 0.5, 1e-4);
    const std::vector<double> y = record.Signal().GetY();
    // Kind 1 is current after the run; every other kind is drawn twice and must give equal charts
    // without changing the record's samples.
    for (int kind = 2; kind <= 11; ++kind) {
        ASSERT_TRUE(f.doc.SetPlot(kind)) << kind;
        const std::vector<double> x1 = f.doc.ChartX(), y1 = f.doc.ChartY();
        ASSERT_TRUE(f.doc.SetPlot(kind));
        EXPECT_EQ(f.doc.ChartX(), x1) << kind;
        EXPECT_EQ(f.doc.ChartY(), y1) << kind;
        // The chart packs PointCount values for each series into one vector.
        EXPECT_EQ(static_cast<std::size_t>(f.doc.PointCount() * f.doc.SeriesCount()), f.doc.ChartX().size());
        EXPECT_EQ(f.doc.Records()[0].Signal().GetY(), y) << kind;
        EXPECT_TRUE(f.ui.messages.empty()) << kind << " " << f.ui.messages.front();
    }
    // A kind outside 1..11 changes neither the kind nor the curves.
    const auto before = f.doc.ChartY();
    EXPECT_FALSE(f.doc.SetPlot(12));
    // The last kind set in the loop was 11, the value PlotCrossCorrelation must equal here.
    EXPECT_EQ(f.doc.CurrentPlotKind(), PlotCrossCorrelation);
    EXPECT_EQ(f.doc.ChartY(), before);
}

// Failed runs of every kind leave the previous results, report the reason and restore the cursor.
// Every file read for the run, the reference included, warns of its samples stored as NaN.
TEST(MirvaneDocRun, SamplesStoredAsNaNAreReportedWithTheRun)
{
    Fixture f;
    const std::string ref = f.folder.Uds("ref.uds", 0, 101, 1e-4, [](double t) { return 1000 * t; });
    const std::string a = f.folder.Uds("a.uds", 0, 101, 1e-4, [](double t) { return 1000 * t + 0.5; });
    const std::string b = f.folder.Uds("b.uds", 0, 101, 1e-4, [](double t) { return 1000 * t - 0.5; });
    // Sample 50 of the reference and samples 1 and 2 of b are stored as NaN.
    kx::test::StoreNaNSamples(ref, {50});
    kx::test::StoreNaNSamples(b, {1, 2});
    f.Select(Choice({a, b}, ref));
    ASSERT_EQ(f.doc.Records().size(), 2u);
    // The warnings come as one list for the run, evaluated files before the reference, and both
    // records are still made.
    ASSERT_EQ(f.ui.errorLists.size(), 1u);
    EXPECT_EQ(f.ui.errorLists[0], (std::vector<std::string>{b + ": 2 samples stored as NaN were read as 0",
                                                            ref + ": 1 sample stored as NaN was read as 0"}));
}

// Times read one by one: uneven ones are resampled where the run resamples (before the
// filter too); backwards ones, empty and one-point files are refused in one line each.
TEST(MirvaneDocRun, XYTimesAreResampledOrRefusedNamingTheFile)
{
    const auto ramp = [](double t) { return 1000 * t; };
    // Steps alternate 0.1 and 0.3 ms (0, 0.1, 0.4, 0.5, 0.8 ms and so on), 0.2 ms on average,
    // ending at 39.7 ms after 100 short and 99 long steps; each time is rounded through float.
    std::vector<double> uneven;
    double ms = 0.0;
    for (int i = 0; i < 200; ++i) {
        uneven.push_back(static_cast<float>(ms / 1000.0));
        ms += i % 2 == 0 ? 0.1 : 0.3;
    }
    std::vector<double> backwards = uneven;
    // One swapped pair makes the times go backwards once.
    std::swap(backwards[20], backwards[21]);
    struct Case {
        const char *what;
        std::function<std::string(const SignalFolder &)> make;
        std::string refusal; // after the file's name; empty: compared
    } cases[] = {
        {"uneven, DEL 0.1 ms", [&](const SignalFolder &d) { return d.XYUds("uneven.uds", uneven, 1e-4F, ramp); }, ""},
        {"backwards", [&](const SignalFolder &d) { return d.XYUds("back.uds", backwards, 1e-4F, ramp); },
         ": X axis data is not monotonically increasing"},
        {"empty", [](const SignalFolder &d) { return d.Text("empty.uds", ""); }, " is empty"},
        {"one point", [](const SignalFolder &d) { return d.Text("one.txt", "0.001 5\n"); },
         ": too few points to compare (1 point, at least 2 are needed)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // 600 points cover 0 to 59.9 ms, enough to hold the uneven file's 39.7 ms.
        const std::string ref = f.folder.Uds("ref.uds", 0, 600, 1e-4, ramp);
        const std::string path = c.make(f.folder);
        CSelectFilesValues choice = Choice({path}, ref);
        // Filtering is on so that the resampling ahead of the filter is exercised.
        choice.filter = true;
        f.Select(choice);
        if (c.refusal.empty()) {
            ASSERT_EQ(f.doc.Records().size(), 1u);
            const CSignal &record = f.doc.Records()[0];
            // Both are the same ramp, so once resampled the mean residual is near zero.
            EXPECT_NEAR(record.Comparison().GetResidualSum() / record.Comparison().GetCount(), 0.0, 0.01);
            continue;
        }
        ASSERT_EQ(f.ui.errorLists.size(), 1u);
        // A refused file gives exactly one line: its path followed by the cause.
        EXPECT_EQ(f.ui.errorLists[0], std::vector<std::string>{path + c.refusal});
    }

}

// A file that is UDS-1992 by its first record is refused for its own fault alone, as
// an evaluated file and as the reference.
TEST(MirvaneDocRun, RefusedUdsFilesGiveTheirUdsCauseOnly)
{
    Fixture f;
    const auto ramp = [](double t) { return 1000 * t; };
    const std::string ref = f.folder.Uds("ref.uds", 0, 200, 1e-4, ramp);
    const std::string sig = f.folder.Uds("sig.uds", 0, 200, 1e-4, ramp);
    // Each spoiled file is tried in the list next to a good file and as the reference; the one
    // error list must hold just its own cause, and no record may remain.
    for (const kx::test::SpoiledUds &spoiled : kx::test::SpoiledUdsFiles()) {
        SCOPED_TRACE(spoiled.name);
        const std::string path = f.folder.Uds(std::string(spoiled.name) + ".uds", 0, 200, 1e-4, ramp);
        spoiled.spoil(path);
        for (const CSelectFilesValues &choice : {Choice({sig, path}, ref), Choice({sig}, path)}) {
            // The fixture is reused, so the collected errors are cleared before each run.
            f.ui.errorLists.clear();
            f.Select(choice);
            EXPECT_EQ(f.ui.errorLists, (std::vector<std::vector<std::string>>{{path + ": " + spoiled.cause}}));
            EXPECT_TRUE(f.doc.Records().empty());
        }
    }
}

// A failed run leaves no results: nothing of the run before it is shown, plotted or
// exported as if it belonged to the files now listed.
TEST(MirvaneDocRun, FailuresClearThePreviousRun)
{
    Fixture f;
    std::vector<std::string> five;
    // Five ramps offset by 0 to 4, each 200 points from 0 to 19.9 ms.
    for (int i = 0; i < 5; ++i)
        five.push_back(f.folder.Uds("s" + std::to_string(i) + ".uds", 0, 200, 1e-4, [i](double t) { return i + t; }));
    const std::string ref = f.folder.Uds("ref.uds", 0, 200, 1e-4, [](double t) { return t; });

    const std::string garbage = f.folder.Text("garbage.uds", "this is neither\nuds nor points\n");
    // From index 1000: 100 to 109.9 ms, past the end of every other file.
    const std::string late = f.folder.Uds("late.uds", 1000, 100, 1e-4, [](double t) { return t; });
    struct Case {
        const char *name;
        CSelectFilesValues choice;
        std::string expected; // a part of the first error text
        bool missing = false; // a file that is not there
    };
    const std::vector<Case> cases = {
        {"unreadable file", Choice({five[0], garbage}, ref), garbage + ": "},
        {"listed file missing", Choice({five[0], f.folder.Path("gone.uds")}, ref), "gone.uds: ", true},
        {"missing reference", Choice({five[0]}, f.folder.Path("none.uds")), "none.uds: ", true},
        {"reference not overlapping", Choice({five[0]}, late), "Error Computing the time range for evaluation"},
        {"average without common range", Choice({five[0], late}, "", 1),
         "Error Computing the time range for evaluation"},
        {"truncation outside the signal",
         [&] {
             auto c = Choice({five[0]}, ref);
             c.truncate = true;
             // 5 to 6 s lies far beyond the 19.9 ms the signal holds.
             c.minTime = 5;
             c.maxTime = 6;
             return c;
         }(),
         five[0] + ": "},
    };
    for (const Case &c : cases) {
        // Every case starts from a good run of all five, with a plot shown and something to save,
        // so the check sees that state removed.
        f.Select(Choice(five, ref));
        ASSERT_EQ(f.doc.Records().size(), 5u) << c.name;
        ASSERT_TRUE(f.doc.SetPlot(PlotResiduals)) << c.name;
        ASSERT_TRUE(f.doc.CanSave()) << c.name;
        f.ui.errorLists.clear();
        f.ui.clipboard.clear();
        f.ui.saveTitles.clear();
        f.hints.clear();

        f.Select(c.choice);
        ASSERT_EQ(f.ui.errorLists.size(), 1u) << c.name;
        // The expected text need only appear somewhere in the first line.
        EXPECT_NE(f.ui.errorLists[0][0].find(c.expected), std::string::npos) << c.name << ": " << f.ui.errorLists[0][0];
        // A file that is not there is said to be so once, not once per reader.
        if (c.missing) {
            EXPECT_EQ(f.ui.errorLists[0][0].find("as points text"), std::string::npos) << f.ui.errorLists[0][0];
        }
        EXPECT_TRUE(f.doc.Records().empty()) << c.name;
        EXPECT_FALSE(f.doc.HasSignals()) << c.name;
        EXPECT_TRUE(f.doc.LoadedSignals().empty()) << c.name;
        EXPECT_TRUE(f.doc.PlotKinds().empty()) << c.name;
        EXPECT_TRUE(f.doc.Series().empty()) << c.name;
        EXPECT_TRUE(f.doc.ChartX().empty()) << c.name;
        EXPECT_FALSE(f.doc.CanSave()) << c.name;
        EXPECT_NE(f.doc.CurrentPlotKind(), PlotResiduals) << c.name;
        // The views learn of it as of any run.
        EXPECT_EQ(f.hints, std::vector<int>{1}) << c.name;
        EXPECT_EQ(f.ui.openWaitCursors, 0) << c.name;
        // Nothing is exported in the name of the new list.
        f.doc.CopyData({0, 1});
        f.doc.OnSaveHtml({0, 1});
        f.doc.OnSaveUds();
        f.doc.OnSaveAscii();
        f.doc.ShowHeaders();
        EXPECT_TRUE(f.ui.clipboard.empty()) << c.name;
        EXPECT_TRUE(f.ui.saveTitles.empty()) << c.name;
        EXPECT_TRUE(f.ui.headerShown.empty()) << c.name;
    }
    // The dialog offers the names of the failed run again, to be mended.
    f.ui.selections.push_back(std::nullopt);
    // Cancelled dialog: the fake UI records what was shown, here the single file of the last case,
    // the truncation one.
    f.doc.OnSelectFiles();
    EXPECT_EQ(f.ui.shownSelections.back().files, std::vector<std::string>{five[0]});
    // Two unreadable files: both are listed.
    f.ui.errorLists.clear();
    // A line with a word where a number belongs, so it cannot be read as points.
    const std::string garbage2 = f.folder.Text("garbage2.txt", "1 2 x\n");
    f.Select(Choice({garbage, five[1], garbage2}, ref));
    ASSERT_EQ(f.ui.errorLists.size(), 1u);
    ASSERT_EQ(f.ui.errorLists[0].size(), 2u);
    // rfind at 0 tests that the second line starts with that path; the readable file between them
    // adds no line.
    EXPECT_EQ(f.ui.errorLists[0][1].rfind(garbage2, 0), 0u);
}

// Inputs a comparison cannot honestly use are refused before any row is made, in one
// line naming the file at fault and the cause: samples that are not finite, a rate the
// filter or the window does not allow, a Y unit with no exact ratio to the reference's,
// times that do not meet.
TEST(MirvaneDocRun, InputsTheComparisonCannotUseAreRefusedNamingTheFile)
{
    // A half sine of height 40 from 20 to 50 ms, zero elsewhere.
    const auto pulse = [](double t) { return t > 0.02 && t < 0.05 ? 40.0 * std::sin((t - 0.02) / 0.03 * M_PI) : 0.0; };
    struct Files {
        std::string ref, a, b, inf, infRef, slow, slowRef, sparse, force, late, two;
    };
    // Every file except sparse uses 0.1 ms steps, so start index times step gives the times in the
    // expected lines, e.g. late from 5000 is 500 to 799.9 ms and b from -100 is -10 to 189.9 ms.
    const auto make = [&](const SignalFolder &d) {
        Files files;
        files.ref = d.Uds("ref.uds", 0, 3000, 1e-4, pulse);
        files.a = d.Uds("a.uds", 0, 3000, 1e-4, [&](double t) { return 1.05 * pulse(t); });
        files.b = d.Uds("b.uds", -100, 2000, 1e-4, [&](double t) { return 0.95 * pulse(t); });
        files.inf = d.Uds("inf.uds", 0, 3000, 1e-4, pulse);
        // Index 250 at 0.1 ms is the 25 ms named in the expected line.
        kx::test::StoreInfiniteSamples(files.inf, {250});
        files.infRef = d.Uds("inf_ref.uds", 0, 3000, 1e-4, pulse);
        // Indexes 400 and 401; the expected line names -inf at 40 ms.
        kx::test::StoreInfiniteSamples(files.infRef, {400, 401}, true);
        // 10 samples one second apart, 0 to 9 s, of which only the one at 0 falls in the 0 to 0.3
        // s window.
        files.slow = d.Uds("slow.uds", 0, 10, 1.0, [](double t) { return 10.0 + t; });
        files.slowRef = d.Uds("slow_ref.uds", 0, 10, 1.0, [](double t) { return 10.0 + t; });
        // Four intervals over 3.1 s give 4 / 3.1 = 1.29032 Hz, the average rate in the expected
        // line.
        files.sparse = d.XYUds("sparse.uds", {0.0, 0.4, 1.0, 1.9, 3.1}, 0.0F, [](double t) { return t; });
        files.force = d.Uds("force.uds", 0, 3000, 1e-4, pulse, "KN");
        files.late = d.Uds("late.uds", 5000, 3000, 1e-4, pulse);
        files.two = d.Uds("two.uds", 0, 2, 1e-4, pulse);
        return files;
    };
    struct Case {
        const char *what;
        std::function<CSelectFilesValues(const Files &)> choice;
        std::function<std::vector<std::string>(const Files &)> lines;
    };
    // CFC 60 and a 0 to 0.3 s window, with filtering and truncation set per case.
    const auto with = [](CSelectFilesValues v, bool filter, bool truncate) {
        v.filter = filter;
        v.filterClass = 60;
        v.truncate = truncate;
        v.minTime = 0.0;
        v.maxTime = 0.3;
        return v;
    };
    const std::string slow = ": sampled at 1 Hz";
    const std::vector<Case> cases = {
        {"infinite sample in a file",
         [&](const Files &x) { return with(Choice({x.a, x.inf}, x.ref), true, true); },
         [](const Files &x) {
             return std::vector<std::string>{x.inf + ": 1 sample is infinite",
                                             x.inf + ": Signal has a sample that is not a finite number (inf) at 25 ms"};
         }},
        {"infinite samples in the reference",
         [&](const Files &x) { return with(Choice({x.a}, x.infRef), false, false); },
         [](const Files &x) {
             return std::vector<std::string>{
                 x.infRef + ": 2 samples are infinite",
                 x.infRef + ": Signal has a sample that is not a finite number (-inf) at 40 ms"};
         }},
        {"infinite sample in an average",
         [&](const Files &x) { return with(Choice({x.a, x.inf, x.ref}, "", 1), true, false); },
         [](const Files &x) {
             return std::vector<std::string>{x.inf + ": 1 sample is infinite",
                                             x.inf + ": Signal has a sample that is not a finite number (inf) at 25 ms"};
         }},
        {"1 Hz against 10 kHz, filtered",
         [&](const Files &x) { return with(Choice({x.slow}, x.ref), true, false); },
         [&](const Files &x) {
             return std::vector<std::string>{x.slow + slow + ", too slowly for CFC 60, which needs at least 258.065 Hz"};
         }},
        {"uneven times 1.3 Hz on average, filtered",
         [&](const Files &x) { return with(Choice({x.a, x.sparse}, x.ref), true, false); },
         [&](const Files &x) {
             return std::vector<std::string>{x.sparse + ": sampled unevenly at 1.29032 Hz on average, too slowly for "
                                                        "CFC 60, which needs at least 258.065 Hz"};
         }},
        {"1 Hz against 10 kHz, unfiltered",
         [&](const Files &x) { return with(Choice({x.slow}, x.ref), false, false); },
         [&](const Files &x) {
             return std::vector<std::string>{
                 x.slow + slow +
                 ", it has 1 sample in the window 0 to 299.9 ms it shares with the reference; at least 2 are needed"};
         }},
        {"1 Hz truncated to 0.3 s",
         [&](const Files &x) { return with(Choice({x.a, x.slow}, x.ref), false, true); },
         [&](const Files &x) {
             return std::vector<std::string>{x.slow + slow +
                                             ", truncating it to 0 to 300 ms keeps 1 sample; at least 2 are needed"};
         }},
        {"1 Hz reference",
         [&](const Files &x) { return with(Choice({x.a}, x.slowRef), false, false); },
         [&](const Files &x) {
             return std::vector<std::string>{x.slowRef + slow + ", it has 1 sample in the window 0 to 299.9 ms it shares with " +
                                             x.a + "; at least 2 are needed"};
         }},
        {"1 Hz in an average",
         [&](const Files &x) { return with(Choice({x.a, x.slow}, "", 1), false, false); },
         [&](const Files &x) {
             return std::vector<std::string>{
                 x.slow + slow + ", it has 1 sample in the window 0 to 299.9 ms all files share; at least 2 are needed"};
         }},
        {"force in KN against accelerations",
         [&](const Files &x) { return with(Choice({x.a, x.force}, x.ref), false, false); },
         [](const Files &x) { return std::vector<std::string>{x.force + ": Y units are KN, G'S needed"}; }},
        {"force in KN in an average of accelerations",
         [&](const Files &x) { return with(Choice({x.a, x.force}, "", 1), true, true); },
         [](const Files &x) { return std::vector<std::string>{x.force + ": Y units are KN, G'S needed"}; }},
        {"times that miss the reference",
         [&](const Files &x) { return with(Choice({x.a, x.late}, x.ref), false, false); },
         [](const Files &x) {
             return std::vector<std::string>{x.late + ": Error Computing the time range for evaluation: its times 500 "
                                                      "to 799.9 ms do not overlap the reference's 0 to 299.9 ms"};
         }},
        {"times that miss the other files of an average",
         [&](const Files &x) { return with(Choice({x.b, x.late, x.a}, "", 1), false, false); },
         [](const Files &x) {
             // b is listed first, so the range the late file is measured against is b's, -10 to
             // 189.9 ms.
             return std::vector<std::string>{x.late + ": Error Computing the time range for evaluation: its times 500 "
                                                      "to 799.9 ms do not overlap those of " +
                                             x.b + " (-10 to 189.9 ms)"};
         }},
        {"two points in an average",
         [&](const Files &x) { return with(Choice({x.a, x.two}, "", 1), false, false); },
         [](const Files &x) {
             return std::vector<std::string>{x.two + ": sampled at 10000 Hz, its 2 samples from 0 to 0.1 ms leave 1 "
                                                     "sample in the window 0 to 0.1 ms all files share; at least 2 "
                                                     "are needed"};
         }},
        {"two-point reference",
         [&](const Files &x) { return with(Choice({x.a}, x.two), false, false); },
         [](const Files &x) {
             return std::vector<std::string>{x.two + ": sampled at 10000 Hz, its 2 samples from 0 to 0.1 ms leave 1 "
                                                     "sample to compare with " +
                                             x.a + "; at least 2 are needed"};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        const Files files = make(f.folder);
        // Each case starts after a good run, so the refusal is seen to clear it.
        f.Select(with(Choice({files.a}, files.ref), false, false));
        ASSERT_EQ(f.doc.Records().size(), 1u);
        f.Select(c.choice(files));
        EXPECT_EQ(f.ui.errorLists.size(), 1u);
        // Guarded so that a missing list fails the comparison rather than indexing an empty
        // vector.
        EXPECT_EQ(f.ui.errorLists.empty() ? std::vector<std::string>{} : f.ui.errorLists[0], c.lines(files));
        EXPECT_TRUE(f.doc.Records().empty());
        EXPECT_TRUE(f.doc.PlotKinds().empty());
    }
}

// A "Y" file whose X axis is written in the given type and units, Y = f(time in seconds).
std::string TimeAxisUds(const SignalFolder &folder, const std::string &name, double stepSeconds, double scale,
                        const std::string &xType, const std::string &xUnits, const std::function<double(double)> &f)
{
    // 3000 samples with X in the file's own unit (step times scale, e.g. 0.1 per step with scale
    // 1000) while Y is taken at the time in seconds, so every variant holds the same curve.
    kx::CUDSFile file;
    std::vector<double> x, y;
    for (int i = 0; i < 3000; ++i) {
        x.push_back(i * stepSeconds * scale);
        y.push_back(f(i * stepSeconds));
    }
    file.SetFileForm("Y");
    file.SetNFP(0);
    file.SetNLP(2999);
    // DEL is scaled like X so the header agrees with the samples.
    file.SetDel(static_cast<float>(stepSeconds * scale));
    file.SetXType(xType);
    file.SetXUnits(xUnits);
    file.SetYType("ACCELERATION");
    file.SetYUnits("G'S");
    file.SetPreFil(10000.0f);
    file.SetSamples(x, y);
    const std::string path = folder.Path(name);
    file.WriteFile(path);
    return path;
}

// Times in a unit of milliseconds are compared as the same times in seconds, with one
// line; an X axis that is not time in seconds is refused naming the file.
TEST(MirvaneDocRun, TimesInMillisecondsAreConvertedOtherAxesRefused)
{
    const auto pulse = [](double t) { return t > 0.02 && t < 0.05 ? 80.0 * std::sin((t - 0.02) / 0.03 * M_PI) : 0.0; };
    // 10% larger than the reference pulse and 1 ms later.
    const auto later = [&](double t) { return 1.1 * pulse(t - 0.001); };
    struct Case {
        const char *what;
        std::string xType, xUnits;
        double scale;
        bool asReference;
        std::string line; // after the file's name
        bool refused;
    };
    const Case cases[] = {
        {"MSEC", "TIME", "MSEC", 1000.0, false, ": times in MSEC were converted to seconds", false},
        {"MS", "TIME", "MS", 1000.0, false, ": times in MS were converted to seconds", false},
        {"MILLISECONDS", "TIME", "MILLISECONDS", 1000.0, false, ": times in MILLISECONDS were converted to seconds",
         false},
        {"MS reference", "TIME", "MS", 1000.0, true, ": times in MS were converted to seconds", false},
        {"minutes", "TIME", "MINUTES", 1.0 / 60.0, false, ": X units are \"MINUTES\", not seconds", true},
        {"minutes reference", "TIME", "MINUTES", 1.0 / 60.0, true, ": X units are \"MINUTES\", not seconds", true},
        {"displacement axis", "DISPLACEMENT", "SECONDS", 1.0, false, ": X type is \"DISPLACEMENT\", not TIME", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        const std::string ref = f.folder.Uds("ref.uds", 0, 3000, 1e-4, pulse);
        const std::string seconds = f.folder.Uds("seconds.uds", 0, 3000, 1e-4, later);
        // As the reference it holds the pulse itself, as an evaluated file the later copy,
        // matching the files of the plain run below.
        const std::string odd = TimeAxisUds(f.folder, "odd.uds", 1e-4, c.scale, c.xType, c.xUnits,
                                            c.asReference ? std::function<double(double)>(pulse) : later);
        CSelectFilesValues choice = c.asReference ? Choice({seconds}, odd) : Choice({odd, seconds}, ref);
        // Unfiltered, the comparison is the only computation that needs seconds.
        choice.filter = !c.refused;
        choice.filterClass = 180;
        choice.truncate = true;
        choice.minTime = 0.0;
        choice.maxTime = 0.3;
        f.Select(choice);
        ASSERT_EQ(f.ui.errorLists.size(), 1u);
        EXPECT_EQ(f.ui.errorLists[0], std::vector<std::string>{odd + c.line});
        if (c.refused) {
            EXPECT_TRUE(f.doc.Records().empty());
            continue;
        }
        // The same statistics as the file in seconds, compared with the same reference.
        Fixture plain;
        const std::string plainRef = plain.folder.Uds("ref.uds", 0, 3000, 1e-4, pulse);
        const std::string plainSeconds = plain.folder.Uds("seconds.uds", 0, 3000, 1e-4, later);
        choice.files = {plainSeconds};
        choice.referenceFile = plainRef;
        plain.Select(choice);
        ASSERT_TRUE(plain.ui.errorLists.empty());
        const CSignal &expected = plain.doc.Records()[0];
        const CSignal &got = f.doc.Records()[0];
        // These columns must match exactly as text.
        for (int column : {1, 14, 15})
            EXPECT_EQ(got.GetColumnText(column), expected.GetColumnText(column)) << column;
        // A step of 0.1 ms read in milliseconds is not bit for bit the one read in seconds.
        for (int column = 2; column <= 12; ++column)
            EXPECT_NEAR(got.GetTestedValue(column), expected.GetTestedValue(column),
                        1e-4 * std::fabs(expected.GetTestedValue(column)) + 1e-9)
                << column;
    }
}

// A Y unit with an exact ratio to the reference's is converted with one line and the
// rows are those of the same signals in one unit.
TEST(MirvaneDocRun, ExactUnitRatiosAreConvertedWithOneLine)
{
    // A half sine of height 4000 from 10 to 30 ms.
    const auto load = [](double t) { return t > 0.01 && t < 0.03 ? 4000.0 * std::sin((t - 0.01) / 0.02 * M_PI) : 0.0; };
    Fixture f;
    const std::string ref = f.folder.Uds("ref_n.uds", 0, 500, 1e-4, load, "NEWTONS");
    // 1.1e-3 times the load in KN becomes 1.1 times it in NEWTONS after the x 1000 conversion, the
    // same values as n.
    const std::string kn = f.folder.Uds("kn.uds", 0, 500, 1e-4, [&](double t) { return 1.1e-3 * load(t); }, "KN");
    const std::string n = f.folder.Uds("n.uds", 0, 500, 1e-4, [&](double t) { return 1.1 * load(t); }, "NEWTONS");
    f.Select(Choice({kn, n}, ref));
    ASSERT_EQ(f.ui.errorLists.size(), 1u);
    EXPECT_EQ(f.ui.errorLists[0], std::vector<std::string>{kn + ": Y values converted from KN to NEWTONS (x 1000)"});
    ASSERT_EQ(f.doc.Records().size(), 2u);
    // The files hold single-precision samples: the same values to float rounding.
    for (int column = 2; column <= 12; ++column)
        EXPECT_NEAR(f.doc.Records()[0].GetTestedValue(column), f.doc.Records()[1].GetTestedValue(column),
                    1e-5 * std::fabs(f.doc.Records()[1].GetTestedValue(column)) + 1e-9)
            << column;
    // Peak 1.1 x 4000 = 4400 in both rows.
    EXPECT_EQ(f.doc.Records()[0].GetColumnText(1), "4400.0");
    EXPECT_EQ(f.doc.Records()[1].GetColumnText(1), "4400.0");

    // An average is taken in the unit of its first file.
    f.ui.errorLists.clear();
    // n comes first, so the average and kn's conversion are in NEWTONS.
    f.Select(Choice({n, kn}, "", 1));
    ASSERT_EQ(f.ui.errorLists.size(), 1u);
    EXPECT_EQ(f.ui.errorLists[0], std::vector<std::string>{kn + ": Y values converted from KN to NEWTONS (x 1000)"});
    ASSERT_EQ(f.doc.Records().size(), 2u);
    EXPECT_EQ(f.doc.Records()[1].GetColumnText(1), "4400.0");
    EXPECT_EQ(f.doc.Reference().Signal().GetYUnits(), "NEWTONS");
}

// A file with fewer than two points is named with the reason in one line, as an
// evaluated file and as the reference, and nothing is compared.
TEST(MirvaneDocRun, FilesWithTooFewPointsAreNamed)
{
    Fixture f;
    const std::string a = f.folder.Uds("a.uds", 0, 100, 1e-4, [](double t) { return t; });
    const std::string ref = f.folder.Uds("ref.uds", 0, 100, 1e-4, [](double t) { return 2 * t; });
    // One line with a line end; single.dat holds one point with none.
    const std::string oneLine = f.folder.Text("one.txt", "0.001 5.0\n");
    const std::string onePoint = f.folder.Text("single.dat", "0.0\t3.0");
    const std::string tooFew = ": too few points to compare (1 point, at least 2 are needed)";
    struct Case {
        const char *name;
        CSelectFilesValues choice;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"one-line text file", Choice({a, oneLine}, ref), oneLine + tooFew},
        {"one point without a line end", Choice({onePoint, a}, ref), onePoint + tooFew},
        {"one-line text reference", Choice({a}, oneLine), oneLine + tooFew},
        {"one-line text in an average", Choice({a, oneLine}, "", 1), oneLine + tooFew},
    };
    for (const Case &c : cases) {
        // The fixture is shared across cases, so errors are cleared first.
        f.ui.errorLists.clear();
        f.Select(c.choice);
        ASSERT_EQ(f.ui.errorLists.size(), 1u) << c.name;
        EXPECT_EQ(f.ui.errorLists[0], std::vector<std::string>{c.expected}) << c.name;
        EXPECT_TRUE(f.doc.Records().empty()) << c.name;
    }
}

// A new run resets the plot to the Summary and leaves nothing to save.
TEST(MirvaneDocRun, NewRunResetsThePlot)
{
    Fixture f;
    const std::string a = f.folder.Uds("a.uds", 0, 100, 1e-4, [](double t) { return t; });
    const std::string b = f.folder.Uds("b.uds", 0, 100, 1e-4, [](double t) { return 2 * t; });
    // An average of a and b, then a chosen reference b: the second run must reset the plot kind
    // set after the first.
    f.Select(Choice({a, b}, "", 1));
    ASSERT_TRUE(f.doc.SetPlot(PlotCrossCorrelation));
    EXPECT_TRUE(f.doc.CanSave());
    f.Select(Choice({a}, b));
    EXPECT_EQ(f.doc.CurrentPlotKind(), PlotSummary);
    EXPECT_TRUE(f.doc.Series().empty());
    EXPECT_FALSE(f.doc.CanSave());
    f.doc.OnSaveUds();
    f.doc.OnSaveAscii();
    EXPECT_TRUE(f.ui.saveTitles.empty());
    // The dialog comes back with the current names and reference.
    f.ui.selections.push_back(std::nullopt);
    f.doc.OnSelectFiles();
    EXPECT_EQ(f.ui.shownSelections.back().files, std::vector<std::string>{a});
    EXPECT_EQ(f.ui.shownSelections.back().referenceFile, b);
    EXPECT_EQ(f.doc.Records().size(), 1u);
}

// The average of signals at two steps: common step, window and length.
// A plot kind that fails (an integral of three points) reports it and keeps the plot shown.
TEST(MirvaneDocRun, FailedPlotKeepsThePreviousOne)
{
    Fixture f;
    const std::string ref = f.folder.Uds("ref.uds", 0, 101, 1e-4, [](double t) { return t; });
    // 4 points from index 50, 5.0 to 5.3 ms, inside the reference's 0 to 10 ms; the record keeps 3
    // samples.
    const std::string four = f.folder.Uds("four.uds", 50, 4, 1e-4, [](double t) { return t; });
    f.Select(Choice({four}, ref));
    ASSERT_EQ(f.doc.Records().size(), 1u);
    ASSERT_EQ(f.doc.Records()[0].Signal().GetY().size(), 3u);
    ASSERT_TRUE(f.doc.SetPlot(PlotAcceleration));
    const auto y = f.doc.ChartY();
    f.hints.clear();
    // The integral fails with a message; kind, chart and labels stay and no refresh is sent.
    EXPECT_FALSE(f.doc.SetPlot(PlotVelocity));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0], "Too few data points to compute an Integral");
    EXPECT_EQ(f.doc.CurrentPlotKind(), PlotAcceleration);
    EXPECT_EQ(f.doc.ChartY(), y);
    EXPECT_EQ(f.doc.Labels().front(), "Reference");
    EXPECT_TRUE(f.hints.empty());
}

TEST(MirvaneDocRun, AverageOfTwoSteps)
{
    Fixture f;
    // 201 points at 0.1 ms (0 to 20 ms) and 46 at 0.2 ms from index 5 (1 to 10 ms), one unit
    // apart.
    const std::string fine = f.folder.Uds("fine.uds", 0, 201, 1e-4, [](double t) { return 100 * t; });
    const std::string coarse = f.folder.Uds("coarse.uds", 5, 46, 2e-4, [](double t) { return 100 * t + 1.0; });
    f.Select(Choice({fine, coarse}, "", 1));
    ASSERT_TRUE(f.ui.errorLists.empty()) << f.ui.errorLists.front().front();
    const kx::CNSignal &avg = f.doc.Reference().Signal();
    // The average takes the coarser 0.2 ms step and lies midway between the two lines, at 100 t +
    // 0.5.
    EXPECT_NEAR(avg.GetDel(), 2e-4, 1e-10);
    EXPECT_EQ(avg.GetStatus(), "COMPUTED");
    ASSERT_FALSE(avg.GetY().empty());
    for (std::size_t i = 0; i < avg.GetY().size(); ++i)
        EXPECT_NEAR(avg.GetY()[i], 100 * avg.GetX()[i] + 0.5, 1e-6) << i;
    for (const CSignal &r : f.doc.Records()) {
        EXPECT_EQ(r.GetReferenceName(), "Average of 2 files");
        // At least 40 points are compared over the shared range.
        EXPECT_GE(r.Comparison().GetCount(), 40);
    }
}

TEST(MirvaneDocRun, CommandLineAveragesAndFilters)
{
    Fixture f;
    // Three UDS sines in N offset by 0, 1 and 2, plus the unoffset sine as 2000 lines of points
    // text.
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i)
        files.push_back(f.folder.Uds(
            "c" + std::to_string(i) + ".uds", 0, 2000, 1e-4, [i](double t) { return std::sin(300 * t) + i; }, "N"));
    files.push_back(f.folder.Text("points.txt", [] {
        std::string s;
        for (int i = 0; i < 2000; ++i)
            s += std::to_string(i * 1e-4) + " " + std::to_string(std::sin(300 * i * 1e-4)) + "\n";
        return s;
    }()));
    // The command line averages all four files and filters with class 1000, yet the text file's
    // record does not carry that class.
    f.doc.Run(files, 1000, 0.0, 0.0);
    ASSERT_EQ(f.doc.Records().size(), 4u);
    EXPECT_EQ(f.doc.ReferenceKind(), 1);
    EXPECT_EQ(f.doc.Records()[0].GetColumnText(13), "Average of 4 files");
    EXPECT_EQ(f.doc.Records()[0].Signal().GetFilterClass(), 1000);
    EXPECT_EQ(f.doc.Records()[3].Signal().GetTstSrc(), "ASCII File");
    EXPECT_NE(f.doc.Records()[3].Signal().GetFilterClass(), 1000);
    EXPECT_EQ(f.doc.PlotKinds(), (std::vector<int>{1, 2, 4, 3, 5, 6, 10, 11}));
    // An empty command line does nothing.
    f.doc.Run({}, 1000, 0, 0);
    EXPECT_EQ(f.doc.Records().size(), 4u);
}

// Computed series are written with their X and read back with it.
TEST(MirvaneDocSave, ComputedSeriesRoundTrip)
{
    Fixture f;
    const std::string a = f.folder.Uds("a.uds", 0, 300, 1e-4, [](double t) { return std::sin(900 * t); });
    const std::string b =
        f.folder.Uds("b.uds", 0, 300, 1e-4, [](double t) { return std::sin(900 * t) + 0.1 * std::cos(3000 * t); });
    f.Select(Choice({a}, b));
    for (const int kind : {PlotCumulativeDensity, PlotCrossCorrelation}) {
        ASSERT_TRUE(f.doc.SetPlot(kind));
        const std::string out = f.folder.Path("saved" + std::to_string(kind) + ".uds");
        // Every series but the last is cancelled.
        f.ui.saveFiles.assign(f.doc.Series().size() - 1, "");
        f.ui.saveFiles.push_back(out);
        f.ui.saveTitles.clear();
        f.doc.OnSaveUds();
        // Every series was offered for saving with one title each, the cancelled ones included.
        ASSERT_EQ(f.ui.saveTitles.size(), f.doc.Series().size());
        EXPECT_EQ(f.ui.saveTitles.back(), "Save " + f.doc.Labels().back() + " as");
        kx::CNSignal back;
        back.LoadUDSFile(out);
        const kx::CNSignal &series = f.doc.Series().back();
        ASSERT_EQ(back.GetX().size(), series.GetX().size()) << kind;
        for (std::size_t i = 0; i < series.GetX().size(); ++i) {
            EXPECT_NEAR(back.GetX()[i], series.GetX()[i], 1e-6 + 1e-6 * std::fabs(series.GetX()[i]))
                << kind << " " << i;
            EXPECT_NEAR(back.GetY()[i], series.GetY()[i], 1e-4 + 1e-6 * std::fabs(series.GetY()[i]))
                << kind << " " << i;
        }
    }
    // The folder of the saved file is remembered under UdsOutputDir.
    kxplatform::CSettings settings(mirvane_test::TestSettingsName());
    EXPECT_EQ(settings.GetString("UdsOutputDir"), f.folder.Path(""));
}

TEST(MirvaneDocSave, AsciiLinesAndWriteFailures)
{
    // Two series of 3 and 5 points: 5 lines, the shorter padded with zeros.
    kx::CNSignal s3, s5;
    s3.SetDel(0.0);
    s3.SetNLP(2);
    s3.SetXYData({1, 2, 3}, {10, 20, 30});
    s5.SetDel(0.0);
    s5.SetNLP(4);
    s5.SetXYData({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5.5});
    EXPECT_EQ(AsciiText({s3, s5}), "1 10 1 1 \n2 20 2 2 \n3 30 3 3 \n0.0 0.0 4 4 \n0.0 0.0 5 5.5 \n");
    std::vector<double> x, y;
    EXPECT_EQ(PackSeries({s3, s5}, x, y), 5);
    // Series-major, 5 X slots per series with the shorter padded by kMissingValue; the return
    // value is that slot count.
    EXPECT_EQ(x, (std::vector<double>{1, 2, 3, kMissingValue, kMissingValue, 1, 2, 3, 4, 5}));

    Fixture f;
    const std::string a = f.folder.Uds("a.uds", 0, 100, 1e-4, [](double t) { return t; });
    f.Select(Choice({a}, a));
    ASSERT_TRUE(f.doc.SetPlot(PlotAcceleration));
    kxplatform::CSettings settings(mirvane_test::TestSettingsName());
    // Stored beforehand so that failed writes can be seen to leave them unchanged.
    settings.SetString("AsciiOutputDir", "/kept/");
    settings.SetString("UdsOutputDir", "/kept/");
    settings.Sync();
    // A folder that does not exist makes both writes fail.
    const std::string bad = f.folder.Path("no/such/folder/out.txt");
    f.ui.saveFiles = {bad, bad};
    f.doc.OnSaveAscii();
    f.doc.OnSaveHtml({0, 1});
    ASSERT_EQ(f.ui.messages.size(), 2u);
    EXPECT_EQ(f.ui.messages[0], "Failure to write file: " + bad);
    EXPECT_EQ(f.ui.messages[1], "Failure to write file: " + bad);
    kxplatform::CSettings after(mirvane_test::TestSettingsName());
    EXPECT_EQ(after.GetString("AsciiOutputDir"), "/kept/");
    EXPECT_EQ(after.GetString("UdsOutputDir"), "/kept/");

    const std::string good = f.folder.Path("out.txt");
    f.ui.saveFiles = {good};
    f.doc.OnSaveAscii();
    // The text starts with the first time of a's samples, 0.
    EXPECT_EQ(ReadAll(good).substr(0, 2), "0 ");
}

TEST(MirvaneDocHtml, EscapedNamesAndColumnOrder)
{
    Fixture f;
    // A file name with characters HTML must escape.
    const std::string odd = f.folder.Uds("a<&\">.uds", 0, 100, 1e-4, [](double t) { return 100 + t; });
    const std::string ref = f.folder.Uds("ref.uds", 0, 100, 1e-4, [](double t) { return 100 + t + 0.01; });
    f.Select(Choice({odd}, ref));
    ASSERT_EQ(f.doc.Records().size(), 1u);
    const std::string out = f.folder.Path("summary.html");
    f.ui.saveFiles = {out};
    // Columns are requested in the order 5, 0, 1, and the header positions below check that order.
    f.doc.OnSaveHtml({5, 0, 1});
    const std::string html = ReadAll(out);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_EQ(html.find("a<&\">"), std::string::npos);
    EXPECT_NE(html.find("a&lt;&amp;&quot;&gt;.uds"), std::string::npos);
    const auto corr = html.find("<B>Correlation Factor</B>");
    const auto name = html.find("<B>Filename</B>");
    EXPECT_LT(corr, name);
    const CSignal &record = f.doc.Records()[0];
    // The cell for column 5 carries a background colour, the one for column 1 none.
    EXPECT_NE(html.find("\t<TD bgcolor=\"#00E000\" >" + record.GetColumnText(5) + "</TD>\n"), std::string::npos);
    // The peak column is white: no colour attribute at all.
    EXPECT_NE(html.find("\t<TD >" + record.GetColumnText(1) + "</TD>\n"), std::string::npos);
}

TEST(MirvaneDocEdit, CriticalValuesCorridorAndHeaders)
{
    Fixture f;
    // The fake UI answers the corridor dialog with 2.5.
    f.ui.corridorSize = 2.5;
    f.doc.OnCorridorSize();
    EXPECT_EQ(f.doc.CorridorSize(), 2.5);
    CCriticalValues loose;
    loose.tStatistic = 99.0;
    f.ui.criticalValues = loose;
    f.doc.OnCriticalValues();
    EXPECT_EQ(CriticalValues().tStatistic, 99.0);
    // CriticalValues() lives outside the document, so it is reset here to leave the defaults for
    // later tests.
    CriticalValues() = CCriticalValues{};
    // One refresh with hint 2 for each of the two edits.
    EXPECT_EQ(f.hints, (std::vector<int>{2, 2}));

    f.doc.ShowHeaders();
    // Before any run there are no headers to show.
    EXPECT_TRUE(f.ui.headerShown.empty());
    const std::string a = f.folder.Uds("a.uds", 0, 100, 1e-4, [](double t) { return t; });
    f.Select(Choice({a}, a));
    // The corridor set before the run is used by its comparison.
    EXPECT_EQ(f.doc.Records()[0].Comparison().GetCorridorSize(), 2.5);
    f.doc.ShowHeaders();
    ASSERT_EQ(f.ui.headerShown.size(), 1u);
    // Header copies carry no samples.
    EXPECT_TRUE(f.ui.headerShown[0][0]->GetY().empty());
    // NLP 99 for the 100 points of a.
    EXPECT_EQ(f.ui.headerShown[0][0]->GetNLP(), 99);
}

} // namespace
