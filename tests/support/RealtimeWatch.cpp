/*
 * Replaces the global operator new and delete, and pthread_mutex_lock, for the whole program. Each
 * replacement adds to the counts of the watch that a thread-local pointer names, then does the
 * real work through malloc and free, or through the next pthread_mutex_lock definition. A watch's
 * constructor points that pointer at its own counts and its destructor clears it. Calls on other
 * threads, and calls outside a watch's lifetime, therefore go uncounted.
 */
#include "RealtimeWatch.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cstdlib>
#include <new>

namespace
{
// The counts of the watch on this thread, if there is one.
thread_local RealtimeWatch::Counts* watched = nullptr;

void* countedAllocation (std::size_t size)
{
    if (auto* counts = watched)
        ++counts->allocations;

    // malloc may return null for a zero size, so zero is raised to one byte; new then returns
    // memory or throws.
    if (void* memory = std::malloc (size == 0 ? 1 : size))
        return memory;

    throw std::bad_alloc();
}
}

RealtimeWatch::RealtimeWatch() { watched = &counts; }
RealtimeWatch::~RealtimeWatch() { watched = nullptr; }

void* operator new (std::size_t size) { return countedAllocation (size); }
void* operator new[] (std::size_t size) { return countedAllocation (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return countedAllocation (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return countedAllocation (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
// Plain free matches the malloc behind every replaced new.
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    using Lock = int (*) (pthread_mutex_t*);
    // Looked up once. RTLD_NEXT finds the library's own definition after this one, so locking
    // still works.
    static const Lock realLock = reinterpret_cast<Lock> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));

    if (auto* counts = watched)
        ++counts->locks;

    return realLock (mutex);
}
