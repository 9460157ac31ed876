#include "DelayLine.h"

#include <algorithm>
#include <cmath>

DelayLineBase::DelayLineBase (int lineLength)
    : length (lineLength), buffer ((size_t) lineLength, 0.0f)
{
}

void DelayLineBase::setDelay (float samples)
{
    // Also refuses NaN and delays so far negative that the read position would leave the line.
    if (samples < (float) length && samples > -(float) length)
        delay.setTarget (samples);
}

namespace
{
    // The read position for a delay of d samples behind the write position w.
    inline float readPosition (int w, float d, int length)
    {
        float pos = (float) w - d;
        if (pos < 0.0f)
            pos += (float) length;
        if (pos >= (float) length)
            pos -= (float) length;
        return pos;
    }
}

float DelayLineBase::processSample (float input)
{
    buffer[(size_t) writeIndex] = input;

    const float d = delay.step();
    const float pos = readPosition (writeIndex, d, length);
    const float frac = pos - std::floor (pos);
    const int i0 = (int) pos % length;
    const int i1 = (int) (pos + 1.0f) % length;
    const float y = buffer[(size_t) i0] + (buffer[(size_t) i1] - buffer[(size_t) i0]) * frac;

    if (++writeIndex == length)
        writeIndex = 0;

    return y;
}

void DelayLineBase::clearPendingOutput()
{
    delay.snapToTarget();

    const int r = (int) readPosition (writeIndex, delay.current, length);
    float* const data = buffer.data();

    if (writeIndex > r)
    {
        std::fill (data + r, data + writeIndex, 0.0f);
    }
    else if (writeIndex < r)
    {
        std::fill (data, data + writeIndex, 0.0f);
        std::fill (data + r, data + length, 0.0f);
    }
    else if (delay.current > 0.0f)
    {
        // A delay above length - 1 reads all the way round the line: everything stored is pending.
        std::fill (data, data + length, 0.0f);
    }
}
