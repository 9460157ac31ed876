/*
 * Tests TextureSlider, a knob bound to an AudioParameterFloat. It covers the knob's starting
 * state, the filmstrip frame it picks, its optional angle and scale mappings, and a hit area set
 * by knobBounds. It also covers how mouse gestures reach the parameter while a timer poll brings
 * host changes back. Polls run by calling timerCallback directly, so results do not depend on a
 * message loop. The BoundKnob fixture places the knob on a HeadlessWindow and clears the host
 * record, so each test sees only what its own actions send.
 */
#include "HeadlessWindow.h"
#include "ParameterHost.h"
#include "TextureSlider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarnquill;

namespace
{
// The knob as the editor sets it up: the parameter's range on the slider, no text box, the
// first poll, and the parameter's default as the double-click value.
void configureLikeTheEditor (TextureSlider& knob, const juce::AudioParameterFloat& parameter,
                             double interval, double doubleClickValue)
{
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setRange (parameter.range.start, parameter.range.end, interval);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 90, 0);
    // The first poll copies the parameter's current value into the knob once the range is set.
    knob.timerCallback();
    // doubleClickValue is in plain units, as the slider's range is.
    knob.setDoubleClickReturnValue (true, doubleClickValue);
}

using Events = std::vector<ParameterHost::Event>;

// Keeps only the kinds, so a test can check the order of events exactly while it checks float
// values separately with a tolerance.
std::vector<std::string> kindsOf (const Events& events)
{
    std::vector<std::string> kinds;
    for (auto& e : events)
        kinds.push_back (e.kind);
    return kinds;
}
}

TEST (TextureSlider, StartsNamedAfterItsParameterOnAUnitRangeWithItsPollRunning)
{
    ParameterHost host ("Aether: Focus", 0.0f, 2.0f, 1.0f);
    // The constructor alone leaves the slider on 0 to 1 with no interval; configureLikeTheEditor
    // applies the parameter's range later.
    TextureSlider knob (host.parameter);

    EXPECT_EQ (knob.getName(), "Aether: Focus");
    EXPECT_EQ (knob.getMinimum(), 0.0);
    EXPECT_EQ (knob.getMaximum(), 1.0);
    EXPECT_EQ (knob.getInterval(), 0.0);
    EXPECT_EQ (knob.getValue(), 0.0) << "the editor's first poll, not the constructor, reads the parameter";
    EXPECT_TRUE (knob.isTimerRunning());
    // The poll ticks every 62 milliseconds.
    EXPECT_EQ (knob.getTimerInterval(), 62);
    EXPECT_TRUE (host.events.empty());
}

TEST (TextureSlider, FrameIndexTruncatesTheNormalisedValueOverNinetyOneFrames)
{
    ParameterHost host ("Tooth", -135.0f, 135.0f, 0.0f);
    TextureSlider knob (host.parameter);
    configureLikeTheEditor (knob, *host.parameter, 0.1, 0.0);
    // A filmstrip 4 pixels wide and 182 tall, cut into 91 frames of 2 rows each.
    knob.setFilmstrip (juce::Image (juce::Image::ARGB, 4, 91 * 2, true));

    struct Case
    {
        double value;
        int frame;
    };
    // The frame is the normalised value times 90, truncated. For example, 0 normalises to 0.5 and
    // gives frame 45, while 134.9 normalises to 269.9/270, about 0.99963, which gives 89.97 and
    // truncates to 89; only the maximum reaches frame 90.
    for (auto c : { Case { -135.0, 0 }, Case { 0.0, 45 }, Case { 134.9, 89 }, Case { 135.0, 90 } })
    {
        knob.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (knob.getFrameIndex(), c.frame) << "at " << c.value;
    }
}

TEST (TextureSlider, WithoutMappingsTheDrawingStaysUprightAtItsOwnSize)
{
    ParameterHost host ("Tooth", -135.0f, 135.0f, 0.0f);
    TextureSlider knob (host.parameter);
    configureLikeTheEditor (knob, *host.parameter, 0.1, 0.0);
    knob.setValue (100.0, juce::dontSendNotification);

    // With no mapping set, the angle stays 0 and the scale stays 1 for any value.
    EXPECT_EQ (knob.getAngle(), 0.0);
    EXPECT_EQ (knob.getScale(), 1.0);
}

