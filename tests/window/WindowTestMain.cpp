#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// JUCE's GUI state (message manager, desktop, image cache, fonts) lives for the whole run, as it
// does in a loaded plug-in module.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
