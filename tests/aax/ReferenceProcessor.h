/*
 * Wraps the processor from createPluginFilter with a fixed mono or stereo layout, so tests can set
 * normalised parameters, prepare it, process channel-major vectors in place and read its latency
 * and saved state. The constructor sets the bus layout once, and prepare gives the rate and size
 * details before prepareToPlay, as a host does.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// The plug-in's processor linked directly into the test: the reference that the module's output,
// latency and state are compared with.
class ReferenceProcessor
{
public:
    // Any channel count other than 1 gets a stereo layout.
    explicit ReferenceProcessor (int numChannels)
        : processor (createPluginFilter()), channels (numChannels)
    {
        const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        processor->setBusesLayout (layout);
    }

    void setParameter (int index, float normalisedValue)
    {
        processor->getParameters()[index]->setValue (normalisedValue);
    }

    void prepare (double sampleRate, int maxBlockSize)
    {
        // The details are set first so the processor already sees this rate and size during
        // prepareToPlay.
        processor->setRateAndBufferSizeDetails (sampleRate, maxBlockSize);
        processor->prepareToPlay (sampleRate, maxBlockSize);
    }

    // Processes channel-major samples [channel][offset .. offset + numSamples) in place.
    void process (std::vector<std::vector<float>>& audio, int offset, int numSamples, bool bypassed = false)
    {
        std::vector<float*> pointers;

        for (auto& channel : audio)
            pointers.push_back (channel.data() + offset);

        // The buffer refers to the vectors' memory, so processing writes straight into audio.
        // audio needs at least `channels` vectors, each holding offset + numSamples samples.
        juce::AudioBuffer<float> buffer (pointers.data(), channels, numSamples);
        juce::MidiBuffer midi;

        if (bypassed)
            processor->processBlockBypassed (buffer, midi);
        else
            processor->processBlock (buffer, midi);
    }

    int getLatencySamples() const { return processor->getLatencySamples(); }

    // Copies the bytes that getStateInformation wrote, so states can be compared with ==.
    std::vector<uint8_t> state() const
    {
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        const auto* bytes = static_cast<const uint8_t*> (block.getData());
        return std::vector<uint8_t> (bytes, bytes + block.getSize());
    }

    juce::AudioProcessor& get() { return *processor; }

private:
    std::unique_ptr<juce::AudioProcessor> processor;
    int channels;
};