TEST (TextureSlider, MappingsSeeTheKnobsValueNormalisedOverItsOwnRange)
{
    ParameterHost host ("Cage", 1.0f, 64.0f, 16.0f);
    TextureSlider knob (host.parameter);
    configureLikeTheEditor (knob, *host.parameter, 0.1, 16.0);
    knob.setAngleMapping ([] (double n) { return n * 10.0; });
    knob.setScaleMapping ([] (double n) { return n + 1.0; });

    // 32.5 on a range of 1 to 64 normalises to 31.5/63 = 0.5, so the angle mapping gives 5 and the
    // scale mapping gives 1.5.
    knob.setValue (32.5, juce::dontSendNotification);
    EXPECT_DOUBLE_EQ (knob.getAngle(), 5.0);
    EXPECT_DOUBLE_EQ (knob.getScale(), 1.5);
}

TEST (TextureSlider, FilmstripIsCutIntoNinetyOneFramesOfTheTruncatedHeight)
{
    ParameterHost host ("Cage", 1.0f, 64.0f, 16.0f);
    TextureSlider knob (host.parameter);

    struct Case
    {
        int width, height, frameWidth, frameHeight;
    };
    // The frame height is the image height divided by 91, truncated, and the frame width is the
    // image width. 32396/91 is exactly 356, and 7461/91 is about 81.99, which becomes 81. A null
    // image gives zero for both.
    for (auto c : { Case { 620, 32396, 620, 356 },
                    Case { 81, 7371, 81, 81 },
                    Case { 81, 7371 + 90, 81, 81 },   // rows below the 91st frame are never shown
                    Case { 0, 0, 0, 0 } })
    {
        const auto image = c.width == 0 ? juce::Image()
                                        : juce::Image (juce::Image::SingleChannel, c.width, c.height, false);
        knob.setFilmstrip (image);
        // The frame count stays 91 even for a null image.
        EXPECT_EQ (knob.numFrames, 91);
        EXPECT_EQ (knob.frameWidth, c.frameWidth) << c.width << " x " << c.height;
        EXPECT_EQ (knob.frameHeight, c.frameHeight) << c.width << " x " << c.height;
        EXPECT_TRUE (knob.filmstrip == image) << "the knob shares the picture's pixels";
    }
}

TEST (TextureSlider, TextureSitsThirtyTwoRowsBelowTheKnobTop)
{
    ParameterHost host ("Aether", 455.0f, 8008.0f, 455.0f);
    TextureSlider knob (host.parameter);
    const juce::Image picture (juce::Image::ARGB, 81, 68, true);

    // The x offset is taken as given, while the y offset is always set to 32.
    knob.setTexture (picture, -6);
    EXPECT_TRUE (knob.texture == picture);
    EXPECT_EQ (knob.textureOffsetX, -6);
    EXPECT_EQ (knob.textureOffsetY, 32);
}

TEST (TextureSlider, OnlyTheKnobRectangleTakesTheMouseRightAndBottomEdgesExcluded)
{
    ParameterHost host ("Tooth", -135.0f, 135.0f, 0.0f);
    juce::Component editor;
    editor.setSize (620, 451);
    // Both knobs share one parameter; only their hit tests matter here.
    TextureSlider tooth (host.parameter), cage (host.parameter);
    editor.addAndMakeVisible (tooth);
    editor.addAndMakeVisible (cage);
    tooth.setBounds (0, 0, 620, 356);
    cage.setBounds (64, 86, 181, 181);

    // Before the layout gives them their rectangles, no point is on either knob.
    for (auto p : { juce::Point<int> { 0, 0 }, { 166, 0 }, { 300, 100 }, { 619, 355 } })
        EXPECT_FALSE (tooth.hitTest (p.x, p.y)) << p.toString();
    for (auto p : { juce::Point<int> { 0, 0 }, { 50, 50 }, { 90, 90 } })
        EXPECT_FALSE (cage.hitTest (p.x, p.y)) << p.toString();

    // knobBounds is in the editor's coordinates. Cage sits at (64, 86), so its rectangle starting
    // at (114, 136) begins at local (50, 50) and its last pixel is local (130, 130). Tooth sits at
    // the origin, so its local and editor coordinates match, and its last column is 166 + 286 =
    // 452 and its last row is -47 + 286 = 239.
    tooth.knobBounds = { 166, -47, 287, 287 };
    cage.knobBounds = { 114, 136, 81, 81 };

    struct Case
    {
        TextureSlider* knob;
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        { &tooth, 166, 0, true },
        { &tooth, 165, 0, false },
        { &tooth, 452, 0, true },
        { &tooth, 453, 0, false },
        { &tooth, 452, 239, true },
        { &tooth, 300, 240, false },
        { &cage, 50, 50, true },
        { &cage, 49, 50, false },
        { &cage, 50, 49, false },
        { &cage, 130, 130, true },
        { &cage, 131, 130, false },
        { &cage, 130, 131, false },
    };
    for (auto& c : cases)
        EXPECT_EQ (c.knob->hitTest (c.x, c.y), c.hit) << c.knob->getName() << " local " << c.x << ", " << c.y;
}

