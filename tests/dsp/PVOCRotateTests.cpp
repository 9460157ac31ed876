#include "PVOCBands.h"
#include "PVOCRotate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace tarnquill;

namespace
{
constexpr std::uint32_t fftSize = 4096;
constexpr int latency = 5120;

std::vector<float> sine (double frequency, double sampleRate, std::size_t n, float amplitude = 0.5f)
{
    std::vector<float> x (n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = amplitude * (float) std::sin (2.0 * M_PI * frequency * (double) i / sampleRate);
    return x;
}

std::vector<float> noise (std::size_t n, std::uint32_t seed = 1)
{
    std::vector<float> x (n);
    for (auto& v : x)
    {
        seed = seed * 1664525u + 1013904223u;
        v = (float) (seed >> 8) / 16777216.0f - 0.5f;
    }
    return x;
}

// Runs a whole signal through a rotator in blocks of the given sizes, cycled.
std::vector<float> run (PVOC::Rotate& rotator, std::vector<float> signal, const std::vector<std::uint32_t>& blockSizes)
{
    std::size_t start = 0;
    for (std::size_t b = 0; start < signal.size(); ++b)
    {
        const auto n = (std::uint32_t) std::min<std::size_t> (blockSizes[b % blockSizes.size()], signal.size() - start);
        rotator.process (n, signal.data() + start);
        start += n;
    }
    return signal;
}

// Frequency of a steady sine from its zero crossings (interpolated linearly between samples).
double measuredFrequency (const std::vector<float>& x, std::size_t from, std::size_t to, double sampleRate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
    {
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            const double t = (double) (i - 1) + (double) x[i - 1] / (double) (x[i - 1] - x[i]);
            if (first < 0.0)
                first = t;
            last = t;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * sampleRate / (last - first) : 0.0;
}

// The share of a stretch's power that lies in a sine of `frequency` (Hann-windowed DFT at that
// one frequency against the total): near 1 for a clean sine, lower when other content is mixed in.
double powerShareAt (const std::vector<float>& x, std::size_t from, std::size_t to, double frequency, double sampleRate)
{
    const std::size_t m = to - from;
    double re = 0.0, im = 0.0, total = 0.0;
    for (std::size_t i = 0; i < m; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (2.0 * M_PI * (double) i / (double) m);
        const double angle = 2.0 * M_PI * frequency * (double) i / sampleRate;
        re += w * x[from + i] * std::cos (angle);
        im -= w * x[from + i] * std::sin (angle);
        total += (double) x[from + i] * x[from + i];
    }
    const double amplitude = 4.0 * std::sqrt (re * re + im * im) / (double) m;   // Hann's coherent gain is 1/2
    return (amplitude * amplitude / 2.0) / (total / (double) m);
}

double rms (const std::vector<float>& x, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) (to - from));
}

// Where a steady sine of `frequency` comes out: the band wrap of its frequency times the pitch factor.
double wrappedFrequency (double frequency, float pitchFactor, float numBands, double sampleRate)
{
    const double binHz = sampleRate / fftSize;
    std::vector<PVOC::Band> bands (fftSize / 2 + 1);
    const auto count = PVOC::layoutBands (binHz, numBands, fftSize, bands.data());
    const int bin = (int) std::lround (frequency / binHz);
    for (std::uint32_t b = 0; b < count; ++b)
    {
        const auto& band = bands[b];
        if (bin >= band.start && bin < (int) band.end)
        {
            const double f = pitchFactor * frequency;
            return f >= band.lo ? band.lo + std::fmod (f - band.lo, (double) band.span)
                                : band.hi - std::fmod (band.lo - f, (double) band.span);
        }
    }
    return frequency;
}
}

TEST (PVOCRotate, LatencyIsFiveThousandOneHundredTwentyZerosThenTheSignal)
{
    PVOC::Rotate rotator (fftSize, 44100);
    EXPECT_EQ (rotator.getLatency(), latency);
    EXPECT_EQ (PVOC::Rotate::maxBlockSize (fftSize), 27648u);

    const auto out = run (rotator, noise (20000), { 512 });
    for (int i = 0; i < latency; ++i)
        ASSERT_EQ (out[(size_t) i], 0.0f) << i;

    // The first frame (input 0 .. 4095) starts at output 5120; the window is zero at its ends.
    EXPECT_EQ (out[latency], 0.0f);
    EXPECT_NE (out[latency + 1], 0.0f);
    EXPECT_GT (rms (out, latency + 4096, 20000), 0.01);
}

