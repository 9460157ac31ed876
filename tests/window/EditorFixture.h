#pragma once

#include <gtest/gtest.h>

#include "EditorTestAccess.h"
#include "TarnquillAudioProcessor.h"
#include "TarnquillAudioProcessorEditor.h"

#include <memory>

// One processor, and its editor once opened; the editor always goes before the processor.
class EditorFixture : public testing::Test
{
protected:
    using Access = tarnquill::TarnquillAudioProcessorEditorTestAccess;
    using Editor = tarnquill::TarnquillAudioProcessorEditor;

    void TearDown() override
    {
        editor.reset();
        processor.reset();
    }

    Editor& open()
    {
        editor = std::make_unique<Editor> (*processor);
        return *editor;
    }

    void close() { editor.reset(); }

    // The window as the host would see it after one full paint.
    juce::Image render() { return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f); }

    std::unique_ptr<tarnquill::TarnquillAudioProcessor> processor = std::make_unique<tarnquill::TarnquillAudioProcessor>();
    std::unique_ptr<Editor> editor;
};
