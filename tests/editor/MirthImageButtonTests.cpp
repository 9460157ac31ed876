/*
 * Tests that MirthImageButton takes the mouse only inside a hit area given in its parent's
 * coordinates, apart from its own bounds. The first test checks the area's edges as half-open and
 * checks that empty or negative sizes take nothing. The second checks that moving the button
 * leaves the area fixed in the parent. The third, on a HeadlessWindow, checks that clicks outside
 * the area reach the window behind while clicks inside toggle the button.
 */
#include "HeadlessWindow.h"
#include "MirthImageButton.h"

#include <gtest/gtest.h>

using namespace tarnquill;

TEST (MirthImageButton, TakesTheMouseOnlyInsideItsHitAreaRightAndBottomEdgesExcluded)
{
    juce::Component editor;
    editor.setSize (620, 451);
    MirthImageButton button;
    editor.addAndMakeVisible (button);
    button.setBounds (584, 364, 28, 28);

    // Before setHitArea is called, even points well inside the button's bounds are not hits.
    for (auto p : { juce::Point<int> { 0, 0 }, { 14, 14 }, { 27, 27 } })
        EXPECT_FALSE (button.hitTest (p.x, p.y)) << "no area set yet: " << p.toString();

    struct Case
    {
        int areaX, areaY, areaWidth, areaHeight, x, y;
        bool hit;
    };
    // Each case gives an area in editor coordinates and a point local to the button, which sits at
    // (584, 364). Local (27, 27) is editor (611, 391), the last pixel inside. Local (28, 0) is
    // editor (612, 364), one past the right edge.
    const Case cases[] = {
        { 584, 364, 28, 28, 0, 0, true },     // editor (584, 364)
        { 584, 364, 28, 28, 27, 27, true },   // editor (611, 391)
        { 584, 364, 28, 28, 28, 0, false },   // editor (612, 364)
        { 584, 364, 28, 28, 0, 28, false },   // editor (584, 392)
        { 584, 364, 28, 28, -1, 0, false },
        { 584, 364, 0, 28, 0, 0, false },   // an empty area takes nothing
        { 584, 364, 28, -4, 0, 0, false },
    };
    for (auto& c : cases)
    {
        button.setHitArea (c.areaX, c.areaY, c.areaWidth, c.areaHeight);
        EXPECT_EQ (button.hitTest (c.x, c.y), c.hit) << "area " << button.hitArea.toString() << " local " << c.x << ", " << c.y;
    }
}

TEST (MirthImageButton, AreaStaysWhereItWasWhenTheButtonMoves)
{
    juce::Component editor;
    editor.setSize (620, 451);
    MirthImageButton button;
    editor.addAndMakeVisible (button);
    button.setHitArea (584, 364, 28, 28);
    button.setBounds (600, 364, 28, 28);

    // The button now starts at editor x 600 and the area ends before 584 + 28 = 612, so only local
    // x 0 to 11 (editor 600 to 611) are hits.
    for (int x = 0; x < 28; ++x)
        EXPECT_EQ (button.hitTest (x, 10), x <= 11) << "local x " << x;
    // setBounds leaves hitArea untouched.
    EXPECT_EQ (button.hitArea, juce::Rectangle<int> (584, 364, 28, 28));
}

TEST (MirthImageButton, ClicksOutsideTheAreaReachTheWindowBehind)
{
    HeadlessWindow window (620, 451);
    MirthImageButton button;
    juce::Image picture (juce::Image::ARGB, 28, 28, true);
    picture.clear (picture.getBounds(), juce::Colours::white);
    button.setImages (true, false, true, picture, 1.0f, juce::Colours::transparentWhite,
                      picture, 1.0f, juce::Colours::transparentWhite,
                      picture, 1.0f, juce::Colours::transparentWhite, 0.0f);
    // With toggling on, each click that reaches the button shows up as a flip of getToggleState.
    button.setClickingTogglesState (true);
    button.setHitArea (584, 364, 28, 28);
    window.addAndMakeVisible (button);
    button.setBounds (584, 364, 28, 28);

    // Editor (590, 370) is inside both the bounds and the area, so the button toggles on and the
    // window sees no press.
    window.click ({ 590.0f, 370.0f });
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (window.mouseDownsReceived, 0);

    window.waitOutDoubleClick();
    button.setBounds (600, 364, 28, 28);
    window.click ({ 615.0f, 370.0f });   // on the moved button, outside its area
    EXPECT_TRUE (button.getToggleState());
    // Local x 15 is editor 615, past the area's last column 611, so the window gets the press and
    // the toggle stays on.
    EXPECT_EQ (window.mouseDownsReceived, 1);

    window.waitOutDoubleClick();
    window.click ({ 605.0f, 370.0f });   // on the moved button, inside its area
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (window.mouseDownsReceived, 1);
}
