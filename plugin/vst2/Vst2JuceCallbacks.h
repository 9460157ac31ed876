// The callbacks on the effect record the module publishes. JUCE's entry fills the record with JUCE's
// callbacks, of JUCE's types (see Vst2JuceTypes.h); the module publishes callbacks of FST's types in
// their place, which call JUCE's through pointers of JUCE's types.
#pragma once

#include "Vst2Definitions.h"

namespace tarnquill::vst2
{
// Takes JUCE's callbacks off a record that JUCE's entry made and puts the module's own in their place,
// with dispatcher as the dispatcher. JUCE's callbacks are the same functions for every instance.
void publishCallbacks (AEffect& effect, AEffectDispatcherProc dispatcher);

// JUCE's dispatcher, for the operations the module's dispatcher passes on; 0 before the first record was published.
t_fstPtrInt juceDispatch (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* ptr, float opt);
}   // namespace tarnquill::vst2
