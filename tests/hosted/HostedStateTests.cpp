/*
 * Checks the plug-in's component state as a VST3 host sees it: the byte layout of the default
 * state, a round trip of every parameter into a second instance, and what a load does with a block
 * altered after saving. componentState unpacks the component bytes from the host state,
 * setComponentState packs edited bytes back the same way, and the small readers here take
 * big-endian fields and the processor block at fixed offsets after the 176-byte header.
 */
#include "HostedPlugin.h"

#include <cstring>
#include <string>

using namespace tarnquill;

namespace
{
// 16 bytes of JUCE header plus 160 of bank header, so the processor block starts at byte 176.
constexpr size_t headerSize = componentHeaderSize;

// Inverse of componentState: base64 under an IComponent child of a VST3PluginState element, sent
// as binary XML through setStateInformation, so edited bytes reach the processor by the path a
// host's saved state takes.
void setComponentState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& component)
{
    juce::XmlElement xml ("VST3PluginState");
    xml.createNewChildElement ("IComponent")->addTextElement (component.toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (xml, hostState);
    plugin.setStateInformation (hostState.getData(), (int) hostState.getSize());
}

// Fields in the header are big-endian; offset + 4 must stay within the block.
juce::uint32 bigEndianAt (const juce::MemoryBlock& block, size_t offset)
{
    return juce::ByteOrder::bigEndianInt (static_cast<const char*> (block.getData()) + offset);
}

// Packs a four-letter code in the same byte order, so it compares equal to a field read by
// bigEndianAt.
juce::uint32 fourCharacters (const char* code)
{
    return juce::ByteOrder::bigEndianInt (code);
}

// The component must hold at least headerSize + length bytes.
std::string payloadOf (const juce::MemoryBlock& component, size_t length)
{
    return std::string (static_cast<const char*> (component.getData()) + headerSize, length);
}

// 79 bytes: 8 leading bytes, 70 characters of XML holding the five defaults, and a NUL; the
// out-of-range test edits exactly those 70 characters.
const std::string defaultBlock = std::string ("\x56\x43\x32\x21\x46\x00\x00\x00", 8)
                                 + "<TARNQUILL_XML Tooth=\"0\" Cage=\"16\" Aether=\"455\" Focus=\"1\" Aspect=\"1\"/>"
                                 + std::string (1, '\0');
}

TEST (HostedState, DefaultStateCarriesThe79ByteBlockInJucesFraming)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);
    const auto component = componentState (*plugin);
    // Strictly greater: JUCE's private data follows the block, so the block is compared only as a
    // prefix.
    ASSERT_GT (component.getSize(), headerSize + defaultBlock.size());

    EXPECT_EQ (bigEndianAt (component, 0), fourCharacters ("VstW"));
    EXPECT_EQ (bigEndianAt (component, 4), 8u);
    EXPECT_EQ (bigEndianAt (component, 8), 1u);
    EXPECT_EQ (bigEndianAt (component, 12), 0u);   // not bypassed
    EXPECT_EQ (bigEndianAt (component, 16), fourCharacters ("CcnK"));
    EXPECT_EQ (bigEndianAt (component, 24), fourCharacters ("FBCh"));
    EXPECT_EQ (bigEndianAt (component, 32), fourCharacters ("TRNQ"));
    EXPECT_EQ (bigEndianAt (component, 36), 0x10000u);

    // The payload size is the header's last field, at 172; the bank size at 20 leaves out its own
    // magic and size fields, 160 - 8 = 152, so a payload of 300 bytes reads 452 there.
    const auto payloadSize = bigEndianAt (component, 16 + 156);
    EXPECT_EQ (bigEndianAt (component, 20), payloadSize + 152);
    EXPECT_EQ (component.getSize(), headerSize + payloadSize);
    EXPECT_EQ (payloadOf (component, defaultBlock.size()), defaultBlock);
}

TEST (HostedState, StateRestoresEveryParameterInAnotherInstance)
{
    auto source = loadBuiltPlugin();
    auto target = loadBuiltPlugin();
    ASSERT_NE (source, nullptr);
    ASSERT_NE (target, nullptr);

    const char* texts[] = { "-33.3", "7", "4321.25", "0.3", "1.99" };
    const auto sourceParameters = tarnquillParameters (*source);
    for (int i = 0; i < 5; ++i)
        PluginHosting::setFromText (*sourceParameters[i], texts[i]);

    juce::MemoryBlock state;
    source->getStateInformation (state);
    target->setStateInformation (state.getData(), (int) state.getSize());

    const auto targetParameters = tarnquillParameters (*target);
    for (int i = 0; i < 5; ++i)
    {
        // Exact float equality: the state must carry the normalised values without loss.
        EXPECT_EQ (targetParameters[i]->getValue(), sourceParameters[i]->getValue()) << texts[i];
        EXPECT_EQ (targetParameters[i]->getCurrentValueAsText(), sourceParameters[i]->getCurrentValueAsText());
    }

    const auto restored = componentState (*target);
    const auto original = componentState (*source);
    // Saving the restored instance must give the same bytes as the source.
    EXPECT_EQ (restored, original);
}

// Damaged blocks that reach the processor through the VST3 interface are ignored, and stored values
// outside a range are confined to it.
TEST (HostedState, DamagedOrOutOfRangeBlocksAreHandledSafely)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);
    const auto original = componentState (*plugin);
    const auto parameters = tarnquillParameters (*plugin);
    // Cage moves off its default 16 after the defaults were captured, so a damaged block that got
    // applied would show as Cage leaving 9.
    PluginHosting::setFromText (*parameters[1], "9");

    auto wrongMagic = original;
    static_cast<char*> (wrongMagic.getData())[headerSize] = 'X';
    setComponentState (*plugin, wrongMagic);
    EXPECT_EQ (parameters[1]->getCurrentValueAsText(), "9.00");

    auto zeroLength = original;
    // Zeroes the byte at offset 4 of the processor block.
    static_cast<char*> (zeroLength.getData())[headerSize + 4] = 0;
    setComponentState (*plugin, zeroLength);
    EXPECT_EQ (parameters[1]->getCurrentValueAsText(), "9.00");

    // Same length, so the framing stays valid: Cage="99" and Aether="0" in place of the defaults.
    auto outOfRange = original;
    // Both replacements keep their length (9 and 12 characters, Aether padded with spaces), so no
    // size field changes.
    auto* text = static_cast<char*> (outOfRange.getData()) + headerSize + 8;
    std::string edited (text, 70);
    edited.replace (edited.find ("Cage=\"16\""), 9, "Cage=\"99\"");
    edited.replace (edited.find ("Aether=\"455\""), 12, "Aether=\"0  \"");
    std::memcpy (text, edited.data(), 70);
    setComponentState (*plugin, outOfRange);
    // This load is accepted: Cage goes from 9 to the stored 99, confined to its range.
    EXPECT_EQ (parameters[1]->getCurrentValueAsText(), "64.00");
    EXPECT_EQ (parameters[2]->getCurrentValueAsText(), "455.00");
    // Tooth was untouched and reads its stored 0, so the rest of the block was applied too.
    EXPECT_EQ (parameters[0]->getCurrentValueAsText(), "0.00");
}
