// One band rotator processing one second of 44.1 kHz audio in 512-sample blocks,
// next to the cost of its FFTs alone (one forward and one inverse transform per hop).

#include "AlignedArray.h"
#include "PVOCRotate.h"
#include "RealFFT.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace tarnquill;

namespace
{
constexpr std::uint32_t fftSize = 4096;
constexpr std::uint32_t sampleRate = 44100;
constexpr std::uint32_t blockSize = 512;
constexpr std::uint32_t hopsPerSecond = 43;   // 44100 / 1024, the frames one second computes

std::vector<float> testSignal (std::uint32_t numSamples)
{
    // A chord of a few partials with some noise, so that every band has work to do.
    std::vector<float> signal (numSamples);
    std::uint32_t noise = 12345;
    for (std::uint32_t i = 0; i < numSamples; ++i)
    {
        const double t = (double) i / sampleRate;
        noise = noise * 1664525u + 1013904223u;
        signal[i] = (float) (0.3 * std::sin (2.0 * M_PI * 220.0 * t) + 0.2 * std::sin (2.0 * M_PI * 1370.0 * t)
                             + 0.1 * std::sin (2.0 * M_PI * 5100.0 * t))
                    + 0.05f * ((float) (noise >> 8) / 16777216.0f - 0.5f);
    }
    return signal;
}

// Steady settings; with `glide` the pitch factor changes before every block, as under automation.
void runRotatorOneSecond (benchmark::State& state, bool glide)
{
    PVOC::Rotate rotator (fftSize, sampleRate);
    rotator.pitchFactor = 1.5f;
    rotator.numBands = 16.0f;

    const std::vector<float> source = testSignal (sampleRate);
    std::vector<float> block (blockSize);

    for (auto _ : state)
    {
        for (std::uint32_t start = 0; start < sampleRate; start += blockSize)
        {
            const std::uint32_t n = std::min (blockSize, sampleRate - start);
            if (glide)
                rotator.pitchFactor = 1.5f + 0.5f * (float) start / (float) sampleRate;
            std::copy (source.begin() + start, source.begin() + start + n, block.begin());
            rotator.process (n, block.data());
            benchmark::DoNotOptimize (block.data());
        }
    }

    state.counters["xRealTime"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
}

void RotatorOneSecond (benchmark::State& state) { runRotatorOneSecond (state, false); }
void RotatorOneSecondGliding (benchmark::State& state) { runRotatorOneSecond (state, true); }

void FFTFloorOneSecond (benchmark::State& state)
{
    RealFFT fft;
    initialiseRealFFT (fft, 12);

    const std::vector<float> source = testSignal (fftSize);
    AlignedArray<float> frame (2 * fftSize);
    AlignedArray<float> spectrum (2 * fftSize);
    std::copy (source.begin(), source.end(), frame.data());

    for (auto _ : state)
    {
        for (std::uint32_t hop = 0; hop < hopsPerSecond; ++hop)
        {
            forwardRealFFT (fft, frame.data(), spectrum.data());
            inverseRealFFT (fft, spectrum.data(), frame.data());
            benchmark::DoNotOptimize (frame.data());
        }
    }

    state.counters["xRealTime"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
}
}

BENCHMARK (RotatorOneSecond)->Unit (benchmark::kMillisecond);
BENCHMARK (RotatorOneSecondGliding)->Unit (benchmark::kMillisecond);
BENCHMARK (FFTFloorOneSecond)->Unit (benchmark::kMillisecond);
