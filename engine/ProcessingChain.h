#pragma once

#include "DelayLine.h"
#include "Limiter.h"
#include "OnePoleSmoother.h"
#include "PVOCRotate.h"
#include "ParameterTable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarnquill
{

// What one channel is processed with: the five parameters' plain values, within their ranges, and
// the sample rate the voice delays are measured in. That rate is the host's current one, which is
// not always the rate the chain was last prepared at: a preparation at a rate the chain refuses
// keeps the old signal objects while the host already runs at the new rate.
struct ChainSettings
{
    float tooth = ParameterTable::tooth.defaultValue;
    float cage = ParameterTable::cage.defaultValue;
    float aether = ParameterTable::aether.defaultValue;
    float aspect = ParameterTable::aspect.defaultValue;
    float focus = ParameterTable::focus.defaultValue;
    double voiceDelayRate = 0.0;   // always to be set: at 0 the voices would not be delayed at all
};

// The signal chain, one set of signal objects per channel slot (always two, whatever the number of
// channels): a dry copy delayed by the main rotator's latency, the main band rotator crossfaded
// against it, two delayed and detuned voices, a look-ahead limiter and a fixed output gain.
// Plain C++; the processor reads the parameters and hands each channel its settings.
class ProcessingChain
{
public:
    // FFT size of every band rotator, and the limiters' ring.
    static constexpr std::uint32_t fftSize = 4096;
    static constexpr int limiterRingSize = 128;

    // Fixed gains: the main rotator's output (-3.49 dB offsets its overlap-add gain) and every
    // limiter output sample (-0.01 dB).
    static const float rotatorGain;
    static const float outputGain;

    // Replaces every signal object of both slots with a new one for this rate and sizes the scratch
    // buffers for blocks of maximumBlockSize samples (at least one). A rate outside 1 Hz to 1 MHz
    // changes nothing and returns false. Allocates; not for the audio thread while it processes.
    bool prepare (double sampleRate, int maximumBlockSize);

    bool isPrepared() const noexcept { return mainRotators[0] != nullptr; }

    // How far the output lags the input: the main rotator's latency plus the limiter's look-ahead.
    // Valid once prepared.
    int getLatency() const;

    // The most samples one processChannel call takes: the scratch buffers' size, and no more than a
    // rotator takes at once.
    int getMaximumBlockSize() const noexcept;

    // Processes numSamples (0 to getMaximumBlockSize()) of channel 0 or 1 in place. Valid once
    // prepared; allocates nothing and takes no lock. The caller sets the floating-point mode: the
    // processor flushes subnormals to zero around each block, and the output's last bits depend on it.
    void processChannel (int channel, float* samples, int numSamples, const ChainSettings& settings);

private:
    template <typename Object>
    using ChannelSlots = std::array<std::shared_ptr<Object>, 2>;

    std::vector<float> upperVoiceBuffer;
    std::vector<float> lowerVoiceBuffer;
    std::vector<float> dryBuffer;
    ChannelSlots<PVOC::Rotate> mainRotators;
    ChannelSlots<PVOC::Rotate> upperRotators;
    ChannelSlots<PVOC::Rotate> lowerRotators;
    ChannelSlots<FractionalDelay> upperDelays;
    ChannelSlots<FractionalDelay> lowerDelays;
    std::array<OnePoleSmoother, 2> aetherMix;
    std::array<OnePoleSmoother, 2> wetMix;
    ChannelSlots<Limiter> limiters;
    ChannelSlots<BasicDelay> dryDelays;
};

}   // namespace tarnquill
