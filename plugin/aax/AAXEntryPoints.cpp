// The seven entry points of the AAX module: the only symbols it exports.

#include "AAXDescription.h"
#include "AAXInstance.h"

#include <mutex>

using tarnquill::aax::AAXDescription;
using tarnquill::aax::AAXInstance;

namespace
{
// The library's own state, shared by the host's calls from any thread.
std::mutex libraryLock;
bool started = false;
std::unique_ptr<AAXDescription> description;

// What a look-up into the description needs: the library started and the plug-in registered.
// Call with libraryLock held.
TqAAXResult descriptionReady()
{
    if (! started)
        return TQAAX_ERROR_NOT_STARTED;

    return description != nullptr ? TQAAX_SUCCESS : TQAAX_ERROR_NOT_REGISTERED;
}
}

extern "C" TqAAXResult ACFGetSDKVersion (uint64_t* version)
{
    if (version == nullptr)
        return TQAAX_ERROR_NULL_ARGUMENT;

    *version = TQAAX_SDK_VERSION;
    return TQAAX_SUCCESS;
}

extern "C" TqAAXResult ACFStartup (void*)
{
    const std::lock_guard<std::mutex> lock (libraryLock);
    started = true;
    return TQAAX_SUCCESS;
}

extern "C" TqAAXResult ACFRegisterPlugin (void*, const TqAAXCollection** collection)
{
    if (collection == nullptr)
        return TQAAX_ERROR_NULL_ARGUMENT;

    const std::lock_guard<std::mutex> lock (libraryLock);

    if (! started)
        return TQAAX_ERROR_NOT_STARTED;

    // Described once; a host that registers again reads the same records.
    if (description == nullptr)
    {
        try
        {
            description = AAXDescription::create();
        }
        catch (...)
        {
            return TQAAX_ERROR_FAILED;
        }
    }

    *collection = &description->getCollection();
    return TQAAX_SUCCESS;
}

extern "C" TqAAXResult ACFRegisterComponent (void*, uint32_t index, const TqAAXComponent** component)
{
    if (component == nullptr)
        return TQAAX_ERROR_NULL_ARGUMENT;

    const std::lock_guard<std::mutex> lock (libraryLock);

    if (const auto ready = descriptionReady(); ready != TQAAX_SUCCESS)
        return ready;

    *component = description->getComponent (index);
    return *component != nullptr ? TQAAX_SUCCESS : TQAAX_ERROR_INDEX_OUT_OF_RANGE;
}

extern "C" TqAAXResult ACFGetClassFactory (void*, uint32_t plugInID, const TqAAXClassFactory** factory)
{
    if (factory == nullptr)
        return TQAAX_ERROR_NULL_ARGUMENT;

    const std::lock_guard<std::mutex> lock (libraryLock);

    if (const auto ready = descriptionReady(); ready != TQAAX_SUCCESS)
        return ready;

    *factory = description->findFactory (plugInID);
    return *factory != nullptr ? TQAAX_SUCCESS : TQAAX_ERROR_UNKNOWN_ID;
}

extern "C" TqAAXResult ACFCanUnloadNow (void*)
{
    return AAXInstance::getNumLiveInstances() == 0 ? TQAAX_SUCCESS : TQAAX_FALSE;
}

extern "C" TqAAXResult ACFShutdown (void*)
{
    const std::lock_guard<std::mutex> lock (libraryLock);

    // The instances' factories live in the description.
    if (AAXInstance::getNumLiveInstances() > 0)
        return TQAAX_ERROR_BUSY;

    description.reset();
    started = false;
    return TQAAX_SUCCESS;
}
