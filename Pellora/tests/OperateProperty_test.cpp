// Every Operate command on every odd input: it does its job or refuses with one line
// naming the file and the cause, leaving the signal as it was; a status says only what
// was done; a result saves through the document, reads back to the same 32-bit values,
// and the reopened file takes the same operation as the result in memory.

#include "Pellora/document/CPelloraDoc.h"
#include "signal/FilterClass.h"

#include "signal/tests/UdsTestFile.h"
#include "support/PelloraTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <sstream>

using namespace pellora;
using namespace pelloratest;
namespace fs = std::filesystem;

namespace {

// ---- the inputs ---------------------------------------------------------------------

// 1,000 samples: a 60 G pulse with a ripple that every filter takes out.
std::vector<double> Pulse(std::size_t n = 1000, double peak = 60.0)
{
    // Time runs from 0 to 1 over the record; with n = 1000 and peak 60, i = 500 gives t ≈ 0.5, a
    // half-sine near 60 G plus a ripple of at most 6 G. The n > 1 guard keeps a one-sample record
    // from dividing by zero.
    std::vector<double> y(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n > 1 ? n - 1 : 1);
        y[i] = peak * (std::sin(std::numbers::pi * t) + 0.1 * std::sin(300.0 * t));
    }
    return y;
}

// A named way to write one odd input file; the name goes into the failure report.
struct Input {
    const char *name;
    std::function<void(const std::string &path)> write;
};

// Builds an acceleration signal in G's with the given sample step, by default over the ripple
// pulse.
ValueSignal Accel(double step, std::vector<double> y = Pulse())
{
    return {.y = std::move(y), .step = step, .yUnits = "G'S", .yType = "ACCELERATION"};
}

const std::vector<Input> &Inputs()
{
    // Built once on first call and shared by every row of the test.
    static const std::vector<Input> inputs = {
        {"NaN samples",
         [](const std::string &p) {
             WriteUdsValues(p, Accel(1e-4));
             // NaNs are stored into samples 300 and 600 after the file is written.
             kx::test::StoreNaNSamples(p, {300, 600});
         }},
        {"infinite samples",
         [](const std::string &p) {
             WriteUdsValues(p, Accel(1e-4));
             kx::test::StoreInfiniteSamples(p, {300});
             kx::test::StoreInfiniteSamples(p, {600}, true);
         }},
        // The UDS writer keeps at least two points: one comes as a points text.
        {"one point", [](const std::string &p) { WriteText(p, "0.001 5\n"); }},
        {"two points",
         [](const std::string &p) {
             WriteUdsValues(p, Accel(1e-4, {5.0, 7.0}));
         }},
        {"all zeros", [](const std::string &p) { WriteUdsValues(p, Accel(1e-4, std::vector<double>(1000, 0.0))); }},
        {"near 3e38", [](const std::string &p) { WriteUdsValues(p, Accel(1e-4, Pulse(1000, 3.0e38))); }},
        {"MSEC",
         [](const std::string &p) {
             // A 0.1 step with the X axis in milliseconds; the next two inputs give the same unit
             // in other spellings.
             ValueSignal s = Accel(0.1);
             s.xUnits = "MSEC";
             WriteUdsValues(p, s);
         }},
        {"MS",
         [](const std::string &p) {
             ValueSignal s = Accel(0.1);
             s.xUnits = "MS";
             WriteUdsValues(p, s);
         }},
        {"MILLISECONDS",
         [](const std::string &p) {
             ValueSignal s = Accel(0.1);
             s.xUnits = "MILLISECONDS";
             WriteUdsValues(p, s);
         }},
        {"X type DISPLACEMENT",
         [](const std::string &p) {
             ValueSignal s = Accel(0.5);
             s.xType = "DISPLACEMENT";
             s.xUnits = "MM";
             WriteUdsValues(p, s);
         }},
        {"pre-trigger",
         [](const std::string &p) {
             ValueSignal s = Accel(1e-4);
             // A record that starts 100 samples before time zero.
             s.firstPoint = -100;
             WriteUdsValues(p, s);
         }},
        {"X-Y times off the grid",
         [](const std::string &p) {
             // The step is 2^-13 s, and each explicit time lies half a step off the grid, at (i +
             // 0.5) · step.
             ValueSignal s = Accel(std::ldexp(1.0, -13));
             for (std::size_t i = 0; i < s.y.size(); ++i)
                 s.x.push_back((static_cast<double>(i) + 0.5) * std::ldexp(1.0, -13));
             WriteUdsValues(p, s);
         }},
        {"1 Hz", [](const std::string &p) { WriteUdsValues(p, Accel(1.0)); }},
        {"1 MHz", [](const std::string &p) { WriteUdsValues(p, Accel(1e-6)); }},
        {"DEL 1e-9", [](const std::string &p) { WriteUdsValues(p, Accel(1e-9)); }},
        {"25.6 kHz", [](const std::string &p) { WriteUdsValues(p, Accel(1.0 / 25600.0)); }},
    };
    return inputs;
}

