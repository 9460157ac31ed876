#pragma once

#include <cstdint>
#include <vector>

// A fixed ring of float samples with independent write and read positions.
// The owner may add into `data` from `writeIndex` onward and move `writeIndex`
// or `readIndex` itself (the rotator's overlap-add does).
class CircularBuffer
{
public:
    explicit CircularBuffer (std::uint32_t size);

    // Appends numSamples at the write position, wrapping at the end.
    void write (const float* source, std::uint32_t numSamples);

    // Copies numSamples from the read position, then moves it by advance;
    // with clearOnRead the advanced-over samples are zeroed.
    void read (float* destination, std::uint32_t numSamples, std::uint32_t advance);

    std::uint32_t getNumAvailable() const;

    // writeIndex may equal size after a write that ends exactly at the end; the next write treats it as 0.
    std::uint32_t writeIndex = 0, readIndex = 0;
    std::vector<float> data;
    std::uint32_t size;
    bool clearOnRead = false;
};
