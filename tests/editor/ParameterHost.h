/*
 * Lets editor tests see what a control sends to its parameter. The constructor hands one
 * AudioParameterFloat to the processor and listens to it, and the two listener callbacks append to
 * events in arrival order. Tests compare that record with lists built from begin, end and value.
 * setFromHost changes the value without any listener being called, and the remaining processor
 * overrides are empty stubs that make the class constructible.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <ostream>
#include <string>
#include <vector>

// A processor with one float parameter, and a record of what reaches the host from it: gestures
// as "begin" and "end", notified values as their normalised number.
class ParameterHost : public juce::AudioProcessor,
                      private juce::AudioProcessorParameter::Listener
{
public:
    struct Event
    {
        std::string kind;   // "begin", "end" or "value"
        float value = 0.0f;
        // Values compare exactly, so an expected value event must carry the same normalised float,
        // which tests get from convertTo0to1.
        bool operator== (const Event& other) const { return kind == other.kind && value == other.value; }
    };

    ParameterHost (const juce::String& name, float minimum, float maximum, float defaultValue)
    {
        auto owned = std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { name, 1 }, name,
                                                                  juce::NormalisableRange<float> (minimum, maximum),
                                                                  defaultValue);
        // The raw pointer is taken before release, because once addParameter has it the processor
        // owns and deletes the parameter.
        parameter = owned.get();
        addParameter (owned.release());
        parameter->addListener (this);
    }

    // The derived destructor body runs before the base processor destroys its parameters, so the
    // listener is removed while the parameter still exists.
    ~ParameterHost() override { parameter->removeListener (this); }

    // What a host's automation does: the value changes and nobody is told.
    void setFromHost (float plainValue)
    {
        // convertTo0to1 maps the plain value into the 0 to 1 range setValue takes; for example, 40
        // on a range of 1 to 64 becomes 39/63.
        static_cast<juce::AudioProcessorParameter*> (parameter)->setValue (parameter->convertTo0to1 (plainValue));
    }

    static Event begin() { return { "begin", 0.0f }; }
    static Event end() { return { "end", 0.0f }; }
    static Event value (float v) { return { "value", v }; }

    // Not owning: the processor deletes it, so it is valid only while this host lives.
    juce::AudioParameterFloat* parameter = nullptr;
    std::vector<Event> events;

    using juce::AudioProcessor::processBlock;

    const juce::String getName() const override { return "ParameterHost"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    // newValue is already normalised, so value events hold 0 to 1 numbers rather than plain
    // values.
    void parameterValueChanged (int, float newValue) override { events.push_back (value (newValue)); }
    void parameterGestureChanged (int, bool starting) override { events.push_back (starting ? begin() : end()); }
};

// Google Test uses this to print events in failure messages; the number is shown only for value
// events, since begin and end carry no meaningful value.
inline void PrintTo (const ParameterHost::Event& e, std::ostream* os)
{
    *os << e.kind;
    if (e.kind == "value")
        *os << " " << e.value;
}
