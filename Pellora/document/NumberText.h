#pragma once

// Numbers as the plot texts show them.

#include <string>

namespace pellora {

// Fixed notation with decimals places, whatever the locale; a number too large for
// that to be read (a billion or more), or too small to show in it, in scientific
// notation with at least three decimals ("3.403e+38"). Not a number: "NaN", "inf", "-inf".
std::string ReadableNumber(double value, int decimals);

} // namespace pellora
