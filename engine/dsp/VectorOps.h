#pragma once

#include <cstring>

// The engine's small vector operations on float arrays. Argument order follows the
// source-then-destination convention: the last array named before the count is written.
namespace tarnquill::vec
{
inline void copy (const float* source, float* destination, int numSamples)
{
    if (numSamples > 0)
        std::memmove (destination, source, (size_t) numSamples * sizeof (float));
}

inline void zero (float* destination, int numSamples)
{
    if (numSamples > 0)
        std::memset (destination, 0, (size_t) numSamples * sizeof (float));
}

// sourceDestination[i] *= source[i]
inline void multiply (const float* source, float* sourceDestination, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        sourceDestination[i] *= source[i];
}

// sourceDestination[i] *= value
inline void multiplyByConstant (float value, float* sourceDestination, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        sourceDestination[i] *= value;
}

// sourceDestination[i] += source[i]
inline void add (const float* source, float* sourceDestination, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        sourceDestination[i] += source[i];
}

// Magnitude and phase angle (radians, -pi to pi) of numValues complex values
// stored re/im interleaved; at least as accurate as the C library's hypotf and atan2f.
void cartesianToPolar (const float* interleavedComplex, float* magnitudes, float* phases, int numValues);

// re = m cos(phi), im = m sin(phi) for numValues values, written re/im interleaved;
// at least as accurate as the C library's sinf and cosf.
void polarToCartesian (const float* magnitudes, const float* phases, float* interleavedComplex, int numValues);
}
