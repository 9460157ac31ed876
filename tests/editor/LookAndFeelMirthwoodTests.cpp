/*
 * Checks how the look-and-feel draws rotary sliders. A plain slider gets nothing, and a filmstrip
 * frame is chosen from the slider's value and stretched. A drawing is turned and scaled about its
 * centre, while texture and frame land at the knob rectangle. The layers stack with the frame over
 * the texture and the texture over the drawing. Helpers build 91-frame filmstrips with one colour
 * per frame, render the knob into a canvas with an offset origin, and look for pixels. The fixture
 * owns one look-and-feel and a parameter host, and each test detaches the look-and-feel from its
 * slider at the end.
 */
#include "LookAndFeel_Mirthwood.h"
#include "ParameterHost.h"
#include "TextureSlider.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarnquill;

namespace
{
// All four channels are zero, which is what an untouched pixel of a cleared ARGB image reads back.
const juce::Colour transparent { 0x00000000 };

juce::Colour frameColour (int frame)
{
    // Red is the frame number and green is 255 minus it, so each of the 91 frames has its own
    // opaque colour.
    return juce::Colour ((juce::uint8) frame, (juce::uint8) (255 - frame), (juce::uint8) 7, (juce::uint8) 255);
}

// 91 frames of the given size, each filled with its own colour.
juce::Image solidFilmstrip (int frameWidth, int frameHeight)
{
    // The frames are stacked vertically: frame i starts at y = i * frameHeight.
    juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * 91, true);
    for (int frame = 0; frame < 91; ++frame)
        strip.clear ({ 0, frame * frameHeight, frameWidth, frameHeight }, frameColour (frame));
    return strip;
}

// 91 transparent frames with the frame's colour in the top-left pixel and white in the bottom-right one.
juce::Image markedFilmstrip (int frameSize)
{
    juce::Image strip (juce::Image::ARGB, frameSize, frameSize * 91, true);
    for (int frame = 0; frame < 91; ++frame)
    {
        // Only the two corners are marked, so a test can see where a frame's first and last pixels
        // land.
        strip.setPixelAt (0, frame * frameSize, frameColour (frame));
        strip.setPixelAt (frameSize - 1, frame * frameSize + frameSize - 1, juce::Colours::white);
    }
    return strip;
}

juce::Image solidImage (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), colour);
    return image;
}

// What the look-and-feel draws for the knob into a drawing area at (x, y) of the knob's size.
juce::Image drawKnob (LookAndFeel_Mirthwood& lookAndFeel, TextureSlider& knob, int x, int y)
{
    // The canvas grows by the origin, so a knob drawn at (x, y) still fits inside it.
    juce::Image canvas (juce::Image::ARGB, knob.getWidth() + x, knob.getHeight() + y, true);
    juce::Graphics g (canvas);
    // The position and angle arguments are fixed. The cage test changes only the slider's value
    // and sees different frames, so the frame comes from the slider itself.
    lookAndFeel.drawRotarySlider (g, x, y, knob.getWidth(), knob.getHeight(), 0.3f, 1.0f, 5.0f, knob);
    return canvas;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

bool anyVisiblePixel (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return true;
    return false;
}

class KnobDrawing : public testing::Test
{
protected:
    // The knob keeps its current range and only gets a new interval. Having no text box leaves the
    // whole component to the knob.
    void configureKnob (TextureSlider& knob, double interval)
    {
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setRange (knob.getMinimum(), knob.getMaximum(), interval);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 90, 0);
        knob.setLookAndFeel (&lookAndFeel);
    }

    LookAndFeel_Mirthwood lookAndFeel;
    ParameterHost host { "Tooth", -135.0f, 135.0f, 0.0f };
};
}

// JUCE's V3 look draws a body for this slider, while this look-and-feel draws nothing for a slider
// that is not a TextureSlider.
TEST_F (KnobDrawing, AnOrdinaryRotarySliderDrawsNothing)
{
    juce::LookAndFeel_V3 plainLook;
    juce::Slider slider;
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 90, 0);
    slider.setBounds (0, 0, 64, 64);
    slider.setValue (3.0);

    slider.setLookAndFeel (&plainLook);
    ASSERT_TRUE (anyVisiblePixel (slider.createComponentSnapshot (slider.getLocalBounds())))
        << "JUCE's own look draws a rotary body here";

    slider.setLookAndFeel (&lookAndFeel);
    EXPECT_FALSE (anyVisiblePixel (slider.createComponentSnapshot (slider.getLocalBounds())));
    slider.setLookAndFeel (nullptr);
}

