#include "Mirvane/core/CComparisonRun.h"

#include "Mirvane/core/CComparison.h"
#include "Mirvane/core/CPlot.h"
#include "signal/CUDSFile.h"
#include "signal/DataStatus.h"
#include "signal/FilterKernels.h"
#include "signal/TimeStep.h"
#include "signal/LoadWarnings.h"
#include "signal/UnitConversion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mirvane {

namespace {

// The step of a signal read without a constant step of its own.
constexpr double kDefaultStep = 0.0001;

// Runs step on one file; an exception becomes "<file>: <text>".
bool Step(const std::string &file, std::vector<std::string> &errors, const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const std::exception &e) {
        errors.push_back(file + ": " + e.what());
        return false;
    }
}

// A number as the messages write it: up to six significant digits.
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string Ms(double seconds)
{
    return Number(seconds * 1000.0) + " ms";
}

// "sampled at 1 Hz", or what stands for a rate when the times have no constant step.
// The step of a signal; for times at no constant step, their mean step (0 when there is none).
double StepOf(const kx::CNSignal &signal)
{
    if (signal.GetDel() > 0.0)
        return signal.GetDel();
    const std::vector<double> &x = signal.GetX();
    return x.size() >= 2 ? (x.back() - x.front()) / static_cast<double>(x.size() - 1) : 0.0;
}

std::string RateText(const kx::CNSignal &signal)
{
    const double dt = StepOf(signal);
    if (!(dt > 0.0))
        return "with times at no constant step";
    const std::string rate = Number(1.0 / dt) + " Hz";
    return signal.GetDel() > 0.0 ? "sampled at " + rate : "sampled unevenly at " + rate + " on average";
}

// "0 to 299.9 ms"
std::string Span(double start, double end)
{
    return Number(start * 1000.0) + " to " + Ms(end);
}

// The time range of a signal.
std::string Span(const kx::CNSignal &signal)
{
    return Span(signal.GetXMin(), signal.GetXMax());
}

// Samples of the signal's own times in [start, end].
std::size_t SamplesIn(const kx::CNSignal &signal, double start, double end)
{
    const std::vector<double> &x = signal.GetX();
    return static_cast<std::size_t>(
        std::count_if(x.begin(), x.end(), [&](double t) { return t >= start && t <= end; }));
}

std::string SamplesText(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " sample" : " samples");
}

// A signal compared over [start, end] has at least two of its own samples there: the
// rest of the window is not made up from one sample. whose says whose window it is.
bool EnoughSamplesIn(const kx::CNSignal &signal, const std::string &file, double start, double end,
                     const std::string &whose, std::vector<std::string> &errors)
{
    const std::size_t count = SamplesIn(signal, start, end);
    if (count >= 2)
        return true;
    errors.push_back(file + ": " + RateText(signal) + ", it has " + SamplesText(count) + " in the window " +
                     Span(start, end) + " " + whose + "; at least 2 are needed");
    return false;
}

// Truncates signal to [start, end]; false, naming the file, when fewer than two samples stay.
bool Truncate(kx::CNSignal &signal, const std::string &file, double start, double end,
              std::vector<std::string> &errors)
{
    const std::string rate = RateText(signal);
    if (!Step(file, errors, [&] { signal.TruncateByTime(start, end); }))
        return false;
    const std::size_t count = signal.GetYCount();
    if (count >= 2)
        return true;
    errors.push_back(file + ": " + rate + ", truncating it to " + Span(start, end) + " keeps " + SamplesText(count) +
                     "; at least 2 are needed");
    return false;
}

// Resamples signal onto dt; a failure says what was resampled onto what.
void Resample(kx::CNSignal &signal, double dt)
{
    try {
        signal.Interpolate(dt);
    } catch (const std::exception &e) {
        if (std::string_view(e.what()) == kx::kTimesNotIncreasing)
            throw;
        throw std::logic_error(std::string(e.what()) + " (" + std::to_string(signal.GetYCount()) + " points from " +
                               Span(signal) + " onto a step of " + Ms(dt) + ")");
    }
}

