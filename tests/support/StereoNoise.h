#pragma once

#include <random>
#include <vector>

// Two channels of uniform noise in [-0.5, 0.5], the same for the same seed, as plain vectors for the
// tests that drive a module through its raw C interface.
inline std::vector<std::vector<float>> stereoNoise (int numSamples, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
    std::vector<std::vector<float>> signal (2, std::vector<float> ((size_t) numSamples));

    for (auto& channel : signal)
        for (auto& sample : channel)
            sample = uniform (random);

    return signal;
}
