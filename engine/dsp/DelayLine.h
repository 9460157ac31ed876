#pragma once

#include "OnePoleSmoother.h"

#include <vector>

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
    float processSample (float input);

    int length;
    std::vector<float> buffer;
    int writeIndex = 0;
    OnePoleSmoother delay;

protected:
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
