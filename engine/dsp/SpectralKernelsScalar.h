#pragma once

// The rotator's per-bin arithmetic for one bin, as plain scalar code. The baseline kernels
// loop over these; the AVX2 kernels do the same operations four bins at a time and use these
// for the tail, so both give the same bits. Every value is computed in the width written.

#include "PVOCBands.h"

#include <cmath>
#include <cstdint>

namespace tarnquill::spectral
{
// Internal linkage on purpose: this header is compiled into the baseline and the AVX2 kernels
// with different instruction sets, and the baseline must never run a copy built for AVX2.
namespace
{
    namespace scalar
    {
        constexpr double pi = 3.141592653589793;
        constexpr double twoPi = 6.283185307179586;
        constexpr double remainderQuotientLimit = 268435456.0;   // 2^28

        // The true frequency of bin k; lastPhase takes this frame's phase.
        inline float analyseBin (float phase, float& lastPhase, int k, double binHz, double expected, double overlap)
        {
            const float d = phase - lastPhase;
            lastPhase = phase;

            double x = (double) d - (double) k * expected;

            // Take away an even multiple of pi: x / pi truncated toward zero, moved one step away
            // from zero when odd. In double it is the same integer as a 32-bit truncation, for any
            // finite phase difference, and a NaN stays harmless.
            const double truncated = std::trunc (x / pi);
            const double halfQ = truncated * 0.5;
            const bool odd = halfQ != std::trunc (halfQ);
            const double q = truncated + (odd ? (truncated > 0.0 ? 1.0 : -1.0) : 0.0);
            x = x - q * pi;

            return (float) (((x * overlap) / twoPi) * binHz + (double) k * binHz);
        }

        // fmod (a, b) for a >= 0, b > 0 and a / b below 2^28 (the caller checks): trunc (a / b) is the
        // true quotient or one more, q * b and a - q * b are exact in double, and one correction gives
        // the exact remainder: the same value as fmod, and as fmodf when a and b are floats.
        inline double exactRemainder (double a, double b)
        {
            const double q = std::trunc (a / b);
            double r = a - q * b;
            if (r < 0.0)
                r = r + b;
            if (r >= b)
                r = r - b;
            return r;
        }

        // A source bin's frequency times the pitch factor, wrapped into the band's lo .. hi: up from
        // lo, or down from hi, by a float remainder. Returns false when the remainder is beyond
        // exactRemainder.
        inline bool wrapFrequency (float analysisFrequency, float pitchFactor, const PVOC::Band& band, float& movedFrequency)
        {
            const double span = (double) band.span;
            const float f = pitchFactor * analysisFrequency;
            const bool up = (double) f >= band.lo;
            const double fromEdge = (double) (float) (up ? (double) f - band.lo : band.lo - (double) f);
            const double remainder = exactRemainder (fromEdge, span);
            movedFrequency = (float) (up ? band.lo + remainder : band.hi - remainder);
            return fromEdge < remainderQuotientLimit * span;
        }

        // Source bin k's position times the pitch factor, wrapped into the band's bins: upward by a
        // float remainder, downward in double; truncated, it is the destination bin. Returns false
        // (with the destination at the band's start) when the remainder is beyond exactRemainder.
        inline bool wrapPosition (int k, float pitchFactor, const PVOC::Band& band, std::int32_t& destination)
        {
            const double start = (double) band.start;
            const double width = (double) (float) band.width;
            const float p = (float) k * pitchFactor;
            const bool upward = (double) p >= start;
            const double fromStart = upward ? (double) (float) ((double) p - start) : start - (double) p;
            const double remainder = exactRemainder (fromStart, width);
            const bool exact = fromStart < remainderQuotientLimit * width;
            destination = (std::int32_t) (exact ? (upward ? start + remainder : band.end - remainder) : start);
            return exact;
        }

        // Bin k's phase sum advanced by its assigned frequency; a sum that is no longer finite
        // (after non-finite input) starts again from 0. Returns the new sum.
        inline double synthesiseBin (float synthesisFrequency, double& phaseSum, int k, double binHz, double expected, double overlap)
        {
            const double advance = ((double) synthesisFrequency - (double) k * binHz) / binHz * twoPi / overlap
                                   + (double) k * expected;
            double sum = phaseSum + advance;
            if (! (sum - sum == 0.0))
                sum = 0.0;
            phaseSum = sum;
            return sum;
        }
    }
}
}
