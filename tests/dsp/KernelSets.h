// Every set of per-bin kernels this CPU can run, named for test messages.
#pragma once

#include "SpectralKernels.h"

#include <string>
#include <vector>

struct NamedKernels
{
    std::string name;
    const tarnquill::spectral::Kernels* kernels;
};

inline std::vector<NamedKernels> availableKernels()
{
    std::vector<NamedKernels> sets { { "baseline", &tarnquill::spectral::baselineKernels() } };
    if (tarnquill::spectral::avx2Kernels() != nullptr)
        sets.push_back ({ "avx2", tarnquill::spectral::avx2Kernels() });
    return sets;
}
