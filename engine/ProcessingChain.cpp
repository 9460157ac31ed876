// The processor's signal chain: per channel a dry path delayed by the rotator's latency, the main band
// rotator crossfaded against it, two delayed and detuned voices, a look-ahead limiter and a fixed gain.
#include "TarnquillAudioProcessor.h"

#include "ChainMaths.h"
#include "VectorOps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
    float decibelsToGain (float decibels)
    {
        return (float) std::pow (10.0, (double) decibels * 0.05);
    }

    // The current plain value, confined to the parameter's range (a NaN reads as the range's start).
    float confined (const juce::AudioParameterFloat& parameter) noexcept
    {
        const float value = parameter.get();
        const auto& range = parameter.range;

        if (! (value >= range.start))
            return range.start;

        return value > range.end ? range.end : value;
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

const float TarnquillAudioProcessor::rotatorGain = decibelsToGain (-3.49f);
const float TarnquillAudioProcessor::outputGain = decibelsToGain (-0.01f);

void TarnquillAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // The rotators need a rate of at least 1 Hz and keep 30 seconds of input each; a rate outside
    // 1 Hz to 1 MHz (no host offers more than 768 kHz) keeps the current set of objects.
    if (! (sampleRate >= 1.0 && sampleRate <= 1.0e6))
        return;

    const auto integerRate = (std::uint32_t) sampleRate;
    const int voiceDelayLength = (int) (sampleRate * 3.0);

    for (size_t c = 0; c < 2; ++c)
    {
        mainRotators[c] = std::make_shared<PVOC::Rotate> (fftSize, integerRate);
        upperRotators[c] = std::make_shared<PVOC::Rotate> (fftSize, integerRate);
        lowerRotators[c] = std::make_shared<PVOC::Rotate> (fftSize, integerRate);

        upperDelays[c] = std::make_shared<FractionalDelay> (voiceDelayLength);
        upperDelays[c]->delay.setSmoothingTime (sampleRate, 0.333f);
        lowerDelays[c] = std::make_shared<FractionalDelay> (voiceDelayLength);
        lowerDelays[c]->delay.setSmoothingTime (sampleRate, 0.333f);

        aetherMix[c].setSmoothingTime (sampleRate, 0.01f);
        aetherMix[c].snapToTarget();
        wetMix[c].setSmoothingTime (sampleRate, 0.2f);
        wetMix[c].snapToTarget();

        limiters[c] = std::make_shared<Limiter> (sampleRate, limiterRingSize);
        limiters[c]->reset();

        // A one-sample time constant: the float nearest 1 - e^-1.
        dryDelays[c] = std::make_shared<BasicDelay> (32768);
        dryDelays[c]->delay.coefficient = (float) (1.0 - std::exp (-1.0));
        dryDelays[c]->setDelay ((float) mainRotators[c]->getLatency());
        dryDelays[c]->reset();
    }

    // Longer blocks are processed in slices of this size, so the scratch copies need at least one sample.
    const auto scratchSize = (size_t) std::max (maximumExpectedSamplesPerBlock, 1);
    dryBuffer.resize (scratchSize, 0.0f);
    upperVoiceBuffer.resize (scratchSize, 0.0f);
    lowerVoiceBuffer.resize (scratchSize, 0.0f);

    setLatencySamples (mainRotators[0]->getLatency() + std::min (limiters[0]->lookahead, limiters[0]->bufferSize));
}

void TarnquillAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    const int numInputs = getTotalNumInputChannels();

    for (int c = numInputs; c < getTotalNumOutputChannels(); ++c)
        buffer.clear (c, 0, numSamples);

    // Never prepared: nothing to process with, so the block comes out silent.
    if (mainRotators[0] == nullptr)
    {
        buffer.clear();
        return;
    }

    const int numChannels = std::min ({ numInputs, buffer.getNumChannels(), 2 });

    // Blocks longer than the scratch copies or than a rotator takes in one call run in slices;
    // every stage is causal and sample by sample, so the output is the same as in one piece.
    const int sliceLimit = (int) std::min<size_t> (dryBuffer.size(), PVOC::Rotate::maxBlockSize (fftSize));
    int start = 0;

    do
    {
        const int length = std::min (sliceLimit, numSamples - start);
        processSlice (buffer, numChannels, start, length);
        start += length;
    }
    while (start < numSamples);
}

void TarnquillAudioProcessor::processSlice (juce::AudioBuffer<float>& buffer, int numChannels, int start, int length)
{
    for (int c = 0; c < numChannels; ++c)
    {
        float* samples = buffer.getWritePointer (c) + start;
        sanitise (samples, length);
        processChannel (c, samples, (std::uint32_t) length);
    }
}

void TarnquillAudioProcessor::processChannel (int channel, float* x, std::uint32_t n)
{
    const auto c = (size_t) channel;
    float* upper = upperVoiceBuffer.data();
    float* lower = lowerVoiceBuffer.data();
    float* dry = dryBuffer.data();

    vec::copy (x, upper, (int) n);
    vec::copy (x, lower, (int) n);
    vec::copy (x, dry, (int) n);

    auto& dryDelay = *dryDelays[c];
    for (std::uint32_t j = 0; j < n; ++j)
        dry[j] = dryDelay.processSample (dry[j]);

    const float tooth = confined (*toothParam);
    wetMix[c].setTarget (ChainMaths::fadeTarget (tooth));
    const float g = ChainMaths::pitchFactor (tooth);

    auto& mainRotator = *mainRotators[c];
    mainRotator.pitchFactor = g;
    mainRotator.numBands = confined (*cageParam);
    mainRotator.process (n, x);

    vec::multiplyByConstant (rotatorGain, x, (int) n);

    auto& fade = wetMix[c];
    for (std::uint32_t j = 0; j < n; ++j)
    {
        const float m = fade.step();
        x[j] = (1.0f - m) * dry[j] + m * x[j];
    }

    const float a = ChainMaths::aetherAmount (confined (*aetherParam));
    const float o = ChainMaths::voiceDelay (a, confined (*aspectParam), getSampleRate());

    auto& upperDelay = *upperDelays[c];
    auto& lowerDelay = *lowerDelays[c];
    upperDelay.setDelay (o);
    lowerDelay.setDelay (2.0f * o);

    for (std::uint32_t j = 0; j < n; ++j)
        upper[j] = upperDelay.processSample (upper[j]);
    for (std::uint32_t j = 0; j < n; ++j)
        lower[j] = lowerDelay.processSample (lower[j]);

    const float d = ChainMaths::pitchSpread (a, confined (*focusParam));

    auto& upperRotator = *upperRotators[c];
    upperRotator.pitchFactor = g + d;
    upperRotator.numBands = confined (*cageParam);
    upperRotator.process (n, upper);

    auto& lowerRotator = *lowerRotators[c];
    lowerRotator.pitchFactor = g - d;
    lowerRotator.numBands = confined (*cageParam);
    lowerRotator.process (n, lower);

    auto& level = aetherMix[c];
    level.setTarget (ChainMaths::voiceLevel (a));

    auto& limiter = *limiters[c];
    for (std::uint32_t j = 0; j < n; ++j)
    {
        const float w = level.step();
        const float s = (upper[j] + lower[j]) * w + x[j];
        x[j] = limiter.processSample (s) * outputGain;
    }
}
