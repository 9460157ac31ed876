// JUCE's side of the layer. JUCE's wrapper includes the VST2 definitions inside its namespace Vst2, so
// its effect record is a type of its own (Vst2::_fstEffect), and declares its callbacks with JUCE's
// integer types (juce::pointer_sized_int is long long where FST's t_fstPtrInt is long). A function
// must be called through a pointer of its own type, so every call between the layer and JUCE's
// wrapper goes through these types, and every call between a host and the layer through FST's.
#pragma once

#include "Vst2Definitions.h"

#include <juce_core/juce_core.h>

namespace Vst2
{
struct _fstEffect;
}

namespace tarnquill::vst2
{
using JuceEffect = ::Vst2::_fstEffect;

// As JuceVSTWrapper declares its callbacks (dispatcherCB, processReplacingCB, ...).
using JuceDispatcher = juce::pointer_sized_int (*) (JuceEffect*, juce::int32, juce::int32, juce::pointer_sized_int, void*, float);
using JuceProcess = void (*) (JuceEffect*, float**, float**, juce::int32);
using JuceProcessDouble = void (*) (JuceEffect*, double**, double**, juce::int32);
using JuceSetParameter = void (*) (JuceEffect*, juce::int32, float);
using JuceGetParameter = float (*) (JuceEffect*, juce::int32);

// Vst2::audioMasterCallback: what JUCE's wrapper calls the host through.
using JuceHostCallback = t_fstPtrInt (*) (JuceEffect*, int, int, t_fstPtrInt, void*, float);

// JUCE's entry point, renamed for this module (see CMakeLists.txt).
extern "C" JuceEffect* juce_VSTPluginMain (JuceHostCallback audioMaster);

// One record, FST's layout under both names.
inline AEffect* asPublished (JuceEffect* effect) noexcept { return reinterpret_cast<AEffect*> (effect); }
inline JuceEffect* asJuce (AEffect* effect) noexcept { return reinterpret_cast<JuceEffect*> (effect); }
}   // namespace tarnquill::vst2
