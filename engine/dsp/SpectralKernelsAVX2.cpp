// The kernels for CPUs with AVX2 and FMA; this file alone is compiled with -mavx2 -mfma and,
// like the rest of the library, without contraction into fused multiply-adds, so each
// intrinsic below rounds exactly as the scalar code that it mirrors (SpectralKernelsScalar.h),
// four bins at a time; the tails run that scalar code. The polar conversions, whose results
// are fixed only to an accuracy, compute in double with explicit fused multiply-adds and
// round once to float, like the baseline's C library calls in double.

#include "SpectralKernels.h"
#include "SpectralKernelsScalar.h"

#include <immintrin.h>

#include <cmath>

namespace tarnquill::spectral
{
namespace avx2
{
    namespace
    {
        inline __m256d truncate (__m256d x) { return _mm256_round_pd (x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
        inline __m256d select (__m256d mask, __m256d yes, __m256d no) { return _mm256_blendv_pd (no, yes, mask); }
        inline __m256d less (__m256d a, __m256d b) { return _mm256_cmp_pd (a, b, _CMP_LT_OQ); }
        inline __m256d atLeast (__m256d a, __m256d b) { return _mm256_cmp_pd (a, b, _CMP_GE_OQ); }
        inline __m256d widen (__m128 v) { return _mm256_cvtps_pd (v); }
        inline __m128 narrow (__m256d v) { return _mm256_cvtpd_ps (v); }
        inline __m256d roundedToFloat (__m256d v) { return widen (narrow (v)); }

        // scalar::exactRemainder, four at a time, with the quotient from b's reciprocal: for a
        // quotient below 2^28 it is still within one of the true quotient, and the corrections
        // that follow give the same exact remainder.
        inline __m256d exactRemainder (__m256d a, __m256d b, __m256d reciprocalOfB)
        {
            const __m256d q = truncate (_mm256_mul_pd (a, reciprocalOfB));
            __m256d r = _mm256_sub_pd (a, _mm256_mul_pd (q, b));
            r = select (less (r, _mm256_setzero_pd()), _mm256_add_pd (r, b), r);
            return select (atLeast (r, b), _mm256_sub_pd (r, b), r);
        }

        // Magnitudes as scalar hypotf in double (see the baseline kernels), four at a time.
        inline __m128 magnitudes4 (__m128 re, __m128 im)
        {
            const __m256d r = widen (re);
            const __m256d i = widen (im);
            const __m128 m = narrow (_mm256_sqrt_pd (_mm256_add_pd (_mm256_mul_pd (r, r), _mm256_mul_pd (i, i))));

            const __m128 absMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
            const __m128 infinity = _mm_set1_ps (HUGE_VALF);
            const __m128 infinite = _mm_or_ps (_mm_cmpeq_ps (_mm_and_ps (re, absMask), infinity),
                                               _mm_cmpeq_ps (_mm_and_ps (im, absMask), infinity));
            return _mm_blendv_ps (m, infinity, infinite);
        }

        // atan2 of four float pairs, accurate to about half an ulp, with the C library's signed
        // zeros and quadrants: in double, atan of the smaller magnitude over the larger (above
        // tan(pi/8) through atan((a - b) / (a + b)) + pi/4), by a degree-7 polynomial in its
        // square (relative error below 1e-12), then reflected into the right octant.
        inline __m128 atan2Of4 (__m128 yFloat, __m128 xFloat)
        {
            const __m256d y = widen (yFloat);
            const __m256d x = widen (xFloat);
            const __m256d signBit = _mm256_set1_pd (-0.0);
            const __m256d infinity = _mm256_set1_pd (HUGE_VAL);
            const __m256d zero = _mm256_setzero_pd();

            const __m256d ax = _mm256_andnot_pd (signBit, x);
            const __m256d ay = _mm256_andnot_pd (signBit, y);
            const __m256d ySteeper = _mm256_cmp_pd (ay, ax, _CMP_GT_OQ);
            const __m256d a = _mm256_min_pd (ax, ay);
            const __m256d b = _mm256_max_pd (ax, ay);
            const __m256d bothInfinite = _mm256_cmp_pd (a, infinity, _CMP_EQ_OQ);

            // One division: a / b up to tan(pi/8), beyond it (a - b) / (a + b), exact sums of floats.
            const __m256d large = _mm256_or_pd (_mm256_cmp_pd (a, _mm256_mul_pd (b, _mm256_set1_pd (0.41421356237309503)), _CMP_GT_OQ),
                                                bothInfinite);
            const __m256d numerator = select (large, _mm256_sub_pd (a, b), a);
            const __m256d denominator = select (large, _mm256_add_pd (a, b), b);
            __m256d z = _mm256_div_pd (numerator, denominator);
            z = select (_mm256_cmp_pd (b, zero, _CMP_EQ_OQ), zero, z);   // atan2 (+-0, +-0)
            z = select (bothInfinite, zero, z);                          // atan2 (+-inf, +-inf): pi/4 + atan (0)

            // atan (z) / z as a polynomial in z^2 mapped onto -1 .. 1.
            const __m256d w = _mm256_sub_pd (_mm256_mul_pd (_mm256_mul_pd (z, z), _mm256_set1_pd (11.65685424949238)), _mm256_set1_pd (1.0));
            __m256d p = _mm256_set1_pd (-1.2875283061930531e-09);
            p = _mm256_fmadd_pd (p, w, _mm256_set1_pd (1.8784865218890445e-08));
            p = _mm256_fmadd_pd (p, w, _mm256_set1_pd (-2.7806023972232197e-07));
            p = _mm256_fmadd_pd (p, w, _mm256_set1_pd (4.29643757859921e-06));
            p = _mm256_fmadd_pd (p, w, _mm256_set1_pd (-6.980070816064998e-05));
            p = _mm256_fmadd_pd (p, w, _mm256_set1_pd (0.001233591901457165));
            p = _mm256_fmadd_pd (p, w, _mm256_set1_pd (-0.02590019545976094));
            p = _mm256_fmadd_pd (p, w, _mm256_set1_pd (0.9727918173596531));
            const __m256d atanZ = _mm256_mul_pd (z, p);

            __m256d angle = select (large, _mm256_add_pd (_mm256_set1_pd (0.7853981633974483), atanZ), atanZ);
            angle = select (ySteeper, _mm256_sub_pd (_mm256_set1_pd (1.5707963267948966), angle), angle);
            angle = _mm256_blendv_pd (angle, _mm256_sub_pd (_mm256_set1_pd (3.141592653589793), angle), x);   // x's sign bit: the left half-plane
            angle = _mm256_or_pd (angle, _mm256_and_pd (signBit, y));                                         // the sign of y

            const __m256d notANumber = _mm256_cmp_pd (x, y, _CMP_UNORD_Q);
            return narrow (select (notANumber, _mm256_add_pd (x, y), angle));
        }

        // Eight complex values from 16 interleaved floats.
        inline void polar8 (const float* interleaved, float* magnitudes, float* phases)
        {
            const __m256 a = _mm256_loadu_ps (interleaved);
            const __m256 b = _mm256_loadu_ps (interleaved + 8);
            // Within each 128-bit lane: re0 re1 re4 re5 | re2 re3 re6 re7; the permute puts them in order.
            const __m256 re = _mm256_castpd_ps (_mm256_permute4x64_pd (_mm256_castps_pd (_mm256_shuffle_ps (a, b, 0x88)), 0xd8));
            const __m256 im = _mm256_castpd_ps (_mm256_permute4x64_pd (_mm256_castps_pd (_mm256_shuffle_ps (a, b, 0xdd)), 0xd8));
            const __m128 reLow = _mm256_castps256_ps128 (re), reHigh = _mm256_extractf128_ps (re, 1);
            const __m128 imLow = _mm256_castps256_ps128 (im), imHigh = _mm256_extractf128_ps (im, 1);

            _mm_storeu_ps (phases, atan2Of4 (imLow, reLow));
            _mm_storeu_ps (phases + 4, atan2Of4 (imHigh, reHigh));
            _mm_storeu_ps (magnitudes, magnitudes4 (reLow, imLow));
            _mm_storeu_ps (magnitudes + 4, magnitudes4 (reHigh, imHigh));
        }

        // sin and cos of four floats below 2^30 in magnitude, each accurate to about half an ulp:
        // the argument is reduced by the nearest multiple of pi/2 in double (pi/2 split in three,
        // the first two parts short enough that their products with the multiple, and the first
        // two subtractions, are exact), then both series run in double and round once to float.
        inline void sinCos4 (__m128 phase, __m128& sine, __m128& cosine)
        {
            const __m256d x = widen (phase);
            const __m256d n = _mm256_round_pd (_mm256_mul_pd (x, _mm256_set1_pd (0.6366197723675814)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
            __m256d r = _mm256_sub_pd (x, _mm256_mul_pd (n, _mm256_set1_pd (1.5707964897155762)));
            r = _mm256_sub_pd (r, _mm256_mul_pd (n, _mm256_set1_pd (-1.6292062809952768e-07)));
            r = _mm256_sub_pd (r, _mm256_mul_pd (n, _mm256_set1_pd (-5.1453116002649896e-14)));

            // |r| <= pi/4: Taylor series to r^11 and r^12, truncation error below 1e-11.
            const __m256d r2 = _mm256_mul_pd (r, r);
            __m256d s = _mm256_set1_pd (-1.0 / 39916800.0);
            s = _mm256_fmadd_pd (s, r2, _mm256_set1_pd (1.0 / 362880.0));
            s = _mm256_fmadd_pd (s, r2, _mm256_set1_pd (-1.0 / 5040.0));
            s = _mm256_fmadd_pd (s, r2, _mm256_set1_pd (1.0 / 120.0));
            s = _mm256_fmadd_pd (s, r2, _mm256_set1_pd (-1.0 / 6.0));
            s = _mm256_fmadd_pd (_mm256_mul_pd (s, r2), r, r);

            __m256d c = _mm256_set1_pd (1.0 / 479001600.0);
            c = _mm256_fmadd_pd (c, r2, _mm256_set1_pd (-1.0 / 3628800.0));
            c = _mm256_fmadd_pd (c, r2, _mm256_set1_pd (1.0 / 40320.0));
            c = _mm256_fmadd_pd (c, r2, _mm256_set1_pd (-1.0 / 720.0));
            c = _mm256_fmadd_pd (c, r2, _mm256_set1_pd (1.0 / 24.0));
            c = _mm256_fmadd_pd (_mm256_mul_pd (c, r2), r2, _mm256_fnmadd_pd (_mm256_set1_pd (0.5), r2, _mm256_set1_pd (1.0)));

            // Quadrant n mod 4: sin = s, c, -s, -c and cos = c, -s, -c, s.
            const __m128i quadrant = _mm256_cvtpd_epi32 (n);
            const __m256i q = _mm256_cvtepi32_epi64 (quadrant);
            const __m256d swap = _mm256_castsi256_pd (_mm256_cmpeq_epi64 (_mm256_and_si256 (q, _mm256_set1_epi64x (1)), _mm256_set1_epi64x (1)));
            const __m256d sinSign = _mm256_castsi256_pd (_mm256_slli_epi64 (_mm256_and_si256 (q, _mm256_set1_epi64x (2)), 62));
            const __m256d cosSign = _mm256_castsi256_pd (_mm256_slli_epi64 (_mm256_and_si256 (_mm256_add_epi64 (q, _mm256_set1_epi64x (1)), _mm256_set1_epi64x (2)), 62));

            sine = narrow (_mm256_xor_pd (select (swap, c, s), sinSign));
            cosine = narrow (_mm256_xor_pd (select (swap, s, c), cosSign));
        }

        inline void cartesian8 (const float* magnitudes, const float* phases, float* interleaved)
        {
            const __m256 m = _mm256_loadu_ps (magnitudes);
            const __m256 p = _mm256_loadu_ps (phases);
            __m256 sine, cosine;

            // Phases of 2^30 and more (after hours), and non-finite ones, take the C library's full
            // argument reduction in double.
            const __m256 magnitude = _mm256_and_ps (p, _mm256_castsi256_ps (_mm256_set1_epi32 (0x7fffffff)));
            if (_mm256_movemask_ps (_mm256_cmp_ps (magnitude, _mm256_set1_ps (1073741824.0f), _CMP_LT_OQ)) == 0xff)
            {
                __m128 sLow, cLow, sHigh, cHigh;
                sinCos4 (_mm256_castps256_ps128 (p), sLow, cLow);
                sinCos4 (_mm256_extractf128_ps (p, 1), sHigh, cHigh);
                sine = _mm256_set_m128 (sHigh, sLow);
                cosine = _mm256_set_m128 (cHigh, cLow);
            }
            else
            {
                alignas (32) float in[8], s[8], c[8];
                _mm256_store_ps (in, p);
                for (int j = 0; j < 8; ++j)
                {
                    s[j] = (float) std::sin ((double) in[j]);
                    c[j] = (float) std::cos ((double) in[j]);
                }
                sine = _mm256_load_ps (s);
                cosine = _mm256_load_ps (c);
            }

            const __m256 re = _mm256_mul_ps (m, cosine);
            const __m256 im = _mm256_mul_ps (m, sine);
            const __m256 low = _mm256_unpacklo_ps (re, im);    // r0 i0 r1 i1 | r4 i4 r5 i5
            const __m256 high = _mm256_unpackhi_ps (re, im);   // r2 i2 r3 i3 | r6 i6 r7 i7
            _mm256_storeu_ps (interleaved, _mm256_permute2f128_ps (low, high, 0x20));
            _mm256_storeu_ps (interleaved + 8, _mm256_permute2f128_ps (low, high, 0x31));
        }
    }

    void cartesianToPolar (const float* interleaved, float* magnitudes, float* phases, int numValues)
    {
        int i = 0;
        for (; i + 8 <= numValues; i += 8)
            polar8 (interleaved + 2 * i, magnitudes + i, phases + i);

        if (i < numValues)
        {
            // The tail through zero-padded copies, computed by the same code.
            const int count = numValues - i;
            float in[16] = {}, m[8], p[8];
            for (int j = 0; j < 2 * count; ++j)
                in[j] = interleaved[2 * i + j];
            polar8 (in, m, p);
            for (int j = 0; j < count; ++j)
            {
                magnitudes[i + j] = m[j];
                phases[i + j] = p[j];
            }
        }
    }

    void polarToCartesian (const float* magnitudes, const float* phases, float* interleaved, int numValues)
    {
        int i = 0;
        for (; i + 8 <= numValues; i += 8)
            cartesian8 (magnitudes + i, phases + i, interleaved + 2 * i);

        if (i < numValues)
        {
            const int count = numValues - i;
            float m[8] = {}, p[8] = {}, out[16];
            for (int j = 0; j < count; ++j)
            {
                m[j] = magnitudes[i + j];
                p[j] = phases[i + j];
            }
            cartesian8 (m, p, out);
            for (int j = 0; j < 2 * count; ++j)
                interleaved[2 * i + j] = out[j];
        }
    }

    void analysePhases (const float* phases, float* lastPhases, float* analysisFrequencies,
                        int numBins, double binHz, double expected, double overlap)
    {
        const __m256d piV = _mm256_set1_pd (scalar::pi);
        const __m256d twoPiV = _mm256_set1_pd (scalar::twoPi);
        const __m256d expectedV = _mm256_set1_pd (expected);
        const __m256d binHzV = _mm256_set1_pd (binHz);
        const __m256d overlapV = _mm256_set1_pd (overlap);
        const __m256d half = _mm256_set1_pd (0.5);
        const __m256d one = _mm256_set1_pd (1.0);
        const __m256d minusOne = _mm256_set1_pd (-1.0);
        const __m256d zero = _mm256_setzero_pd();
        __m256d kV = _mm256_set_pd (3.0, 2.0, 1.0, 0.0);

        int k = 0;
        for (; k + 4 <= numBins; k += 4, kV = _mm256_add_pd (kV, _mm256_set1_pd (4.0)))
        {
            const __m128 phase = _mm_loadu_ps (phases + k);
            const __m128 d = _mm_sub_ps (phase, _mm_loadu_ps (lastPhases + k));
            _mm_storeu_ps (lastPhases + k, phase);

            __m256d x = _mm256_sub_pd (widen (d), _mm256_mul_pd (kV, expectedV));

            const __m256d truncated = truncate (_mm256_div_pd (x, piV));
            const __m256d halfQ = _mm256_mul_pd (truncated, half);
            const __m256d odd = _mm256_cmp_pd (halfQ, truncate (halfQ), _CMP_NEQ_UQ);
            const __m256d away = select (_mm256_cmp_pd (truncated, zero, _CMP_GT_OQ), one, minusOne);
            const __m256d q = _mm256_add_pd (truncated, select (odd, away, zero));
            x = _mm256_sub_pd (x, _mm256_mul_pd (q, piV));

            const __m256d frequency = _mm256_add_pd (_mm256_mul_pd (_mm256_div_pd (_mm256_mul_pd (x, overlapV), twoPiV), binHzV),
                                                     _mm256_mul_pd (kV, binHzV));
            _mm_storeu_ps (analysisFrequencies + k, narrow (frequency));
        }

        for (; k < numBins; ++k)
            analysisFrequencies[k] = scalar::analyseBin (phases[k], lastPhases[k], k, binHz, expected, overlap);
    }

    bool wrapFrequencies (const float* analysisFrequencies, float pitchFactor, const PVOC::Band& band, float* movedFrequencies)
    {
        const int first = band.start;
        const int last = (int) band.end;

        const __m128 pitchV = _mm_set1_ps (pitchFactor);
        const __m256d lo = _mm256_set1_pd (band.lo);
        const __m256d hi = _mm256_set1_pd (band.hi);
        const __m256d span = _mm256_set1_pd ((double) band.span);
        const __m256d reciprocalOfSpan = _mm256_set1_pd (1.0 / (double) band.span);
        const __m256d spanLimit = _mm256_set1_pd (scalar::remainderQuotientLimit * (double) band.span);
        __m256d exactSoFar = _mm256_castsi256_pd (_mm256_set1_epi64x (-1));

        int k = first;
        for (; k + 4 <= last; k += 4)
        {
            const __m256d f = widen (_mm_mul_ps (pitchV, _mm_loadu_ps (analysisFrequencies + k)));
            const __m256d up = atLeast (f, lo);
            const __m256d fromEdge = roundedToFloat (select (up, _mm256_sub_pd (f, lo), _mm256_sub_pd (lo, f)));
            const __m256d remainder = exactRemainder (fromEdge, span, reciprocalOfSpan);
            const __m256d moved = select (up, _mm256_add_pd (lo, remainder), _mm256_sub_pd (hi, remainder));
            _mm_storeu_ps (movedFrequencies + (k - first), narrow (moved));
            exactSoFar = _mm256_and_pd (exactSoFar, less (fromEdge, spanLimit));
        }

        bool exact = _mm256_movemask_pd (exactSoFar) == 0xf;
        for (; k < last; ++k)
            exact &= scalar::wrapFrequency (analysisFrequencies[k], pitchFactor, band, movedFrequencies[k - first]);
        return exact;
    }

    bool wrapPositions (float pitchFactor, const PVOC::Band& band, std::int32_t* destinations)
    {
        const int first = band.start;
        const int last = (int) band.end;

        const __m128 pitchV = _mm_set1_ps (pitchFactor);
        const __m256d start = _mm256_set1_pd ((double) band.start);
        const __m256d end = _mm256_set1_pd (band.end);
        const __m256d width = _mm256_set1_pd ((double) (float) band.width);
        const __m256d reciprocalOfWidth = _mm256_set1_pd (1.0 / (double) (float) band.width);
        const __m256d widthLimit = _mm256_set1_pd (scalar::remainderQuotientLimit * (double) (float) band.width);
        __m256d exactSoFar = _mm256_castsi256_pd (_mm256_set1_epi64x (-1));
        __m128 kV = _mm_set_ps ((float) (first + 3), (float) (first + 2), (float) (first + 1), (float) first);

        int k = first;
        for (; k + 4 <= last; k += 4, kV = _mm_add_ps (kV, _mm_set1_ps (4.0f)))
        {
            const __m256d p = widen (_mm_mul_ps (kV, pitchV));
            const __m256d upward = atLeast (p, start);
            const __m256d fromStart = select (upward, roundedToFloat (_mm256_sub_pd (p, start)), _mm256_sub_pd (start, p));
            const __m256d remainder = exactRemainder (fromStart, width, reciprocalOfWidth);
            const __m256d destination = select (upward, _mm256_add_pd (start, remainder), _mm256_sub_pd (end, remainder));

            const __m256d exact = less (fromStart, widthLimit);
            exactSoFar = _mm256_and_pd (exactSoFar, exact);
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (destinations + (k - first)),
                              _mm256_cvttpd_epi32 (select (exact, destination, start)));
        }

        bool exact = _mm256_movemask_pd (exactSoFar) == 0xf;
        for (; k < last; ++k)
            exact &= scalar::wrapPosition (k, pitchFactor, band, destinations[k - first]);
        return exact;
    }

    void synthesisePhases (const float* synthesisMagnitudes, const float* synthesisFrequencies, double* phaseSums,
                           float* magnitudes, float* phases, int numBins, double binHz, double expected, double overlap)
    {
        const __m256d twoPiV = _mm256_set1_pd (scalar::twoPi);
        const __m256d expectedV = _mm256_set1_pd (expected);
        const __m256d binHzV = _mm256_set1_pd (binHz);
        const __m256d zero = _mm256_setzero_pd();
        __m256d kV = _mm256_set_pd (3.0, 2.0, 1.0, 0.0);

        // Dividing by a power of two rounds the same exact quotient as multiplying by its reciprocal.
        int exponent = 0;
        const bool overlapIsPowerOfTwo = std::frexp (overlap, &exponent) == 0.5;
        const __m256d overlapV = _mm256_set1_pd (overlap);
        const __m256d reciprocalOfOverlap = _mm256_set1_pd (1.0 / overlap);

        int k = 0;
        const auto synthesiseInFours = [&] (auto divideByOverlap) {
            for (; k + 4 <= numBins; k += 4, kV = _mm256_add_pd (kV, _mm256_set1_pd (4.0)))
            {
                _mm_storeu_ps (magnitudes + k, _mm_loadu_ps (synthesisMagnitudes + k));

                const __m256d frequency = widen (_mm_loadu_ps (synthesisFrequencies + k));
                const __m256d binsOff = _mm256_div_pd (_mm256_sub_pd (frequency, _mm256_mul_pd (kV, binHzV)), binHzV);
                const __m256d advance = _mm256_add_pd (divideByOverlap (_mm256_mul_pd (binsOff, twoPiV)),
                                                       _mm256_mul_pd (kV, expectedV));
                const __m256d advanced = _mm256_add_pd (_mm256_loadu_pd (phaseSums + k), advance);
                const __m256d finite = _mm256_cmp_pd (_mm256_sub_pd (advanced, advanced), zero, _CMP_EQ_OQ);
                const __m256d sum = select (finite, advanced, zero);
                _mm256_storeu_pd (phaseSums + k, sum);
                _mm_storeu_ps (phases + k, narrow (sum));
            }
        };

        if (overlapIsPowerOfTwo)
            synthesiseInFours ([&] (__m256d v) { return _mm256_mul_pd (v, reciprocalOfOverlap); });
        else
            synthesiseInFours ([&] (__m256d v) { return _mm256_div_pd (v, overlapV); });

        for (; k < numBins; ++k)
        {
            magnitudes[k] = synthesisMagnitudes[k];
            phases[k] = (float) scalar::synthesiseBin (synthesisFrequencies[k], phaseSums[k], k, binHz, expected, overlap);
        }
    }

    extern const Kernels table;
    const Kernels table { cartesianToPolar, polarToCartesian, analysePhases, wrapFrequencies, wrapPositions, synthesisePhases };
}
}
