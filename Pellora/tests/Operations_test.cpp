/*
 * These are Google Test cases for the signal operations of CPelloraDoc, run against a FakeUi that
 * hands back queued answers in place of real dialogs. The fixture writes signal files into a
 * temporary folder, loads them through the document and records every Updated hint the document
 * emits. Each test queues prompt answers or dialog lambdas on the fake UI before calling a
 * command, then checks the resulting values, modified flags, messages, error lists and hints. One
 * test drives CMainFrame to check which commands are enabled for each signal count, and one shows
 * the real CPelloraUi dialogs. main creates the QApplication that these widgets need before any
 * test runs.
 */
#include "Pellora/app/CMainFrame.h"
#include "Pellora/app/CPelloraUi.h"
#include "Pellora/document/CPelloraDoc.h"
#include "signal/FilterClass.h"

#include "support/PelloraTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cmath>
#include <functional>

using namespace pellora;
using namespace pelloratest;

namespace {

class OperateTest : public ::testing::Test {
protected:
    // Members are constructed in declaration order, so settings and ui already exist when doc is
    // built from them. hints is also constructed before this body runs, which lets the connection
    // push into it.
    OperateTest()
        : doc(&ui, settings.Program())
    {
        // Every Updated signal from the document is appended here, so tests can assert the exact
        // sequence of hints an operation produced.
        QObject::connect(&doc, &CPelloraDoc::Updated, [this](UpdateHint hint) { hints.push_back(hint); });
    }

    // Writes the given samples as a UDS file in the temporary folder and returns its full path,
    // ready to pass to Load.
    std::string Values(const std::string &name, const ValueSignal &s)
    {
        const std::string path = folder.File(name);
        WriteUdsValues(path, s);
        return path;
    }
    // ASSERT_* in a void helper only returns from this helper, so a failed selection stops the
    // load here. Clearing hints afterwards means later checks see only the hints from the
    // operation under test, not those from loading.
    void Load(const std::vector<std::string> &paths)
    {
        ASSERT_TRUE(doc.SelectFiles(paths));
        ASSERT_EQ(doc.GetSignals().size(), paths.size());
        hints.clear();
    }
    // at() throws on a bad index rather than reading past the vector when an operation leaves
    // fewer signals than expected.
    const kx::CNSignal &Signal(std::size_t k) const { return *doc.GetSignals().at(k); }

    ScratchSettings settings;
    TempFolder folder;
    FakeUi ui;
    CPelloraDoc doc;
    std::vector<UpdateHint> hints;
};

// The size is asserted before the loop so it never indexes past either vector. Each element is
// then compared within the tolerance, and its index is reported on failure.
void ExpectValues(const std::vector<double> &actual, const std::vector<double> &expected, double tolerance = 1e-9)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "at " << i;
}

} // namespace

// ---- the runner ---------------------------------------------------------------

TEST_F(OperateTest, SingleSignalCodesGiveHandCheckedValues)
{
    struct Case {
        int code;
        const char *answer; // typed into the value prompt, or null
        std::vector<double> x;
        std::vector<double> y;
    };
    // y = 0, 2, 4, 6, 8 at x = 0 .. 4 s (units N: integral factor 1).
    const std::vector<Case> cases = {
        {CPelloraDoc::OpIntegrate, nullptr, {0, 1, 2, 3, 4}, {0, 1, 4, 9, 16}},
        {CPelloraDoc::OpAddY, "2.5", {0, 1, 2, 3, 4}, {2.5, 4.5, 6.5, 8.5, 10.5}},
        {CPelloraDoc::OpAddX, "0.5", {0.5, 1.5, 2.5, 3.5, 4.5}, {0, 2, 4, 6, 8}},
        {CPelloraDoc::OpScaleY, " -2 ", {0, 1, 2, 3, 4}, {0, -4, -8, -12, -16}},
        {CPelloraDoc::OpScaleX, "10", {0, 10, 20, 30, 40}, {0, 2, 4, 6, 8}},
    };
    // For each case the document is reset and a fresh file is loaded, so no case sees values
    // changed by an earlier one. Integration of y = 2x gives x squared, so at x = 3 the result is
    // 9.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        doc.Reset();
        Load({Values("lin.uds", {.y = {0, 2, 4, 6, 8}})});
        // Only the codes that prompt for a value get a queued answer. " -2 " checks that
        // surrounding spaces are accepted.
        if (c.answer)
            ui.labels.push_back({true, c.answer});
        EXPECT_TRUE(doc.RunOperation(c.code));
        ExpectValues(Signal(0).GetX(), c.x);
        ExpectValues(Signal(0).GetY(), c.y);
        EXPECT_TRUE(Signal(0).IsModified());
        // A single Plot hint is expected per operation, not one per step.
        EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::Plot});
        // The chart shows the changed curve.
        ExpectValues(doc.GetChartY(), c.y);
    }
}

