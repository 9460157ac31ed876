#include "ChainMaths.h"
#include "EngineHarness.h"
#include "ProcessingChain.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tarnquill;

namespace
{
// Counts the latency changes reported to a host.
struct LatencyListener : juce::AudioProcessorListener
{
    int latencyChanges = 0;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        latencyChanges += details.latencyChanged ? 1 : 0;
    }
};

void setNonDefaults (TarnquillAudioProcessor& processor)
{
    *processor.toothParam = 40.0f;
    *processor.cageParam = 11.5f;
    *processor.aetherParam = 3000.0f;
    *processor.focusParam = 1.5f;
    *processor.aspectParam = 0.7f;
}

// Sets every parameter to a new value drawn from its range, as a host's automation might.
void setRandomValues (TarnquillAudioProcessor& processor, juce::Random& random)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());
}

// The settings the chain gets from a processor's current parameter values and rate.
ChainSettings settingsOf (const TarnquillAudioProcessor& processor)
{
    ChainSettings settings;
    settings.tooth = processor.toothParam->get();
    settings.cage = processor.cageParam->get();
    settings.aether = processor.aetherParam->get();
    settings.aspect = processor.aspectParam->get();
    settings.focus = processor.focusParam->get();
    settings.voiceDelayRate = processor.getSampleRate();
    return settings;
}
}

TEST (Chain, GainsAreTheirFloatValues)
{
    EXPECT_EQ (ProcessingChain::rotatorGain, 0.66911381483078f);
    EXPECT_EQ (ProcessingChain::outputGain, 0.9988493919372559f);
}

TEST (Chain, LatencyIsTheRotatorsPlusTheLimitersLookAhead)
{
    const std::pair<double, int> cases[] = {
        { 44100.0, 5164 },
        { 48000.0, 5168 },
        { 96000.0, 5216 },
        { 128000.0, 5248 },
        { 192000.0, 5248 },
    };

    for (const auto& [rate, latency] : cases)
    {
        EngineHarness harness;
        LatencyListener listener;
        harness.processor->addListener (&listener);

        harness.prepare (rate, 512);
        EXPECT_EQ (harness.processor->getLatencySamples(), latency) << rate;

        if (rate == 44100.0)
        {
            harness.prepare (rate, 256);   // the same latency again: the host is not told twice
            EXPECT_EQ (harness.processor->getLatencySamples(), latency);
        }

        EXPECT_EQ (listener.latencyChanges, 1) << rate;

        harness.processor->removeListener (&listener);
    }
}

TEST (Chain, FadeAndPitchFactorFollowTooth)
{
    const struct
    {
        float tooth, fade, pitch;
    } cases[] = {
        { 0.0f, 0.0f, 1.0f },
        { 0.5f, 0.0f, -1.0f },
        { -0.5f, 0.0f, -1.0f },
        { 0.75f, 0.5f, -1.0f },
        { -0.75f, 0.5f, -1.0f },
        { 1.0f, 1.0f, -1.0f },
        { -1.0f, 1.0f, -1.0f },
        { 135.0f, 1.0f, 4.0f },
        { -135.0f, 1.0f, 0.25f },
        { 67.5f, 1.0f, 2.5f },
        { -67.5f, 1.0f, 0.625f },
    };

    for (const auto& row : cases)
    {
        EXPECT_EQ (ChainMaths::fadeTarget (row.tooth), row.fade) << row.tooth;
        if (row.pitch > 0.0f)
        {
            EXPECT_EQ (ChainMaths::pitchFactor (row.tooth), row.pitch) << row.tooth;
        }
    }
}

