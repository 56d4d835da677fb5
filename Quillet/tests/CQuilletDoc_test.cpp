/*
 * Drives CQuilletDoc end to end through a scripted FakeUi. Each case writes neck signals as UDS or
 * text files into a TempFolder, queues the answers the document's dialogs will ask for, and opens
 * files through OnFileOpen or OpenFileList. It then checks the result, the plotted curves, the
 * limits, the titles and the error lists the fake collected. The DocTest fixture owns the
 * settings, folder, fake UI and document, and records every Updated hint the document emits.
 * Expected curves are rebuilt by loading and filtering the same files through kx::CNSignal, so the
 * document's output is compared against the library's own.
 */
#include "Quillet/document/CQuilletDoc.h"
#include "Quillet/views/CNeckView.h"

#include "platform/CSettings.h"
#include "signal/CUDSFile.h"
#include "signal/TimeStep.h"
#include "signal/tests/UdsTestFile.h"
#include "support/QuilletTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

using namespace quillet;
using namespace quillettest;
namespace fs = std::filesystem;

namespace {

// True when any entry holds part as a substring, so messages are matched on their fixed wording
// while the path or numbers around them may vary; an empty list gives false.
bool Contains(const std::vector<std::string> &list, const std::string &part)
{
    return std::any_of(list.begin(), list.end(),
                       [&part](const std::string &text) { return text.find(part) != std::string::npos; });
}

// The moment and force as the document filters them, read back through the library.
kx::CNSignal Filtered(const std::string &path, int channelClass)
{
    // A fresh signal is loaded on every call and filtered at the given class, giving the reference
    // that the document's filtering at 600 in CondyleCorrect must reproduce; Filter may throw, as
    // FilterSignal's catch shows, and that would fail the case.
    kx::CNSignal s;
    s.LoadUDSFile(path);
    s.Filter(channelClass);
    return s;
}

// Members are built in declaration order, so settings and ui already exist when doc is constructed
// from them; hints is filled only after construction, through the connection made in the body.
class DocTest : public ::testing::Test {
protected:
    // The document receives the fake UI by pointer, so every dialog, error list and window text it
    // produces lands in ui's records.
    DocTest()
        : doc(&ui, settings.Program())
    {
        // Each Updated signal appends its hint, so a case can count announced results; a cancelled
        // File Open leaves the list empty, while a run that fails after a file was chosen still
        // adds one HintResult.
        QObject::connect(&doc, &CQuilletDoc::Updated, [this](UpdateHint hint) { hints.push_back(hint); });
    }

    // Writes the signal as UDS under the temporary folder and returns the full path that the
    // document and the reference loaders then read.
    std::string Uds(const std::string &name, const NeckSignal &s)
    {
        const std::string path = folder.File(name);
        WriteNeckUds(path, s);
        return path;
    }
    // Queues exactly one answer for the file dialog, then runs File Open, so the document reads
    // path with these options and this filter index; the ASCII cases pass 4, and everything else
    // uses 1.
    void Open(const std::string &path, CNeckOptions options = {}, int filterIndex = 1)
    {
        CNeckFileChoice choice;
        choice.options = options;
        choice.filterIndex = filterIndex;
        choice.path = path;
        ui.openChoices.push_back(choice);
        doc.OnFileOpen();
    }
    // An X force in newtons, the axis a Y moment's condyle correction accepts;
    // ForceOnTheWrongAxisAsksForTheOffset shows a Z force is refused for that.
    static NeckSignal Force()
    {
        NeckSignal f;
        f.axis = "X";
        f.yUnits = "NEWTONS";
        f.peak = 900.0;
        f.offset = 300.0;
        return f;
    }
    // A Z force in newtons with a 2000 peak; AxialLoadTakesCompressionFirstAndTensionSecond finds
    // both compression and tension within 20 of 2000 on it.
    static NeckSignal Axial()
    {
        NeckSignal a;
        a.axis = "Z";
        a.yUnits = "NEWTONS";
        a.peak = 2000.0;
        return a;
    }

    // Owns the program name that both the document and a separate kxplatform::CSettings reader
    // open, so stored keys can be read back.
    ScratchSettings settings;
    TempFolder folder;
    FakeUi ui;
    CQuilletDoc doc;
    std::vector<UpdateHint> hints;
};

} // namespace

// ---- moment with its force ------------------------------------------------------

TEST_F(DocTest, MomentIsCorrectedWithItsForceBySignOfTheCoordinateSystem)
{
    // A default NeckSignal is the Y moment; its name ends in _my and the force's in _fx, matching
    // the titles the document builds.
    const std::string moment = Uds("neck_my.uds", NeckSignal{});
    const std::string force = Uds("neck_fx.uds", Force());
    // Reference curves filtered at 600, the class CondyleCorrect applies to both moment and force
    // when the header is checked.
    const kx::CNSignal m = Filtered(moment, 600);
    const kx::CNSignal f = Filtered(force, 600);

    // Both coordinate conventions run on the same document; each pass queues its own force answer,
    // which is why forceCalls ends at 2 and exactly two HintResult hints arrive.
    for (const bool sae : {true, false}) {
        SCOPED_TRACE(sae ? "SAE" : "not SAE");
        ui.forces.push_back({force, 0});
        CNeckOptions options;
        options.saeCoordinates = sae;
        Open(moment, options);

        ASSERT_TRUE(doc.IsResultReady());
        EXPECT_EQ(doc.GetMeasurement(), CQuilletDoc::Moment);
        // CondyleCorrect negates the offset when saeCoordinates is off, so the two passes differ
        // only in sign; with SAE a force sample of 900 lowers the moment by 900 × 0.01778 =
        // 16.002.
        const double c = sae ? -0.01778 : 0.01778;
        const std::vector<double> &y = doc.GetPlotY();
        ASSERT_EQ(y.size(), m.GetY().size());
        double maxDiff = 0.0;
        // Largest gap, over every sample, between the document's curve and moment plus offset
        // times force, both taken at the same index.
        for (std::size_t i = 0; i < y.size(); ++i)
            maxDiff = std::max(maxDiff, std::fabs(y[i] - (m.GetY()[i] + c * f.GetY()[i])));
        EXPECT_LT(maxDiff, 1e-6);
        // The uncorrected twin is drawn beside it.
        EXPECT_EQ(doc.GetPlotYOriginal().size(), y.size());
        // Flexion first, extension second, both on the standard limits of a 50th male.
        EXPECT_NEAR(doc.GetFirstValue(), *std::max_element(y.begin(), y.end()), 1e-9);
        // The extension comes back as a positive magnitude: the minimum of the corrected curve
        // with its sign flipped.
        EXPECT_NEAR(doc.GetSecondValue(), -*std::min_element(y.begin(), y.end()), 1e-9);
        // ApplyConditions never turns on advanced criteria for flexion or extension, so these stay
        // the standard limits even though advanced is on by default.
        EXPECT_DOUBLE_EQ(doc.GetFirstCritical(), 190.0);
        EXPECT_DOUBLE_EQ(doc.GetSecondCritical(), 57.0);
        EXPECT_EQ(doc.GetTitle(), "neck_my.uds - Neck Moment");
        EXPECT_EQ(doc.GetSubTitle().rfind("Flexion ", 0), 0u);
        // Advanced is on in default options, so RunMoment adds this note each time.
        EXPECT_TRUE(Contains(doc.GetMessages(), "Advanced Criteria do not apply for Extension/Flexion"));
    }
    // One force dialog per open, both answered from the queue.
    EXPECT_EQ(ui.forceCalls, 2);
    EXPECT_EQ(hints, (std::vector<UpdateHint>{CQuilletDoc::HintResult, CQuilletDoc::HintResult}));
}

