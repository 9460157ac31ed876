#pragma once

#include "TarnquillAAX.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

namespace tarnquill::aax
{

// One plug-in instance: the processor, run in the stem formats of one component, with the
// host's controller. The calls mirror the class factory's in TarnquillAAX.h.
class AAXInstance final : private juce::AudioProcessorListener
{
public:
    AAXInstance (const TqAAXComponent& component, const TqAAXController& controller);
    ~AAXInstance() override;

    // False when the processor refused the component's stem formats.
    bool isUsable() const noexcept { return usable; }

    const juce::AudioProcessor& getProcessor() const noexcept { return *processor; }

    TqAAXResult prepare (double sampleRate, int maxBlockSize);
    TqAAXResult process (const float* const* inputs, float* const* outputs, int numSamples);

    void setBypassed (bool shouldBeBypassed) noexcept { bypassed = shouldBeBypassed; }
    bool isBypassed() const noexcept { return bypassed; }

    int getNumParameters() const;
    TqAAXResult getParameter (int index, double& normalisedValue) const;
    TqAAXResult setParameter (int index, double normalisedValue);

    TqAAXResult getChunkSize (uint32_t chunkID, uint32_t& size) const;
    TqAAXResult getChunk (uint32_t chunkID, void* data, uint32_t capacity, uint32_t& size) const;
    TqAAXResult setChunk (uint32_t chunkID, const void* data, uint32_t size);

    // Message thread. The plug-in's editor as the instance's view; see openView in TarnquillAAX.h.
    TqAAXResult openView (void* parentWindow, int& width, int& height);
    TqAAXResult closeView();

    // Instances alive in this module, for ACFCanUnloadNow.
    static int getNumLiveInstances() noexcept { return LiveCount::numLive; }

private:
    void reportLatency();
    void deleteEditor();
    void prepareProcessor (double rate, int blockSize);

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override;

    // Counts the instance from the start of its construction to the end of its destruction.
    struct LiveCount
    {
        LiveCount() noexcept { ++numLive; }
        ~LiveCount() { --numLive; }
        static std::atomic<int> numLive;
    };

    LiveCount liveCount;

    // JUCE's GUI support stays up while the instance lives, so it outlives the processor.
    juce::ScopedJuceInitialiser_GUI guiSupport;
    std::unique_ptr<juce::AudioProcessor> processor;

    // Message thread; goes before the processor, which it refers to.
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    const TqAAXController controller;
    const int numInputs, numOutputs;
    bool usable = false;

    // Guarded by the processor's callback lock.
    bool prepared = false;
    double sampleRate = 0.0;
    int lastBlockSize = 0;
    int preparedBlockSize = 0;
    juce::MidiBuffer midi;

    std::atomic<bool> bypassed { false };

    JUCE_DECLARE_NON_COPYABLE (AAXInstance)
};

}   // namespace tarnquill::aax
