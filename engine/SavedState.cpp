#include "SavedState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <charconv>
#include <cstring>

namespace SavedState
{
    namespace
    {
        constexpr juce::uint32 magicNumber = 0x21324356;
        constexpr const char* tagName = "TARNQUILL_XML";

        struct Attribute
        {
            const char* name;
            double Values::*value;
        };

        constexpr Attribute attributes[] = {
            { "Tooth", &Values::tooth },
            { "Cage", &Values::cage },
            { "Aether", &Values::aether },
            { "Focus", &Values::focus },
            { "Aspect", &Values::aspect },
        };
    }

    std::string formatNumber (double value)
    {
        char text[64];
        const auto result = std::to_chars (text, text + sizeof (text), value, std::chars_format::general, 20);
        return std::string (text, result.ptr);
    }

    std::string elementText (const Values& values)
    {
        std::string text = "<";
        text += tagName;

        for (const auto& attribute : attributes)
        {
            text += ' ';
            text += attribute.name;
            text += "=\"";
            text += formatNumber (values.*attribute.value);
            text += '"';
        }

        text += "/>";
        return text;
    }

    void write (const Values& values, juce::MemoryBlock& destination)
    {
        const auto text = elementText (values);
        const auto textLength = (juce::uint32) text.size();

        destination.setSize (0);
        destination.setSize (text.size() + 9, true);

        auto* bytes = static_cast<char*> (destination.getData());
        const auto magic = juce::ByteOrder::swapIfBigEndian (magicNumber);
        const auto length = juce::ByteOrder::swapIfBigEndian (textLength);
        std::memcpy (bytes, &magic, 4);
        std::memcpy (bytes + 4, &length, 4);
        std::memcpy (bytes + 8, text.data(), text.size());
        bytes[8 + text.size()] = 0;
    }

    std::optional<Values> read (const void* data, int sizeInBytes)
    {
        if (data == nullptr)
            return std::nullopt;

        // JUCE's own reader: size above 8, the magic, a positive length cut to the data present.
        const auto element = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

        if (element == nullptr || ! element->getTagName().equalsIgnoreCase (tagName))
            return std::nullopt;

        Values values;

        for (const auto& attribute : attributes)
            values.*attribute.value = element->getDoubleAttribute (attribute.name, 0.0);

        return values;
    }
}
