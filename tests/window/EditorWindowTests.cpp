// Construction, layout and the help button of the plug-in window.

#include "EditorFixture.h"
#include "HeadlessHostWindow.h"

#include "BinaryData.h"

using namespace tarnquill;

namespace
{
using Rect = juce::Rectangle<int>;

// Gives a drawable whose bounds are exactly width by height at the origin, so a test chooses the
// drawing size that layout reads from a knob's drawable.
std::unique_ptr<juce::Drawable> drawingOfSize (int width, int height)
{
    auto drawing = std::make_unique<juce::DrawableRectangle>();
    drawing->setSize (width, height);
    return drawing;
}
}

TEST_F (EditorFixture, WindowIs620By451AndTheHostCannotResizeIt)
{
    auto& e = open();
    EXPECT_EQ (e.getWidth(), 620);
    EXPECT_EQ (e.getHeight(), 451);
    EXPECT_FALSE (e.isResizable());
    // No resize corner among the children: exactly the seven of the window.
    EXPECT_EQ (e.getNumChildComponents(), 7);
}

TEST_F (EditorFixture, ChildrenLieBackToFrontInTheirOrder)
{
    auto& e = open();
    // JUCE paints children in index order with later ones on top, so the teeth picture at index 3
    // lies above the Tooth knob, and the help button is topmost.
    const juce::Component* expected[] = { &Access::tooth (e), &Access::cage (e), &Access::aether (e),
                                          &Access::teeth (e), &Access::focus (e), &Access::aspect (e),
                                          &Access::helpButton (e) };

    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (e.getChildComponent (i), expected[i]) << "child " << i;
}

TEST_F (EditorFixture, EveryChildAndKnobRectangleSitsAtItsPlace)
{
    auto& e = open();

    EXPECT_EQ (Access::tooth (e).getBounds(), Rect (0, 0, 620, 356));
    // The Tooth knob rectangle starts 47 pixels above the window, so only its lower 240 rows (287
    // − 47) fall inside the 356-high top area; the background test relies on the same offset.
    EXPECT_EQ (Access::tooth (e).knobBounds, Rect (166, -47, 287, 287));
    EXPECT_EQ (Access::cage (e).knobBounds, Rect (114, 136, 81, 81));
    EXPECT_EQ (Access::aether (e).knobBounds, Rect (425, 136, 81, 81));
    EXPECT_EQ (Access::teeth (e).getBounds(), Rect (287, 130, 46, 21));
    EXPECT_EQ (Access::focus (e).getBounds(), Rect (536, 20, 64, 64));
    EXPECT_EQ (Access::focus (e).knobBounds, Rect (536, 20, 64, 64));
    EXPECT_EQ (Access::aspect (e).getBounds(), Rect (536, 94, 64, 64));
    EXPECT_EQ (Access::aspect (e).knobBounds, Rect (536, 94, 64, 64));
    EXPECT_EQ (Access::helpButton (e).getBounds(), Rect (584, 364, 28, 28));
    EXPECT_EQ (Access::helpButton (e).hitArea, Rect (584, 364, 28, 28));

    // The Cage and Aether knobs are sized by the drawings the artwork gives them, centred on their
    // knob rectangles.
    const auto cageDrawing = Access::cage (e).drawable->getBounds();
    const auto aetherDrawing = Access::aether (e).drawable->getBounds();
    // The artwork drawings are wider than the 81-pixel knob rectangles, so the components grow
    // past them; the one-pixel tolerance allows for halving an odd difference.
    EXPECT_GT (cageDrawing.getWidth(), 81);
    EXPECT_GT (aetherDrawing.getWidth(), 81);
    for (auto* knob : { &Access::cage (e), &Access::aether (e) })
    {
        const auto offset = knob->getBounds().getCentre() - knob->knobBounds.getCentre();
        EXPECT_LE (std::abs (offset.x), 1);
        EXPECT_LE (std::abs (offset.y), 1);
    }
}