// Frames are computed whenever N unread input samples have gathered, so the output does not
// depend on how the host cuts the audio into blocks: hop-sized, shorter, empty or the longest.
TEST (PVOCRotate, OutputDoesNotDependOnTheBlockSizes)
{
    const auto input = noise (3 * 44100);
    PVOC::Rotate reference (fftSize, 44100);
    reference.pitchFactor = 1.7f;
    reference.numBands = 12.0f;
    const auto expected = run (reference, input, { 1024 });

    const std::vector<std::vector<std::uint32_t>> patterns {
        { 512 }, { 1, 0, 100, 0, 1023, 4096 }, { 27648, 0, 3 }, { 64, 4095, 4097 }
    };

    for (const auto& pattern : patterns)
    {
        PVOC::Rotate rotator (fftSize, 44100);
        rotator.pitchFactor = 1.7f;
        rotator.numBands = 12.0f;
        EXPECT_EQ (run (rotator, input, pattern), expected) << "first block size " << pattern[0];
    }
}

TEST (PVOCRotate, ABlockOfNoSamplesChangesNothing)
{
    const auto input = noise (30000);
    PVOC::Rotate plain (fftSize, 48000), withEmptyCalls (fftSize, 48000);
    float unused = 42.0f;
    withEmptyCalls.process (0, &unused);
    EXPECT_EQ (unused, 42.0f);
    EXPECT_EQ (run (withEmptyCalls, input, { 700, 0 }), run (plain, input, { 700 }));
}

// A steady sine through a rotator comes out at the frequency the band wrap gives: its true
// frequency times the pitch factor, wrapped into the band of its bin.
TEST (PVOCRotate, SineComesOutAtTheWrappedFrequency)
{
    struct Case
    {
        double sampleRate, frequency;
        float pitchFactor, numBands;
    };
    const Case cases[] = {
        { 44100, 1000.0, 1.0f, 1.0f },
        { 44100, 1000.0, 2.0f, 1.0f },
        { 44100, 1000.0, 0.5f, 1.0f },
        { 44100, 1000.0, 2.0f, 16.0f },   // wraps up: re-enters at the bottom of [86, 110)
        { 44100, 1000.0, 0.5f, 16.0f },   // wraps down: re-enters at the top
        { 44100, 1000.0, 1.0f, 16.0f },
        { 48000, 3000.0, 1.5f, 32.0f },
        { 96000, 440.0, 0.75f, 8.0f },
    };

    for (const auto& c : cases)
    {
        const auto sampleRate = (std::uint32_t) c.sampleRate;
        PVOC::Rotate rotator (fftSize, sampleRate);
        rotator.pitchFactor = c.pitchFactor;
        rotator.numBands = c.numBands;

        const std::size_t length = 2 * sampleRate;
        const auto out = run (rotator, sine (c.frequency, c.sampleRate, length), { 512 });
        const double expected = wrappedFrequency (c.frequency, c.pitchFactor, c.numBands, c.sampleRate);
        const double measured = measuredFrequency (out, length / 2, length, c.sampleRate);

        EXPECT_NEAR (measured, expected, 0.1) << c.frequency << " Hz at " << c.pitchFactor << " with " << c.numBands << " bands at " << c.sampleRate;
    }
}

// The window is applied twice at 75 % overlap: a steady sine comes out about 1.5 times louder.
TEST (PVOCRotate, GainIsAboutOneAndAHalf)
{
    PVOC::Rotate rotator (fftSize, 44100);
    rotator.pitchFactor = 1.0f;
    rotator.numBands = 16.0f;
    const auto input = sine (1000.0, 44100.0, 44100);
    const auto out = run (rotator, input, { 512 });
    EXPECT_NEAR (rms (out, 22050, 44100) / rms (input, 22050 - latency, 44100 - latency), 1.4996, 0.01);
}