// y rises by 2 per 1 s sample, so the slope is 2.
TEST_F(OperateTest, DerivativeOfAStraightLineIsItsSlope)
{
    Load({Values("lin.uds", {.y = {0, 2, 4, 6, 8, 10, 12}})});
    EXPECT_TRUE(doc.RunOperation(CPelloraDoc::OpDerivative));
    const std::vector<double> &y = Signal(0).GetY();
    ASSERT_GE(y.size(), 5u);
    // Only interior points are checked, from the second to the second-to-last; the end points are
    // not constrained.
    for (std::size_t i = 1; i + 1 < y.size(); ++i)
        EXPECT_NEAR(y[i], 2.0, 1e-9) << i;
}

// The resultant is the root of the sum of squares at each index. Examples: 3 and 4 give 5, and 2,
// 3 and 6 give 7.
TEST_F(OperateTest, CombiningCodesCombineTheSelectionOnce)
{
    struct Case {
        int code;
        std::vector<std::vector<double>> inputs;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {CPelloraDoc::OpSum, {{1, 2, 3}, {3, 4, 5}, {5, 6, 7}}, {9, 12, 15}},
        {CPelloraDoc::OpAverage, {{1, 2, 3}, {3, 4, 5}, {5, 6, 7}}, {3, 4, 5}},
        {CPelloraDoc::OpResultant, {{3, 0, 6}, {4, 2, 8}}, {5, 2, 10}},
        {CPelloraDoc::OpResultant, {{1, 2, 0}, {2, 3, 0}, {2, 6, 5}}, {3, 7, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " of " << c.inputs.size());
        doc.Reset();
        std::vector<std::string> paths;
        for (std::size_t k = 0; k < c.inputs.size(); ++k)
            paths.push_back(Values("s" + std::to_string(k) + ".uds", {.y = c.inputs[k]}));
        Load(paths);
        EXPECT_TRUE(doc.RunOperation(c.code));
        // Combining replaces the whole selection with one signal, which takes the first file's
        // name, s0.uds.
        ASSERT_EQ(doc.GetSignals().size(), 1u);
        ASSERT_EQ(doc.GetSelectedFiles().size(), 1u);
        EXPECT_EQ(doc.GetSelectedFiles().front()->GetFileName(), "s0.uds");
        ExpectValues(Signal(0).GetY(), c.expected);
        EXPECT_EQ(doc.GetSignalCount(), 1);
        EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::Plot});
    }
}

// The resultant is refused with one or with four signals: it returns false and leaves every loaded
// signal and its values in place. This matches the enable rules further down, where the command is
// enabled only for two or three signals.
TEST_F(OperateTest, ResultantOfOneOrFourSignalsKeepsEverything)
{
    for (std::size_t n : {1u, 4u}) {
        doc.Reset();
        std::vector<std::string> paths;
        for (std::size_t k = 0; k < n; ++k)
            paths.push_back(Values("r" + std::to_string(k) + ".uds", {.y = {1, 2, 3}}));
        Load(paths);
        EXPECT_FALSE(doc.RunOperation(CPelloraDoc::OpResultant));
        EXPECT_EQ(doc.GetSignals().size(), n);
        for (std::size_t k = 0; k < n; ++k)
            ExpectValues(Signal(k).GetY(), {1, 2, 3});
    }
}

TEST_F(OperateTest, ValuePromptIsAskedPerSignalAndRefusesNonNumbers)
{
    Load({Values("a.uds", {.y = {1, 1, 1}}), Values("b.uds", {.y = {2, 2, 2}}), Values("c.uds", {.y = {3, 3, 3}})});
    // a: "nan", "inf" and "abc" are refused, then 2; b: Cancel skips it; c: 10.
    ui.labels = {{true, "nan"}, {true, "inf"}, {true, "abc"}, {true, "2"}, {false, ""}, {true, "1e1"}};
    doc.RunOperation(CPelloraDoc::OpScaleY);
    // Six prompts in total: four for a, one for b and one for c. The three messages come from the
    // three refused entries.
    EXPECT_EQ(ui.labelCaptions.size(), 6u);
    EXPECT_EQ(ui.labelCaptions.front(), "Multiply Y Axis by Constant Value");
    EXPECT_EQ(ui.labelPrompts.front(), "Y Multiplier");
    EXPECT_EQ(ui.messages.size(), 3u);
    ExpectValues(Signal(0).GetY(), {2, 2, 2});
    ExpectValues(Signal(1).GetY(), {2, 2, 2});
    // 3 times 10.
    ExpectValues(Signal(2).GetY(), {30, 30, 30});
    EXPECT_TRUE(Signal(0).IsModified());
    // A cancelled prompt leaves its signal unmodified, while the other signals are still
    // processed.
    EXPECT_FALSE(Signal(1).IsModified());
    EXPECT_TRUE(Signal(2).IsModified());
}

