#pragma once

#include "ParameterTable.h"

#include <cmath>

// How the chain turns the parameters' plain values into its settings, all in float.
namespace tarnquill::ChainMaths
{
// Around its centre "Tooth" crossfades back to the dry signal: the rotated path is silent while
// |Tooth| is below dryBelowTooth and takes over completely from wetFromTooth on. So the chain
// sounds dry over a band of Tooth values, wider than the exact centre at which the editor's
// captions call Tooth centred.
constexpr float dryBelowTooth = 0.5f;
constexpr float wetFromTooth = 1.0f;

// The fade from the delayed dry copy to the rotated signal, rising linearly between the two.
inline float fadeTarget (float tooth) noexcept
{
    if (tooth >= wetFromTooth || tooth <= -wetFromTooth)
        return 1.0f;

    const float magnitude = std::abs (tooth);
    return magnitude < dryBelowTooth ? 0.0f : (magnitude - dryBelowTooth) * 2.0f;
}

// "Tooth" over its range -> pitch factor 0.25..1..4, 1 at the centre.
inline float pitchFactor (float tooth) noexcept
{
    const auto& range = ParameterTable::tooth;
    const float position = (tooth - range.minimum) / range.span() * 2.0f - 1.0f;
    return position < 0.0f ? (position + 1.0f) * 0.75f + 0.25f : position * 3.0f + 1.0f;
}

// "Aether" over its range -> 0..1: the voices' level, delay spread and detune.
inline float aetherAmount (float aether) noexcept
{
    const auto& range = ParameterTable::aether;
    return (aether - range.minimum) / range.span();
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
