#pragma once

#include <cmath>

// How the chain turns the parameters' plain values into its settings, all in float.
namespace ChainMaths
{
    // The fade from the delayed dry copy to the rotated signal: 0 while "Tooth" is near its centre.
    inline float fadeTarget (float tooth) noexcept
    {
        if (tooth >= 1.0f || tooth <= -1.0f)
            return 1.0f;

        const float magnitude = std::abs (tooth);
        return magnitude < 0.5f ? 0.0f : (magnitude - 0.5f) * 2.0f;
    }

    // "Tooth" -135..0..135 -> pitch factor 0.25..1..4.
    inline float pitchFactor (float tooth) noexcept
    {
        const float e = (tooth + 135.0f) / 270.0f * 2.0f - 1.0f;
        return e < 0.0f ? (e + 1.0f) * 0.75f + 0.25f : e * 3.0f + 1.0f;
    }

    // "Aether" 455..8008 -> 0..1: the voices' level, delay spread and detune.
    inline float aetherAmount (float aether) noexcept
    {
        return (aether - 455.0f) / 7553.0f;
    }

    // The upper voice's delay in samples (the lower one's is twice that): 10 ms plus up to 240 ms
    // times "Aether: Aspect".
    inline float voiceDelay (float amount, float aspect, double sampleRate) noexcept
    {
        const auto spread = (float) (sampleRate * 0.24);
        const auto offset = (float) (sampleRate * 0.01);
        return amount * aspect * spread + offset;
    }

    // How far the voices' pitch factors lie above and below the main one.
    inline float pitchSpread (float amount, float focus) noexcept
    {
        return amount * focus * 0.25f;
    }

    // The voices' level: 0 at the start of "Aether"'s range, 1.2792414 at its end. The scale is the
    // float quotient of 1 and the float 1.15.
    inline float voiceLevel (float amount) noexcept
    {
        return std::atan (amount * 10.0f) * 0.8695652484893799f;
    }
}