// An operation over several files does every file it can; one message names, a line
// each, the files it could not do and why; the plot shows what is held.
TEST_F(OperateTest, OperationOnSeveralFilesDoesEveryFileItCanAndNamesEachRefusal)
{
    struct Case {
        const char *what;
        std::function<void(CPelloraDoc &, FakeUi &)> run;
        const char *cause;
    };
    const std::vector<Case> cases = {
        {"integrate", [](CPelloraDoc &d, FakeUi &) { d.RunOperation(CPelloraDoc::OpIntegrate); },
         "Too few data points"},
        {"CFC 60", [](CPelloraDoc &d, FakeUi &) { d.OnFilterClassCommand(kx::filter_class::Cfc60); },
         "Too few data points"},
        {"cutoff filter",
         [](CPelloraDoc &d, FakeUi &u) {
             // The fake dialog picks a 100 Hz cutoff instead of a filter class.
             u.filterClass = [](CFilterChoice &c) {
                 c.cutoffSelected = true;
                 c.cutoffFrequency = 100.0;
                 return true;
             };
             d.OnFilter();
         },
         "Too few data points"},
        {"FIR100", [](CPelloraDoc &d, FakeUi &) { d.RunOperation(CPelloraDoc::OpFir100); }, "Too few data points"},
        {"scale Y, one prompt per file",
         [](CPelloraDoc &d, FakeUi &u) {
             // The five answers go to the five files in order. The two-point files, b and d, get
             // 0, which is refused with the "scale signal by zero" cause.
             u.labels = {{true, "2"}, {true, "0"}, {true, "2"}, {true, "0"}, {true, "2"}};
             d.RunOperation(CPelloraDoc::OpScaleY);
         },
         "scale signal by zero"},
    };
    // 2,000 samples at 0.1 ms; the two-point files refuse (scale Y: their factor 0 does).
    std::vector<double> base(2000);
    // This is a sine with amplitude 50, so every filter or operation visibly changes it and the
    // comparison against base below can detect it.
    for (std::size_t i = 0; i < base.size(); ++i)
        base[i] = 50.0 * std::sin(static_cast<double>(i) * 0.01);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        doc.Reset();
        ui.messages.clear();
        const std::string a = Values("a_base.uds", {.y = base, .step = 1e-4});
        const std::string b = Values("b_two.uds", {.y = {1, 2}, .step = 1e-4});
        const std::string c2 = Values("c_base.uds", {.y = base, .step = 1e-4});
        const std::string d = Values("d_two.uds", {.y = {3, 4}, .step = 1e-4});
        const std::string e = Values("e_base.uds", {.y = base, .step = 1e-4});
        Load({a, b, c2, d, e});
        // The plot shows the files done before the message about the others.
        std::vector<std::size_t> messagesAtRedraw;
        // This temporary connection records how many messages existed at each redraw. The expected
        // {0} means exactly one redraw happened, and it happened before the refusal message was
        // shown.
        const QMetaObject::Connection redraw = QObject::connect(
            &doc, &CPelloraDoc::Updated, [&](UpdateHint) { messagesAtRedraw.push_back(ui.messages.size()); });
        c.run(doc, ui);
        // The lambda captures the loop-local vector by reference, so it must be disconnected
        // before that vector goes out of scope at the end of the iteration.
        QObject::disconnect(redraw);
        EXPECT_EQ(messagesAtRedraw, std::vector<std::size_t>{0});
        for (std::size_t k : {0u, 2u, 4u}) {
            EXPECT_TRUE(Signal(k).IsModified()) << k;
            EXPECT_NE(Signal(k).GetY(), base) << k;
        }
        for (std::size_t k : {1u, 3u}) {
            EXPECT_FALSE(Signal(k).IsModified()) << k;
            ExpectValues(Signal(k).GetY(), k == 1 ? std::vector<double>{1, 2} : std::vector<double>{3, 4});
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        const std::string &m = ui.messages[0];
        // The message must have exactly one newline, meaning two lines, one for each refused file.
        const std::size_t newline = m.find('\n');
        ASSERT_NE(newline, std::string::npos) << m;
        EXPECT_EQ(m.find('\n', newline + 1), std::string::npos) << m;
        const std::string first = m.substr(0, newline), second = m.substr(newline + 1);
        // rfind(prefix, 0) == 0 is a starts-with test: each line must begin with its file name
        // followed by ": ".
        EXPECT_EQ(first.rfind("b_two.uds: ", 0), 0u) << m;
        EXPECT_EQ(second.rfind("d_two.uds: ", 0), 0u) << m;
        EXPECT_NE(first.find(c.cause), std::string::npos) << m;
        EXPECT_NE(second.find(c.cause), std::string::npos) << m;
        // What is shown is what is held.
        const std::vector<double> &y = Signal(0).GetY();
        // The chart data may hold more points than the first signal, so only its leading part is
        // compared with that signal's values.
        ASSERT_GE(doc.GetChartY().size(), y.size());
        const std::vector<double> chartY = doc.GetChartY();
        EXPECT_EQ(std::vector<double>(chartY.begin(), chartY.begin() + std::ptrdiff_t(y.size())), y);
    }
}

