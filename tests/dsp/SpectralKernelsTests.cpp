// The vectorised per-bin kernels must give the same bits as the rotator's arithmetic written
// out plainly: 32-bit truncations, float remainders with fmodf, each value in its own width.

#include "PVOCBands.h"
#include "KernelSets.h"
#include "SpectralKernels.h"
#include "UniformNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace tarnquill;

namespace
{
// Shared settings for the plain versions: an overlap of 4 and a 4096-point frame, giving 2048 bins
// in half.
constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;
constexpr double overlap = 4.0;
constexpr int fftSize = 4096;
constexpr int half = fftSize / 2;

// Returns a bin's measured frequency in Hz. It takes the float phase change, removes the expected
// advance k * expected, wraps the remainder to about [-pi, pi] and adds the deviation, as a
// fraction of a bin, to the bin's centre. For example, x = 4 gives x / pi = 1.27, so q = 1, which
// is odd and becomes 2; x then becomes 4 - 2 pi = -2.28. It also stores the new phase in
// lastPhase.
float plainAnalysis (float phase, float& lastPhase, int k, double binHz, double expected)
{
    // The difference is taken in float before it is widened, as in the rotator.
    const float d = phase - lastPhase;
    lastPhase = phase;
    double x = (double) d - k * expected;
    // The quotient is truncated toward zero to 32 bits; odd quotients are moved one step away from
    // zero so that subtracting q * pi leaves a value within one pi of zero.
    int q = (int) (x / pi);
    if (q % 2 != 0)
        q += q > 0 ? 1 : -1;
    x -= q * pi;
    return (float) (((x * overlap) / twoPi) * binHz + k * binHz);
}

// Gives a bin's shifted frequency and its destination bin. The frequency is wrapped into the
// band's range from above or from below. The position k * pitchFactor is wrapped into [start, end]
// and truncated. For example, with start 16, end 20, width 4 and a pitch of 0.5, bin 16 sits at 8;
// 16 - 8 = 8 leaves a remainder of 0, so it lands on 20, which is the band's end.
void plainMove (float analysisFrequency, int k, float pitchFactor, const PVOC::Band& band, float& moved, int& idx)
{
    const int L = band.start;
    const double M = band.end;
    const float f = pitchFactor * analysisFrequency;
    // Each difference is rounded to float and its remainder is taken with the float fmod. Only the
    // final add to lo or hi is done in double.
    const double newFrequency = f >= band.lo ? band.lo + std::fmod ((float) (f - band.lo), band.span)
                                             : band.hi - std::fmod ((float) (band.lo - f), band.span);
    moved = (float) newFrequency;

    const float p = (float) k * pitchFactor;
    // Above the start the remainder is taken in float, and below it in double. The kernels must
    // reproduce both widths.
    const double D = p >= (float) L ? L + (double) std::fmod ((float) (p - (float) L), (float) band.width)
                                    : M - std::fmod (L - (double) p, (double) band.width);
    idx = (int) D;
}

// Adds this hop's phase advance to the running double sum: the bin deviation in bins times 2 pi /
// overlap, plus the bin's expected advance.
double plainSynthesis (float frequency, double phaseSum, int k, double binHz, double expected)
{
    return phaseSum + (((frequency - k * binHz) / binHz * twoPi / overlap) + k * expected);
}
}

// Each kernel set is compared with the plain loop at four sample rates, for a full count of bins
// and for counts of 1 and 7.
TEST (SpectralKernels, PhaseAnalysisMatchesThePlainArithmeticBitForBit)
{
    for (const double sampleRate : { 44100.0, 48000.0, 96000.0, 8000.0 })
    {
        const double binHz = sampleRate / fftSize;
        // Here expected is 2 pi / 4 = pi / 2 radians per hop for each bin index.
        const double expected = 1.0 / overlap * twoPi;
        const auto phases = uniformValues (half, -3.1415927f, 3.1415927f, 1);
        const auto previous = uniformValues (half, -3.1415927f, 3.1415927f, 2);

        // The plain loop updates its own copy of the previous phases, so every kernel run can
        // start again from previous.
        std::vector<float> plainLast = previous, plainFrequencies (half);
        for (int k = 0; k < half; ++k)
            plainFrequencies[(size_t) k] = plainAnalysis (phases[(size_t) k], plainLast[(size_t) k], k, binHz, expected);

        for (const auto& set : availableKernels())
        {
            for (const int numBins : { half, 1, 7 })   // whole vectors and tails
            {
                // The extra float at index half is set to -1 and acts as a sentinel; it must still
                // be -1 after a call with any count.
                std::vector<float> last = previous, frequencies (half + 1, -1.0f);
                set.kernels->analysePhases (phases.data(), last.data(), frequencies.data(), numBins, binHz, expected, overlap);

                for (int k = 0; k < numBins; ++k)
                {
                    ASSERT_EQ (frequencies[(size_t) k], plainFrequencies[(size_t) k]) << set.name << " bin " << k << " at " << sampleRate;
                    // The kernel must also leave each bin's new phase as its last phase for the
                    // next frame.
                    ASSERT_EQ (last[(size_t) k], phases[(size_t) k]);
                }
                ASSERT_EQ (frequencies[(size_t) numBins], -1.0f) << "wrote past the count";
            }
        }
    }
}

