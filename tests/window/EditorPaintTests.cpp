// What the window paints: the version label, the help overlay's values and texts, and the captions.

#include "EditorFixture.h"
#include "HeadlessHostWindow.h"
#include "PixelChecks.h"

using namespace tarnquill;

namespace
{
using Editor = TarnquillAudioProcessorEditor;
using Access = TarnquillAudioProcessorEditorTestAccess;

bool isPhraseRed (juce::Colour c)
{
    // A pixel counts as phrase red when red is high and both green and blue are low.
    return c.getRed() > 200 && c.getGreen() < 140 && c.getBlue() < 140;
}

int countWhere (const juce::Image& image, juce::Rectangle<int> area, std::function<bool (juce::Colour)> test)
{
    int n = 0;

    // Rows and columns run half-open, so the rectangle's right and bottom edges are not counted.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += test (image.getPixelAt (x, y)) ? 1 : 0;

    return n;
}
}

TEST (VersionLabel, NamesTheFormatTheProcessorWasBuiltFor)
{
    using P = juce::AudioProcessor;
    // The label is name, format and version; formats with no short name leave the format empty,
    // hence the double space, and both Audio Unit types read AU.
    const std::pair<P::WrapperType, const char*> cases[] = {
        { P::wrapperType_VST3, "Tarnquill VST3 v1.0.167" },
        { P::wrapperType_VST, "Tarnquill VST v1.0.167" },
        { P::wrapperType_AAX, "Tarnquill AAX v1.0.167" },
        { P::wrapperType_AudioUnit, "Tarnquill AU v1.0.167" },
        { P::wrapperType_AudioUnitv3, "Tarnquill AU v1.0.167" },
        { P::wrapperType_Undefined, "Tarnquill  v1.0.167" },
        { P::wrapperType_Standalone, "Tarnquill  v1.0.167" },
        { P::wrapperType_LV2, "Tarnquill  v1.0.167" },
    };

    // versionLabelText is static and takes the wrapper type, so no processor is needed.
    for (const auto& [wrapper, text] : cases)
        EXPECT_EQ (Editor::versionLabelText (wrapper), juce::String (text)) << (int) wrapper;
}

TEST (HelpValues, AreWrittenInFixedPointWithTheirSignsAndUnits)
{
    using V = Editor::HelpValue;
    // The degree sign is built from its code point so the expected texts stay ASCII in the source.
    const juce::String degree = juce::String::charToString ((juce::juce_wchar) 0x00b0);
    // Cage gets one decimal, Aether none, Focus and Aspect two with an x; Tooth is whole degrees
    // with an explicit sign that rounding keeps, so 0.3 gives +0 and -0.3 gives -0, while exactly
    // 0 has no sign.
    const std::tuple<V, double, juce::String> cases[] = {
        { V::cage, 16.0, "16.0" },
        { V::cage, 1.0, "1.0" },
        { V::aether, 455.0, "455" },
        { V::aether, 8008.0, "8008" },
        { V::focus, 1.0, "1.00x" },
        { V::aspect, 0.25, "0.25x" },
        { V::tooth, 12.0, "+12" + degree },
        { V::tooth, 0.0, "0" + degree },
        { V::tooth, -12.0, "-12" + degree },
        { V::tooth, 0.3, "+0" + degree },
        { V::tooth, -0.3, "-0" + degree },
        { V::tooth, -135.0, "-135" + degree },
    };

    for (const auto& [which, value, text] : cases)
        EXPECT_EQ (Editor::helpValueText (which, value), text) << value;
}