TEST (Chain, VoiceDelaysLevelAndSpreadFollowAether)
{
    const struct
    {
        float aether, aspect;
        double rate;
        float upperDelay;
    } delays[] = {
        { 455.0f, 1.0f, 44100.0, 441.0f },
        { 455.0f, 2.0f, 44100.0, 441.0f },
        { 8008.0f, 2.0f, 44100.0, 21609.0f },
        { 8008.0f, 1.0f, 48000.0, 12000.0f },
    };

    for (const auto& row : delays)
    {
        const float o = ChainMaths::voiceDelay (ChainMaths::aetherAmount (row.aether), row.aspect, row.rate);
        EXPECT_EQ (o, row.upperDelay) << row.aether << " " << row.aspect << " " << row.rate;
        EXPECT_EQ (2.0f * o, 2.0f * row.upperDelay);
    }

    EXPECT_EQ (ChainMaths::voiceLevel (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (ChainMaths::voiceLevel (1.0f), 1.2792414f);
    EXPECT_EQ (ChainMaths::pitchSpread (1.0f, 2.0f), 0.5f);
    EXPECT_EQ (ChainMaths::pitchSpread (0.0f, 2.0f), 0.0f);
}

// At the defaults the rotated path is faded out and the voices are silent: a signal below the
// limiter's threshold comes out exactly as the input delayed by the latency, times the output gain.
TEST (Chain, DefaultsPassTheInputDelayedByTheLatency)
{
    const struct
    {
        int channels, prepared, block;
    } cases[] = {
        { 2, 512, 512 },
        { 1, 512, 512 },
        { 2, 256, 512 },
        { 2, 64, 37 },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (juce::String (row.channels) + " channel(s), prepared " + juce::String (row.prepared)
                      + ", blocks of " + juce::String (row.block));
        EngineHarness harness;
        harness.prepare (44100.0, row.prepared, row.channels);
        const int latency = harness.processor->getLatencySamples();

        const auto input = makeNoise (row.channels, latency + 3000, 0.8f, 42);
        auto output = input;
        harness.process (output, row.block);

        for (int c = 0; c < row.channels; ++c)
        {
            int mismatches = 0;
            for (int i = 0; i < output.getNumSamples(); ++i)
            {
                const float expected = i < latency ? 0.0f : input.getSample (c, i - latency) * ProcessingChain::outputGain;
                mismatches += output.getSample (c, i) == expected ? 0 : 1;
            }
            EXPECT_EQ (mismatches, 0) << "channel " << c;
        }
    }
}

// Blocks longer than the prepared size, or than a rotator takes at once, run in slices and give
// exactly what the same signal gives in small blocks.
TEST (Chain, LongBlocksGiveTheSameOutputAsShortOnes)
{
    const auto input = makeNoise (2, 70000, 0.9f, 7);

    EngineHarness reference;
    setNonDefaults (*reference.processor);
    reference.prepare (48000.0, 512);
    auto expected = input;
    reference.process (expected, 512);

    const struct
    {
        int prepared, block;
    } cases[] = { { 512, 1024 }, { 512, 1500 }, { 40000, 40000 }, { 0, 100 } };

    for (const auto& row : cases)
    {
        EngineHarness harness;
        setNonDefaults (*harness.processor);
        harness.prepare (48000.0, row.prepared);
        auto output = input;
        harness.process (output, row.block);

        int mismatches = 0;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < output.getNumSamples(); ++i)
                mismatches += output.getSample (c, i) == expected.getSample (c, i) ? 0 : 1;
        EXPECT_EQ (mismatches, 0) << "prepared " << row.prepared << ", blocks of " << row.block;
    }
}

TEST (Chain, EmptyBlocksAndUnpreparedProcessorsAreHarmless)
{
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> block (2, 64);

    TarnquillAudioProcessor unprepared;
    block.clear();
    for (int i = 0; i < 64; ++i)
        block.setSample (0, i, 0.5f);
    unprepared.processBlock (block, midi);
    EXPECT_EQ (block.getMagnitude (0, 64), 0.0f);

    EngineHarness harness;
    harness.prepare (44100.0, 64);
    juce::AudioBuffer<float> empty (2, 0);
    harness.processor->processBlock (empty, midi);
    harness.processor->releaseResources();
    harness.processor->processBlock (block, midi);   // the objects survive releaseResources
    EXPECT_TRUE (isClean (block));
    EXPECT_TRUE (midi.isEmpty());

    harness.processor->prepareToPlay (0.0, 64);   // a rate no rotator can take keeps the current set
    EXPECT_EQ (harness.processor->getLatencySamples(), 5164);
    harness.processor->processBlock (block, midi);
}

// While the host bypasses the plug-in the input passes unchanged and the chain is not run, so it
// carries on afterwards as if the bypassed blocks had never come.
TEST (Chain, BypassedBlocksLeaveTheChainWhereItWas)
{
    const auto before = makeNoise (2, 6000, 0.9f, 1);
    const auto bypassed = makeNoise (2, 512, 0.9f, 2);
    const auto after = makeNoise (2, 6000, 0.9f, 3);

    auto run = [&] (bool withBypass) {
        EngineHarness harness;
        setNonDefaults (*harness.processor);
        harness.prepare (44100.0, 512);

        auto first = before;
        harness.process (first, 512);

        if (withBypass)
        {
            auto block = bypassed;
            juce::MidiBuffer midi;
            harness.processor->processBlockBypassed (block, midi);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < block.getNumSamples(); ++i)
                    EXPECT_EQ (block.getSample (c, i), bypassed.getSample (c, i));
        }

        auto second = after;
        harness.process (second, 512);
        return second;
    };

    const auto withBypass = run (true);
    const auto without = run (false);

    int mismatches = 0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < without.getNumSamples(); ++i)
            mismatches += withBypass.getSample (c, i) == without.getSample (c, i) ? 0 : 1;
    EXPECT_EQ (mismatches, 0);
}

