/*
 * Tests a smoother that glides current toward target by current += (target - current) *
 * coefficient on each step. setSmoothingTime turns a time constant into a whole sample count and
 * then into the coefficient. setTarget jumps straight to the target while snapNext is set, which
 * holds from construction and after snapToTarget until the next step clears it. The tests check
 * exact float results, so they read and write the public fields directly.
 */
#include "OnePoleSmoother.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace tarnquill;

TEST (OnePoleSmoother, TimeConstantIsTheTruncatedSampleCount)
{
    struct Case
    {
        double sampleRate;
        float seconds;
        int steps;
    };
    const Case cases[] = {
        { 44100.0, 0.01f, 440 },   // 44100 times the float 0.01 is 440.99999..., not 441
        { 48000.0, 0.2f, 9600 },
        { 44100.0, 0.5f, 22050 },
        { 96000.0, 0.001f, 96 },
    };
    for (const auto& c : cases)
    {
        OnePoleSmoother smoother;
        smoother.setSmoothingTime (c.sampleRate, c.seconds);
        // For 44100 Hz and 0.01 s the count is 440, so the coefficient is 1 - e^(-1/440), about
        // 0.00227; the float cast makes the expected value round the same way.
        EXPECT_EQ (smoother.coefficient, (float) (1.0 - std::exp (-1.0 / c.steps))) << c.sampleRate << " Hz, " << c.seconds << " s";
    }

    // Under one step the smoother jumps.
    for (const auto& tooShort : { std::pair<double, float> { 44100.0, 0.00002f }, { 0.0, 1.0f }, { 44100.0, 0.0f } })
    {
        OnePoleSmoother smoother;
        smoother.coefficient = 0.5f;
        // Each pair gives under one sample (0.882 samples, a zero rate, a zero time), so the
        // preset 0.5 must be replaced by one.
        smoother.setSmoothingTime (tooShort.first, tooShort.second);
        EXPECT_EQ (smoother.coefficient, 1.0f);
    }
}

TEST (OnePoleSmoother, FirstTargetSnapsLaterTargetsGlide)
{
    OnePoleSmoother smoother;
    smoother.setSmoothingTime (44100.0, 0.01f);
    smoother.setTarget (0.25f);
    EXPECT_EQ (smoother.current, 0.25f);
    EXPECT_EQ (smoother.step(), 0.25f);
    EXPECT_FALSE (smoother.snapNext);

    smoother.setTarget (1.0f);
    EXPECT_EQ (smoother.current, 0.25f);

    // Follows the float recurrence and ends exactly on the target once a step changes nothing.
    float expected = 0.25f;
    int steps = 0;
    while (smoother.current != 1.0f && steps < 100000)
    {
        const float old = expected;
        // The reference applies the smoother's formula in float; once a step no longer moves the
        // value, the smoother lands on the target and the loop ends.
        expected = (1.0f - old) * smoother.coefficient + old;
        if (expected == old)
            expected = 1.0f;
        ASSERT_EQ (smoother.step(), expected) << "step " << steps;
        ++steps;
    }
    EXPECT_EQ (smoother.current, 1.0f);
    EXPECT_GT (steps, 440);

    // After 440 steps (one time constant) about e^-1 of the distance remains.
    OnePoleSmoother again;
    again.setSmoothingTime (44100.0, 0.01f);
    again.setTarget (0.0f);
    again.setTarget (1.0f);   // snapNext is still set: this snaps too
    EXPECT_EQ (again.current, 1.0f);
    again.step();
    again.setTarget (0.0f);
    for (int i = 0; i < 440; ++i)
        again.step();
    EXPECT_NEAR (again.current, std::exp (-1.0), 1e-3);
}

TEST (OnePoleSmoother, CoefficientOneReachesTheTargetInOneStep)
{
    OnePoleSmoother smoother;
    // This step comes before any target and clears snapNext, so setTarget glides, yet a new
    // smoother's coefficient of one still lands on the target in a single step.
    smoother.step();
    smoother.setTarget (3.0f);
    EXPECT_EQ (smoother.current, 0.0f);
    EXPECT_EQ (smoother.step(), 3.0f);
}

TEST (OnePoleSmoother, SubnormalValuesFlushToZero)
{
    OnePoleSmoother smoother;
    smoother.coefficient = 0.5f;
    smoother.current = FLT_MIN * 1.5f;
    smoother.snapNext = false;
    smoother.setTarget (0.0f);
    EXPECT_EQ (smoother.step(), 0.0f);   // FLT_MIN * 0.75 is subnormal
}

TEST (OnePoleSmoother, SnapToTargetJumpsAndArmsTheNextSnap)
{
    OnePoleSmoother smoother;
    smoother.coefficient = 0.01f;
    smoother.setTarget (0.0f);
    smoother.step();
    smoother.setTarget (5.0f);
    smoother.snapToTarget();
    EXPECT_EQ (smoother.current, 5.0f);
    EXPECT_TRUE (smoother.snapNext);
    smoother.setTarget (-2.0f);
    EXPECT_EQ (smoother.current, -2.0f);
}
