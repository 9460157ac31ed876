#pragma once

namespace tarnquill
{

// The processor's five parameters, the one place their names, ranges and defaults are written down:
// the processor registers them from here (in the order below, which gives each its index), the
// chain's maths and the editor read their ranges and defaults here, and the saved state names each
// value by its attribute. Plain C++, no JUCE.
struct ParameterDefinition
{
    const char* name;             // identifier and display name, the same string
    const char* stateAttribute;   // the saved state's attribute: "Focus" and "Aspect" drop the "Aether: "
    float minimum;
    float maximum;
    float defaultValue;

    // The width of the range, in float: the divisor that maps a plain value onto 0..1.
    constexpr float span() const noexcept { return maximum - minimum; }
};

namespace ParameterTable
{
    inline constexpr ParameterDefinition tooth { "Tooth", "Tooth", -135.0f, 135.0f, 0.0f };
    inline constexpr ParameterDefinition cage { "Cage", "Cage", 1.0f, 64.0f, 16.0f };
    inline constexpr ParameterDefinition aether { "Aether", "Aether", 455.0f, 8008.0f, 455.0f };
    inline constexpr ParameterDefinition focus { "Aether: Focus", "Focus", 0.0f, 2.0f, 1.0f };
    inline constexpr ParameterDefinition aspect { "Aether: Aspect", "Aspect", 0.0f, 2.0f, 1.0f };
}

}   // namespace tarnquill
