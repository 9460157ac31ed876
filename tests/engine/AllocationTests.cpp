#include "EngineHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every allocation of the test program passes through here; while counting is on, each one made on
// the counting thread is recorded.
namespace
{
    thread_local bool countingThisThread = false;
    std::atomic<int> allocationsWhileCounting { 0 };

    void* allocate (std::size_t size)
    {
        if (countingThisThread)
            ++allocationsWhileCounting;

        if (void* memory = std::malloc (size == 0 ? 1 : size))
            return memory;

        throw std::bad_alloc();
    }

    struct CountAllocations
    {
        CountAllocations() { allocationsWhileCounting = 0; countingThisThread = true; }
        ~CountAllocations() { countingThisThread = false; }
    };
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }

TEST (Allocation, ProcessBlockAllocatesNothing)
{
    const struct { int channels, prepared, block; } cases[] = {
        { 2, 512, 512 }, { 1, 512, 512 }, { 2, 512, 2048 }, { 2, 30000, 30000 },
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
            juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), row.channels, start, row.block);
            *harness.processor->cageParam = 1.0f + (float) (start % 63);
            {
                CountAllocations counting;
                harness.processor->processBlock (block, midi);
            }
            allocations += allocationsWhileCounting;
        }

        EXPECT_EQ (allocations, 0) << row.channels << " channel(s), blocks of " << row.block;
    }
}
