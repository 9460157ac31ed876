#include "CircularBuffer.h"

#include <cstring>

CircularBuffer::CircularBuffer (std::uint32_t ringSize)
    : data (ringSize, 0.0f), size (ringSize)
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
