#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>

// Checks on pictures of the window, rendered by the test or photographed from the screen.

// True when red, green and blue each differ by at most tolerance.
inline bool isNear (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance
           && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// A picture drawn over an opaque one, as JUCE blends it.
inline juce::Colour over (juce::Colour below, juce::Colour above)
{
    return below.overlaidWith (above);
}

// Where the help overlay writes the values and help texts in the knob area, and the band below the
// knobs; everywhere else in the knob area the overlay is only a veil over the window.
inline const juce::Rectangle<int> helpOverlayTextAreas[] { { 42, 200, 60, 20 }, { 279, 200, 60, 20 }, { 519, 200, 80, 20 }, { 485, 45, 60, 20 }, { 485, 118, 60, 20 }, { 0, 262, 620, 94 } };

inline bool isInHelpOverlayText (int x, int y)
{
    for (const auto& area : helpOverlayTextAreas)
        if (area.contains (x, y))
            return true;

    return false;
}
