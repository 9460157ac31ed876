#pragma once

#include <cstdint>

namespace tarnquill::PVOC
{
// One band of the rotator: source bins start .. end - 1 move within it.
struct Band
{
    int start;       // L, the first bin
    double end;      // M, one past the last source bin (an integer value)
    double lo, hi;   // the band's frequency range in Hz
    int width;       // w = M - L bins
    float span;      // hi - lo in Hz, as a float
};

// Bins below this pass through unrotated: ceil (20 Hz / binHz).
int firstBandBin (double binHz);

// The bands for numBands at this bin spacing, from firstBandBin up to fftSize/2 - 1.
// Trailing bands that would start at fftSize/2 - 1 are empty and are not listed, so at
// most fftSize/2 bands are written to bands. Returns the number written.
std::uint32_t layoutBands (double binHz, float numBands, std::uint32_t fftSize, Band* bands);
}
