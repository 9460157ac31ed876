// The AAX module against the VST3 module: both loaded as a host loads them, the same input and
// parameters, the same samples out.

#include "AAXModule.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{
// Values away from the defaults, and different from those in the processing tests.
const float parameterValues[] { 0.2f, 0.7f, 0.45f, 0.9f, 0.35f };

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 480;
// 24 blocks of 480 samples make 11520 samples, or 0.24 s at 48 kHz.
constexpr int numBlocks = 24;

// Returns an empty buffer if the plug-in fails to load; the channel-count assertion in the test
// then reports it.
juce::AudioBuffer<float> runVST3 (const juce::AudioBuffer<float>& input)
{
    auto plugin = loadBuiltPlugin (sampleRate, blockSize);

    if (plugin == nullptr)
        return {};

    // The layout is set before the parameters and before preparation.
    EXPECT_TRUE (plugin->setBusesLayout (monoOrStereoLayout (input.getNumChannels())));

    const auto parameters = tarnquillParameters (*plugin);

    for (int i = 0; i < 5; ++i)
    {
        // A missing parameter is reported by name and skipped, so the run still completes.
        EXPECT_NE (parameters[i], nullptr) << tarnquillParameterNames[i];

        if (parameters[i] != nullptr)
            parameters[i]->setValue (parameterValues[i]);
    }

    prepareForPlaying (*plugin, sampleRate, blockSize);

    auto output = input;
    processInBlocks (*plugin, output, blockSize);

    plugin->releaseResources();
    return output;
}

// Follows a host's order: startup, registerPlugin, the factory for plugInID, one instance,
// parameters, prepare, in-place blocks, destroyInstance, then shutdown. It returns an empty buffer
// when no factory or instance is available.
juce::AudioBuffer<float> runAAX (const juce::AudioBuffer<float>& input, uint32_t plugInID)
{
    AAXModule module (builtModulePath());
    EXPECT_TRUE (module.isLoaded()) << module.getLoadError();

    const TqAAXCollection* collection = nullptr;
    const TqAAXClassFactory* factory = nullptr;
    EXPECT_EQ (module.startup (nullptr), TQAAX_SUCCESS);
    EXPECT_EQ (module.registerPlugin (nullptr, &collection), TQAAX_SUCCESS);
    EXPECT_EQ (module.getClassFactory (nullptr, plugInID, &factory), TQAAX_SUCCESS);

    if (factory == nullptr)
        return {};

    auto* instance = factory->createInstance (factory, nullptr);
    EXPECT_NE (instance, nullptr);

    if (instance == nullptr)
        return {};

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (factory->setParameterNormalised (instance, i, parameterValues[i]), TQAAX_SUCCESS);

    EXPECT_EQ (factory->prepare (instance, sampleRate, blockSize), TQAAX_SUCCESS);

    auto output = input;

    for (int b = 0; b < numBlocks; ++b)
    {
        std::vector<float*> channels;

        for (int ch = 0; ch < output.getNumChannels(); ++ch)
            channels.push_back (output.getWritePointer (ch, b * blockSize));

        EXPECT_EQ (factory->process (instance, channels.data(), channels.data(), blockSize), TQAAX_SUCCESS);
    }

    factory->destroyInstance (instance);
    EXPECT_EQ (module.shutdown (nullptr), TQAAX_SUCCESS);
    return output;
}

// Counts samples that are not exactly equal, over a's size; b must be at least as large.
int countDifferences (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    int differences = 0;

    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            differences += a.getSample (ch, i) == b.getSample (ch, i) ? 0 : 1;

    return differences;
}
}

TEST (AAXAgainstVST3, SameInputAndParametersGiveTheSameSamples)
{
    const struct
    {
        const char* layout;
        int numChannels;
        uint32_t plugInID;
    } cases[] {
        { "stereo", 2, 0x6A636363 },
        { "mono", 1, 0x6A636262 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.layout);
        const auto input = makeNoise (c.numChannels, blockSize * numBlocks, 0.6f, 77);
        const auto vst3 = runVST3 (input);
        const auto aax = runAAX (input, c.plugInID);

        ASSERT_EQ (vst3.getNumChannels(), c.numChannels);
        ASSERT_EQ (aax.getNumChannels(), c.numChannels);
        // Guards against a trivial pass: a module that left the signal unchanged would otherwise
        // match.
        ASSERT_GT (countDifferences (vst3, input), 0) << "the VST3 module left the signal as it was";
        // Zero differences allowed: both formats must produce identical samples.
        EXPECT_EQ (countDifferences (aax, vst3), 0);
    }
}
