#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

namespace tarnquill
{

// The command line of tarnquill-host:
//   tarnquill-host --plugin <Tarnquill.vst3> --out <output.wav> [--in <input.wav>] [--set Name=value]...
struct HostOptions
{
    juce::File plugin;
    juce::File output;
    std::optional<juce::File> input;                        // none: a generated test signal
    std::vector<std::pair<juce::String, float>> settings;   // parameter name, plain value
    int blockSize = 512;

    // The options, or nothing with the reason in error.
    static std::optional<HostOptions> parse (const juce::StringArray& arguments, juce::String& error);

    static const char* usage();
};

}   // namespace tarnquill
