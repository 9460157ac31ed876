#include "TarnquillAudioProcessor.h"
#include "TarnquillAudioProcessorEditor.h"

#include "SavedState.h"
#include "TarnquillParameter.h"

#include <cmath>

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
void TarnquillAudioProcessor::releaseResources() {}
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
    auto assign = [] (juce::AudioParameterFloat& parameter, double stored)
    {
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

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TarnquillAudioProcessor();
}
