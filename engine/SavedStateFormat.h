#pragma once

#include "ParameterTable.h"

#include <cstdint>
#include <string_view>

// What a saved state holds and how its element names it; shared by the writer and the reader.
namespace tarnquill::SavedState
{
// The five plain values, in the order the element holds them.
struct Values
{
    double tooth = 0.0, cage = 0.0, aether = 0.0, focus = 0.0, aspect = 0.0;
};

// JUCE's mark for XML state, the first four bytes of a block in little-endian order.
constexpr std::uint32_t magicNumber = 0x21324356;

constexpr std::string_view tagName = "TARNQUILL_XML";

struct Attribute
{
    std::string_view name;
    double Values::*value;
};

// In the order they are written.
constexpr Attribute attributes[] = {
    { ParameterTable::tooth.stateAttribute, &Values::tooth },
    { ParameterTable::cage.stateAttribute, &Values::cage },
    { ParameterTable::aether.stateAttribute, &Values::aether },
    { ParameterTable::focus.stateAttribute, &Values::focus },
    { ParameterTable::aspect.stateAttribute, &Values::aspect },
};

constexpr auto attributeCount = sizeof (attributes) / sizeof (attributes[0]);
}