// Samples that are not finite numbers would fill every statistic with inf and nan.
bool FiniteSamples(const kx::CNSignal &signal, const std::string &file, std::vector<std::string> &errors)
{
    const std::vector<double> &y = signal.GetY();
    const std::vector<double> &x = signal.GetX();
    for (std::size_t i = 0; i < y.size(); ++i) {
        const bool timeFinite = i >= x.size() || std::isfinite(x[i]);
        if (std::isfinite(y[i]) && timeFinite)
            continue;
        std::ostringstream text;
        text << file << ": Signal has a " << (timeFinite ? "sample" : "time") << " that is not a finite number ("
             << (timeFinite ? y[i] : x[i]) << ") at ";
        if (timeFinite && i < x.size())
            text << Ms(x[i]);
        else
            text << "point " << i + 1;
        errors.push_back(text.str());
        return false;
    }
    return true;
}

// The J211 filter leaves a signal sampled too slowly for the class as it was: such a
// signal is refused rather than compared as if it had been filtered.
bool RateAllowsFilter(const kx::CNSignal &signal, const std::string &file, int filterClass,
                      std::vector<std::string> &errors)
{
    // Uneven times are put on a fine step before the filter: their mean step is what they hold.
    const double dt = StepOf(signal);
    if (!(dt > 0.0) || filterClass >= signal.GetFilterClass())
        return true;
    const double f3dB = filterClass * 1.66666666667;
    if (kx::J211RateAllows(dt, f3dB))
        return true;
    errors.push_back(file + ": " + RateText(signal) + ", too slowly for CFC " + std::to_string(filterClass) +
                     ", which needs at least " + Number(kx::LowestJ211Rate(f3dB)) + " Hz");
    return false;
}

// Puts every record's Y values in the unit units (exact ratios converted with one line);
// false when a record's unit has no exact ratio to it, naming each such file.
bool InUnits(std::vector<CSignal> &records, const std::string &units, std::vector<std::string> &errors)
{
    if (units.empty())
        return true;
    bool ok = true;
    for (CSignal &record : records) {
        if (kx::ConvertYUnits(record.Signal(), record.GetFileName(), units, errors) == kx::UnitOutcome::Refused)
            ok = false;
    }
    return ok;
}

// A signal needs two points to be resampled and compared.
bool EnoughPoints(const CSignal &record, std::vector<std::string> &errors)
{
    const std::size_t count = record.Signal().GetYCount();
    if (count >= 2)
        return true;
    errors.push_back(record.GetFileName() + ": too few points to compare (" + std::to_string(count) +
                     (count == 1 ? " point" : " points") + ", at least 2 are needed)");
    return false;
}

bool LoadOne(CSignal &record, std::vector<std::string> &errors)
{
    std::string udsError;
    std::string pointsError;
    if (record.LoadUDS(&udsError)) {
        kx::AddLoadWarnings(errors, record.GetFileName(), record.Signal());
        // Windows, steps and moments are taken in seconds.
        const std::string problem = kx::TimeInSecondsProblem(record.Signal());
        if (!problem.empty()) {
            errors.push_back(record.GetFileName() + ": " + problem);
            return false;
        }
        return EnoughPoints(record, errors) && FiniteSamples(record.Signal(), record.GetFileName(), errors);
    }
    const std::string &file = record.GetFileName();
    // A UDS-1992 file by its first record is refused for its own fault only.
    const bool uds = kx::CUDSFile::IsUDS1992File(file);
    if (!uds && record.LoadPoints(&pointsError))
        return EnoughPoints(record, errors) && FiniteSamples(record.Signal(), record.GetFileName(), errors);
    // A file that cannot be opened at all, or is empty, fails both readers alike: say it
    // once, naming the file once.
    if (uds || udsError == pointsError)
        errors.push_back(udsError.rfind(file, 0) == 0 ? udsError : file + ": " + udsError);
    else
        errors.push_back(file + ": " + udsError + "; as points text: " + pointsError);
    return false;
}

} // namespace

