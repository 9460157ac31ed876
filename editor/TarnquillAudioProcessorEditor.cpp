#include "TarnquillAudioProcessorEditor.h"

#include "BinaryData.h"
#include "KnobMappings.h"
#include "ParameterTable.h"

namespace tarnquill
{

namespace
{
    constexpr int editorWidth = 620;
    constexpr int editorHeight = 451;
    constexpr int knobAreaHeight = 356;
    constexpr int bottomStripHeight = 95;
    constexpr int repaintIntervalMs = 62;

    // The big knob's frames are 287 pixels square; their top 47 rows would lie above the window.
    constexpr int filmstripFrames = 91;
    constexpr int bigKnobFrameSize = 287;
    constexpr int bigKnobHiddenRows = 47;
    constexpr int bigKnobVisibleRows = 240;
    constexpr int bigKnobLeft = 166;

    const juce::Colour labelColour (0xff808080);

    // The typeface of all the window's text is Arial, which Windows and macOS resolve by name. JUCE's
    // Linux font list matches family names exactly and knows no aliases, so there "arial" finds
    // nothing and JUCE falls back to a default face in regular weight only: take the installed family
    // of that name in any letter case, or else Liberation Sans, which has Arial's glyph widths, so
    // the help texts' phrases still fall into their gaps.
    juce::String arialTypefaceName()
    {
#if JUCE_LINUX || JUCE_BSD
        const auto families = juce::Font::findAllTypefaceNames();

        for (const auto& family : families)
            if (family.equalsIgnoreCase ("arial"))
                return family;

        if (families.contains ("Liberation Sans"))
            return "Liberation Sans";
#endif

        return "arial";
    }

    juce::Image cachedPicture (const char* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }

    std::unique_ptr<juce::Drawable> drawingFrom (const char* data, int size)
    {
        return juce::Drawable::createFromImageData (data, (size_t) size);
    }

