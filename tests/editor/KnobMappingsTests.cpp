/*
 * Pins the knob mappings to exact doubles at the ends of their input range and at chosen points
 * between. It also checks that the scale floors are float constants widened to double rather than
 * double literals.
 */
#include "KnobMappings.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tarnquill;

// Exact doubles: the drawings' angles and scales are part of what the user sees, and the constants
// are given to the last bit.
TEST (KnobMappings, EndValuesAreTheExactDoubles)
{
    struct Case
    {
        const char* name;
        std::function<double (double)> mapping;
        double n, expected;
    };
    // The offset angle is symmetric about n = 0.5, and the unit scale gives 1 at each input tried.
    const Case cases[] = {
        { "cage angle", cageAngleMapping, 0.0, 0.0 },
        { "cage angle", cageAngleMapping, 1.0, -1.8607390870624998 },
        { "cage scale", cageScaleMapping, 0.0, 0.4000000059604645 },
        { "cage scale", cageScaleMapping, 1.0, 1.0000000059604646 },
        { "aether angle", aetherAngleMapping, 0.0, 0.0 },
        { "aether angle", aetherAngleMapping, 1.0, -1.61803398875 },
        { "aether scale", aetherScaleMapping, 0.0, 0.5199999809265137 },
        { "aether scale", aetherScaleMapping, 1.0, 0.9999999809265137 },
        { "offset angle", offsetKnobAngleMapping, 0.0, -2.356194490192345 },
        { "offset angle", offsetKnobAngleMapping, 0.5, 0.0 },
        { "offset angle", offsetKnobAngleMapping, 1.0, 2.356194490192345 },
        { "unit scale", unitScaleMapping, 0.0, 1.0 },
        { "unit scale", unitScaleMapping, 0.37, 1.0 },
        { "unit scale", unitScaleMapping, 1.0, 1.0 },
    };

    for (auto& c : cases)
        EXPECT_EQ (c.mapping (c.n), c.expected) << c.name << " at n = " << c.n;
}

TEST (KnobMappings, ScaleFloorsAreFloatValuesWidened)
{
    // 0.4f widened to double is 0.4000000059604645, as in the table above, so a double literal 0.4
    // would fail this check.
    EXPECT_EQ (cageScaleMapping (0.0), static_cast<double> (0.4f));
    EXPECT_EQ (aetherScaleMapping (0.0), static_cast<double> (0.52f));
}