// ---- the Operate commands -------------------------------------------------------------

enum class Kind { Single, Filter, Combine, XY, SaveAscii };

// One Operate command: its report name, its kind, which decides how many files it gets and how its
// result is judged, and a function that drives the document with queued dialog replies.
struct Operation {
    const char *name;
    Kind kind;
    std::function<void(CPelloraDoc &, FakeUi &)> run;
    // It keeps, cuts or moves the samples without computing with their values.
    bool movesSamples = false;
};

// A typed value for each signal's prompt, then the command.
std::function<void(CPelloraDoc &, FakeUi &)> Prompted(int code, const char *answer)
{
    // The command prompts once per loaded signal, so one accepted answer is queued for each of
    // them before it runs.
    return [code, answer](CPelloraDoc &d, FakeUi &u) {
        for (std::size_t k = 0; k < d.GetSignals().size(); ++k)
            u.labels.push_back({true, answer});
        d.RunOperation(code);
    };
}

std::function<void(CPelloraDoc &, FakeUi &)> Code(int code)
{
    return [code](CPelloraDoc &d, FakeUi &) { d.RunOperation(code); };
}

// Runs the filter-class command directly, as its tool-bar button does.
std::function<void(CPelloraDoc &, FakeUi &)> ClassButton(int filterClass)
{
    return [filterClass](CPelloraDoc &d, FakeUi &) { d.OnFilterClassCommand(filterClass); };
}

const std::vector<Operation> &Operations()
{
    using D = CPelloraDoc;
    // Built once and shared; the first entry, CFC 60, is also the follow-up command after a
    // combination.
    static const std::vector<Operation> operations = {
        {"CFC 60", Kind::Filter, ClassButton(kx::filter_class::Cfc60)},
        {"CFC 180", Kind::Filter, ClassButton(kx::filter_class::Cfc180)},
        {"CFC 600", Kind::Filter, ClassButton(kx::filter_class::Cfc600)},
        {"CFC 1000", Kind::Filter, ClassButton(kx::filter_class::Cfc1000)},
        {"cutoff 100 Hz", Kind::Filter,
         [](CPelloraDoc &d, FakeUi &u) {
             // The filter dialog reply picks a free cutoff of 100 Hz instead of a class.
             u.filterClass = [](CFilterChoice &c) {
                 c.cutoffSelected = true;
                 c.cutoffFrequency = 100.0;
                 return true;
             };
             d.OnFilter();
         }},
        {"FIR100", Kind::Filter, Code(D::OpFir100)},
        {"resample to twice the points", Kind::Single,
         [](CPelloraDoc &d, FakeUi &u) {
             // The resample dialog reply doubles the point count it was offered.
             u.resample = [](CResampleValues &v) {
                 v.points *= 2;
                 return true;
             };
             d.OnResample();
         }},
        {"truncate to the middle half", Kind::Single,
         [](CPelloraDoc &d, FakeUi &u) {
             u.truncate = [](CTruncateValues &v) {
                 // Keeps the middle half of the offered span: 0 to 0.1 s becomes 0.025 to 0.075 s.
                 const double a = v.minTime, b = v.maxTime;
                 v.minTime = a + 0.25 * (b - a);
                 v.maxTime = a + 0.75 * (b - a);
                 return true;
             };
             d.OnTruncate();
         },
         true},
        {"pad 3 and cut 3", Kind::Single,
         [](CPelloraDoc &d, FakeUi &u) {
             // Adds three samples at the start and removes three at the end.
             u.padCut = [](double, int, int, CPadCutValues &v) {
                 v.atFirst = 3;
                 v.atLast = -3;
                 v.unchanged = false;
                 return true;
             };
             d.OnPadCut();
         },
         true},
        {"bias auto", Kind::Single, Code(D::OpBiasAuto)},
        {"bias tail 10%", Kind::Single,
         [](CPelloraDoc &d, FakeUi &u) {
             u.biasTail = [](CBiasTailValues &v) {
                 v.percent = 10.0;
                 v.fromStart = 1;
                 return true;
             };
             d.RunOperation(D::OpBiasTail);
         }},
        {"add X 0.001", Kind::Single, Prompted(D::OpAddX, "0.001"), true},
        {"add Y 2.5", Kind::Single, Prompted(D::OpAddY, "2.5")},
        {"scale X 2", Kind::Single, Prompted(D::OpScaleX, "2"), true},
        {"scale Y 2", Kind::Single, Prompted(D::OpScaleY, "2")},
        {"integrate", Kind::Single, Code(D::OpIntegrate)},
        {"derivative", Kind::Single, Code(D::OpDerivative)},
        {"sum", Kind::Combine, Code(D::OpSum)},
        {"average", Kind::Combine, Code(D::OpAverage)},
        {"resultant", Kind::Combine, Code(D::OpResultant)},
        {"create X-Y", Kind::XY,
         [](CPelloraDoc &d, FakeUi &u) {
             // Takes the first loaded signal as the X axis and confirms the follow-up question.
             u.xyAxes = [](int &x) {
                 x = 0;
                 return true;
             };
             u.okCancel.push_back(true);
             d.OnCreateXYSignal();
         }},
        {"save as UDS", Kind::Single, [](CPelloraDoc &, FakeUi &) {}},
        {"save as ASCII", Kind::SaveAscii, [](CPelloraDoc &, FakeUi &) {}},
    };
    return operations;
}


