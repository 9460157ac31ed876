/*
 * Declares the plug-in's processor, which the host drives through the overrides. processBlock cuts
 * each block into slices for the chain, using settings built from the five parameters. The saved
 * state is written from, and read back into, those parameters' values. The parameter objects are
 * added to the base class in the constructor, which then owns them for the processor's lifetime.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ProcessingChain.h"

namespace tarnquill
{

// The plug-in's audio processor: two buses (mono or stereo, input equal to output), five parameters,
// the processing chain they drive, and the saved state.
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
    using juce::AudioProcessor::processBlock;   // the double overload stays JUCE's (never called: float only)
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

    // Each pointer is set once by the constructor and points at a parameter owned by the base
    // class.
    juce::AudioParameterFloat* toothParam = nullptr;
    juce::AudioParameterFloat* cageParam = nullptr;
    juce::AudioParameterFloat* aetherParam = nullptr;
    juce::AudioParameterFloat* focusParam = nullptr;
    juce::AudioParameterFloat* aspectParam = nullptr;
    bool showHelp = false;

private:
    // Processes one slice through the chain for each of the first numChannels channels, starting
    // at sample start. A slice is never longer than the chain's maximum block size.
    void processSlice (juce::AudioBuffer<float>& buffer, int numChannels, int start, int length);
    // Called once per channel of each slice, so a parameter change made mid-block is picked up at
    // the next channel.
    ChainSettings currentSettings() const;

    ProcessingChain chain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnquillAudioProcessor)
};

}   // namespace tarnquill
