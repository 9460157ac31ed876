#pragma once

#include "ProcessorHarness.h"
#include "TarnquillAudioProcessor.h"
#include "TestAudio.h"

#include <cstdint>
#include <memory>
#include <vector>

// The plug-in's processor linked directly, driven as a format wrapper drives it: layout, rate and
// block size, then blocks in place. The reference the modules' audio, latency and state are held to.
struct EngineHarness
{
    std::unique_ptr<tarnquill::TarnquillAudioProcessor> processor = std::make_unique<tarnquill::TarnquillAudioProcessor>();

    void prepare (double sampleRate, int blockSize, int numChannels = 2)
    {
        processor->setBusesLayout (monoOrStereoLayout (numChannels));
        prepareForPlaying (*processor, sampleRate, blockSize);
    }

    // Processes the whole signal in place, blockSize samples per call (the last call may be shorter).
    void process (juce::AudioBuffer<float>& signal, int blockSize)
    {
        processInBlocks (*processor, signal, blockSize);
    }

    // Sets a parameter from a normalised value, as a host does.
    void setParameter (int index, float normalisedValue)
    {
        processor->getParameters()[index]->setValue (normalisedValue);
    }

    // The saved state, as the bytes a host stores.
    std::vector<std::uint8_t> state() const
    {
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        const auto* bytes = static_cast<const std::uint8_t*> (block.getData());
        return { bytes, bytes + block.getSize() };
    }
};