TEST_F(DocTest, ForceOnTheWrongAxisAsksForTheOffset)
{
    // A Z force cannot correct a Y moment: the user types the offset, starting from zero.
    const std::string moment = Uds("neck_my.uds", NeckSignal{});
    NeckSignal wrong = Force();
    wrong.axis = "Z";
    const std::string force = Uds("neck_fz.uds", wrong);
    const kx::CNSignal m = Filtered(moment, 600);
    const kx::CNSignal f = Filtered(force, 600);

    // CondyleSetup refuses a Z force, so the document asks for the offset and the fake answers
    // with the queued 0.02.
    ui.forces.push_back({force, 0});
    ui.offsets.push_back(0.02);
    Open(moment);
    ASSERT_TRUE(doc.IsResultReady());
    // The offer records the value the offset dialog started from, which CondyleCorrect resets to
    // zero after the refusal.
    EXPECT_EQ(ui.offsetOffered, (std::vector<double>{0.0}));
    EXPECT_TRUE(Contains(doc.GetMessages(), "Incorrect Axes for Moment/Force Combination"));
    const std::vector<double> &y = doc.GetPlotY();
    ASSERT_EQ(y.size(), m.GetY().size());
    // Every 23rd sample is checked against moment plus the typed offset times force.
    for (std::size_t i = 0; i < y.size(); i += 23)
        EXPECT_NEAR(y[i], m.GetY()[i] + 0.02 * f.GetY()[i], 1e-6);

    // Cancel stops the run: no result.
    ui.forces.push_back({force, 0});
    // A force is queued but no offset, so EnterCondyleOffset fails, CondyleCorrect returns false
    // and no result is made; the offer is still recorded, giving two.
    Open(moment);
    EXPECT_FALSE(doc.IsResultReady());
    EXPECT_EQ(ui.offsetOffered.size(), 2u);
}

TEST_F(DocTest, BlankForceNameAfterAForceFileLeavesTheMomentUncorrected)
{
    const std::string moment = Uds("neck_my.uds", NeckSignal{});
    const std::string force = Uds("neck_fx.uds", Force());
    ui.forces.push_back({force, 0});
    Open(moment);
    ASSERT_TRUE(doc.IsResultReady());
    // The first open has corrected with a real force, so the next step shows what a blank name
    // does to it.
    ASSERT_FALSE(doc.GetForce().GetY().empty());

    // Only blanks: GetForceSignal trims spaces and tabs, finds nothing left and returns true with
    // an empty force, so the run goes on without correction.
    ui.forces.push_back({"   ", 0});
    Open(moment);
    ASSERT_TRUE(doc.IsResultReady());
    // GetForceSignal resets m_force before asking, so the previous file's force does not survive
    // into this run.
    EXPECT_TRUE(doc.GetForce().GetY().empty());
    // The dialog offers the last force file again, but no force is used.
    EXPECT_EQ(ui.forceOffered.back(), force);
    // With an empty force the point counts differ, so CondyleCorrect calls the correction anyway
    // and this line is reported; the plot then equals the filtered moment, checked on every 37th
    // sample below.
    EXPECT_TRUE(Contains(doc.GetMessages(), "Inconsistent number of Data Points"));
    const kx::CNSignal m = Filtered(moment, 600);
    ASSERT_EQ(doc.GetPlotY().size(), m.GetY().size());
    for (std::size_t i = 0; i < m.GetY().size(); i += 37)
        EXPECT_NEAR(doc.GetPlotY()[i], m.GetY()[i], 1e-9);
}

TEST_F(DocTest, ForceOnAnotherTimeAxisIsNotApplied)
{
    const std::string moment = Uds("neck_my.uds", NeckSignal{});
    NeckSignal shifted = Force();
    // CondyleCorrect compares first point and step only when the counts match; a different NFP or
    // a DEL that fails SameStep skips the correction with its message.
    shifted.firstPoint = 0; // same count, later start
    NeckSignal slower = Force();
    slower.step = 2.0e-4; // same count, other step
    for (const NeckSignal &f : {shifted, slower}) {
        // Both passes write the same force.uds, each time with new contents.
        ui.forces.push_back({Uds("force.uds", f), 0});
        Open(moment);
        ASSERT_TRUE(doc.IsResultReady());
        EXPECT_TRUE(Contains(doc.GetMessages(), "Time step or first point of Moment and Force differ"));
        const kx::CNSignal m = Filtered(moment, 600);
        // One sample stands for the whole curve: uncorrected means equal to the moment filtered at
        // 600.
        EXPECT_NEAR(doc.GetPlotY()[100], m.GetY()[100], 1e-9);
    }
}

TEST_F(DocTest, CancelledForceDialogGivesNoResult)
{
    // No force answer is queued, so ChooseForceFile fails; the plot stays empty but one HintResult
    // is still announced.
    Open(Uds("neck_my.uds", NeckSignal{}));
    EXPECT_FALSE(doc.IsResultReady());
    EXPECT_TRUE(doc.GetPlotY().empty());
    EXPECT_EQ(hints, (std::vector<UpdateHint>{CQuilletDoc::HintResult}));
}

// ---- deciding the measurement ----------------------------------------------------

TEST_F(DocTest, UnknownAxisAfterAGoodFileLeavesNothingOfTheGoodOne)
{
    // A shear is the axial signal put on the X axis.
    NeckSignal shear = Axial();
    shear.axis = "X";
    Open(Uds("neck_fx.uds", shear));
    ASSERT_TRUE(doc.IsResultReady());
    EXPECT_EQ(doc.GetTitle(), "neck_fx.uds - Neck Shear");
    // The forward-shear limit read with default options from the header's dummy.
    EXPECT_DOUBLE_EQ(doc.GetFirstCritical(), 3100.0);

    NeckSignal odd = Axial();
    odd.axis = "RS";
    // RS is not an axis the document accepts.
    Open(Uds("neck_rs.uds", odd));
    // The earlier shear's title, subtitle, plot, values and limits are all cleared, so nothing of
    // the good file is shown beside the refusal.
    EXPECT_FALSE(doc.IsResultReady());
    EXPECT_TRUE(doc.GetTitle().empty());
    EXPECT_TRUE(doc.GetSubTitle().empty());
    EXPECT_TRUE(doc.GetPlotX().empty());
    EXPECT_DOUBLE_EQ(doc.GetFirstValue(), 0.0);
    EXPECT_DOUBLE_EQ(doc.GetFirstCritical(), 0.0);
    // One list holds only the axis refusal: the run never reached RunShear, so the shear note is
    // absent.
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_TRUE(Contains(ui.errorLists[0], "Unknown Neck Measurement Axis RS"));
    EXPECT_FALSE(Contains(ui.errorLists[0], "Advanced Criteria do not apply for Shear"));
}

TEST_F(DocTest, AxialLoadTakesCompressionFirstAndTensionSecond)
{
    Open(Uds("neck_fz.uds", Axial()));
    ASSERT_TRUE(doc.IsResultReady());
    EXPECT_EQ(doc.GetMeasurement(), CQuilletDoc::Axial);
    EXPECT_EQ(doc.GetTitle(), "neck_fz.uds - Neck Axial Load");
    // Compression comes first and tension second, as RunPair computes its first load case before
    // the second.
    EXPECT_DOUBLE_EQ(doc.GetFirstCritical(), 4000.0);  // compression, advanced
    EXPECT_DOUBLE_EQ(doc.GetSecondCritical(), 4170.0); // tension, advanced
    EXPECT_NEAR(doc.GetFirstValue(), 2000.0, 20.0);
    EXPECT_NEAR(doc.GetSecondValue(), 2000.0, 20.0);
    // The subtitle begins with the first load case's name.
    EXPECT_EQ(doc.GetSubTitle().rfind("Compression ", 0), 0u);
}