// ---- the property -------------------------------------------------------------------

struct Held {
    // Copy of a signal's samples, status and done mark, taken before a command so changes can be
    // found.
    std::vector<double> x, y;
    std::string status;
    bool modified = false;
};

Held Hold(const kx::CNSignal &s)
{
    return {s.GetX(), s.GetY(), s.GetStatus(), s.IsModified()};
}

// Exact comparison, except that NaNs in the same place count as equal, since NaN never equals
// itself.
bool SameSamples(const std::vector<double> &a, const std::vector<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return false;
    return true;
}

// An empty vector counts as constant, and one starting with NaN as not constant.
bool IsConstant(const std::vector<double> &y)
{
    for (double v : y)
        if (!(v == y.front()))
            return false;
    return true;
}

// Splits every message into its lines; a message ending in a newline yields no empty last line.
std::vector<std::string> Lines(const std::vector<std::string> &texts)
{
    std::vector<std::string> lines;
    for (const std::string &text : texts) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    return lines;
}

// What happened to one document under one command.
struct Outcome {
    bool refused = false; // nothing changed and a line says why
    std::string why;      // the first line of the message, if any
    std::string fault;    // empty: the property holds
};

class Session {
public:
    // The folder is where Save writes its files.
    Session(const QString &settings, const fs::path &folder)
        : m_folder(folder)
        , doc(&ui, settings)
    {}

    // True only when every path became a loaded signal.
    bool Load(const std::vector<std::string> &paths)
    {
        doc.SelectFiles(paths);
        return doc.GetSignals().size() == paths.size();
    }

