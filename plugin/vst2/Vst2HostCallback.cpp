#include "Vst2HostCallback.h"

#include <atomic>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace tarnquill::vst2
{
namespace
{
    std::atomic<audioMasterCallback> translatedHost { nullptr };

    int toStandardOpcode (int opcode)
    {
        switch (opcode)
        {
            case audioMasterIOChanged: return standardAudioMasterIOChanged;
            case audioMasterUpdateDisplay: return standardAudioMasterUpdateDisplay;
            default: return opcode;
        }
    }

    // Called by JUCE's wrapper with its record; the host gets the record the module published.
    t_fstPtrInt callHost (JuceEffect* effect, int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
    {
        auto* host = translatedHost.load (std::memory_order_acquire);
        return host != nullptr ? host (asPublished (effect), toStandardOpcode (opcode), index, value, ptr, opt) : 0;
    }
}   // namespace

JuceHostCallback hostCallbackFor (audioMasterCallback host)
{
    audioMasterCallback expected = nullptr;

    if (translatedHost.compare_exchange_strong (expected, host, std::memory_order_acq_rel) || expected == host)
        return callHost;

    // The host's own function, which JUCE's wrapper calls as a host's callback, as it does in any module.
    return reinterpret_cast<JuceHostCallback> (host);
}
}   // namespace tarnquill::vst2
