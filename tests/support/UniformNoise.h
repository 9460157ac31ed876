#pragma once

#include <cstddef>
#include <random>
#include <vector>

// Values drawn uniformly from [low, high) by std::mt19937, the same for the same seed.
inline std::vector<float> uniformValues (std::size_t count, float low, float high, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> value (low, high);
    std::vector<float> values (count);

    for (auto& v : values)
        v = value (random);

    return values;
}

// Channels of uniform noise in [-amplitude, amplitude), as plain vectors for the tests that drive a
// module through its raw C interface: one sequence of values, the first channel's samples first.
inline std::vector<std::vector<float>> uniformNoise (int numChannels, int numSamples, float amplitude, unsigned seed)
{
    const auto values = uniformValues ((std::size_t) numChannels * (std::size_t) numSamples, -amplitude, amplitude, seed);
    std::vector<std::vector<float>> signal;

    for (int c = 0; c < numChannels; ++c)
    {
        const auto start = values.begin() + (std::ptrdiff_t) c * numSamples;
        signal.emplace_back (start, start + numSamples);
    }

    return signal;
}
