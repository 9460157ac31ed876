#pragma once

#include "PVOCBands.h"

#include <cstdint>

// The band rotator's per-bin work, one function per stage, compiled once for the baseline
// instruction set and, on x86-64, once for AVX2; kernels() picks the best for this CPU once.
// The double and float arithmetic is the same in both builds, so apart from the polar
// conversions (both within about half an ulp of the exact values, at least as accurate as
// the C library's float functions) every result is bit for bit the same on any CPU.
namespace tarnquill::spectral
{
struct Kernels
{
    // Magnitude and phase of numValues interleaved complex values.
    void (*cartesianToPolar) (const float* interleavedComplex, float* magnitudes, float* phases, int numValues);

    // m cos(phi), m sin(phi), written interleaved.
    void (*polarToCartesian) (const float* magnitudes, const float* phases, float* interleavedComplex, int numValues);

    // The true frequency of bins 0 .. numBins - 1 from the phase advance since the last
    // frame; lastPhases takes this frame's phases.
    void (*analysePhases) (const float* phases, float* lastPhases, float* analysisFrequencies,
                           int numBins, double binHz, double expected, double overlap);

    // For the band's source bins k = start .. end - 1: movedFrequencies[k - start] is the
    // frequency times the pitch factor wrapped into the band's range. Returns false, leaving
    // the values undefined, when a remainder is beyond the exact fast method (a quotient of
    // 2^28 or more, or not a number); the caller then moves the band with moveBandReference.
    bool (*wrapFrequencies) (const float* analysisFrequencies, float pitchFactor, const PVOC::Band& band,
                             float* movedFrequencies);

    // For the same bins: destinations[k - start] is the bin that source k lands on. It depends
    // only on the pitch factor and the band, so it can serve every frame until either changes.
    // Returns false like wrapFrequencies.
    bool (*wrapPositions) (float pitchFactor, const PVOC::Band& band, std::int32_t* destinations);

    // Bins 0 .. numBins - 1: magnitudes from synthesisMagnitudes, the phase sums advanced by the
    // assigned frequencies, phases the sums narrowed to float. A sum that has become infinite or
    // not a number (after non-finite input) starts again from 0.
    void (*synthesisePhases) (const float* synthesisMagnitudes, const float* synthesisFrequencies, double* phaseSums,
                              float* magnitudes, float* phases, int numBins, double binHz, double expected, double overlap);
};

const Kernels& kernels();
const Kernels& baselineKernels();
const Kernels* avx2Kernels();   // null when the CPU lacks AVX2 and FMA, or the build left them out

// The wrap of one band, one bin at a time with the maths library's remainders. Bins whose
// destination is not a number (a non-finite pitch factor) are left out. Scatters into the
// synthesis arrays directly: the last source in increasing bin order sets the frequency,
// and the magnitudes add up.
void moveBandReference (const float* analysisFrequencies, const float* magnitudes, float pitchFactor,
                        const PVOC::Band& band, float* synthesisFrequencies, float* synthesisMagnitudes);
}