kx::CNSignalPtr CComparisonRun::HeaderCopy(const kx::CNSignal &signal)
{
    auto copy = std::make_shared<kx::CNSignal>();
    static_cast<kx::CDataFields &>(*copy) = static_cast<const kx::CDataFields &>(signal);
    copy->SetFileName(signal.GetFileName());
    copy->SetDirectory(signal.GetDirectory());
    copy->SetPathName(signal.GetPathName());
    copy->SetStatus(signal.GetStatus());
    return copy;
}

bool CComparisonRun::Load(std::vector<CSignal> &records, std::vector<kx::CNSignalPtr> &loaded,
                          std::vector<std::string> &errors)
{
    bool ok = true;
    for (CSignal &record : records) {
        if (LoadOne(record, errors))
            loaded.push_back(HeaderCopy(record.Signal()));
        else
            ok = false;
    }
    return ok;
}

bool CComparisonRun::ComputeAverage(std::vector<CSignal> &records, CSignal &reference, std::vector<std::string> &errors)
{
    if (records.empty())
        return false;
    // The window every signal covers, and the signals that bound it.
    const CSignal *latest = &records.front();
    const CSignal *earliest = &records.front();
    for (const CSignal &record : records) {
        if (record.Signal().GetXMin() > latest->Signal().GetXMin())
            latest = &record;
        if (record.Signal().GetXMax() < earliest->Signal().GetXMax())
            earliest = &record;
    }
    if (!(earliest->Signal().GetXMax() > latest->Signal().GetXMin())) {
        errors.push_back(latest->GetFileName() + ": " + kTimeRangeError + ": its times " + Span(latest->Signal()) +
                         " do not overlap those of " + earliest->GetFileName() + " (" + Span(earliest->Signal()) +
                         ")");
        return false;
    }
    bool enough = true;
    for (const CSignal &record : records) {
        enough = EnoughSamplesIn(record.Signal(), record.GetFileName(), latest->Signal().GetXMin(),
                                 earliest->Signal().GetXMax(), "all files share", errors) &&
                 enough;
    }
    if (!enough)
        return false;
    // Of the two signals that bound the window, the shorter is named when it leaves too few points.
    const kx::CNSignal &shorter = (latest->Signal().GetXMax() - latest->Signal().GetXMin() <=
                                   earliest->Signal().GetXMax() - earliest->Signal().GetXMin())
                                      ? latest->Signal()
                                      : earliest->Signal();
    const std::string shorterFile = &shorter == &latest->Signal() ? latest->GetFileName() : earliest->GetFileName();
    const std::string shorterText = RateText(shorter) + ", its " + SamplesText(shorter.GetYCount()) + " from " + Span(shorter);

    double dt = static_cast<double>(1e-4f);
    for (const CSignal &record : records)
        dt = std::max(dt, record.Signal().GetDel());
    for (CSignal &record : records) {
        if (record.Signal().GetDel() != dt &&
            !Step(record.GetFileName(), errors, [&] { Resample(record.Signal(), dt); }))
            return false;
    }

    double start = records.front().Signal().GetXMin();
    double end = records.front().Signal().GetXMax();
    for (const CSignal &record : records) {
        start = std::max(start, record.Signal().GetXMin());
        end = std::min(end, record.Signal().GetXMax());
    }
    const std::string tooFew = shorterFile + ": " + shorterText + " leave ";
    if (!(end > start)) {
        errors.push_back(tooFew + "no times all files share on their common step of " + Ms(dt) +
                         "; at least 2 are needed");
        return false;
    }
    std::size_t kept = std::numeric_limits<std::size_t>::max();
    for (CSignal &record : records) {
        if (!Step(record.GetFileName(), errors, [&] { CComparison::CutToWindow(record.Signal(), start, end, dt); }))
            return false;
        kept = std::min(kept, record.Signal().GetYCount());
    }
    if (kept < 2) {
        errors.push_back(tooFew + SamplesText(kept) + " in the window " + Span(start, end) +
                         " all files share; at least 2 are needed");
        return false;
    }

    // The mean over the points every signal holds.
    std::size_t count = records.front().Signal().GetYCount();
    for (const CSignal &record : records)
        count = std::min(count, record.Signal().GetYCount());
    std::vector<double> mean(count, 0.0);
    for (const CSignal &record : records) {
        const std::vector<double> &y = record.Signal().GetY();
        for (std::size_t i = 0; i < count; ++i)
            mean[i] += y[i];
    }
    for (double &v : mean)
        v /= static_cast<double>(records.size());

    CSignal average(records.front());
    return Step(records.front().GetFileName(), errors, [&] {
        kx::CNSignal &signal = average.Signal();
        std::vector<double> x(signal.GetX().begin(), signal.GetX().begin() + static_cast<std::ptrdiff_t>(count));
        signal.SetNLP(signal.GetNFP() + static_cast<std::int32_t>(count) - 1);
        signal.SetXYData(x, mean);
        signal.SetStatus(std::string(kx::DataStatus::Computed));
        char name[64];
        std::snprintf(name, sizeof name, "Average of %d files", static_cast<int>(records.size()));
        average.SetFileName(name);
        reference = std::move(average);
    });
}