TEST_F (KnobDrawing, FilmstripModeStretchesTheValuesFrameOverTheKnob)
{
    TextureSlider tooth (host.parameter);
    tooth.setRange (-135.0, 135.0, 0.1);
    configureKnob (tooth, 0.1);
    tooth.setFilmstrip (solidFilmstrip (4, 3));
    tooth.setBounds (0, 0, 10, 8);

    struct Case
    {
        double value;
        int frame;
    };
    // 270 units over 90 frame steps is 3 units a frame. 134.9 gives 269.9 / 270 * 90 = 89.97,
    // which is truncated to 89, so only the maximum reaches frame 90.
    for (auto c : { Case { -135.0, 0 }, Case { 134.9, 89 }, Case { 135.0, 90 } })
    {
        tooth.setValue (c.value, juce::dontSendNotification);
        const auto picture = tooth.createComponentSnapshot (tooth.getLocalBounds());

        // Three points spread across the 10 by 8 knob all show one colour, so the 4 by 3 frame is
        // stretched over the whole knob.
        for (auto p : { juce::Point<int> { 0, 0 }, { 5, 4 }, { 8, 6 } })
            EXPECT_EQ (picture.getPixelAt (p.x, p.y), frameColour (c.frame)) << "value " << c.value << " at " << p.toString();
    }
    tooth.setLookAndFeel (nullptr);
}

TEST_F (KnobDrawing, UprightDrawingIsCentredOnTheKnobAtItsOwnSize)
{
    TextureSlider focus (host.parameter);
    configureKnob (focus, 0.01);
    // The bounds are far from the parent's origin, yet the drawing appears at local (0, 0) in the
    // snapshot. The drawing is therefore placed relative to the knob, not the parent.
    focus.setBounds (536, 20, 64, 64);
    focus.knobBounds = focus.getBounds();

    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 63.0f, 63.0f);
    auto drawing = std::make_unique<juce::DrawablePath>();
    drawing->setPath (square);
    drawing->setFill (juce::Colours::red);
    ASSERT_EQ (drawing->getBounds(), juce::Rectangle<int> (0, 0, 63, 63));
    focus.useDrawable = true;
    focus.drawable = std::move (drawing);

    // 63 pixels on 64 sit at (0.5, 0.5): half-covered edges, quarter-covered corners.
    const auto picture = focus.createComponentSnapshot (focus.getLocalBounds());
    struct Case
    {
        int x, y, alpha;
    };
    // Corners sit a quarter covered (alpha about 64) and edges half covered (about 128), with 3
    // either way allowed for antialiasing.
    for (auto c : { Case { 0, 0, 64 }, Case { 32, 0, 128 }, Case { 0, 32, 128 }, Case { 32, 32, 255 },
                    Case { 62, 62, 255 }, Case { 63, 32, 128 }, Case { 32, 63, 128 }, Case { 63, 63, 64 } })
        EXPECT_NEAR (picture.getPixelAt (c.x, c.y).getAlpha(), c.alpha, 3) << c.x << ", " << c.y;
    EXPECT_EQ (picture.getPixelAt (32, 32), juce::Colours::red);
    focus.setLookAndFeel (nullptr);
}

TEST_F (KnobDrawing, DrawingTurnsClockwiseAndScalesAboutItsCentre)
{
    TextureSlider knob (host.parameter);
    configureKnob (knob, 0.1);
    knob.setBounds (0, 0, 100, 100);
    knob.knobBounds = knob.getBounds();
    // Every value maps to a quarter turn and half scale, so the 100-pixel picture becomes 50
    // pixels wide, from 25 to 75, about the centre.
    knob.setAngleMapping ([] (double) { return juce::MathConstants<double>::halfPi; });
    knob.setScaleMapping ([] (double) { return 0.5; });

    // Left half red, right half blue: a quarter turn clockwise puts red on top.
    juce::Image picture (juce::Image::ARGB, 100, 100, true);
    picture.clear ({ 0, 0, 50, 100 }, juce::Colours::red);
    picture.clear ({ 50, 0, 50, 100 }, juce::Colours::blue);
    knob.useDrawable = true;
    knob.drawable = std::make_unique<juce::DrawableImage> (picture);

    // The second origin checks that the whole drawing moves with the drawing area.
    for (auto origin : { juce::Point<int> { 0, 0 }, { 7, 3 } })
    {
        const auto drawn = drawKnob (lookAndFeel, knob, origin.x, origin.y);
        const auto at = [&] (int x, int y) { return drawn.getPixelAt (x + origin.x, y + origin.y); };

        // After the turn, red fills the upper half of the 25 to 75 square and blue the lower half.
        // Points at 20 and 80 lie outside the scaled square.
        EXPECT_EQ (at (50, 30), juce::Colours::red) << origin.toString();
        EXPECT_EQ (at (35, 45), juce::Colours::red) << origin.toString();
        EXPECT_EQ (at (50, 70), juce::Colours::blue) << origin.toString();
        EXPECT_EQ (at (65, 55), juce::Colours::blue) << origin.toString();
        for (auto outside : { juce::Point<int> { 20, 50 }, { 80, 50 }, { 50, 20 }, { 50, 80 } })
            EXPECT_EQ (at (outside.x, outside.y), transparent) << origin.toString() << " " << outside.toString();
    }

    // Each paint sets the transform afresh instead of adding to the last one.
    const auto first = drawKnob (lookAndFeel, knob, 0, 0);
    // The drawing keeps the transform from the last paint; a second paint must leave it the same
    // and give identical pixels.
    const auto firstTransform = knob.drawable->getTransform();
    const auto second = drawKnob (lookAndFeel, knob, 0, 0);
    EXPECT_TRUE (firstTransform == knob.drawable->getTransform());
    EXPECT_TRUE (samePixels (first, second));
    knob.setLookAndFeel (nullptr);
}

