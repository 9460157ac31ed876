#include "AlignedArray.h"
#include "RealFFT.h"
#include "UniformNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

using namespace tarnquill;

namespace
{
// The transform of a real signal by the definition, in double: X[k] = sum x[n] e^(-2 pi i k n / N).
std::vector<double> referenceSpectrum (const std::vector<float>& x)
{
    const std::size_t n = x.size();
    std::vector<double> packed (n + 2);
    for (std::size_t k = 0; k <= n / 2; ++k)
    {
        double re = 0.0, im = 0.0;
        for (std::size_t t = 0; t < n; ++t)
        {
            const double angle = -2.0 * M_PI * (double) ((k * t) % n) / (double) n;
            re += x[t] * std::cos (angle);
            im += x[t] * std::sin (angle);
        }
        packed[2 * k] = re;
        packed[2 * k + 1] = im;
    }
    return packed;
}
}

TEST (RealFFT, ForwardIsUnscaledInThePackedLayoutAndLeavesTheRestAlone)
{
    for (int order : { 3, 6, 9 })
    {
        const std::size_t n = std::size_t (1) << order;
        RealFFT fft;
        initialiseRealFFT (fft, order);
        ASSERT_EQ (fft.size, (int) n);

        const auto x = uniformValues (n, -1.0f, 1.0f, (unsigned) order);
        const auto expected = referenceSpectrum (x);

        std::vector<float> packed (2 * n, 7.0f);   // floats beyond N + 1 must stay as they are
        forwardRealFFT (fft, x.data(), packed.data());

        for (std::size_t i = 0; i < n + 2; ++i)
            EXPECT_NEAR (packed[i], expected[i], 1e-4 * std::sqrt ((double) n)) << "order " << order << " float " << i;

        EXPECT_EQ (packed[1], 0.0f);       // DC is real
        EXPECT_EQ (packed[n + 1], 0.0f);   // Nyquist is real
        for (std::size_t i = n + 2; i < 2 * n; ++i)
            EXPECT_EQ (packed[i], 7.0f);
    }
}

TEST (RealFFT, OrderTwelveIsTheRotatorsFourThousandAndNinetySixPoints)
{
    RealFFT fft;
    initialiseRealFFT (fft, 12);
    EXPECT_EQ (fft.size, 4096);
}

TEST (RealFFT, InverseScalesByOneOverNAndIgnoresTheImaginaryPartsOfDCAndNyquist)
{
    constexpr int order = 12;
    constexpr std::size_t n = 4096;
    RealFFT fft;
    initialiseRealFFT (fft, order);

    const auto x = uniformValues (n, -1.0f, 1.0f, 1);
    AlignedArray<float> packed (2 * n), back (n);
    forwardRealFFT (fft, x.data(), packed.data());

    packed[1] = 123.0f;   // garbage where the layout holds zeros
    packed[n + 1] = -55.0f;
    std::vector<float> before (packed.data(), packed.data() + 2 * n);

    inverseRealFFT (fft, packed.data(), back.data());
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_NEAR (back[i], x[i], 2e-6) << i;

    // The input spectrum is left as it was (FFTW's inverse destroys its input: it runs on a copy).
    EXPECT_EQ (std::vector<float> (packed.data(), packed.data() + 2 * n), before);

    // A DC bin of N alone gives exactly 1 everywhere.
    std::vector<float> dcOnly (n + 2, 0.0f);
    dcOnly[0] = (float) n;
    inverseRealFFT (fft, dcOnly.data(), back.data());
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ (back[i], 1.0f) << i;
}

// Arrays that lack the plan's SIMD alignment take the copying path and give the same bits.
TEST (RealFFT, UnalignedArraysGiveTheSameResults)
{
    constexpr std::size_t n = 1024;
    RealFFT fft;
    initialiseRealFFT (fft, 10);

    const auto x = uniformValues (n, -1.0f, 1.0f, 2);
    AlignedArray<float> alignedIn (n + 4), alignedSpectrum (n + 6), alignedOut (n + 4);
    std::copy (x.begin(), x.end(), alignedIn.data() + 1);   // one float past an aligned start

    forwardRealFFT (fft, alignedIn.data() + 1, alignedSpectrum.data() + 1);
    std::vector<float> unalignedSpectrum (alignedSpectrum.data() + 1, alignedSpectrum.data() + 1 + n + 2);

    std::copy (x.begin(), x.end(), alignedIn.data());
    forwardRealFFT (fft, alignedIn.data(), alignedSpectrum.data());
    EXPECT_EQ (unalignedSpectrum, std::vector<float> (alignedSpectrum.data(), alignedSpectrum.data() + n + 2));

    inverseRealFFT (fft, alignedSpectrum.data(), alignedOut.data());
    std::vector<float> alignedResult (alignedOut.data(), alignedOut.data() + n);
    inverseRealFFT (fft, alignedSpectrum.data(), alignedOut.data() + 1);
    EXPECT_EQ (std::vector<float> (alignedOut.data() + 1, alignedOut.data() + 1 + n), alignedResult);
}

// Plans are made under a lock, so rotators may be built on several threads at once; each
// RealFFT then works on its own scratch memory.
TEST (RealFFT, InitialisesAndRunsOnSeveralThreadsAtOnce)
{
    std::vector<std::thread> threads;
    std::vector<int> failures (8, 0);

    for (int t = 0; t < 8; ++t)
        threads.emplace_back ([t, &failures] {
            const int order = 5 + t % 4;
            const std::size_t n = std::size_t (1) << order;
            RealFFT fft;
            initialiseRealFFT (fft, order);

            const auto x = uniformValues (n, -1.0f, 1.0f, (unsigned) t);
            std::vector<float> packed (n + 2), back (n);
            for (int repeat = 0; repeat < 50; ++repeat)
            {
                forwardRealFFT (fft, x.data(), packed.data());
                inverseRealFFT (fft, packed.data(), back.data());
                for (std::size_t i = 0; i < n; ++i)
                    failures[(std::size_t) t] += std::fabs (back[i] - x[i]) > 1e-5f ? 1 : 0;
            }
        });

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (failures, std::vector<int> (8, 0));
}
