#include "EngineHarness.h"
#include "ParameterTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

using namespace tarnquill;

namespace
{
struct Settings
{
    const char* name;
    float tooth, cage, aether, focus, aspect;

    void applyTo (TarnquillAudioProcessor& processor) const
    {
        *processor.toothParam = tooth;
        *processor.cageParam = cage;
        *processor.aetherParam = aether;
        *processor.focusParam = focus;
        *processor.aspectParam = aspect;
    }
};

// Every parameter at its default, or every one at the same end of its range.
Settings everyParameterAt (const char* name, float ParameterDefinition::*value)
{
    using namespace ParameterTable;
    return { name, tooth.*value, cage.*value, aether.*value, focus.*value, aspect.*value };
}

const Settings settingsTable[] = {
    everyParameterAt ("defaults", &ParameterDefinition::defaultValue),
    everyParameterAt ("lowest", &ParameterDefinition::minimum),
    everyParameterAt ("highest", &ParameterDefinition::maximum),
    { "between", -0.7f, 1.01f, 7000.0f, 2.0f, 0.01f },
};

// Loud noise, then a run of subnormal samples and silence so that every decay reaches the
// subnormal range, then noise again.
juce::AudioBuffer<float> hardSignal (int numSamples)
{
    auto signal = makeNoise (2, numSamples, 3.0f, 99);
    const int quiet = numSamples / 3;

    for (int c = 0; c < 2; ++c)
        for (int i = quiet; i < 2 * quiet; ++i)
            signal.setSample (c, i, i % 7 == 0 ? std::numeric_limits<float>::denorm_min() * (float) (i % 5) : 0.0f);

    return signal;
}
}

// Every parameter extreme, 44.1 to 192 kHz, blocks of 1 to 4096 samples and a block twice the
// prepared size: the output holds only finite normal numbers or zeros.
TEST (Robustness, NoNaNInfinityOrSubnormalOut)
{
    const struct
    {
        double rate;
        int prepared, block;
    } cases[] = {
        { 44100.0, 1, 1 },
        { 44100.0, 512, 333 },
        { 44100.0, 4096, 4096 },
        { 44100.0, 256, 512 },
        { 48000.0, 64, 64 },
        { 96000.0, 512, 333 },
        { 192000.0, 4096, 4096 },
        { 192000.0, 256, 512 },
    };

    for (const auto& row : cases)
    {
        // One instance per case runs through every setting in turn, each for long enough that the
        // rotators' output of that setting arrives after their latency.
        EngineHarness harness;
        harness.prepare (row.rate, row.prepared);
        const int length = row.rate > 100000.0 ? 9000 : 12000;

        for (const auto& settings : settingsTable)
        {
            settings.applyTo (*harness.processor);
            auto signal = hardSignal (length);
            harness.process (signal, row.block);
            EXPECT_TRUE (isClean (signal)) << settings.name << " at " << row.rate << " Hz, blocks of " << row.block;
        }
    }
}

TEST (Robustness, NonFiniteAndHugeInputDoNotPoisonTheInstance)
{
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max(), -3.0e38f };

    for (const auto& settings : { settingsTable[0], settingsTable[2] })
    {
        EngineHarness harness;
        settings.applyTo (*harness.processor);
        harness.prepare (44100.0, 512);

        auto signal = makeNoise (2, 20000, 0.5f, 3);
        for (int k = 0; k < 5; ++k)
            signal.setSample (k % 2, 1000 + 37 * k, bad[k]);

        harness.process (signal, 512);
        EXPECT_TRUE (isClean (signal)) << settings.name;
    }
}

// Parameters and state change from another thread while the audio thread processes, as hosts and
// the editor do; every value stays in its range and the output stays clean.
TEST (Robustness, ParametersChangedFromAnotherThreadWhileProcessing)
{
    EngineHarness harness;
    harness.prepare (44100.0, 256);
    auto& processor = *harness.processor;

    std::atomic<bool> running { true };
    std::thread controller ([&] {
        juce::Random random (5);
        const float odd[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -3.0f, 7.0f };
        const char* states[] = {
            "<TARNQUILL_XML Tooth=\"100\" Cage=\"1e30\" Aether=\"-1\" Focus=\"nan\" Aspect=\"2\"/>",
            "<TARNQUILL_XML/>",
        };
        int round = 0;

        while (running)
        {
            for (auto* parameter : processor.getParameters())
                parameter->setValueNotifyingHost (round % 5 == 0 ? odd[(round / 5) % 4] : random.nextFloat());

            if (round % 3 == 0)
            {
                const juce::String text (states[(round / 3) % 2]);
                juce::MemoryOutputStream block;
                block.writeInt (0x21324356);
                block.writeInt ((int) text.getNumBytesAsUTF8());
                block << text;
                block.writeByte (0);
                processor.setStateInformation (block.getData(), (int) block.getDataSize());
            }

            ++round;
        }
    });

    auto signal = makeNoise (2, 44100, 1.0f, 11);
    harness.process (signal, 256);
    running = false;
    controller.join();

    EXPECT_TRUE (isClean (signal));
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::AudioParameterFloat*> (parameter);
        ASSERT_NE (ranged, nullptr);
        EXPECT_GE (ranged->get(), ranged->range.start);
        EXPECT_LE (ranged->get(), ranged->range.end);
    }
}
