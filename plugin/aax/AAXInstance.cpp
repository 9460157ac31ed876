/*
 * Wraps one JUCE processor for one host instance. The constructor sets the main bus layout from
 * the component's stem formats. prepare must succeed before process produces sound, and process
 * renders in place on the host's output buffers under the processor's callback lock, preparing
 * again when a block is longer than any seen so far. Parameter and state calls go to the
 * processor; changes made inside the processor reach the host through the controller's callbacks,
 * except the echo of the host's own setParameter. The instance owns the editor while the view is
 * open and deletes it before the processor.
 */
#include "AAXInstance.h"
#include "AAXStemFormats.h"

#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace tarnquill::aax
{

// One atomic count of live instances, shared by every instance and thread, starting at zero.
std::atomic<int> AAXInstance::LiveCount::numLive { 0 };

namespace
{
    // The instance whose host is setting a parameter on this thread: its own change is not echoed
    // back to the host.
    thread_local const AAXInstance* instanceSettingParameter = nullptr;
}

// usable stays false when the processor could not be made or refuses the layout, and the factory
// then discards the instance. The listener is added whenever a processor exists, matching the
// removal in the destructor.
AAXInstance::AAXInstance (const TqAAXComponent& component, const TqAAXController& hostController)
    : processor (juce::createPluginFilterOfType (juce::AudioProcessor::wrapperType_AAX)),
      controller (hostController),
      numInputs (TQAAX_STEM_FORMAT_CHANNELS (component.inputStemFormat)),
      numOutputs (TQAAX_STEM_FORMAT_CHANNELS (component.outputStemFormat))
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channelSetForStemFormat (component.inputStemFormat));
    layout.outputBuses.add (channelSetForStemFormat (component.outputStemFormat));
    usable = processor != nullptr && processor->setBusesLayout (layout);

    if (processor != nullptr)
        processor->addListener (this);
}

AAXInstance::~AAXInstance()
{
    // The editor goes first, while the processor it refers to is still there.
    deleteEditor();

    // Removed only if the processor exists, as the listener was added only then.
    if (processor != nullptr)
        processor->removeListener (this);
}

//==============================================================================
TqAAXResult AAXInstance::prepare (double rate, int maxBlockSize)
{
    // A NaN, infinite, zero or negative rate, or a block size below 1, is refused before anything
    // changes.
    if (! (std::isfinite (rate) && rate > 0.0) || maxBlockSize <= 0)
        return TQAAX_ERROR_INVALID_ARGUMENT;

    {
        // While the callback lock is held, no block is processed as the processor is released and
        // prepared again.
        const juce::ScopedLock sl (processor->getCallbackLock());

        // Resources are released only after an earlier preparation succeeded.
        if (prepared)
            processor->releaseResources();

        // Should the preparation throw, blocks stay silent until the next one succeeds.
        prepared = false;
        sampleRate = rate;
        // Both sizes start at the host's maximum; process compares later blocks against them.
        lastBlockSize = maxBlockSize;
        preparedBlockSize = maxBlockSize;
        prepareProcessor (sampleRate, preparedBlockSize);
        prepared = true;
    }

    // Latency is read after preparation, which may change it, and reported once the lock is
    // released.
    reportLatency();
    return TQAAX_SUCCESS;
}

void AAXInstance::prepareProcessor (double rate, int blockSize)
{
    processor->setRateAndBufferSizeDetails (rate, blockSize);
    processor->prepareToPlay (rate, blockSize);
    // Reserves room for MIDI events before audio runs.
    midi.ensureSize (2048);
}