TEST (HelpEntries, FollowTheMouseInTheOrderTheAreasAreTested)
{
    using H = Editor::HelpEntry;
    // Boundary points: Cage starts at (55, 89) and ends at x 215, Tooth runs x 216..404 and y
    // 0..241, Aether starts at x 405; in the right column y 88 is still Focus and y 89 Aspect, and
    // x 620 lies outside the window.
    const std::tuple<int, int, H> cases[] = {
        { 215, 100, H::cage },
        { 55, 89, H::cage },
        { 54, 100, H::none },
        { 100, 88, H::none },
        { 216, 100, H::tooth },
        { 404, 100, H::tooth },
        { 300, 0, H::tooth },
        { 300, 241, H::tooth },
        { 405, 100, H::aether },
        { 513, 88, H::focus },
        { 619, 0, H::focus },
        { 513, 89, H::aspect },
        { 513, 168, H::aether },
        { 572, 100, H::aspect },
        { 572, 168, H::none },
        { 571, 241, H::aether },
        { 300, 242, H::none },
        { 620, 50, H::none },
        { -1, -1, H::none },
        { 100, 400, H::none },
    };

    // helpEntryAt is static and takes only the point, so the areas are fixed and independent of
    // any editor.
    for (const auto& [x, y, entry] : cases)
        EXPECT_EQ (Editor::helpEntryAt ({ x, y }), entry) << x << ", " << y;
}

TEST (HelpTexts, AreExactlyTheWindowsOwn)
{
    using H = Editor::HelpEntry;
    // bodyLength is in characters; phraseOrigin is where the phrase is drawn; gapLine is the body
    // line holding the run of blanks and gap its length.
    struct Case
    {
        H entry;
        const char* title;
        int bodyLength;
        const char* phrase;
        float x, y;
        int gapLine, gap;
    };
    const Case cases[] = {
        { H::cage, "Cage", 249, "sets the number of bands", 191, 300, 0, 43 },
        { H::tooth, "Tooth", 198, "rotates the pitches", 190, 300, 0, 32 },
        { H::aether, "Aether", 209, "generates hellscapes", 304, 300, 0, 36 },
        { H::focus, "Aether: Focus", 241, "scales the Aether pitch spread", 41, 315, 1, 50 },
        { H::aspect, "Aether: Aspect", 221, "scales the Aether time spread", 239, 300, 0, 50 },
        { H::none, "\"LEARNING IS FUN?\" by Ambrose Quill",
          197, "Hover over a control to learn more", 20, 330, 2, 56 },
    };

    for (const auto& c : cases)
    {
        const auto help = Editor::helpTextFor (c.entry);
        SCOPED_TRACE (c.title);
        EXPECT_EQ (help.title, juce::String (c.title));
        EXPECT_EQ (help.body.length(), c.bodyLength);
        EXPECT_EQ (help.phrase, juce::String (c.phrase));
        EXPECT_EQ (help.phraseOrigin, juce::Point<float> (c.x, c.y));
        // Without a trailing newline, fromLines yields exactly three lines and not a fourth empty
        // one.
        EXPECT_FALSE (help.body.endsWithChar ('\n'));

        // Every body character must be plain ASCII, below 128.
        for (auto ch : help.body)
            EXPECT_LT ((int) ch, 128);

        const auto lines = juce::StringArray::fromLines (help.body);
        ASSERT_EQ (lines.size(), 3);
        // The gap is exactly one run of the given number of blanks, on its line only.
        const auto gap = juce::String::repeatedString (" ", c.gap);
        EXPECT_TRUE (lines[c.gapLine].contains (gap));
        // Together with the line above, the longest run of blanks on that line is exactly gap
        // long.
        EXPECT_FALSE (lines[c.gapLine].contains (gap + " "));
    }

    // Spot checks pin the exact words on each side of the gaps and at the ends of the bodies.
    const auto cage = Editor::helpTextFor (H::cage).body;
    EXPECT_TRUE (cage.startsWith ("Suzy is a 4 year old girl who" + juce::String::repeatedString (" ", 43)
                                  + "like the bad factory man tells her to.\nThis is causing trouble"));
    EXPECT_TRUE (cage.endsWith ("a big mess!\nCan you make a mess too? What happens when you make a mess?"));
    EXPECT_TRUE (Editor::helpTextFor (H::focus).body.contains ("He" + juce::String::repeatedString (" ", 50)
                                                               + "like any good shadow should do.\n"));
    EXPECT_TRUE (Editor::helpTextFor (H::none).body.endsWith ("\n" + juce::String::repeatedString (" ", 56)
                                                              + "about their special jobs!"));
    EXPECT_TRUE (Editor::helpTextFor (H::aspect).body.contains ("Sally is a description something that"));
    EXPECT_TRUE (Editor::helpTextFor (H::tooth).body.contains ("Billy is a 6 year old boy who"));
    EXPECT_TRUE (Editor::helpTextFor (H::aether).body.contains ("He thinks he is like the other children. He is not."));
}

