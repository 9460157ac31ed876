#pragma once

#include <cstdint>
#include <vector>

namespace tarnquill
{

// A fixed ring of float samples with independent write and read positions.
class CircularBuffer
{
public:
    // With clearOnRead, every sample a read advances over is zeroed, ready for the next overlap-add.
    explicit CircularBuffer (std::uint32_t size, bool clearOnRead = false);

    // Appends numSamples at the write position, wrapping at the end.
    void write (const float* source, std::uint32_t numSamples);

    // Copies numSamples from the read position, then moves it by advance;
    // with clearOnRead the advanced-over samples are zeroed.
    void read (float* destination, std::uint32_t numSamples, std::uint32_t advance);

    std::uint32_t getNumAvailable() const;

    // Adds numSamples into the ring from the write position onward, wrapping, then moves the write
    // position by advance: one frame of an overlap-add.
    void overlapAdd (const float* source, std::uint32_t numSamples, std::uint32_t advance);

    // Moves the read position back by numSamples (at most size), making that many more samples
    // available: in a new ring, that many zeros.
    void moveReadBack (std::uint32_t numSamples);

    // writeIndex may equal size after a write that ends exactly at the end; the next write treats it as 0.
    std::uint32_t writeIndex = 0, readIndex = 0;
    std::vector<float> data;
    std::uint32_t size;
    bool clearOnRead = false;
};

}   // namespace tarnquill
