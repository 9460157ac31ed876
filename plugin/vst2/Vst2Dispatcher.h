// Our dispatcher in front of JUCE's: it gives the answers the module publishes where JUCE 7's differ,
// passes the standard numbers of the operations FST leaves unnamed on under FST's names, and forwards
// everything else to JUCE's dispatcher unchanged.
#pragma once

#include "Vst2Definitions.h"

namespace tarnquill::vst2
{
t_fstPtrInt dispatch (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* ptr, float opt);
}   // namespace tarnquill::vst2
