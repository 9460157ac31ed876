#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// JUCE's GUI state (message manager, desktop, mouse sources) lives on the main thread for the whole
// run, as in a host or a loaded plug-in: loading a plug-in and building components need it.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
