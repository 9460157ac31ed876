/*
 * Keeps one rectangle, starting from the owner's bounds and replaced by setBounds. getBounds, the
 * two coordinate conversions and contains all read that rectangle, so JUCE's hit tests and mouse
 * positions follow whatever bounds the component gives its peer. Every other window call either
 * does nothing or returns a fixed answer: not minimised, not full screen, always focused, no
 * frame, no native handle.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A native window that exists only as bookkeeping: no pixels, no system calls. A test window returns
// one from createNewPeer, so that mouse events go through JUCE's own hit tests and mouse-source state
// without a display.
class HeadlessPeer : public juce::ComponentPeer
{
public:
    // Copying the owner's bounds here makes hit tests and conversions agree with the component
    // before any setBounds call arrives.
    HeadlessPeer (juce::Component& owner, int flags)
        : juce::ComponentPeer (owner, flags), bounds (owner.getBounds())
    {
    }

    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    // Global and local points differ only by the window's top-left corner. For example, with
    // bounds at (100, 50), local (10, 5) becomes global (110, 55), and globalToLocal maps it back.
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    // The point is in local coordinates, so it is tested against a rectangle of the same size at
    // the origin: inside when 0 <= x < width and 0 <= y < height, wherever the window lies.
    bool contains (juce::Point<int> localPos, bool) const override { return bounds.withZeroOrigin().contains (localPos); }
    juce::ComponentPeer::OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    // Reporting focus unconditionally lets keyboard and focus checks proceed as though the window
    // were in front.
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
    void repaint (const juce::Rectangle<int>&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software" }; }

private:
    // The only state shared by the bounds, conversion and hit-test overrides.
    juce::Rectangle<int> bounds;
};
