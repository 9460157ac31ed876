// The chunk, for a bank and for a single program alike, is the processor's state block unchanged.
#include "Vst2Fixture.h"

#include <cstring>

using namespace vst2host;

namespace
{
// Builds the block the module is expected to hand over: four marker bytes, the XML's length as
// four bytes with the least significant first, the XML text, then a terminating zero that the
// length does not count. A 70-character XML gives 70, 0, 0, 0 as the length bytes and 79 bytes in
// all.
std::vector<std::uint8_t> stateBlock (const std::string& xml)
{
    std::vector<std::uint8_t> block = { 0x56, 0x43, 0x32, 0x21 };
    const auto length = (std::uint32_t) xml.size();

    for (int i = 0; i < 4; ++i)
        block.push_back ((std::uint8_t) (length >> (8 * i)));

    block.insert (block.end(), xml.begin(), xml.end());
    block.push_back (0);
    return block;
}

// Reads all numParams values through the effect's own getParameter, so two instances can be
// compared value by value.
std::vector<float> parameterValues (AEffect& fx)
{
    std::vector<float> values;

    for (int i = 0; i < fx.numParams; ++i)
        values.push_back (fx.getParameter (&fx, i));

    return values;
}
}   // namespace

TEST_F (Vst2Test, ANewInstanceHandsOverTheDefaultStateBlock)
{
    // The XML here is 70 characters, so the block is 4 + 4 + 70 + 1 = 79 bytes.
    const auto expected = stateBlock (R"(<TARNQUILL_XML Tooth="0" Cage="16" Aether="455" Focus="1" Aspect="1"/>)");
    ASSERT_EQ (expected.size(), 79u);

    EXPECT_EQ (instance->chunk (false), expected);
    EXPECT_EQ (instance->chunk (true), expected);
}

TEST_F (Vst2Test, BankAndProgramChunksAreTheSameBlock)
{
    fx().setParameter (&fx(), 0, 0.75f);
    fx().setParameter (&fx(), 1, 0.0f);
    fx().setParameter (&fx(), 2, 1.0f);

    const auto bank = instance->chunk (false);
    EXPECT_EQ (instance->chunk (true), bank);
    // The normalised values set above appear in the XML as the processor's own values; for
    // example, 0.75 for Tooth is written as 67.5.
    EXPECT_EQ (bank, stateBlock (R"(<TARNQUILL_XML Tooth="67.5" Cage="1" Aether="8008" Focus="1" Aspect="1"/>)"));
}

TEST_F (Vst2Test, ChunkRestoresEveryParameterInAnotherInstance)
{
    const float values[] = { 0.125f, 0.5f, 0.75f, 0.25f, 1.0f };

    for (int i = 0; i < 5; ++i)
        fx().setParameter (&fx(), i, values[i]);

    const auto saved = instance->chunk (false);

    // A fresh instance is loaded once as a bank and once as a program. Saving it again must then
    // give back the same bytes.
    for (bool programOnly : { false, true })
    {
        std::string error;
        auto other = Instance::create (modulePath(), error);
        ASSERT_NE (other, nullptr) << error;

        other->setChunk (saved, programOnly);
        EXPECT_EQ (parameterValues (other->effect()), parameterValues (fx())) << programOnly;
        EXPECT_EQ (other->chunk (false), saved) << programOnly;
    }
}

TEST_F (Vst2Test, HostileChunksChangeNothing)
{
    fx().setParameter (&fx(), 0, 0.75f);
    const auto before = parameterValues (fx());
    const auto valid = instance->chunk (false);

    // Each variant breaks one part of a valid block. The first marker byte is flipped, the length
    // is zeroed, or 0x80 goes in the length's most significant byte, making it negative when read
    // as signed. Beyond those: another root tag, text that is not XML, and 4096 bytes of 0xFF.
    auto wrongMagic = valid;
    wrongMagic[0] ^= 0xFF;
    auto zeroLength = valid;
    std::memset (zeroLength.data() + 4, 0, 4);
    auto negativeLength = valid;
    negativeLength[7] = 0x80;
    auto otherTag = stateBlock (R"(<OTHER_XML Tooth="1" Cage="2" Aether="500" Focus="0" Aspect="0"/>)");
    auto notXml = stateBlock ("Tooth=1 Cage=2");

    const std::vector<std::vector<std::uint8_t>> hostile = {
        {},
        std::vector<std::uint8_t> (valid.begin(), valid.begin() + 8),
        wrongMagic,
        zeroLength,
        negativeLength,
        otherTag,
        notXml,
        std::vector<std::uint8_t> (4096, 0xFF),
    };

    for (size_t i = 0; i < hostile.size(); ++i)
    {
        instance->setChunk (hostile[i], false);
        EXPECT_EQ (parameterValues (fx()), before) << "chunk " << i;
    }

    // A length of 100 with a null pointer must also be ignored.
    instance->dispatch (effSetChunk, 0, 100, nullptr);
    EXPECT_EQ (parameterValues (fx()), before);
}

TEST_F (Vst2Test, LoadingAChunkTellsTheHostOfEachChangedParameter)
{
    const auto defaults = instance->chunk (false);
    const auto changed = stateBlock (R"(<TARNQUILL_XML Tooth="67.5" Cage="1" Aether="455" Focus="1" Aspect="2"/>)");

    hostLog().reset();
    instance->setChunk (changed, false);
    // Tooth, Cage and Aspect differ from the defaults while Aether and Focus match, so three
    // notifications are expected.
    EXPECT_EQ (hostLog().count (audioMasterAutomate), 3);

    hostLog().reset();
    instance->setChunk (changed, false);
    EXPECT_EQ (hostLog().count (audioMasterAutomate), 0) << "reading back the same values notifies nothing";

    // Loading the defaults as a program chunk also returns the instance to its starting state.
    instance->setChunk (defaults, true);
    EXPECT_EQ (instance->chunk (false), defaults);
}
