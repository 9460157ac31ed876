/*
 * Thin helpers over JUCE's VST3 hosting used by the host tool: loadVST3 checks the file, lists its
 * classes with describeVST3 and instantiates the first one. prepare and dispatchMessages rely on
 * the JUCE message manager that a Session provides, and the parameter helpers look up parameters
 * by name and set them from text.
 */
#include "PluginHosting.h"

namespace tarnquill::PluginHosting
{
juce::OwnedArray<juce::PluginDescription> describeVST3 (const juce::File& module)
{
    juce::OwnedArray<juce::PluginDescription> descriptions;
    juce::VST3PluginFormat format;
    format.findAllTypesForFile (descriptions, module.getFullPathName());
    return descriptions;
}

std::unique_ptr<juce::AudioPluginInstance> loadVST3 (const juce::File& module,
                                                     double sampleRate,
                                                     int blockSize,
                                                     juce::String& error)
{
    if (! module.exists())
    {
        error = "no plug-in module at " + module.getFullPathName();
        return nullptr;
    }

    const auto descriptions = describeVST3 (module);

    if (descriptions.isEmpty())
    {
        error = "no VST3 plug-in class found in " + module.getFullPathName();
        return nullptr;
    }

    juce::VST3PluginFormat format;
    // Only the first published class is created, whatever the module holds.
    return format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
}

void dispatchMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

void prepare (juce::AudioPluginInstance& plugin, double sampleRate, int blockSize, int maximumWaitMilliseconds)
{
    // The latency before preparing is the baseline that signals when a new report has arrived.
    const int latencyBefore = plugin.getLatencySamples();
    plugin.setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) maximumWaitMilliseconds;
    // Ends as soon as the latency differs from the baseline; a plug-in whose latency stays the
    // same keeps this waiting for the full timeout.
    while (plugin.getLatencySamples() == latencyBefore && juce::Time::getMillisecondCounter() < deadline)
        dispatchMessages (5);
}

juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* parameter : processor.getParameters())
        if (parameter->getName (1024) == name)
            return parameter;

    return nullptr;
}

void setFromText (juce::AudioProcessorParameter& parameter, const juce::String& text)
{
    // getValueForText returns the normalised value that setValueNotifyingHost expects.
    parameter.setValueNotifyingHost (parameter.getValueForText (text));
}
}
