// The layer's stem formats and the channel sets they stand for when the bus-layout rule is asked.

#include "AAXStemFormats.h"

#include <gtest/gtest.h>

#include <set>

using tarnquill::aax::channelSetForStemFormat;
using tarnquill::aax::stemFormats;

// For every listed format, the channel set's size must equal the format's channel count, and no
// speaker arrangement may repeat. 0x7FFF0002 must give a disabled set rather than one chosen from
// its channel count.
TEST (AAXStemFormats, EachFormatIsADistinctSetWithItsChannelCount)
{
    std::set<juce::String> seen;

    for (const auto format : stemFormats)
    {
        const auto set = channelSetForStemFormat (format);
        EXPECT_EQ (set.size(), TQAAX_STEM_FORMAT_CHANNELS (format)) << std::hex << format;
        EXPECT_TRUE (seen.insert (set.getSpeakerArrangementAsString()).second) << std::hex << format;
    }

    EXPECT_EQ (stemFormats[0], 0x00000001u);
    EXPECT_EQ (stemFormats[1], 0x00010002u);
    EXPECT_EQ (channelSetForStemFormat (0x00000001), juce::AudioChannelSet::mono());
    EXPECT_EQ (channelSetForStemFormat (0x00010002), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (channelSetForStemFormat (0x7FFF0002).isDisabled());
}