// A value computed from samples stored as NaN (read as 0) comes with a warning per file.
TEST_F(DocTest, SamplesStoredAsNaNAreReportedWithTheResult)
{
    // The tension peak of the axial load is at sample 100.
    const std::string axial = Uds("neck_fz.uds", Axial());
    // Samples 99 to 101 are written as NaN, around the tension peak.
    kx::test::StoreNaNSamples(axial, {99, 100, 101});
    Open(axial);
    ASSERT_TRUE(doc.IsResultReady());
    EXPECT_NEAR(doc.GetSecondValue(), 2000.0, 20.0);
    // The warning arrives in one list shown with the result, naming the file with the count and
    // plural wording.
    EXPECT_EQ(ui.errorLists,
              (std::vector<std::vector<std::string>>{{axial + ": 3 samples stored as NaN were read as 0"}}));

    // The moment and the force that corrects it are each reported.
    const std::string moment = Uds("neck_my.uds", NeckSignal{});
    const std::string force = Uds("neck_fx.uds", Force());
    kx::test::StoreNaNSamples(moment, {5});
    kx::test::StoreNaNSamples(force, {6, 7});
    ui.errorLists.clear();
    ui.forces.push_back({force, 0});
    Open(moment);
    ASSERT_TRUE(doc.IsResultReady());
    ASSERT_EQ(ui.errorLists.size(), 1u);
    // One sample takes the singular wording; the moment and its force are each named in the same
    // list.
    EXPECT_TRUE(Contains(ui.errorLists[0], moment + ": 1 sample stored as NaN was read as 0"));
    EXPECT_TRUE(Contains(ui.errorLists[0], force + ": 2 samples stored as NaN were read as 0"));

    // A clean file shows no list with its result.
    ui.errorLists.clear();
    // With no stored NaN the run shows no list at all.
    Open(Uds("clean.uds", Axial()));
    ASSERT_TRUE(doc.IsResultReady());
    EXPECT_TRUE(ui.errorLists.empty());
}

// An "X-Y" file's own times decide its step; without one, or out of order, it is refused
// with its name and the cause. Infinite samples are reported with the file.
TEST_F(DocTest, XYFileComputesOnItsOwnTimesOrIsRefusedNamingIt)
{
    // The reference is read from an unfiltered Y-only file; each X-Y case below must reproduce its
    // two values.
    NeckSignal unfilteredY = Axial();
    unfilteredY.preFilter = 0.0;
    const std::string reference = Uds("neck_fz.uds", unfilteredY);
    Open(reference);
    ASSERT_TRUE(doc.IsResultReady());
    const double first = doc.GetFirstValue();
    const double second = doc.GetSecondValue();

    std::vector<double> even, uneven;
    double ms = -2.0;
    for (int i = 0; i < 400; ++i) {
        // Times pass through float as a file stores them; even runs from (0 − 20) × 1e-4 = −2 ms
        // in 0.1 ms steps.
        even.push_back(static_cast<float>((i - 20) * 1e-4));
        // Uneven alternates gaps of 0.1 and 0.3 ms: −2.0, −1.9, −1.6, −1.5 ms and so on.
        uneven.push_back(static_cast<float>(ms / 1000.0));
        ms += i % 2 == 0 ? 0.1 : 0.3;
    }
    std::vector<double> backwards = even;
    // Swapping samples 100 and 101 makes time go backwards once.
    std::swap(backwards[100], backwards[101]);
    // Unfiltered (PREFIL 0), each is filtered by the load cases, which needs a step;
    // uneven times are refused as the file is read.
    struct Case {
        const char *what;
        std::vector<double> x;
        double step;
        std::string refusal; // empty: computes as the "Y" file does
    } cases[] = {
        {"0.1 ms apart, DEL 0", even, 0.0, ""},
        {"0.1 and 0.3 ms apart, DEL 0.1 ms", uneven, 1e-4, ": no constant time step: its times are not evenly spaced"},
        {"a time that goes backwards", backwards, 1e-4, ": X axis data is not monotonically increasing"},
    };
    NeckSignal unfiltered = Axial();
    unfiltered.preFilter = 0.0;
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NeckSignal axial = unfiltered;
        axial.x = c.x;
        axial.step = c.step;
        axial.firstPoint = 0;
        // Each case writes its own file, named xy0, xy1 and xy2.
        const std::string path = Uds("xy" + std::to_string(k++) + "_fz.uds", axial);
        ui.errorLists.clear();
        Open(path);
        if (c.refusal.empty()) {
            ASSERT_TRUE(doc.IsResultReady());
            // The relative tolerance of 1e-6 allows only the rounding from float times.
            EXPECT_NEAR(doc.GetFirstValue(), first, 1e-6 * std::fabs(first));
            EXPECT_NEAR(doc.GetSecondValue(), second, 1e-6 * std::fabs(second));
            continue;
        }
        EXPECT_FALSE(doc.IsResultReady());
        ASSERT_EQ(ui.errorLists.size(), 1u);
        // The refusal's cause follows the file's path directly.
        EXPECT_TRUE(Contains(ui.errorLists[0], path + c.refusal)) << ::testing::PrintToString(ui.errorLists[0]);
    }

    const std::string infinite = Uds("inf_fz.uds", Axial());
    // Sample 3 is written as infinite; the file is reported with the count.
    kx::test::StoreInfiniteSamples(infinite, {3});
    ui.errorLists.clear();
    Open(infinite);
    ASSERT_FALSE(ui.errorLists.empty());
    EXPECT_TRUE(Contains(ui.errorLists[0], infinite + ": 1 sample is infinite"));
}

TEST_F(DocTest, LoadCasesAreFreshForEveryFile)
{
    NeckSignal crabi = Axial();
    crabi.occupantType = "CR";
    crabi.occupantSize = "06";
    // A document that has computed nothing serves as the reference for limits that come from no
    // earlier run.
    CQuilletDoc fresh(&ui, settings.Program());
    CNeckFileChoice choice;
    choice.path = Uds("crabi.uds", crabi);
    ui.openChoices.push_back(choice);
    fresh.OnFileOpen();

    // The adult run sets real limits first; the child file opened next must end up with NaN like
    // the fresh document, so no limit carries over from the previous file.
    Open(Uds("adult.uds", Axial()));
    ASSERT_DOUBLE_EQ(doc.GetSecondCritical(), 4170.0);
    Open(choice.path);
    // The tables hold no limit for a CR/06 in axial load: none, as in a fresh program.
    EXPECT_TRUE(std::isnan(fresh.GetFirstCritical()));
    EXPECT_TRUE(std::isnan(fresh.GetSecondCritical()));
    EXPECT_TRUE(std::isnan(doc.GetFirstCritical()));
    EXPECT_TRUE(std::isnan(doc.GetSecondCritical()));
}

TEST_F(DocTest, OutOfPositionTitleOrOptionPicksTheOutOfPositionLimits)
{
    // A 5th female in tension: 2620 normally (advanced), 3880 out of position.
    NeckSignal female = Axial();
    // Size 05 on the default HY type stands for the 5th female.
    female.occupantSize = "05";
    const std::string normal = Uds("normal.uds", female);
    female.title = "OOP TEST";
    const std::string marked = Uds("marked.uds", female);
    CNeckOptions oop;
    oop.outOfPosition = true;
    struct Case {
        std::string path;
        CNeckOptions options;
        double tension;
    };
    // Neither marked, marked by title, and marked by option; ApplyConditions takes either the
    // option or the title, so the last two give the same tension.
    for (const Case &c : {Case{normal, {}, 2620.0}, Case{marked, {}, 3880.0}, Case{normal, oop, 3880.0}}) {
        Open(c.path, c.options);
        ASSERT_TRUE(doc.IsResultReady());
        EXPECT_DOUBLE_EQ(doc.GetSecondCritical(), c.tension) << c.path;
    }
}

