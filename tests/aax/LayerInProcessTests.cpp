// The layer's own classes in this process, for what a host cannot see through the module: the
// processor's format and JUCE's GUI support around registration and instances.

#include "AAXDescription.h"
#include "AAXInstance.h"

#include <gtest/gtest.h>

using tarnquill::aax::AAXDescription;
using tarnquill::aax::AAXInstance;

namespace
{
bool guiSupportIsUp() { return juce::MessageManager::getInstanceWithoutCreating() != nullptr; }
}

TEST (AAXLayerInProcess, RegistrationStopsGUISupportWhenDone)
{
    ASSERT_FALSE (guiSupportIsUp());

    const auto description = AAXDescription::create();
    ASSERT_NE (description, nullptr);
    EXPECT_EQ (description->getCollection().effects[0].numComponents, 2u);
    EXPECT_FALSE (guiSupportIsUp());
}

TEST (AAXLayerInProcess, InstanceRunsAnAAXProcessorWhileGUISupportIsUp)
{
    ASSERT_FALSE (guiSupportIsUp());
    const auto description = AAXDescription::create();

    for (uint32_t i = 0; i < 2; ++i)
    {
        const auto& component = *description->getComponent (i);
        const int channels = TQAAX_STEM_FORMAT_CHANNELS (component.outputStemFormat);
        SCOPED_TRACE (channels);

        {
            const AAXInstance instance (component, TqAAXController {});
            ASSERT_TRUE (instance.isUsable());
            EXPECT_EQ (instance.getProcessor().wrapperType, juce::AudioProcessor::wrapperType_AAX);
            EXPECT_EQ (instance.getProcessor().getMainBusNumInputChannels(), channels);
            EXPECT_EQ (instance.getProcessor().getMainBusNumOutputChannels(), channels);

            // The thread that started JUCE's GUI support is its message thread.
            ASSERT_TRUE (guiSupportIsUp());
            EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
            EXPECT_EQ (AAXInstance::getNumLiveInstances(), 1);
        }

        EXPECT_FALSE (guiSupportIsUp());
        EXPECT_EQ (AAXInstance::getNumLiveInstances(), 0);
    }
}