// The Cage knob's layout: component at (64, 86), knob rectangle (114, 136, 81, 81), texture offsets (7, 32).
TEST_F (KnobDrawing, TextureAndFrameLandAtTheKnobRectangleInTheDrawingArea)
{
    juce::Component editor;
    editor.setSize (620, 451);
    TextureSlider cage (host.parameter);
    configureKnob (cage, 0.1);
    editor.addAndMakeVisible (cage);
    cage.setBounds (64, 86, 181, 181);
    // The knob rectangle is in the parent's coordinates: 114 - 64 = 50, so the frame starts at
    // local (50, 50) and ends at 50 + 80 = 130.
    cage.knobBounds = { 114, 136, 81, 81 };
    cage.setFilmstrip (markedFilmstrip (81));
    // The texture's x offset is 7, and its y offset of 32 is whatever textureOffsetY already
    // holds. It should cover local pixels 57 to 59 across and 82 to 84 down.
    cage.setTexture (solidImage (3, 3, juce::Colours::green), 7);
    cage.useDrawable = true;
    // An empty, transparent drawing, so only the frame and texture can show.
    cage.drawable = std::make_unique<juce::DrawableImage> (juce::Image (juce::Image::ARGB, 10, 10, true));

    struct Case
    {
        int originX, originY;
        double value;
        int frame;
    };
    // The expected frames put values 0 and 1 at the two ends of this slider's range.
    for (auto c : { Case { 0, 0, 0.0, 0 }, Case { 0, 0, 1.0, 90 }, Case { 10, 5, 0.0, 0 } })
    {
        cage.setValue (c.value, juce::dontSendNotification);
        const auto drawn = drawKnob (lookAndFeel, cage, c.originX, c.originY);
        const auto at = [&] (int x, int y) { return drawn.getPixelAt (x + c.originX, y + c.originY); };
        SCOPED_TRACE (testing::Message() << "origin " << c.originX << ", " << c.originY << ", value " << c.value);

        EXPECT_EQ (at (50, 50), frameColour (c.frame));
        EXPECT_EQ (at (130, 130), juce::Colours::white);
        // The pixels just outside the marked corners stay clear, so the frame is neither moved nor
        // stretched beyond 81 pixels.
        EXPECT_EQ (at (49, 50), transparent);
        EXPECT_EQ (at (131, 130), transparent);

        EXPECT_EQ (at (57, 82), juce::Colours::green);
        EXPECT_EQ (at (59, 84), juce::Colours::green);
        // The pixels one step outside each edge of the 3 by 3 texture stay clear.
        EXPECT_EQ (at (56, 82), transparent);
        EXPECT_EQ (at (57, 81), transparent);
        EXPECT_EQ (at (60, 84), transparent);
    }
    cage.setLookAndFeel (nullptr);
}

TEST_F (KnobDrawing, TheFrameCoversTheTextureWhichCoversTheDrawing)
{
    TextureSlider cage (host.parameter);
    configureKnob (cage, 0.1);
    cage.setBounds (0, 0, 20, 20);
    cage.knobBounds = { 0, 0, 20, 20 };
    cage.useDrawable = true;
    cage.drawable = std::make_unique<juce::DrawableImage> (solidImage (20, 20, juce::Colours::red));

    // With only the drawing set, its red shows.
    EXPECT_EQ (drawKnob (lookAndFeel, cage, 0, 0).getPixelAt (10, 10), juce::Colours::red);

    juce::Image texture (juce::Image::ARGB, 20, 20, true);
    texture.clear ({ 0, 0, 20, 20 }, juce::Colours::green);
    cage.setTexture (texture, 0);
    // A zero vertical offset puts the texture over the same 20 by 20 area as the drawing.
    cage.textureOffsetY = 0;
    EXPECT_EQ (drawKnob (lookAndFeel, cage, 0, 0).getPixelAt (10, 10), juce::Colours::green);

    cage.setFilmstrip (solidFilmstrip (20, 20));
    // The minimum value selects frame 0, whose colour must now cover the texture's green.
    cage.setValue (cage.getMinimum(), juce::dontSendNotification);
    EXPECT_EQ (drawKnob (lookAndFeel, cage, 0, 0).getPixelAt (10, 10), frameColour (0));

    // Without a drawing the other layers are still drawn.
    cage.drawable.reset();
    EXPECT_EQ (drawKnob (lookAndFeel, cage, 0, 0).getPixelAt (10, 10), frameColour (0));
    cage.setLookAndFeel (nullptr);
}
