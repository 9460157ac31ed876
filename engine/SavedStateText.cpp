/*
 * Builds the element's text by appending each attribute in table order. Each number is written
 * with std::to_chars, so the locale cannot change the decimal point.
 */
#include "SavedStateText.h"

#include <charconv>

namespace tarnquill::SavedState
{
std::string formatNumber (double value)
{
    char text[64];
    // 64 chars is more than any double needs at 20 significant digits, so result.ptr marks the end
    // of the number.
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
}
