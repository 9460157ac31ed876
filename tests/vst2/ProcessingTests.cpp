// Audio through the module as a host drives it: in place or not, switched on or not.
#include "StereoNoise.h"
#include "Vst2Fixture.h"

#include <cmath>
#include <thread>

using namespace vst2host;

namespace
{
// Every instance given these five values, one per index, is set alike, so the outputs of separate
// instances can be compared exactly.
void setNonDefaultParameters (AEffect& fx)
{
    const float values[] = { 0.8f, 0.3f, 0.4f, 0.7f, 0.2f };

    for (int i = 0; i < 5; ++i)
        fx.setParameter (&fx, i, values[i]);
}

// Stops at the first NaN or infinity in any channel.
bool allFinite (const std::vector<std::vector<float>>& signal)
{
    for (const auto& channel : signal)
        for (float sample : channel)
            if (! std::isfinite (sample))
                return false;

    return true;
}
}   // namespace

TEST_F (Vst2Test, ProcessesAtBothRatesAndReportsTheLatency)
{
    // A fresh instance per rate, so that each rate is prepared on a clean instance.
    for (double rate : { 44100.0, 48000.0 })
    {
        std::string error;
        auto other = Instance::create (modulePath(), error);
        ASSERT_NE (other, nullptr) << error;

        setNonDefaultParameters (other->effect());
        other->prepare (rate, 512);
        EXPECT_GT (other->effect().initialDelay, 0) << rate;

        // Half a second at each rate: 22050 samples at 44100 and 24000 at 48000.
        const auto input = stereoNoise ((int) rate / 2, 7);
        std::vector<std::vector<float>> output;
        other->process (input, output, 512);

        EXPECT_TRUE (allFinite (output)) << rate;
        EXPECT_NE (output, input) << rate;
    }
}

// Compares separate input and output buffers against one shared buffer, using two instances set
// the same way.
TEST_F (Vst2Test, InPlaceProcessingGivesTheSameOutput)
{
    const auto input = stereoNoise (20000, 3);

    setNonDefaultParameters (fx());
    instance->prepare (48000.0, 480);
    std::vector<std::vector<float>> separate;
    instance->process (input, separate, 480);

    std::string error;
    auto other = Instance::create (modulePath(), error);
    ASSERT_NE (other, nullptr) << error;
    setNonDefaultParameters (other->effect());
    other->prepare (48000.0, 480);

    auto buffer = input;
    auto& fx2 = other->effect();

    // The same pointers go in as input and output. With 20000 samples this makes 41 full blocks of
    // 480 and a last block of 320.
    for (int start = 0; start < (int) buffer[0].size(); start += 480)
    {
        const int length = std::min (480, (int) buffer[0].size() - start);
        float* channels[] = { buffer[0].data() + start, buffer[1].data() + start };
        fx2.processReplacing (&fx2, channels, channels, length);
    }

    // Exact equality holds because the settings, the input and the block sizes all match.
    EXPECT_EQ (buffer, separate);
}

TEST_F (Vst2Test, ProcessingBeforeSwitchingOnPreparesOnTheFirstBlock)
{
    const auto input = stereoNoise (8000, 11);

    instance->prepare (44100.0, 256);
    std::vector<std::vector<float>> expected;
    instance->process (input, expected, 256);

    std::string error;
    auto other = Instance::create (modulePath(), error);
    ASSERT_NE (other, nullptr) << error;
    // The sample rate travels in the dispatcher's float argument. This instance is never switched
    // on before processing.
    other->dispatch (effSetSampleRate, 0, 0, nullptr, 44100.0f);
    other->dispatch (effSetBlockSize, 0, 256);

    std::vector<std::vector<float>> output;
    other->process (input, output, 256);
    // Matching the prepared instance's output shows that the first block prepared it.
    EXPECT_EQ (output, expected);
}

TEST_F (Vst2Test, HostBypassPassesTheInputThrough)
{
    const auto input = stereoNoise (4096, 5);
    setNonDefaultParameters (fx());
    instance->prepare (48000.0, 512);

    // A return of 1 means the module accepted the bypass; the output must then equal the input
    // sample for sample.
    EXPECT_EQ (instance->dispatch (effSetBypassOpcode, 0, 1), 1);
    std::vector<std::vector<float>> output;
    instance->process (input, output, 512);
    EXPECT_EQ (output, input);
}

TEST_F (Vst2Test, HostHearsOnlyStandardOperationCodes)
{
    hostLog().reset();
    instance->prepare (44100.0, 512);

    // The latency report reaches the host as "I/O changed", asynchronously on the module's message thread.
    for (int i = 0; i < 200 && hostLog().count (audioMasterIOChangedOpcode) == 0; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));

    // Up to 200 waits of 10 ms, about two seconds, are allowed for the asynchronous report to
    // arrive.
    EXPECT_GT (hostLog().count (audioMasterIOChangedOpcode), 0);

    // Any opcode of 100 or above counts as one a host could not recognise.
    for (int opcode : hostLog().opcodesSeen())
        EXPECT_LT (opcode, 100) << "the host was sent an operation code it cannot know";
}
