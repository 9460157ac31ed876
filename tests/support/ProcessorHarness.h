#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// Driving a juce::AudioProcessor as a host or a format wrapper does: the buses, the preparation and
// blocks of audio. For the processor linked directly and for the built module loaded as a plug-in.

// One input and one output bus with the given channel sets.
inline juce::AudioProcessor::BusesLayout busesLayout (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (output);
    return layout;
}

// Mono in and out for one channel, stereo in and out otherwise.
inline juce::AudioProcessor::BusesLayout monoOrStereoLayout (int numChannels)
{
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    return busesLayout (set, set);
}

// The rate and the largest block, then prepareToPlay, in the order the wrappers use.
inline void prepareForPlaying (juce::AudioProcessor& processor, double sampleRate, int blockSize)
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

// A buffer over the samples [offset, offset + numSamples) of every channel, without copying them.
inline juce::AudioBuffer<float> bufferOver (std::vector<std::vector<float>>& channels, int offset, int numSamples)
{
    std::vector<float*> pointers;

    for (auto& channel : channels)
        pointers.push_back (channel.data() + offset);

    return juce::AudioBuffer<float> (pointers.data(), (int) pointers.size(), numSamples);
}

// Processes the whole signal in place, blockSize samples per call (the last call may be shorter).
inline void processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& signal, int blockSize)
{
    juce::MidiBuffer midi;

    for (int start = 0; start < signal.getNumSamples(); start += blockSize)
    {
        const int length = juce::jmin (blockSize, signal.getNumSamples() - start);
        juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), signal.getNumChannels(), start, length);
        processor.processBlock (block, midi);
    }
}
