#pragma once

#include "AlignedArray.h"
#include "CircularBuffer.h"
#include "PVOCBands.h"
#include "RealFFT.h"
#include "SpectralKernels.h"

#include <cstdint>

namespace tarnquill::PVOC
{
// Phase-vocoder band rotator: moves every bin above about 20 Hz by pitchFactor and
// wraps it back into its own band of a stack of numBands musically spaced bands.
// One channel, in place, with a fixed delay of getLatency() samples.
class Rotate
{
public:
    Rotate (std::uint32_t fftSize, std::uint32_t sampleRate);

    Rotate (const Rotate&) = delete;
    Rotate& operator= (const Rotate&) = delete;

    // numSamples must be at most maxBlockSize (fftSize). Allocates nothing, takes no lock.
    void process (std::uint32_t numSamples, float* samples);

    int getLatency() const;

    float pitchFactor;   // written before each block; read by every frame of that block
    float numBands;      // written before each block; must be finite and at least 1

    static constexpr std::uint32_t maxBlockSize (std::uint32_t fftSize) { return 7 * fftSize - (fftSize >> 2); }

private:
    void prepareBands (double binHz);
    void processFrame (double binHz, double expected);
    void rotateBands (double binHz);

    std::uint32_t sampleRate;
    std::uint32_t fftSize;
    RealFFT fft;
    std::uint32_t overlap;
    std::uint32_t hopSize;
    float hopSizeF;

    CircularBuffer inputBuffer;
    CircularBuffer outputBuffer;

    AlignedArray<float> magnitudes;
    AlignedArray<float> phases;
    AlignedArray<float> lastPhases;
    AlignedArray<float> frame;
    AlignedArray<float> window;
    AlignedArray<float> spectrum;
    AlignedArray<float> analysisFrequencies;
    AlignedArray<float> synthesisFrequencies;
    AlignedArray<float> synthesisMagnitudes;
    AlignedArray<double> phaseSums;

    // Work space of the band wrap: the layout for the current numBands; the destination bin
    // of every source bin for the current pitchFactor (and whether each band's came out exact);
    // the wrapped frequencies of one band's source bins.
    const spectral::Kernels& kernels;
    AlignedArray<Band> bands;
    std::uint32_t numBandsInLayout = 0;
    float layoutNumBands = 0.0f;
    AlignedArray<float> movedFrequencies;
    AlignedArray<std::int32_t> destinations;
    AlignedArray<std::uint8_t> positionsExact;
    float positionsPitchFactor = 0.0f;
    bool positionsValid = false;
};
}
