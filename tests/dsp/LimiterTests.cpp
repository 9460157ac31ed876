#include "Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace tarnquill;

namespace
{
constexpr double threshold = 0.8413951396942139;   // -1.5 dB

int delayOf (const Limiter& limiter) { return std::min (limiter.lookahead, limiter.bufferSize); }
}

TEST (Limiter, LookaheadAndDelayFollowTheSampleRate)
{
    struct Case
    {
        double sampleRate;
        int lookahead;
        int delay;
    };
    const Case cases[] = { { 44100, 44, 44 }, { 48000, 48, 48 }, { 96000, 96, 96 }, { 128000, 128, 128 }, { 192000, 192, 128 }, { 1000, 1, 1 }, { 999, 0, 0 }, { 200, 0, 0 } };
    for (const auto& c : cases)
    {
        Limiter limiter (c.sampleRate, 128);
        EXPECT_EQ (limiter.lookahead, c.lookahead) << c.sampleRate;
        EXPECT_EQ (delayOf (limiter), c.delay) << c.sampleRate;
    }

    const Limiter at44 (44100, 128), at48 (48000, 128);
    EXPECT_NEAR (at44.attack, 0.0443385, 1e-7);
    EXPECT_NEAR (at44.release, 0.0030189, 1e-7);
    EXPECT_NEAR (at48.attack, 0.0408105, 1e-7);
    EXPECT_NEAR (at48.release, 0.0027739, 1e-7);
    EXPECT_EQ (at44.threshold, threshold);
    EXPECT_EQ (at44.envelope, (float) threshold);
    EXPECT_EQ (at44.heldPeak, threshold);
}

// Below the threshold the gain is exactly 1: the output is the input, D samples late,
// and the first D outputs after construction or reset are silence.
TEST (Limiter, BelowTheThresholdTheOutputIsTheDelayedInput)
{
    for (const double sampleRate : { 44100.0, 192000.0, 500.0 })
    {
        Limiter limiter (sampleRate, 128);
        limiter.reset();
        for (int pass = 0; pass < 2; ++pass)
        {
            const int delay = delayOf (limiter);
            std::vector<float> input (2000);
            for (std::size_t i = 0; i < input.size(); ++i)
                input[i] = 0.84f * (float) std::sin (0.05 * (double) i);

            for (int i = 0; i < (int) input.size(); ++i)
            {
                const float out = limiter.processSample (input[(size_t) i]);
                ASSERT_EQ (out, i < delay ? 0.0f : input[(size_t) (i - delay)]) << sampleRate << " Hz, sample " << i;
            }
            limiter.reset();
        }
    }
}

TEST (Limiter, ConstantLoudInputSettlesAtTheThreshold)
{
    for (const float level : { 1.0f, 2.0f, -4.0f, 100.0f })
    {
        Limiter limiter (44100.0, 128);
        limiter.reset();
        float out = 0.0f;
        float lastGain = 1.0f;
        for (int i = 0; i < 44100; ++i)
        {
            out = limiter.processSample (level);
            if (i >= 44)
            {
                const float gain = out / level;
                ASSERT_LE (gain, 1.0f);
                ASSERT_LE (gain, lastGain);   // the attack only falls while the level is held
                lastGain = gain;
            }
        }
        EXPECT_NEAR (std::fabs (out), threshold, 1e-5) << level;
    }

    // The 0.5 ms attack: after 22 samples (one time constant) 1/e of the way remains.
    Limiter limiter (44100.0, 128);
    const float level = 2.0f;
    for (int i = 0; i < 22; ++i)
        limiter.processSample (level);
    const double remaining = (level - limiter.envelope) / (level - threshold);
    EXPECT_NEAR (remaining, std::exp (-1.0), 0.01);
}

// A captured peak is held for lookahead + 1 calls, the capturing one included; on the next
// call the current level replaces it and the envelope starts to release.
TEST (Limiter, PeakIsHeldForLookaheadPlusOneSamples)
{
    for (const double sampleRate : { 44100.0, 192000.0, 500.0 })
    {
        Limiter limiter (sampleRate, 128);
        limiter.processSample (3.0f);
        float previous = limiter.envelope;
        int heldFor = 1;
        while (true)
        {
            limiter.processSample (0.0f);
            if (limiter.envelope < previous)
                break;
            previous = limiter.envelope;
            ++heldFor;
        }
        EXPECT_EQ (heldFor, limiter.lookahead + 1) << sampleRate;
        EXPECT_EQ (limiter.heldPeak, threshold);
    }

    // After the hold the gain returns to 1 with the 7.5 ms release.
    Limiter limiter (44100.0, 128);
    for (int i = 0; i < 100; ++i)
        limiter.processSample (2.0f);
    float out = 0.0f;
    for (int i = 0; i < 44100; ++i)
        out = limiter.processSample (0.5f);
    EXPECT_NEAR (out, 0.5f, 1e-4f);   // the float envelope stops a hair above the threshold
}

TEST (Limiter, BelowOneKilohertzTheCurrentInputIsScaled)
{
    Limiter limiter (800.0, 128);
    EXPECT_EQ (limiter.processSample (0.5f), 0.5f);
    const float loud = limiter.processSample (4.0f);
    EXPECT_GT (loud, 0.0f);
    EXPECT_LT (loud, 4.0f);
}

// A single NaN or infinite sample from the host must not leave the limiter without gain
// reduction from then on.
TEST (Limiter, KeepsLimitingAfterANonFiniteSample)
{
    for (const float bad : { std::nanf (""), HUGE_VALF, -HUGE_VALF })
    {
        Limiter limiter (44100.0, 128);
        limiter.processSample (bad);
        float out = 0.0f;
        for (int i = 0; i < 44100; ++i)
            out = limiter.processSample (3.0f);
        EXPECT_NEAR (out, threshold, 1e-4) << bad;
        EXPECT_TRUE (std::isfinite (limiter.envelope));
    }
}
