// The VST 2.4 definitions the layer works with: Debian's clean-room FST headers, plus the standard
// numbers of the few operation codes that FST leaves unnamed (it gives them placeholder values far
// outside the real range, which is also what JUCE's wrapper sees when it is built on FST).
#pragma once

#include <pluginterfaces/fst/aeffectx.h>

namespace tarnquill::vst2
{
// Plug-in operation codes as hosts send them.
enum StandardEffectOpcode : int
{
    standardEffSetBypass = 44,
    standardEffGetTailSize = 52,
    standardEffKeysRequired = 57,
    standardEffGetNumMidiInputChannels = 78,
    standardEffGetNumMidiOutputChannels = 79
};

// Host operation codes as hosts understand them.
enum StandardHostOpcode : int
{
    standardAudioMasterIOChanged = 13,
    standardAudioMasterUpdateDisplay = 42
};
}   // namespace tarnquill::vst2
