#include "RealFFT.h"

#include "FFTWResidency.h"

#include <map>
#include <mutex>
#include <new>

namespace tarnquill
{

namespace
{
    struct PlanPair
    {
        fftwf_plan forward = nullptr;
        fftwf_plan inverse = nullptr;
    };

    // FFTW's planner is not thread-safe, so every plan is made here, under one lock, once per
    // size; executing a plan on new arrays is thread-safe, so the plans are shared.
    class PlanCache
    {
    public:
        ~PlanCache()
        {
            for (auto& entry : plans)
            {
                fftwf_destroy_plan (entry.second.forward);
                fftwf_destroy_plan (entry.second.inverse);
            }
        }

        PlanPair get (int size)
        {
            const std::lock_guard<std::mutex> lock (mutex);

            auto found = plans.find (size);
            if (found != plans.end())
                return found->second;

            if (plans.empty())
                keepFFTWLoaded();

            // Planning with FFTW_ESTIMATE leaves the arrays alone and picks the same algorithm on
            // every run, so the engine's output does not depend on timing measurements.
            float* real = fftwf_alloc_real ((size_t) size);
            fftwf_complex* complex = fftwf_alloc_complex ((size_t) size / 2 + 1);
            if (real == nullptr || complex == nullptr)
            {
                fftwf_free (real);
                fftwf_free (complex);
                throw std::bad_alloc();
            }

            PlanPair pair;
            pair.forward = fftwf_plan_dft_r2c_1d (size, real, complex, FFTW_ESTIMATE);
            pair.inverse = fftwf_plan_dft_c2r_1d (size, complex, real, FFTW_ESTIMATE);
            fftwf_free (real);
            fftwf_free (complex);

            if (pair.forward == nullptr || pair.inverse == nullptr)
            {
                fftwf_destroy_plan (pair.forward);
                fftwf_destroy_plan (pair.inverse);
                throw std::bad_alloc();
            }

            plans.emplace (size, pair);
            return pair;
        }

    private:
        std::mutex mutex;
        std::map<int, PlanPair> plans;
    };

    PlanCache& planCache()
    {
        static PlanCache cache;
        return cache;
    }

    // The plans were made on arrays with FFTW's own alignment; new arrays must match it.
    inline bool isAligned (const float* p)
    {
        return fftwf_alignment_of (const_cast<float*> (p)) == 0;
    }
}

RealFFT::~RealFFT()
{
    fftwf_free (workBuffer);
    fftwf_free (realBuffer);
}

void initialiseRealFFT (RealFFT& fft, int order)
{
    const int size = 1 << order;
    const PlanPair plans = planCache().get (size);

    float* work = fftwf_alloc_real ((size_t) size + 2);
    float* real = fftwf_alloc_real ((size_t) size);
    if (work == nullptr || real == nullptr)
    {
        fftwf_free (work);
        fftwf_free (real);
        throw std::bad_alloc();
    }

    fftwf_free (fft.workBuffer);
    fftwf_free (fft.realBuffer);
    fft.size = size;
    fft.forwardPlan = plans.forward;
    fft.inversePlan = plans.inverse;
    fft.workBuffer = work;
    fft.realBuffer = real;
}

void forwardRealFFT (const RealFFT& fft, const float* input, float* packedOutput)
{
    const int n = fft.size;
    const float* in = input;
    if (! isAligned (in))
    {
        for (int i = 0; i < n; ++i)
            fft.realBuffer[i] = input[i];
        in = fft.realBuffer;
    }

    // r2c out of place leaves its input as it was.
    float* out = isAligned (packedOutput) ? packedOutput : fft.workBuffer;
    fftwf_execute_dft_r2c (fft.forwardPlan, const_cast<float*> (in), reinterpret_cast<fftwf_complex*> (out));

    if (out != packedOutput)
        for (int i = 0; i < n + 2; ++i)
            packedOutput[i] = out[i];

    // FFTW computes these as zero already; the layout promises exact zeros.
    packedOutput[1] = 0.0f;
    packedOutput[n + 1] = 0.0f;
}

void inverseRealFFT (const RealFFT& fft, const float* packedInput, float* output)
{
    const int n = fft.size;

    // c2r destroys its input, so it runs on a copy; DC and Nyquist are real by definition.
    float* const work = fft.workBuffer;
    for (int i = 0; i < n + 2; ++i)
        work[i] = packedInput[i];
    work[1] = 0.0f;
    work[n + 1] = 0.0f;

    float* out = isAligned (output) ? output : fft.realBuffer;
    fftwf_execute_dft_c2r (fft.inversePlan, reinterpret_cast<fftwf_complex*> (work), out);

    // 1/N is a power of two: this scaling is exact (it equals a division by N).
    const float scale = 1.0f / (float) n;
    for (int i = 0; i < n; ++i)
        output[i] = out[i] * scale;
}

}   // namespace tarnquill
