/*
 * Puts a component in a top-level window whose peer is a HeadlessPeer, and sends mouse events
 * through that peer so they reach the content through JUCE's normal dispatch. The window takes the
 * content's size before joining the desktop. On destruction it leaves the desktop and hands the
 * content back without deleting it.
 */
#include "HeadlessHostWindow.h"

#include "HeadlessPeer.h"

namespace
{
// Event times only move forwards, and far enough apart that two clicks never make a double-click.
juce::int64 nextEventTime()
{
    static juce::int64 last = 0;
    last = juce::jmax (last + 1000, juce::Time::currentTimeMillis());
    return last;
}
}

HeadlessHostWindow::HeadlessHostWindow (juce::Component& c) : content (c)
{
    setSize (content.getWidth(), content.getHeight());
    addAndMakeVisible (content);
    setVisible (true);
    addToDesktop (0);
}

HeadlessHostWindow::~HeadlessHostWindow()
{
    removeFromDesktop();
    removeChildComponent (&content);
}

juce::ComponentPeer* HeadlessHostWindow::createNewPeer (int styleFlags, void*)
{
    return new HeadlessPeer (*this, styleFlags);
}

void HeadlessHostWindow::send (juce::Point<int> position, juce::ModifierKeys buttons)
{
    // Set before dispatch so that code reading the current modifiers while it handles the event
    // sees the same buttons.
    juce::ModifierKeys::currentModifiers = buttons;
    getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), buttons,
                                 juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation, nextEventTime());
}

void HeadlessHostWindow::press (juce::Point<int> position)
{
    send (position, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
}

void HeadlessHostWindow::release (juce::Point<int> position)
{
    send (position, {});
}

void HeadlessHostWindow::click (juce::Point<int> position)
{
    press (position);
    release (position);
}
