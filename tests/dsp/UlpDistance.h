#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Distance between a float result and the exact value (given in double), in units in the
// last place of the float nearest to the exact value.
inline double ulpError (float result, double exact)
{
    const float nearest = (float) exact;
    const float next = std::nextafter (std::fabs (nearest), std::numeric_limits<float>::infinity());
    const double ulp = (double) next - (double) std::fabs (nearest);
    return std::fabs ((double) result - exact) / ulp;
}
