#include "TarnquillAudioProcessor.h"

TarnquillAudioProcessor::TarnquillAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    addParameter (toothParam = new juce::AudioParameterFloat ("Tooth", "Tooth", -135.0f, 135.0f, 0.0f));
    addParameter (cageParam = new juce::AudioParameterFloat ("Cage", "Cage", 1.0f, 64.0f, 16.0f));
    addParameter (aetherParam = new juce::AudioParameterFloat ("Aether", "Aether", 455.0f, 8008.0f, 455.0f));
    addParameter (focusParam = new juce::AudioParameterFloat ("Aether: Focus", "Aether: Focus", 0.0f, 2.0f, 1.0f));
    addParameter (aspectParam = new juce::AudioParameterFloat ("Aether: Aspect", "Aether: Aspect", 0.0f, 2.0f, 1.0f));
}

TarnquillAudioProcessor::~TarnquillAudioProcessor() = default;

const juce::String TarnquillAudioProcessor::getName() const { return "Tarnquill"; }
void TarnquillAudioProcessor::prepareToPlay (double, int) {}
void TarnquillAudioProcessor::releaseResources() {}
void TarnquillAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
double TarnquillAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool TarnquillAudioProcessor::acceptsMidi() const { return false; }
bool TarnquillAudioProcessor::producesMidi() const { return false; }
juce::AudioProcessorEditor* TarnquillAudioProcessor::createEditor() { return nullptr; }
bool TarnquillAudioProcessor::hasEditor() const { return false; }
int TarnquillAudioProcessor::getNumPrograms() { return 1; }
int TarnquillAudioProcessor::getCurrentProgram() { return 0; }
void TarnquillAudioProcessor::setCurrentProgram (int) {}
const juce::String TarnquillAudioProcessor::getProgramName (int) { return {}; }
void TarnquillAudioProcessor::changeProgramName (int, const juce::String&) {}
void TarnquillAudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void TarnquillAudioProcessor::setStateInformation (const void*, int) {}

bool TarnquillAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainInputChannelSet() == out;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TarnquillAudioProcessor();
}