TEST (Captions, StartOnlyWhileAHeldKnobHasNoAudibleEffect)
{
    using C = Editor::Caption;
    struct Case
    {
        bool cage, aspect, focus;
        float tooth, aether;
        C expected;
    };
    // Cage needs Tooth exactly 0 (-0.0 compares equal) and Aether exactly 455; Aspect and Focus
    // need only Aether at 455, whatever Tooth is, and 456 stops every caption.
    const Case cases[] = {
        { true, false, false, 0.0f, 455.0f, C::cage },
        { true, false, false, -0.0f, 455.0f, C::cage },
        { true, false, false, 0.1f, 455.0f, C::none },
        { true, false, false, 0.0f, 456.0f, C::none },
        { false, true, false, 50.0f, 455.0f, C::aspect },
        { false, false, true, -3.0f, 455.0f, C::focus },
        { false, true, false, 0.0f, 456.0f, C::none },
        { false, false, true, 0.0f, 456.0f, C::none },
        { false, false, false, 0.0f, 455.0f, C::none },
        { false, false, false, 0.0f, std::numeric_limits<float>::quiet_NaN(), C::none },
        // Cage first, then Aspect before Focus.
        { true, true, true, 0.0f, 455.0f, C::cage },
        { true, true, true, 1.0f, 455.0f, C::aspect },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Editor::captionTriggeredBy (c.cage, c.aspect, c.focus, c.tooth, c.aether), c.expected)
            << c.cage << c.aspect << c.focus << " " << c.tooth << " " << c.aether;
}

TEST_F (EditorFixture, CaptionStaysForThirtyPaintsAfterItsLastTrigger)
{
    auto& e = open();
    // The canvas has the window's size, 620 by 451, so caption positions match window coordinates.
    juce::Image canvas (juce::Image::ARGB, 620, 451, true);
    const auto& cage = Access::cageSubtitle (e);
    // The Cage caption image is 402 by 28 and is drawn with its top left at (109, 313).
    ASSERT_EQ (cage.getBounds(), juce::Rectangle<int> (0, 0, 402, 28));

    // One paint of the caption part; says whether the caption was drawn at (109, 313).
    auto paintOnce = [&] (Editor::Caption trigger) {
        // Clearing to transparent makes any pixel with alpha above zero a drawn one.
        canvas.clear (canvas.getBounds());
        juce::Graphics g (canvas);
        Access::paintCaption (e, g, trigger);
        return countWhere (canvas, { 109, 313, 402, 28 }, [] (juce::Colour c) { return c.getAlpha() > 0; }) > 0;
    };

    EXPECT_TRUE (paintOnce (Editor::Caption::cage));
    // The trigger paint repeatedly while the knob stays held restarts the count.
    EXPECT_TRUE (paintOnce (Editor::Caption::cage));

    int shown = 0;
    // The cap of 100 only stops the loop should the caption never go away.
    while (paintOnce (Editor::Caption::none) && shown < 100)
        ++shown;

    // After its last trigger the caption shows for exactly 30 untriggered paints, and then no
    // caption is current and the countdown is 0.
    EXPECT_EQ (shown, 30);
    EXPECT_EQ (Access::currentSubtitle (e), nullptr);
    EXPECT_EQ (Access::subtitleCountdown (e), 0);

    // Drawn nowhere outside its place.
    EXPECT_TRUE (paintOnce (Editor::Caption::cage));
    // Every painted pixel of the whole canvas must lie inside the caption's rectangle.
    EXPECT_EQ (countWhere (canvas, canvas.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 0; }),
               countWhere (canvas, { 109, 313, 402, 28 }, [] (juce::Colour c) { return c.getAlpha() > 0; }));
}

