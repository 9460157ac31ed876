#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarnquill
{

// The editor's look-and-feel: JUCE's V3 look with the rotary knobs drawn from each TextureSlider's
// own artwork. Any other rotary slider is drawn as nothing at all.
class LookAndFeel_Mirthwood : public juce::LookAndFeel_V3
{
public:
    LookAndFeel_Mirthwood() = default;
    ~LookAndFeel_Mirthwood() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel_Mirthwood)
};

}   // namespace tarnquill
