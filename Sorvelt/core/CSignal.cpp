/*
 * Holds one curve as a parameter and channel pair together with its signal. The pair maps to the
 * curve number parameter * channelCount + channel and back. A copy gets its own deep-copied
 * signal, while a move shares the source's signal.
 */
#include "Sorvelt/core/CSignal.h"

#include <algorithm>

namespace sorvelt {

// A channel count below 1 becomes 1, so Matches never divides by zero, and a null signal becomes
// an empty one, so Signal() can always dereference.
CSignal::CSignal(int channelCount, int parameter, int channel, kx::CNSignalPtr signal)
    : m_channelCount(std::max(1, channelCount))
    , m_channel(channel)
    , m_parameter(parameter)
    , m_signal(signal ? std::move(signal) : std::make_shared<kx::CNSignal>())
{}

CSignal::CSignal(const CSignal &other)
    : m_channelCount(other.m_channelCount)
    , m_channel(other.m_channel)
    , m_parameter(other.m_parameter)
    , m_signal(std::make_shared<kx::CNSignal>(*other.m_signal))
    , m_spare(other.m_spare)
{}

CSignal &CSignal::operator=(const CSignal &other)
{
    if (this != &other) {
        // Building the temporary first lets a failing signal copy throw before any member of this
        // object has changed.
        CSignal copy(other);
        m_channelCount = copy.m_channelCount;
        m_channel = copy.m_channel;
        m_parameter = copy.m_parameter;
        m_signal = std::move(copy.m_signal);
        m_spare = copy.m_spare;
    }
    return *this;
}

CSignal::~CSignal() = default;

bool CSignal::Matches(unsigned n) const
{
    const unsigned channels = static_cast<unsigned>(m_channelCount);
    // With 20 channels, n = 43 gives 43 % 20 = 3 and 43 / 20 = 2, so it matches parameter 2,
    // channel 3.
    return n % channels == static_cast<unsigned>(m_channel) && n / channels == static_cast<unsigned>(m_parameter);
}

unsigned CSignal::CurveNumber() const
{
    return static_cast<unsigned>(m_parameter) * static_cast<unsigned>(m_channelCount) +
           static_cast<unsigned>(m_channel);
}

std::string CSignal::Name() const
{
    return "P" + std::to_string(m_parameter + 1) + "-C" + std::to_string(m_channel + 1) + " " +
           m_signal->GetVehicle1Description() + " / " + m_signal->GetVehicle1ComponentType();
}

} // namespace sorvelt