bool CComparisonRun::ReadReference(const std::string &path, std::vector<CSignal> &records, CSignal &reference,
                                   std::vector<std::string> &errors)
{
    CSignal copy(path);
    if (!LoadOne(copy, errors))
        return false;
    // Each signal and the reference hold at least two samples of their own where they meet.
    const kx::CNSignal &own = copy.Signal();
    bool enough = true;
    for (const CSignal &record : records) {
        const kx::CNSignal &signal = record.Signal();
        const double start = std::max(signal.GetXMin(), own.GetXMin());
        const double end = std::min(signal.GetXMax(), own.GetXMax());
        if (!(end > start)) {
            errors.push_back(record.GetFileName() + ": " + kTimeRangeError + ": its times " + Span(signal) +
                             " do not overlap the reference's " + Span(own));
            enough = false;
            continue;
        }
        enough = EnoughSamplesIn(signal, record.GetFileName(), start, end, "it shares with the reference",
                                 errors) &&
                 EnoughSamplesIn(own, path, start, end, "it shares with " + record.GetFileName(),
                                 errors) &&
                 enough;
    }
    if (!enough)
        return false;
    double dt = own.GetDel();
    if (dt <= 0.0) {
        dt = kDefaultStep;
        if (!Step(path, errors, [&] { Resample(copy.Signal(), dt); }))
            return false;
    }
    for (CSignal &record : records) {
        if (record.Signal().GetDel() != dt &&
            !Step(record.GetFileName(), errors, [&] { Resample(record.Signal(), dt); }))
            return false;
    }
    reference = std::move(copy);
    return true;
}

std::vector<int> CComparisonRun::PlotList(const std::vector<CSignal> &records, const kx::CNSignal &reference)
{
    std::vector<int> kinds;
    if (records.empty())
        return kinds;
    kinds.push_back(PlotSummary);
    if (reference.GetYUnits().find("G'S") != std::string::npos)
        kinds.insert(kinds.end(), {PlotAcceleration, PlotVelocity, PlotDisplacement});
    else
        kinds.push_back(PlotInputData);
    kinds.insert(kinds.end(), {PlotCorridor, PlotStdDeviation, Plot90Percent, PlotResiduals, PlotCumulativeDensity,
                               PlotCrossCorrelation});
    return kinds;
}

