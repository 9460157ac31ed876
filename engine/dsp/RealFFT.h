#pragma once

#include <fftw3.h>

namespace tarnquill
{

// One real FFT of 2^order points on FFTW3 (single precision).
// The plans are shared by every RealFFT of the same size; each RealFFT owns
// its aligned scratch buffers, so a RealFFT serves one thread at a time.
struct RealFFT
{
    RealFFT() = default;
    ~RealFFT();
    RealFFT (const RealFFT&) = delete;
    RealFFT& operator= (const RealFFT&) = delete;

    int size = 0;                       // N; 0 until initialised
    fftwf_plan forwardPlan = nullptr;   // shared, owned by the plan cache
    fftwf_plan inversePlan = nullptr;   // shared, owned by the plan cache
    float* workBuffer = nullptr;        // N + 2 floats: c2r destroys its input, so it runs on this copy
    float* realBuffer = nullptr;        // N floats: stands in for a caller's array that is not SIMD-aligned
};

// Sets up fft for 2^order points: plans are made once per size, under a lock.
void initialiseRealFFT (RealFFT& fft, int order);

// Unscaled forward transform of N reals into N/2 + 1 complex bins, re/im interleaved,
// DC first and Nyquist at bin N/2 (both with imaginary part 0). Floats beyond N + 1 are untouched.
void forwardRealFFT (const RealFFT& fft, const float* input, float* packedOutput);

// Inverse of the packed layout back to N reals, scaled by 1/N. The imaginary parts of
// DC and Nyquist are ignored and packedInput is left unchanged.
void inverseRealFFT (const RealFFT& fft, const float* packedInput, float* output);

}   // namespace tarnquill
