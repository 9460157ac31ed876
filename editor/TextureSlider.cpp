#include "TextureSlider.h"

#include <cmath>

namespace tarnquill
{

namespace
{
    constexpr int filmstripFrameCount = 91;
    constexpr int textureOffsetBelowKnobTop = 32;
    constexpr int pollIntervalMs = 62;
}

TextureSlider::TextureSlider (juce::AudioParameterFloat* parameterToEdit)
    : juce::Slider (parameterToEdit->name),
      parameter (parameterToEdit)
{
    setRange (0.0, 1.0, 0.0);
    startTimer (pollIntervalMs);
}

// A gesture still open when the window closes is left as it is: the knob sends nothing on its way out.
TextureSlider::~TextureSlider() = default;

void TextureSlider::setFilmstrip (const juce::Image& image)
{
    filmstrip = image;
    numFrames = filmstripFrameCount;
    frameWidth = image.getWidth();
    frameHeight = image.getHeight() / filmstripFrameCount;
}

void TextureSlider::setTexture (const juce::Image& image, int offsetX)
{
    texture = image;
    textureOffsetX = offsetX;
    textureOffsetY = textureOffsetBelowKnobTop;
}

void TextureSlider::setAngleMapping (std::function<double (double)> mapping)
{
    angleMapping = std::move (mapping);
}

void TextureSlider::setScaleMapping (std::function<double (double)> mapping)
{
    scaleMapping = std::move (mapping);
}

juce::Rectangle<int> TextureSlider::getKnobBounds() const
{
    return knobBounds;
}

double TextureSlider::getNormalisedValue() const
{
    return (getValue() - getMinimum()) / (getMaximum() - getMinimum());
}

double TextureSlider::getAngle() const
{
    return angleMapping ? angleMapping (getNormalisedValue()) : 0.0;
}

double TextureSlider::getScale() const
{
    return scaleMapping ? scaleMapping (getNormalisedValue()) : 1.0;
}

int TextureSlider::getFrameIndex() const
{
    return (int) (getNormalisedValue() * (double) (numFrames - 1));
}

// Hovering changes nothing on these knobs.
void TextureSlider::mouseEnter (const juce::MouseEvent&) {}
void TextureSlider::mouseExit (const juce::MouseEvent&) {}

// JUCE delivers this after the second click's release, once the slider's own gesture for that click
// has ended; the parameter takes the value directly and the knob follows at the next poll.
void TextureSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    const auto value = (float) getDoubleClickReturnValue();
    parameter->setValueNotifyingHost (parameter->range.convertTo0to1 (value));
}

// The wheel neither turns the knob nor scrolls anything behind it.
void TextureSlider::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}

bool TextureSlider::hitTest (int x, int y)
{
    return knobBounds.contains (x + getX(), y + getY());
}

void TextureSlider::startedDragging()
{
    parameter->beginChangeGesture();
}

void TextureSlider::stoppedDragging()
{
    parameter->endChangeGesture();
}

// Only the user's hand on the knob writes to the parameter; the poll's own updates arrive here
// with no button down and go no further.
void TextureSlider::valueChanged()
{
    if (isMouseButtonDown())
        parameter->setValueNotifyingHost (parameter->range.convertTo0to1 ((float) getValue()));
}

void TextureSlider::timerCallback()
{
    const float parameterValue = parameter->get();
    const float knobValue = (float) getValue();

    // A value that is not a number cannot be shown; the knob keeps what it shows.
    if (! std::isfinite (parameterValue))
        return;

    if (parameterValue != knobValue && ! isMouseButtonDown())
        setValue ((double) parameterValue, juce::sendNotificationAsync);
}

}   // namespace tarnquill
