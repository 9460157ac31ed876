/*
 * Runs processBlock under a RealtimeWatch for mono and stereo, including blocks longer than
 * prepared, and expects no counted allocations. Cage moves every block, so parameter changes
 * inside processing are covered too.
 */
#include "EngineHarness.h"
#include "RealtimeWatch.h"

#include <gtest/gtest.h>

TEST (Allocation, ProcessBlockAllocatesNothing)
{
    const struct
    {
        int channels, prepared, block;
    } cases[] = {
        { 2, 512, 512 },
        { 1, 512, 512 },
        { 2, 512, 2048 },
        { 2, 30000, 30000 },
    };

    for (const auto& row : cases)
    {
        EngineHarness harness;
        *harness.processor->toothParam = 20.0f;
        *harness.processor->aetherParam = 5000.0f;
        harness.prepare (44100.0, row.prepared, row.channels);

        auto signal = makeNoise (row.channels, 12 * row.block, 0.9f, 1);
        juce::MidiBuffer midi;

        int allocations = 0;
        for (int start = 0; start < signal.getNumSamples(); start += row.block)
        {
            // The block points into signal's channels at start without copying; start % 63 keeps
            // Cage within 1 to 64.
            juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), row.channels, start, row.block);
            *harness.processor->cageParam = 1.0f + (float) (start % 63);
            {
                // Only processBlock sits inside the watch, so building the block and setting Cage
                // are not counted.
                RealtimeWatch watch;
                harness.processor->processBlock (block, midi);
                allocations += watch.allocations();
            }
        }

        EXPECT_EQ (allocations, 0) << row.channels << " channel(s), blocks of " << row.block;
    }
}
