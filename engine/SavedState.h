#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

// The processor's saved state: one line of XML text, <TARNQUILL_XML Tooth=".." Cage=".." Aether=".."
// Focus=".." Aspect=".."/>, framed as JUCE frames XML state (magic 0x21324356, the text's length,
// the text, a zero byte), the same block in every plug-in format.
namespace SavedState
{
    // The five plain values, in the order the element holds them.
    struct Values
    {
        double tooth = 0.0, cage = 0.0, aether = 0.0, focus = 0.0, aspect = 0.0;
    };

    // A number as the element holds it: general notation with 20 significant digits ("16", "12.5",
    // "0.30000001192092895508", "9.9999997473787516356e-06"), independent of the C locale.
    std::string formatNumber (double value);

    // The element's text, without declaration, line breaks or indentation.
    std::string elementText (const Values& values);

    // Replaces the contents of destination with the framed block.
    void write (const Values& values, juce::MemoryBlock& destination);

    // The values of a block, read as JUCE reads XML state: nothing when the block is refused, its text
    // does not parse or its tag (compared without regard to case) is another; an absent attribute
    // reads as 0, text after a leading number is ignored.
    std::optional<Values> read (const void* data, int sizeInBytes);
}
