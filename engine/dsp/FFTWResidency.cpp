/*
 * Finds the loaded module that holds FFTW by the address of one of its functions. When that module
 * is not the one this code is in, it pins that module in memory until the process ends.
 */
#include "FFTWResidency.h"

#include <fftw3.h>

#if defined(_WIN32)
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace tarnquill
{
namespace
{
    const void* addressInFFTW() noexcept { return reinterpret_cast<const void*> (&fftwf_plan_dft_r2c_1d); }
    const void* addressHere() noexcept { return reinterpret_cast<const void*> (&keepFFTWLoaded); }
}

void keepFFTWLoaded() noexcept
{
#if defined(_WIN32)
    // UNCHANGED_REFCOUNT looks the modules up without taking a reference, so an early return
    // leaves no count to release.
    constexpr DWORD byAddress = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    HMODULE fftw = nullptr, here = nullptr;

    if (! GetModuleHandleExW (byAddress, static_cast<LPCWSTR> (addressInFFTW()), &fftw)
        || ! GetModuleHandleExW (byAddress, static_cast<LPCWSTR> (addressHere()), &here)
        || fftw == here)
        return;

    GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                        static_cast<LPCWSTR> (addressInFFTW()), &fftw);
#else
    Dl_info fftw {}, here {};

    // An equal base address means FFTW is linked into this very module, so there is nothing
    // separate to keep.
    if (dladdr (addressInFFTW(), &fftw) == 0 || fftw.dli_fname == nullptr
        || dladdr (addressHere(), &here) == 0 || fftw.dli_fbase == here.dli_fbase)
        return;

    // Marks the library that is already loaded as never to be unloaded; the handle is kept for good.
    dlopen (fftw.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}
}   // namespace tarnquill
