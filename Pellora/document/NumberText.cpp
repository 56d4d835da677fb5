/*
 * Formats a double for the plot texts through std::to_chars, so the locale never changes the
 * separator. Fixed notation is kept below a billion unless the value would round to zero: with 2
 * decimals, 0.004 gives "4.000e-03" and 0.006 gives "0.01".
 */
#include "Pellora/document/NumberText.h"

#include <charconv>
#include <cmath>

namespace pellora {

std::string ReadableNumber(double value, int decimals)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    const double size = std::fabs(value);
    const bool fixed = size < 1.0e9 && (value == 0.0 || size >= 0.5 * std::pow(10.0, -decimals));
    char buffer[64];
    const auto result = fixed ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
                              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                              decimals < 3 ? 3 : decimals);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

} // namespace pellora