// ---- the header not trusted: a dummy chosen by hand -----------------------------

TEST_F(DocTest, AsciiFileWithAChosenDummyIsTakenOnItsStepAndComputed)
{
    // Even times as a text writer rounds them, starting before zero; one tension peak
    // of 1500 N.
    std::string text;
    // 300 samples from −2 ms at 0.1 ms; y is a half sine of 1500 peaking near sample 149.5.
    for (int i = 0; i < 300; ++i) {
        const double t = (i - 20) * 1.0e-4;
        const double y = 1500.0 * std::sin(3.14159265358979 * i / 299.0);
        // std::to_string writes six decimals, so each time is rounded as a text writer does, e.g.
        // −0.002000 for the first.
        text += std::to_string(t) + " " + std::to_string(y) + "\n";
    }
    const std::string ascii = folder.File("neck_fz.txt");
    WriteText(ascii, text);
    CNeckOptions manual;
    // checkUds false makes the document ask the dummy dialog instead of reading occupant codes
    // from the header.
    manual.checkUds = false;

    struct Case {
        int dummy;
        std::string type, size;
        double typed1, typed2;
        double critical1, critical2;
    };
    // Index 4 as HY/50 gives 4000 and 4170, index 3 as HY/05 gives 2520 and 2620; for Other,
    // RunPair computes with HY/50 and then puts back the typed 1234 and 2345.
    const Case cases[] = {
        {4, "HY", "50", 0.0, 0.0, 4000.0, 4170.0},
        {3, "HY", "05", 0.0, 0.0, 2520.0, 2620.0},
        {CQuilletDoc::OtherDummy, "OT", "OT", 1234.0, 2345.0, 1234.0, 2345.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dummy);
        // One dummy answer per open: measurement, index, type, size and the two typed limits.
        ui.dummies.push_back({CQuilletDoc::Axial, c.dummy, c.type, c.size, c.typed1, c.typed2});
        Open(ascii, manual, 4);
        ASSERT_TRUE(doc.IsResultReady()) << (doc.GetMessages().empty() ? "" : doc.GetMessages().front());
        EXPECT_DOUBLE_EQ(doc.GetFirstCritical(), c.critical1);
        EXPECT_DOUBLE_EQ(doc.GetSecondCritical(), c.critical2);
        EXPECT_NEAR(doc.GetSecondValue(), 1500.0, 30.0);
        // For Other the dialog's limits are the typed ones, so only the table dummies are checked
        // against what it showed.
        if (c.dummy != CQuilletDoc::OtherDummy) {
            EXPECT_EQ(ui.shownLimits.back(), std::make_pair(c.critical1, c.critical2));
        }
        const kx::CNSignal &s = doc.GetSignal();
        // The step is taken from the rounded times, within 1e-7 of 0.1 ms.
        EXPECT_NEAR(s.GetDel(), 1.0e-4, 1e-7);
        // On the grid: every X is a multiple of the step.
        for (double x : doc.GetPlotX())
            ASSERT_NEAR(x / s.GetDel(), std::round(x / s.GetDel()), 1e-6);
        // DummyCodes put back the signal's own occupant codes after the run; the text file had
        // none, so the chosen dummy's codes are not left on it.
        EXPECT_EQ(doc.GetSignal().GetOccupant1Type(), "");
    }
    // Three opens, three dummy dialogs.
    EXPECT_EQ(ui.dummyCalls, 3);
    // Every file decides anew: the dialog starts on shear, never on the last file's axial.
    EXPECT_EQ(ui.dummyMeasurementOffered, (std::vector<int>{0, 0, 0}));
}

TEST_F(DocTest, DummyDialogShowsTheOutOfPositionLimitsTheRunUses)
{
    // Advanced tension of the child and small adult dummies differs out of position;
    // compression does not.
    NeckSignal plain = Axial();
    // The marked file differs from the normal one only by the OOP title.
    const std::string normal = Uds("normal.uds", plain);
    plain.title = "OOP TEST";
    const std::string marked = Uds("marked.uds", plain);
    struct Case {
        int dummy;
        std::string size;
        bool option;
        std::string path;
        double compression, tension;
    };
    // For 3C, compression stays 1380 in every case while tension drops to 1130 out of position,
    // whether by option or by title; 6C and 05 are checked with the option.
    const Case cases[] = {
        {1, "3C", true, normal, 1380.0, 1130.0},  {1, "3C", false, marked, 1380.0, 1130.0},
        {1, "3C", false, normal, 1380.0, 1380.0}, {2, "6C", true, normal, 1820.0, 1490.0},
        {3, "05", true, normal, 2520.0, 2070.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size + (c.option ? " option" : "") + " " + c.path);
        CNeckOptions manual;
        manual.checkUds = false;
        manual.outOfPosition = c.option;
        ui.dummies.push_back({CQuilletDoc::Axial, c.dummy, "HY", c.size, 0.0, 0.0});
        Open(c.path, manual);
        ASSERT_TRUE(doc.IsResultReady());
        EXPECT_DOUBLE_EQ(doc.GetFirstCritical(), c.compression);
        EXPECT_DOUBLE_EQ(doc.GetSecondCritical(), c.tension);
        ASSERT_FALSE(ui.shownLimits.empty());
        // The dialog showed exactly the pair the run used.
        EXPECT_EQ(ui.shownLimits.back(), std::make_pair(c.compression, c.tension));
    }
}

TEST_F(DocTest, ChosenDummyMomentUsesTheDummyOffsetAndAsciiForce)
{
    // A moment from UDS and its force as an ASCII file on the same time axis.
    const NeckSignal m;
    const std::string moment = Uds("neck_my.uds", m);
    NeckSignal f = Force();
    std::string text;
    // Force text on the same time axis as the moment: time (firstPoint + i) × step, tab, value.
    const std::vector<double> fy = NeckValues(f);
    for (int i = 0; i < f.points; ++i)
        text += std::to_string((f.firstPoint + i) * f.step) + "\t" + std::to_string(fy[std::size_t(i)]) + "\n";
    const std::string force = folder.File("neck_fx.txt");
    WriteText(force, text);

    CNeckOptions manual;
    manual.checkUds = false;
    // Without filtering, the expected curve is built from the raw NeckValues.
    manual.saeFilters = false;
    // Index 4's table offset is −0.01778, and the default saeCoordinates keeps its sign, so the
    // force is subtracted.
    ui.dummies.push_back({CQuilletDoc::Moment, 4, "HY", "50", 0.0, 0.0});
    // fileType 1 makes GetForceSignal read the force as text.
    ui.forces.push_back({force, 1});
    Open(moment, manual);
    ASSERT_TRUE(doc.IsResultReady());
    const std::vector<double> my = NeckValues(m);
    // A tolerance of 1e-3 allows the six-decimal rounding of the text force.
    EXPECT_NEAR(doc.GetPlotY()[50], my[50] - 0.01778 * fy[50], 1e-3);
    EXPECT_DOUBLE_EQ(doc.GetFirstCritical(), 190.0);
    // The dialog showed the limits the run used.
    ASSERT_EQ(ui.shownLimits.size(), 1u);
    EXPECT_DOUBLE_EQ(ui.shownLimits[0].first, 190.0);
    EXPECT_DOUBLE_EQ(ui.shownLimits[0].second, 57.0);

    // "Other": the offset the user types.
    ui.dummies.push_back({CQuilletDoc::Moment, CQuilletDoc::OtherDummy, "OT", "OT", 100.0, 50.0});
    ui.forces.push_back({force, 1});
    ui.offsets.push_back(0.5);
    Open(moment, manual);
    ASSERT_TRUE(doc.IsResultReady());
    EXPECT_NEAR(doc.GetPlotY()[50], my[50] + 0.5 * fy[50], 1e-3);
    EXPECT_DOUBLE_EQ(doc.GetFirstCritical(), 100.0);
    EXPECT_DOUBLE_EQ(doc.GetSecondCritical(), 50.0);
}

