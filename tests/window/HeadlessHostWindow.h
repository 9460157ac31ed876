#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where a host puts the plug-in's window, without a display: a top-level component on a stand-in
// native window, so that mouse events go through JUCE's own hit tests and mouse-source state.
class HeadlessHostWindow : public juce::Component
{
public:
    explicit HeadlessHostWindow (juce::Component& content);
    ~HeadlessHostWindow() override;

    void press (juce::Point<int> position);
    void release (juce::Point<int> position);
    void click (juce::Point<int> position);

protected:
    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindowToAttachTo) override;

private:
    void send (juce::Point<int> position, juce::ModifierKeys buttons);

    juce::Component& content;

    JUCE_DECLARE_NON_COPYABLE (HeadlessHostWindow)
};
