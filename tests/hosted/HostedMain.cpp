#include "PluginHosting.h"

#include <gtest/gtest.h>

// JUCE's message manager lives on the test program's main thread for the whole run, as in a host.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    PluginHosting::Session session;
    return RUN_ALL_TESTS();
}
