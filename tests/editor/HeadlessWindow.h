#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A top-level component on a stand-in native window, so that mouse events travel through JUCE's own
// machinery (hit tests, the mouse source's button state, double-click detection) without a display.
// It stands where the editor stands: the parent of the components under test.
class HeadlessWindow : public juce::Component
{
public:
    HeadlessWindow (int width, int height);
    ~HeadlessWindow() override;

    void press (juce::Point<float> position, juce::ModifierKeys modifiers = {});
    void moveTo (juce::Point<float> position);
    void release (juce::Point<float> position);
    void click (juce::Point<float> position);
    void turnWheel (juce::Point<float> position, float deltaY);
    // Lets enough time pass that the next click does not join the previous one.
    void waitOutDoubleClick();

    // What reached the window itself rather than a child.
    int mouseDownsReceived = 0;
    int wheelMovesReceived = 0;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

protected:
    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindowToAttachTo) override;

private:
    juce::ComponentPeer& peer() const;
    juce::int64 nextEventTime();

    JUCE_DECLARE_NON_COPYABLE (HeadlessWindow)
};
