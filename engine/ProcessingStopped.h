#pragma once

namespace juce
{
class AudioProcessor;
}

// Tells the module's plug-in format layer that the host has stopped processing (the processor's
// reset() and releaseResources()). Does nothing unless the layer has installed a handler; only a
// layer whose wrapper needs to hear of it does.
namespace tarnquill::ProcessingStopped
{
// Called on whichever thread stops processing, possibly the audio thread: must not allocate or lock.
using Handler = void (*) (juce::AudioProcessor&) noexcept;

// Installs the module's handler; called once while the module loads, before any processor exists.
void install (Handler handler) noexcept;

void notify (juce::AudioProcessor& processor) noexcept;
}
