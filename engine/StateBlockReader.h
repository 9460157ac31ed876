#pragma once

#include "SavedStateFormat.h"

#include <cstddef>
#include <optional>
#include <string_view>

// A strict reader for saved state blocks, without JUCE: the framing JUCE uses for XML state around
// one element <TARNQUILL_XML Tooth=".." Cage=".." Aether=".." Focus=".." Aspect=".."/>.
//
// The frame is accepted when the block is longer than 8 bytes, begins with the magic 0x21324356
// and holds a positive length L; the text is the min (L, size - 8) bytes after the head, up to the
// first zero byte. The text must be well-formed UTF-8 of at most maxTextBytes bytes holding, after
// optional white space and an optional <?xml ...?> declaration, exactly one element whose tag reads
// TARNQUILL_XML in any case, with quoted attributes and no content but white space, then nothing
// but white space. Anything else (comments, document types, processing instructions, CDATA,
// children, text, entities other than XML's five and character references) refuses the block.
namespace tarnquill::StateBlockReader
{
constexpr size_t maxTextBytes = 64 * 1024;

// The values of a block, or nothing when it is refused. For each value the first attribute of
// exactly its name counts, read as JUCE's String::getDoubleValue reads a number; an absent one
// reads as 0.
std::optional<SavedState::Values> read (const void* data, int sizeInBytes);

// The same for the text alone, without the frame.
std::optional<SavedState::Values> readText (std::string_view text);
}
