#pragma once
// The time step of a signal whose times were given one by one (an "X-Y" file), and
// the checks of the computations that need times in order or a constant step.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kx {

class CData;

// Times x[0] + i * step for i = 0 .. n - 1; on the grid when they are (first + i) * step.
struct TimeGrid {
    double step = 0.0;
    std::int32_t first = 0;
    bool onGrid = true;
};

// The grid the times x lie on within float rounding: first the nominal step with
// first point number nfp, else the step of the times themselves with the first point
// number their first time gives. Nothing when they lie on no such grid (uneven,
// backwards or not finite times, fewer than two, evenly spaced off the grid).
std::optional<TimeGrid> FindTimeGrid(const std::vector<double> &x, std::int32_t nfp, double nominalStep);
// As FindTimeGrid, and also the step of evenly spaced times off the grid, with the first
// point number nearest their first time and onGrid false.
std::optional<TimeGrid> FindConstantStep(const std::vector<double> &x, std::int32_t nfp, double nominalStep);

// True when every x[i] is (first + i) * step within float rounding.
bool TimesOnGrid(const std::vector<double> &x, double step, std::int64_t first);
// True when every x[i] is x[0] + i * step within float rounding, wherever x[0] lies.
bool TimesEvenlySpaced(const std::vector<double> &x, double step);

// How far apart two times may be and still count as one time: the float rounding of
// the larger of them.
double TimeRoundingTolerance(double a, double b);

// True when some time is smaller than the one before it.
bool TimesGoBackwards(const std::vector<double> &x);

// "X axis data is not monotonically increasing".
extern const char *const kTimesNotIncreasing;
// The cause given when a computation needs a constant step that a signal lacks.
extern const char *const kNoConstantStep;

// X units that name milliseconds: "MSEC", "MS" or "MILLISECONDS", in any case, blanks
// around ignored.
bool IsMillisecondUnits(const std::string &units);
// X units that name seconds: "SECONDS", "SECOND" or "SEC", in any case, blanks around ignored.
bool IsSecondUnits(const std::string &units);

// Why signal's X cannot be taken as times in seconds ("X type is \"DISPLACEMENT\", not
// TIME" or "X units are \"MSEC\", not seconds"); empty when it can.
std::string TimeInSecondsProblem(const CData &signal);
// For every computation that assumes times in seconds: throws std::logic_error with
// file + ": " + TimeInSecondsProblem (the problem alone when file is empty) unless
// signal's X type is TIME and its X units are seconds.
void RequireTimeInSeconds(const CData &signal, const std::string &file);

// Throws kTimesNotIncreasing when signal's times (X of type TIME) go backwards.
void RequireIncreasingTimes(const CData &signal);
// Also throws lead + " - " + kNoConstantStep unless signal has a constant step: DEL a
// positive number and its times DEL apart (on the grid of whole steps or not).
void RequireConstantStep(const CData &signal, const std::string &lead);

} // namespace kx
