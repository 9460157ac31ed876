#pragma once

#include "UniformNoise.h"

// Two channels of uniform noise in [-0.5, 0.5), the same for the same seed.
inline std::vector<std::vector<float>> stereoNoise (int numSamples, unsigned seed)
{
    return uniformNoise (2, numSamples, 0.5f, seed);
}
