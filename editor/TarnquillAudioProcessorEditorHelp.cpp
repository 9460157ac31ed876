// What the editor draws over its children: captions while a knob without audible effect is held,
// and the help overlay with the knob values and the help text of the control under the mouse.

#include "TarnquillAudioProcessorEditor.h"

#include "ParameterTable.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace tarnquill
{

namespace
{
    // Every paint of the editor counts down the caption, whatever asked for the repaint. At the
    // editor's 62 ms timer, the 31 paints a caption lasts come to about 1.9 seconds.
    constexpr int captionPaints = 30;
    // Captions are centred on x = 310, half the 620-pixel window, with their bottom edge at 341,
    // above the 356-pixel knob area. For example, a 200 x 40 caption is drawn at (210, 301).
    constexpr int captionCentreX = 310;
    constexpr int captionBottomEdge = 341;

    const juce::Colour helpWhite (0xffffffff);
    const juce::Colour smallValueColour (0xfffe5f55);
    const juce::Colour phraseColour (0xffff5252);

    // Body text starts at x = 20 with its first baseline at y = 300. Lines wrap at 600 pixels, the
    // window width less the left margin.
    constexpr float bodyLeft = 20.0f;
    constexpr float bodyFirstBaseline = 300.0f;
    constexpr float bodyLineWidth = 600.0f;

    // Two pieces of a body line with a gap of blanks between them, into which the phrase is drawn.
    juce::String withGap (const char* before, int blanks, const char* after)
    {
        // For example, withGap ("He", 50, "like...") is "He", then 50 spaces, then "like...". The
        // phrase origins in helpTextFor are placed to fall inside such a gap. Changing a blank
        // count or the font moves the gap away from its phrase.
        return juce::String (before) + juce::String::repeatedString (" ", blanks) + juce::String (after);
    }

    // addJustifiedText starts a new line at each newline, so each argument becomes one line,
    // unless it is wider than the line width.
    juce::String lines (const juce::String& first, const juce::String& second, const juce::String& third)
    {
        return first + "\n" + second + "\n" + third;
    }

    // The texts kept for the module's lifetime, made once on the first paint that shows help.
    struct HelpStatics
    {
        // Built once, on the first call of helpStatics, and then shared by every editor.
        const juce::String cageHelpText = lines (
            withGap ("Suzy is a 4 year old girl who", 43, "like the bad factory man tells her to."),
            "This is causing trouble for the other children. Now the factory is a big mess!",
            "Can you make a mess too? What happens when you make a mess?");
        const juce::String toothHelpText = lines (
            withGap ("Billy is a 6 year old boy who", 32, "for the bad factory man."),
            "He is forced to turn the knob but does not know why.",
            "Can you turn the knob like Billy? How much can you turn it?");
        const juce::String aetherHelpText = lines (
            withGap ("Tommy is a transdimensional being of pain that", 36, "for the bad factory man."),
            "He thinks he is like the other children. He is not.",
            "Can you be wrong like Tommy? How wrong can you be?");
        const juce::String focusHelpText = lines (
            "Jimmy is a cursed shadow that lives inside of Tommy's teeth.",
            withGap ("He", 50, "like any good shadow should do."),
            "He is nothing without his job. Can you be nothing without your job? How much nothing can you be?");
        const juce::String aspectHelpText = lines (
            withGap ("Sally is a description something that", 50, "for the words words blah."),
            "She is asdf something whatever. She is yes.",
            "Can you whatever like Sally? How not something can you whatever?");
        const juce::String cageTitle = ParameterTable::cage.name;
        const juce::String toothTitle = ParameterTable::tooth.name;
        const juce::String aetherTitle = ParameterTable::aether.name;
        const juce::String focusTitle = ParameterTable::focus.name;
        const juce::String aspectTitle = ParameterTable::aspect.name;
    };

    const HelpStatics& helpStatics()
    {
        // C++ initialises a function-local static once, on the first call, even when several
        // threads make that call at the same time.
        static const HelpStatics statics;
        return statics;
    }

    using HelpEntry = TarnquillAudioProcessorEditor::HelpEntry;

    // The hover areas, tested in this order; where the Aether: Aspect and Aether areas overlap the
    // Aether: Aspect help wins.
    struct HoverArea
    {
        HelpEntry entry;
        int x, y, width, height;
    };

    // helpEntryAt takes the first area containing the mouse. The Aspect and Aether areas share x
    // 513..571 and y 89..167, so (520, 100) gives aspect, while (520, 200) gives aether.
    constexpr HoverArea hoverAreas[] = {
        { HelpEntry::cage, 55, 89, 161, 153 },
        { HelpEntry::tooth, 216, 0, 189, 242 },
        { HelpEntry::focus, 513, 0, 107, 89 },
        { HelpEntry::aspect, 513, 89, 107, 79 },
        { HelpEntry::aether, 405, 89, 167, 153 },
    };

    // When the captions take a knob for one without audible effect. They look for Tooth exactly at
    // its centre, although the chain already sounds dry within half a unit of it (its fade,
    // ChainMaths::dryBelowTooth): a caption answers a knob left at its resting position, not one
    // merely near it. Aether is silent only at exactly its minimum, in the chain as here.
    bool toothExactlyCentred (float tooth) { return tooth == ParameterTable::tooth.defaultValue; }
    bool aetherAtMinimum (float aether) { return aether == ParameterTable::aether.minimum; }

    // The classic locale keeps '.' as the decimal point whatever the global locale is. For
    // example, fixedPoint (16.0, 1) is "16.0" and fixedPoint (3000.4, 0) is "3000".
    juce::String fixedPoint (double value, int digits)
    {
        std::ostringstream stream;
        stream.imbue (std::locale::classic());
        stream << std::fixed << std::setprecision (digits) << value;
        return juce::String (stream.str());
    }
}

// juce::Rectangle::contains leaves out the right and bottom edges. So (216, 100) belongs to Tooth,
// not Cage, because Cage covers x 55..215.
TarnquillAudioProcessorEditor::HelpEntry TarnquillAudioProcessorEditor::helpEntryAt (juce::Point<int> mouse)
{
    for (const auto& area : hoverAreas)
        if (juce::Rectangle<int> (area.x, area.y, area.width, area.height).contains (mouse))
            return area.entry;

    return HelpEntry::none;
}

// The phrase's y is the baseline of the body line that holds the gap. Lines are 15 pixels apart at
// this font height, so Focus's phrase, on the second line, sits at 315, and the default phrase, on
// the third line, sits at 330.
TarnquillAudioProcessorEditor::HelpText TarnquillAudioProcessorEditor::helpTextFor (HelpEntry entry)
{
    const auto& texts = helpStatics();

    switch (entry)
    {
        case HelpEntry::cage: return { texts.cageTitle, texts.cageHelpText, "sets the number of bands", { 191.0f, 300.0f } };
        case HelpEntry::tooth: return { texts.toothTitle, texts.toothHelpText, "rotates the pitches", { 190.0f, 300.0f } };
        case HelpEntry::focus: return { texts.focusTitle, texts.focusHelpText, "scales the Aether pitch spread", { 41.0f, 315.0f } };
        case HelpEntry::aspect: return { texts.aspectTitle, texts.aspectHelpText, "scales the Aether time spread", { 239.0f, 300.0f } };
        case HelpEntry::aether: return { texts.aetherTitle, texts.aetherHelpText, "generates hellscapes", { 304.0f, 300.0f } };
        case HelpEntry::none: break;
    }

    return { "\"LEARNING IS FUN?\" by Ambrose Quill",
             lines ("The sad children of the cyber-factory all work for the bad factory man.",
                    "Do you want to know all about what they do?",
                    withGap ("", 56, "about their special jobs!")),
             "Hover over a control to learn more",
             { 20.0f, 330.0f } };
}

// For example, Cage 16 gives "16.0", Aether 3000 gives "3000", and Focus 1 gives "1.00x".
juce::String TarnquillAudioProcessorEditor::helpValueText (HelpValue which, double value)
{
    switch (which)
    {
        case HelpValue::cage: return fixedPoint (value, 1);
        case HelpValue::aether: return fixedPoint (value, 0);
        case HelpValue::focus:
        case HelpValue::aspect: return fixedPoint (value, 2) + "x";
        case HelpValue::tooth: break;
    }

    // Only positive Tooth values get an explicit "+"; negative ones keep the formatter's "-". So
    // 30 gives "+30°" and -12 gives "-12°".
    auto text = juce::String (value > 0.0 ? "+" : "") + fixedPoint (value, 0);
    // 0x00b0 is the Unicode degree sign, appended as one character.
    text += (juce::juce_wchar) 0x00b0;
    return text;
}

// Cage is checked first, so with Tooth at its default and Aether at its minimum, holding Cage
// shows the Cage caption even when Aspect is held too. Aspect beats Focus when both are held.
TarnquillAudioProcessorEditor::Caption TarnquillAudioProcessorEditor::captionTriggeredBy (
    bool cageHeld, bool aspectHeld, bool focusHeld, float tooth, float aether)
{
    // Cage does nothing while Tooth is centred and Aether is at its minimum; Aspect and Focus do
    // nothing while Aether is at its minimum.
    if (cageHeld && toothExactlyCentred (tooth) && aetherAtMinimum (aether))
        return Caption::cage;

    if (aetherAtMinimum (aether))
    {
        if (aspectHeld)
            return Caption::aspect;

        if (focusHeld)
            return Caption::focus;
    }

    return Caption::none;
}

void TarnquillAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    const auto mouse = getMouseXYRelative();

    // The caption is drawn before the help, so an open help overlay covers it.
    paintCaption (g, captionTriggeredBy (cageSlider.isMouseButtonDown(),
                                         aspectSlider.isMouseButtonDown(),
                                         focusSlider.isMouseButtonDown(),
                                         processor.toothParam->get(),
                                         processor.aetherParam->get()));

    // The toggle state starts from processor.showHelp, and buttonClicked writes it back there.
    if (helpButton.getToggleState())
        paintHelp (g, mouse);
}

