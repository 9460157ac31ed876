/*
 * Checks and writes the UTF-8 text of a saved state. isWellFormed decodes one sequence at a time
 * and rejects the whole text at the first bad byte, cut-off sequence or disallowed code point.
 * appendUtf8 encodes a code point that is already allowed.
 */
#include "XmlCharacters.h"

namespace tarnquill::XmlCharacters
{
bool isWellFormed (std::string_view text) noexcept
{
    const auto size = text.size();
    size_t i = 0;

    while (i < size)
    {
        const auto lead = (unsigned char) text[i];
        int continuationBytes = 0;
        char32_t c = 0, smallest = 0;

        // ASCII still goes through isAllowed, so control bytes other than tab, line feed and
        // carriage return fail.
        if (lead < 0x80)
        {
            c = lead;
        }
        else if (lead >= 0xC2 && lead <= 0xDF)
        {
            c = lead & 0x1Fu;
            continuationBytes = 1;
            smallest = 0x80;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            c = lead & 0x0Fu;
            continuationBytes = 2;
            smallest = 0x800;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            c = lead & 0x07u;
            continuationBytes = 3;
            smallest = 0x10000;
        }
        else
        {
            // Reached by stray continuation bytes 0x80..0xBF, the always-overlong leads 0xC0 and
            // 0xC1, and the leads 0xF5..0xFF.
            return false;
        }

        if (size - i - 1 < (size_t) continuationBytes)
            return false;

        for (int k = 1; k <= continuationBytes; ++k)
        {
            const auto next = (unsigned char) text[i + (size_t) k];

            if ((next & 0xC0u) != 0x80u)
                return false;

            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            c = (c << 6) | (next & 0x3Fu);
        }

        // Overlong forms decode below the smallest value of their length; surrogates and values
        // beyond U+10FFFF are not allowed characters.
        if (c < smallest || ! isAllowed (c))
            return false;

        i += 1 + (size_t) continuationBytes;
    }

    return true;
}

// Needs a code point no larger than U+10FFFF, which keeps the four-byte lead at most 0xF4.
void appendUtf8 (std::string& destination, char32_t c)
{
    if (c < 0x80)
    {
        destination += (char) c;
    }
    else if (c < 0x800)
    {
        destination += (char) (0xC0 | (c >> 6));
        destination += (char) (0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        destination += (char) (0xE0 | (c >> 12));
        destination += (char) (0x80 | ((c >> 6) & 0x3F));
        destination += (char) (0x80 | (c & 0x3F));
    }
    else
    {
        destination += (char) (0xF0 | (c >> 18));
        destination += (char) (0x80 | ((c >> 12) & 0x3F));
        destination += (char) (0x80 | ((c >> 6) & 0x3F));
        destination += (char) (0x80 | (c & 0x3F));
    }
}
}
