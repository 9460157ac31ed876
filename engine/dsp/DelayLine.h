#pragma once

#include "OnePoleSmoother.h"

#include <cmath>
#include <vector>

namespace tarnquill
{

// A delay line with a smoothed, fractional delay read by linear interpolation.
// BasicDelay aligns the dry path; FractionalDelay carries the gliding voice delays.
// Both behave identically; they share this implementation.
class DelayLineBase
{
public:
    explicit DelayLineBase (int lineLength);

    // Ignored unless samples < length; also ignored are NaN and delays of -length or less,
    // which would move the read position off the line.
    void setDelay (float samples);
    // How fast a change of delay glides: a time constant in seconds at this rate, or the fraction
    // of the remaining distance covered per sample.
    void setGlideTime (double sampleRate, float seconds) { delay.setSmoothingTime (sampleRate, seconds); }
    void setGlideCoefficient (float coefficient) { delay.coefficient = coefficient; }
    // Called once per sample, so it is defined here where the caller's loop can inline it.
    float processSample (float input)
    {
        buffer[(size_t) writeIndex] = input;

        const float d = delay.step();
        const float pos = readPosition (writeIndex, d, length);
        const float frac = pos - std::floor (pos);

        // pos lies in [0, length), so each index is at most length and wraps with one comparison.
        int i0 = (int) pos;
        if (i0 >= length)
            i0 -= length;
        int i1 = (int) (pos + 1.0f);
        if (i1 >= length)
            i1 -= length;

        const float y = buffer[(size_t) i0] + (buffer[(size_t) i1] - buffer[(size_t) i0]) * frac;

        if (++writeIndex == length)
            writeIndex = 0;

        return y;
    }

    int length;
    std::vector<float> buffer;
    int writeIndex = 0;
    OnePoleSmoother delay;

protected:
    // The read position for a delay of d samples behind the write position w.
    static float readPosition (int w, float d, int lineLength)
    {
        float pos = (float) w - d;
        if (pos < 0.0f)
            pos += (float) lineLength;
        if (pos >= (float) lineLength)
            pos -= (float) lineLength;
        return pos;
    }

    // Silences what the next reads would return and stops any glide.
    void clearPendingOutput();
};

class BasicDelay : public DelayLineBase
{
public:
    explicit BasicDelay (int lineLength) : DelayLineBase (lineLength) {}
    void reset() { clearPendingOutput(); }
};

class FractionalDelay : public DelayLineBase
{
public:
    explicit FractionalDelay (int lineLength) : DelayLineBase (lineLength) {}
    void reset() { clearPendingOutput(); }
};

}   // namespace tarnquill
