#include "VectorOps.h"

#include <cmath>

namespace vec
{
    void cartesianToPolar (const float* interleavedComplex, float* magnitudes, float* phases, int numValues)
    {
        for (int i = 0; i < numValues; ++i)
        {
            const float re = interleavedComplex[2 * i];
            const float im = interleavedComplex[2 * i + 1];
            magnitudes[i] = std::hypot (re, im);
            phases[i] = std::atan2 (im, re);
        }
    }

    void polarToCartesian (const float* magnitudes, const float* phases, float* interleavedComplex, int numValues)
    {
        for (int i = 0; i < numValues; ++i)
        {
            interleavedComplex[2 * i] = magnitudes[i] * std::cos (phases[i]);
            interleavedComplex[2 * i + 1] = magnitudes[i] * std::sin (phases[i]);
        }
    }
}
