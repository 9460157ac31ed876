#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The signal processed when no input file is given: a few seconds of a stereo chord of decaying
// plucked tones over soft noise, at a level well below full scale.
namespace tarnquill::TestSignal
{
constexpr double sampleRate = 44100.0;

juce::AudioBuffer<float> make (double seconds = 4.0);
}
