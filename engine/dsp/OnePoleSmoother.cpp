#include "OnePoleSmoother.h"

#include <cmath>

namespace tarnquill
{

void OnePoleSmoother::setSmoothingTime (double sampleRate, float seconds)
{
    // The float's exact value, widened: 44100 Hz and 0.01f give 440 steps, not 441.
    const int steps = (int) (sampleRate * (double) seconds);
    coefficient = steps > 0 ? (float) (1.0 - std::exp (-1.0 / (double) steps)) : 1.0f;
}

void OnePoleSmoother::setTarget (float value)
{
    target = value;
    if (snapNext)
        current = value;
}

float OnePoleSmoother::step()
{
    snapNext = false;

    if (current == target)
        return current;

    const float old = current;
    current = (target - old) * coefficient + old;

    if (std::fpclassify (current) == FP_SUBNORMAL)
        current = 0.0f;

    // A step too small to change the float ends the glide exactly on its target.
    if (current == old)
        current = target;

    return current;
}

void OnePoleSmoother::snapToTarget()
{
    current = target;
    snapNext = true;
}

}   // namespace tarnquill
