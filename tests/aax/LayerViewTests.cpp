// The layer's view in this process, on a display: the processor is told that its editor is going
// before the editor is destroyed, as JUCE's own wrappers tell it, so that nothing the processor
// hands its editor to meets a half-destroyed one.

#include <gtest/gtest.h>

#include "AAXDescription.h"
#include "AAXInstance.h"
#include "XHostWindow.h"   // last: Xlib's macros would clash with the names above

#include <optional>

using tarnquill::aax::AAXDescription;
using tarnquill::aax::AAXInstance;

namespace
{
// Watches one of the editor's own parts, which go while the editor is being destroyed, and notes
// whether the processor still named the editor as its editor at that moment.
struct EditorDeletionWatch : juce::ComponentListener
{
    EditorDeletionWatch (const juce::AudioProcessor& p, juce::Component& editorPart) : processor (p)
    {
        editorPart.addComponentListener (this);
    }

    void componentBeingDeleted (juce::Component& part) override
    {
        part.removeComponentListener (this);
        seenWhileDeleted = processor.getActiveEditor();
    }

    const juce::AudioProcessor& processor;
    std::optional<const juce::AudioProcessorEditor*> seenWhileDeleted;
};
}

TEST (AAXLayerView, TheProcessorForgetsItsEditorBeforeTheEditorGoes)
{
    XSetErrorHandler (ignoreXErrors);
    enum class Ending
    {
        closeView,
        destroyInstance
    };

    for (const auto ending : { Ending::closeView, Ending::destroyInstance })
    {
        SCOPED_TRACE (ending == Ending::closeView ? "closeView" : "instance destroyed with its view open");

        const auto description = AAXDescription::create();
        ASSERT_NE (description, nullptr);
        std::optional<AAXInstance> instance;
        instance.emplace (*description->getComponent (1), TqAAXController {});
        ASSERT_TRUE (instance->isUsable());

        int width = 0, height = 0;
        ASSERT_EQ (instance->openView (nullptr, width, height), TQAAX_SUCCESS);

        auto* editor = instance->getProcessor().getActiveEditor();
        ASSERT_NE (editor, nullptr);
        ASSERT_GT (editor->getNumChildComponents(), 0);
        EditorDeletionWatch watch (instance->getProcessor(), *editor->getChildComponent (0));

        if (ending == Ending::closeView)
            EXPECT_EQ (instance->closeView(), TQAAX_SUCCESS);
        else
            instance.reset();

        ASSERT_TRUE (watch.seenWhileDeleted.has_value()) << "the editor was not destroyed";
        EXPECT_EQ (*watch.seenWhileDeleted, nullptr);
    }
}
