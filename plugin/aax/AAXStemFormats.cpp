/*
 * Maps the layer's stem-format codes to JUCE channel sets, so that a component's input and output
 * formats can be offered to the processor's bus layout; a code outside the switch yields a
 * disabled set.
 */
#include "AAXStemFormats.h"

namespace tarnquill::aax
{

juce::AudioChannelSet channelSetForStemFormat (uint32_t stemFormat)
{
    using Set = juce::AudioChannelSet;

    // The whole 32-bit word must match, layout index and channel count together: 0x00010002 gives
    // stereo, but 0x00000002 is disabled.
    switch (stemFormat)
    {
        case TQAAX_STEM_FORMAT_MONO: return Set::mono();
        case TQAAX_STEM_FORMAT_STEREO: return Set::stereo();
        case TQAAX_STEM_FORMAT_LCR: return Set::createLCR();
        case TQAAX_STEM_FORMAT_LCRS: return Set::createLCRS();
        case TQAAX_STEM_FORMAT_QUAD: return Set::quadraphonic();
        case TQAAX_STEM_FORMAT_5_0: return Set::create5point0();
        case TQAAX_STEM_FORMAT_5_1: return Set::create5point1();
        case TQAAX_STEM_FORMAT_6_0: return Set::create6point0();
        case TQAAX_STEM_FORMAT_6_1: return Set::create6point1();
        case TQAAX_STEM_FORMAT_7_0_SDDS: return Set::create7point0SDDS();
        case TQAAX_STEM_FORMAT_7_1_SDDS: return Set::create7point1SDDS();
        // Both DTS variants take JUCE's plain 7.0 and 7.1 sets, while the SDDS ones above take
        // JUCE's SDDS sets.
        case TQAAX_STEM_FORMAT_7_0_DTS: return Set::create7point0();
        case TQAAX_STEM_FORMAT_7_1_DTS: return Set::create7point1();
        default: return Set::disabled();
    }
}

}   // namespace tarnquill::aax
