#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "LookAndFeel_Mirthwood.h"
#include "MirthImageButton.h"
#include "TarnquillAudioProcessor.h"
#include "TextureSlider.h"

namespace tarnquill
{

// The plug-in's window: a fixed 620 x 451 picture built from the embedded artwork, with five knobs
// bound to the processor's parameters, the teeth picture over the Tooth knob, a help button with its
// overlay, captions while a knob without audible effect is held, and the version label.
class TarnquillAudioProcessorEditor : public juce::AudioProcessorEditor,
                                      public juce::Timer,
                                      public juce::Button::Listener
{
public:
    explicit TarnquillAudioProcessorEditor (TarnquillAudioProcessor&);
    ~TarnquillAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    void timerCallback() override;

    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override;

    // "Tarnquill <format> v<major>.<minor>.<build number>" (v1.0.167), with the format word taken from
    // the wrapper that built the processor.
    static juce::String versionLabelText (juce::AudioProcessor::WrapperType);

    // Which knob's help the overlay shows for a mouse position in the editor's coordinates.
    enum class HelpEntry
    {
        none,
        cage,
        tooth,
        focus,
        aspect,
        aether
    };
    static HelpEntry helpEntryAt (juce::Point<int> mouse);

    // What the overlay writes for one help entry: the red phrase lands in the run of blanks that the
    // body leaves for it, at a fixed position that fits the glyph widths of "arial" at height 15.
    struct HelpText
    {
        juce::String title, body, phrase;
        juce::Point<float> phraseOrigin;
    };
    static HelpText helpTextFor (HelpEntry);

    // The knob values as the overlay writes them.
    enum class HelpValue
    {
        cage,
        tooth,
        aether,
        focus,
        aspect
    };
    static juce::String helpValueText (HelpValue, double value);

    // Which caption a paint starts (or restarts), from the held knobs and the current parameter values.
    enum class Caption
    {
        none,
        cage,
        aspect,
        focus
    };
    static Caption captionTriggeredBy (bool cageHeld, bool aspectHeld, bool focusHeld,
                                       float tooth, float aether);

private:
    friend struct TarnquillAudioProcessorEditorTestAccess;

    void configureKnobs();
    void configureHelpButton();
    void compositeBigKnobIntoBackground();

    // The caption part of a paint: start or restart a caption, draw it, count it down by one paint.
    void paintCaption (juce::Graphics&, Caption trigger);
    // The help part of a paint: overlay, knob values and the help text for the mouse position.
    void paintHelp (juce::Graphics&, juce::Point<int> mouse);

    TarnquillAudioProcessor& processor;

    juce::Image backgroundFilmstrip;
    juce::Image bottomStrip;
    juce::Image helpOverlay;
    juce::ImageComponent teethImage;

    TextureSlider toothSlider;
    TextureSlider cageSlider;
    TextureSlider aetherSlider;
    TextureSlider focusSlider;
    TextureSlider aspectSlider;

    LookAndFeel_Mirthwood editorLookAndFeel;

    juce::Font labelFont;
    juce::Font helpBodyFont;
    juce::Font valueFont;
    juce::Font helpTitleFont;
    juce::Font smallValueFont;

    MirthImageButton helpButton;

    juce::Image aspectSubtitle;
    juce::Image cageSubtitle;
    juce::Image focusSubtitle;
    const juce::Image* currentSubtitle = nullptr;
    int subtitleCountdown = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnquillAudioProcessorEditor)
};

}   // namespace tarnquill
