#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Provisional processor: declares the buses and the five parameters and passes audio through.
class TarnquillAudioProcessor : public juce::AudioProcessor
{
public:
    TarnquillAudioProcessor();
    ~TarnquillAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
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

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnquillAudioProcessor)
};
