#pragma once

#include <juce_graphics/juce_graphics.h>

// The test's own view of the X display it runs on: a copy of the screen's pixels, and real pointer
// clicks through the XTest extension, as a user's mouse would make them.
namespace XDisplayTools
{
// The whole screen as an opaque image; invalid when there is no display.
juce::Image grabScreen();

// Makes X protocol errors harmless for the whole process, as JUCE's own handler does. Two copies of
// JUCE live in a host that loads a JUCE plug-in, and each installs and later restores the
// process-wide handler, which can leave Xlib's default (exit on any error) or a handler in a
// module that was unloaded; JUCE's windows raise harmless errors under a window manager without
// the newer window hints.
void ignoreProtocolErrors();

// Moves the pointer to the screen point and clicks the left button there.
void clickAt (juce::Point<int> screenPosition);
}

namespace XDisplayTools
{
// The screen rectangles of the mapped windows inside the given native window, at any depth.
juce::Array<juce::Rectangle<int>> windowsInside (void* nativeWindow);
}