TqAAXResult AAXInstance::process (const float* const* inputs, float* const* outputs, int numSamples)
{
    // Channel pointers are checked only up to the instance's own channel counts; the host's arrays
    // are read no further.
    if (inputs == nullptr || outputs == nullptr)
        return TQAAX_ERROR_NULL_ARGUMENT;

    for (int ch = 0; ch < numInputs; ++ch)
        if (inputs[ch] == nullptr)
            return TQAAX_ERROR_NULL_ARGUMENT;

    for (int ch = 0; ch < numOutputs; ++ch)
        if (outputs[ch] == nullptr)
            return TQAAX_ERROR_NULL_ARGUMENT;

    if (numSamples < 0)
        return TQAAX_ERROR_INVALID_ARGUMENT;

    // An empty block touches no buffer and needs no preparation.
    if (numSamples == 0)
        return TQAAX_SUCCESS;

    const auto numBytes = (size_t) numSamples * sizeof (float);
    const juce::ScopedLock sl (processor->getCallbackLock());

    // Unprepared or suspended, the outputs are silenced; only the unprepared case is an error.
    if (! prepared || processor->isSuspended())
    {
        for (int ch = 0; ch < numOutputs; ++ch)
            std::memset (outputs[ch], 0, numBytes);

        return prepared ? TQAAX_SUCCESS : TQAAX_ERROR_NOT_PREPARED;
    }

    // The processor works in place on the output buffers; outputs without an input start silent.
    for (int ch = 0; ch < numOutputs; ++ch)
    {
        // With two inputs and four outputs, outputs 2 and 3 are zeroed and outputs 0 and 1 get
        // copies of the inputs. A buffer that the host passes as both input and output is left as
        // it is, since memcpy may not copy onto itself.
        if (ch >= numInputs)
            std::memset (outputs[ch], 0, numBytes);
        else if (outputs[ch] != inputs[ch])
            std::memcpy (outputs[ch], inputs[ch], numBytes);
    }

    // Any change of length updates the processor's buffer size, and only growth beyond
    // preparedBlockSize prepares again. Prepared at 512, a block of 256 only updates the size, a
    // block of 1024 prepares again at 1024, and a later block of 512 again only updates the size.
    if (numSamples != lastBlockSize)
    {
        lastBlockSize = numSamples;
        processor->setRateAndBufferSizeDetails (sampleRate, numSamples);

        // A block longer than any before: the processor's buffers are too short for it.
        if (numSamples > preparedBlockSize)
        {
            try
            {
                // prepared is cleared first, so that if preparation throws, later blocks stay
                // silent until prepare succeeds.
                prepared = false;
                preparedBlockSize = numSamples;
                prepareProcessor (sampleRate, preparedBlockSize);
                prepared = true;
            }
            catch (...)
            {
                for (int ch = 0; ch < numOutputs; ++ch)
                    std::memset (outputs[ch], 0, numBytes);

                return TQAAX_ERROR_FAILED;
            }

            reportLatency();
        }
    }

    // The buffer refers to the host's output arrays without copying, so the processor writes its
    // result in place.
    juce::AudioBuffer<float> buffer (outputs, numOutputs, numSamples);
    // No MIDI comes from the host; clearing drops whatever the last block left in the buffer.
    midi.clear();

    if (bypassed)
        processor->processBlockBypassed (buffer, midi);
    else
        processor->processBlock (buffer, midi);

    return TQAAX_SUCCESS;
}

void AAXInstance::reportLatency()
{
    // Without the host callback, latency goes unreported.
    if (controller.setSignalLatency != nullptr)
        controller.setSignalLatency (controller.context, processor->getLatencySamples());
}

//==============================================================================
int AAXInstance::getNumParameters() const
{
    return processor->getParameters().size();
}

TqAAXResult AAXInstance::getParameter (int index, double& normalisedValue) const
{
    // juce::Array's operator[] gives null for an index out of range, negative ones included, and
    // that becomes INDEX_OUT_OF_RANGE.
    auto* parameter = processor->getParameters()[index];

    if (parameter == nullptr)
        return TQAAX_ERROR_INDEX_OUT_OF_RANGE;

    normalisedValue = (double) parameter->getValue();
    return TQAAX_SUCCESS;
}

TqAAXResult AAXInstance::setParameter (int index, double normalisedValue)
{
    auto* parameter = processor->getParameters()[index];

    if (parameter == nullptr)
        return TQAAX_ERROR_INDEX_OUT_OF_RANGE;

    if (std::isnan (normalisedValue))
        return TQAAX_ERROR_INVALID_ARGUMENT;

    // A normalised value outside 0..1 would give a plain value outside the range the engine is
    // built for.
    const auto newValue = (float) juce::jlimit (0.0, 1.0, normalisedValue);

    // The value is clamped before the comparison, so 1.7 becomes 1.0 and -0.2 becomes 0.0; an
    // unchanged value notifies no one.
    if (newValue != parameter->getValue())
    {
        parameter->setValue (newValue);

        // Marks this instance on this thread while the listeners run synchronously, so that
        // audioProcessorParameterChanged skips the echo to the host; other listeners still hear
        // the change.
        instanceSettingParameter = this;
        parameter->sendValueChangedMessageToListeners (newValue);
        instanceSettingParameter = nullptr;
    }

    return TQAAX_SUCCESS;
}

void AAXInstance::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    // A change from anywhere else, such as the editor, goes to the host with the parameter's index
    // and its new value.
    if (instanceSettingParameter == this || controller.parameterChanged == nullptr)
        return;

    controller.parameterChanged (controller.context, index, (double) newValue);
}

