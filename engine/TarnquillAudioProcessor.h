#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "DelayLine.h"
#include "Limiter.h"
#include "OnePoleSmoother.h"
#include "PVOCRotate.h"

#include <array>
#include <memory>
#include <vector>

// The plug-in's audio processor: two buses (mono or stereo, input equal to output), five parameters,
// the per-channel band rotators, delay lines, smoothers and limiters of the processing chain, and the
// saved state.
class TarnquillAudioProcessor : public juce::AudioProcessor
{
public:
    TarnquillAudioProcessor();
    ~TarnquillAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void reset() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock; // the double overload stays JUCE's (never called: float only)
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioParameterFloat* toothParam = nullptr;
    juce::AudioParameterFloat* cageParam = nullptr;
    juce::AudioParameterFloat* aetherParam = nullptr;
    juce::AudioParameterFloat* focusParam = nullptr;
    juce::AudioParameterFloat* aspectParam = nullptr;
    bool showHelp = false;

    // Fixed gains of the chain: the main rotator's output (-3.49 dB offsets its overlap-add gain)
    // and every limiter output sample (-0.01 dB).
    static const float rotatorGain;
    static const float outputGain;

    // FFT size of every band rotator and the limiters' ring.
    static constexpr std::uint32_t fftSize = 4096;
    static constexpr int limiterRingSize = 128;

private:
    template <typename Object>
    using ChannelSlots = std::array<std::shared_ptr<Object>, 2>;

    void processSlice (juce::AudioBuffer<float>& buffer, int numChannels, int start, int length);
    void processChannel (int channel, float* samples, std::uint32_t length);

    std::vector<float> upperVoiceBuffer;
    std::vector<float> lowerVoiceBuffer;
    std::vector<float> dryBuffer;
    ChannelSlots<PVOC::Rotate> mainRotators;
    ChannelSlots<PVOC::Rotate> upperRotators;
    ChannelSlots<PVOC::Rotate> lowerRotators;
    ChannelSlots<FractionalDelay> upperDelays;
    ChannelSlots<FractionalDelay> lowerDelays;
    std::array<OnePoleSmoother, 2> aetherMix;
    std::array<OnePoleSmoother, 2> wetMix;
    ChannelSlots<Limiter> limiters;
    ChannelSlots<BasicDelay> dryDelays;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnquillAudioProcessor)
};