    // The knob's size for a drawing: the drawing's own size, or nothing without one.
    juce::Point<int> drawingSize (const TextureSlider& knob)
    {
        if (knob.drawable == nullptr)
            return {};

        return { knob.drawable->getWidth(), knob.drawable->getHeight() };
    }
}

TarnquillAudioProcessorEditor::TarnquillAudioProcessorEditor (TarnquillAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      toothSlider (p.toothParam),
      cageSlider (p.cageParam),
      aetherSlider (p.aetherParam),
      focusSlider (p.focusParam),
      aspectSlider (p.aspectParam)
{
    setResizable (false, false);

    juce::LookAndFeel::setDefaultLookAndFeel (&editorLookAndFeel);
    setLookAndFeel (&editorLookAndFeel);

    const auto arial = arialTypefaceName();
    labelFont = juce::Font (arial, "Regular", 11.0f);
    helpTitleFont = juce::Font (arial, 14.0f, juce::Font::bold);
    helpBodyFont = juce::Font (arial, 15.0f, juce::Font::plain);
    valueFont = juce::Font (arial, 20.0f, juce::Font::bold);
    smallValueFont = juce::Font (arial, 12.0f, juce::Font::bold);

    backgroundFilmstrip = cachedPicture (BinaryData::back_filmstrip91frms620x356each_png,
                                         BinaryData::back_filmstrip91frms620x356each_pngSize);
    bottomStrip = cachedPicture (BinaryData::boring_area_png, BinaryData::boring_area_pngSize);
    aspectSubtitle = cachedPicture (BinaryData::subtitle_aspect_png, BinaryData::subtitle_aspect_pngSize);
    cageSubtitle = cachedPicture (BinaryData::subtitle_cage_png, BinaryData::subtitle_cage_pngSize);
    focusSubtitle = cachedPicture (BinaryData::subtitle_focus_png, BinaryData::subtitle_focus_pngSize);
    teethImage.setImage (cachedPicture (BinaryData::teef_png, BinaryData::teef_pngSize));

    compositeBigKnobIntoBackground();
    configureKnobs();

    addAndMakeVisible (toothSlider);
    addAndMakeVisible (cageSlider);
    addAndMakeVisible (aetherSlider);
    addAndMakeVisible (teethImage);
    addAndMakeVisible (focusSlider);
    addAndMakeVisible (aspectSlider);

    helpOverlay = cachedPicture (BinaryData::help_overlay_png, BinaryData::help_overlay_pngSize);
    configureHelpButton();

    setSize (editorWidth, editorHeight);
    startTimer (repaintIntervalMs);
}

TarnquillAudioProcessorEditor::~TarnquillAudioProcessorEditor()
{
    // The look-and-feel is destroyed before the knobs that use it: let go of it everywhere first,
    // including as the module's default, so nothing can reach it once it is gone.
    for (auto* knob : { &toothSlider, &cageSlider, &aetherSlider, &focusSlider, &aspectSlider })
        knob->setLookAndFeel (nullptr);

    setLookAndFeel (nullptr);

    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &editorLookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

// The Tooth knob's filmstrip is the background with the big knob drawn into every frame. It is drawn
// into a private copy: the cache's pixels are shared with later editors, which would otherwise draw
// the knob a second time over itself and thicken its soft edges.
void TarnquillAudioProcessorEditor::compositeBigKnobIntoBackground()
{
    if (! backgroundFilmstrip.isValid())
        return;

    backgroundFilmstrip = backgroundFilmstrip.createCopy();

    auto target = backgroundFilmstrip;
    const auto bigKnob = cachedPicture (BinaryData::bigknob_filmstrip91frms287x287each_png,
                                        BinaryData::bigknob_filmstrip91frms287x287each_pngSize);

    juce::Graphics g (target);

    for (int frame = 0; frame < filmstripFrames; ++frame)
        g.drawImage (bigKnob,
                     bigKnobLeft, knobAreaHeight * frame, bigKnobFrameSize, bigKnobVisibleRows,
                     0, bigKnobHiddenRows + bigKnobFrameSize * frame, bigKnobFrameSize, bigKnobVisibleRows,
                     false);
}

void TarnquillAudioProcessorEditor::configureKnobs()
{
    // Each knob takes its range from its parameter and shows the parameter's value at once.
    auto setUp = [this] (TextureSlider& knob, const juce::AudioParameterFloat& parameter, double interval) {
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setRange ((double) parameter.range.start, (double) parameter.range.end, interval);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 90, 0);
        knob.setLookAndFeel (&editorLookAndFeel);
        knob.timerCallback();
    };

    toothSlider.setFilmstrip (backgroundFilmstrip);
    setUp (toothSlider, *processor.toothParam, 0.1);
    toothSlider.setDoubleClickReturnValue (true, ParameterTable::tooth.defaultValue);

    const auto smallKnob = cachedPicture (BinaryData::smallknob_filmstrip91frms81x81each_png,
                                          BinaryData::smallknob_filmstrip91frms81x81each_pngSize);

    cageSlider.setFilmstrip (smallKnob);
    setUp (cageSlider, *processor.cageParam, 0.1);
    cageSlider.useDrawable = true;
    cageSlider.drawable = drawingFrom (BinaryData::cage_back_svg, BinaryData::cage_back_svgSize);
    cageSlider.setAngleMapping (cageAngleMapping);
    cageSlider.setScaleMapping (cageScaleMapping);
    cageSlider.setTexture (cachedPicture (BinaryData::behindknobcage_png, BinaryData::behindknobcage_pngSize), 7);
    cageSlider.setDoubleClickReturnValue (true, ParameterTable::cage.defaultValue);

    aetherSlider.setFilmstrip (smallKnob);
    setUp (aetherSlider, *processor.aetherParam, 0.1);
    aetherSlider.useDrawable = true;
    aetherSlider.drawable = drawingFrom (BinaryData::aether_back_svg, BinaryData::aether_back_svgSize);
    aetherSlider.setAngleMapping (aetherAngleMapping);
    aetherSlider.setScaleMapping (aetherScaleMapping);
    aetherSlider.setTexture (cachedPicture (BinaryData::behindknobaether_png, BinaryData::behindknobaether_pngSize), -6);
    aetherSlider.setDoubleClickReturnValue (true, ParameterTable::aether.defaultValue);

    setUp (focusSlider, *processor.focusParam, 0.01);
    focusSlider.useDrawable = true;
    focusSlider.drawable = drawingFrom (BinaryData::offset_focus_knob_svg, BinaryData::offset_focus_knob_svgSize);
    focusSlider.setAngleMapping (offsetKnobAngleMapping);
    focusSlider.setScaleMapping (unitScaleMapping);
    focusSlider.setDoubleClickReturnValue (true, ParameterTable::focus.defaultValue);

    setUp (aspectSlider, *processor.aspectParam, 0.01);
    aspectSlider.useDrawable = true;
    aspectSlider.drawable = drawingFrom (BinaryData::offset_aspect_knob_svg, BinaryData::offset_aspect_knob_svgSize);
    aspectSlider.setAngleMapping (offsetKnobAngleMapping);
    aspectSlider.setScaleMapping (unitScaleMapping);
    aspectSlider.setDoubleClickReturnValue (true, ParameterTable::aspect.defaultValue);
}

void TarnquillAudioProcessorEditor::configureHelpButton()
{
    const auto off = cachedPicture (BinaryData::help_btn_off_png, BinaryData::help_btn_off_pngSize);
    const auto on = cachedPicture (BinaryData::help_btn_on_png, BinaryData::help_btn_on_pngSize);
    const auto noTint = juce::Colours::transparentWhite;

    helpButton.setImages (true, false, true,
                          off, 1.0f, noTint,
                          off, 1.0f, noTint,
                          on, 1.0f, noTint,
                          0.0f);
    helpButton.setClickingTogglesState (true);
    // The button starts as the processor remembers it; nobody is told.
    helpButton.setToggleState (processor.showHelp, juce::dontSendNotification);
    helpButton.setWantsKeyboardFocus (false);
    helpButton.addListener (this);
    helpButton.setHitArea (584, 364, 28, 28);
    addAndMakeVisible (helpButton);
}

void TarnquillAudioProcessorEditor::resized()
{
    toothSlider.setBounds (0, 0, editorWidth, knobAreaHeight);
    toothSlider.knobBounds = { bigKnobLeft, -bigKnobHiddenRows, bigKnobFrameSize, bigKnobFrameSize };

    // The Cage knob is as large as its drawing; the Aether knob is square, as large as its drawing's
    // longer side, placed from the drawing's own width and height.
    const auto cage = drawingSize (cageSlider);
    cageSlider.setBounds (114 - (cage.x - 81) / 2, 136 - (cage.y - 81) / 2, cage.x, cage.y);
    cageSlider.knobBounds = { 114, 136, 81, 81 };

    const auto aether = drawingSize (aetherSlider);
    const int aetherSide = aether.y >= aether.x ? aether.y : aether.x;
    aetherSlider.setBounds (425 - (aether.x - 81) / 2, 136 - (aether.y - 81) / 2, aetherSide, aetherSide);
    aetherSlider.knobBounds = { 425, 136, 81, 81 };

    teethImage.setBounds (287, 130, 46, 21);

    focusSlider.setBounds (536, 20, 64, 64);
    focusSlider.knobBounds = { 536, 20, 64, 64 };

    aspectSlider.setBounds (536, 94, 64, 64);
    aspectSlider.knobBounds = { 536, 94, 64, 64 };

    helpButton.setBounds (584, 364, 28, 28);
}

juce::String TarnquillAudioProcessorEditor::versionLabelText (juce::AudioProcessor::WrapperType wrapper)
{
    juce::String format;

    switch (wrapper)
    {
        case juce::AudioProcessor::wrapperType_VST: format = "VST"; break;
        case juce::AudioProcessor::wrapperType_VST3: format = "VST3"; break;
        case juce::AudioProcessor::wrapperType_AudioUnit:
        case juce::AudioProcessor::wrapperType_AudioUnitv3: format = "AU"; break;
        case juce::AudioProcessor::wrapperType_AAX: format = "AAX"; break;
        case juce::AudioProcessor::wrapperType_Undefined:
        case juce::AudioProcessor::wrapperType_Standalone:
        case juce::AudioProcessor::wrapperType_Unity:
        case juce::AudioProcessor::wrapperType_LV2: break;
    }

    return "Tarnquill " + format + " v" TARNQUILL_LABEL_VERSION;
}

void TarnquillAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    g.drawImage (bottomStrip,
                 0, knobAreaHeight, editorWidth, bottomStripHeight,
                 0, 0, editorWidth, bottomStripHeight,
                 false);

    g.setFont (labelFont);
    const auto label = versionLabelText (processor.wrapperType);
    g.setColour (labelColour);
    g.drawText (label, juce::Rectangle<float> (9.0f, 437.0f, 176.0f, 12.0f), juce::Justification::left, true);
}

void TarnquillAudioProcessorEditor::timerCallback()
{
    repaint();
}

void TarnquillAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    // The processor keeps the help state for the next window of this instance.
    if (button == &helpButton)
        processor.showHelp = helpButton.getToggleState();
}

void TarnquillAudioProcessorEditor::buttonStateChanged (juce::Button*)
{
}

}   // namespace tarnquill
