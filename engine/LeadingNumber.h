#pragma once

#include <string_view>

namespace tarnquill
{

// Reads the decimal number at the start of a UTF-8 text exactly as juce::String::getDoubleValue does
// (JUCE 7's CharacterFunctions::readDoubleValue, outside MinGW), so that stored values load as they
// always have, but with the exponent held in bounds: ASCII white space skipped, an optional sign,
// "nan" and "inf" in any case, digits with one optional point, of which only the first 18
// significant digits count, and an optional exponent. A text without a number reads as 0; an
// exponent beyond the range of a double gives an infinite value or a zero.
double readLeadingNumber (std::string_view text) noexcept;

}   // namespace tarnquill
