#include "PVOCBands.h"

#include <algorithm>
#include <cmath>

namespace tarnquill::PVOC
{
int firstBandBin (double binHz)
{
    return (int) std::ceil (20.0 / binHz);
}

std::uint32_t layoutBands (double binHz, float numBands, std::uint32_t fftSize, Band* bands)
{
    const std::uint32_t half = fftSize / 2;
    const int top = (int) half - 1;

    // ceilf (numBands) bands; a count that is not a number or not positive runs none.
    const float bandCount = std::ceil (numBands);
    const std::uint32_t numBandsToRun = bandCount >= 1.0f ? (bandCount < 4294967040.0f ? (std::uint32_t) bandCount : 4294967040u)
                                                          : 0u;

    // Semitones per band; the first band is as wide as MIDI note 1 (or less with more than 72 bands).
    const double semitonesPerBand = 72.0 / (double) numBands;
    double semitone = std::min (semitonesPerBand, 1.0);
    int bandStart = firstBandBin (binHz);
    std::uint32_t count = 0;

    for (std::uint32_t b = 0; b < numBandsToRun && bandStart < top; ++b)
    {
        // Never narrower than 2 bins: as wide as the frequency of note `semitone`.
        const double width = std::max (2.0, std::ceil (8.175798915643707 * std::pow (2.0, semitone * 0.08333333333333333) / binHz));
        double bandEnd = (double) bandStart + width;
        if (b == numBandsToRun - 1)
            bandEnd = (double) top;
        if (bandEnd >= (double) half)
            bandEnd = (double) top;

        semitone += semitonesPerBand;

        Band& band = bands[count++];
        band.start = bandStart;
        band.end = bandEnd;
        band.lo = std::max (20.0, (double) bandStart * binHz);
        band.hi = bandEnd * binHz;
        band.width = (int) (bandEnd - (double) bandStart);
        band.span = (float) (band.hi - band.lo);

        bandStart = (int) bandEnd;
    }

    return count;
}
}
