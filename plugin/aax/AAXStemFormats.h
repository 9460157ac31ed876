#pragma once

#include "TarnquillAAX.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace tarnquill::aax
{

// The stem formats offered to the processor's bus-layout rule, in the order the components are
// described.
inline constexpr std::array<uint32_t, 13> stemFormats {
    TQAAX_STEM_FORMAT_MONO, TQAAX_STEM_FORMAT_STEREO, TQAAX_STEM_FORMAT_LCR,
    TQAAX_STEM_FORMAT_LCRS, TQAAX_STEM_FORMAT_QUAD, TQAAX_STEM_FORMAT_5_0,
    TQAAX_STEM_FORMAT_5_1, TQAAX_STEM_FORMAT_6_0, TQAAX_STEM_FORMAT_6_1,
    TQAAX_STEM_FORMAT_7_0_SDDS, TQAAX_STEM_FORMAT_7_1_SDDS, TQAAX_STEM_FORMAT_7_0_DTS,
    TQAAX_STEM_FORMAT_7_1_DTS
};

// JUCE's channel set for one of the stem formats above; disabled for any other value.
juce::AudioChannelSet channelSetForStemFormat (uint32_t stemFormat);

}   // namespace tarnquill::aax
