#pragma once

#include "TarnquillAudioProcessor.h"
#include "TestAudio.h"

#include <memory>

// Drives a processor as a format wrapper does: layout, rate and block size, then blocks in place.
struct EngineHarness
{
    std::unique_ptr<TarnquillAudioProcessor> processor = std::make_unique<TarnquillAudioProcessor>();

    void prepare (double sampleRate, int blockSize, int numChannels = 2)
    {
        const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        processor->setBusesLayout (layout);
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
    }

    // Processes the whole signal in place, blockSize samples per call (the last call may be shorter).
    void process (juce::AudioBuffer<float>& signal, int blockSize)
    {
        processInBlocks (*processor, signal, blockSize);
    }
};
