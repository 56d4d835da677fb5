#pragma once
// Checks that values are numbers a UDS-1992 file's 32-bit floats can hold, so that a
// result is refused before it is kept or written rather than saved as 0 or inf.

#include <cstddef>
#include <string>
#include <vector>

namespace kx {

class CData;

// The magnitudes a file's float format holds: a value whose float reaches overflowAt is
// too large; a non-zero value whose float falls below lostBelow would be saved as 0.
struct FloatLimits {
    double overflowAt;
    double lostBelow;
};
// IEEE single precision (either byte order) and VAX F-floating.
FloatLimits IeeeFloatLimits();
FloatLimits VaxFloatLimits();

// Empty when every value is a number the limits hold, else one line such as
// "2 samples are infinite", "3 samples are not numbers (NaN)", "137 samples are too large
// for a file's 32-bit numbers (largest 6.04e+38)" or "1000 samples are too small for a
// file's 32-bit numbers and would be saved as 0 (largest 1e-300)"; what names the values
// ("samples", "times"). A small value that is lost only against a far larger one of the
// same values (below float rounding of it) counts as held.
std::string FileRangeProblem(const double *values, std::size_t n, const std::string &what,
                             const FloatLimits &limits = IeeeFloatLimits());
inline std::string FileRangeProblem(const std::vector<double> &values, const std::string &what)
{
    return FileRangeProblem(values.data(), values.size(), what);
}

// Throws std::logic_error with the problem of values unless a file can hold them all.
void RequireFileRange(const std::vector<double> &values, const std::string &what);

// Empty when every value is finite, else "2 samples are infinite" or "3 samples are not
// numbers (NaN)".
std::string NonFiniteProblem(const std::vector<double> &values, const std::string &what);
// Throws for a signal whose Y (or X) holds a value that is not finite: no computation can
// give a sound result from it.
void RequireFiniteSamples(const CData &signal);

} // namespace kx
