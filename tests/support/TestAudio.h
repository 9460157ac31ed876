#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

// Signals and checks shared by the tests that drive the processor directly and those that load the
// built module.

// Uniform noise in [-amplitude, amplitude], the same for the same seed.
inline juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, float amplitude, juce::int64 seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> signal (numChannels, numSamples);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            signal.setSample (c, i, amplitude * (random.nextFloat() * 2.0f - 1.0f));

    return signal;
}

// True when every sample is a finite normal number or zero.
inline bool isClean (const juce::AudioBuffer<float>& signal)
{
    for (int c = 0; c < signal.getNumChannels(); ++c)
        for (int i = 0; i < signal.getNumSamples(); ++i)
        {
            const auto kind = std::fpclassify (signal.getSample (c, i));
            if (kind != FP_NORMAL && kind != FP_ZERO)
                return false;
        }

    return true;
}