TEST_F(OperateTest, NoCommandRunsWithoutASignal)
{
    // Each dialog fake fails the test if it is called, proving that no command asks the user
    // anything when no signal is loaded.
    ui.resample = [](CResampleValues &) {
        ADD_FAILURE() << "resample asked";
        return true;
    };
    ui.truncate = [](CTruncateValues &) {
        ADD_FAILURE() << "truncate asked";
        return true;
    };
    ui.filterClass = [](CFilterChoice &) {
        ADD_FAILURE() << "filter asked";
        return true;
    };
    // The queued save path and folder would let a save or export command get past its prompt if it
    // wrongly ran, so the empty checks below would catch it.
    ui.saveFiles.push_back(folder.File("x.txt"));
    ui.folders.push_back(folder.Str());
    // Every listed code must return false with nothing loaded.
    for (int code : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 14, 15})
        EXPECT_FALSE(doc.RunOperation(code)) << code;
    doc.OnFilter();
    doc.OnResample();
    doc.OnTruncate();
    doc.OnPadCut();
    EXPECT_FALSE(doc.RunFilterClass(60));
    doc.OnSaveAsImageExpress();
    doc.OnCopyData();
    doc.OnSaveAllUds();
    doc.OnSaveAsAscii();
    doc.OnSaveAsUds();
    // Nothing loaded means no hint, prompt, save, clipboard text, message or error list may
    // appear.
    EXPECT_TRUE(hints.empty());
    EXPECT_TRUE(ui.labelCaptions.empty());
    EXPECT_TRUE(ui.saveRequests.empty());
    EXPECT_TRUE(ui.folderTitles.empty());
    EXPECT_TRUE(ui.clipboard.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.errorLists.empty());
}

// ---- filter ---------------------------------------------------------------------

TEST_F(OperateTest, ClassButtonsFilterAndWarningsReachTheErrorList)
{
    // 100 points at 0.1 ms: a 10 ms record, too short a tail for the filter.
    WriteUds(folder.File("head.uds"), {.points = 100, .step = 1.0e-4});
    Load({folder.File("head.uds")});
    // The filter succeeds and marks the signal, but its warnings still arrive as a single error
    // list. One of those warnings must mention the tail length.
    EXPECT_TRUE(doc.OnFilterClassCommand(kx::filter_class::Cfc60));
    EXPECT_EQ(Signal(0).GetFilterClass(), 60);
    EXPECT_TRUE(Signal(0).IsModified());
    EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::Plot});
    ASSERT_EQ(ui.errorLists.size(), 1u);
    bool tail = false;
    for (const std::string &m : ui.errorLists[0])
        tail = tail || m.find("tail length") != std::string::npos;
    EXPECT_TRUE(tail);

    // An unrecognised class code returns false and reports a single-entry error list.
    EXPECT_FALSE(doc.OnFilterClassCommand(32808));
    EXPECT_EQ(ui.errorLists.back(), std::vector<std::string>{"Improper Frequency Class"});
}

TEST_F(OperateTest, FilterDialogChoosesClassOrCutoff)
{
    WriteUds(folder.File("a.uds"), {.points = 2000, .step = 1.0e-4});
    WriteUds(folder.File("b.uds"), {.points = 2000, .step = 1.0e-4});
    Load({folder.File("a.uds"), folder.File("b.uds")});
    // A class choice applies class 180 to every loaded signal.
    ui.filterClass = [](CFilterChoice &c) {
        c.cutoffSelected = false;
        c.filterClass = 180;
        return true;
    };
    doc.OnFilter();
    EXPECT_EQ(Signal(0).GetFilterClass(), 180);
    EXPECT_EQ(Signal(1).GetFilterClass(), 180);
    // A cutoff choice sets the cutoff frequency on every loaded signal instead of a class.
    ui.filterClass = [](CFilterChoice &c) {
        c.cutoffSelected = true;
        c.cutoffFrequency = 50.0;
        return true;
    };
    doc.OnFilter();
    EXPECT_DOUBLE_EQ(Signal(0).GetFCut(), 50.0);
    EXPECT_DOUBLE_EQ(Signal(1).GetFCut(), 50.0);
    // One hint for each accepted dialog.
    EXPECT_EQ(hints.size(), 2u);
    // Cancel changes nothing.
    ui.filterClass = nullptr;
    doc.OnFilter();
    EXPECT_EQ(hints.size(), 2u);
}

// ---- resample -------------------------------------------------------------------

