#pragma once

#include "PluginHosting.h"
#include "ProcessorHarness.h"
#include "TestAudio.h"

#include <gtest/gtest.h>

// The built Tarnquill.vst3 loaded as a host loads it, through JUCE's VST3 hosting. A program that
// includes this links tarnquill_hosted_plugin, which tells where the build put the module.

// The module under test, as the build made it.
inline juce::File builtModule()
{
    return juce::File (TARNQUILL_VST3_BUNDLE);
}

// One instance of the built module, or nullptr with the reason reported as a test failure.
inline std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (double sampleRate = 44100.0, int blockSize = 512)
{
    juce::String error;
    auto plugin = tarnquill::PluginHosting::loadVST3 (builtModule(), sampleRate, blockSize, error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

// The names of the plug-in's five parameters, in their order (the VST3 controller adds its own after them).
inline const char* const tarnquillParameterNames[] { "Tooth", "Cage", "Aether", "Aether: Focus", "Aether: Aspect" };

// The five parameters, in that order; nullptr for one the plug-in does not publish.
inline juce::Array<juce::AudioProcessorParameter*> tarnquillParameters (juce::AudioPluginInstance& plugin)
{
    juce::Array<juce::AudioProcessorParameter*> parameters;
    for (auto* name : tarnquillParameterNames)
        parameters.add (tarnquill::PluginHosting::findParameter (plugin, name));
    return parameters;
}

// The VST3 component's state as a host stores it: JUCE's host keeps it as base64 text inside the XML
// of the plug-in's state. Empty when the plug-in's state has none. It opens with JUCE's "VstW" header
// and a VST2 bank header for "TRNQ" (componentHeaderSize bytes together), then the processor's own
// block followed by JUCE's private data.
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
