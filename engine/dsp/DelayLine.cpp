#include "DelayLine.h"

#include <algorithm>
#include <cmath>

namespace tarnquill
{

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

}   // namespace tarnquill