TEST_F(OperateTest, ResampleByStepOrCountAndUnchangedDoesNothing)
{
    WriteUds(folder.File("a.uds"), {.points = 1000, .step = 1.0e-3});
    Load({folder.File("a.uds")});
    const std::vector<double> before = Signal(0).GetY();

    // The step as the dialog returns it (single precision) counts as unchanged.
    ui.resample = [](CResampleValues &v) {
        // 0.001 is rounded to float and nudged by about one float ulp, the way a single-precision
        // dialog field might return it. The document must still treat it as the current step.
        v.step = static_cast<double>(static_cast<float>(0.001) * (1.0f + 1e-7f));
        return true;
    };
    doc.OnResample();
    EXPECT_EQ(Signal(0).GetY(), before);
    EXPECT_FALSE(Signal(0).IsModified());
    // An unchanged resample modifies nothing and emits no hint.
    EXPECT_TRUE(hints.empty());

    // Only the count changed, 1000 to 2000: the step halves.
    ui.resample = [](CResampleValues &v) {
        // The dialog is preset with the signal's current point count.
        EXPECT_EQ(v.points, 1000);
        v.points = 2000;
        return true;
    };
    doc.OnResample();
    EXPECT_NEAR(Signal(0).GetDel(), 0.0005, 1e-9);
    EXPECT_TRUE(Signal(0).IsModified());
    EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::Plot});
}

TEST_F(OperateTest, ResampleLeavesASignalAlreadyOnTheStep)
{
    WriteUds(folder.File("coarse.uds"), {.points = 100, .step = 1.0e-3});
    WriteUds(folder.File("fine.uds"), {.points = 200, .step = 5.0e-4});
    Load({folder.File("coarse.uds"), folder.File("fine.uds")});
    const std::vector<double> fine = Signal(1).GetY();
    ui.resample = [](CResampleValues &v) {
        v.step = 0.0005;
        return true;
    };
    doc.OnResample();
    // The coarse signal is resampled to the finer step, roughly doubling its 100 points.
    EXPECT_NEAR(Signal(0).GetDel(), 0.0005, 1e-9);
    EXPECT_GT(Signal(0).GetY().size(), 150u);
    // The fine signal is already on the 0.5 ms step and must keep its exact values.
    EXPECT_EQ(Signal(1).GetY(), fine);
}

TEST_F(OperateTest, ResampleFailureNamesTheFileAndResamplesTheOthers)
{
    WriteUds(folder.File("a.uds"), {.points = 100, .step = 1.0e-3});
    // This file's times run backwards, so resampling it fails.
    WriteText(folder.File("back.txt"), "0.003 1\n0.002 2\n0.001 3\n0.0 4\n");
    WriteUds(folder.File("c.uds"), {.points = 100, .step = 1.0e-3});
    Load({folder.File("a.uds"), folder.File("back.txt"), folder.File("c.uds")});
    const std::vector<double> c = Signal(2).GetY();
    ui.resample = [](CResampleValues &v) {
        v.step = 0.0005;
        return true;
    };
    doc.OnResample();
    // The failure on the middle file does not stop the files around it from being resampled.
    EXPECT_NEAR(Signal(0).GetDel(), 0.0005, 1e-9);
    EXPECT_NEAR(Signal(2).GetDel(), 0.0005, 1e-9);
    EXPECT_NE(Signal(2).GetY(), c);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("back.txt"), std::string::npos) << ui.messages[0];
    // Only one Plot hint is expected, even though one file failed.
    EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::Plot});
}

// ---- truncate -------------------------------------------------------------------

TEST_F(OperateTest, TruncateUsesEachSignalsOwnRangeForAnUnsetBound)
{
    // x = 0 .. 9 s and 2 .. 11 s.
    Load({Values("a.uds", {.y = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}),
          Values("b.uds", {.y = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, .firstPoint = 2})});
    CTruncateValues preset;
    // The lambda keeps a copy of the preset it was shown, then sets only a lower bound of 3 s and
    // leaves the upper bound unset.
    ui.truncate = [&preset](CTruncateValues &v) {
        preset = v;
        v.minSet = true;
        v.minTime = 3.0;
        v.maxSet = false;
        v.maxTime = 0.0;
        return true;
    };
    doc.OnTruncate();
    // The preset comes with both bounds set to the first signal's range, 0 to 9 s.
    EXPECT_TRUE(preset.minSet && preset.maxSet);
    EXPECT_DOUBLE_EQ(preset.minTime, 0.0);
    EXPECT_DOUBLE_EQ(preset.maxTime, 9.0);
    // From 3 s to each signal's own end (the last sample is never kept).
    ExpectValues(Signal(0).GetX(), {3, 4, 5, 6, 7, 8});
    // b keeps 3 to 10 s: its own end is 11 s, and that last sample is dropped.
    ExpectValues(Signal(1).GetX(), {3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::Plot});
}

