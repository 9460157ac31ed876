#include "SpectralKernels.h"

#include <cmath>

namespace tarnquill::spectral
{
namespace baseline
{
    extern const Kernels table;
}
#if TARNQUILL_AVX2_KERNELS
namespace avx2
{
    extern const Kernels table;
}
#endif

const Kernels& baselineKernels()
{
    return baseline::table;
}

const Kernels* avx2Kernels()
{
#if TARNQUILL_AVX2_KERNELS
    // The CPU model may not be known yet if this runs during static initialisation.
    static const bool supported = (__builtin_cpu_init(), __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma"));
    return supported ? &avx2::table : nullptr;
#else
    return nullptr;   // built without the AVX2 kernels (another CPU family, or switched off)
#endif
}

const Kernels& kernels()
{
    static const Kernels& chosen = avx2Kernels() != nullptr ? *avx2Kernels() : baselineKernels();
    return chosen;
}

void moveBandReference (const float* analysisFrequencies, const float* magnitudes, float pitchFactor,
                        const PVOC::Band& band, float* synthesisFrequencies, float* synthesisMagnitudes)
{
    const double start = (double) band.start;

    for (int k = band.start; (double) k < band.end; ++k)
    {
        const float f = pitchFactor * analysisFrequencies[k];
        const double moved = (double) f >= band.lo ? band.lo + (double) std::fmod ((float) ((double) f - band.lo), band.span)
                                                   : band.hi - (double) std::fmod ((float) (band.lo - (double) f), band.span);

        const float p = (float) k * pitchFactor;
        const double destination = (double) p >= start
                                       ? start + (double) std::fmod ((float) ((double) p - start), (float) band.width)
                                       : band.end - std::fmod (start - (double) p, (double) band.width);

        // Only a non-finite pitch factor can put the destination outside the band's bins.
        if (! (destination >= start && destination <= band.end))
            continue;

        const int idx = (int) destination;
        synthesisFrequencies[idx] = (float) moved;
        synthesisMagnitudes[idx] += magnitudes[k];
    }
}
}
