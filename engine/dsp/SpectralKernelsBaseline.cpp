// The kernels for any x86-64 CPU: scalar bookkeeping, SLEEF's SSE polar conversions.

#include "SpectralKernels.h"
#include "SpectralKernelsScalar.h"

#include <sleef.h>

namespace spectral
{
namespace baseline
{
    constexpr int lanes = 4;

    // Magnitude as the C library's hypotf: the exact squares summed and rooted in double,
    // rounded once to float; only an infinite part needs its own answer.
    inline float magnitudeOf (float re, float im)
    {
        if (std::isinf (re) || std::isinf (im))
            return HUGE_VALF;
        return (float) std::sqrt ((double) re * (double) re + (double) im * (double) im);
    }

    void cartesianToPolar (const float* interleaved, float* magnitudes, float* phases, int numValues)
    {
        for (int i = 0; i < numValues; i += lanes)
        {
            // A short tail goes through zero-padded copies, computed by the same code.
            const int count = numValues - i < lanes ? numValues - i : lanes;
            alignas (16) float re[lanes] = {};
            alignas (16) float im[lanes] = {};
            alignas (16) float p[lanes];

            for (int j = 0; j < count; ++j)
            {
                re[j] = interleaved[2 * (i + j)];
                im[j] = interleaved[2 * (i + j) + 1];
            }

            _mm_store_ps (p, Sleef_atan2f4_u10 (_mm_load_ps (im), _mm_load_ps (re)));

            for (int j = 0; j < count; ++j)
            {
                magnitudes[i + j] = magnitudeOf (re[j], im[j]);
                phases[i + j] = p[j];
            }
        }
    }

    void polarToCartesian (const float* magnitudes, const float* phases, float* interleaved, int numValues)
    {
        for (int i = 0; i < numValues; i += lanes)
        {
            const int count = numValues - i < lanes ? numValues - i : lanes;
            alignas (16) float p[lanes] = {};
            alignas (16) float s[lanes];
            alignas (16) float c[lanes];

            for (int j = 0; j < count; ++j)
                p[j] = phases[i + j];

            const Sleef___m128_2 sc = Sleef_sincosf4_u10 (_mm_load_ps (p));
            _mm_store_ps (s, sc.x);
            _mm_store_ps (c, sc.y);

            for (int j = 0; j < count; ++j)
            {
                interleaved[2 * (i + j)] = magnitudes[i + j] * c[j];
                interleaved[2 * (i + j) + 1] = magnitudes[i + j] * s[j];
            }
        }
    }

    void analysePhases (const float* phases, float* lastPhases, float* analysisFrequencies,
                        int numBins, double binHz, double expected, double overlap)
    {
        for (int k = 0; k < numBins; ++k)
            analysisFrequencies[k] = scalar::analyseBin (phases[k], lastPhases[k], k, binHz, expected, overlap);
    }

    bool moveBand (const float* analysisFrequencies, float pitchFactor, const PVOC::Band& band,
                   float* movedFrequencies, std::int32_t* destinations)
    {
        bool exact = true;
        for (int k = band.start; (double) k < band.end; ++k)
            exact &= scalar::moveBin (analysisFrequencies[k], k, pitchFactor, band,
                                      movedFrequencies[k - band.start], destinations[k - band.start]);
        return exact;
    }

    void synthesisePhases (const float* synthesisMagnitudes, const float* synthesisFrequencies, double* phaseSums,
                           float* magnitudes, float* phases, int numBins, double binHz, double expected, double overlap)
    {
        for (int k = 0; k < numBins; ++k)
        {
            magnitudes[k] = synthesisMagnitudes[k];
            phases[k] = (float) scalar::synthesiseBin (synthesisFrequencies[k], phaseSums[k], k, binHz, expected, overlap);
        }
    }

    extern const Kernels table;
    const Kernels table { cartesianToPolar, polarToCartesian, analysePhases, moveBand, synthesisePhases };
}
}