TEST_F(DocTest, DummyOffsetsByIndex)
{
    // The table value for each of indices 0 to 5.
    const double expected[6] = {-0.0058, 0.0, -0.01778, -0.01778, -0.01778, -0.01778};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(doc.DummyCondyleOffset(i), expected[i]) << i;
    // Index 6 asks the offset dialog; with nothing queued that counts as Cancel and gives zero.
    EXPECT_DOUBLE_EQ(doc.DummyCondyleOffset(6), 0.0); // Cancel
    ui.offsets.push_back(0.02);
    // With 0.02 queued, index 6 returns the typed value.
    EXPECT_DOUBLE_EQ(doc.DummyCondyleOffset(6), 0.02);
}

TEST_F(DocTest, CancelledDummyDialogGivesNoResult)
{
    CNeckOptions manual;
    manual.checkUds = false;
    // No dummy answer is queued, so the dialog is cancelled and the run stops after one call.
    Open(Uds("neck_fz.uds", Axial()), manual);
    EXPECT_FALSE(doc.IsResultReady());
    EXPECT_EQ(ui.dummyCalls, 1);
}

// The window's title names a file only while it is loaded: an open that is refused or
// cancelled, by File Open or from the command line, leaves the program's name alone.
TEST_F(DocTest, TitleNamesOnlyALoadedFile)
{
    NeckSignal shear = Axial();
    shear.axis = "X";
    const std::string good = Uds("neck_fx.uds", shear);
    CNeckOptions manual;
    manual.checkUds = false;
    NeckSignal odd = Axial();
    odd.axis = "RS";
    const std::string garbage = folder.File("neck_bad.uds");
    // Text that no loader accepts as a signal.
    WriteText(garbage, "not a signal\n");
    struct Case {
        const char *name;
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"dummy dialog cancelled", [&] { Open(Uds("neck_fz.uds", Axial()), manual); }},
        {"force dialog cancelled", [&] { Open(Uds("neck_my.uds", NeckSignal{})); }},
        {"unknown axis", [&] { Open(Uds("neck_rs.uds", odd)); }},
        {"unreadable file", [&] { Open(garbage); }},
        {"command line, conditions kept, dummy cancelled",
         [&] {
             // Conditions answered once apply to the command-line file, which then reaches the
             // dummy dialog and is cancelled there.
             ui.conditions = manual;
             doc.OpenFileList({Uds("neck_cl.uds", Axial())});
         }},
    };
    for (const Case &c : cases) {
        // Reset before each case so conditions from the command-line case do not leak into the
        // next File Open.
        ui.conditions.reset();
        Open(good);
        ASSERT_TRUE(doc.IsResultReady()) << c.name;
        // The window text is the file's name without its extension, followed by the program name.
        ASSERT_EQ(ui.windowTexts.back(), "neck_fx - Quillet") << c.name;
        c.open();
        EXPECT_FALSE(doc.IsResultReady()) << c.name;
        // Each refused or cancelled open brings back the program's name alone.
        EXPECT_EQ(ui.windowTexts.back(), "Quillet") << c.name;
    }
}

// ---- File Open and the command line ---------------------------------------------

TEST_F(DocTest, FileOpenKeepsOptionsAndFilterAndCancelChangesNothing)
{
    // No file answer is queued: Cancel leaves the options at their defaults and announces nothing.
    doc.OnFileOpen(); // Cancel
    EXPECT_TRUE(hints.empty());
    EXPECT_EQ(doc.GetOptions(), CNeckOptions{});

    CNeckOptions options;
    options.removeBias = true;
    options.advanced = false;
    Open(Uds("neck_fz.uds", Axial()), options, 2);
    EXPECT_EQ(doc.GetOptions(), options);
    // A separate reader on the same program name sees the filter index and the folder, stored with
    // a trailing slash.
    kxplatform::CSettings stored(settings.Program());
    EXPECT_EQ(stored.GetInt("NeckDataType"), 2);
    EXPECT_EQ(stored.GetString("InputDir"), folder.Str() + "/");
    EXPECT_EQ(ui.windowTexts.back(), "neck_fz - Quillet");
    // With advanced off the tension limit is the standard 3300, not the advanced 4170.
    EXPECT_DOUBLE_EQ(doc.GetSecondCritical(), 3300.0); // tension, standard
}

TEST_F(DocTest, CommandLineShowsTheFailuresOfNamedFilesAndOpensTheGoodOne)
{
    const std::string missing = folder.File("missing.uds");
    const std::string good = Uds("neck_fz.uds", Axial());
    CNeckOptions options;
    options.advanced = false;
    ui.conditions = options;
    // Named as a shell would from another folder: the next File Open starts in its real folder.
    const std::string relative = std::filesystem::relative(good).string();
    ASSERT_FALSE(std::filesystem::path(relative).is_absolute());
    doc.OpenFileList({missing, relative});
    // InputDir is stored as the file's normalised parent with a trailing slash, not as the
    // relative name.
    EXPECT_EQ(doc.Settings().GetString("InputDir", ""),
              std::filesystem::path(good).lexically_normal().parent_path().string() + "/");

    // Conditions are asked once for the whole list, though two names were given.
    EXPECT_EQ(ui.conditionCalls, 1);
    EXPECT_EQ(doc.GetOptions(), options);
    ASSERT_TRUE(doc.IsResultReady());
    EXPECT_EQ(doc.GetTitle(), "neck_fz.uds - Neck Axial Load");
    // The absent file is reported in the one list shown; the good file still opens and is
    // announced once.
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_TRUE(Contains(ui.errorLists[0], missing));
    EXPECT_EQ(hints, (std::vector<UpdateHint>{CQuilletDoc::HintResult}));
}

TEST_F(DocTest, CommandLineWithOnlyMissingFilesShowsWhyAndAsksNothing)
{
    doc.OpenFileList({folder.File("a.uds"), folder.File("b.uds")});
    // With no readable name, conditions are never asked and both failures share one list.
    EXPECT_EQ(ui.conditionCalls, 0);
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_EQ(ui.errorLists[0].size(), 2u);
    EXPECT_FALSE(doc.IsResultReady());
}

