// The module's entry point. JUCE's own entry (renamed for this module, see CMakeLists.txt) makes the
// instance; we then put the published flags and version on its effect record and our callbacks, our
// dispatcher first among them, in front of JUCE's.
#include "Vst2Dispatcher.h"
#include "Vst2HostCallback.h"
#include "Vst2Identity.h"
#include "Vst2JuceCallbacks.h"

#undef VSTPluginMain

#if defined(_WIN32)
 #define TARNQUILL_VST2_EXPORT extern "C" __declspec(dllexport)
#else
 #define TARNQUILL_VST2_EXPORT extern "C" __attribute__ ((visibility ("default")))
#endif

TARNQUILL_VST2_EXPORT AEffect* VSTPluginMain (audioMasterCallback audioMaster);

TARNQUILL_VST2_EXPORT AEffect* VSTPluginMain (audioMasterCallback audioMaster)
{
    using namespace tarnquill::vst2;

    // JUCE's entry asks the host for its version before anything else; without a host there is none.
    if (audioMaster == nullptr)
        return nullptr;

    auto* effect = asPublished (juce_VSTPluginMain (hostCallbackFor (audioMaster)));

    if (effect == nullptr)
        return nullptr;

    effect->flags &= publishedEffectFlags;
    effect->version = decimalVersion (JucePlugin_VersionCode);
    publishCallbacks (*effect, dispatch);
    return effect;
}
