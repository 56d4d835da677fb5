// A computation's Y unit: taken as is, converted by an exact ratio, or refused.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "OpsSignals.h"
#include "signal/UnitConversion.h"

namespace {

using kx::UnitOutcome;

TEST(UnitConversion, FactorsOfUnitPairs)
{
    struct Case {
        const char *from;
        const char *to;
        std::optional<double> factor;
    };
    // Each case gives a source unit, a target unit and the factor that turns a value in the source
    // unit into the target unit; nullopt means the pair has no ratio.
    const Case cases[] = {
        {"NEWTONS", "NEWTONS", 1.0},
        {"NWT", "NEWTONS", 1.0},
        {"KN", "NEWTONS", 1000.0},
        {"KILONEWTONS", "NWT", 1000.0},
        {"NEWTONS", "KN", 0.001},
        {"KNM", "NEWTON-METERS", 1000.0},
        {"KN-M", "NWM", 1000.0},
        {"MSEC", "SECONDS", 0.001},
        {"MS", "SEC", 0.001},
        {"MILLISECONDS", "SECONDS", 0.001},
        {"G'S", "G'S", 1.0},
        {"VOLTS", "VOLTS", 1.0},
        // Another quantity, or a unit with no known ratio.
        {"NEWTONS", "G'S", std::nullopt},
        {"KN", "NEWTON-METERS", std::nullopt},
        {"MS", "NEWTONS", std::nullopt},
        {"M/S**2", "G'S", std::nullopt},
        {"VOLTS", "NEWTONS", std::nullopt},
        {"", "NEWTONS", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // Multiplying a value in c.from by the factor gives it in c.to: 2 KN times 1000 is 2000
        // NEWTONS, and 2 NEWTONS times 0.001 is 0.002 KN.
        const std::optional<double> factor = kx::UnitFactor(c.from, c.to);
        // ASSERT rather than EXPECT, so a case whose factor is missing never reaches the
        // dereference below.
        ASSERT_EQ(factor.has_value(), c.factor.has_value());
        if (factor) {
            // EXPECT_DOUBLE_EQ allows a few units in the last place, so 0.001 matches whether the
            // code stores it or computes it as 1/1000.
            EXPECT_DOUBLE_EQ(*factor, *c.factor);
        }
    }
}

TEST(UnitConversion, SignalTakenConvertedOrRefused)
{
    // One call to ConvertYUnits on a three-sample signal, with what the signal and the message
    // list must hold afterwards.
    struct Case {
        const char *units;
        const char *needed;
        UnitOutcome outcome;
        double firstY; // after the call
        const char *unitsAfter;
        const char *message; // the one line, or empty
    };
    const Case cases[] = {
        {"NEWTONS", "NEWTONS", UnitOutcome::AsIs, 2.0, "NEWTONS", ""},
        {"NWT", "NEWTONS", UnitOutcome::AsIs, 2.0, "NWT", ""},
        {"", "NEWTONS", UnitOutcome::AsIs, 2.0, "", ""},
        {"KN", "NEWTONS", UnitOutcome::Converted, 2000.0, "NEWTONS",
         "f.uds: Y values converted from KN to NEWTONS (x 1000)"},
        {"KNM", "NEWTON-METERS", UnitOutcome::Converted, 2000.0, "NEWTON-METERS",
         "f.uds: Y values converted from KNM to NEWTON-METERS (x 1000)"},
        {"NEWTONS", "G'S", UnitOutcome::Refused, 2.0, "NEWTONS", "f.uds: Y units are NEWTONS, G'S needed"},
        {"KN", "NEWTON-METERS", UnitOutcome::Refused, 2.0, "KN", "f.uds: Y units are KN, NEWTON-METERS needed"},
        {"G'S", "NEWTONS", UnitOutcome::Refused, 2.0, "G'S", "f.uds: Y units are G'S, NEWTONS needed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.units) + " for " + c.needed);
        // Y is {2, -3, 1}, so the first Y is 2 and the minimum is 2 x -1.5; after a x1000
        // conversion they are 2000 and -3000, and the same -1.5 ratio still holds.
        kx::CNSignal s = kx::test::StepSignal(0.001, 0, {2.0, -3.0, 1.0});
        s.SetYUnits(c.units);
        std::vector<std::string> messages;
        // The name passed in only prefixes the message, as the "f.uds:" in each expected line
        // shows.
        EXPECT_EQ(kx::ConvertYUnits(s, "f.uds", c.needed, messages), c.outcome);
        EXPECT_DOUBLE_EQ(s.GetY().front(), c.firstY);
        EXPECT_EQ(s.GetYUnits(), c.unitsAfter);
        // A message whose first character is the terminator is empty, which means no line may be
        // added.
        if (*c.message) {
            // ASSERT first, so front() is never called on an empty vector.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages.front(), c.message);
        } else {
            EXPECT_TRUE(messages.empty());
        }
        // Extremes follow the converted values.
        EXPECT_DOUBLE_EQ(s.GetYMin(), c.firstY * -1.5);
    }
}

} // namespace