TEST_F(DocTest, BadAsciiNeckFilesAreReportedByNameAndGiveNoResult)
{
    const std::string good = Uds("neck_fz.uds", Axial());
    CNeckOptions manual;
    manual.checkUds = false;
    struct Case {
        const char *name;
        std::string text;
    };
    // Empty, a single point, a non-number, falling times, a repeated time and a NaN time each
    // refuse the file.
    const Case cases[] = {
        {"empty.txt", ""},
        {"one_point.txt", "0.0 12.5\n"},
        {"words.txt", "0.0 1.0\n0.0001 abc\n0.0002 3.0\n"},
        {"backwards.txt", "0.0003 1.0\n0.0002 2.0\n0.0001 3.0\n"},
        {"same_time.txt", "0.001 1.0\n0.001 2.0\n0.001 3.0\n"},
        {"not_finite.txt", "0.0 1.0\nnan 2.0\n0.0002 3.0\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A good file is opened first, so each refusal must also clear that result and its plot.
        Open(good);
        ASSERT_TRUE(doc.IsResultReady());
        const std::string path = folder.File(c.name);
        WriteText(path, c.text);
        ui.errorLists.clear();
        ui.dummies.push_back({CQuilletDoc::Axial, 4, "HY", "50", 0.0, 0.0});
        Open(path, manual, 4);
        EXPECT_FALSE(doc.IsResultReady());
        EXPECT_TRUE(doc.GetPlotX().empty());
        ASSERT_EQ(ui.errorLists.size(), 1u);
        EXPECT_TRUE(Contains(ui.errorLists[0], c.name));
        // Drop any unused dummy answer so it cannot answer the next case's dialog.
        ui.dummies.clear();
    }
}

TEST_F(DocTest, TruncatedFileIsReportedAndGivesNoResult)
{
    const std::string good = Uds("neck_fz.uds", Axial());
    std::string bytes = ReadText(good);
    const std::string cut = folder.File("cut.uds");
    // The first half of a valid UDS file's bytes.
    WriteText(cut, bytes.substr(0, bytes.size() / 2));
    Open(good);
    ASSERT_TRUE(doc.IsResultReady());
    Open(cut);
    EXPECT_FALSE(doc.IsResultReady());
    // A refused read also leaves no signal kept for saving.
    EXPECT_FALSE(doc.HasKeptSignals());
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_TRUE(Contains(ui.errorLists[0], cut + ": "));
}

// ---- outputs --------------------------------------------------------------------

TEST_F(DocTest, SavesWriteTheKeptSignalAndReadBack)
{
    // A name with two dots; its ASCII name is neck_fz.txt, as AsciiFileName replaces every inner
    // dot.
    Open(Uds("neck.fz.uds", Axial()));
    ASSERT_TRUE(doc.IsResultReady());
    TempFolder out;
    // One folder answer for each of the two saves.
    ui.folders = {out.Str(), out.Str()};
    doc.SaveUds();
    doc.SaveAscii();
    EXPECT_TRUE(ui.errorLists.empty());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(ui.folderTitles, (std::vector<std::string>{"Select a Folder: To Save UDS Data",
                                                         "Select a Folder: To Save ASCII Data: X-Y Format"}));
    EXPECT_EQ(ui.progressTitles,
              (std::vector<std::string>{"Save Current UDS Files", "Saving Current ASCII Signal Data"}));

    kx::CNSignal back;
    back.LoadUDSFile(out.File("neck.fz.uds"));
    ASSERT_EQ(back.GetY().size(), doc.GetPlotY().size());
    for (std::size_t i = 0; i < back.GetY().size(); i += 50)
        EXPECT_NEAR(back.GetY()[i], doc.GetPlotY()[i], 1e-3 * std::max(1.0, std::fabs(doc.GetPlotY()[i])));

    kx::CNSignal ascii;
    ascii.ReadPointsFile(out.Str() + "/", "neck_fz.txt");
    ASSERT_EQ(ascii.GetY(), doc.GetPlotY());
    EXPECT_EQ(ascii.GetX(), doc.GetPlotX());

    const std::string copy = doc.CopyDataText();
    // The copied text starts with the curve header line ending in tab, CR, LF.
    EXPECT_EQ(copy.rfind("Curve Number: 7\t\r\n", 0), 0u);
    // One newline for the header plus one for each sample.
    EXPECT_EQ(std::count(copy.begin(), copy.end(), '\n'), long(doc.GetPlotY().size()) + 1);
    doc.CopyData();
    ASSERT_EQ(ui.clipboard.size(), 1u);
    // With the clipboard refused, CopyData reports it in a message.
    ui.clipboardWorks = false;
    doc.CopyData();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Cannot open clipboard."}));
}

TEST_F(DocTest, SavesAskOnceBeforeReplacingAFileAndNoKeepsIt)
{
    // The corrected moment saved into the folder it was read from.
    const std::string moment = Uds("neck_my.uds", NeckSignal{});
    const std::string force = Uds("neck_fx.uds", Force());
    const std::string ascii = folder.File("neck_my.txt");
    // A text file already in place under the name the ASCII save will use.
    WriteText(ascii, "0 1\n");
    struct Case {
        bool ascii;
        bool yes;
    };
    // UDS and ASCII, each answered no and yes.
    for (const Case &c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.ascii ? "ASCII" : "UDS") + (c.yes ? " yes" : " no"));
        ui.forces.push_back({force, 0});
        Open(moment);
        ASSERT_TRUE(doc.IsMomentCorrected());
        const std::string target = c.ascii ? ascii : moment;
        const std::string before = ReadText(target);
        // Only this save's question is counted.
        ui.questions.clear();
        ui.folders.push_back(folder.Str());
        ui.yesNo.push_back(c.yes);
        const std::size_t steps = ui.progressTexts.size();
        c.ascii ? doc.SaveAscii() : doc.SaveUds();
        // A file kept steps the progress as a written one does.
        EXPECT_EQ(ui.progressTexts.size() - steps, doc.GetKeptSignals().size());
        ASSERT_EQ(ui.questions.size(), 1u);
        // Asked once, naming the existing file, before anything is written.
        EXPECT_EQ(ui.questions[0], "This file already exists:\n" + target + "\nReplace them?");
        EXPECT_TRUE(ui.errorLists.empty());
        if (!c.yes) {
            EXPECT_EQ(ReadText(target), before);
        } else if (c.ascii) {
            EXPECT_NE(ReadText(target), before);
        } else {
            kx::CNSignal back;
            back.LoadUDSFile(target);
            // A replaced UDS file carries the corrected status and the corrected curve.
            EXPECT_EQ(back.GetStatus(), "CORRECTED FOR CONDYL");
            ASSERT_EQ(back.GetY().size(), doc.GetPlotY().size());
            EXPECT_NEAR(back.GetY()[100], doc.GetPlotY()[100], 1e-3);
            // The moment file is written back uncorrected so the next pass corrects from the same
            // data.
            WriteNeckUds(moment, NeckSignal{});
        }
    }
}

TEST_F(DocTest, FailedSaveIsReportedWhenTheSaveEnds)
{
    Open(Uds("neck_fz.uds", Axial()));
    // A folder that does not exist, for both saves.
    ui.folders = {folder.File("no/such/folder"), folder.File("no/such/folder")};
    doc.SaveUds();
    doc.SaveAscii();
    ASSERT_EQ(ui.errorLists.size(), 2u);
    // UDS and ASCII report the failure with different opening words, each in its own list.
    EXPECT_EQ(ui.errorLists[0][0].rfind("Invalid Path:\n", 0), 0u);
    EXPECT_EQ(ui.errorLists[1][0].rfind("Failure to open: ", 0), 0u);
    // A cancelled folder writes and reports nothing.
    doc.SaveUds();
    // No folder is queued, so the save is cancelled and adds no list.
    EXPECT_EQ(ui.errorLists.size(), 2u);
}