TEST_F (EditorFixture, MiddleKnobsAreSizedByTheirDrawings)
{
    struct Case
    {
        int width, height;
        Rect cage, aether;
    };
    // Expected corners are the knob corner plus (81 − drawing side) / 2, truncated toward zero:
    // for 176 x 180, Cage gets x 114 − 47 = 67 and y 136 − 49 = 87. Cage takes the drawing's own
    // size, while Aether takes a square of the larger side at the corner its drawing gives, hence
    // 180 x 180 at x 425 − 47 = 378.
    const Case cases[] = {
        { 181, 181, { 64, 86, 181, 181 }, { 375, 86, 181, 181 } },
        { 176, 180, { 67, 87, 176, 180 }, { 378, 87, 180, 180 } },
        { 154, 150, { 78, 102, 154, 150 }, { 389, 102, 154, 154 } },
        { 150, 154, { 80, 100, 150, 154 }, { 391, 100, 154, 154 } },
        { 80, 80, { 114, 136, 80, 80 }, { 425, 136, 80, 80 } },
    };

    auto& e = open();

    for (const auto& c : cases)
    {
        Access::cage (e).drawable = drawingOfSize (c.width, c.height);
        Access::aether (e).drawable = drawingOfSize (c.width, c.height);
        // Layout reads the drawables only in resized(), so it is called by hand after each swap;
        // the knob rectangles stay fixed whatever the drawing.
        e.resized();
        EXPECT_EQ (Access::cage (e).getBounds(), c.cage) << c.width << " x " << c.height;
        EXPECT_EQ (Access::aether (e).getBounds(), c.aether) << c.width << " x " << c.height;
        EXPECT_EQ (Access::cage (e).knobBounds, Rect (114, 136, 81, 81));
        EXPECT_EQ (Access::aether (e).knobBounds, Rect (425, 136, 81, 81));
    }

    // Without a drawing a knob shrinks to nothing at its centre.
    Access::cage (e).drawable.reset();
    Access::cage (e).useDrawable = false;
    Access::aether (e).drawable.reset();
    Access::aether (e).useDrawable = false;
    e.resized();
    // A zero side puts the corner at the knob corner plus 81 / 2 = 40 on each axis: 114 + 40 = 154
    // and 136 + 40 = 176 for Cage, and 425 + 40 = 465 for Aether.
    EXPECT_EQ (Access::cage (e).getBounds(), Rect (154, 176, 0, 0));
    EXPECT_EQ (Access::aether (e).getBounds(), Rect (465, 176, 0, 0));
}

TEST_F (EditorFixture, LayingOutAgainChangesNothing)
{
    auto& e = open();
    std::vector<Rect> before;

    for (auto* child : e.getChildren())
        before.push_back (child->getBounds());

    e.resized();

    // Compares by child index, so this also relies on the children keeping the order checked
    // above.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ (e.getChildComponent ((int) i)->getBounds(), before[i]);
}

