#pragma once

#include <string>
#include <string_view>

// The characters a saved state's text may hold: well-formed UTF-8 whose every code point is one that
// XML allows in a document.
namespace tarnquill::XmlCharacters
{
// Tab, line feed, carriage return, U+0020..U+D7FF, U+E000..U+FFFD and U+10000..U+10FFFF.
constexpr bool isAllowed (char32_t c) noexcept
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// True when text is well-formed UTF-8 (no overlong forms, surrogates, code points above
// U+10FFFF or cut-off sequences) and every code point is allowed.
bool isWellFormed (std::string_view text) noexcept;

// Appends the UTF-8 form of an allowed code point.
void appendUtf8 (std::string& destination, char32_t c);
}
