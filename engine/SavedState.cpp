/*
 * Turns the processor's values into one framed block for saving, and passes reading on to the
 * strict block reader. The layout that write produces is the same layout that read accepts.
 */
#include "SavedState.h"

#include "StateBlockReader.h"

#include <cstring>

namespace tarnquill::SavedState
{
void write (const Values& values, juce::MemoryBlock& destination)
{
    const auto text = elementText (values);
    const auto textLength = (juce::uint32) text.size();

    destination.setSize (0);
    // Shrinking to zero first and then growing with zero-fill gives exactly text + 9 bytes: 4 of
    // magic, 4 of length (which counts the text without its zero), the text, then the final zero.
    // For example, a 90-byte text gives a 99-byte block.
    destination.setSize (text.size() + 9, true);

    auto* bytes = static_cast<char*> (destination.getData());
    const auto magic = juce::ByteOrder::swapIfBigEndian ((juce::uint32) magicNumber);
    const auto length = juce::ByteOrder::swapIfBigEndian (textLength);
    std::memcpy (bytes, &magic, 4);
    std::memcpy (bytes + 4, &length, 4);
    std::memcpy (bytes + 8, text.data(), text.size());
    bytes[8 + text.size()] = 0;
}

std::optional<Values> read (const void* data, int sizeInBytes)
{
    // Hostile blocks never reach JUCE's general XML parser.
    return StateBlockReader::read (data, sizeInBytes);
}
}
