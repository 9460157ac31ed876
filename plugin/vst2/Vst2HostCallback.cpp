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
        case audioMasterIOChanged:     return standardAudioMasterIOChanged;
        case audioMasterUpdateDisplay: return standardAudioMasterUpdateDisplay;
        default:                       return opcode;
    }
}

t_fstPtrInt callHost (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
{
    auto* host = translatedHost.load (std::memory_order_acquire);
    return host != nullptr ? host (effect, toStandardOpcode (opcode), index, value, ptr, opt) : 0;
}
} // namespace

audioMasterCallback hostCallbackFor (audioMasterCallback host)
{
    audioMasterCallback expected = nullptr;

    if (translatedHost.compare_exchange_strong (expected, host, std::memory_order_acq_rel) || expected == host)
        return callHost;

    return host;
}
} // namespace tarnquill::vst2
