// The full stereo chain at 44.1 kHz in 512-sample blocks, one second of audio per iteration, next to
// the six band rotators it runs (three per channel) processing the same second alone. The counter
// xRealTime is seconds of audio processed per second of one core.

#include "ChainMaths.h"
#include "PVOCRotate.h"
#include "ProcessingChain.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <ctime>
#include <memory>

using namespace tarnquill;

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;
constexpr int secondLength = 44100;

juce::AudioBuffer<float> testSignal()
{
    juce::AudioBuffer<float> signal (2, secondLength);
    juce::Random noise (12345);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < secondLength; ++i)
        {
            const double t = i / sampleRate;
            signal.setSample (c, i, (float) (0.3 * std::sin (2.0 * M_PI * (220.0 + 110.0 * c) * t) + 0.2 * std::sin (2.0 * M_PI * 1370.0 * t)) + 0.05f * (noise.nextFloat() - 0.5f));
        }
    return signal;
}

// Typical settings: pitch moved, voices audible, so every stage works.
constexpr float tooth = 30.0f, cage = 16.0f, aether = 3000.0f, focus = 1.0f, aspect = 1.0f;

ChainSettings typicalSettings()
{
    ChainSettings settings;
    settings.tooth = tooth;
    settings.cage = cage;
    settings.aether = aether;
    settings.aspect = aspect;
    settings.focus = focus;
    settings.voiceDelayRate = sampleRate;
    return settings;
}

// The chain at the typical settings, prepared and run as the processor runs it: with subnormals
// flushed to zero, one channel after the other.
struct Chain
{
    ProcessingChain chain;
    const ChainSettings settings = typicalSettings();
    juce::AudioBuffer<float> block { 2, blockSize };

    Chain() { chain.prepare (sampleRate, blockSize); }

    void runOneSecond (const juce::AudioBuffer<float>& source)
    {
        const juce::ScopedNoDenormals noDenormals;

        for (int start = 0; start < secondLength; start += blockSize)
        {
            const int n = std::min (blockSize, secondLength - start);
            for (int c = 0; c < 2; ++c)
            {
                block.copyFrom (c, 0, source, c, start, n);
                chain.processChannel (c, block.getWritePointer (c), n, settings);
            }
            benchmark::DoNotOptimize (block.getReadPointer (0));
        }
    }
};

// The chain's six rotators alone, at the pitch factors the chain gives its main, upper and
// lower rotators at the same settings.
struct SixRotators
{
    std::array<std::unique_ptr<PVOC::Rotate>, 6> rotators;
    std::array<float, blockSize> block {};

    SixRotators()
    {
        const float g = ChainMaths::pitchFactor (tooth);
        const float d = ChainMaths::pitchSpread (ChainMaths::aetherAmount (aether), focus);
        const float pitchFactors[] = { g, g + d, g - d };
        for (size_t r = 0; r < rotators.size(); ++r)
        {
            rotators[r] = std::make_unique<PVOC::Rotate> (ProcessingChain::fftSize, (std::uint32_t) sampleRate);
            rotators[r]->pitchFactor = pitchFactors[r % 3];
            rotators[r]->numBands = cage;
        }
    }

    void runOneSecond (const juce::AudioBuffer<float>& source)
    {
        for (int start = 0; start < secondLength; start += blockSize)
        {
            const int n = std::min (blockSize, secondLength - start);
            for (size_t r = 0; r < rotators.size(); ++r)
            {
                std::copy_n (source.getReadPointer ((int) (r / 3), start), n, block.data());
                rotators[r]->process ((std::uint32_t) n, block.data());
                benchmark::DoNotOptimize (block.data());
            }
        }
    }
};

double threadSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
}

void FullStereoChain (benchmark::State& state)
{
    Chain chain;
    const auto source = testSignal();

    for (auto _ : state)
        chain.runOneSecond (source);

    state.counters["xRealTime"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
}

void SixRotatorsAlone (benchmark::State& state)
{
    SixRotators rotators;
    const auto source = testSignal();

    for (auto _ : state)
        rotators.runOneSecond (source);

    state.counters["xRealTime"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
}

// Both in turn within each iteration, timed in this thread's CPU time, so that the load of the
// rest of the machine weighs on both alike: chainOverRotators is the chain's cost relative to its
// six rotators.
void ChainOverSixRotators (benchmark::State& state)
{
    Chain chain;
    SixRotators rotators;
    const auto source = testSignal();
    double chainSeconds = 0.0, rotatorSeconds = 0.0;

    for (auto _ : state)
    {
        const double t0 = threadSeconds();
        chain.runOneSecond (source);
        const double t1 = threadSeconds();
        rotators.runOneSecond (source);
        const double t2 = threadSeconds();
        chainSeconds += t1 - t0;
        rotatorSeconds += t2 - t1;
    }

    state.counters["chainOverRotators"] = chainSeconds / rotatorSeconds;
    state.counters["chainXRealTime"] = (double) state.iterations() / chainSeconds;
}
}

BENCHMARK (FullStereoChain)->Unit (benchmark::kMillisecond);
BENCHMARK (SixRotatorsAlone)->Unit (benchmark::kMillisecond);
BENCHMARK (ChainOverSixRotators)->Unit (benchmark::kMillisecond);
