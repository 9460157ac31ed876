#include "LookAndFeel_Mirthwood.h"

#include "TextureSlider.h"

namespace tarnquill
{

LookAndFeel_Mirthwood::~LookAndFeel_Mirthwood() = default;

void LookAndFeel_Mirthwood::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                              float, float, float, juce::Slider& slider)
{
    auto* knob = dynamic_cast<TextureSlider*> (&slider);

    if (knob == nullptr)
        return;

    // The frame and the angle come from the knob's own value, not from JUCE's slider position.
    if (! knob->useDrawable)
    {
        const int frame = knob->getFrameIndex();
        g.drawImage (knob->filmstrip, x, y, width, height,
                     0, knob->frameHeight * frame, knob->frameWidth, knob->frameHeight, false);
        return;
    }

    // A knob put into this mode without a drawing still shows its texture and frame.
    auto* drawing = knob->drawable.get();
    const auto knobRect = knob->getKnobBounds();

    if (drawing != nullptr)
    {
        const int drawingWidth = drawing->getWidth();
        const int drawingHeight = drawing->getHeight();

        // Turn about the drawing's own centre, then scale; both in float, as the transform is.
        const float pivotX = (float) drawingWidth * 0.5f;
        const float pivotY = (float) drawingHeight * 0.5f;
        const float angle = (float) knob->getAngle();
        const double scale = knob->getScale();

        drawing->setTransform (juce::AffineTransform().rotated (angle, pivotX, pivotY).scaled ((float) scale));

        // Centre the scaled drawing on the knob component; the products use the double scale.
        const float translateX = (float) (knob->getWidth() * 0.5) - (float) (drawingWidth * scale * 0.5) + (float) x;
        const float translateY = (float) (knob->getHeight() * 0.5) - (float) (drawingHeight * scale * 0.5) + (float) y;

        drawing->draw (g, 1.0f, juce::AffineTransform::translation (translateX, translateY));
    }

    const int frame = knob->getFrameIndex();

    // The knob rectangle is in the parent's coordinates; bring it into the drawing area's.
    const int knobX = knobRect.getX() - knob->getX() + x;
    const int knobY = knobRect.getY() - knob->getY() + y;

    if (knob->texture.isValid())
    {
        const int textureWidth = knob->texture.getWidth();
        const int textureHeight = knob->texture.getHeight();
        g.drawImage (knob->texture,
                     knobX + knob->textureOffsetX, knobY + knob->textureOffsetY, textureWidth, textureHeight,
                     0, 0, textureWidth, textureHeight, false);
    }

    if (knob->filmstrip.isValid())
        g.drawImage (knob->filmstrip, knobX, knobY, knobRect.getWidth(), knobRect.getHeight(),
                     0, knob->frameHeight * frame, knob->frameWidth, knob->frameHeight, false);
}

}   // namespace tarnquill
