/*
 * Turns the host's C calls on an opaque instance handle into calls on AAXInstance.
 * makeClassFactory fills one function table per component, createInstance hands out a heap
 * AAXInstance cast to the handle, and every later call casts the handle back. Most calls run
 * through guarded, which turns a null handle into TQAAX_ERROR_NULL_ARGUMENT and any exception into
 * TQAAX_ERROR_FAILED, so nothing thrown leaves these noexcept functions. Output pointers are
 * checked before the handle, so a null out-pointer reports NULL_ARGUMENT whatever the handle is.
 */
#include "AAXClassFactory.h"
#include "AAXInstance.h"

// TqAAXInstance is never defined: the handle the host holds is the AAXInstance itself.

namespace tarnquill::aax
{

namespace
{
    // The handle is only ever the pointer createInstance released, so casting it back recovers
    // that same object.
    AAXInstance* toInstance (TqAAXInstance* handle) noexcept
    {
        return reinterpret_cast<AAXInstance*> (handle);
    }

    // No exception may cross into the host.
    template <typename Call>
    TqAAXResult guarded (TqAAXInstance* handle, Call&& call) noexcept
    {
        if (handle == nullptr)
            return TQAAX_ERROR_NULL_ARGUMENT;

        try
        {
            return call (*toInstance (handle));
        }
        catch (...)
        {
            // Any exception, of any type, ends here as a plain failure code; the instance stays as
            // the throwing call left it.
            return TQAAX_ERROR_FAILED;
        }
    }

    // Returns null rather than an error code when the factory has no component, when the instance
    // cannot take the component's layout, or when construction throws.
    TqAAXInstance* createInstance (const TqAAXClassFactory* factory, const TqAAXController* controller) noexcept
    {
        if (factory == nullptr || factory->component == nullptr)
            return nullptr;

        try
        {
            // Without a host controller the instance gets a value-initialised one; AAXInstance
            // checks each callback it uses for null before calling it.
            const TqAAXController noController {};
            auto instance = std::make_unique<AAXInstance> (*factory->component,
                                                           controller != nullptr ? *controller : noController);

            // release happens only for a usable instance; otherwise the unique_ptr deletes the
            // refused instance when the scope ends, and the host gets null.
            return instance->isUsable() ? reinterpret_cast<TqAAXInstance*> (instance.release()) : nullptr;
        }
        catch (...)
        {
            return nullptr;
        }
    }

    void destroyInstance (TqAAXInstance* handle) noexcept
    {
        // Deleting a null handle does nothing; the destructor closes the editor before the
        // processor goes.
        delete toInstance (handle);
    }

    TqAAXResult prepare (TqAAXInstance* handle, double sampleRate, int32_t maxBlockSize) noexcept
    {
        return guarded (handle, [&] (AAXInstance& i) { return i.prepare (sampleRate, maxBlockSize); });
    }

    TqAAXResult process (TqAAXInstance* handle, const float* const* inputs, float* const* outputs,
                         int32_t numSamples) noexcept
    {
        if (handle == nullptr)
            return TQAAX_ERROR_NULL_ARGUMENT;

        // Only the handle is checked here; the instance checks the channel pointers and the sample
        // count itself and returns its own code.
        return toInstance (handle)->process (inputs, outputs, numSamples);
    }

    TqAAXResult setBypass (TqAAXInstance* handle, int32_t bypassed) noexcept
    {
        // Any nonzero value means bypassed.
        return guarded (handle, [&] (AAXInstance& i) { i.setBypassed (bypassed != 0); return TQAAX_SUCCESS; });
    }

    TqAAXResult getBypass (TqAAXInstance* handle, int32_t* bypassed) noexcept
    {
        if (bypassed == nullptr)
            return TQAAX_ERROR_NULL_ARGUMENT;

        return guarded (handle, [&] (AAXInstance& i) { *bypassed = i.isBypassed() ? 1 : 0; return TQAAX_SUCCESS; });
    }

    int32_t getNumParameters (TqAAXInstance* handle) noexcept
    {
        // Zero for a null handle, so a host counting parameters with no instance sees none.
        return handle != nullptr ? toInstance (handle)->getNumParameters() : 0;
    }