TEST_F (EditorFixture, ANewCaptionReplacesTheOldAndRestartsTheCount)
{
    auto& e = open();
    juce::Image canvas (juce::Image::ARGB, 620, 451, true);
    juce::Graphics g (canvas);

    Access::paintCaption (e, g, Editor::Caption::aspect);
    for (int i = 0; i < 10; ++i)
        Access::paintCaption (e, g, Editor::Caption::none);

    EXPECT_EQ (Access::currentSubtitle (e), &Access::aspectSubtitle (e));
    // Ten untriggered paints after the Aspect trigger leave 19 on the countdown, and it still
    // holds the Aspect caption.
    EXPECT_EQ (Access::subtitleCountdown (e), 19);

    Access::paintCaption (e, g, Editor::Caption::focus);
    EXPECT_EQ (Access::currentSubtitle (e), &Access::focusSubtitle (e));
    // The Focus trigger swaps the caption and sets the countdown back to 29 at once.
    EXPECT_EQ (Access::subtitleCountdown (e), 29);
}

TEST_F (EditorFixture, HoldingAKnobWithoutEffectShowsItsCaptionAtItsPlace)
{
    struct Case
    {
        juce::Point<int> knob;
        float tooth, aether;
        // expected maps the editor to its caption image, since each newly opened editor owns its
        // own images; at is where that image's top left lands in the window.
        const juce::Image* (*expected) (Editor&);
        juce::Point<int> at;
    };
    auto none = [] (Editor&) -> const juce::Image* { return nullptr; };
    auto cage = [] (Editor& e) -> const juce::Image* { return &Access::cageSubtitle (e); };
    auto focus = [] (Editor& e) -> const juce::Image* { return &Access::focusSubtitle (e); };
    auto aspect = [] (Editor& e) -> const juce::Image* { return &Access::aspectSubtitle (e); };

    // (154, 176) is on Cage and (568, 52) and (568, 126) on Focus and Aspect; the same values
    // leave the Tooth and Aether knobs without a caption.
    const Case cases[] = {
        { { 154, 176 }, 0.0f, 455.0f, cage, { 109, 313 } },
        { { 154, 176 }, 0.1f, 455.0f, none, {} },
        { { 154, 176 }, 0.0f, 456.0f, none, {} },
        { { 568, 52 }, 20.0f, 455.0f, focus, { 163, 313 } },
        { { 568, 126 }, 20.0f, 455.0f, aspect, { 123, 313 } },
        { { 568, 52 }, 0.0f, 456.0f, none, {} },
        { { 309, 60 }, 0.0f, 455.0f, none, {} },    // the Tooth knob
        { { 465, 176 }, 0.0f, 455.0f, none, {} },   // the Aether knob
    };

    for (const auto& c : cases)
    {
        *processor->toothParam = c.tooth;
        *processor->aetherParam = c.aether;
        // The parameters are set on the processor before each editor is opened, so that editor
        // starts from them.
        auto& e = open();
        HeadlessHostWindow host (e);
        SCOPED_TRACE (juce::String (c.knob.x) + ", " + juce::String (c.knob.y) + " tooth " + juce::String (c.tooth)
                      + " aether " + juce::String (c.aether));

        // The window is rendered while the knob is still held, since captions start only during
        // the hold.
        host.press (c.knob);
        const auto held = render();
        host.release (c.knob);

        const auto* expected = c.expected (e);
        EXPECT_EQ (Access::currentSubtitle (e), expected);

        if (expected != nullptr)
        {
            // Where the caption is opaque, the window shows it.
            int checked = 0;
            // Every second pixel in each direction is sampled, and only fully opaque caption
            // pixels are compared; checked above zero proves some comparison ran.
            for (int y = 0; y < expected->getHeight(); y += 2)
                for (int x = 0; x < expected->getWidth(); x += 2)
                    if (expected->getPixelAt (x, y).getAlpha() == 255)
                    {
                        ++checked;
                        ASSERT_EQ (held.getPixelAt (c.at.x + x, c.at.y + y), expected->getPixelAt (x, y)) << x << ", " << y;
                    }
            EXPECT_GT (checked, 0);
        }

        // The editor is detached from the host window before close destroys it.
        host.removeChildComponent (&e);
        close();
    }
}

