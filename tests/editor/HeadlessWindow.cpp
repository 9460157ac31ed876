#include "HeadlessWindow.h"

#include "HeadlessPeer.h"

namespace
{
// One clock for every window, so that event times never run backwards between tests.
juce::int64 lastEventTime = 0;
}

HeadlessWindow::HeadlessWindow (int width, int height)
{
    setSize (width, height);
    setVisible (true);
    addToDesktop (0);
}

HeadlessWindow::~HeadlessWindow()
{
    removeFromDesktop();
}

juce::ComponentPeer* HeadlessWindow::createNewPeer (int styleFlags, void*)
{
    return new HeadlessPeer (*this, styleFlags);
}

juce::ComponentPeer& HeadlessWindow::peer() const
{
    auto* p = getPeer();
    jassert (p != nullptr);
    return *p;
}

juce::int64 HeadlessWindow::nextEventTime()
{
    // Each event is at least 10 ms after the last one and never earlier than the wall clock. For
    // example, a last time of 1000 and a clock reading of 995 give 1010.
    lastEventTime = juce::jmax (lastEventTime + 10, juce::Time::currentTimeMillis());
    return lastEventTime;
}

void HeadlessWindow::press (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    // The global modifier state is set before dispatch, so code that reads it during the press
    // sees the keys held.
    juce::ModifierKeys::currentModifiers = modifiers;
    peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position,
                             modifiers.withFlags (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             nextEventTime());
}

void HeadlessWindow::moveTo (juce::Point<float> position)
{
    // The left button is always reported as held, so every move arrives as a drag.
    peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position,
                             juce::ModifierKeys::currentModifiers.withFlags (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             nextEventTime());
}

void HeadlessWindow::release (juce::Point<float> position)
{
    // Clearing the modifiers, and sending none with the event, marks the button as up.
    juce::ModifierKeys::currentModifiers = {};
    peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, {},
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             nextEventTime());
}

void HeadlessWindow::click (juce::Point<float> position)
{
    // No time passes between the two steps, so two calls to click in a row can form a
    // double-click.
    press (position);
    release (position);
}

void HeadlessWindow::turnWheel (juce::Point<float> position, float deltaY)
{
    juce::MouseWheelDetails wheel;
    wheel.deltaX = 0.0f;
    wheel.deltaY = deltaY;
    wheel.isReversed = false;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    peer().handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, position, nextEventTime(), wheel);
}

void HeadlessWindow::waitOutDoubleClick()
{
    // The clock jumps ahead by three timeouts, and nextEventTime keeps the later of this value and
    // the wall clock.
    lastEventTime += juce::MouseEvent::getDoubleClickTimeout() * 3;
}

void HeadlessWindow::mouseDown (const juce::MouseEvent&)
{
    ++mouseDownsReceived;
}

void HeadlessWindow::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
    ++wheelMovesReceived;
}
