// Audio through the module: the same samples as the processor linked directly, for the same input,
// parameters, preparation and block sequence.

#include "AAXTestHost.h"
#include "EngineHarness.h"
#include "UniformNoise.h"

#include <cmath>
#include <string>

namespace
{
using Audio = std::vector<std::vector<float>>;

// One call into the module: its length in samples, and whether the host marks that block as
// bypassed.
struct Block
{
    int length;
    bool bypassed = false;
};

// One scenario drives both runReference and runModule, so any difference in output comes from the
// module layer. plugInID picks the module's component, preparedBlockSize is the size of the host's
// first prepare, and inPlace makes the input and output pointers the same.
struct ProcessingCase
{
    const char* name;
    uint32_t plugInID;
    int numChannels;
    double sampleRate;
    int preparedBlockSize;
    bool inPlace;
    std::vector<Block> blocks;
};

// gtest prints parameter values in failure messages through PrintTo; printing only the name keeps
// those messages short.
void PrintTo (const ProcessingCase& c, std::ostream* os) { *os << c.name; }

// For example, repeat (3, { 512 }) gives three unbypassed 512-sample blocks.
std::vector<Block> repeat (int count, Block block)
{
    return std::vector<Block> ((size_t) count, block);
}

// Joins the lists in the given order. The cases use it to build sequences such as full blocks,
// then odd sizes, then full blocks again.
std::vector<Block> concat (std::initializer_list<std::vector<Block>> parts)
{
    std::vector<Block> all;

    for (const auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());

    return all;
}

// The sum sets the input length; StereoSeparateBuffers gives 24 × 512 = 12288 samples.
int totalLength (const std::vector<Block>& blocks)
{
    int total = 0;

    for (const auto& block : blocks)
        total += block.length;

    return total;
}

// Noise and a tone, different in each channel.
Audio makeInput (int numChannels, int numSamples)
{
    // Called with fixed arguments, so every run and both paths get the same input.
    auto audio = uniformNoise (numChannels, numSamples, 0.25f, 1234);

    // The tone's step grows with ch + 1, so each channel differs; a swapped or duplicated channel
    // would show up in the comparison.
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            audio[(size_t) ch][(size_t) i] += 0.5f * std::sin (0.031f * (float) (i * (ch + 1)));

    return audio;
}

// Normalised values away from the defaults, so that every part of the chain does something.
const float parameterValues[] { 0.8f, 0.3f, 0.6f, 0.25f, 0.7f };

// Processes a copy of the input in place, block by block, and returns the processor's latency
// through the out parameter.
Audio runReference (const ProcessingCase& c, const Audio& input, int& latency)
{
    EngineHarness reference;

    for (int i = 0; i < (int) std::size (parameterValues); ++i)
        reference.setParameter (i, parameterValues[i]);

    // As the module does: prepared by the host, then again for a block longer than any before.
    int preparedSize = c.preparedBlockSize;
    reference.prepare (c.sampleRate, preparedSize, c.numChannels);

    Audio audio = input;
    int offset = 0;

    for (const auto& block : c.blocks)
    {
        // Re-prepares only when a block is longer than any size prepared so far. In
        // LongerBlockPreparesAgain, with 256 prepared, the first 1024 block re-prepares at 1024
        // and the later 128 blocks do not.
        if (block.length > preparedSize)
            reference.prepare (c.sampleRate, preparedSize = block.length, c.numChannels);

        // Processes the block's range of the copy in place, starting at the running offset.
        auto slice = bufferOver (audio, offset, block.length);
        juce::MidiBuffer midi;

        if (block.bypassed)
            reference.processor->processBlockBypassed (slice, midi);
        else
            reference.processor->processBlock (slice, midi);

        offset += block.length;
    }

    // Read after every block, and so after the last re-preparation, to match the host's last
    // reported latency.
    latency = reference.processor->getLatencySamples();
    return audio;
}

// Parameters are set before prepare, in the same order as runReference.
Audio runModule (HostedInstance& hosted, const ProcessingCase& c, const Audio& input)
{
    const auto& f = *hosted.factory;

    for (int i = 0; i < (int) std::size (parameterValues); ++i)
        EXPECT_EQ (f.setParameterNormalised (hosted.instance, i, parameterValues[i]), TQAAX_SUCCESS);

    EXPECT_EQ (f.prepare (hosted.instance, c.sampleRate, c.preparedBlockSize), TQAAX_SUCCESS);

    // For separate buffers, the output starts filled with 99.0, so a sample the module never
    // writes shows as 99 instead of matching by chance.
    Audio output = c.inPlace ? input : Audio (input.size(), std::vector<float> (input[0].size(), 99.0f));
    int offset = 0;

    for (const auto& block : c.blocks)
    {
        std::vector<const float*> ins;
        std::vector<float*> outs;

        for (size_t ch = 0; ch < input.size(); ++ch)
        {
            outs.push_back (output[ch].data() + offset);
            // In place, the input pointer is the output pointer; that output started as a copy of
            // the input.
            ins.push_back (c.inPlace ? outs.back() : input[ch].data() + offset);
        }

        // Bypass is set on every block, including false ones, so leaving bypass is exercised as
        // well as entering it.
        EXPECT_EQ (f.setBypass (hosted.instance, block.bypassed ? 1 : 0), TQAAX_SUCCESS);
        EXPECT_EQ (f.process (hosted.instance, ins.data(), outs.data(), block.length), TQAAX_SUCCESS);
        offset += block.length;
    }

    return output;
}

// The cases cover separate buffers, in-place mono with uneven blocks down to a single sample, a
// block longer than the prepared size, and four bypassed blocks between two runs of twelve.
const ProcessingCase processingCases[] {
    { "StereoSeparateBuffers", 0x6A636363, 2, 44100.0, 512, false, repeat (24, { 512 }) },
    { "MonoInPlaceUnevenBlocks", 0x6A636262, 1, 48000.0, 512, true,
      concat ({ repeat (8, { 512 }), { { 1 }, { 300 }, { 511 }, { 64 } }, repeat (12, { 512 }) }) },
    { "LongerBlockPreparesAgain", 0x6A636363, 2, 44100.0, 256, false,
      concat ({ repeat (8, { 256 }), repeat (10, { 1024 }), repeat (4, { 128 }) }) },
    { "BypassInTheMiddle", 0x6A636363, 2, 96000.0, 512, false,
      concat ({ repeat (12, { 512 }), repeat (4, { 512, true }), repeat (12, { 512 }) }) },
};

class AAXProcessing : public AAXHostTest,
                      public ::testing::WithParamInterface<ProcessingCase>
{};
}

