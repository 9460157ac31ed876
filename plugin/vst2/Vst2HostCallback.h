// JUCE's wrapper, built on FST, tells the host about a new latency and about changed parameter
// information with FST's placeholder numbers; this callback passes them on under their standard
// numbers and everything else unchanged.
#pragma once

#include "Vst2JuceTypes.h"

namespace tarnquill::vst2
{
// The callback to give JUCE's wrapper for a host, of the type JUCE's wrapper calls it through. A
// process normally holds one host callback; the first one is the one translated, and an instance
// made through a different one talks to its host directly.
JuceHostCallback hostCallbackFor (audioMasterCallback host);
}   // namespace tarnquill::vst2
