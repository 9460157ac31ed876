// The values the VST2 module publishes where they are not JUCE 7's own answers: the effect flags,
// the decimal version, the capability answers and the VST3 audio component's class identifier.
#pragma once

#include <cstdint>

namespace tarnquill::vst2
{
// Has an editor, replacing processing, state in chunks; nothing else (no "no sound in stop",
// no double precision).
constexpr std::intptr_t publishedEffectFlags = 0x01 | 0x10 | 0x20;

// The version code's four bytes, from the highest, weighted 1000, 100, 10 and 1: 0x10000 gives 100.
constexpr std::int32_t decimalVersion (std::uint32_t versionCode)
{
    return (std::int32_t) (((versionCode >> 24) & 0xffu) * 1000u + ((versionCode >> 16) & 0xffu) * 100u
                           + ((versionCode >> 8) & 0xffu) * 10u + (versionCode & 0xffu));
}

// The host's effCanDo query: 1 yes, -1 no, 0 don't know. A null text is "don't know".
std::intptr_t canDoAnswer (const char* capability);

// The 16 bytes of the VST3 audio component's class identifier ("VST", the plug-in code, the first
// nine bytes of the lower-cased name, read as a GUID), laid out as the VST3 module lays out its own
// class identifier, so that a host can match the two: on Windows in the byte order of the GUID
// structure (the first 32-bit and the two 16-bit fields little-endian, then eight bytes in order),
// elsewhere in the identifier's own order.
struct ClassIdentifier
{
    std::uint8_t bytes[16];
};

constexpr ClassIdentifier audioComponentIdentifier (std::uint32_t pluginCode, const char* name)
{
    std::uint8_t text[16] {};   // the identifier's 32 hex digits as 16 bytes, in reading order
    text[0] = 'V';
    text[1] = 'S';
    text[2] = 'T';

    for (int i = 0; i < 4; ++i)
        text[3 + i] = (std::uint8_t) (pluginCode >> (24 - 8 * i));

    bool ended = false;

    for (int i = 0; i < 9; ++i)
    {
        ended = ended || name[i] == 0;
        auto c = ended ? (std::uint8_t) 0 : (std::uint8_t) name[i];
        text[7 + i] = (c >= 'A' && c <= 'Z') ? (std::uint8_t) (c + ('a' - 'A')) : c;
    }

    ClassIdentifier id {};
#if defined(_WIN32)
    const int order[16] = { 3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15 };
#else
    const int order[16] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };
#endif

    for (int i = 0; i < 16; ++i)
        id.bytes[i] = text[order[i]];

    return id;
}

constexpr std::int32_t fourCharCode (const char (&code)[5])
{
    return (std::int32_t) (((std::uint32_t) (std::uint8_t) code[0] << 24) | ((std::uint32_t) (std::uint8_t) code[1] << 16)
                           | ((std::uint32_t) (std::uint8_t) code[2] << 8) | (std::uint32_t) (std::uint8_t) code[3]);
}
}   // namespace tarnquill::vst2