void AAXInstance::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    // Only a latency change is passed on; other changes are ignored.
    if (details.latencyChanged)
        reportLatency();
}

//==============================================================================
TqAAXResult AAXInstance::getChunkSize (uint32_t chunkID, uint32_t& size) const
{
    // Only the one chunk ID is known.
    if (chunkID != TQAAX_CHUNK_ID_JUCE)
        return TQAAX_ERROR_UNKNOWN_ID;

    // The size is found by serialising the whole state.
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    size = (uint32_t) state.getSize();
    return TQAAX_SUCCESS;
}

TqAAXResult AAXInstance::getChunk (uint32_t chunkID, void* data, uint32_t capacity, uint32_t& size) const
{
    if (chunkID != TQAAX_CHUNK_ID_JUCE)
        return TQAAX_ERROR_UNKNOWN_ID;

    juce::MemoryBlock state;
    processor->getStateInformation (state);
    // size is set before the capacity check, so a host that gets BUFFER_TOO_SMALL learns the size
    // it needs: a 300-byte state with capacity 256 reports 300.
    size = (uint32_t) state.getSize();

    if (state.getSize() > capacity)
        return TQAAX_ERROR_BUFFER_TOO_SMALL;

    // An empty state needs no buffer, so null data is accepted then.
    if (size > 0)
    {
        if (data == nullptr)
            return TQAAX_ERROR_NULL_ARGUMENT;

        state.copyTo (data, 0, state.getSize());
    }

    return TQAAX_SUCCESS;
}

TqAAXResult AAXInstance::setChunk (uint32_t chunkID, const void* data, uint32_t size)
{
    if (chunkID != TQAAX_CHUNK_ID_JUCE)
        return TQAAX_ERROR_UNKNOWN_ID;

    if (data == nullptr && size > 0)
        return TQAAX_ERROR_NULL_ARGUMENT;

    // setStateInformation takes an int size, so a larger chunk is refused rather than truncated.
    if (size > (uint32_t) std::numeric_limits<int>::max())
        return TQAAX_ERROR_INVALID_ARGUMENT;

    processor->setStateInformation (data, (int) size);

    // The host keeps its own copy of every parameter's value; bring it in line with the state.
    if (controller.parameterChanged != nullptr)
    {
        // Values go straight to the host rather than through the listener, and every parameter is
        // sent, in index order, whether or not its value changed.
        const auto& parameters = processor->getParameters();

        for (int i = 0; i < parameters.size(); ++i)
            controller.parameterChanged (controller.context, i, (double) parameters[i]->getValue());
    }

    return TQAAX_SUCCESS;
}

//==============================================================================
TqAAXResult AAXInstance::openView (void* parentWindow, int& width, int& height)
{
    width = height = 0;

    // Views are opened and closed only on the JUCE message thread.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return TQAAX_ERROR_WRONG_THREAD;

    // JUCE keeps at most one editor per processor; the instance owns it while its view is open.
    if (editor == nullptr)
    {
        // A processor without an editor gives TQAAX_FALSE rather than an error; the same holds
        // when creating the editor gives null.
        if (! processor->hasEditor())
            return TQAAX_FALSE;

        editor.reset (processor->createEditorIfNeeded());

        if (editor == nullptr)
            return TQAAX_FALSE;
    }

    // A window of its own when the host gives no parent to attach to.
    const int styleFlags = parentWindow != nullptr ? 0 : juce::ComponentPeer::windowHasTitleBar;

    // An editor already shown by an earlier openView is detached first, so it can be attached to
    // the new parent.
    if (editor->isOnDesktop())
        editor->removeFromDesktop();

    editor->setVisible (true);
    editor->addToDesktop (styleFlags, parentWindow);

    // The host gets the editor's own size to fit its window to.
    width = editor->getWidth();
    height = editor->getHeight();
    return TQAAX_SUCCESS;
}

TqAAXResult AAXInstance::closeView()
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
        return TQAAX_ERROR_WRONG_THREAD;

    // Closing with no editor open still succeeds.
    deleteEditor();
    return TQAAX_SUCCESS;
}

void AAXInstance::deleteEditor()
{
    if (editor == nullptr)
        return;

    // As JUCE's wrappers do: the processor stops handing out its editor before the editor goes, so
    // that nothing reaches an editor that is half destroyed.
    processor->editorBeingDeleted (editor.get());
    editor.reset();
}

}   // namespace tarnquill::aax