TEST_P (AAXProcessing, OutputEqualsTheProcessorsOwn)
{
    const auto& c = GetParam();
    const auto input = makeInput (c.numChannels, totalLength (c.blocks));

    int referenceLatency = -1;
    const auto expected = runReference (c, input, referenceLatency);

    // If the processor left the signal unchanged, a module that only copied its input would also
    // pass, so the test stops here.
    ASSERT_NE (expected, input) << "the processor left the signal as it was: nothing to compare";

    auto hosted = createInstance (c.plugInID);
    ASSERT_NE (hosted.instance, nullptr);
    const auto actual = runModule (hosted, c, input);

    for (int ch = 0; ch < c.numChannels; ++ch)
    {
        const auto& e = expected[(size_t) ch];
        const auto& a = actual[(size_t) ch];
        // The first differing sample per channel is found with exact float equality; no tolerance
        // is allowed.
        const auto mismatch = std::mismatch (e.begin(), e.end(), a.begin());

        EXPECT_TRUE (mismatch.first == e.end())
            << "channel " << ch << " differs first at sample " << (mismatch.first - e.begin())
            << ": expected " << *mismatch.first << ", got " << *mismatch.second;
    }

    // The host hears the latency after the preparation (and again after any re-preparation).
    ASSERT_FALSE (hosted.host->latencies.empty());
    // Only the last latency the host heard is compared, since re-preparation can report more than
    // one.
    EXPECT_EQ (hosted.host->latencies.back(), referenceLatency);
}