TEST_F(DocTest, WaitCursorAndProgressAreClosedBeforeTheErrorList)
{
    Open(Uds("neck_fz.uds", Axial()));
    EXPECT_GT(ui.waitCursors, 0);
    EXPECT_EQ(ui.openWaitCursors, 0);
    struct Case {
        const char *name;
        void (CQuilletDoc::*save)();
    };
    for (const Case &c : {Case{"UDS", &CQuilletDoc::SaveUds}, Case{"ASCII", &CQuilletDoc::SaveAscii}}) {
        SCOPED_TRACE(c.name);
        const int begun = ui.progressBegun;
        const int cursors = ui.waitCursors;
        int openProgress = -1;
        int openCursors = -1;
        // Runs while the error list is shown, capturing how many progress bars and wait cursors
        // are still open at that moment.
        ui.onErrorList = [&] {
            openProgress = ui.progressBegun - ui.progressEnded;
            openCursors = ui.openWaitCursors;
        };
        ui.folders = {folder.File("no/such/folder")};
        (doc.*c.save)();
        EXPECT_EQ(ui.progressBegun, begun + 1);
        EXPECT_GT(ui.waitCursors, cursors);
        // Both were closed before the list appeared.
        EXPECT_EQ(openProgress, 0);
        EXPECT_EQ(openCursors, 0);
    }
}

