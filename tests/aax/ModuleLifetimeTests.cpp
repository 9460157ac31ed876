// The built module loaded, used and unloaded again, twice, as a host does when it scans the plug-in
// and later opens a session with it.

#include "AAXTestHost.h"

#include <dlfcn.h>

#include <vector>

namespace
{
bool isLoaded (const char* library)
{
    void* handle = dlopen (library, RTLD_LAZY | RTLD_NOLOAD);

    if (handle == nullptr)
        return false;

    dlclose (handle);   // balances this look-up only
    return true;
}

constexpr const char* fftwLibrary = "libfftw3f.so.3";
}

// Each test loads the module itself, as often as it needs.
class ModuleLifetime : public AAXHostTest
{
protected:
    void SetUp() override {}
};

// FFTW keeps its planner in the library. Unloaded with the module, FFTW would leave the planner's
// memory behind once per load; kept loaded, the next load plans with the same planner.
TEST_F (ModuleLifetime, FFTWStaysLoadedAfterTheModuleIsUnloaded)
{
    ASSERT_FALSE (isLoaded (fftwLibrary)) << "this test program must not use FFTW itself";

    for (int load = 0; load < 2; ++load)
    {
        SCOPED_TRACE (load);

        AAXHostTest::SetUp();
        ASSERT_FALSE (HasFatalFailure());

        {
            auto hosted = createInstance (stereoID);
            ASSERT_NE (hosted.instance, nullptr);
            ASSERT_EQ (hosted.factory->prepare (hosted.instance, 48000.0, 256), TQAAX_SUCCESS);

            std::vector<float> left (256, 0.25f), right (256, -0.25f);
            float* channels[] { left.data(), right.data() };
            ASSERT_EQ (hosted.factory->process (hosted.instance, channels, channels, 256), TQAAX_SUCCESS);
        }

        AAXHostTest::TearDown();
        ASSERT_FALSE (isLoaded (builtModulePath().c_str())) << "the module was not unloaded";
        EXPECT_TRUE (isLoaded (fftwLibrary));
    }
}
