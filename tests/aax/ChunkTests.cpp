// The state as the AAX host saves and loads it: one chunk "juce" holding the processor's block.

#include "AAXTestHost.h"
#include "EngineHarness.h"

#include <string>

namespace
{
TqAAXResult loadChunk (HostedInstance& hosted, const std::vector<uint8_t>& data)
{
    return hosted.factory->setChunk (hosted.instance, TQAAX_CHUNK_ID_JUCE, data.data(), (uint32_t) data.size());
}

std::vector<double> allParameters (const HostedInstance& hosted)
{
    std::vector<double> values;

    // Reads parameter indices 0 to 4, the five these tests use.
    for (int i = 0; i < 5; ++i)
        values.push_back (hosted.parameter (i));

    return values;
}

// After a load the host is told every parameter's value, in index order, last of all.
void expectHostToldEveryParameter (const HostedInstance& hosted)
{
    const auto& changes = hosted.host->parameterChanges;
    ASSERT_GE (changes.size(), 5u);

    for (int i = 0; i < 5; ++i)
    {
        // These are the last five recorded changes. For example, with 7 recorded, entries 2 to 6
        // must carry indices 0 to 4.
        const auto& change = changes[changes.size() - 5 + (size_t) i];
        EXPECT_EQ (change.index, i);
        // Each reported value must equal what the instance now answers for that index.
        EXPECT_EQ (change.value, hosted.parameter (i)) << "parameter " << i;
    }
}
}

using AAXChunks = AAXHostTest;

TEST_F (AAXChunks, TheOnlyChunkIsJuce)
{
    auto hosted = createInstance (stereoID);
    const auto& f = *hosted.factory;
    uint32_t id = 0;

    EXPECT_EQ (f.getNumChunks (hosted.instance), 1);
    EXPECT_EQ (f.getChunkID (hosted.instance, 0, &id), TQAAX_SUCCESS);
    // The instance must report exactly one chunk, and index 1 is already out of range.
    EXPECT_EQ (id, 0x6A756365u);   // "juce"
    EXPECT_EQ (f.getChunkID (hosted.instance, 1, &id), TQAAX_ERROR_INDEX_OUT_OF_RANGE);

    const uint32_t otherID = 0x656C636Bu;
    uint32_t size = 0;
    uint8_t byte = 0;
    // Any ID other than the juce chunk's is refused alike for size, read and write.
    EXPECT_EQ (f.getChunkSize (hosted.instance, otherID, &size), TQAAX_ERROR_UNKNOWN_ID);
    EXPECT_EQ (f.getChunk (hosted.instance, otherID, &byte, 1, &size), TQAAX_ERROR_UNKNOWN_ID);
    EXPECT_EQ (f.setChunk (hosted.instance, otherID, &byte, 1), TQAAX_ERROR_UNKNOWN_ID);
}

TEST_F (AAXChunks, ChunkIsTheProcessorsStateBlock)
{
    auto hosted = createInstance (stereoID);
    // A fresh instance's chunk must equal a default EngineHarness state, byte for byte.
    EXPECT_EQ (hosted.chunk(), EngineHarness().state());
}

TEST_F (AAXChunks, RoundTripRestoresEveryParameterAndTellsTheHost)
{
    auto saved = createInstance (stereoID);
    const double values[] { 0.75, 6.0 / 63.0, 0.25, 1.0, 0.0 };

    // All five parameters are set before saving, so the restore is checked for each one.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ (saved.factory->setParameterNormalised (saved.instance, i, values[i]), TQAAX_SUCCESS);

    const auto chunk = saved.chunk();

    // Loading into a mono instance shows that the chunk does not depend on the layout of the
    // instance that saved it.
    auto loaded = createInstance (monoID);
    ASSERT_EQ (loadChunk (loaded, chunk), TQAAX_SUCCESS);

    const auto restored = allParameters (loaded);

    // Values are compared within 1e-6, not exactly.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR (restored[(size_t) i], values[i], 1.0e-6) << "parameter " << i;

    // Saving again after a load must yield the same bytes.
    EXPECT_EQ (loaded.chunk(), chunk);
    expectHostToldEveryParameter (loaded);
}

TEST_F (AAXChunks, BlocksThePluginDoesNotRecogniseChangeNothing)
{
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> blocks {
        { "empty", {} },
        { "eight bytes", { 0x56, 0x43, 0x32, 0x21, 0x46, 0x00, 0x00, 0x00 } },
        { "wrong magic", { 0x57, 0x43, 0x32, 0x21, 0x04, 0x00, 0x00, 0x00, '<', 'A', '/', '>', 0 } },
        { "not xml", { 0x56, 0x43, 0x32, 0x21, 0x04, 0x00, 0x00, 0x00, 'x', 'y', 'z', '!', 0 } },
        { "random bytes", { 0xDE, 0xAD, 0xBE, 0xEF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4, 5, 6 } },
    };

    // Each block must be accepted with success, yet leave every parameter as it was.
    for (const auto& [name, block] : blocks)
    {
        SCOPED_TRACE (name);
        auto hosted = createInstance (stereoID);
        // Moving parameter 0 off its default means a load that reset values would be caught.
        ASSERT_EQ (hosted.factory->setParameterNormalised (hosted.instance, 0, 0.25), TQAAX_SUCCESS);
        const auto before = allParameters (hosted);

        EXPECT_EQ (loadChunk (hosted, block), TQAAX_SUCCESS);
        EXPECT_EQ (allParameters (hosted), before);
        // Even an unrecognised block ends with the host being told all five values.
        expectHostToldEveryParameter (hosted);
    }
}

TEST_F (AAXChunks, SmallBufferGetsTheSizeItNeeds)
{
    auto hosted = createInstance (stereoID);
    const auto& f = *hosted.factory;
    const auto expected = hosted.chunk();
    ASSERT_GT (expected.size(), 1u);

    // The buffer is filled with 0xAB so any write into it would show.
    std::vector<uint8_t> small (expected.size() - 1, 0xAB);
    uint32_t size = 0;
    EXPECT_EQ (f.getChunk (hosted.instance, TQAAX_CHUNK_ID_JUCE, small.data(), (uint32_t) small.size(), &size),
               TQAAX_ERROR_BUFFER_TOO_SMALL);
    // The failed call still reports the size needed, so a host can retry with a larger buffer.
    EXPECT_EQ (size, expected.size());
    EXPECT_EQ (small, std::vector<uint8_t> (expected.size() - 1, 0xAB));

    // A null buffer of size 0 is the same too-small case.
    EXPECT_EQ (f.getChunk (hosted.instance, TQAAX_CHUNK_ID_JUCE, nullptr, 0, &size), TQAAX_ERROR_BUFFER_TOO_SMALL);
    // A null pointer with a nonzero size is refused as a null argument rather than read.
    EXPECT_EQ (f.setChunk (hosted.instance, TQAAX_CHUNK_ID_JUCE, nullptr, 10), TQAAX_ERROR_NULL_ARGUMENT);
}