// A knob on a window, bound to Cage (1 to 64, default 16), laid out as the editor lays out the Cage knob.
class BoundKnob : public testing::Test
{
protected:
    BoundKnob()
    {
        // Moving the parameter to its minimum before the first poll starts the knob at 1, away
        // from the default of 16, so resets to the default show up as changes.
        host.setFromHost (1.0f);
        configureLikeTheEditor (knob, *host.parameter, 0.1, 16.0);
        window.addAndMakeVisible (knob);
        knob.setBounds (64, 86, 181, 181);
        knob.knobBounds = { 114, 136, 81, 81 };
        // Drops anything setup recorded, so each test's events come only from its own actions.
        host.events.clear();
    }

    ~BoundKnob() override
    {
        // Releases the mouse in case a test ends with the button still down.
        window.release (centre);
    }

    float normalised (float plainValue) const { return host.parameter->convertTo0to1 (plainValue); }

    // Members are built in declaration order, so the parameter exists before the knob takes it;
    // they are destroyed in reverse, so the knob goes before the host that owns the parameter.
    ParameterHost host { "Cage", 1.0f, 64.0f, 16.0f };
    HeadlessWindow window { 620, 451 };
    TextureSlider knob { host.parameter };
    // The centre of the knob rectangle in window coordinates: (114 + 40, 136 + 40).
    const juce::Point<float> centre { 154.0f, 176.0f };
};

TEST_F (BoundKnob, DragSendsItsValuesToTheHostInsideOneGesture)
{
    // Starting from a normalised 0, 50 pixels up gives 0.2 and 125 pixels up gives 0.5. That
    // places the plain value at 1 + 0.5 × 63 = 32.5.
    window.press (centre);
    EXPECT_TRUE (knob.isMouseButtonDown());
    window.moveTo (centre.translated (0.0f, -50.0f));
    window.moveTo (centre.translated (0.0f, -125.0f));
    window.release (centre.translated (0.0f, -125.0f));

    ASSERT_EQ (kindsOf (host.events), (std::vector<std::string> { "begin", "value", "value", "end" }));
    EXPECT_NEAR (host.events[1].value, 0.2f, 1.0e-6f);
    EXPECT_NEAR (host.events[2].value, 0.5f, 1.0e-6f);
    EXPECT_NEAR (knob.getValue(), 32.5, 1.0e-9);
    EXPECT_NEAR (host.parameter->get(), 32.5f, 1.0e-5f);
    // The knob took the press, so the window behind saw none.
    EXPECT_EQ (window.mouseDownsReceived, 0);
}

TEST_F (BoundKnob, ClickWithoutMovementOpensAndClosesAGestureOnly)
{
    // Without any movement the knob opens and closes a gesture but sends no value.
    window.click (centre);
    EXPECT_EQ (host.events, (Events { ParameterHost::begin(), ParameterHost::end() }));
}

TEST_F (BoundKnob, PressOutsideTheKnobRectangleReachesTheWindowBehind)
{
    window.press ({ 70.0f, 90.0f });   // inside the knob's bounds, outside its rectangle
    window.moveTo ({ 70.0f, 20.0f });
    window.release ({ 70.0f, 20.0f });

    // The press fell through to the window, so the knob neither changed nor sent anything.
    EXPECT_EQ (window.mouseDownsReceived, 1);
    EXPECT_TRUE (host.events.empty());
    EXPECT_EQ (knob.getValue(), 1.0);
}

