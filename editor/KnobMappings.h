#pragma once

namespace tarnquill
{

// How the knob drawings turn and grow. Each takes the knob's normalised value (0 at its minimum,
// 1 at its maximum) and gives a rotation in radians (positive turns clockwise on screen) or a scale
// factor. The constants are exact doubles; two are float values widened to double, so the scales
// at the top of the Cage and Aether ranges come out a hair off 1.

// Cage: turns counter-clockwise by 1.15 times the golden ratio of a radian over the range.
inline const auto cageAngleMapping = [] (double n) { return n * -1.8607390870624998; };

// Cage: grows from 0.4 (as a float) to full size.
inline const auto cageScaleMapping = [] (double n) { return n * 0.6 + 0.4000000059604645; };

// Aether: turns counter-clockwise by the golden ratio of a radian over the range.
inline const auto aetherAngleMapping = [] (double n) { return n * -1.61803398875; };

// Aether: grows from 0.52 (as a float) to full size.
inline const auto aetherScaleMapping = [] (double n) { return n * 0.48 + 0.5199999809265137; };

// Aether: Focus and Aether: Aspect: the pointer sweeps from -135 to +135 degrees, upright at the centre.
inline const auto offsetKnobAngleMapping = [x = 2.356194490192345] (double n) { return (x - (-x)) * n + (-x); };

// Aether: Focus and Aether: Aspect keep their size.
inline const auto unitScaleMapping = [] (double) { return 1.0; };

}   // namespace tarnquill
