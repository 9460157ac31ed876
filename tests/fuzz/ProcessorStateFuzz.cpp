// Fuzzes the processor's saved state as a host hands it over: after any block every parameter is
// finite and inside its range, a short block of audio comes out finite, and the state the processor
// then writes reads back to the same bytes.
#include "TarnquillAudioProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

using namespace tarnquill;

namespace
{
constexpr double sampleRate = 8000.0;
constexpr int blockSize = 32;

[[noreturn]] void fail (const char* what)
{
    std::fprintf (stderr, "processor state: %s\n", what);
    std::abort();
}

std::unique_ptr<TarnquillAudioProcessor> preparedProcessor()
{
    auto processor = std::make_unique<TarnquillAudioProcessor>();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    processor->setBusesLayout (layout);
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

const juce::MemoryBlock& defaultState()
{
    static const juce::MemoryBlock block = [] {
        juce::MemoryBlock written;
        TarnquillAudioProcessor().getStateInformation (written);
        return written;
    }();
    return block;
}

void checkParameters (TarnquillAudioProcessor& processor)
{
    for (auto* parameter : { processor.toothParam, processor.cageParam, processor.aetherParam,
                             processor.focusParam, processor.aspectParam })
    {
        const auto value = parameter->get();
        const auto& range = parameter->getNormalisableRange();

        if (! std::isfinite (value) || value < range.start || value > range.end)
            fail ("a parameter is outside its range");
    }
}

void checkProcessing (TarnquillAudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (channel, i, (float) std::sin (0.3 * i + channel) * 0.8f);

    processor.processBlock (buffer, midi);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                fail ("the output is not finite");
}

void checkRoundTrip (TarnquillAudioProcessor& processor)
{
    juce::MemoryBlock written, rewritten;
    processor.getStateInformation (written);
    processor.setStateInformation (written.getData(), (int) written.getSize());
    processor.getStateInformation (rewritten);

    if (written != rewritten)
        fail ("the state written after loading does not read back to the same bytes");
}
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    // One processor for every input: preparing a new one costs about 140 ms under the sanitizers
    // (it fills the rotators' 30-second histories), which would hold the target to a few inputs a
    // second. Each input starts from the default parameters, so the range and round-trip checks
    // depend on that input alone; the audio history carries over, so the output check covers one
    // long run through every state the fuzzer loads.
    static const auto processor = preparedProcessor();
    processor->setStateInformation (defaultState().getData(), (int) defaultState().getSize());

    processor->setStateInformation (data, (int) size);
    checkParameters (*processor);
    checkProcessing (*processor);
    checkRoundTrip (*processor);
    return 0;
}
