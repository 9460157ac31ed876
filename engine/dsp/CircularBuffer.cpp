/*
 * Keeps samples in a fixed ring with separate read and write positions. write copies blocks in,
 * while overlapAdd sums overlapping frames in and advances only by a hop. read copies out and, on
 * a clearing ring, zeroes what it passes so later frames add onto silence. Every count passed must
 * be at most size.
 */
#include "CircularBuffer.h"

#include "VectorOps.h"

#include <cstring>

namespace tarnquill
{

CircularBuffer::CircularBuffer (std::uint32_t ringSize, bool clearWhatIsRead)
    : data (ringSize, 0.0f), size (ringSize), clearOnRead (clearWhatIsRead)
{
}

void CircularBuffer::write (const float* source, std::uint32_t numSamples)
{
    if (writeIndex + numSamples <= size)
    {
        std::memcpy (data.data() + writeIndex, source, numSamples * sizeof (float));
        writeIndex += numSamples;   // may now equal size
        return;
    }

    // Example: with size 8, writeIndex 6 and 5 samples, 2 go to indices 6..7 and 3 to 0..2, and
    // writeIndex ends at 3.
    const std::uint32_t first = size - writeIndex;
    std::memcpy (data.data() + writeIndex, source, first * sizeof (float));
    std::memcpy (data.data(), source + first, (numSamples - first) * sizeof (float));
    writeIndex = numSamples - first;
}

void CircularBuffer::read (float* destination, std::uint32_t numSamples, std::uint32_t advance)
{
    if (readIndex + numSamples <= size)
    {
        std::memcpy (destination, data.data() + readIndex, numSamples * sizeof (float));
    }
    else
    {
        const std::uint32_t first = size - readIndex;
        std::memcpy (destination, data.data() + readIndex, first * sizeof (float));
        std::memcpy (destination + first, data.data(), (numSamples - first) * sizeof (float));
    }

    // Only the advance samples are zeroed, not all numSamples copied, because the rest of the
    // frame is still to be read by later, overlapping reads.
    if (clearOnRead && advance != 0)
    {
        if (readIndex + advance <= size)
        {
            std::memset (data.data() + readIndex, 0, advance * sizeof (float));
        }
        else
        {
            const std::uint32_t first = size - readIndex;
            std::memset (data.data() + readIndex, 0, first * sizeof (float));
            std::memset (data.data(), 0, (advance - first) * sizeof (float));
        }
    }

    readIndex += advance;
    if (readIndex >= size)
        readIndex -= size;
}

std::uint32_t CircularBuffer::getNumAvailable() const
{
    return writeIndex >= readIndex ? writeIndex - readIndex
                                   : writeIndex + size - readIndex;
}

void CircularBuffer::overlapAdd (const float* source, std::uint32_t numSamples, std::uint32_t advance)
{
    const std::uint32_t start = writeIndex;
    float* const ring = data.data();

    // The frame is added rather than copied, so what earlier frames left there sums with it. The
    // write position then moves by advance, which in overlap-add is shorter than numSamples.
    if (start + numSamples <= size)
    {
        vec::add (source, ring + start, (int) numSamples);
    }
    else
    {
        const std::uint32_t first = size - start;
        vec::add (source, ring + start, (int) first);
        vec::add (source + first, ring, (int) (numSamples - first));
    }

    writeIndex += advance;
    if (writeIndex >= size)
        writeIndex -= size;
}

void CircularBuffer::moveReadBack (std::uint32_t numSamples)
{
    // Example: with size 8, readIndex 1 and a move back by 3, the result is 1 + 8 - 3 = 6.
    readIndex = readIndex >= numSamples ? readIndex - numSamples : readIndex + size - numSamples;
}

}   // namespace tarnquill