// Every band of several layouts, pitch factors up, down, at 1 and negative, frequencies that
// wrap from both sides, and positions that land exactly on band edges.
TEST (SpectralKernels, BandMovesMatchThePlainArithmeticBitForBit)
{
    // The pitch factors include 1 (no move), a negative factor, and factors up to 4.5 whose
    // positions wrap several widths.
    const float pitchFactors[] = { 1.0f, 2.0f, 0.5f, 0.25f, 4.5f, 1.3719f, 0.8125f, -0.25f, 3.0f };
    const std::pair<double, float> layouts[] = { { 44100.0, 16.0f }, { 44100.0, 1.0f }, { 48000.0, 64.0f }, { 96000.0, 16.5f }, { 22050.0, 7.0f } };

    for (const auto& layout : layouts)
    {
        const double binHz = layout.first / fftSize;
        // Room for up to half + 1 bands; layoutBands returns how many it filled.
        std::vector<PVOC::Band> bands (half + 1);
        const auto numBands = PVOC::layoutBands (binHz, layout.second, fftSize, bands.data());

        // Measured frequencies: each bin's own, others anywhere in the spectrum, and band edges.
        auto frequencies = uniformValues (half, -100.0f, (float) (half * binHz), 3);
        // Every third bin gets its own centre frequency, and each band's first bin gets exactly
        // lo, so at pitch 1 the difference from lo is exactly zero.
        for (int k = 0; k < half; k += 3)
            frequencies[(size_t) k] = (float) (k * binHz);
        for (std::uint32_t b = 0; b < numBands; ++b)
            frequencies[(size_t) bands[b].start] = (float) bands[b].lo;

        for (const float pitchFactor : pitchFactors)
        {
            for (std::uint32_t b = 0; b < numBands; ++b)
            {
                const auto& band = bands[b];
                std::vector<float> plainMoved (half);
                std::vector<int> plainIdx (half);
                // Plain results are stored from index 0 for the band's first bin, the same
                // indexing the kernels use for moved and destinations.
                for (int k = band.start; k < (int) band.end; ++k)
                    plainMove (frequencies[(size_t) k], k, pitchFactor, band, plainMoved[(size_t) (k - band.start)], plainIdx[(size_t) (k - band.start)]);

                for (const auto& set : availableKernels())
                {
                    std::vector<float> moved (half);
                    std::vector<std::int32_t> destinations (half);
                    // A true result says the fast remainder was exact for this band and pitch.
                    // Both calls must succeed here before their outputs count.
                    ASSERT_TRUE (set.kernels->wrapFrequencies (frequencies.data(), pitchFactor, band, moved.data()));
                    ASSERT_TRUE (set.kernels->wrapPositions (pitchFactor, band, destinations.data()));

                    for (int j = 0; j < (int) band.end - band.start; ++j)
                    {
                        ASSERT_EQ (moved[(size_t) j], plainMoved[(size_t) j]) << set.name << " pitch " << pitchFactor << " bin " << band.start + j;
                        ASSERT_EQ (destinations[(size_t) j], plainIdx[(size_t) j]) << set.name << " pitch " << pitchFactor << " bin " << band.start + j;
                        // Destinations stay within the band, and end itself is allowed, as the
                        // next test shows.
                        ASSERT_GE (destinations[(size_t) j], band.start);
                        ASSERT_LE (destinations[(size_t) j], (int) band.end);
                    }
                }
            }
        }
    }
}

// A downward source whose distance below the band is a whole number of band widths lands on
// the band's end, the first bin of the next band.
TEST (SpectralKernels, DownwardSourceAtAWholeNumberOfWidthsLandsOnTheNextBand)
{
    // This is 44100 / 4096 Hz, one bin.
    const double binHz = 10.7666015625;
    // A four-bin band covering bins 16 to 20, with its lower and upper edges at those bins in Hz.
    const PVOC::Band band { 16, 20.0, 16 * binHz, 20 * binHz, 4, (float) (4 * binHz) };
    std::vector<std::int32_t> destinations (4);

    for (const auto& set : availableKernels())
    {
        // Sources 16 .. 19 at 0.5 sit at 8, 8.5, 9 and 9.5, below the band by 8, 7.5, 7 and 6.5.
        ASSERT_TRUE (set.kernels->wrapPositions (0.5f, band, destinations.data()));
        EXPECT_EQ (destinations, (std::vector<std::int32_t> { 20, 16, 17, 17 })) << set.name;   // 20 - 0, 20 - 3.5, 20 - 3, 20 - 2.5
    }
}