    TqAAXResult getParameterNormalised (TqAAXInstance* handle, int32_t index, double* value) noexcept
    {
        if (value == nullptr)
            return TQAAX_ERROR_NULL_ARGUMENT;

        return guarded (handle, [&] (AAXInstance& i) { return i.getParameter (index, *value); });
    }

    TqAAXResult setParameterNormalised (TqAAXInstance* handle, int32_t index, double value) noexcept
    {
        return guarded (handle, [&] (AAXInstance& i) { return i.setParameter (index, value); });
    }

    // The plug-in keeps its whole state in one chunk.
    int32_t getNumChunks (TqAAXInstance* handle) noexcept
    {
        // The count does not depend on the instance: one for any non-null handle.
        return handle != nullptr ? 1 : 0;
    }

    TqAAXResult getChunkID (TqAAXInstance* handle, int32_t index, uint32_t* chunkID) noexcept
    {
        if (handle == nullptr || chunkID == nullptr)
            return TQAAX_ERROR_NULL_ARGUMENT;

        // Index 0 is the only chunk; any other index, negative ones included, is out of range.
        if (index != 0)
            return TQAAX_ERROR_INDEX_OUT_OF_RANGE;

        *chunkID = TQAAX_CHUNK_ID_JUCE;
        return TQAAX_SUCCESS;
    }

    TqAAXResult getChunkSize (TqAAXInstance* handle, uint32_t chunkID, uint32_t* size) noexcept
    {
        if (size == nullptr)
            return TQAAX_ERROR_NULL_ARGUMENT;

        // The size comes from a fresh serialisation of the state, so it matches a later getChunk
        // only if the state has not changed in between.
        return guarded (handle, [&] (AAXInstance& i) { return i.getChunkSize (chunkID, *size); });
    }

    TqAAXResult getChunk (TqAAXInstance* handle, uint32_t chunkID, void* data, uint32_t capacity,
                          uint32_t* size) noexcept
    {
        if (size == nullptr)
            return TQAAX_ERROR_NULL_ARGUMENT;

        return guarded (handle, [&] (AAXInstance& i) { return i.getChunk (chunkID, data, capacity, *size); });
    }

    TqAAXResult setChunk (TqAAXInstance* handle, uint32_t chunkID, const void* data, uint32_t size) noexcept
    {
        return guarded (handle, [&] (AAXInstance& i) { return i.setChunk (chunkID, data, size); });
    }

    TqAAXResult openView (TqAAXInstance* handle, void* parentWindow, int32_t* width, int32_t* height) noexcept
    {
        if (width == nullptr || height == nullptr)
            return TQAAX_ERROR_NULL_ARGUMENT;

        *width = *height = 0;

        // The sizes are zeroed before the guard, so a null handle or a thrown exception still
        // leaves the host with 0 by 0.
        return guarded (handle, [&] (AAXInstance& i) {
            // Local ints carry the sizes because the instance takes int references and the host's
            // fields are int32_t.
            int w = 0, h = 0;
            const auto result = i.openView (parentWindow, w, h);
            *width = w;
            *height = h;
            return result;
        });
    }

    TqAAXResult closeView (TqAAXInstance* handle) noexcept
    {
        return guarded (handle, [] (AAXInstance& i) { return i.closeView(); });
    }
}

// Each factory keeps a pointer to component, so the component must outlive the factory and stay at
// the same address.
TqAAXClassFactory makeClassFactory (const TqAAXComponent& component)
{
    TqAAXClassFactory factory {};
    factory.component = &component;
    factory.createInstance = createInstance;
    factory.destroyInstance = destroyInstance;
    factory.prepare = prepare;
    factory.process = process;
    factory.setBypass = setBypass;
    factory.getBypass = getBypass;
    factory.getNumParameters = getNumParameters;
    factory.getParameterNormalised = getParameterNormalised;
    factory.setParameterNormalised = setParameterNormalised;
    factory.getNumChunks = getNumChunks;
    factory.getChunkID = getChunkID;
    factory.getChunkSize = getChunkSize;
    factory.getChunk = getChunk;
    factory.setChunk = setChunk;
    factory.openView = openView;
    factory.closeView = closeView;
    return factory;
}

}   // namespace tarnquill::aax