// One bad sample from a host must not silence or poison the rotator for good: its NaN passes
// out with the frames that hold it, and the phase bookkeeping starts afresh.
TEST (PVOCRotate, RecoversFromANonFiniteInputSample)
{
    for (const float bad : { std::nanf (""), HUGE_VALF })
    {
        PVOC::Rotate rotator (fftSize, 44100);
        rotator.pitchFactor = 1.25f;
        auto input = sine (700.0, 44100.0, 3 * 44100);
        input[10000] = bad;
        const auto out = run (rotator, input, { 512 });

        for (std::size_t i = 44100 + latency; i < out.size(); ++i)
            ASSERT_TRUE (std::isfinite (out[i])) << i;
        EXPECT_GT (rms (out, 2 * 44100, 3 * 44100), 0.1);
    }
}

// Values the rotator does not define (the processor confines its parameters) must still not
// crash, hang or write out of bounds; the rotator works normally again once they are sane.
TEST (PVOCRotate, SurvivesParametersOutsideTheModel)
{
    const std::pair<float, float> settings[] = { { HUGE_VALF, 16.0f }, { std::nanf (""), 16.0f }, { 1e30f, 16.0f }, { -4.0f, 16.0f }, { 1.0f, std::nanf ("") }, { 1.0f, 1e9f }, { 1.0f, 0.0f }, { 1.0f, -5.0f } };
    for (const auto& setting : settings)
    {
        PVOC::Rotate rotator (fftSize, 44100);
        rotator.pitchFactor = setting.first;
        rotator.numBands = setting.second;
        auto input = noise (20000);
        run (rotator, input, { 4096 });

        rotator.pitchFactor = 1.0f;
        rotator.numBands = 16.0f;
        const auto out = run (rotator, sine (500.0, 44100.0, 44100), { 4096 });
        for (std::size_t i = 20000; i < out.size(); ++i)
            ASSERT_TRUE (std::isfinite (out[i])) << setting.first << ", " << setting.second << " at " << i;
    }
}

// Below about 1 kHz thirty seconds of input would not hold the longest block: the ring is
// made large enough for it, and the rotator works as at any other rate.
TEST (PVOCRotate, LongestBlocksAtAVeryLowSampleRate)
{
    PVOC::Rotate rotator (fftSize, 800);
    const auto out = run (rotator, sine (50.0, 800.0, 4 * 27648), { PVOC::Rotate::maxBlockSize (fftSize) });
    for (int i = 0; i < latency; ++i)
        ASSERT_EQ (out[(size_t) i], 0.0f);
    EXPECT_GT (rms (out, 27648, out.size()), 0.1);
}

// Pitch factors and band counts written before a call apply to the frames of that call: after a
// change the sine comes out where the new values put it.
TEST (PVOCRotate, ChangedValuesApplyFromTheNextCall)
{
    PVOC::Rotate rotator (fftSize, 44100);
    rotator.pitchFactor = 2.0f;
    rotator.numBands = 12.0f;
    const std::size_t length = 3 * 44100;
    auto signal = sine (1000.0, 44100.0, length);
    run (rotator, std::vector<float> (signal.begin(), signal.begin() + 44100), { 512 });

    rotator.pitchFactor = 0.5f;
    rotator.numBands = 16.0f;
    const auto out = run (rotator, std::vector<float> (signal.begin() + 44100, signal.end()), { 512 });
    const double expected = wrappedFrequency (1000.0, 0.5f, 16.0f, 44100.0);
    EXPECT_NEAR (measuredFrequency (out, 44100, out.size(), 44100.0), expected, 0.1);
    // The sources land in the bins the new factor gives: the sine comes out clean.
    EXPECT_GT (powerShareAt (out, 44100, out.size(), expected, 44100.0), 0.9);

    rotator.pitchFactor = 2.0f;
    rotator.numBands = 1.0f;
    run (rotator, sine (1000.0, 44100.0, 44100), { 512 });
    rotator.pitchFactor = 3.0f;   // the same band: only where the sources land changes
    const auto later = run (rotator, sine (1000.0, 44100.0, length), { 512 });
    EXPECT_NEAR (measuredFrequency (later, 44100, later.size(), 44100.0), 3000.0, 0.1);
    EXPECT_GT (powerShareAt (later, 44100, later.size(), 3000.0, 44100.0), 0.5);
}
