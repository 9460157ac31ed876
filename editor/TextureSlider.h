#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace tarnquill
{

// A rotary knob bound to one parameter. Drags reach the host inside change gestures, a double-click
// sets the parameter to the knob's double-click value, and every other change of the parameter
// (automation, loaded state) is picked up by polling it every 62 ms. The knob does not paint itself:
// LookAndFeel_Mirthwood draws it from the pictures and mappings held here. Only the knob rectangle,
// given in the parent's coordinates, takes the mouse, so a knob whose bounds are larger than its
// picture lets clicks elsewhere through to the components below.
class TextureSlider : public juce::Slider,
                      public juce::Timer
{
public:
    explicit TextureSlider (juce::AudioParameterFloat* parameter);
    ~TextureSlider() override;

    // Frames of equal size stacked vertically, always taken as 91 of them.
    void setFilmstrip (const juce::Image& image);
    // A picture drawn under the filmstrip frame, offset from the knob rectangle's corner.
    void setTexture (const juce::Image& image, int offsetX);
    // Normalised value to the drawing's rotation in radians.
    void setAngleMapping (std::function<double (double)> mapping);
    // Normalised value to the drawing's scale factor.
    void setScaleMapping (std::function<double (double)> mapping);

    juce::Rectangle<int> getKnobBounds() const;
    double getAngle() const;
    double getScale() const;
    int getFrameIndex() const;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool hitTest (int x, int y) override;

    void startedDragging() override;
    void stoppedDragging() override;
    void valueChanged() override;

    // Brings the knob to the parameter's value unless the user is holding it.
    void timerCallback() override;

    juce::Image filmstrip, texture;
    int numFrames = 0, frameWidth = 0, frameHeight = 0, textureOffsetX = 0, textureOffsetY = 0;

private:
    juce::AudioParameterFloat* parameter;

public:
    bool useDrawable = false;
    std::unique_ptr<juce::Drawable> drawable;
    // Where the knob is, in the parent's coordinates.
    juce::Rectangle<int> knobBounds;

private:
    std::function<double (double)> angleMapping, scaleMapping;

    // The knob's own value as 0 at its minimum and 1 at its maximum.
    double getNormalisedValue() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextureSlider)
};

}   // namespace tarnquill