TEST_F (EditorFixture, BottomStripAndVersionLabelArePaintedInTheLowerBand)
{
    processor.reset();
    // The wrapper type is set before the processor is built so the label reads the VST3 variant,
    // then reset so later processors are not affected.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    processor = std::make_unique<TarnquillAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    auto& e = open();
    const auto shown = render();
    const auto& strip = Access::bottomStrip (e);
    // The strip is 620 by 95 and fills the window from y 356 to its bottom at 451.
    ASSERT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 0, 620, 95));

    const auto label = juce::Rectangle<int> (9, 437, 176, 12);
    const auto button = juce::Rectangle<int> (584, 364, 28, 28);
    int labelInk = 0, stray = 0;

    for (int y = 356; y < 451; ++y)
    {
        for (int x = 0; x < 620; ++x)
        {
            if (button.contains (x, y))
                continue;

            // Strip pixels are made opaque before comparing; differences inside the label
            // rectangle count as ink, differences elsewhere except the help button count as stray.
            const bool same = shown.getPixelAt (x, y) == strip.getPixelAt (x, y - 356).withAlpha ((juce::uint8) 255);

            if (label.contains (x, y))
                labelInk += same ? 0 : 1;
            else
                stray += same ? 0 : 1;
        }
    }

    EXPECT_EQ (stray, 0);
    EXPECT_GT (labelInk, 100);

    // The label's ink is grey, and it runs about as far as "Tarnquill VST3 v1.0.167" in the label font.
    int rightmost = 0;
    for (int y = label.getY(); y < label.getBottom(); ++y)
        for (int x = label.getX(); x < label.getRight(); ++x)
            if (shown.getPixelAt (x, y) != strip.getPixelAt (x, y - 356).withAlpha ((juce::uint8) 255))
            {
                const auto c = shown.getPixelAt (x, y);
                // Ink is grey when the channel differences add up to at most 6.
                EXPECT_LE (std::abs (c.getRed() - c.getGreen()) + std::abs (c.getGreen() - c.getBlue()), 6);
                rightmost = std::max (rightmost, x);
            }

    const auto width = Access::labelFont (e).getStringWidthFloat ("Tarnquill VST3 v1.0.167");
    // The ink should end near the label's left edge at x 9 plus the width of the text, within 3
    // pixels.
    EXPECT_NEAR ((float) rightmost, 9.0f + width, 3.0f);
}

TEST_F (EditorFixture, HelpOverlayLiesOverTheKnobsAndTheCaptionOnlyWhileHelpIsOn)
{
    auto& e = open();
    const auto& overlay = Access::helpOverlay (e);
    // The overlay covers only the upper 356 rows, above the bottom strip.
    ASSERT_EQ (overlay.getBounds(), juce::Rectangle<int> (0, 0, 620, 356));

    // Without help the knob area shows no veil: the rendering equals the one with help, un-blended.
    const auto plain = render();
    Access::helpButton (e).setToggleState (true, juce::dontSendNotification);
    const auto helped = render();

    // Away from the values and texts, every pixel of the knob area is the overlay over the plain window.
    int veiled = 0;

    // Every third pixel is checked, skipping where help text is drawn; over composites the overlay
    // pixel on the plain one, and isNear allows a difference of 2 per channel.
    for (int y = 0; y < 356; y += 3)
    {
        for (int x = 0; x < 620; x += 3)
        {
            if (isInHelpOverlayText (x, y))
                continue;

            const auto o = overlay.getPixelAt (x, y);
            ASSERT_TRUE (isNear (helped.getPixelAt (x, y), over (plain.getPixelAt (x, y), o), 2)) << x << ", " << y;
            veiled += o.getAlpha() > 0 ? 1 : 0;
        }
    }

    EXPECT_GT (veiled, 1000);
    // The bottom band is not veiled.
    EXPECT_EQ (helped.getPixelAt (300, 420), plain.getPixelAt (300, 420));

    // With help on, a caption is drawn first and the veil over it: where the caption is opaque and no
    // help text lies, the window shows the veiled caption, and nothing changes outside the caption.
    juce::Image canvas (juce::Image::ARGB, 620, 451, true);
    {
        juce::Graphics g (canvas);
        // Painting the caption once into a scratch canvas only triggers it, so the next render
        // includes it; the scratch canvas itself is never checked.
        Access::paintCaption (e, g, Editor::Caption::cage);
    }
    const auto captioned = render();
    const auto caption = Access::cageSubtitle (e);
    const auto captionArea = juce::Rectangle<int> (109, 313, 402, 28);
    int checked = 0;

    for (int y = 0; y < 451; ++y)
    {
        for (int x = 0; x < 620; ++x)
        {
            if (! captionArea.contains (x, y))
            {
                // Outside the caption rectangle the captioned render must match the helped one
                // exactly.
                ASSERT_EQ (captioned.getPixelAt (x, y), helped.getPixelAt (x, y)) << x << ", " << y;
                continue;
            }

            const auto c = caption.getPixelAt (x - 109, y - 313);
            const auto o = overlay.getPixelAt (x, y);

            // Only pixels where the caption is opaque and the plain veil matched, so no help text
            // lies there, are checked against the caption under the overlay.
            if (c.getAlpha() != 255 || ! isNear (helped.getPixelAt (x, y), over (plain.getPixelAt (x, y), o), 2))
                continue;

            ++checked;
            ASSERT_TRUE (isNear (captioned.getPixelAt (x, y), over (c, o), 2)) << x << ", " << y;
        }
    }

    EXPECT_GT (checked, 200);
}

