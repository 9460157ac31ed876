#include "TarnquillAudioProcessor.h"
#include "TarnquillAudioProcessorEditor.h"

#include "ProcessingStopped.h"
#include "SavedState.h"
#include "TarnquillParameter.h"

#include <algorithm>
#include <cmath>

namespace tarnquill
{

namespace
{
    // The current plain value, confined to the parameter's range (a NaN reads as the range's start).
    float confined (const juce::AudioParameterFloat& parameter) noexcept
    {
        const float value = parameter.get();
        const auto& range = parameter.range;

        if (! (value >= range.start))
            return range.start;

        return value > range.end ? range.end : value;
    }
}

TarnquillAudioProcessor::TarnquillAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    addParameter (toothParam = new TarnquillParameter (ParameterTable::tooth));
    addParameter (cageParam = new TarnquillParameter (ParameterTable::cage));
    addParameter (aetherParam = new TarnquillParameter (ParameterTable::aether));
    addParameter (focusParam = new TarnquillParameter (ParameterTable::focus));
    addParameter (aspectParam = new TarnquillParameter (ParameterTable::aspect));
    showHelp = false;
}

TarnquillAudioProcessor::~TarnquillAudioProcessor() = default;

const juce::String TarnquillAudioProcessor::getName() const { return "Tarnquill"; }
double TarnquillAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool TarnquillAudioProcessor::acceptsMidi() const { return false; }
bool TarnquillAudioProcessor::producesMidi() const { return false; }
juce::AudioProcessorEditor* TarnquillAudioProcessor::createEditor() { return new TarnquillAudioProcessorEditor (*this); }
bool TarnquillAudioProcessor::hasEditor() const { return true; }
int TarnquillAudioProcessor::getNumPrograms() { return 1; }
int TarnquillAudioProcessor::getCurrentProgram() { return 0; }
void TarnquillAudioProcessor::setCurrentProgram (int) {}
const juce::String TarnquillAudioProcessor::getProgramName (int) { return {}; }
void TarnquillAudioProcessor::changeProgramName (int, const juce::String&) {}

// The host has stopped processing. The delay lines, rotators and limiters keep their contents until
// the next prepareToPlay; only the module's format layer hears of it.
void TarnquillAudioProcessor::releaseResources()
{
    ProcessingStopped::notify (*this);
}

void TarnquillAudioProcessor::reset()
{
    ProcessingStopped::notify (*this);
}

void TarnquillAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    if (chain.prepare (sampleRate, maximumExpectedSamplesPerBlock))
        setLatencySamples (chain.getLatency());
}

void TarnquillAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    const int numInputs = getTotalNumInputChannels();

    for (int c = numInputs; c < getTotalNumOutputChannels(); ++c)
        buffer.clear (c, 0, numSamples);

    // Never prepared: nothing to process with, so the block comes out silent.
    if (! chain.isPrepared())
    {
        buffer.clear();
        return;
    }

    const int numChannels = std::min ({ numInputs, buffer.getNumChannels(), 2 });

    // Blocks longer than the chain takes in one call run in slices; every stage is causal and
    // sample by sample, so the output is the same as in one piece.
    const int sliceLimit = chain.getMaximumBlockSize();
    int start = 0;

    do
    {
        const int length = std::min (sliceLimit, numSamples - start);
        processSlice (buffer, numChannels, start, length);
        start += length;
    }
    while (start < numSamples);
}

void TarnquillAudioProcessor::processSlice (juce::AudioBuffer<float>& buffer, int numChannels, int start, int length)
{
    for (int c = 0; c < numChannels; ++c)
        chain.processChannel (c, buffer.getWritePointer (c) + start, length, currentSettings());
}

// The parameters are read afresh for every channel: a host may change them from another thread
// while a block is processed. The voice delays are timed at the host's current rate.
ChainSettings TarnquillAudioProcessor::currentSettings() const
{
    ChainSettings settings;
    settings.tooth = confined (*toothParam);
    settings.cage = confined (*cageParam);
    settings.aether = confined (*aetherParam);
    settings.aspect = confined (*aspectParam);
    settings.focus = confined (*focusParam);
    settings.voiceDelayRate = getSampleRate();
    return settings;
}

bool TarnquillAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

void TarnquillAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    SavedState::Values values;
    values.tooth = toothParam->get();
    values.cage = cageParam->get();
    values.aether = aetherParam->get();
    values.focus = focusParam->get();
    values.aspect = aspectParam->get();
    SavedState::write (values, destData);
}

void TarnquillAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto values = SavedState::read (data, sizeInBytes);

    if (! values)
        return;

    // A stored number outside its parameter's range is brought to the nearest end of the range;
    // a stored NaN or infinity leaves its parameter alone.
    auto assign = [] (juce::AudioParameterFloat& parameter, double stored) {
        if (! std::isfinite (stored))
            return;

        const auto& range = parameter.getNormalisableRange();
        parameter = (float) juce::jlimit ((double) range.start, (double) range.end, stored);
    };

    assign (*toothParam, values->tooth);
    assign (*cageParam, values->cage);
    assign (*aetherParam, values->aether);
    assign (*focusParam, values->focus);
    assign (*aspectParam, values->aspect);
}

}   // namespace tarnquill

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new tarnquill::TarnquillAudioProcessor();
}