// A rate the rotators cannot take changes nothing: an unprepared chain stays unprepared, a prepared
// one keeps its objects, its latency and the block size it was prepared for.
TEST (Chain, RefusedRatesKeepTheCurrentObjects)
{
    const double refused[] = { 0.0, 0.5, -44100.0, 1.0e6 + 1.0, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity() };

    ProcessingChain chain;
    for (const double rate : refused)
    {
        EXPECT_FALSE (chain.prepare (rate, 4096)) << rate;
        EXPECT_FALSE (chain.isPrepared()) << rate;
    }

    ASSERT_TRUE (chain.prepare (44100.0, 64));
    for (const double rate : refused)
    {
        EXPECT_FALSE (chain.prepare (rate, 4096)) << rate;
        EXPECT_EQ (chain.getLatency(), 5164) << rate;
        EXPECT_EQ (chain.getMaximumBlockSize(), 64) << rate;
    }

    EXPECT_TRUE (chain.prepare (1.0, 64));
}

TEST (Chain, TakesBlocksUpToThePreparedSizeAndWhatARotatorTakesAtOnce)
{
    const std::pair<int, int> cases[] = { { 512, 512 }, { 0, 1 }, { -5, 1 }, { 27648, 27648 }, { 40000, 27648 } };

    for (const auto& [prepared, largest] : cases)
    {
        ProcessingChain chain;
        chain.prepare (48000.0, prepared);
        EXPECT_EQ (chain.getMaximumBlockSize(), largest) << prepared;
    }
}

// The chain driven directly, with the settings a processor would hand it, gives the processor's
// output bit for bit while every parameter moves from block to block. After a preparation the chain
// refused, the host's new rate still times the voice delays, as it does in the processor.
TEST (Chain, DrivenDirectlyItGivesTheProcessorsOutput)
{
    const struct
    {
        double preparedRate, hostRate;
        int blockSize;
    } cases[] = {
        { 44100.0, 44100.0, 512 },
        { 48000.0, 48000.0, 300 },
        { 44100.0, 2.0e6, 512 },
    };

    for (const auto& row : cases)
    {
        SCOPED_TRACE (juce::String (row.preparedRate) + " Hz, host at " + juce::String (row.hostRate)
                      + " Hz, blocks of " + juce::String (row.blockSize));

        EngineHarness harness;
        harness.prepare (row.preparedRate, row.blockSize);
        harness.processor->setRateAndBufferSizeDetails (row.hostRate, row.blockSize);
        harness.processor->prepareToPlay (row.hostRate, row.blockSize);
        auto& processor = *harness.processor;

        ProcessingChain chain;
        ASSERT_TRUE (chain.prepare (row.preparedRate, row.blockSize));
        EXPECT_EQ (chain.prepare (row.hostRate, row.blockSize), row.hostRate == row.preparedRate);

        const auto input = makeNoise (2, 2 * 44100, 0.9f, 21);
        auto fromProcessor = input;
        auto fromChain = input;
        juce::Random random (8);
        juce::MidiBuffer midi;

        for (int start = 0; start < input.getNumSamples(); start += row.blockSize)
        {
            const int length = std::min (row.blockSize, input.getNumSamples() - start);
            setRandomValues (processor, random);

            juce::AudioBuffer<float> block (fromProcessor.getArrayOfWritePointers(), 2, start, length);
            processor.processBlock (block, midi);

            const auto settings = settingsOf (processor);
            juce::ScopedNoDenormals noDenormals;   // as the processor runs it
            for (int c = 0; c < 2; ++c)
                chain.processChannel (c, fromChain.getWritePointer (c, start), length, settings);
        }

        int mismatches = 0;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < input.getNumSamples(); ++i)
                mismatches += fromChain.getSample (c, i) == fromProcessor.getSample (c, i) ? 0 : 1;
        EXPECT_EQ (mismatches, 0);
        EXPECT_TRUE (isClean (fromChain));
    }
}
