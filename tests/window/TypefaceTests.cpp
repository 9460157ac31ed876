// The window's text is set in Arial; on Linux the metric-compatible Liberation Sans stands in, so
// that every red phrase falls into the run of blanks its help text leaves for it.

#include "EditorFixture.h"

using namespace tarnquill;

namespace
{
using Editor = TarnquillAudioProcessorEditor;

struct GapInLine
{
    float start, end;
};

// The horizontal extent of the run of blanks on the body line whose baseline is at y.
GapInLine gapOnLine (const juce::Font& font, const juce::String& body, float baseline)
{
    juce::GlyphArrangement glyphs;
    // Wraps the body into lines at most 600 wide, starting at x 20.
    glyphs.addJustifiedText (font, body, 20.0f, 300.0f, 600.0f, juce::Justification::left);

    // The defaults are the column's edges, 20 and 20 + 600, and they stand when no ink lies on
    // that side of the run.
    float inkBefore = 20.0f, inkAfter = 620.0f;
    bool inRun = false, afterRun = false;
    int blanks = 0;

    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        const auto& glyph = glyphs.getGlyph (i);
        // Only glyphs on the chosen line count; half a pixel absorbs rounding in the baseline.
        if (std::abs (glyph.getBaselineY() - baseline) > 0.5f)
            continue;

        if (glyph.isWhitespace())
        {
            ++blanks;
            // Ten blanks in a row mark the gap, so ordinary word spaces never do. For example,
            // ink, then 12 blanks, then "more" puts the start at the ink's right edge and the end
            // at the left edge of "m".
            if (blanks >= 10)
                inRun = true;
            continue;
        }

        if (inRun && ! afterRun)
        {
            inkAfter = glyph.getLeft();
            afterRun = true;
        }
        else if (! afterRun)
        {
            // Ink before the run moves the start and resets the count, so only consecutive blanks
            // make a run; after the run, only the first ink counts.
            inkBefore = glyph.getRight();
            blanks = 0;
        }
    }

    return { inkBefore, inkAfter };
}
}

TEST_F (EditorFixture, ArialResolvesToAFaceWithArialsMetricsInItsWeights)
{
    auto& e = open();
    const juce::Font liberation ("Liberation Sans", 15.0f, juce::Font::plain);
    const juce::Font liberationBold ("Liberation Sans", 20.0f, juce::Font::bold);

    for (const auto* font : { &Access::labelFont (e), &Access::helpBodyFont (e), &Access::valueFont (e),
                              &Access::helpTitleFont (e), &Access::smallValueFont (e) })
    {
        const auto typeface = font->getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
        EXPECT_TRUE (typeface->getName().equalsIgnoreCase ("arial") || typeface->getName() == "Liberation Sans")
            << typeface->getName();
    }

    EXPECT_EQ (Access::helpBodyFont (e).getHeight(), 15.0f);
    EXPECT_EQ (Access::labelFont (e).getHeight(), 11.0f);
    EXPECT_EQ (Access::labelFont (e).getTypefaceStyle(), "Regular");
    EXPECT_TRUE (Access::valueFont (e).isBold());
    EXPECT_TRUE (Access::helpTitleFont (e).isBold());
    EXPECT_TRUE (Access::smallValueFont (e).isBold());
    EXPECT_FALSE (Access::helpBodyFont (e).isBold());
    EXPECT_EQ (Access::valueFont (e).getTypefacePtr()->getStyle(), "Bold");

    // Arial's advance widths, which Liberation Sans shares: JUCE's height is the ascent (1854 units)
    // plus the descent (434), and the blank advances 569 units.
    const auto& body = Access::helpBodyFont (e);
    // At a height of 15, one blank is 15 × 569 / 2288 ≈ 3.730 pixels.
    EXPECT_NEAR (body.getStringWidthFloat (" "), 15.0f * 569.0f / (1854.0f + 434.0f), 0.001f);
    EXPECT_FLOAT_EQ (body.getStringWidthFloat ("Hover over a control to learn more"),
                     liberation.getStringWidthFloat ("Hover over a control to learn more"));
    EXPECT_FLOAT_EQ (Access::valueFont (e).getStringWidthFloat ("8008"), liberationBold.getStringWidthFloat ("8008"));
    // A bold "Aether" wider than a plain one of the same size shows that the value font gets a
    // real bold face.
    EXPECT_GT (Access::valueFont (e).getStringWidthFloat ("Aether"),
               juce::Font ("Liberation Sans", 20.0f, juce::Font::plain).getStringWidthFloat ("Aether"));
}

TEST_F (EditorFixture, EveryPhraseFallsIntoTheGapOfItsLine)
{
    using H = Editor::HelpEntry;
    auto& e = open();
    const auto& font = Access::helpBodyFont (e);

    // The none entry is checked too, so the text shown for no entry must also fit its gap.
    for (const auto entry : { H::cage, H::tooth, H::focus, H::aspect, H::aether, H::none })
    {
        const auto help = Editor::helpTextFor (entry);
        SCOPED_TRACE (help.title);

        const auto gap = gapOnLine (font, help.body, help.phraseOrigin.y);
        const auto phraseStart = help.phraseOrigin.x;
        const auto phraseEnd = phraseStart + font.getStringWidthFloat (help.phrase);

        // phraseOrigin.x is where the phrase starts, so its whole width must lie between the ink
        // before the gap and the ink after it.
        EXPECT_GE (phraseStart, gap.start);
        EXPECT_LE (phraseEnd, gap.end);
    }
}