    // Runs the command and checks the part of the property that does not need a save.
    Outcome Apply(const Operation &op)
    {
        // The done marks are cleared first so that only this command can set them again, and the
        // fake UI's logs are cleared so that only its lines are judged.
        Outcome out;
        std::vector<Held> before;
        std::vector<std::string> names;
        for (const kx::CNSignalPtr &s : doc.Signals()) {
            // A command that is done marks its signal again.
            s->SetModified(false);
            before.push_back(Hold(*s));
            names.push_back(s->GetFileName());
        }
        ui.messages.clear();
        ui.errorLists.clear();
        op.run(doc, ui);
        const std::vector<std::string> stopLines = Lines(ui.messages);
        std::vector<std::string> listLines;
        for (const auto &list : ui.errorLists)
            listLines.insert(listLines.end(), list.begin(), list.end());
        std::ostringstream fault;

        // A combination replaces its two inputs with one result, so a drop in count means it ran.
        const bool shrank = doc.GetSignals().size() != before.size();
        const bool combining = op.kind == Kind::Combine || op.kind == Kind::XY;
        if (combining) {
            if (!shrank) {
                out.refused = true;
                // Refused: one line naming a file; every signal as it was.
                const auto &lines = op.kind == Kind::XY ? listLines : stopLines;
                bool named = false;
                for (const std::string &line : lines)
                    for (const std::string &name : names)
                        named = named || line.find(name) != std::string::npos;
                if (!named)
                    fault << "refused without a line naming a file; ";
                for (std::size_t k = 0; k < before.size(); ++k) {
                    const Held now = Hold(*doc.GetSignals()[k]);
                    if (!SameSamples(now.y, before[k].y) || !SameSamples(now.x, before[k].x) ||
                        now.status != before[k].status)
                        fault << names[k] << " changed though refused; ";
                }
            }
            out.fault = fault.str();
            return out;
        }

        // Single and filter commands work in place, so the count must not change.
        if (shrank) {
            out.fault = "the signal count changed";
            return out;
        }
        std::size_t refusedCount = 0;
        for (std::size_t k = 0; k < before.size(); ++k) {
            const kx::CNSignal &s = *doc.GetSignals()[k];
            const Held now = Hold(s);
            const bool done = now.modified;
            std::size_t naming = 0;
            for (const std::string &line : stopLines)
                naming += line.rfind(names[k] + ": ", 0) == 0 && line.size() > names[k].size() + 2 ? 1 : 0;
            if (!done) {
                const bool changed = !SameSamples(now.y, before[k].y) || !SameSamples(now.x, before[k].x) ||
                                     now.status != before[k].status;
                if (changed)
                    fault << names[k] << " changed without being marked done; ";
                // The save rows run nothing here, so an unmarked signal is expected and is not a
                // refusal.
                if (op.kind != Kind::SaveAscii && op.name != std::string("save as UDS")) {
                    ++refusedCount;
                    if (naming != 1)
                        fault << names[k] << " not done, named in " << naming
                              << " lines: " << (stopLines.empty() ? "(none)" : stopLines.front()) << "; ";
                }
                continue;
            }
            if (naming != 0)
                fault << names[k] << " done and named as refused; ";
            // A value no file can hold is made by no command; one that moves samples
            // without computing with them (or leaves them as they are) may hand back
            // the infinite ones it was given.
            const auto unheld = [](double v) { return !std::isfinite(v) || std::fabs(v) > FLT_MAX; };
            // A command that only moves samples, or one that left them unchanged, may return the
            // infinities it was given.
            const bool kept = op.movesSamples || SameSamples(now.y, before[k].y);
            for (double v : now.y)
                if (unheld(v) && !(kept && std::isinf(v))) {
                    fault << names[k] << " done holds " << v << "; ";
                    break;
                }
            const bool filteredBefore = before[k].status.find("FILTER") != std::string::npos;
            const bool filteredNow = now.status.find("FILTER") != std::string::npos;
            // A filter that leaves the samples as they were (the signal is filtered to
            // that class already) must not change what the status says.
            if (op.kind == Kind::Filter) {
                // A constant input, like all zeros, filters to itself, so a changed status is
                // accepted there.
                if (!IsConstant(before[k].y) && SameSamples(now.y, before[k].y) && now.status != before[k].status)
                    fault << names[k] << " marked " << now.status << " with its samples unchanged; ";
            } else if (filteredNow && !filteredBefore) {
                fault << names[k] << " says " << now.status << " after " << op.name << "; ";
            }
        }
        // Each refused signal must have exactly one line, and no line may appear without a
        // refusal.
        if (stopLines.size() != refusedCount)
            fault << stopLines.size() << " lines for " << refusedCount << " refusals; ";
        // Refused only when every signal was refused and there was at least one.
        out.refused = refusedCount == before.size() && refusedCount > 0;
        if (!stopLines.empty())
            out.why = stopLines.front();
        out.fault = fault.str();
        return out;
    }

    // Saves the first signal through the document; the path written, or empty with a
    // fault when the save neither wrote nor said why.
    std::string Save(bool ascii, std::string &fault)
    {
        ui.messages.clear();
        ui.errorLists.clear();
        // Results go to a saved subfolder of the session folder.
        const fs::path out = m_folder / "saved";
        fs::create_directories(out);
        const std::string name = doc.GetSignals().front()->GetFileName();
        std::string path;
        if (ascii) {
            // Queued replies for the folder dialog and the yes/no question the ASCII save asks.
            ui.folders.push_back(out.string());
            ui.yesNo.push_back(true);
            doc.OnSaveAsAscii();
            path = (out / CPelloraDoc::AsciiFileNameFor(name)).string();
        } else {
            path = (out / (fs::path(name).stem().string() + ".uds")).string();
            // The save dialog is answered with the .uds path built from the first file's stem.
            ui.saveFiles.push_back(path);
            doc.OnSaveAsUds();
        }
        // A written file is a success; otherwise a message line or an error list must explain why.
        if (fs::exists(path))
            return path;
        bool said = false;
        for (const std::string &line : Lines(ui.messages))
            said = said || !line.empty();
        for (const auto &list : ui.errorLists)
            said = said || !list.empty();
        if (!said)
            fault += "the save wrote nothing and said nothing; ";
        return {};
    }

    // The UI comes before the document so the document is built after the fake it is given.
    FakeUi ui;
    fs::path m_folder;
    CPelloraDoc doc;
};

