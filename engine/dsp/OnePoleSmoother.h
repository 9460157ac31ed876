#pragma once

namespace tarnquill
{

// Moves a value towards its target by a fixed fraction of the remaining distance per step.
struct OnePoleSmoother
{
    float current = 0.0f;
    float coefficient = 1.0f;
    float target = 0.0f;
    bool snapNext = true;   // the next setTarget also sets current

    // Time constant of (int) (sampleRate * seconds) steps; under one step the smoother jumps.
    void setSmoothingTime (double sampleRate, float seconds);
    void setTarget (float value);
    float step();
    void snapToTarget();
};

}   // namespace tarnquill
