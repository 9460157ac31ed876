// The polar conversions replace the platform's; they must be at least as accurate as the C
// library's hypotf, atan2f, sinf and cosf (documented to within one or two ulps): ours stay
// within half an ulp of the exact value (plus a hair), on every kernel set this CPU can run
// and for any length.

#include "KernelSets.h"
#include "SpectralKernels.h"
#include "UlpDistance.h"
#include "VectorOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace tarnquill;

namespace
{
std::vector<float> complexTestValues()
{
    std::vector<float> values { 0.0f, 0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.0f, 0.0f, -1.0f, -0.0f, 0.0f,
                                3.0f, 4.0f, -2.5f, -1e-3f, 1e-30f, 1e30f, 1e30f, -1e30f, 5e-39f, 7e-39f, -1.0f, -0.0f };
    std::mt19937 random (7);
    std::uniform_real_distribution<float> value (-2000.0f, 2000.0f);
    std::uniform_real_distribution<float> exponent (-20.0f, 20.0f);
    for (int i = 0; i < 5000; ++i)
    {
        values.push_back (value (random) * std::exp2 (exponent (random)));
        values.push_back (value (random) * std::exp2 (exponent (random)));
    }
    values.push_back (1.0f);   // an odd count of complex values leaves a tail for every width
    values.push_back (2.0f);
    return values;
}
}

TEST (VectorOps, CartesianToPolarIsAsAccurateAsTheCLibrary)
{
    const auto values = complexTestValues();
    const int count = (int) values.size() / 2;

    for (const auto& set : availableKernels())
    {
        std::vector<float> magnitudes ((size_t) count), phases ((size_t) count);
        set.kernels->cartesianToPolar (values.data(), magnitudes.data(), phases.data(), count);

        double worstMagnitude = 0.0, worstPhase = 0.0;
        for (size_t i = 0; i < (size_t) count; ++i)
        {
            const float re = values[2 * i], im = values[2 * i + 1];
            // hypotf itself: the correctly rounded square root in double of the exact squares.
            EXPECT_EQ (magnitudes[i], std::hypot (re, im)) << set.name << " " << re << ", " << im;
            worstPhase = std::max (worstPhase, ulpError (phases[i], std::atan2 ((double) im, (double) re)));
            worstMagnitude = std::max (worstMagnitude, ulpError (magnitudes[i], std::hypot ((double) re, (double) im)));
        }

        EXPECT_LE (worstMagnitude, 0.5001) << set.name;
        EXPECT_LE (worstPhase, 0.501) << set.name;
    }
}

// Silent bins are exact zeros, often negative ones; their phases feed the rotator's phase
// analysis, so they follow the C library's signed zeros and quadrants exactly.
TEST (VectorOps, CartesianToPolarKeepsTheCLibrarysSignedZerosAndQuadrants)
{
    const float special[] = { 0.0f, 0.0f, -0.0f, 0.0f, 0.0f, -0.0f, -0.0f, -0.0f, -1.0f, 0.0f, -1.0f, -0.0f,
                              0.0f, 2.0f, -0.0f, -2.0f, HUGE_VALF, 1.0f, -HUGE_VALF, 1.0f, 1.0f, HUGE_VALF,
                              HUGE_VALF, HUGE_VALF, -HUGE_VALF, -HUGE_VALF, -3.0f, 3.0f, 5.0f, -5.0f };
    const int count = (int) (sizeof (special) / sizeof (float)) / 2;

    for (const auto& set : availableKernels())
    {
        std::vector<float> magnitudes ((size_t) count), phases ((size_t) count);
        set.kernels->cartesianToPolar (special, magnitudes.data(), phases.data(), count);
        for (int i = 0; i < count; ++i)
        {
            const float re = special[2 * i], im = special[2 * i + 1];
            const float expected = std::atan2 (im, re);
            EXPECT_EQ (phases[(size_t) i], expected) << set.name << " atan2 (" << im << ", " << re << ")";
            EXPECT_EQ (std::signbit (phases[(size_t) i]), std::signbit (expected)) << set.name << " atan2 (" << im << ", " << re << ")";
            EXPECT_EQ (magnitudes[(size_t) i], std::hypot (re, im)) << set.name;
        }

        const float notANumber[] = { std::nanf (""), 1.0f, 1.0f, std::nanf ("") };
        set.kernels->cartesianToPolar (notANumber, magnitudes.data(), phases.data(), 2);
        EXPECT_TRUE (std::isnan (phases[0]) && std::isnan (phases[1])) << set.name;
    }
}

TEST (VectorOps, PolarToCartesianIsAsAccurateAsTheCLibraryForTheRotatorsGrowingPhases)
{
    // The rotator's phase sums are never wrapped: after an hour they reach about 5e8 radians.
    std::vector<float> phases { 0.0f, -0.0f, 1.0f, -1.0f, 3.14159265f, 1.5707964f, 100.0f, 1e4f, 1e6f, 5e8f, -5e8f, 1e15f };
    std::mt19937 random (3);
    std::uniform_real_distribution<float> exponent (-10.0f, 31.0f);
    std::uniform_real_distribution<float> sign (-1.0f, 1.0f);
    for (int i = 0; i < 20001; ++i)
        phases.push_back (std::copysign (std::exp2 (exponent (random)), sign (random)));

    const int count = (int) phases.size();
    const std::vector<float> ones ((size_t) count, 1.0f);

    for (const auto& set : availableKernels())
    {
        std::vector<float> interleaved (2 * (size_t) count);
        set.kernels->polarToCartesian (ones.data(), phases.data(), interleaved.data(), count);

        double worstCos = 0.0, worstSin = 0.0;
        for (int i = 0; i < count; ++i)
        {
            worstCos = std::max (worstCos, ulpError (interleaved[2 * (size_t) i], std::cos ((double) phases[(size_t) i])));
            worstSin = std::max (worstSin, ulpError (interleaved[2 * (size_t) i + 1], std::sin ((double) phases[(size_t) i])));
        }

        EXPECT_LE (worstCos, 0.501) << set.name;
        EXPECT_LE (worstSin, 0.501) << set.name;
    }

    // The magnitude scales both parts: m cos(phi) and m sin(phi), each one float product.
    const float magnitudes[] = { 2.0f, 0.0f, 3.5f };
    const float angles[] = { 0.5f, 7.0f, -2.0f };
    float out[6];
    vec::polarToCartesian (magnitudes, angles, out, 3);
    float unit[6];
    const float unitMagnitudes[] = { 1.0f, 1.0f, 1.0f };
    vec::polarToCartesian (unitMagnitudes, angles, unit, 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (out[2 * i], magnitudes[i] * unit[2 * i]);
        EXPECT_EQ (out[2 * i + 1], magnitudes[i] * unit[2 * i + 1]);
    }
}