TEST_F(OperateTest, TruncateWithoutBoundOrWithThePresetChangesNothing)
{
    Load({Values("a.uds", {.y = {0, 1, 2, 3, 4, 5}})});
    // The three answers are: no bounds set, the untouched preset accepted, and a changed bound
    // followed by Cancel. None of them may change the signal or emit a hint.
    const std::vector<std::function<bool(CTruncateValues &)>> answers = {
        [](CTruncateValues &v) {
            v.minSet = v.maxSet = false;
            return true;
        },
        [](CTruncateValues &) { return true; },
        [](CTruncateValues &v) {
            v.minTime = 1.0;
            return false;
        },
    };
    for (const auto &answer : answers) {
        ui.truncate = answer;
        doc.OnTruncate();
        ExpectValues(Signal(0).GetY(), {0, 1, 2, 3, 4, 5});
        EXPECT_FALSE(Signal(0).IsModified());
    }
    EXPECT_TRUE(hints.empty());
}

// ---- pad and cut ----------------------------------------------------------------

TEST_F(OperateTest, PadAndCutPoints)
{
    // Last point (0.1, 5.0) with step 0.001.
    std::vector<double> y(101, 1.0);
    // The last value is made distinct so the test can see that padding repeats it.
    y.back() = 5.0;
    Load({Values("p.uds", {.y = y, .step = 0.001})});
    int askedNfp = -1, askedNlp = -1;
    // The fake checks the step it is given and records the point indices it was shown. It asks to
    // cut one point at the start and pad three at the end.
    ui.padCut = [&](double step, int nfp, int nlp, CPadCutValues &v) {
        EXPECT_NEAR(step, 0.001, 1e-9);
        askedNfp = nfp;
        askedNlp = nlp;
        v.atFirst = -1;
        v.atLast = 3;
        v.unchanged = false;
        return true;
    };
    doc.OnPadCut();
    // The dialog is shown indices 0 and 100 for the 101 points.
    EXPECT_EQ(askedNfp, 0);
    EXPECT_EQ(askedNlp, 100);
    const kx::CNSignal &s = Signal(0);
    // 101 points, minus 1 cut, plus 3 padded, gives 103.
    ASSERT_EQ(s.GetX().size(), 103u);
    const std::size_t n = s.GetX().size();
    // The padded times continue at the 0.001 step past the last time of 0.1, and the padded values
    // repeat the last value, 5.0.
    ExpectValues({s.GetX()[n - 3], s.GetX()[n - 2], s.GetX()[n - 1]}, {0.101, 0.102, 0.103}, 1e-6);
    ExpectValues({s.GetY()[n - 3], s.GetY()[n - 2], s.GetY()[n - 1]}, {5.0, 5.0, 5.0});
    // After the edit the first and last point numbers are expected to be 1 and 103.
    EXPECT_EQ(s.GetNFP(), 1);
    EXPECT_EQ(s.GetNLP(), 103);
    EXPECT_EQ(hints, std::vector<UpdateHint>{UpdateHint::Plot});
}

TEST_F(OperateTest, PadAndCutRefusals)
{
    struct Case {
        int atFirst;
        int atLast;
        bool points; // the signal is a points file without a time step
        const char *message;
    };
    // Cutting 3 points at each end of 5 points asks for 6, which is reported as leaving 0. Cutting
    // 4 leaves 1. Both fall below the 2-point minimum. Padding 20 million points exceeds the
    // 10,000,000 limit. A points file with uneven times has no step to pad with.
    const std::vector<Case> cases = {
        {-3, -3, false, "Cutting 6 of 5 points would leave 0 points; a signal needs at least 2"},
        {-4, 0, false, "Cutting 4 of 5 points would leave 1 point; a signal needs at least 2"},
        {0, 20'000'000, false, "At most 10000000 points"},
        {2, 0, true, "time step"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        doc.Reset();
        ui.messages.clear();
        hints.clear();
        if (c.points) {
            // These times are 0.5 and 1.5 apart, so there is no constant step.
            WriteText(folder.File("pts.txt"), "0 1\n0.5 2\n2 3\n");
            Load({folder.File("pts.txt")});
        } else {
            Load({Values("p.uds", {.y = {1, 2, 3, 4, 5}})});
        }
        const std::vector<double> before = Signal(0).GetY();
        ui.padCut = [&c](double, int, int, CPadCutValues &v) {
            v.atFirst = c.atFirst;
            v.atLast = c.atLast;
            v.unchanged = false;
            return true;
        };
        doc.OnPadCut();
        // Every refusal leaves the values as they were, shows exactly one message containing the
        // expected text, and emits no hint.
        EXPECT_EQ(Signal(0).GetY(), before);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].find(c.message), std::string::npos) << ui.messages[0];
        EXPECT_TRUE(hints.empty());
    }
}