bool CComparisonRun::Execute(const CRunOptions &options, CRunResult &result, std::vector<std::string> &errors)
{
    CRunResult run;
    for (const std::string &file : options.files)
        run.records.emplace_back(file);
    if (run.records.empty())
        return false;

    if (!Load(run.records, run.loaded, errors))
        return false;
    // The average is taken in the unit of the first file that states one.
    if (options.referenceKind == 1) {
        const auto stated = std::find_if(run.records.begin(), run.records.end(),
                                         [](const CSignal &record) { return !record.Signal().GetYUnits().empty(); });
        if (stated != run.records.end() && !InUnits(run.records, stated->Signal().GetYUnits(), errors))
            return false;
    }

    if (options.filter) {
        bool rates = true;
        for (const CSignal &record : run.records) {
            if (record.Signal().GetTstSrc() != "ASCII File")
                rates = RateAllowsFilter(record.Signal(), record.GetFileName(), options.filterClass, errors) && rates;
        }
        if (!rates)
            return false;
        for (CSignal &record : run.records) {
            if (record.Signal().GetTstSrc() != "ASCII File" && !Step(record.GetFileName(), errors, [&] {
                    // Times without a constant step are put on the reference's default step first.
                    if (!(record.Signal().GetDel() > 0.0))
                        Resample(record.Signal(), kDefaultStep);
                    record.Signal().Filter(options.filterClass);
                }))
                return false;
        }
    }
    if (options.truncate) {
        for (CSignal &record : run.records) {
            if (!Truncate(record.Signal(), record.GetFileName(), options.minTime, options.maxTime, errors))
                return false;
        }
    }

    if (options.referenceKind == 1) {
        if (!ComputeAverage(run.records, run.reference, errors))
            return false;
    } else {
        if (!ReadReference(options.referenceFile, run.records, run.reference, errors))
            return false;
        kx::CNSignal &reference = run.reference.Signal();
        if (!InUnits(run.records, reference.GetYUnits(), errors))
            return false;
        if (options.filter &&
            (!RateAllowsFilter(reference, options.referenceFile, options.filterClass, errors) ||
             !Step(options.referenceFile, errors, [&] { reference.Filter(options.filterClass); })))
            return false;
        if (options.truncate && !Truncate(reference, options.referenceFile, options.minTime, options.maxTime, errors))
            return false;
    }

    const kx::CNSignal &reference = run.reference.Signal();
    run.reference.Comparison().SetCorridorSize(options.corridorSize);
    for (CSignal &record : run.records) {
        record.Comparison().SetCorridorSize(options.corridorSize);
        // A reference that does not overlap the signal leaves nothing to compare.
        if (!(std::min(record.Signal().GetXMax(), reference.GetXMax()) >
              std::max(record.Signal().GetXMin(), reference.GetXMin()))) {
            errors.push_back(record.GetFileName() + ": " + kTimeRangeError + ": its times " + Span(record.Signal()) +
                             " do not overlap the reference's " + Span(reference));
            return false;
        }
        // The shorter of the two is named when their window leaves too few points.
        const bool referenceShorter = reference.GetYCount() < record.Signal().GetYCount();
        const std::string shorter = referenceShorter ? options.referenceFile : record.GetFileName();
        const std::string other = referenceShorter ? record.GetFileName() : std::string("the reference");
        const kx::CNSignal &before = referenceShorter ? reference : record.Signal();
        const std::string what = RateText(before) + ", its " + SamplesText(before.GetYCount()) + " from " + Span(before);
        if (!Step(record.GetFileName(), errors, [&] { record.Compare(run.reference); }))
            return false;
        const int compared = record.Comparison().GetCount();
        if (compared < 2) {
            errors.push_back(shorter + ": " + what + " leave " + SamplesText(static_cast<std::size_t>(std::max(compared, 0))) +
                             " to compare with " + other + "; at least 2 are needed");
            return false;
        }
    }

    run.plotKinds = PlotList(run.records, reference);
    result = std::move(run);
    return true;
}

} // namespace mirvane
