/*
 * Maps unit spellings to a quantity and a size in that quantity's base unit, and uses them to
 * compare units, derive conversion factors and rescale a signal's Y values. Lookups match the text
 * exactly, with no trimming or case folding, so only the upper-case spellings in the table are
 * found.
 */
#include "signal/UnitConversion.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "signal/CData.h"

namespace kx {

namespace {

// Factors exist only between units of one quantity.
enum class Quantity { Force, Moment, Acceleration, Time };

// One unit: its spellings, its quantity and its size in the quantity's first unit.
struct UnitName {
    std::vector<std::string_view> names;
    Quantity quantity;
    double size;
};

// Built once, on first use. Each size is relative to the first unit of its quantity, as 1000 for
// kilonewtons against newtons.
const std::vector<UnitName> &Units()
{
    static const std::vector<UnitName> units = {
        {{"NEWTONS", "NEWTON", "NWT", "N"}, Quantity::Force, 1.0},
        {{"KILONEWTONS", "KILONEWTON", "KN"}, Quantity::Force, 1000.0},
        {{"NEWTON-METERS", "NEWTON-METER", "NWM", "NM", "N-M"}, Quantity::Moment, 1.0},
        {{"KILONEWTON-METERS", "KILONEWTON-METER", "KNM", "KN-M"}, Quantity::Moment, 1000.0},
        {{"G'S", "G"}, Quantity::Acceleration, 1.0},
        {{"SECONDS", "SECOND", "SEC", "S"}, Quantity::Time, 1.0},
        {{"MILLISECONDS", "MILLISECOND", "MSEC", "MS"}, Quantity::Time, 0.001},
    };
    return units;
}

const UnitName *Find(std::string_view text)
{
    // The first entry listing the exact text wins; an unknown spelling gives nullptr.
    for (const UnitName &unit : Units())
        if (std::find(unit.names.begin(), unit.names.end(), text) != unit.names.end())
            return &unit;
    return nullptr;
}

std::string FactorText(double factor)
{
    std::ostringstream text;
    text << factor;
    return text.str();
}

} // namespace

bool SameUnit(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    const UnitName *ua = Find(a);
    // Identical texts match even when unknown, while two different unknown texts do not, since
    // Find returns nullptr for both.
    return ua != nullptr && ua == Find(b);
}

std::optional<double> UnitFactor(std::string_view from, std::string_view to)
{
    if (SameUnit(from, to))
        return 1.0;
    const UnitName *uf = Find(from);
    const UnitName *ut = Find(to);
    if (uf == nullptr || ut == nullptr || uf->quantity != ut->quantity)
        return std::nullopt;
    // Examples: KN to NEWTONS gives 1000 / 1 = 1000, MSEC to SEC gives 0.001, and NEWTONS to G'S
    // gives nothing because the quantities differ.
    return uf->size / ut->size;
}

UnitOutcome ConvertYUnits(CData &signal, const std::string &file, std::string_view to,
                          std::vector<std::string> &messages)
{
    const std::string from = signal.GetYUnits();
    // Blank Y units are taken as already right, so such a signal is never refused.
    if (from.empty() || SameUnit(from, to))
        return UnitOutcome::AsIs;
    const std::string lead = file.empty() ? std::string() : file + ": ";
    const std::optional<double> factor = UnitFactor(from, to);
    if (!factor) {
        messages.push_back(lead + "Y units are " + from + ", " + std::string(to) + " needed");
        return UnitOutcome::Refused;
    }
    // An empty Y is not scaled but still gets the new units and the message.
    if (!signal.GetY().empty())
        signal.ScaleY(*factor);
    signal.SetYUnits(std::string(to));
    messages.push_back(lead + "Y values converted from " + from + " to " + std::string(to) + " (x " +
                       FactorText(*factor) + ")");
    return UnitOutcome::Converted;
}

} // namespace kx
