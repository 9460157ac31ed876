#include "HostedPlugin.h"

#include <atomic>
#include <cmath>
#include <thread>

using namespace tarnquill;

namespace
{
const float outputGain = (float) std::pow (10.0, (double) -0.01f * 0.05);
}

// At the defaults the plug-in is a pure delay by its reported latency, times -0.01 dB, for a
// signal below the limiter's threshold.
TEST (HostedProcessing, DefaultsPassTheInputDelayedByTheLatency)
{
    for (int channels : { 2, 1 })
    {
        auto plugin = loadBuiltPlugin();
        ASSERT_NE (plugin, nullptr);

        ASSERT_TRUE (plugin->setBusesLayout (monoOrStereoLayout (channels)));

        PluginHosting::prepare (*plugin, 44100.0, 512);
        const int latency = plugin->getLatencySamples();
        ASSERT_EQ (latency, 5164);

        const auto input = makeNoise (channels, latency + 4000, 0.8f, 17);
        auto output = input;
        processInBlocks (*plugin, output, 512);

        for (int c = 0; c < channels; ++c)
        {
            int mismatches = 0;
            for (int i = 0; i < output.getNumSamples(); ++i)
            {
                const float expected = i < latency ? 0.0f : input.getSample (c, i - latency) * outputGain;
                mismatches += output.getSample (c, i) == expected ? 0 : 1;
            }
            EXPECT_EQ (mismatches, 0) << channels << " channel(s), channel " << c;
        }

        plugin->releaseResources();
    }
}

// A host moves every parameter (also beyond the normalised range), saves and loads state, and opens
// and closes another instance of the module while one instance processes on the audio thread.
TEST (HostedProcessing, StaysCleanWhileTheHostChangesEverythingAroundIt)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);
    PluginHosting::prepare (*plugin, 48000.0, 256);

    auto signal = makeNoise (2, 48000, 1.5f, 23);
    std::atomic<bool> done { false };
    std::thread audio ([&] {
        processInBlocks (*plugin, signal, 256);
        done = true;
    });

    juce::Random random (9);
    const auto parameters = tarnquillParameters (*plugin);
    int round = 0;

    while (! done)
    {
        for (auto* parameter : parameters)
            parameter->setValueNotifyingHost (round % 4 == 0 ? random.nextFloat() * 3.0f - 1.0f : random.nextFloat());

        if (round % 5 == 0)
        {
            juce::MemoryBlock state;
            plugin->getStateInformation (state);
            plugin->setStateInformation (state.getData(), (int) state.getSize());
        }

        if (round % 10 == 0)
        {
            auto other = loadBuiltPlugin (48000.0, 256);
            ASSERT_NE (other, nullptr);
            PluginHosting::prepare (*other, 48000.0, 256, 0);
            other->releaseResources();
        }

        PluginHosting::dispatchMessages (2);
        ++round;
    }

    audio.join();
    plugin->releaseResources();
    EXPECT_TRUE (isClean (signal));
    EXPECT_GT (round, 0);
}
