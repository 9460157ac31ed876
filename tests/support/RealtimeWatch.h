#pragma once

// Counts what the audio thread must never do: allocate through the global operator new or lock a
// pthread mutex. A watch counts the calls made on the thread that constructed it, until it is
// destroyed. The counting replaces those functions for the whole program, so only the test programs
// that check the audio thread's rules link tarnquill_realtime_watch.
class RealtimeWatch
{
public:
    RealtimeWatch();
    ~RealtimeWatch();

    RealtimeWatch (const RealtimeWatch&) = delete;
    RealtimeWatch& operator= (const RealtimeWatch&) = delete;

    int allocations() const noexcept { return counts.allocations; }
    int locks() const noexcept { return counts.locks; }

    struct Counts
    {
        int allocations = 0;
        int locks = 0;
    };

private:
    Counts counts;
};
