// The module's seven entry points: what it exports, and how it answers a host's calls in order and
// out of order.

#include "AAXModule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace
{
std::set<std::string> exportedSymbols (const std::string& modulePath)
{
    // Runs nm over the dynamic symbol table, defined symbols only, one name per line. The module
    // path is single-quoted for the shell.
    const auto command = std::string (TARNQUILL_NM) + " -D --defined-only --format=just-symbols '" + modulePath + "'";
    std::set<std::string> symbols;

    // If popen fails, the set stays empty and the caller's comparison fails.
    if (auto* pipe = popen (command.c_str(), "r"))
    {
        char line[4096];

        while (fgets (line, sizeof (line), pipe) != nullptr)
        {
            std::string symbol (line);

            // Trailing newline and carriage return are stripped so names compare exactly.
            while (! symbol.empty() && (symbol.back() == '\n' || symbol.back() == '\r'))
                symbol.pop_back();

            if (! symbol.empty())
                symbols.insert (symbol);
        }

        // A nonzero exit status fails the test even if some lines were read.
        EXPECT_EQ (pclose (pipe), 0) << command;
    }

    return symbols;
}
}

TEST (AAXEntryPoints, ModuleExportsExactlyTheSevenEntryPoints)
{
    const std::set<std::string> expected { "ACFRegisterPlugin", "ACFRegisterComponent", "ACFGetClassFactory",
                                           "ACFCanUnloadNow", "ACFStartup", "ACFShutdown",
                                           "ACFGetSDKVersion" };

    // Set equality: an extra exported symbol fails the test as much as a missing one.
    EXPECT_EQ (exportedSymbols (builtModulePath()), expected);
}

TEST (AAXEntryPoints, HostSequenceFromLoadToShutdown)
{
    AAXModule module (builtModulePath());
    ASSERT_TRUE (module.isLoaded()) << module.getLoadError();

    uint64_t version = 0;
    ASSERT_EQ (module.getSDKVersion (&version), TQAAX_SUCCESS);
    EXPECT_EQ (version, 0x0202u);

    int host = 0;   // any token will do
    ASSERT_EQ (module.startup (&host), TQAAX_SUCCESS);

    const TqAAXCollection* collection = nullptr;
    ASSERT_EQ (module.registerPlugin (&host, &collection), TQAAX_SUCCESS);
    ASSERT_NE (collection, nullptr);
    ASSERT_EQ (collection->numEffects, 1u);

    // The host enumerates the components until the module says there are no more.
    uint32_t numComponents = 0;
    const TqAAXComponent* component = nullptr;

    // Asks for indices 0, 1 and so on until the first failure. Each returned component must be the
    // matching element of the collection's array.
    while (module.registerComponent (&host, numComponents, &component) == TQAAX_SUCCESS)
    {
        EXPECT_EQ (component, collection->effects[0].components + numComponents);
        ++numComponents;
    }

    // The first index past the end gives an out-of-range error.
    EXPECT_EQ (module.registerComponent (&host, numComponents, &component), TQAAX_ERROR_INDEX_OUT_OF_RANGE);
    ASSERT_EQ (numComponents, collection->effects[0].numComponents);
    ASSERT_GT (numComponents, 0u);

    const TqAAXClassFactory* factory = nullptr;
    ASSERT_EQ (module.getClassFactory (&host, collection->effects[0].components[0].plugInIDNative, &factory), TQAAX_SUCCESS);

    // createInstance accepts a null controller here.
    auto* instance = factory->createInstance (factory, nullptr);
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (factory->prepare (instance, 48000.0, 64), TQAAX_SUCCESS);

    float samples[64] = {};
    // One buffer serves both channels and both input and output, so processing runs in place.
    float* channels[] = { samples, samples };
    EXPECT_EQ (factory->process (instance, channels, channels, 64), TQAAX_SUCCESS);

    uint32_t chunkSize = 0;
    EXPECT_EQ (factory->getChunkSize (instance, TQAAX_CHUNK_ID_JUCE, &chunkSize), TQAAX_SUCCESS);

    // While an instance lives the module must stay loaded and started.
    EXPECT_EQ (module.canUnloadNow (&host), TQAAX_FALSE);
    EXPECT_EQ (module.shutdown (&host), TQAAX_ERROR_BUSY);

    // Once the last instance is destroyed, unloading and shutdown are allowed again.
    factory->destroyInstance (instance);
    EXPECT_EQ (module.canUnloadNow (&host), TQAAX_SUCCESS);
    EXPECT_EQ (module.shutdown (&host), TQAAX_SUCCESS);

    // After shutdown the description is gone until the host starts the module again.
    EXPECT_EQ (module.registerPlugin (&host, &collection), TQAAX_ERROR_NOT_STARTED);
    EXPECT_EQ (module.startup (&host), TQAAX_SUCCESS);
    // Starting again does not register, so components stay unavailable until registerPlugin runs.
    EXPECT_EQ (module.registerComponent (&host, 0, &component), TQAAX_ERROR_NOT_REGISTERED);
    EXPECT_EQ (module.registerPlugin (&host, &collection), TQAAX_SUCCESS);
    // Registering again yields the same number of components as the first registration.
    EXPECT_EQ (collection->effects[0].numComponents, numComponents);
    EXPECT_EQ (module.shutdown (&host), TQAAX_SUCCESS);
}

TEST (AAXEntryPoints, CallsBeforeStartupAreRefused)
{
    AAXModule module (builtModulePath());
    ASSERT_TRUE (module.isLoaded()) << module.getLoadError();

    const TqAAXCollection* collection = nullptr;
    const TqAAXComponent* component = nullptr;
    const TqAAXClassFactory* factory = nullptr;

    EXPECT_EQ (module.registerPlugin (nullptr, &collection), TQAAX_ERROR_NOT_STARTED);
    EXPECT_EQ (module.registerComponent (nullptr, 0, &component), TQAAX_ERROR_NOT_STARTED);
    EXPECT_EQ (module.getClassFactory (nullptr, 0x6A636363, &factory), TQAAX_ERROR_NOT_STARTED);
    // Refused calls leave their output pointers at null.
    EXPECT_EQ (collection, nullptr);
    EXPECT_EQ (component, nullptr);
    EXPECT_EQ (factory, nullptr);
    // With nothing started or alive, the module reports that it can be unloaded.
    EXPECT_EQ (module.canUnloadNow (nullptr), TQAAX_SUCCESS);
}

TEST (AAXEntryPoints, NullResultPointersAreRefused)
{
    AAXModule module (builtModulePath());
    ASSERT_TRUE (module.isLoaded()) << module.getLoadError();
    ASSERT_EQ (module.startup (nullptr), TQAAX_SUCCESS);

    // Every output pointer is checked: each of these calls refuses a null result with a
    // null-argument error.
    EXPECT_EQ (module.getSDKVersion (nullptr), TQAAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ (module.registerPlugin (nullptr, nullptr), TQAAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ (module.registerComponent (nullptr, 0, nullptr), TQAAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ (module.getClassFactory (nullptr, 0x6A636363, nullptr), TQAAX_ERROR_NULL_ARGUMENT);
    // Shutdown takes no result pointer, so it succeeds with a null host token.
    EXPECT_EQ (module.shutdown (nullptr), TQAAX_SUCCESS);
}
