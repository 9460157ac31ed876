#pragma once

#include "SavedStateText.h"

#include <juce_core/juce_core.h>

#include <optional>

// The processor's saved state: one line of XML text, <TARNQUILL_XML Tooth=".." Cage=".." Aether=".."
// Focus=".." Aspect=".."/>, framed as JUCE frames XML state (magic 0x21324356, the text's length,
// the text, a zero byte), the same block in every plug-in format.
namespace tarnquill::SavedState
{
// Replaces the contents of destination with the framed block.
void write (const Values& values, juce::MemoryBlock& destination);

// The values of a block, read strictly (StateBlockReader): nothing when the frame is refused, the
// text is not one well-formed element or its tag (compared without regard to case) is another;
// an absent attribute reads as 0, text after a leading number is ignored.
std::optional<Values> read (const void* data, int sizeInBytes);
}
