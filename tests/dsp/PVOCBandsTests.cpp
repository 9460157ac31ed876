#include "PVOCBands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace tarnquill;

namespace
{
using Range = std::pair<int, int>;   // source bins, end exclusive

std::vector<Range> layout (double sampleRate, float numBands, std::vector<PVOC::Band>* details = nullptr)
{
    std::vector<PVOC::Band> bands (2049);
    const auto count = PVOC::layoutBands (sampleRate / 4096.0, numBands, 4096, bands.data());
    std::vector<Range> ranges;
    for (std::uint32_t b = 0; b < count; ++b)
        ranges.emplace_back (bands[b].start, (int) bands[b].end);
    if (details != nullptr)
        *details = std::vector<PVOC::Band> (bands.begin(), bands.begin() + count);
    return ranges;
}
}

TEST (PVOCBands, BinsBelowTwentyHertzPassThrough)
{
    EXPECT_EQ (PVOC::firstBandBin (44100.0 / 4096.0), 2);
    EXPECT_EQ (PVOC::firstBandBin (48000.0 / 4096.0), 2);
    EXPECT_EQ (PVOC::firstBandBin (88200.0 / 4096.0), 1);
    EXPECT_EQ (PVOC::firstBandBin (96000.0 / 4096.0), 1);
}

TEST (PVOCBands, SixteenBandsAt44100Hz)
{
    const std::vector<Range> expected { { 2, 4 }, { 4, 6 }, { 6, 8 }, { 8, 10 }, { 10, 13 }, { 13, 16 }, { 16, 20 }, { 20, 25 }, { 25, 32 }, { 32, 41 }, { 41, 52 }, { 52, 67 }, { 67, 86 }, { 86, 110 }, { 110, 141 }, { 141, 2047 } };
    std::vector<PVOC::Band> bands;
    EXPECT_EQ (layout (44100.0, 16.0f, &bands), expected);

    // Each band's frequency range and widths; the first starts at 20 Hz, not at bin 2.
    EXPECT_EQ (bands[0].lo, 21.533203125);
    EXPECT_EQ (bands[13].lo, 86 * 10.7666015625);
    EXPECT_EQ (bands[13].hi, 110 * 10.7666015625);
    EXPECT_EQ (bands[13].width, 24);
    EXPECT_EQ (bands[13].span, (float) (24 * 10.7666015625));
}

TEST (PVOCBands, LayoutsAtOtherRatesAndCounts)
{
    const auto at48k = layout (48000.0, 16.0f);
    ASSERT_EQ (at48k.size(), 16u);
    EXPECT_EQ (std::vector<Range> (at48k.end() - 4, at48k.end()), (std::vector<Range> { { 62, 79 }, { 79, 101 }, { 101, 130 }, { 130, 2047 } }));

    EXPECT_EQ (layout (44100.0, 1.0f), (std::vector<Range> { { 2, 2047 } }));
    EXPECT_EQ (layout (96000.0, 1.0f), (std::vector<Range> { { 1, 2047 } }));

    // A fractional count runs ceil (numBands) bands, with the spacing of the unrounded count.
    const auto fractional = layout (44100.0, 16.5f);
    ASSERT_EQ (fractional.size(), 17u);
    EXPECT_EQ (fractional.back(), Range (167, 2047));

    const auto at96k = layout (96000.0, 16.0f);
    EXPECT_EQ (at96k.front(), Range (1, 3));
}

// Bands always tile the spectrum from the first band bin to N/2 - 1 without gaps, and the
// layout stays bounded however many bands are asked for: the empty ones at the top are left out.
TEST (PVOCBands, BandsTileTheSpectrumForAnyCount)
{
    for (const float numBands : { 1.0f, 2.0f, 16.0f, 32.0f, 64.0f, 72.0f, 100.0f, 1e9f })
    {
        for (const double sampleRate : { 22050.0, 44100.0, 192000.0 })
        {
            const auto ranges = layout (sampleRate, numBands);
            ASSERT_FALSE (ranges.empty());
            EXPECT_EQ (ranges.front().first, PVOC::firstBandBin (sampleRate / 4096.0));
            EXPECT_EQ (ranges.back().second, 2047) << numBands << " at " << sampleRate;
            for (std::size_t b = 0; b < ranges.size(); ++b)
            {
                EXPECT_LT (ranges[b].first, ranges[b].second);
                if (b > 0)
                {
                    EXPECT_EQ (ranges[b].first, ranges[b - 1].second);
                }
            }
        }
    }

    // Counts outside the model (not a number, not positive) run no band rather than misbehave.
    EXPECT_TRUE (layout (44100.0, std::nanf ("")).empty());
    EXPECT_TRUE (layout (44100.0, -3.0f).empty());
}
