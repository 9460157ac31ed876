/*
 * Implements the fixture that loads, starts and registers the module before each test, then checks
 * and shuts it down afterwards. It also holds the helpers that create instances and read their
 * parameters and state through a class factory. The helpers report failures with EXPECT, so a test
 * keeps running and sees the sentinel values.
 */
#include "AAXTestHost.h"

double HostedInstance::parameter (int index) const
{
    // -1 lies outside the normalised range, so a failed read shows in the returned value.
    double value = -1.0;
    EXPECT_EQ (factory->getParameterNormalised (instance, index, &value), TQAAX_SUCCESS);
    return value;
}

std::vector<uint8_t> HostedInstance::chunk() const
{
    uint32_t size = 0;
    EXPECT_EQ (factory->getChunkSize (instance, TQAAX_CHUNK_ID_JUCE, &size), TQAAX_SUCCESS);

    std::vector<uint8_t> data (size);
    uint32_t written = 0;
    // The buffer is sized from getChunkSize, and the written count must match it exactly.
    EXPECT_EQ (factory->getChunk (instance, TQAAX_CHUNK_ID_JUCE, data.data(), size, &written), TQAAX_SUCCESS);
    EXPECT_EQ (written, size);
    return data;
}

void AAXHostTest::SetUp()
{
    module = std::make_unique<AAXModule> (builtModulePath());
    ASSERT_TRUE (module->isLoaded()) << module->getLoadError();

    uint64_t version = 0;
    ASSERT_EQ (module->getSDKVersion (&version), TQAAX_SUCCESS);
    ASSERT_EQ (module->startup (nullptr), TQAAX_SUCCESS);
    ASSERT_EQ (module->registerPlugin (nullptr, &collection), TQAAX_SUCCESS);
    ASSERT_NE (collection, nullptr);
}

void AAXHostTest::TearDown()
{
    // A SetUp that failed to load started nothing, so there is nothing to check or shut down.
    if (module == nullptr || ! module->isLoaded())
        return;

    EXPECT_EQ (module->canUnloadNow (nullptr), TQAAX_SUCCESS);
    EXPECT_EQ (module->shutdown (nullptr), TQAAX_SUCCESS);
    // The module shuts down before it is closed, because the function pointers die with the
    // handle.
    module.reset();
}

HostedInstance AAXHostTest::createInstance (uint32_t plugInID)
{
    HostedInstance hosted;
    EXPECT_EQ (module->getClassFactory (nullptr, plugInID, &hosted.factory), TQAAX_SUCCESS);

    if (hosted.factory != nullptr)
    {
        // The controller points at the heap-held RecordingController, which moves with
        // HostedInstance, so callbacks stay valid after the instance is returned.
        const auto controller = hosted.host->controller();
        hosted.instance = hosted.factory->createInstance (hosted.factory, &controller);
    }

    EXPECT_NE (hosted.instance, nullptr);
    return hosted;
}
