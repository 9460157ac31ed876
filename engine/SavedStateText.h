#pragma once

#include "SavedStateFormat.h"

#include <string>

// The element's text as the processor writes it, without JUCE.
namespace tarnquill::SavedState
{
// A number as the element holds it: general notation with 20 significant digits ("16", "12.5",
// "0.30000001192092895508", "9.9999997473787516356e-06"), independent of the C locale.
std::string formatNumber (double value);

// The element's text, without declaration, line breaks or indentation.
std::string elementText (const Values& values);
}