// The name generator uses each case's name, so results appear as
// Cases/AAXProcessing.OutputEqualsTheProcessorsOwn/<name>.
INSTANTIATE_TEST_SUITE_P (Cases, AAXProcessing, ::testing::ValuesIn (processingCases),
                          [] (const ::testing::TestParamInfo<ProcessingCase>& test) { return std::string (test.param.name); });

using AAXAudioCalls = AAXHostTest;

// Parameter 0 is moved to 0.9 so that unbypassed processing would change the signal. Bypass must
// read 0 at first and 1 after setting it, and the bypassed block's output must equal its input
// exactly.
TEST_F (AAXAudioCalls, BypassedBlockLeavesTheInputUnchanged)
{
    auto hosted = createInstance (stereoID);
    const auto& f = *hosted.factory;
    ASSERT_EQ (f.prepare (hosted.instance, 44100.0, 256), TQAAX_SUCCESS);
    ASSERT_EQ (f.setParameterNormalised (hosted.instance, 0, 0.9), TQAAX_SUCCESS);

    int32_t bypassed = -1;
    EXPECT_EQ (f.getBypass (hosted.instance, &bypassed), TQAAX_SUCCESS);
    EXPECT_EQ (bypassed, 0);
    ASSERT_EQ (f.setBypass (hosted.instance, 1), TQAAX_SUCCESS);
    EXPECT_EQ (f.getBypass (hosted.instance, &bypassed), TQAAX_SUCCESS);
    EXPECT_EQ (bypassed, 1);

    const auto input = makeInput (2, 256);
    Audio output (2, std::vector<float> (256, 0.0f));
    const float* ins[] { input[0].data(), input[1].data() };
    float* outs[] { output[0].data(), output[1].data() };

    ASSERT_EQ (f.process (hosted.instance, ins, outs, 256), TQAAX_SUCCESS);
    EXPECT_EQ (output, input);
}

// Processing before prepare is refused with not-prepared. The output is also written as silence;
// here it is in place, so the 0.5 samples become 0.
TEST_F (AAXAudioCalls, BlockBeforePrepareIsSilentAndRefused)
{
    auto hosted = createInstance (monoID);
    const auto& f = *hosted.factory;

    std::vector<float> samples (64, 0.5f);
    float* channels[] { samples.data() };

    EXPECT_EQ (f.process (hosted.instance, channels, channels, 64), TQAAX_ERROR_NOT_PREPARED);
    EXPECT_EQ (samples, std::vector<float> (64, 0.0f));
}

// prepare refuses a zero or NaN rate, a zero block size and a null instance. A valid prepare
// follows, so that the later process errors come from the arguments and not from the state. A null
// output channel, a null input array and a negative length are refused; a zero-length block
// succeeds.
TEST_F (AAXAudioCalls, InvalidArgumentsAreRefused)
{
    auto hosted = createInstance (stereoID);
    const auto& f = *hosted.factory;

    EXPECT_EQ (f.prepare (hosted.instance, 0.0, 512), TQAAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (f.prepare (hosted.instance, std::nan (""), 512), TQAAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (f.prepare (hosted.instance, 44100.0, 0), TQAAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (f.prepare (nullptr, 44100.0, 512), TQAAX_ERROR_NULL_ARGUMENT);
    ASSERT_EQ (f.prepare (hosted.instance, 44100.0, 512), TQAAX_SUCCESS);

    std::vector<float> left (16), right (16);
    float* both[] { left.data(), right.data() };
    float* missingRight[] { left.data(), nullptr };

    EXPECT_EQ (f.process (hosted.instance, both, missingRight, 16), TQAAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ (f.process (hosted.instance, nullptr, both, 16), TQAAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ (f.process (hosted.instance, both, both, -1), TQAAX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ (f.process (hosted.instance, both, both, 0), TQAAX_SUCCESS);
}
