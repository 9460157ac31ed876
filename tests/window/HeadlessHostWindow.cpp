#include "HeadlessHostWindow.h"

namespace
{
    // A native window that is only bookkeeping: no pixels and no system calls.
    class HeadlessPeer : public juce::ComponentPeer
    {
    public:
        HeadlessPeer (juce::Component& owner, int styleFlags)
            : juce::ComponentPeer (owner, styleFlags), bounds (owner.getBounds())
        {
        }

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
        bool contains (juce::Point<int> p, bool) const override                  { return bounds.withZeroOrigin().contains (p); }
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
