#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Loading a built VST3 module through JUCE's own VST3 hosting, for the command-line host and the
// tests that drive the plug-in as a host would.
namespace tarnquill::PluginHosting
{
// JUCE's message manager, which plug-in loading needs even in a console program without a display.
// Keep one alive, on the main thread, for as long as plug-ins are in use.
using Session = juce::ScopedJuceInitialiser_GUI;

// The plug-in classes a VST3 module (the .vst3 bundle) publishes; empty when it does not load.
juce::OwnedArray<juce::PluginDescription> describeVST3 (const juce::File& module);

// A new instance of the module's first plug-in class, or nullptr with the reason in error.
std::unique_ptr<juce::AudioPluginInstance> loadVST3 (const juce::File& module,
                                                     double sampleRate,
                                                     int blockSize,
                                                     juce::String& error);

// Prepares the plug-in as a host does before audio flows, then runs the message loop until the
// plug-in's latency report (which a VST3 plug-in sends asynchronously) has arrived, or at most
// maximumWaitMilliseconds. Call on the message thread.
void prepare (juce::AudioPluginInstance& plugin, double sampleRate, int blockSize, int maximumWaitMilliseconds = 10000);

// Runs the message loop for the given time, so that the plug-in's messages reach the host.
void dispatchMessages (int milliseconds);

// The parameter whose name is name, or nullptr.
juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& processor, const juce::String& name);

// Sets a parameter from a plain value given as text, converted by the plug-in itself as a host's
// text entry would be; notifies the plug-in's host side like a user's edit.
void setFromText (juce::AudioProcessorParameter& parameter, const juce::String& text);
}
