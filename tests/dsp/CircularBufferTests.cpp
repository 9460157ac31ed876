/*
 * Checks CircularBuffer through its public fields. write copies samples from writeIndex and wraps
 * at size; read copies count samples from readIndex, moves it by advance, and zeroes the advanced
 * samples when clearOnRead is set; getNumAvailable derives the fill from the two indices. The
 * tests set the indices by hand to reach the wrap positions.
 */
#include "CircularBuffer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace tarnquill;

namespace
{
// ramp (1.0f, 5) gives 1, 2, 3, 4, 5.
std::vector<float> ramp (float first, std::uint32_t count)
{
    std::vector<float> values (count);
    std::iota (values.begin(), values.end(), first);
    return values;
}
}

TEST (CircularBuffer, StartsEmptyAndZeroed)
{
    CircularBuffer ring (8);
    EXPECT_EQ (ring.size, 8u);
    EXPECT_EQ (ring.getNumAvailable(), 0u);
    EXPECT_EQ (ring.data, std::vector<float> (8, 0.0f));
    EXPECT_FALSE (ring.clearOnRead);
}

// Ending at the last slot leaves writeIndex at 8, not 0, yet the available count is still 5 and
// the next write starts at index 0.
TEST (CircularBuffer, WriteEndingExactlyAtTheEndLeavesWriteIndexAtSizeAndTheNextWriteStartsAtZero)
{
    CircularBuffer ring (8);
    ring.writeIndex = ring.readIndex = 3;
    const auto first = ramp (1.0f, 5);
    ring.write (first.data(), 5);   // indices 3 .. 7

    EXPECT_EQ (ring.writeIndex, 8u);
    EXPECT_EQ (ring.getNumAvailable(), 5u);

    const auto second = ramp (10.0f, 2);
    ring.write (second.data(), 2);
    EXPECT_EQ (ring.writeIndex, 2u);
    EXPECT_EQ (ring.data[0], 10.0f);
    EXPECT_EQ (ring.data[1], 11.0f);
    EXPECT_EQ (ring.getNumAvailable(), 7u);

    std::vector<float> out (7);
    ring.read (out.data(), 7, 7);
    EXPECT_EQ (out, (std::vector<float> { 1, 2, 3, 4, 5, 10, 11 }));
    EXPECT_EQ (ring.getNumAvailable(), 0u);
}

// Starting at 6, values 1 and 2 fill slots 6 and 7, then 3, 4 and 5 fill slots 0 to 2, which
// leaves writeIndex at 3.
TEST (CircularBuffer, WriteAndReadAcrossTheEndHandleTheTailThenTheHead)
{
    CircularBuffer ring (8);
    ring.writeIndex = ring.readIndex = 6;

    const auto values = ramp (1.0f, 5);
    ring.write (values.data(), 5);
    EXPECT_EQ (ring.writeIndex, 3u);
    EXPECT_EQ (ring.data, (std::vector<float> { 3, 4, 5, 0, 0, 0, 1, 2 }));
    EXPECT_EQ (ring.getNumAvailable(), 5u);

    std::vector<float> out (5);
    ring.read (out.data(), 5, 5);
    EXPECT_EQ (out, values);
    EXPECT_EQ (ring.readIndex, 3u);
}

// With an advance of 0, clearOnRead zeroes nothing: the data, readIndex and available count all
// stay as they were.
TEST (CircularBuffer, ReadWithAdvanceZeroCopiesWithoutMovingOrClearing)
{
    CircularBuffer ring (8);
    ring.clearOnRead = true;
    const auto values = ramp (1.0f, 4);
    ring.write (values.data(), 4);

    std::vector<float> out (4);
    ring.read (out.data(), 4, 0);
    EXPECT_EQ (out, values);
    EXPECT_EQ (ring.readIndex, 0u);
    EXPECT_EQ (ring.getNumAvailable(), 4u);
    EXPECT_EQ (ring.data[0], 1.0f);
}

// With clearOnRead exactly `advance` samples from the old read position are zeroed, whatever
// the count copied, and the zeroing wraps like the copy.
TEST (CircularBuffer, ClearOnReadZeroesExactlyTheAdvance)
{
    struct Case
    {
        std::uint32_t start, count, advance;
        std::vector<float> dataAfter;
        std::uint32_t readIndexAfter;
    };
    // For example, the third case starts at 6 with advance 3. It zeroes slots 6, 7 and 0, and
    // readIndex ends at 1. The second case copies 2 samples but zeroes 5.
    const Case cases[] = {
        { 0, 4, 2, { 0, 0, 3, 4, 5, 6, 7, 8 }, 2 },
        { 0, 2, 5, { 0, 0, 0, 0, 0, 6, 7, 8 }, 5 },
        { 6, 4, 3, { 0, 2, 3, 4, 5, 6, 0, 0 }, 1 },   // the zeroing wraps
        { 5, 3, 3, { 1, 2, 3, 4, 5, 0, 0, 0 }, 0 },   // ends exactly at the end: read position back to 0
    };

    for (const auto& c : cases)
    {
        CircularBuffer ring (8);
        ring.clearOnRead = true;
        ring.data = ramp (1.0f, 8);
        ring.readIndex = c.start;

        std::vector<float> out (c.count);
        ring.read (out.data(), c.count, c.advance);

        std::vector<float> expected (c.count);
        for (std::uint32_t i = 0; i < c.count; ++i)
            expected[i] = (float) ((c.start + i) % 8 + 1);

        EXPECT_EQ (out, expected) << "start " << c.start << " count " << c.count;
        EXPECT_EQ (ring.data, c.dataAfter) << "start " << c.start << " count " << c.count;
        EXPECT_EQ (ring.readIndex, c.readIndexAfter) << "start " << c.start << " count " << c.count;
    }
}

TEST (CircularBuffer, AvailableCountsAcrossTheWrap)
{
    // One buffer is reused across the cases; only its indices change.
    CircularBuffer ring (8);
    // The available count is (write - read) wrapped by 8: write 2 and read 5 give 5, and write 0
    // and read 7 give 1.
    const std::uint32_t cases[][3] = { // write, read, available
                                       { 0, 0, 0 },
                                       { 5, 5, 0 },
                                       { 5, 2, 3 },
                                       { 2, 5, 5 },
                                       { 0, 7, 1 },
                                       { 7, 0, 7 }
    };

    for (const auto& c : cases)
    {
        ring.writeIndex = c[0];
        ring.readIndex = c[1];
        EXPECT_EQ (ring.getNumAvailable(), c[2]) << c[0] << ", " << c[1];
    }
}
