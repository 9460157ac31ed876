#pragma once

#include "PluginHosting.h"

#include <gtest/gtest.h>

// The module under test, as the build made it.
inline juce::File builtModule()
{
    return juce::File (TARNQUILL_VST3_BUNDLE);
}

// One instance of the built module, loaded through JUCE's VST3 hosting.
inline std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (double sampleRate = 44100.0, int blockSize = 512)
{
    juce::String error;
    auto plugin = PluginHosting::loadVST3 (builtModule(), sampleRate, blockSize, error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

// The five parameters of the plug-in, in their order (the VST3 controller adds its own after them).
inline juce::Array<juce::AudioProcessorParameter*> tarnquillParameters (juce::AudioPluginInstance& plugin)
{
    juce::Array<juce::AudioProcessorParameter*> parameters;
    for (auto* name : { "Tooth", "Cage", "Aether", "Aether: Focus", "Aether: Aspect" })
        parameters.add (PluginHosting::findParameter (plugin, name));
    return parameters;
}

inline juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, float amplitude, juce::int64 seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> signal (numChannels, numSamples);
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            signal.setSample (c, i, amplitude * (random.nextFloat() * 2.0f - 1.0f));
    return signal;
}

inline void processInBlocks (juce::AudioProcessor& plugin, juce::AudioBuffer<float>& signal, int blockSize)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < signal.getNumSamples(); start += blockSize)
    {
        const int length = juce::jmin (blockSize, signal.getNumSamples() - start);
        juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), signal.getNumChannels(), start, length);
        plugin.processBlock (block, midi);
    }
}
