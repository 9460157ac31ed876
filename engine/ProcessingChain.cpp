// The signal chain: per channel a dry path delayed by the rotator's latency, the main band rotator
// crossfaded against it, two delayed and detuned voices, a look-ahead limiter and a fixed gain.
#include "ProcessingChain.h"

#include "ChainMaths.h"
#include "VectorOps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarnquill
{

namespace
{
    float decibelsToGain (float decibels)
    {
        return (float) std::pow (10.0, (double) decibels * 0.05);
    }

    // Input the rotators can take: NaN, infinities and subnormals become 0, and finite samples are
    // held within +-2^20 (120 dB above full scale) so that no FFT sum overflows. One bad sample thus
    // never poisons the rotators' phase sums or the delay lines for the rest of the instance's life.
    void sanitise (float* samples, int numSamples) noexcept
    {
        constexpr float limit = 1048576.0f;
        constexpr float smallest = std::numeric_limits<float>::min();

        for (int i = 0; i < numSamples; ++i)
        {
            const float x = samples[i];
            const float magnitude = std::abs (x);

            if (magnitude >= smallest && magnitude <= limit)
                continue;

            samples[i] = (magnitude > limit && magnitude <= std::numeric_limits<float>::max())
                             ? std::copysign (limit, x)
                             : 0.0f;
        }
    }
}

const float ProcessingChain::rotatorGain = decibelsToGain (-3.49f);
const float ProcessingChain::outputGain = decibelsToGain (-0.01f);

bool ProcessingChain::prepare (double sampleRate, int maximumBlockSize)
{
    // The rotators need a rate of at least 1 Hz and keep 30 seconds of input each; a rate outside
    // 1 Hz to 1 MHz (no host offers more than 768 kHz) keeps the current set of objects.
    if (! (sampleRate >= 1.0 && sampleRate <= 1.0e6))
        return false;

    const auto integerRate = (std::uint32_t) sampleRate;
    const int voiceDelayLength = (int) (sampleRate * 3.0);

    for (size_t c = 0; c < 2; ++c)
    {
        mainRotators[c] = std::make_shared<PVOC::Rotate> (fftSize, integerRate);
        upperRotators[c] = std::make_shared<PVOC::Rotate> (fftSize, integerRate);
        lowerRotators[c] = std::make_shared<PVOC::Rotate> (fftSize, integerRate);

        upperDelays[c] = std::make_shared<FractionalDelay> (voiceDelayLength);
        upperDelays[c]->setGlideTime (sampleRate, 0.333f);
        lowerDelays[c] = std::make_shared<FractionalDelay> (voiceDelayLength);
        lowerDelays[c]->setGlideTime (sampleRate, 0.333f);

        aetherMix[c].setSmoothingTime (sampleRate, 0.01f);
        aetherMix[c].snapToTarget();
        wetMix[c].setSmoothingTime (sampleRate, 0.2f);
        wetMix[c].snapToTarget();

        limiters[c] = std::make_shared<Limiter> (sampleRate, limiterRingSize);
        limiters[c]->reset();

        // A one-sample time constant: the float nearest 1 - e^-1.
        dryDelays[c] = std::make_shared<BasicDelay> (32768);
        dryDelays[c]->setGlideCoefficient ((float) (1.0 - std::exp (-1.0)));
        dryDelays[c]->setDelay ((float) mainRotators[c]->getLatency());
        dryDelays[c]->reset();
    }

    // Longer blocks are processed in slices of this size, so the scratch copies need at least one sample.
    const auto scratchSize = (size_t) std::max (maximumBlockSize, 1);
    dryBuffer.resize (scratchSize, 0.0f);
    upperVoiceBuffer.resize (scratchSize, 0.0f);
    lowerVoiceBuffer.resize (scratchSize, 0.0f);

    return true;
}

int ProcessingChain::getLatency() const
{
    return mainRotators[0]->getLatency() + limiters[0]->getLatency();
}

int ProcessingChain::getMaximumBlockSize() const noexcept
{
    return (int) std::min<size_t> (dryBuffer.size(), PVOC::Rotate::maxBlockSize (fftSize));
}

void ProcessingChain::processChannel (int channel, float* samples, int numSamples, const ChainSettings& settings)
{
    sanitise (samples, numSamples);

    const auto c = (size_t) channel;
    const auto length = (std::uint32_t) numSamples;
    float* upperVoice = upperVoiceBuffer.data();
    float* lowerVoice = lowerVoiceBuffer.data();
    float* dry = dryBuffer.data();

    vec::copy (samples, upperVoice, numSamples);
    vec::copy (samples, lowerVoice, numSamples);
    vec::copy (samples, dry, numSamples);

    auto& dryDelay = *dryDelays[c];
    for (int i = 0; i < numSamples; ++i)
        dry[i] = dryDelay.processSample (dry[i]);

    wetMix[c].setTarget (ChainMaths::fadeTarget (settings.tooth));
    const float mainPitch = ChainMaths::pitchFactor (settings.tooth);

    auto& mainRotator = *mainRotators[c];
    mainRotator.pitchFactor = mainPitch;
    mainRotator.numBands = settings.cage;
    mainRotator.process (length, samples);

    vec::multiplyByConstant (rotatorGain, samples, numSamples);

    auto& fade = wetMix[c];
    for (int i = 0; i < numSamples; ++i)
    {
        const float wet = fade.step();
        samples[i] = (1.0f - wet) * dry[i] + wet * samples[i];
    }

    const float aetherAmount = ChainMaths::aetherAmount (settings.aether);
    const float upperVoiceDelay = ChainMaths::voiceDelay (aetherAmount, settings.aspect, settings.voiceDelayRate);

    auto& upperDelay = *upperDelays[c];
    auto& lowerDelay = *lowerDelays[c];
    upperDelay.setDelay (upperVoiceDelay);
    lowerDelay.setDelay (2.0f * upperVoiceDelay);

    for (int i = 0; i < numSamples; ++i)
        upperVoice[i] = upperDelay.processSample (upperVoice[i]);
    for (int i = 0; i < numSamples; ++i)
        lowerVoice[i] = lowerDelay.processSample (lowerVoice[i]);

    const float pitchSpread = ChainMaths::pitchSpread (aetherAmount, settings.focus);

    auto& upperRotator = *upperRotators[c];
    upperRotator.pitchFactor = mainPitch + pitchSpread;
    upperRotator.numBands = settings.cage;
    upperRotator.process (length, upperVoice);

    auto& lowerRotator = *lowerRotators[c];
    lowerRotator.pitchFactor = mainPitch - pitchSpread;
    lowerRotator.numBands = settings.cage;
    lowerRotator.process (length, lowerVoice);

    auto& voiceLevel = aetherMix[c];
    voiceLevel.setTarget (ChainMaths::voiceLevel (aetherAmount));

    auto& limiter = *limiters[c];
    for (int i = 0; i < numSamples; ++i)
    {
        const float level = voiceLevel.step();
        const float mixed = (upperVoice[i] + lowerVoice[i]) * level + samples[i];
        samples[i] = limiter.processSample (mixed) * outputGain;
    }
}

}   // namespace tarnquill
