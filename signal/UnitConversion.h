#pragma once
// The Y unit a computation needs: a signal in that unit is taken as it is, one in a
// unit with an exact ratio to it is converted, any other is refused.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class CData;

// Y unit names of the computations.
namespace YUnit {
inline constexpr std::string_view Newtons = "NEWTONS";
inline constexpr std::string_view NewtonMeters = "NEWTON-METERS";
inline constexpr std::string_view Gs = "G'S";
} // namespace YUnit

// True when the two texts are spellings of one unit ("NWT" and "NEWTONS").
bool SameUnit(std::string_view a, std::string_view b);

// Factor turning values in unit `from` into values in unit `to`: 1 for the same unit,
// the exact ratio of two units of one quantity (kilonewtons to newtons 1000), nothing
// for any other pair.
std::optional<double> UnitFactor(std::string_view from, std::string_view to);

enum class UnitOutcome { AsIs, Converted, Refused };

// Puts the Y values of signal (read from file) in unit `to`. A signal already in that
// unit, or one whose Y units are blank, is left as it is. A unit with an exact ratio
// is converted (Y values, extremes and Y units) with one line in messages:
// "<file>: Y values converted from KN to NEWTONS (x 1000)". Any other unit is
// refused with one line: "<file>: Y units are VOLTS; NEWTONS are needed", and the
// signal is left as it was.
UnitOutcome ConvertYUnits(CData &signal, const std::string &file, std::string_view to,
                          std::vector<std::string> &messages);

} // namespace kx
