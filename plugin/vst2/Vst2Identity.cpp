/*
 * Answers the host's effCanDo queries from a fixed table. A linear search compares the asked name
 * with each row exactly and case-sensitively and returns that row's answer, so a null name or an
 * unlisted one gets 0.
 */
#include "Vst2Identity.h"

#include <cstring>

namespace tarnquill::vst2
{
namespace
{
    // Pairs a capability name, matched byte for byte, with the value returned for it.
    struct CapabilityAnswer
    {
        const char* capability;
        std::intptr_t answer;
    };

    // An effect without MIDI that follows the host's window rules and scaling and can be bypassed.
    constexpr CapabilityAnswer capabilityAnswers[] = {
        { "receiveVstEvents", -1 },
        { "receiveVstMidiEvent", -1 },
        { "receiveVstMidiEvents", -1 },
        { "sendVstEvents", -1 },
        { "sendVstMidiEvent", -1 },
        { "sendVstMidiEvents", -1 },
        { "receiveVstTimeInfo", 1 },
        { "conformsToWindowRules", 1 },
        { "supportsViewDpiScaling", 1 },
        { "bypass", 1 },
        { "openCloseAnyThread", -1 },
        { "MPE", 0 },
    };
}   // namespace

std::intptr_t canDoAnswer (const char* capability)
{
    if (capability == nullptr)
        return 0;

    for (const auto& entry : capabilityAnswers)
        if (std::strcmp (capability, entry.capability) == 0)
            return entry.answer;

    // Names differing only in case fall through to here too, so "bypass" gives 1 but "Bypass"
    // gives 0.
    return 0;
}
}   // namespace tarnquill::vst2
