#pragma once

// Turning one (parameter, channel) column of a simulation file into a signal.

#include "signal/CNSignal.h"

#include <string>
#include <utility>
#include <vector>

namespace kx {
class MadymoFile;
}

namespace sorvelt {

// The first word inside the first pair of parentheses of a channel name, else "Unknown".
std::string YUnitOf(const std::string &channelName);

// Fills signal with the curve of (parameter, channel): times as X in seconds, the
// parameter name in Vehicle1Description, the channel name in Vehicle1ComponentType,
// the units. False for a pair outside the file; throws when the file holds no data.
// Only reads the reader, so curves may be built on several threads at once.
bool BuildCurve(const kx::MadymoFile &reader, int parameter, int channel, kx::CNSignal &signal);

// The smallest time step a curve is put on, seconds.
inline constexpr double kSmallestStep = 0.0001;

// What MakeUniformStep did or why it did not.
struct StepNote {
    std::string refusal;   // empty when the signal has its step
    double fromStep = 0.0; // the smallest step of the times when it was raised to kSmallestStep
};

// Puts a signal without a time step on one: the smallest positive step between its
// times, at least kSmallestStep (a record finer than that loses what lies between its
// new samples, peaks included: note.fromStep says so). A signal with a step is left
// alone. False, with the reason in note.refusal and the signal unchanged, with fewer
// than 2 points, samples that are not finite numbers or times that never increase.
bool MakeUniformStep(kx::CNSignal &signal, StepNote &note);
bool MakeUniformStep(kx::CNSignal &signal);

// Why a signal's samples cannot be operated on or saved: "N samples are not finite
// 32-bit numbers (the first at T ms)" for X or Y values that are nan, infinite or beyond
// the float range; empty when there is none.
std::string NonFiniteSamples(const kx::CNSignal &signal);

// One line naming the curves or files put on the smallest step, each with the step it
// came from, and saying that their peaks may be lower; empty for an empty list.
std::string SmallestStepNote(const std::vector<std::pair<std::string, double>> &resampled);

// Blanks removed at both ends.
std::string TrimBlanks(const std::string &text);

} // namespace sorvelt