void TarnquillAudioProcessorEditor::paintCaption (juce::Graphics& g, Caption trigger)
{
    // The trigger is re-evaluated on every paint, so a held knob keeps restarting the countdown.
    // Caption::none leaves the current caption and its countdown as they are, letting it run out.
    switch (trigger)
    {
        case Caption::cage:
            currentSubtitle = &cageSubtitle;
            subtitleCountdown = captionPaints;
            break;
        case Caption::aspect:
            currentSubtitle = &aspectSubtitle;
            subtitleCountdown = captionPaints;
            break;
        case Caption::focus:
            currentSubtitle = &focusSubtitle;
            subtitleCountdown = captionPaints;
            break;
        case Caption::none: break;
    }

    // A caption whose image failed to load is skipped, but its countdown still runs.
    if (currentSubtitle != nullptr && currentSubtitle->isValid())
        g.drawImageAt (*currentSubtitle,
                       captionCentreX - currentSubtitle->getWidth() / 2,
                       captionBottomEdge - currentSubtitle->getHeight(),
                       false);

    // A caption lasts for the paint that started it and the 30 after it.
    if (subtitleCountdown != 0)
        --subtitleCountdown;
    else
        currentSubtitle = nullptr;
}

void TarnquillAudioProcessorEditor::paintHelp (juce::Graphics& g, juce::Point<int> mouse)
{
    // The overlay is drawn unscaled from the editor's top-left corner.
    g.drawImage (helpOverlay,
                 0, 0, helpOverlay.getWidth(), helpOverlay.getHeight(),
                 0, 0, helpOverlay.getWidth(), helpOverlay.getHeight(),
                 false);

    // Each value row is 20 pixels high. The last drawText argument ends text that is too wide with
    // an ellipsis.
    auto drawValue = [&g] (const juce::String& text, int x, int y, int width, juce::Justification justification) {
        g.drawText (text, juce::Rectangle<int> (x, y, width, 20).toFloat(), justification, true);
    };

    g.setFont (valueFont);
    g.setColour (helpWhite);
    drawValue (helpValueText (HelpValue::cage, cageSlider.getValue()), 42, 200, 60, juce::Justification::right);
    // The Tooth value is centred on x = 309, a pixel left of the window's centre.
    drawValue (helpValueText (HelpValue::tooth, toothSlider.getValue()), 279, 200, 60, juce::Justification::centred);
    drawValue (helpValueText (HelpValue::aether, aetherSlider.getValue()), 519, 200, 80, juce::Justification::left);

    g.setFont (smallValueFont);
    g.setColour (smallValueColour);
    drawValue (helpValueText (HelpValue::focus, focusSlider.getValue()), 485, 45, 60, juce::Justification::centred);
    drawValue (helpValueText (HelpValue::aspect, aspectSlider.getValue()), 485, 118, 60, juce::Justification::centred);

    const auto help = helpTextFor (helpEntryAt (mouse));

    g.setFont (helpTitleFont);
    g.setColour (helpWhite);
    g.drawText (help.title, 20, 265, 350, 20, juce::Justification::left, true);

    g.setFont (helpBodyFont);
    juce::GlyphArrangement body;
    // The y given here is the baseline of the first line, and later lines follow one font height
    // apart.
    body.addJustifiedText (g.getCurrentFont(), help.body, bodyLeft, bodyFirstBaseline, bodyLineWidth,
                           juce::Justification::left);
    body.draw (g, juce::AffineTransform());

    g.setColour (phraseColour);
    // The phrase is laid out on its own from phraseOrigin in the body font. The body's blanks draw
    // nothing, so the phrase shows cleanly only while the gap's width in this font covers it.
    juce::GlyphArrangement phrase;
    phrase.addJustifiedText (g.getCurrentFont(), help.phrase, help.phraseOrigin.x, help.phraseOrigin.y,
                             bodyLineWidth, juce::Justification::left);
    phrase.draw (g, juce::AffineTransform());
}

}   // namespace tarnquill