TEST_F (EditorFixture, KnobsShowTheirParametersAtOnceOnTheParametersRanges)
{
    *processor->toothParam = 12.34f;
    *processor->cageParam = 30.0f;
    *processor->aetherParam = 1000.0f;
    *processor->focusParam = 0.5f;
    *processor->aspectParam = 1.7f;

    // The parameters are set before the editor exists, so this checks that construction reads
    // them. Tooth's 12.34 comes back as 12.3 because its interval of 0.1 snaps the value.
    auto& e = open();

    struct Case
    {
        TextureSlider& knob;
        double value, minimum, maximum, interval, doubleClick;
    };
    const Case cases[] = {
        { Access::tooth (e), 12.3, -135.0, 135.0, 0.1, 0.0 },
        { Access::cage (e), 30.0, 1.0, 64.0, 0.1, 16.0 },
        { Access::aether (e), 1000.0, 455.0, 8008.0, 0.1, 455.0 },
        { Access::focus (e), 0.5, 0.0, 2.0, 0.01, 1.0 },
        { Access::aspect (e), 1.7, 0.0, 2.0, 0.01, 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.knob.getName().toStdString());
        EXPECT_NEAR (c.knob.getValue(), c.value, 1e-9);
        EXPECT_EQ (c.knob.getMinimum(), c.minimum);
        EXPECT_EQ (c.knob.getMaximum(), c.maximum);
        EXPECT_EQ (c.knob.getInterval(), c.interval);
        EXPECT_EQ (c.knob.getDoubleClickReturnValue(), c.doubleClick);
        EXPECT_TRUE (c.knob.isDoubleClickReturnEnabled());
        EXPECT_EQ (c.knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (c.knob.getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (&c.knob.getLookAndFeel(), &e.getLookAndFeel());
    }
}

TEST_F (EditorFixture, KnobsCarryTheirArtwork)
{
    auto& e = open();

    // The Tooth knob uses no drawing; its frames are the full 620 x 356 top area, and it neither
    // turns nor scales.
    EXPECT_FALSE (Access::tooth (e).useDrawable);
    EXPECT_EQ (Access::tooth (e).frameWidth, 620);
    EXPECT_EQ (Access::tooth (e).frameHeight, 356);
    EXPECT_EQ (Access::tooth (e).getAngle(), 0.0);
    EXPECT_EQ (Access::tooth (e).getScale(), 1.0);

    for (auto* knob : { &Access::cage (e), &Access::aether (e) })
    {
        EXPECT_TRUE (knob->useDrawable && knob->drawable != nullptr);
        EXPECT_EQ (knob->frameWidth, 81);
        EXPECT_EQ (knob->frameHeight, 81);
        EXPECT_EQ (knob->texture.getWidth(), 81);
        EXPECT_EQ (knob->textureOffsetY, 32);
    }

    // Both small knobs share one filmstrip.
    EXPECT_EQ (Access::cage (e).filmstrip.getPixelData(), Access::aether (e).filmstrip.getPixelData());
    EXPECT_EQ (Access::cage (e).textureOffsetX, 7);
    EXPECT_EQ (Access::aether (e).textureOffsetX, -6);

    for (auto* knob : { &Access::focus (e), &Access::aspect (e) })
    {
        EXPECT_TRUE (knob->useDrawable && knob->drawable != nullptr);
        EXPECT_FALSE (knob->filmstrip.isValid());
        EXPECT_FALSE (knob->texture.isValid());
        EXPECT_EQ (knob->getScale(), 1.0);
    }

    // At the default value 1 the offset knobs stand upright; Cage at its default turns a little.
    EXPECT_EQ (Access::focus (e).getAngle(), 0.0);
    // 15 / 63 is Cage's default of 16 placed on its 1 to 64 range: (16 − 1) / (64 − 1).
    EXPECT_DOUBLE_EQ (Access::cage (e).getAngle(), (15.0 / 63.0) * -1.8607390870624998);
    EXPECT_DOUBLE_EQ (Access::aether (e).getScale(), 0.5199999809265137);
}

TEST_F (EditorFixture, EditorInstallsItsLookAndFeelAsTheModuleDefaultAndLetsGoOnClose)
{
    auto& e = open();
    // While a window is open, its look-and-feel is the process-wide default, so components made
    // without one pick it up; closing must take it out again, as the last check shows.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &e.getLookAndFeel());
    EXPECT_NE (dynamic_cast<LookAndFeel_Mirthwood*> (&e.getLookAndFeel()), nullptr);
    // The background colour the window fills with is JUCE's grey.
    EXPECT_EQ (e.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId), juce::Colour (0xff777777));

    close();
    EXPECT_EQ (dynamic_cast<LookAndFeel_Mirthwood*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST_F (EditorFixture, ClosingOneOfTwoWindowsLeavesTheOtherItsLookAndFeel)
{
    auto secondProcessor = std::make_unique<TarnquillAudioProcessor>();
    auto& first = open();
    auto second = std::make_unique<Editor> (*secondProcessor);

    // The second editor is built and destroyed while the first stays open; its destructor must not
    // strip the look-and-feel from the first window or from its knobs.
    second.reset();
    EXPECT_NE (dynamic_cast<LookAndFeel_Mirthwood*> (&first.getLookAndFeel()), nullptr);
    EXPECT_NE (dynamic_cast<LookAndFeel_Mirthwood*> (&Access::cage (first).getLookAndFeel()), nullptr);
    // Still paints.
    EXPECT_TRUE (render().isValid());
}

TEST_F (EditorFixture, HelpButtonStartsAsTheProcessorRemembersWithoutTellingIt)
{
    for (const bool remembered : { false, true })
    {
        // Each pass sets the remembered state before opening and closes afterwards, so every
        // editor is built fresh from it; showHelp is unchanged afterwards, which shows
        // construction only reads it.
        processor->showHelp = remembered;
        auto& e = open();
        EXPECT_EQ (Access::helpButton (e).getToggleState(), remembered);
        EXPECT_EQ (processor->showHelp, remembered);
        EXPECT_TRUE (Access::helpButton (e).getClickingTogglesState());
        EXPECT_FALSE (Access::helpButton (e).getWantsKeyboardFocus());
        close();
    }
}

TEST_F (EditorFixture, ClickingTheHelpButtonFlipsShowHelpAndANewWindowStartsThere)
{
    {
        auto& e = open();
        // The host window lives in this inner scope, so it lets go of the editor before close().
        HeadlessHostWindow host (e);
        auto& button = Access::helpButton (e);

        // (598, 378) is the centre of the button square, which spans x 584 to 611 and y 364 to
        // 391.
        host.click ({ 598, 378 });
        EXPECT_TRUE (button.getToggleState());
        EXPECT_TRUE (processor->showHelp);
        EXPECT_FALSE (button.hasKeyboardFocus (false));

        // The right and bottom edges of the button's square are outside it.
        host.click ({ 612, 378 });
        host.click ({ 598, 392 });
        EXPECT_TRUE (processor->showHelp);

        // The top-left and bottom-right pixels, (584, 364) and (611, 391), are both inside, and
        // each click flips the state, ending with help on.
        host.click ({ 584, 364 });
        EXPECT_FALSE (button.getToggleState());
        EXPECT_FALSE (processor->showHelp);

        host.click ({ 611, 391 });
        EXPECT_TRUE (processor->showHelp);
    }

    close();
    auto& reopened = open();
    EXPECT_TRUE (Access::helpButton (reopened).getToggleState());
}

TEST_F (EditorFixture, TeethPictureKeepsClicksOffTheToothKnob)
{
    auto& e = open();
    HeadlessHostWindow host (e);
    const auto before = Access::tooth (e).getValue();

    // The press lands on the teeth picture (x 287 to 332, y 130 to 150) over the Tooth knob, and
    // the release comes 40 pixels higher; had the knob taken the press, this vertical drag would
    // change its value.
    host.press ({ 300, 140 });
    host.release ({ 300, 100 });
    EXPECT_EQ (Access::tooth (e).getValue(), before);
    EXPECT_FALSE (Access::tooth (e).isMouseButtonDown());
}

TEST_F (EditorFixture, BackgroundGetsTheBigKnobInAPrivateCopyEveryTime)
{
    // The raw images are loaded straight from the binary data, bypassing the image cache, to serve
    // as the untouched reference.
    const auto rawBackground = juce::ImageFileFormat::loadFrom (BinaryData::back_filmstrip91frms620x356each_png,
                                                                (size_t) BinaryData::back_filmstrip91frms620x356each_pngSize);
    const auto rawKnob = juce::ImageFileFormat::loadFrom (BinaryData::bigknob_filmstrip91frms287x287each_png,
                                                          (size_t) BinaryData::bigknob_filmstrip91frms287x287each_pngSize);
    ASSERT_EQ (rawBackground.getHeight(), 356 * 91);

    auto& first = open();
    const auto composited = Access::backgroundFilmstrip (first);
    ASSERT_EQ (composited.getBounds(), rawBackground.getBounds());
    // juce::Image copies share one bitmap, so equal pixel-data pointers mean the Tooth knob draws
    // from the composited background itself.
    EXPECT_EQ (Access::tooth (first).filmstrip.getPixelData(), composited.getPixelData());

    const juce::Image::BitmapData pixels (composited, juce::Image::BitmapData::readOnly);

    for (const int frame : { 0, 45, 90 })
    {
        SCOPED_TRACE (frame);
        // The sample points lie just left (165) and just right (453) of the knob columns 166 to
        // 452, on row 240 just below the knob's visible rows, and near the corners.
        const int top = 356 * frame;

        // Outside the knob's columns and rows the background is untouched.
        for (const auto p : { juce::Point<int> (10, 10), juce::Point<int> (165, 100), juce::Point<int> (453, 100),
                              juce::Point<int> (300, 240), juce::Point<int> (600, 355) })
            EXPECT_EQ (pixels.getPixelColour (p.x, top + p.y), rawBackground.getPixelAt (p.x, top + p.y));

        // Inside, the knob's opaque pixels replace the background and its clear pixels leave it,
        // taken from rows 47 on of the knob's own frame.
        int opaque = 0, clear = 0;

        // Every seventh pixel of the knob's visible 287 x 240 part is checked; knob row 47 + y
        // lands on window row y because the first 47 rows lie above the window.
        for (int y = 0; y < 240; y += 7)
        {
            for (int x = 0; x < 287; x += 7)
            {
                const auto knob = rawKnob.getPixelAt (x, 287 * frame + 47 + y);
                const auto shown = pixels.getPixelColour (166 + x, top + y);

                // Partly transparent knob pixels blend with the background and are not checked; in
                // the opaque case the shown pixel's alpha is ignored.
                if (knob.getAlpha() == 255)
                {
                    ++opaque;
                    EXPECT_EQ (shown.withAlpha ((juce::uint8) 255), knob);
                }
                else if (knob.getAlpha() == 0)
                {
                    ++clear;
                    EXPECT_EQ (shown, rawBackground.getPixelAt (166 + x, top + y));
                }
            }
        }

        // Both kinds of pixel must occur, so the loop cannot pass by checking nothing.
        EXPECT_GT (opaque, 0);
        EXPECT_GT (clear, 0);
    }

    // The cache's picture is left alone, and a second window draws exactly what the first drew.
    const auto cached = juce::ImageCache::getFromMemory (BinaryData::back_filmstrip91frms620x356each_png,
                                                         BinaryData::back_filmstrip91frms620x356each_pngSize);
    // The cached background must keep its raw pixels and its own bitmap, so the compositing worked
    // on a copy rather than on the cache's image.
    EXPECT_EQ (cached.getPixelAt (300, 100), rawBackground.getPixelAt (300, 100));
    EXPECT_NE (cached.getPixelData(), composited.getPixelData());

    auto secondProcessor = std::make_unique<TarnquillAudioProcessor>();
    auto second = std::make_unique<Editor> (*secondProcessor);
    const auto again = Access::backgroundFilmstrip (*second);

    // A second editor, built after the first has already composited, must give the same pixels;
    // frame 30 is compared on every third pixel across the knob columns.
    for (int y = 0; y < 240; y += 3)
        for (int x = 166; x < 453; x += 3)
            ASSERT_EQ (again.getPixelAt (x, 356 * 30 + y), composited.getPixelAt (x, 356 * 30 + y)) << x << ", " << y;
}
