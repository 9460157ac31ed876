// The audio-thread calls of the signal objects allocate nothing and take no lock. Every
// allocation through the global operator new and every pthread_mutex_lock in this process is
// counted while a test watches.

#include "DelayLine.h"
#include "Limiter.h"
#include "OnePoleSmoother.h"
#include "PVOCRotate.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{
    std::atomic<bool> watching { false };
    std::atomic<int> allocations { 0 };
    std::atomic<int> locks { 0 };

    void* countedAllocation (std::size_t size)
    {
        if (watching.load())
            ++allocations;
        if (void* p = std::malloc (size == 0 ? 1 : size))
            return p;
        throw std::bad_alloc();
    }

    // Counts what happens between construction and destruction.
    struct Watch
    {
        Watch()  { allocations = 0; locks = 0; watching = true; }
        ~Watch() { watching = false; }
    };
}

void* operator new (std::size_t size)                                    { return countedAllocation (size); }
void* operator new[] (std::size_t size)                                  { return countedAllocation (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept    { try { return countedAllocation (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept  { try { return countedAllocation (size); } catch (...) { return nullptr; } }
void operator delete (void* p) noexcept                                  { std::free (p); }
void operator delete[] (void* p) noexcept                                { std::free (p); }
void operator delete (void* p, std::size_t) noexcept                     { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept                   { std::free (p); }

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    using Lock = int (*) (pthread_mutex_t*);
    static const Lock realLock = reinterpret_cast<Lock> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    if (watching.load())
        ++locks;
    return realLock (mutex);
}

TEST (RealtimeSafety, TheWatchSeesAllocationsAndLocks)
{
    {
        Watch watch;
        std::vector<float> allocated (100);
        pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
        pthread_mutex_lock (&mutex);
        pthread_mutex_unlock (&mutex);
        EXPECT_EQ (allocations.load(), 1);
        EXPECT_EQ (locks.load(), 1);
    }
}

TEST (RealtimeSafety, RotatorProcessNeitherAllocatesNorLocks)
{
    PVOC::Rotate rotator (4096, 44100);
    const std::uint32_t maxBlock = PVOC::Rotate::maxBlockSize (4096);
    std::vector<float> block (maxBlock);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = (float) std::sin (0.01 * (double) i);

    Watch watch;
    const std::uint32_t sizes[] = { 512, 0, 1, 4096, maxBlock, 100, 1024 };
    for (int pass = 0; pass < 4; ++pass)
    {
        for (const auto n : sizes)
        {
            rotator.pitchFactor = pass % 2 == 0 ? 1.5f : 0.5f;
            rotator.numBands = pass < 2 ? 16.0f : 3.5f;   // a new band layout too
            rotator.process (n, block.data());
        }
    }
    EXPECT_EQ (allocations.load(), 0);
    EXPECT_EQ (locks.load(), 0);
}

TEST (RealtimeSafety, DelayLinesLimiterAndSmootherNeitherAllocateNorLock)
{
    BasicDelay dry (6000);
    FractionalDelay voice (6000);
    Limiter limiter (48000.0, 128);
    OnePoleSmoother mix;
    mix.setSmoothingTime (48000.0, 0.01f);

    Watch watch;
    dry.setDelay (5168.0f);
    voice.setDelay (1234.5f);
    mix.setTarget (0.5f);
    for (int i = 0; i < 20000; ++i)
    {
        const float x = (float) std::sin (0.001 * i) * 2.0f;
        limiter.processSample (dry.processSample (x) + voice.processSample (x) * mix.step());
        if (i == 10000)
        {
            voice.setDelay (3000.0f);
            mix.setTarget (1.0f);
        }
    }
    dry.reset();
    limiter.reset();
    EXPECT_EQ (allocations.load(), 0);
    EXPECT_EQ (locks.load(), 0);
}