// The file read back holds the same 32-bit values as the signal saved.
std::string ReadsBackTheSame(const kx::CNSignal &saved, const kx::CNSignal &read)
{
    std::ostringstream fault;
    // With different sample counts the values are not compared.
    if (read.GetY().size() != saved.GetY().size()) {
        fault << "read back " << read.GetY().size() << " of " << saved.GetY().size() << " samples; ";
        return fault.str();
    }
    double span = 0.0;
    for (double x : saved.GetX())
        span = std::max(span, std::fabs(x));
    for (std::size_t i = 0; i < saved.GetY().size(); ++i) {
        // Files hold 32-bit samples, so both sides are rounded to float before the exact
        // comparison.
        if (static_cast<float>(read.GetY()[i]) != static_cast<float>(saved.GetY()[i])) {
            fault << "Y[" << i << "] " << saved.GetY()[i] << " read back as " << read.GetY()[i] << "; ";
            break;
        }
        const double x = i < saved.GetX().size() ? saved.GetX()[i] : 0.0;
        const double rx = i < read.GetX().size() ? read.GetX()[i] : 0.0;
        // The X tolerance scales with the largest time: a 0.1 s span allows about 4.8e-8 s. A
        // missing X on either side is read as 0.
        if (std::fabs(rx - x) > 4.0 * FLT_EPSILON * span) {
            fault << "X[" << i << "] " << x << " read back as " << rx << "; ";
            break;
        }
    }
    return fault.str();
}

} // namespace

TEST(OperateProperty, EveryCommandOnEveryInputDoesItsJobOrRefusesAndItsResultSavesAndReadsBack)
{
    ScratchSettings settings;
    TempFolder folder;
    std::vector<std::string> failing;
    int row = 0;
    for (const Operation &op : Operations()) {
        for (const Input &input : Inputs()) {
            const std::string key = std::string(op.name) + " / " + input.name;
            // Each row gets its own numbered folder so no row's files meet another's.
            const fs::path dir = folder.Path() / std::to_string(row++);
            fs::create_directories(dir);
            std::vector<std::string> paths = {(dir / "a.uds").string()};
            input.write(paths[0]);
            if (op.kind == Kind::Combine || op.kind == Kind::XY) {
                paths.push_back((dir / "b.uds").string());
                // Combinations get two identical files, a.uds and its copy b.uds.
                fs::copy_file(paths[0], paths[1]);
            }
            std::string fault;
            Session run(settings.Program(), dir);
            if (!run.Load(paths)) {
                // Refused at the load: it must say so.
                if (run.ui.errorLists.empty())
                    fault = "not loaded and nothing said";
            } else {
                const Outcome outcome = run.Apply(op);
                fault = outcome.fault;
                // Only rows whose command ran cleanly and left a signal are saved and reread.
                if (fault.empty() && !outcome.refused && !run.doc.GetSignals().empty()) {
                    const bool ascii = op.kind == Kind::SaveAscii;
                    const std::string saved = run.Save(ascii, fault);
                    if (!saved.empty()) {
                        // The reopened session saves into its own again subfolder, apart from the
                        // first session's files.
                        Session reopened(settings.Program(), dir / "again");
                        if (!reopened.Load({saved})) {
                            fault += "the saved file does not load; ";
                        } else {
                            fault +=
                                ReadsBackTheSame(*run.doc.GetSignals().front(), *reopened.doc.GetSignals().front());
                            // The result in memory and the file read back take the next
                            // command alike: the same one, or CFC 60 after a combination.
                            const bool again = op.kind == Kind::Single || op.kind == Kind::Filter;
                            const Operation &next = again ? op : Operations().front();
                            const Outcome inMemory = run.Apply(next);
                            const Outcome fromFile = reopened.Apply(next);
                            fault += inMemory.fault + fromFile.fault;
                            // The result in memory and the file read back must be accepted or
                            // refused alike.
                            if (inMemory.refused != fromFile.refused)
                                fault += std::string("then ") + next.name + (fromFile.refused ? " refuses" : " takes") +
                                         " the file read back but " + (inMemory.refused ? "refuses" : "takes") +
                                         " the result in memory (" + fromFile.why + inMemory.why + "); ";
                        }
                    }
                }
            }
            if (!fault.empty())
                failing.push_back(key + ": " + fault);
        }
    }
    std::string report;
    for (const std::string &f : failing)
        report += f + "\n";
    // One expectation lists every failing row, so a run shows all failures at once.
    EXPECT_TRUE(failing.empty()) << failing.size() << " rows fail:\n" << report;
}

int main(int argc, char **argv)
{
    // The document's dialogs and Qt objects need a QApplication before the tests run.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
