// JUCE's VST3 wrapper hands a change from the host's controller to the processor only while the last
// process call saw the transport stopped, and it keeps that "playing" mark after the host stops
// processing. A change the host makes then (a deactivated plug-in or track, transport rolling) would
// reach neither the processor nor the state the host saves next. So when processing stops, we make
// the parameter-flush call the VST3 interface provides (no context, no samples, no buses): the wrapper
// takes the missing context for a stopped transport, runs no audio and takes no lock, and from then
// on controller changes reach the processor at once. While processing runs, they still come only
// through the process call's parameter queue.
#include "ProcessingStopped.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>

namespace
{
void flushParametersThroughTheWrapper (juce::AudioProcessor& processor) noexcept
{
    // The wrapper's component is the processor's play head.
    auto* component = dynamic_cast<Steinberg::Vst::IAudioProcessor*> (processor.getPlayHead());

    if (component == nullptr)
        return;

    Steinberg::Vst::ProcessData flush;
    component->process (flush);
}

struct FlushInstaller
{
    FlushInstaller() noexcept { tarnquill::ProcessingStopped::install (flushParametersThroughTheWrapper); }
};

const FlushInstaller flushInstaller;
}