TEST_F (EditorFixture, HelpOverlayWritesTheValuesAndTheRedPhraseInItsGap)
{
    *processor->cageParam = 16.0f;
    auto& e = open();
    Access::helpButton (e).setToggleState (true, juce::dontSendNotification);

    // The help drawn for one mouse position, alone on a black canvas.
    auto helpAt = [&] (juce::Point<int> mouse) {
        juce::Image canvas (juce::Image::ARGB, 620, 451, true);
        juce::Graphics g (canvas);
        // A black background makes the white and red help ink stand out; paintHelp draws only the
        // help for the given mouse position.
        g.fillAll (juce::Colours::black);
        Access::paintHelp (e, g, mouse);
        return canvas;
    };

    // (-1, -1) lies outside every area, so the default help is shown.
    const auto shown = helpAt ({ -1, -1 });
    auto white = [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; };

    // The three large values are white, the two small ones red.
    EXPECT_GT (countWhere (shown, { 42, 200, 60, 20 }, white), 20);
    EXPECT_GT (countWhere (shown, { 279, 200, 60, 20 }, white), 20);
    EXPECT_GT (countWhere (shown, { 519, 200, 80, 20 }, white), 20);
    EXPECT_GT (countWhere (shown, { 485, 45, 60, 20 }, isPhraseRed), 10);
    EXPECT_GT (countWhere (shown, { 485, 118, 60, 20 }, isPhraseRed), 10);
    // "16.0" is right-aligned in its box: nothing in the box's left half.
    EXPECT_EQ (countWhere (shown, { 42, 200, 25, 20 }, white), 0);

    // The default phrase is red on the third body line, between x 20 and the line's white words.
    const auto thirdLine = juce::Rectangle<int> (0, 318, 620, 16);
    // The band holds y 318..333, taking in the default phrase drawn from (20, 330), with the
    // phrase red and the rest of the line white from x 240.
    EXPECT_GT (countWhere (shown, thirdLine.withLeft (20).withRight (230), isPhraseRed), 100);
    EXPECT_EQ (countWhere (shown, thirdLine.withRight (20), isPhraseRed), 0);
    EXPECT_EQ (countWhere (shown, thirdLine.withLeft (20).withRight (230), white), 0);
    EXPECT_GT (countWhere (shown, thirdLine.withLeft (240), white), 100);

    // Over the Cage knob the Cage help is shown instead, its phrase on the first line.
    const auto cage = helpAt ({ 100, 150 });
    // (100, 150) is over Cage, whose phrase is drawn from (191, 300) on the first body line.
    EXPECT_GT (countWhere (cage, { 180, 288, 200, 16 }, isPhraseRed), 100);
    EXPECT_EQ (countWhere (cage, thirdLine, isPhraseRed), 0);
}
