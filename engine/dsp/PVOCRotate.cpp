#include "PVOCRotate.h"

#include "VectorOps.h"

#include <algorithm>
#include <cmath>

namespace PVOC
{
    namespace
    {
        constexpr double pi = 3.141592653589793;
        constexpr double twoPi = 6.283185307179586;
    }

    Rotate::Rotate (std::uint32_t fftSizeToUse, std::uint32_t sampleRateToUse)
        : pitchFactor (1.0f),
          numBands (32.0f),
          sampleRate (sampleRateToUse),
          fftSize (fftSizeToUse),
          overlap (4),
          hopSize (fftSizeToUse >> 2),
          hopSizeF ((float) (fftSizeToUse >> 2)),
          inputBuffer (30u * sampleRateToUse),
          outputBuffer (8u * fftSizeToUse),
          magnitudes (fftSizeToUse),
          phases (fftSizeToUse),
          lastPhases (fftSizeToUse),
          frame (2 * (size_t) fftSizeToUse),
          window (fftSizeToUse),
          spectrum (2 * (size_t) fftSizeToUse),
          analysisFrequencies (fftSizeToUse),
          synthesisFrequencies (fftSizeToUse),
          synthesisMagnitudes (fftSizeToUse),
          phaseSums (fftSizeToUse)
    {
        initialiseRealFFT (fft, (int) std::log2 ((double) fftSize));

        // The output ring starts with as many zeros available as the latency.
        outputBuffer.clearOnRead = true;
        outputBuffer.readIndex = outputBuffer.size - (std::uint32_t) getLatency();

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

        inputBuffer.read (frame.data(), fftSize, (std::uint32_t) hopSizeF);
        vec::multiply (window.data(), frame.data(), n);
        vec::zero (spectrum.data(), 2 * n);
        forwardRealFFT (fft, frame.data(), spectrum.data());
        vec::cartesianToPolar (spectrum.data(), magnitudes.data(), phases.data(), n);

        analysePhases (binHz, expected);
        rotateBands (binHz);
        synthesisePhases (binHz, expected);

        vec::polarToCartesian (magnitudes.data(), phases.data(), spectrum.data(), n);
        inverseRealFFT (fft, spectrum.data(), frame.data());
        vec::multiply (window.data(), frame.data(), n);

        overlapAdd();
    }

    void Rotate::analysePhases (double binHz, double expected)
    {
        const std::uint32_t half = fftSize / 2;

        for (std::uint32_t k = 0; k < half; ++k)
        {
            const float d = phases[k] - lastPhases[k];
            lastPhases[k] = phases[k];

            double x = (double) d - (double) k * expected;

            // Wrap to -pi..pi with an even multiple of pi.
            int q = (int) (x / pi);
            if (q % 2 != 0)
                q += q > 0 ? 1 : -1;
            x -= (double) q * pi;

            analysisFrequencies[k] = (float) (((x * (double) overlap) / twoPi) * binHz + (double) k * binHz);
        }
    }

    void Rotate::rotateBands (double binHz)
    {
        const std::uint32_t n = fftSize;
        const std::uint32_t half = n / 2;
        const int top = (int) half - 1;

        std::fill (synthesisFrequencies.data(), synthesisFrequencies.data() + n, 0.0f);
        std::fill (synthesisMagnitudes.data(), synthesisMagnitudes.data() + n, 0.0f);

        const int k0 = (int) std::ceil (20.0 / binHz);
        for (int k = 0; k < k0; ++k)
        {
            synthesisFrequencies[(size_t) k] = analysisFrequencies[(size_t) k];
            synthesisMagnitudes[(size_t) k] = magnitudes[(size_t) k];
        }

        const std::uint32_t numBandsToRun = (std::uint32_t) std::ceil (numBands);
        const double semitonesPerBand = 72.0 / (double) numBands;
        double semitone = std::min (semitonesPerBand, 1.0);
        int bandStart = k0;

        for (std::uint32_t b = 0; b < numBandsToRun; ++b)
        {
            const double width = std::max (2.0, std::ceil (8.175798915643707 * std::pow (2.0, semitone * 0.08333333333333333) / binHz));
            double bandEnd = (double) bandStart + width;
            if (b == numBandsToRun - 1)
                bandEnd = (double) top;
            if (bandEnd >= (double) half)
                bandEnd = (double) top;

            semitone += semitonesPerBand;

            const double lo = std::max (20.0, (double) bandStart * binHz);
            const double hi = bandEnd * binHz;
            const int w = (int) (bandEnd - (double) bandStart);
            const float span = (float) (hi - lo);

            if (bandEnd > (double) bandStart)
            {
                for (int k = bandStart; (double) k < bandEnd; ++k)
                {
                    const float f = pitchFactor * analysisFrequencies[(size_t) k];
                    const double moved = (double) f >= lo ? lo + (double) std::fmod ((float) ((double) f - lo), span)
                                                          : hi - (double) std::fmod ((float) (lo - (double) f), span);

                    const float p = (float) k * pitchFactor;
                    const double destination = (double) p >= (double) bandStart
                                                   ? (double) bandStart + (double) std::fmod ((float) ((double) p - (double) bandStart), (float) w)
                                                   : bandEnd - std::fmod ((double) bandStart - (double) p, (double) w);

                    const int idx = (int) destination;
                    synthesisFrequencies[(size_t) idx] = (float) moved;
                    synthesisMagnitudes[(size_t) idx] += magnitudes[(size_t) k];
                }
            }

            bandStart = (int) bandEnd;
        }
    }

    void Rotate::synthesisePhases (double binHz, double expected)
    {
        const std::uint32_t half = fftSize / 2;

        for (std::uint32_t k = 0; k <= half; ++k)
        {
            magnitudes[k] = synthesisMagnitudes[k];
            phaseSums[k] += (((double) synthesisFrequencies[k] - (double) k * binHz) / binHz * twoPi / (double) overlap) + (double) k * expected;
            phases[k] = (float) phaseSums[k];
        }

        for (std::uint32_t k = half; k < fftSize; ++k)
        {
            magnitudes[k] = 0.0f;
            phases[k] = 0.0f;
        }
    }

    void Rotate::overlapAdd()
    {
        const std::uint32_t n = fftSize;
        const std::uint32_t ringSize = outputBuffer.size;
        const std::uint32_t start = outputBuffer.writeIndex;
        float* const ring = outputBuffer.data.data();

        if (start + n <= ringSize)
        {
            vec::add (frame.data(), ring + start, (int) n);
        }
        else
        {
            const std::uint32_t first = ringSize - start;
            vec::add (frame.data(), ring + start, (int) first);
            vec::add (frame.data() + first, ring, (int) (n - first));
        }

        outputBuffer.writeIndex += hopSize;
        if (outputBuffer.writeIndex >= ringSize)
            outputBuffer.writeIndex -= ringSize;
    }
}
