#include "HeadlessWindow.h"

namespace
{
    // A native window that exists only as bookkeeping: no pixels, no system calls.
    class HeadlessPeer : public juce::ComponentPeer
    {
    public:
        HeadlessPeer (juce::Component& owner, int flags)
            : juce::ComponentPeer (owner, flags), bounds (owner.getBounds())
        {
        }

        using juce::ComponentPeer::localToGlobal;
        using juce::ComponentPeer::globalToLocal;

        void* getNativeHandle() const override                                   { return nullptr; }
        void setVisible (bool) override                                          {}
        void setTitle (const juce::String&) override                             {}
        void setBounds (const juce::Rectangle<int>& newBounds, bool) override    { bounds = newBounds; }
        juce::Rectangle<int> getBounds() const override                          { return bounds; }
        juce::Point<float> localToGlobal (juce::Point<float> p) override         { return p + bounds.getPosition().toFloat(); }
        juce::Point<float> globalToLocal (juce::Point<float> p) override         { return p - bounds.getPosition().toFloat(); }
        void setMinimised (bool) override                                        {}
        bool isMinimised() const override                                        { return false; }
        void setFullScreen (bool) override                                       {}
        bool isFullScreen() const override                                       { return false; }
        void setIcon (const juce::Image&) override                               {}
        bool contains (juce::Point<int> localPos, bool) const override           { return bounds.withZeroOrigin().contains (localPos); }
        juce::ComponentPeer::OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
        juce::BorderSize<int> getFrameSize() const override                      { return {}; }
        bool setAlwaysOnTop (bool) override                                      { return false; }
        void toFront (bool) override                                             {}
        void toBehind (juce::ComponentPeer*) override                            {}
        bool isFocused() const override                                          { return true; }
        void grabFocus() override                                                {}
        void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
        void repaint (const juce::Rectangle<int>&) override                      {}
        void performAnyPendingRepaintsNow() override                             {}
        void setAlpha (float) override                                           {}
        juce::StringArray getAvailableRenderingEngines() override                { return { "Software" }; }

    private:
        juce::Rectangle<int> bounds;
    };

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
    lastEventTime = juce::jmax (lastEventTime + 10, juce::Time::currentTimeMillis());
    return lastEventTime;
}

void HeadlessWindow::press (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    juce::ModifierKeys::currentModifiers = modifiers;
    peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position,
                             modifiers.withFlags (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             nextEventTime());
}

void HeadlessWindow::moveTo (juce::Point<float> position)
{
    peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position,
                             juce::ModifierKeys::currentModifiers.withFlags (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             nextEventTime());
}

void HeadlessWindow::release (juce::Point<float> position)
{
    juce::ModifierKeys::currentModifiers = {};
    peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, {},
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             nextEventTime());
}

void HeadlessWindow::click (juce::Point<float> position)
{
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