TEST_F(OperateTest, ReloadUndoesOperations)
{
    Load({Values("a.uds", {.y = {1, 2, 3}})});
    ui.labels.push_back({true, "3"});
    doc.RunOperation(CPelloraDoc::OpScaleY);
    ExpectValues(Signal(0).GetY(), {3, 6, 9});
    // Refresh(true) reloads the files, discarding the scaling and clearing the modified flag.
    EXPECT_TRUE(doc.Refresh(true));
    ExpectValues(Signal(0).GetY(), {1, 2, 3});
    EXPECT_FALSE(Signal(0).IsModified());
}

// ---- enabling in the main window ------------------------------------------------

TEST_F(OperateTest, EveryOperateExportAndInjuryCommandHasAHandler)
{
    CMainFrame frame(doc);
    const std::vector<std::string> paths = {Values("a.uds", {.y = {1, 2, 3, 4}}), Values("b.uds", {.y = {1, 2, 3, 4}}),
                                            Values("c.uds", {.y = {1, 2, 3, 4}}), Values("d.uds", {.y = {1, 2, 3, 4}})};
    using F = CMainFrame;
    struct Rule {
        int id;
        // Indexed by the number of loaded signals, from 0 to 4.
        std::array<bool, 5> enabled; // with 0, 1, 2, 3 and 4 signals
    };
    const std::vector<Rule> rules = {
        {F::ID_OPERATE_FILTER, {false, true, true, true, true}},
        {F::ID_OPERATE_RESAMPLE, {false, true, true, true, true}},
        {F::ID_OPERATE_TRUNCATE, {false, true, true, true, true}},
        {F::ID_OPERATE_FIR100, {false, true, true, true, true}},
        {F::ID_OPERATE_INTEGRATE, {false, true, true, true, true}},
        {F::ID_OPERATE_DERIVATIVE, {false, true, true, true, true}},
        {F::ID_OPERATE_BIAS_AUTO, {false, true, true, true, true}},
        {F::ID_OPERATE_BIAS_TAIL, {false, true, true, true, true}},
        {F::ID_OPERATE_ADD_X, {false, true, true, true, true}},
        {F::ID_OPERATE_ADD_Y, {false, true, true, true, true}},
        {F::ID_OPERATE_SCALE_X, {false, true, true, true, true}},
        {F::ID_OPERATE_SCALE_Y, {false, true, true, true, true}},
        {F::ID_CFC60, {false, true, true, true, true}},
        {F::ID_CFC1000, {false, true, true, true, true}},
        {F::ID_OPERATE_PAD_CUT, {false, true, false, false, false}},
        {F::ID_OPERATE_RESULTANT, {false, false, true, true, false}},
        {F::ID_OPERATE_AVERAGE, {false, false, true, true, true}},
        {F::ID_OPERATE_SUM, {false, false, true, true, true}},
        {F::ID_OPERATE_XY_SIGNAL, {false, false, true, false, false}},
        {F::ID_FILE_SAVE_ALL_UDS, {false, true, true, true, true}},
        {F::ID_FILE_SAVE_AS_IMAGEEXPRESS, {false, true, true, true, true}},
        {F::ID_EDIT_COPY_DATA, {false, true, true, true, true}},
        {F::ID_INJURY_QUILLET, {false, true, false, false, false}},
        {F::ID_INJURY_VC, {false, true, false, false, false}},
        {F::ID_INJURY_HIC, {false, true, false, true, false}},
        {F::ID_INJURY_CLIP3MS, {false, true, false, true, false}},
        {F::ID_INJURY_NIJ, {false, false, false, true, false}},
        {F::ID_INJURY_TIBIA, {false, false, false, true, false}},
    };
    for (std::size_t n = 0; n <= 4; ++n) {
        doc.Reset();
        // With n of 0 the reset document stays empty. Otherwise the first n of the four files are
        // loaded.
        if (n > 0)
            Load(std::vector<std::string>(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(n)));
        // The enabled states are recomputed for the current selection before they are read.
        frame.UpdateCommandUI();
        for (const Rule &rule : rules) {
            // Asserted non-null first, so the line below never dereferences a missing action.
            ASSERT_NE(frame.Action(rule.id), nullptr) << rule.id;
            EXPECT_EQ(frame.Action(rule.id)->isEnabled(), rule.enabled[n]) << rule.id << " with " << n;
        }
    }
}

