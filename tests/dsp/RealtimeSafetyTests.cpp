// The audio-thread calls of the signal objects allocate nothing and take no lock.

#include "DelayLine.h"
#include "Limiter.h"
#include "OnePoleSmoother.h"
#include "PVOCRotate.h"
#include "RealtimeWatch.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cmath>
#include <vector>

using namespace tarnquill;

// Checks the watch before the zero counts below are trusted: the one vector buffer counts as
// exactly one allocation, and a lock followed by its unlock counts as one lock.
TEST (RealtimeSafety, TheWatchSeesAllocationsAndLocks)
{
    RealtimeWatch watch;
    std::vector<float> allocated (100);
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_mutex_lock (&mutex);
    pthread_mutex_unlock (&mutex);
    EXPECT_EQ (watch.allocations(), 1);
    EXPECT_EQ (watch.locks(), 1);
}

TEST (RealtimeSafety, RotatorProcessNeitherAllocatesNorLocks)
{
    // The rotator and its input buffer are built before the watch exists, so their own allocations
    // fall outside what it counts.
    PVOC::Rotate rotator (4096, 44100);
    const std::uint32_t maxBlock = PVOC::Rotate::maxBlockSize (4096);
    std::vector<float> block (maxBlock);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = (float) std::sin (0.01 * (double) i);

    RealtimeWatch watch;
    // The block sizes cover an empty block, a single sample, a whole frame, the largest block
    // allowed and uneven counts, in a mixed order.
    const std::uint32_t sizes[] = { 512, 0, 1, 4096, maxBlock, 100, 1024 };
    for (int pass = 0; pass < 4; ++pass)
    {
        for (const auto n : sizes)
        {
            // The pitch factor flips every pass, and from the third pass the band count becomes
            // 3.5, so a change of band layout inside process must not allocate either.
            rotator.pitchFactor = pass % 2 == 0 ? 1.5f : 0.5f;
            rotator.numBands = pass < 2 ? 16.0f : 3.5f;   // a new band layout too
            rotator.process (n, block.data());
        }
    }
    EXPECT_EQ (watch.allocations(), 0);
    EXPECT_EQ (watch.locks(), 0);
}

TEST (RealtimeSafety, DelayLinesLimiterAndSmootherNeitherAllocateNorLock)
{
    // All four objects are built before the watch, so only setters, per-sample calls and resets
    // are counted.
    BasicDelay dry (6000);
    FractionalDelay voice (6000);
    Limiter limiter (48000.0, 128);
    OnePoleSmoother mix;
    mix.setSmoothingTime (48000.0, 0.01f);

    RealtimeWatch watch;
    dry.setDelay (5168.0f);
    voice.setDelay (1234.5f);
    mix.setTarget (0.5f);
    for (int i = 0; i < 20000; ++i)
    {
        const float x = (float) std::sin (0.001 * i) * 2.0f;
        limiter.processSample (dry.processSample (x) + voice.processSample (x) * mix.step());
        // At sample 10000 the voice delay and the mix target change mid-stream, so retargeting is
        // covered as well as steady running.
        if (i == 10000)
        {
            voice.setDelay (3000.0f);
            mix.setTarget (1.0f);
        }
    }
    // The resets run while the watch is still counting, so they must not allocate or lock either.
    dry.reset();
    limiter.reset();
    EXPECT_EQ (watch.allocations(), 0);
    EXPECT_EQ (watch.locks(), 0);
}