// Quotients of 2^28 and more are beyond the exact fast remainder: the kernels say so, and the
// reference path moves the band with the library's remainders.
TEST (SpectralKernels, HugeQuotientsFallBackToTheLibraryRemainder)
{
    // A band of two bins, 2 to 4, whose lower edge is bin 2 in Hz. The frequencies of 30 Hz lie
    // inside it.
    const PVOC::Band band { 2, 4.0, 21.533203125, 4 * 10.7666015625, 2, (float) (4 * 10.7666015625 - 21.533203125) };
    std::vector<float> frequencies (half, 30.0f), moved (4), synthesisFrequencies (half, 0.0f), synthesisMagnitudes (half, 0.0f);
    std::vector<float> magnitudes (half, 1.0f);
    std::vector<std::int32_t> destinations (4);

    for (const auto& set : availableKernels())
    {
        // 1e30, NaN and infinity make the wrap quotients too large or not finite, so both kernels
        // must report false. A pitch of 1 must still report true.
        for (const float pitchFactor : { 1e30f, std::nanf (""), HUGE_VALF })
        {
            EXPECT_FALSE (set.kernels->wrapFrequencies (frequencies.data(), pitchFactor, band, moved.data())) << set.name;
            EXPECT_FALSE (set.kernels->wrapPositions (pitchFactor, band, destinations.data())) << set.name;
        }
        EXPECT_TRUE (set.kernels->wrapFrequencies (frequencies.data(), 1.0f, band, moved.data())) << set.name;
        EXPECT_TRUE (set.kernels->wrapPositions (1.0f, band, destinations.data())) << set.name;
    }

    // The reference path must still match the plain arithmetic at 1e30. Each plain destination
    // index shows where its moved frequency should be found.
    spectral::moveBandReference (frequencies.data(), magnitudes.data(), 1e30f, band, synthesisFrequencies.data(), synthesisMagnitudes.data());
    for (int k = 2; k < 4; ++k)
    {
        float plainMoved;
        int plainIdx;
        plainMove (frequencies[(size_t) k], k, 1e30f, band, plainMoved, plainIdx);
        EXPECT_EQ (synthesisFrequencies[(size_t) plainIdx], plainMoved);
    }

    // A pitch factor that is not a number moves nothing, and writes nowhere else.
    std::fill (synthesisMagnitudes.begin(), synthesisMagnitudes.end(), 0.0f);
    spectral::moveBandReference (frequencies.data(), magnitudes.data(), std::nanf (""), band, synthesisFrequencies.data(), synthesisMagnitudes.data());
    EXPECT_EQ (synthesisMagnitudes, std::vector<float> (half, 0.0f));
}

// The kernels run over half + 1 bins, including the Nyquist bin, from phase sums that are large
// and still growing.
TEST (SpectralKernels, SynthesisMatchesThePlainArithmeticAndRestartsNonFiniteSums)
{
    const double binHz = 44100.0 / fftSize;
    const double expected = 1.0 / overlap * twoPi;
    const int numBins = half + 1;
    const auto frequencies = uniformValues ((size_t) numBins, 0.0f, 22050.0f, 5);
    const auto magnitudesIn = uniformValues ((size_t) numBins, 0.0f, 10.0f, 6);
    std::vector<double> startSums ((size_t) numBins);
    for (int k = 0; k < numBins; ++k)
        startSums[(size_t) k] = 1e6 * k + 0.1 * k;   // phase sums grow without bound
    // Bin 5 starts from NaN and bin 6 from infinity. Both must come back as exactly 0 in the sum
    // and the phase, without this hop's increment.
    startSums[5] = std::nan ("");
    startSums[6] = HUGE_VAL;

    for (const auto& set : availableKernels())
    {
        std::vector<double> sums = startSums;
        std::vector<float> magnitudes ((size_t) numBins), phases ((size_t) numBins);
        set.kernels->synthesisePhases (magnitudesIn.data(), frequencies.data(), sums.data(), magnitudes.data(), phases.data(),
                                       numBins, binHz, expected, overlap);

        for (int k = 0; k < numBins; ++k)
        {
            const double plain = (k == 5 || k == 6) ? 0.0 : plainSynthesis (frequencies[(size_t) k], startSums[(size_t) k], k, binHz, expected);
            ASSERT_EQ (sums[(size_t) k], plain) << set.name << " bin " << k;
            ASSERT_EQ (phases[(size_t) k], (float) plain) << set.name << " bin " << k;
            // Magnitudes are passed through unchanged.
            ASSERT_EQ (magnitudes[(size_t) k], magnitudesIn[(size_t) k]);
        }
    }
}
