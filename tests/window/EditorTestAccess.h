/*
 * Each accessor is a static one-line forwarder that takes the editor by reference, so a test reads
 * or changes the live member rather than a copy. Reaching the editor's private members this way
 * needs the editor to name this struct as a friend.
 */
#pragma once

#include "TarnquillAudioProcessorEditor.h"

namespace tarnquill
{

// The editor's private parts that the tests look at or drive directly: its children, the caption
// state, and the two halves of its over-children paint with a chosen trigger or mouse position.
struct TarnquillAudioProcessorEditorTestAccess
{
    using Editor = TarnquillAudioProcessorEditor;

    // Knobs, the teeth picture and the help button come back non-const, so a test can swap a
    // knob's drawable or drive the button.
    static TextureSlider& tooth (Editor& e) { return e.toothSlider; }
    static TextureSlider& cage (Editor& e) { return e.cageSlider; }
    static TextureSlider& aether (Editor& e) { return e.aetherSlider; }
    static TextureSlider& focus (Editor& e) { return e.focusSlider; }
    static TextureSlider& aspect (Editor& e) { return e.aspectSlider; }
    static juce::ImageComponent& teeth (Editor& e) { return e.teethImage; }
    static MirthImageButton& helpButton (Editor& e) { return e.helpButton; }

    // Images and fonts come back const, so tests can compare them but cannot alter them.
    static const juce::Image& backgroundFilmstrip (Editor& e) { return e.backgroundFilmstrip; }
    static const juce::Image& helpOverlay (Editor& e) { return e.helpOverlay; }
    static const juce::Image& bottomStrip (Editor& e) { return e.bottomStrip; }
    static const juce::Image& cageSubtitle (Editor& e) { return e.cageSubtitle; }
    static const juce::Image& aspectSubtitle (Editor& e) { return e.aspectSubtitle; }
    static const juce::Image& focusSubtitle (Editor& e) { return e.focusSubtitle; }
    // The subtitle state comes back as a pointer and a plain int, both read at the moment of the
    // call.
    static const juce::Image* currentSubtitle (Editor& e) { return e.currentSubtitle; }
    static int subtitleCountdown (Editor& e) { return e.subtitleCountdown; }

    static const juce::Font& labelFont (Editor& e) { return e.labelFont; }
    static const juce::Font& helpBodyFont (Editor& e) { return e.helpBodyFont; }
    static const juce::Font& valueFont (Editor& e) { return e.valueFont; }
    static const juce::Font& helpTitleFont (Editor& e) { return e.helpTitleFont; }
    static const juce::Font& smallValueFont (Editor& e) { return e.smallValueFont; }

    static void paintCaption (Editor& e, juce::Graphics& g, Editor::Caption trigger) { e.paintCaption (g, trigger); }
    static void paintHelp (Editor& e, juce::Graphics& g, juce::Point<int> mouse) { e.paintHelp (g, mouse); }
};

}   // namespace tarnquill
