/*
 * Replaces JUCE's callbacks on a published effect record with trampolines of FST's types, which
 * call JUCE's functions through pointers of JUCE's types. publishCallbacks stores each JUCE
 * callback it finds in a process-wide atomic, and the trampolines and juceDispatch load it from
 * there. Because these atomics are shared, every record's calls go through the functions stored
 * last, which holds only while JUCE uses the same functions for each instance. Until a pointer is
 * stored, the trampolines do nothing and the getters return zero.
 */
#include "Vst2JuceCallbacks.h"

#include "Vst2JuceTypes.h"

#include <atomic>

namespace tarnquill::vst2
{
namespace
{
    // JUCE stored each callback on the record cast to FST's type; cast back, each is called as what it is.
    std::atomic<JuceDispatcher> juceDispatcher { nullptr };
    std::atomic<JuceProcess> juceProcess { nullptr };
    std::atomic<JuceProcessDouble> juceProcessDouble { nullptr };
    std::atomic<JuceSetParameter> juceSetParameter { nullptr };
    std::atomic<JuceGetParameter> juceGetParameter { nullptr };

    void processReplacing (AEffect* effect, float** inputs, float** outputs, int numSamples)
    {
        if (auto* process = juceProcess.load (std::memory_order_acquire))
            process (asJuce (effect), inputs, outputs, numSamples);
    }

    void processDoubleReplacing (AEffect* effect, double** inputs, double** outputs, int numSamples)
    {
        if (auto* process = juceProcessDouble.load (std::memory_order_acquire))
            process (asJuce (effect), inputs, outputs, numSamples);
    }

    void setParameter (AEffect* effect, int index, float value)
    {
        if (auto* set = juceSetParameter.load (std::memory_order_acquire))
            set (asJuce (effect), index, value);
    }

    float getParameter (AEffect* effect, int index)
    {
        auto* get = juceGetParameter.load (std::memory_order_acquire);
        // A null pointer gives 0.0f rather than a call.
        return get != nullptr ? get (asJuce (effect), index) : 0.0f;
    }

    // A callback JUCE left out stays out of the published record too.
    template <typename Published, typename Juce>
    Published takeOver (Published& slot, std::atomic<Juce>& remembered, Published ours)
    {
        // A null slot stays null so the host sees that callback as absent. A slot already holding
        // our trampoline is left alone, so publishing the same record twice never stores the
        // trampoline as JUCE's callback and never makes it call itself.
        if (slot == nullptr || slot == ours)
            return slot;

        // The release store pairs with the acquire loads in the trampolines. The cast restores
        // JUCE's signature, which differs from FST's only in its effect and integer types.
        remembered.store (reinterpret_cast<Juce> (slot), std::memory_order_release);
        return ours;
    }
}   // namespace

void publishCallbacks (AEffect& effect, AEffectDispatcherProc dispatcher)
{
    // The dispatcher passed in replaces JUCE's, and juceDispatch keeps calling JUCE's for the
    // operations passed on.
    effect.dispatcher = takeOver (effect.dispatcher, juceDispatcher, dispatcher);
    effect.processReplacing = takeOver (effect.processReplacing, juceProcess, &processReplacing);
    effect.processDoubleReplacing = takeOver (effect.processDoubleReplacing, juceProcessDouble, &processDoubleReplacing);
    effect.setParameter = takeOver (effect.setParameter, juceSetParameter, &setParameter);
    effect.getParameter = takeOver (effect.getParameter, juceGetParameter, &getParameter);
}

t_fstPtrInt juceDispatch (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
{
    auto* dispatch = juceDispatcher.load (std::memory_order_acquire);
    // JUCE's pointer-sized result is converted to FST's t_fstPtrInt.
    return dispatch != nullptr ? (t_fstPtrInt) dispatch (asJuce (effect), opcode, index, value, ptr, opt) : 0;
}
}   // namespace tarnquill::vst2
