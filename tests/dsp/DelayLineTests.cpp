#include "DelayLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tarnquill;

template <typename Line>
class DelayLineTest : public ::testing::Test
{};

using DelayLineTypes = ::testing::Types<BasicDelay, FractionalDelay>;
TYPED_TEST_SUITE (DelayLineTest, DelayLineTypes);

TYPED_TEST (DelayLineTest, ANewLineAtLatencyDelayOutputsZerosThenItsInput)
{
    TypeParam line (8192);
    line.setDelay (5120.0f);
    for (int i = 0; i < 5120 + 3000; ++i)
    {
        const float input = (float) (i + 1);
        const float output = line.processSample (input);
        ASSERT_EQ (output, i < 5120 ? 0.0f : (float) (i + 1 - 5120)) << i;
    }
}

// Integer, fractional and zero delays, read by linear interpolation: on a ramp the output is
// the ramp shifted by the delay.
TYPED_TEST (DelayLineTest, IntegerFractionalAndZeroDelays)
{
    for (const float delay : { 0.0f, 1.0f, 7.0f, 0.5f, 2.25f, 9.75f, 15.5f })
    {
        TypeParam line (32);
        line.setDelay (delay);
        for (int i = 0; i < 100; ++i)
        {
            const float output = line.processSample ((float) i);
            if (i >= 16)
            {
                ASSERT_EQ (output, (float) i - delay) << "delay " << delay << " at " << i;
            }
        }
    }
}

TYPED_TEST (DelayLineTest, HalfSampleDelayAtTheStartOfTheBufferReadsItsEnd)
{
    TypeParam line (4);
    for (int i = 0; i < 4; ++i)
        line.processSample (10.0f * (float) (i + 1));   // the last input, 40, sits at index 3
    ASSERT_EQ (line.writeIndex, 0);
    line.setDelay (0.5f);
    EXPECT_EQ (line.processSample (50.0f), 45.0f);
}

TYPED_TEST (DelayLineTest, SetDelayAtOrAboveTheLengthIsIgnored)
{
    TypeParam line (100);
    line.setDelay (10.0f);
    line.setDelay (100.0f);
    EXPECT_EQ (line.delay.target, 10.0f);
    line.setDelay (250.0f);
    EXPECT_EQ (line.delay.target, 10.0f);
    line.setDelay (std::nanf (""));
    EXPECT_EQ (line.delay.target, 10.0f);
    line.setDelay (99.5f);
    EXPECT_EQ (line.delay.target, 99.5f);
}

TYPED_TEST (DelayLineTest, LaterDelayChangesGlide)
{
    TypeParam line (1000);
    line.delay.setSmoothingTime (1000.0, 0.01f);   // 10 samples
    line.setDelay (100.0f);
    line.processSample (0.0f);
    EXPECT_EQ (line.delay.current, 100.0f);

    line.setDelay (200.0f);
    line.processSample (0.0f);
    const float afterOne = line.delay.current;
    EXPECT_GT (afterOne, 100.0f);
    EXPECT_LT (afterOne, 120.0f);
    EXPECT_EQ (afterOne, (200.0f - 100.0f) * line.delay.coefficient + 100.0f);
}

// reset silences exactly what the next reads would return (the samples from the read position
// up to the write position, wrapping), leaves the rest alone and stops a glide. With a delay
// above length - 1 every stored sample is still to be read, so all of them go.
TEST (BasicDelay, ResetSilencesThePendingOutput)
{
    struct Case
    {
        float delay;
        int writeIndex;
        int zeroed;
    };
    const Case cases[] = { { 10.0f, 50, 10 }, { 10.5f, 50, 11 }, { 10.0f, 4, 10 }, { 0.0f, 30, 0 }, { 0.25f, 0, 1 }, { 63.5f, 0, 64 }, { 63.5f, 17, 64 } };

    for (const auto& c : cases)
    {
        BasicDelay line (64), empty (64);
        for (int i = 0; i < 64; ++i)
            line.buffer[(size_t) i] = (float) (i + 1);
        line.writeIndex = empty.writeIndex = c.writeIndex;
        line.delay.coefficient = 0.01f;
        line.setDelay (c.delay / 2.0f);
        line.delay.step();
        line.setDelay (c.delay);   // gliding towards the delay: reset jumps there
        empty.setDelay (c.delay);

        const std::vector<float> before = line.buffer;
        line.reset();
        EXPECT_EQ (line.delay.current, c.delay);
        EXPECT_TRUE (line.delay.snapNext);

        int zeroed = 0;
        for (int i = 0; i < 64; ++i)
        {
            const int behindWrite = (c.writeIndex - i + 63) % 64 + 1;   // 1 for the newest sample .. 64 for the oldest
            if (behindWrite <= c.zeroed)
                ASSERT_EQ (line.buffer[(size_t) i], 0.0f) << "delay " << c.delay << " index " << i;
            else
                ASSERT_EQ (line.buffer[(size_t) i], before[(size_t) i]) << "delay " << c.delay << " index " << i;
            zeroed += line.buffer[(size_t) i] == 0.0f ? 1 : 0;
        }
        EXPECT_EQ (zeroed, c.zeroed);

        // Until the new input has travelled through, the line sounds like an empty one.
        for (int i = 0; i < (int) c.delay; ++i)
            ASSERT_EQ (line.processSample (1000.0f + (float) i), empty.processSample (1000.0f + (float) i)) << "delay " << c.delay << " output " << i;
    }
}
