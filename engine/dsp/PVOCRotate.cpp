#include "PVOCRotate.h"

#include "VectorOps.h"

#include <algorithm>
#include <cmath>

namespace tarnquill::PVOC
{
namespace
{
    constexpr double twoPi = 6.283185307179586;

    // Thirty seconds of input; below about 1 kHz that would not hold the longest block plus
    // the unread rest of a frame, and a write would overrun unread input, so it is never
    // smaller than that.
    std::uint32_t inputRingSize (std::uint32_t fftSize, std::uint32_t sampleRate)
    {
        return std::max (30u * sampleRate, Rotate::maxBlockSize (fftSize) + fftSize);
    }
}

Rotate::Rotate (std::uint32_t fftSizeToUse, std::uint32_t sampleRateToUse)
    : pitchFactor (1.0f),
      numBands (32.0f),
      sampleRate (sampleRateToUse),
      fftSize (fftSizeToUse),
      overlap (4),
      hopSize (fftSizeToUse >> 2),
      hopSizeF ((float) (fftSizeToUse >> 2)),
      inputBuffer (inputRingSize (fftSizeToUse, sampleRateToUse)),
      outputBuffer (8u * fftSizeToUse, true),
      magnitudes (fftSizeToUse),
      phases (fftSizeToUse),
      lastPhases (fftSizeToUse),
      frame (2 * (size_t) fftSizeToUse),
      window (fftSizeToUse),
      spectrum (2 * (size_t) fftSizeToUse),
      analysisFrequencies (fftSizeToUse),
      synthesisFrequencies (fftSizeToUse),
      synthesisMagnitudes (fftSizeToUse),
      phaseSums (fftSizeToUse),
      kernels (spectral::kernels()),
      bands (fftSizeToUse / 2 + 1),
      movedFrequencies (fftSizeToUse / 2 + 1),
      destinations (fftSizeToUse / 2 + 1),
      positionsExact (fftSizeToUse / 2 + 1)
{
    initialiseRealFFT (fft, (int) std::log2 ((double) fftSize));

    // The output ring starts with as many zeros available as the latency.
    outputBuffer.moveReadBack ((std::uint32_t) getLatency());

    // Symmetric Hann window, N - 1 in the denominator.
    const float c = 1.0f / ((float) fftSize - 1.0f) * 6.2831855f;
    for (std::uint32_t i = 0; i < fftSize; ++i)
        window[i] = 0.5f - 0.5f * std::cos ((float) i * c);
}

int Rotate::getLatency() const
{
    return (int) ((float) fftSize + hopSizeF);
}

void Rotate::process (std::uint32_t numSamples, float* samples)
{
    inputBuffer.write (samples, numSamples);

    const double binHz = (double) sampleRate / (double) fftSize;
    const double expected = 1.0 / (double) overlap * twoPi;

    if (inputBuffer.getNumAvailable() >= fftSize)
        prepareBands (binHz);

    while (inputBuffer.getNumAvailable() >= fftSize)
        processFrame (binHz, expected);

    if (outputBuffer.getNumAvailable() >= numSamples)
        outputBuffer.read (samples, numSamples, numSamples);
    else
        vec::zero (samples, (int) numSamples);
}

void Rotate::processFrame (double binHz, double expected)
{
    const int n = (int) fftSize;
    const int half = n / 2;

    inputBuffer.read (frame.data(), fftSize, (std::uint32_t) hopSizeF);
    vec::multiply (window.data(), frame.data(), n);

    // The forward transform writes bins 0 .. N/2; the spectrum's upper half is zero from
    // construction and nothing ever writes it, so those bins' polar values (0, 0) are not
    // recomputed here, nor their cartesian values below.
    forwardRealFFT (fft, frame.data(), spectrum.data());
    kernels.cartesianToPolar (spectrum.data(), magnitudes.data(), phases.data(), half + 1);

    kernels.analysePhases (phases.data(), lastPhases.data(), analysisFrequencies.data(), half, binHz, expected, (double) overlap);
    rotateBands (binHz);
    kernels.synthesisePhases (synthesisMagnitudes.data(), synthesisFrequencies.data(), phaseSums.data(),
                              magnitudes.data(), phases.data(), half + 1, binHz, expected, (double) overlap);

    // The Nyquist bin is silent; the bins above it stay zero from construction.
    magnitudes[(size_t) half] = 0.0f;
    phases[(size_t) half] = 0.0f;

    kernels.polarToCartesian (magnitudes.data(), phases.data(), spectrum.data(), half + 1);
    inverseRealFFT (fft, spectrum.data(), frame.data());
    vec::multiply (window.data(), frame.data(), n);

    outputBuffer.overlapAdd (frame.data(), fftSize, hopSize);
}

// The band layout depends only on numBands, and where each source bin lands only on the
// layout and pitchFactor: both are worked out again only when those change, before the frames.
void Rotate::prepareBands (double binHz)
{
    if (! (numBands == layoutNumBands && numBandsInLayout > 0))
    {
        numBandsInLayout = layoutBands (binHz, numBands, fftSize, bands.data());
        layoutNumBands = numBands;
        positionsValid = false;
    }

    if (! (positionsValid && pitchFactor == positionsPitchFactor))
    {
        for (std::uint32_t b = 0; b < numBandsInLayout; ++b)
            positionsExact[b] = kernels.wrapPositions (pitchFactor, bands[b], destinations.data() + bands[b].start) ? 1 : 0;

        positionsPitchFactor = pitchFactor;
        positionsValid = true;
    }
}

void Rotate::rotateBands (double binHz)
{
    const std::uint32_t half = fftSize / 2;

    // Only bins 0 .. N/2 are read; those above stay zero from construction.
    vec::zero (synthesisFrequencies.data(), (int) half + 1);
    vec::zero (synthesisMagnitudes.data(), (int) half + 1);

    // Bins below about 20 Hz pass unchanged.
    const int k0 = firstBandBin (binHz);
    for (int k = 0; k < k0 && k < (int) half; ++k)
    {
        synthesisFrequencies[(size_t) k] = analysisFrequencies[(size_t) k];
        synthesisMagnitudes[(size_t) k] = magnitudes[(size_t) k];
    }

    for (std::uint32_t b = 0; b < numBandsInLayout; ++b)
    {
        const Band& band = bands[b];

        if (positionsExact[b] == 0 || ! kernels.wrapFrequencies (analysisFrequencies.data(), pitchFactor, band, movedFrequencies.data()))
        {
            spectral::moveBandReference (analysisFrequencies.data(), magnitudes.data(), pitchFactor, band,
                                         synthesisFrequencies.data(), synthesisMagnitudes.data());
            continue;
        }

        // In increasing source order: the last source to land on a bin sets its frequency.
        const int count = (int) band.end - band.start;
        const float* const sourceMagnitudes = magnitudes.data() + band.start;
        const std::int32_t* const bandDestinations = destinations.data() + band.start;
        for (int j = 0; j < count; ++j)
        {
            const std::int32_t idx = bandDestinations[j];
            synthesisFrequencies[(size_t) idx] = movedFrequencies[(size_t) j];
            synthesisMagnitudes[(size_t) idx] += sourceMagnitudes[j];
        }
    }
}
}
