// The kernels for any CPU, as plain scalar code.

#include "SpectralKernels.h"
#include "SpectralKernelsScalar.h"

#include <cmath>

namespace tarnquill::spectral
{
namespace baseline
{
    // Magnitude as the C library's hypotf: the exact squares summed and rooted in double,
    // rounded once to float; only an infinite part needs its own answer.
    inline float magnitudeOf (float re, float im)
    {
        if (std::isinf (re) || std::isinf (im))
            return HUGE_VALF;
        return (float) std::sqrt ((double) re * (double) re + (double) im * (double) im);
    }

    // The polar conversions in double with the C library, rounded once to float: within about
    // half an ulp, with the C library's signed zeros and quadrants.
    void cartesianToPolar (const float* interleaved, float* magnitudes, float* phases, int numValues)
    {
        for (int i = 0; i < numValues; ++i)
        {
            const float re = interleaved[2 * i];
            const float im = interleaved[2 * i + 1];
            magnitudes[i] = magnitudeOf (re, im);
            phases[i] = (float) std::atan2 ((double) im, (double) re);
        }
    }

    void polarToCartesian (const float* magnitudes, const float* phases, float* interleaved, int numValues)
    {
        for (int i = 0; i < numValues; ++i)
        {
            interleaved[2 * i] = magnitudes[i] * (float) std::cos ((double) phases[i]);
            interleaved[2 * i + 1] = magnitudes[i] * (float) std::sin ((double) phases[i]);
        }
    }

    void analysePhases (const float* phases, float* lastPhases, float* analysisFrequencies,
                        int numBins, double binHz, double expected, double overlap)
    {
        for (int k = 0; k < numBins; ++k)
            analysisFrequencies[k] = scalar::analyseBin (phases[k], lastPhases[k], k, binHz, expected, overlap);
    }

    bool wrapFrequencies (const float* analysisFrequencies, float pitchFactor, const PVOC::Band& band, float* movedFrequencies)
    {
        bool exact = true;
        for (int k = band.start; (double) k < band.end; ++k)
            exact &= scalar::wrapFrequency (analysisFrequencies[k], pitchFactor, band, movedFrequencies[k - band.start]);
        return exact;
    }

    bool wrapPositions (float pitchFactor, const PVOC::Band& band, std::int32_t* destinations)
    {
        bool exact = true;
        for (int k = band.start; (double) k < band.end; ++k)
            exact &= scalar::wrapPosition (k, pitchFactor, band, destinations[k - band.start]);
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
    const Kernels table { cartesianToPolar, polarToCartesian, analysePhases, wrapFrequencies, wrapPositions, synthesisePhases };
}
}
