// The VST2 module against the VST3 module, each loaded as a host loads it: for the same input and
// parameters the audio is identical, and the VST2 chunk is byte for byte the state block inside the
// VST3 module's component state.
#include "HostedPlugin.h"
#include "StereoNoise.h"
#include "Vst2TestHost.h"

#include <gtest/gtest.h>

using namespace vst2host;

namespace
{
constexpr int blockSize = 512;

std::vector<std::vector<float>> processVst3 (juce::AudioPluginInstance& plugin, const std::vector<std::vector<float>>& input)
{
    std::vector<std::vector<float>> output = input;
    auto buffer = bufferOver (output, 0, (int) output[0].size());
    processInBlocks (plugin, buffer, blockSize);
    return output;
}

// The processor's block inside the VST3 component state: the state holds a 16-byte header and a
// 160-byte bank header before the payload, and the payload starts with the block (magic, length L,
// L bytes of text, one zero byte).
std::vector<std::uint8_t> vst3StateBlock (juce::AudioPluginInstance& plugin)
{
    const auto stream = componentState (plugin);
    const auto* bytes = static_cast<const std::uint8_t*> (stream.getData());
    constexpr size_t payloadStart = 16 + 160;

    if (stream.getSize() < payloadStart + 8)
        return {};

    const std::uint32_t length = bytes[payloadStart + 4] | (bytes[payloadStart + 5] << 8)
                                 | (bytes[payloadStart + 6] << 16) | ((std::uint32_t) bytes[payloadStart + 7] << 24);
    const size_t blockEnd = payloadStart + 8 + length + 1;

    if (blockEnd > stream.getSize())
        return {};

    return { bytes + payloadStart, bytes + blockEnd };
}

struct Settings
{
    const char* name;
    double sampleRate;
    float normalised[5];
};

class Vst2AgainstVst3 : public ::testing::TestWithParam<Settings>
{};
}   // namespace

TEST_P (Vst2AgainstVst3, SameAudioAndSameStateBlock)
{
    const auto settings = GetParam();

    std::string error;
    auto vst2 = Instance::create (modulePath(), error);
    ASSERT_NE (vst2, nullptr) << error;
    auto vst3 = loadBuiltPlugin (settings.sampleRate, blockSize);
    ASSERT_NE (vst3, nullptr);
    const auto parameters = tarnquillParameters (*vst3);

    for (int i = 0; i < 5; ++i)
    {
        vst2->effect().setParameter (&vst2->effect(), i, settings.normalised[i]);
        ASSERT_NE (parameters[i], nullptr) << tarnquillParameterNames[i];
        parameters[i]->setValue (settings.normalised[i]);
    }

    vst2->prepare (settings.sampleRate, blockSize);
    vst3->prepareToPlay (settings.sampleRate, blockSize);

    // JUCE's VST3 host reads the latency while it prepares, before the plug-in's activation reports it;
    // a second preparation picks it up (and starts the chain afresh, as the VST2 side did).
    vst3->releaseResources();
    vst3->prepareToPlay (settings.sampleRate, blockSize);
    EXPECT_EQ (vst2->effect().initialDelay, vst3->getLatencySamples());

    const auto input = stereoNoise ((int) settings.sampleRate / 2, 21);
    std::vector<std::vector<float>> vst2Output;
    vst2->process (input, vst2Output, blockSize);
    const auto vst3Output = processVst3 (*vst3, input);

    EXPECT_EQ (vst2Output, vst3Output);

    const auto chunk = vst2->chunk (false);
    EXPECT_FALSE (chunk.empty());
    EXPECT_EQ (chunk, vst3StateBlock (*vst3));

    vst3->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Rates, Vst2AgainstVst3,
                          ::testing::Values (Settings { "Defaults44100", 44100.0, { 0.5f, 15.0f / 63.0f, 0.0f, 0.5f, 0.5f } },
                                             Settings { "Defaults48000", 48000.0, { 0.5f, 15.0f / 63.0f, 0.0f, 0.5f, 0.5f } },
                                             Settings { "Turned44100", 44100.0, { 0.8f, 0.3f, 0.4f, 0.7f, 0.2f } },
                                             Settings { "Extremes48000", 48000.0, { 0.1f, 1.0f, 0.9f, 0.0f, 1.0f } }),
                          [] (const ::testing::TestParamInfo<Settings>& row) { return std::string (row.param.name); });
