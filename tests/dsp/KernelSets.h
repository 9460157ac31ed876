// Every set of per-bin kernels this CPU can run, named for test messages.
#pragma once

#include "SpectralKernels.h"

#include <string>
#include <vector>

struct NamedKernels { std::string name; const spectral::Kernels* kernels; };

inline std::vector<NamedKernels> availableKernels()
{
    std::vector<NamedKernels> sets { { "baseline", &spectral::baselineKernels() } };
    if (spectral::avx2Kernels() != nullptr)
        sets.push_back ({ "avx2", spectral::avx2Kernels() });
    return sets;
}
