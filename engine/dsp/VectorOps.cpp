/*
 * Forwards the two polar conversions declared in VectorOps.h to the kernel table that
 * spectral::kernels() returns, passing every argument through unchanged.
 */
#include "VectorOps.h"

#include "SpectralKernels.h"

namespace tarnquill::vec
{
void cartesianToPolar (const float* interleavedComplex, float* magnitudes, float* phases, int numValues)
{
    spectral::kernels().cartesianToPolar (interleavedComplex, magnitudes, phases, numValues);
}

void polarToCartesian (const float* magnitudes, const float* phases, float* interleavedComplex, int numValues)
{
    spectral::kernels().polarToCartesian (magnitudes, phases, interleavedComplex, numValues);
}
}
