#pragma once

#include "PluginHosting.h"
#include "TestAudio.h"

#include <gtest/gtest.h>

// The module under test, as the build made it.
inline juce::File builtModule()
{
    return juce::File (TARNQUILL_VST3_BUNDLE);
}

// One instance of the built module, loaded through JUCE's VST3 hosting.
inline std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (double sampleRate = 44100.0, int blockSize = 512)
{
    juce::String error;
    auto plugin = PluginHosting::loadVST3 (builtModule(), sampleRate, blockSize, error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

// The five parameters of the plug-in, in their order (the VST3 controller adds its own after them).
inline juce::Array<juce::AudioProcessorParameter*> tarnquillParameters (juce::AudioPluginInstance& plugin)
{
    juce::Array<juce::AudioProcessorParameter*> parameters;
    for (auto* name : { "Tooth", "Cage", "Aether", "Aether: Focus", "Aether: Aspect" })
        parameters.add (PluginHosting::findParameter (plugin, name));
    return parameters;
}

// The VST3 component's state as a host stores it: JUCE's "VstW" header, a VST2 bank header for
// "TRNQ" (componentHeaderSize bytes together), then the processor's own block followed by JUCE's
// private data.
constexpr size_t componentHeaderSize = 16 + 160;

inline juce::MemoryBlock componentState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    juce::MemoryBlock component;
    if (xml != nullptr)
        if (auto* element = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());
    return component;
}
