#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarnquill
{

// JUCE's image button, taking the mouse inside a fixed rectangle of its parent instead of where its
// picture is opaque. The rectangle does not follow the button when it moves.
class MirthImageButton : public juce::ImageButton
{
public:
    MirthImageButton();
    ~MirthImageButton() override;

    // The area, in the parent's coordinates, that takes the mouse; empty until set.
    void setHitArea (int x, int y, int width, int height);

    bool hitTest (int x, int y) override;

    juce::Rectangle<int> hitArea;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MirthImageButton)
};

}   // namespace tarnquill
