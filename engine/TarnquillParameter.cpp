#include "TarnquillParameter.h"

#include <cmath>

namespace tarnquill
{

namespace
{
    // JUCE passes every plain value through the range's snapping function, on the way to and from
    // the normalised form. Ours confines it to the range and maps a NaN or infinity to the current
    // value, so that setting one changes nothing. (JUCE limits a normalised value to 0..1 before
    // that, so a normalised infinity lands on an end of the range.)
    juce::NormalisableRange<float> confiningRange (float minimum, float maximum, const juce::AudioParameterFloat* owner)
    {
        auto confine = [owner] (float start, float end, float value) {
            if (! std::isfinite (value))
                return owner->get();

            return juce::jlimit (start, end, value);
        };

        // No custom conversions: JUCE's linear float arithmetic, (v - min) / (max - min) and
        // min + (max - min) * n, is the normalisation hosts see.
        return { minimum, maximum, nullptr, nullptr, std::move (confine) };
    }
}

TarnquillParameter::TarnquillParameter (const ParameterDefinition& definition)
    : juce::AudioParameterFloat (juce::ParameterID { definition.name, 1 },
                                 definition.name,
                                 juce::NormalisableRange<float> (definition.minimum, definition.maximum),
                                 definition.defaultValue,
                                 juce::AudioParameterFloatAttributes().withStringFromValueFunction (textForValue))
{
    range = confiningRange (definition.minimum, definition.maximum, this);
}

juce::String TarnquillParameter::textForValue (float plainValue, int maximumLength)
{
    juce::String text (plainValue, 2);
    return maximumLength > 0 ? text.substring (0, maximumLength) : text;
}

}   // namespace tarnquill