TEST(QuilletDocNames, AsciiFileNames)
{
    // A lower-case .uds ending is dropped and .txt added; other dots become underscores, and x.UDS
    // keeps its upper-case ending as _UDS.
    const std::pair<std::string, std::string> cases[] = {
        {"neck.uds", "neck.txt"}, {"a.b.c.uds", "a_b_c.txt"}, {"plain", "plain.txt"}, {"x.UDS", "x_UDS.txt"}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(CQuilletDoc::AsciiFileName(in), out) << in;
}

TEST_F(DocTest, HeaderViewerNeedsAKeptSignal)
{
    // With no signal kept, no header view opens.
    doc.ShowUDSSpecification();
    EXPECT_EQ(ui.headerViews, 0);
    Open(Uds("neck_fz.uds", Axial()));
    doc.ShowUDSSpecification();
    EXPECT_EQ(ui.headerViews, 1);
}

// ---- units, limits and steps the computation needs ------------------------------

TEST_F(DocTest, UnitsTheMeasurementNeedsAreConvertedOrRefused)
{
    struct Case {
        std::string name;
        std::string axis;
        std::string units;
        std::string forceUnits; // a moment's force file; empty: no force
        bool computed;
        std::string line; // after "<path>: " of the file it names
        double scale;     // of the computed values
    };
    // Kilo units are scaled by 1000 with a line; units of another quantity are refused with the
    // units needed.
    const Case cases[] = {
        {"kn_fz.uds", "Z", "KN", "", true, "Y values converted from KN to NEWTONS (x 1000)", 1000.0},
        {"kilo_fz.uds", "Z", "KILONEWTONS", "", true, "Y values converted from KILONEWTONS to NEWTONS (x 1000)",
         1000.0},
        {"knm_my.uds", "Y", "KNM", "", true, "Y values converted from KNM to NEWTON-METERS (x 1000)", 1000.0},
        {"g_fz.uds", "Z", "G'S", "", false, "Y units are G'S, NEWTONS needed", 0.0},
        {"nm_fx.uds", "X", "NEWTON-METERS", "", false, "Y units are NEWTON-METERS, NEWTONS needed", 0.0},
        {"volts_fz.uds", "Z", "VOLTS", "", false, "Y units are VOLTS, NEWTONS needed", 0.0},
        {"n_my.uds", "Y", "NEWTONS", "", false, "Y units are NEWTONS, NEWTON-METERS needed", 0.0},
        // The force of a moment is checked too, and named.
        {"moment_my.uds", "Y", "NEWTON-METERS", "G'S", false, "Y units are G'S, NEWTONS needed", 0.0},
        {"moment2_my.uds", "Y", "NEWTON-METERS", "KN", true, "Y values converted from KN to NEWTONS (x 1000)", 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NeckSignal s = Axial();
        s.axis = c.axis;
        s.yUnits = c.units;
        // A peak of 2 in KN becomes about 2000 N, which the Z cases check.
        s.peak = 2.0;
        const std::string path = Uds(c.name, s);
        std::string named = path;
        ui.forces.clear();
        // A moment needs a force answer: a blank path when there is no force file, or the force
        // file, which then becomes the name the line must carry.
        if (c.axis == "Y") {
            std::string forcePath;
            if (!c.forceUnits.empty()) {
                NeckSignal f = Force();
                f.yUnits = c.forceUnits;
                forcePath = Uds("force_" + c.name, f);
                named = forcePath;
            }
            ui.forces.push_back({forcePath, 0});
        }
        ui.errorLists.clear();
        Open(path);
        EXPECT_EQ(doc.IsResultReady(), c.computed);
        // The line is shown at once, converted or refused.
        ASSERT_EQ(ui.errorLists.size(), 1u);
        EXPECT_TRUE(Contains(ui.errorLists[0], named + ": " + c.line)) << ::testing::PrintToString(ui.errorLists[0]);
        if (c.computed && c.axis == "Z") {
            EXPECT_NEAR(doc.GetSecondValue(), 2.0 * c.scale, 0.05 * c.scale);
        }
    }
}

TEST_F(DocTest, DummiesTheTablesHoldNoLimitForGetNoneAndNoLine)
{
    struct Case {
        std::string type, size, axis;
        std::vector<std::string> loadCases; // those without a limit
    };
    const Case cases[] = {
        {"H3", "10", "X", {"Neck ForwardShear", "Neck RearShear"}},
        {"H3", "10", "Y", {"Neck Flexion", "Neck Extension"}},
        {"CR", "06", "Z", {"Neck Compression", "Neck Tension"}},
        {"CR", "3C", "Z", {"Neck Compression", "Neck Tension"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type + "/" + c.size + " " + c.axis);
        NeckSignal s = Axial();
        s.axis = c.axis;
        s.yUnits = c.axis == "Y" ? "NEWTON-METERS" : "NEWTONS";
        s.occupantType = c.type;
        s.occupantSize = c.size;
        // A blank force name, so the moment runs uncorrected.
        if (c.axis == "Y")
            ui.forces.push_back({"", 0});
        ui.errorLists.clear();
        Open(Uds("nolimit.uds", s));
        ASSERT_TRUE(doc.IsResultReady());
        EXPECT_TRUE(std::isnan(doc.GetFirstCritical()));
        EXPECT_TRUE(std::isnan(doc.GetSecondCritical()));
        // The subtitle says none, the chart draws no limit, and the list says why at once.
        EXPECT_EQ(doc.GetSubTitle().find(" / 1 "), std::string::npos) << doc.GetSubTitle();
        EXPECT_NE(doc.GetSubTitle().find(" / none - "), std::string::npos) << doc.GetSubTitle();
        EXPECT_EQ(doc.GetSubTitle().substr(doc.GetSubTitle().size() - 7), " / none");
        // With no limits the chart draws no limit lines.
        EXPECT_TRUE(CNeckView::BuildContent(doc).lines.empty());
        ASSERT_EQ(ui.errorLists.size(), 1u);
        for (const std::string &loadCase : c.loadCases)
            EXPECT_TRUE(Contains(ui.errorLists[0], loadCase + " - the tables hold no critical value for dummy " +
                                                       c.type + ", size " + c.size));
    }
    // A dummy with limits still gets its two lines.
    Open(Uds("adult.uds", Axial()));
    // A dummy with both limits gets two lines.
    EXPECT_EQ(CNeckView::BuildContent(doc).lines.size(), 2u);
}

TEST_F(DocTest, UnevenTimesInPointsFilesAreRefusedAsInXYFiles)
{
    // 500 samples at 0.1 ms then 100 at 1 ms with a spike at 20 ms; every third time
    // moved by a third of a step; one sample dropped.
    std::vector<std::vector<double>> times(3);
    // 500 samples at 0.1 ms, then 100 at 1 ms starting at 0.0499 + 0.001 = 0.0509 s.
    for (int i = 0; i < 500; ++i)
        times[0].push_back(i * 1.0e-4);
    for (int i = 1; i <= 100; ++i)
        times[0].push_back(0.0499 + i * 1.0e-3);
    for (int i = 0; i < 600; ++i)
        times[1].push_back(i * 1.0e-4 + (i % 3 == 2 ? 1.0e-4 / 3.0 : 0.0));
    // 601 times with index 300 left out, leaving one gap of 0.2 ms.
    for (int i = 0; i < 601; ++i) {
        if (i != 300) // one sample dropped
            times[2].push_back(i * 1.0e-4);
    }
    CNeckOptions manual;
    manual.checkUds = false;
    for (std::size_t k = 0; k < times.size(); ++k) {
        SCOPED_TRACE(k);
        std::string text;
        char line[64];
        for (const double t : times[k]) {
            // Seven decimals of time; the value is 3000 within 50 µs of 20 ms and 100 elsewhere.
            std::snprintf(line, sizeof line, "%.7f %.3f\n", t, std::fabs(t - 0.02) < 5e-5 ? 3000.0 : 100.0);
            text += line;
        }
        const std::string ascii = folder.File("uneven_fz.txt");
        WriteText(ascii, text);
        ui.dummies.push_back({CQuilletDoc::Axial, 4, "HY", "50", 0.0, 0.0});
        ui.errorLists.clear();
        Open(ascii, manual, 4);
        EXPECT_FALSE(doc.IsResultReady());
        ASSERT_EQ(ui.errorLists.size(), 1u);
        // The text file's refusal is exactly one line: its path and the constant-step cause.
        EXPECT_EQ(ui.errorLists[0], std::vector<std::string>{ascii + ": " + kx::kNoConstantStep});

        // The same times in a UDS X-Y file are refused with the same cause.
        NeckSignal s = Axial();
        // The point count must match the time list.
        s.points = int(times[k].size());
        s.x = times[k];
        const std::string uds = Uds("uneven_fz.uds", s);
        ui.errorLists.clear();
        Open(uds);
        EXPECT_FALSE(doc.IsResultReady());
        ASSERT_EQ(ui.errorLists.size(), 1u);
        EXPECT_TRUE(Contains(ui.errorLists[0], uds + ": ")) << ::testing::PrintToString(ui.errorLists[0]);
        EXPECT_TRUE(Contains(ui.errorLists[0], kx::kNoConstantStep)) << ::testing::PrintToString(ui.errorLists[0]);
    }
}

TEST_F(DocTest, CommandLineSaysWhatANameIsWhenItIsNotAFile)
{
    const std::string fifo = folder.File("pipe.uds");
    // A named pipe, which is neither a folder nor a regular file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string missing = folder.File("missing.uds");
    // Each name gets its own line in the order given: folder, pipe, device, then the absent file.
    doc.OpenFileList({folder.Str(), fifo, "/dev/zero", missing});
    ASSERT_EQ(ui.errorLists.size(), 1u);
    EXPECT_EQ(ui.errorLists[0], (std::vector<std::string>{
                                    folder.Str() + ": is a folder, not a signal file",
                                    fifo + ": is not a regular file (a device, pipe or socket)",
                                    "/dev/zero: is not a regular file (a device, pipe or socket)",
                                    "File does not exist: " + missing,
                                }));

    // A file's refusal names it once.
    const std::string empty = folder.File("empty_fz.txt");
    WriteText(empty, "");
    CNeckOptions manual;
    manual.checkUds = false;
    ui.errorLists.clear();
    Open(empty, manual, 4);
    ASSERT_EQ(ui.errorLists.size(), 1u);
    ASSERT_EQ(ui.errorLists[0].size(), 1u);
    const std::string &line = ui.errorLists[0][0];
    // The path appears once in the line, not repeated by two layers of reporting.
    EXPECT_EQ(line.find(empty), line.rfind(empty)) << line;
}

TEST_F(DocTest, TimesInMillisecondsAreSecondsAndOtherAxesAreRefused)
{
    const std::string seconds = Uds("s_fz.uds", Axial());
    Open(seconds);
    ASSERT_TRUE(doc.IsResultReady());
    const double tension = doc.GetSecondValue();
    struct Case {
        const char *units;
        bool computed;
        std::string line; // after "<file>: "
    };
    const Case cases[] = {
        {"MS", true, "times in MS were converted to seconds"},
        {"MSEC", true, "times in MSEC were converted to seconds"},
        {"MILLISECONDS", true, "times in MILLISECONDS were converted to seconds"},
        {"MINUTES", false, "X units are \"MINUTES\", not seconds"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.units);
        const std::string path = Uds(std::string(c.units) + "_fz.uds", Axial());
        // The header is rewritten to say its times are in the given units, with a DEL of 0.1 in
        // those units.
        kx::CUDSFile file;
        file.ReadFile(path);
        file.SetXUnits(c.units);
        file.SetDel(0.1F);
        file.WriteFile(path);
        ui.errorLists.clear();
        Open(path);
        EXPECT_EQ(doc.IsResultReady(), c.computed);
        ASSERT_EQ(ui.errorLists.size(), 1u);
        EXPECT_TRUE(Contains(ui.errorLists[0], path + ": " + c.line)) << ::testing::PrintToString(ui.errorLists[0]);
        if (c.computed) {
            // Filtered at 10 kHz as the record in seconds is.
            EXPECT_NEAR(doc.GetSecondValue(), tension, 1e-6 * tension);
            // Once converted, the units are not also reported as wrong.
            EXPECT_FALSE(Contains(ui.errorLists[0], "xUnits not SECONDS"));
        }
    }
}

TEST_F(DocTest, AFilterTheRateDoesNotAllowIsRefusedNamingTheFile)
{
    // One sample a second: no channel class can be applied.
    NeckSignal slow = Axial();
    // 100 samples one second apart and not prefiltered, too slow for any channel class.
    slow.step = 1.0;
    slow.firstPoint = 0;
    slow.points = 100;
    slow.preFilter = 0.0;
    const std::string path = Uds("slow_fz.uds", slow);
    CNeckOptions manual;
    manual.checkUds = false;
    struct Case {
        const char *what;
        CNeckOptions options;
    };
    for (const Case &c : {Case{"header trusted", CNeckOptions{}}, Case{"dummy chosen", manual}}) {
        SCOPED_TRACE(c.what);
        // Only the mode that asks for a dummy needs an answer queued.
        if (!c.options.checkUds)
            ui.dummies.push_back({CQuilletDoc::Axial, 4, "HY", "50", 0.0, 0.0});
        ui.errorLists.clear();
        Open(path, c.options);
        EXPECT_FALSE(doc.IsResultReady());
        ASSERT_EQ(ui.errorLists.size(), 1u);
        EXPECT_TRUE(Contains(ui.errorLists[0], path + ": ")) << ::testing::PrintToString(ui.errorLists[0]);
        EXPECT_TRUE(Contains(ui.errorLists[0], "1 Hz")) << ::testing::PrintToString(ui.errorLists[0]);
    }
}

TEST_F(DocTest, TheExamplePointsFileIsOnItsStepAndComputes)
{
    CNeckOptions manual;
    manual.checkUds = false;
    ui.dummies.push_back({CQuilletDoc::Axial, 4, "HY", "50", 0.0, 0.0});
    // The example points file shipped in the source tree, read as text with the HY/50 dummy.
    Open(std::string(KX_SOURCE_DIR) + "/examples/upper_neck_force_fz_ascii.txt", manual, 4);
    ASSERT_TRUE(doc.IsResultReady()) << ::testing::PrintToString(doc.GetMessages());
    EXPECT_NEAR(doc.GetSignal().GetDel(), 1.0e-4, 1e-9);
    EXPECT_GT(doc.GetSecondValue(), 0.0);
}