// The real prompts: OK on an untouched dialog hands the preset back exactly, so the
// document sees an unchanged resample or truncate window and changes nothing.
TEST_F(OperateTest, RealPromptsHandBackAnUntouchedPreset)
{
    CPelloraUi real(doc.Settings());
    int accepted = 0;
    // Schedules a 50 ms timer that accepts whichever modal dialog is active. It must be scheduled
    // before the blocking Ask call, because the timer only fires inside that dialog's event loop.
    const auto acceptSoon = [&accepted] {
        QTimer::singleShot(50, [&accepted] {
            if (auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                dlg->accept();
                ++accepted;
            }
        });
    };
    // The step is given already rounded to float, so a single-precision field can return the exact
    // same double.
    CResampleValues resample{static_cast<double>(0.001f), 1000};
    acceptSoon();
    ASSERT_TRUE(real.AskResample(resample));
    EXPECT_EQ(resample.step, static_cast<double>(0.001f));
    EXPECT_EQ(resample.points, 1000);

    CTruncateValues truncate{true, true, -0.02, 0.1499};
    acceptSoon();
    ASSERT_TRUE(real.AskTruncate(truncate));
    EXPECT_TRUE(truncate.minSet && truncate.maxSet);
    EXPECT_EQ(truncate.minTime, -0.02);
    EXPECT_EQ(truncate.maxTime, 0.1499);
    // Two acceptances prove that both dialogs were really shown and closed by the timer.
    EXPECT_EQ(accepted, 2);
}

int main(int argc, char **argv)
{
    // The QApplication must exist before any test builds a widget or dialog.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// ---- times read one by one ---------------------------------------------------------

namespace {

// 0, 0.1, 0.4, 0.5, 0.8 ... ms: 0.1 and 0.3 ms apart in turn.
std::vector<double> UnevenTimes(std::size_t n)
{
    std::vector<double> x;
    // Steps of 0.1 and 0.3 ms alternate and the results are returned in seconds. Example: i = 0
    // gives 0, i = 1 gives 0.0001, i = 2 gives 0.0004.
    double ms = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        x.push_back(ms / 1000.0);
        ms += i % 2 == 0 ? 0.1 : 0.3;
    }
    return x;
}

std::vector<double> Bump(std::size_t n)
{
    std::vector<double> y;
    for (std::size_t i = 0; i < n; ++i)
        y.push_back(std::sin(3.14159 * static_cast<double>(i) / static_cast<double>(n - 1)) * 100.0);
    return y;
}

} // namespace

TEST_F(OperateTest, ComputationsRefuseXYTimesWithoutAStepOrOutOfOrderNamingTheFile)
{
    std::vector<double> backwards = UnevenTimes(200);
    // Swapping two neighbouring times puts one time before the one preceding it, so the x axis is
    // no longer increasing.
    std::swap(backwards[50], backwards[51]);
    struct Case {
        const char *what;
        std::vector<double> x;
        std::function<void(CPelloraDoc &)> run;
        std::string cause; // empty: computed
    } cases[] = {
        {"FIR100, uneven", UnevenTimes(200), [](CPelloraDoc &d) { d.RunOperation(CPelloraDoc::OpFir100); },
         "no constant time step: its times are not evenly spaced"},
        {"CFC 60, uneven", UnevenTimes(200), [](CPelloraDoc &d) { d.OnFilterClassCommand(kx::filter_class::Cfc60); },
         "no constant time step: its times are not evenly spaced"},
        {"CFC 60, backwards", backwards, [](CPelloraDoc &d) { d.OnFilterClassCommand(kx::filter_class::Cfc60); },
         "X axis data is not monotonically increasing"},
        {"integral, backwards", backwards, [](CPelloraDoc &d) { d.RunOperation(CPelloraDoc::OpIntegrate); },
         "X axis data is not monotonically increasing"},
        {"CFC 60, 0.1 ms apart with DEL 0.2 ms", std::vector<double>(), nullptr, ""},
    };
    // The last case: even times whose nominal DEL is wrong take their own step.
    for (std::size_t i = 0; i < 200; ++i)
        cases[4].x.push_back(static_cast<float>(i * 1e-4));
    // Filled in after the array so the last case can take the times built by the loop above.
    cases[4].run = [](CPelloraDoc &d) { d.OnFilterClassCommand(kx::filter_class::Cfc60); };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        // Each case gets its own file name, so the message can be checked for naming that exact
        // file.
        const std::string name = "xy" + std::to_string(k++) + ".uds";
        // .x supplies explicit times while .step keeps a nominal DEL of 0.2 ms, which the uneven
        // and backwards cases cannot honour.
        const std::string path = Values(name, {.y = Bump(c.x.size()), .step = 2e-4, .x = c.x});
        Load({path});
        const std::vector<double> before = Signal(0).GetY();
        c.run(doc);
        // An empty cause marks the case that should compute. Its evenly spaced times at 0.1 ms
        // must override the nominal DEL and show no message.
        if (c.cause.empty()) {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(Signal(0).GetFilterClass(), 60);
            EXPECT_DOUBLE_EQ(Signal(0).GetDel(), static_cast<float>(1e-4));
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].find(name), std::string::npos) << ui.messages[0];
        EXPECT_NE(ui.messages[0].find(c.cause), std::string::npos) << ui.messages[0];
        // A refused computation leaves the values untouched.
        EXPECT_EQ(Signal(0).GetY(), before);
    }
}
