#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

// JUCE's GUI state (message manager, desktop, image cache, fonts) lives for the whole run, as it
// does in a loaded plug-in module.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    // Always without a display, so that the mouse position is nobody's pointer. Without DISPLAY JUCE
    // would try ":0", where another test's virtual display may come and go mid-run.
    setenv ("DISPLAY", ":65000", 1);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
