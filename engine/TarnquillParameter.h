#pragma once

#include "ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tarnquill
{

// One of the processor's five continuous parameters: a linear range without snapping, shown as its
// plain value with two decimals. Every value a host, the editor or a loaded state sets is confined
// to the range, and a non-finite one leaves the value as it was, so the engine only ever sees the
// values it is built for.
class TarnquillParameter : public juce::AudioParameterFloat
{
public:
    explicit TarnquillParameter (const ParameterDefinition& definition);

    // The text a host shows: the plain value with exactly two decimals and no unit.
    static juce::String textForValue (float plainValue, int maximumLength);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnquillParameter)
};

}   // namespace tarnquill