TEST_F (BoundKnob, DoubleClickSendsTheDefaultWithoutAGestureAndTheKnobFollowsAtTheNextPoll)
{
    // Moves the knob to 40 first so that the double-click's reset to 16 is a real change.
    host.setFromHost (40.0f);
    knob.timerCallback();
    ASSERT_EQ (knob.getValue(), 40.0);

    // Each click opens and closes its own gesture; the second click, as a double-click, then sends
    // the default outside any gesture.
    window.click (centre);
    window.click (centre);

    EXPECT_EQ (host.events, (Events { ParameterHost::begin(), ParameterHost::end(),
                                      ParameterHost::begin(), ParameterHost::end(),
                                      ParameterHost::value (normalised (16.0f)) }));
    EXPECT_EQ (host.parameter->get(), 16.0f);
    EXPECT_EQ (knob.getValue(), 40.0) << "the knob waits for its poll";

    knob.timerCallback();
    EXPECT_EQ (knob.getValue(), 16.0);
    EXPECT_EQ (host.events.size(), 5u) << "the poll writes nothing back";
}

TEST_F (BoundKnob, AltClickResetsToTheDefaultInsideAGesture)
{
    host.setFromHost (40.0f);
    knob.timerCallback();

    // Alt with a press resets to the default, and unlike the double-click it sends the value
    // between begin and end.
    window.press (centre, juce::ModifierKeys::altModifier);
    window.release (centre);

    EXPECT_EQ (host.events, (Events { ParameterHost::begin(), ParameterHost::value (normalised (16.0f)), ParameterHost::end() }));
    EXPECT_EQ (knob.getValue(), 16.0);
}

TEST_F (BoundKnob, PollFollowsTheHostWithinOneTickAndWritesNothingBack)
{
    host.setFromHost (40.0f);
    EXPECT_EQ (knob.getValue(), 1.0);
    knob.timerCallback();
    EXPECT_EQ (knob.getValue(), 40.0);

    // Between two steps of the knob's 0.1 grid: the knob shows the nearest step and every tick
    // finds a difference that changes nothing.
    host.setFromHost (20.05f);
    for (int tick = 0; tick < 3; ++tick)
        knob.timerCallback();
    EXPECT_NEAR (knob.getValue(), 20.05, 0.05 + 1.0e-6);
    // The knob's snapped value still differs from the parameter, so each tick finds a difference,
    // yet it must not write back.
    EXPECT_NE ((float) knob.getValue(), host.parameter->get());
    EXPECT_NE (knob.getValue(), 40.0);

    EXPECT_TRUE (host.events.empty());
}

TEST_F (BoundKnob, HostChangesDuringADragWaitForTheRelease)
{
    window.press (centre);
    window.moveTo (centre.translated (0.0f, -50.0f));
    const double heldValue = knob.getValue();

    host.setFromHost (60.0f);
    knob.timerCallback();
    // While the button is down, polls leave the knob's value alone.
    EXPECT_EQ (knob.getValue(), heldValue);

    window.release (centre.translated (0.0f, -50.0f));
    // Drops the drag's events so that only the poll after the release is examined.
    host.events.clear();
    knob.timerCallback();

    EXPECT_EQ (knob.getValue(), 60.0);
    EXPECT_TRUE (host.events.empty());
}

TEST_F (BoundKnob, MouseWheelChangesNothingAndStopsAtTheKnob)
{
    window.turnWheel (centre, 0.5f);
    window.turnWheel (centre, -0.5f);

    EXPECT_EQ (knob.getValue(), 1.0);
    EXPECT_TRUE (host.events.empty());
    // The knob consumes the wheel, so the window behind receives no wheel event.
    EXPECT_EQ (window.wheelMovesReceived, 0);
}

TEST_F (BoundKnob, ANonNumberFromTheHostLeavesTheKnobWhereItIs)
{
    host.setFromHost (40.0f);
    knob.timerCallback();
    // The NaN is set through the base parameter class, as setFromHost does, so no listener hears
    // it.
    static_cast<juce::AudioProcessorParameter*> (host.parameter)->setValue (std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE (std::isnan (host.parameter->get()));

    knob.timerCallback();
    EXPECT_EQ (knob.getValue(), 40.0);
}
