/*
 * Tests the processor's saved-state block. The block starts with an eight-byte header: a magic
 * word and the text length, each written lowest byte first. After the header come the XML text and
 * a trailing zero byte. The tests check the exact default block, number formatting and exact round
 * trips, and which malformed or hostile blocks are refused without changing values or notifying
 * listeners. They also check how accepted blocks load, confine or skip each value. StateFixture
 * moves every parameter away from its default and counts listener notifications, so both a load
 * and its absence are visible.
 */
#include "EngineHarness.h"
#include "SavedState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

using namespace tarnquill;

namespace
{
// 70 bytes of text, so the framed block is 8 + 70 + 1 = 79 bytes.
const std::string defaultText = "<TARNQUILL_XML Tooth=\"0\" Cage=\"16\" Aether=\"455\" Focus=\"1\" Aspect=\"1\"/>";

// A state block framed as the processor frames it, with a chosen length field and optional zero byte.
std::string frame (const std::string& text, juce::uint32 lengthField, bool zeroByte = true, juce::uint32 magic = 0x21324356)
{
    // Writes the magic word and the length field, four bytes each and lowest byte first, so a
    // block with 0x21324356 begins with 0x56.
    std::string block;
    for (auto word : { magic, lengthField })
        for (int i = 0; i < 4; ++i)
            block += (char) ((word >> (8 * i)) & 0xff);
    block += text;
    if (zeroByte)
        block += '\0';
    return block;
}

// The length field counts the text without its zero byte, e.g. 70 for defaultText.
std::string frame (const std::string& text) { return frame (text, (juce::uint32) text.size()); }

struct Values
{
    float tooth, cage, aether, focus, aspect;
};

Values valuesOf (const TarnquillAudioProcessor& processor)
{
    return { processor.toothParam->get(), processor.cageParam->get(), processor.aetherParam->get(),
             processor.focusParam->get(), processor.aspectParam->get() };
}

void expectValues (const TarnquillAudioProcessor& processor, const Values& expected)
{
    const auto actual = valuesOf (processor);
    EXPECT_EQ (actual.tooth, expected.tooth);
    EXPECT_EQ (actual.cage, expected.cage);
    EXPECT_EQ (actual.aether, expected.aether);
    EXPECT_EQ (actual.focus, expected.focus);
    EXPECT_EQ (actual.aspect, expected.aspect);
}

// Counts the change notifications that a format wrapper would pass on to its host.
struct NotificationCounter : juce::AudioProcessorListener
{
    int count = 0;
    // Each parameter change raises the count; processor-level changes are not counted.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++count; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

// A processor away from its defaults, so that both loading and ignoring a block show.
struct StateFixture : ::testing::Test
{
    TarnquillAudioProcessor processor;
    NotificationCounter notifications;
    // Values that pass through their normalised form unchanged.
    const Values start { 135.0f, 9.0f, 8008.0f, 0.5f, 1.5f };

    // The start values are assigned before the listener is added, so the fixture's own changes
    // never reach the count; table tests call SetUp again per row to restore them.
    void SetUp() override
    {
        *processor.toothParam = start.tooth;
        *processor.cageParam = start.cage;
        *processor.aetherParam = start.aether;
        *processor.focusParam = start.focus;
        *processor.aspectParam = start.aspect;
        processor.addListener (&notifications);
    }

    void TearDown() override { processor.removeListener (&notifications); }

    void load (const std::string& block) { processor.setStateInformation (block.data(), (int) block.size()); }
};
}

TEST (SavedState, NewProcessorWritesThe79ByteDefaultBlock)
{
    TarnquillAudioProcessor processor;
    juce::MemoryBlock block;
    // The 21 stale bytes must not survive: a size of exactly 79 shows the block is replaced, not
    // appended to.
    block.append ("left over from before", 21);
    processor.getStateInformation (block);

    const std::string expected = frame (defaultText);
    ASSERT_EQ (block.getSize(), 79u);
    EXPECT_EQ (std::string (static_cast<const char*> (block.getData()), block.getSize()), expected);
    // Byte 0 is the magic word's lowest byte; byte 4 is 0x46 = 70, the text length, lowest byte
    // first.
    EXPECT_EQ ((unsigned char) expected[0], 0x56);
    EXPECT_EQ ((unsigned char) expected[4], 0x46);
}

TEST (SavedState, NumbersUseGeneralNotationWithTwentySignificantDigits)
{
    const std::pair<double, const char*> cases[] = {
        { 0.0, "0" },
        { 16.0, "16" },
        { 455.0, "455" },
        { -135.0, "-135" },
        { 12.5, "12.5" },
        { (double) 0.3f, "0.30000001192092895508" },
        { (double) 33.3f, "33.299999237060546875" },
        { (double) 0.00001f, "9.9999997473787516356e-06" },
        { 3.0000152587890625, "3.0000152587890625" },
        { 1.0e20, "1e+20" },
    };

    // Numbers print in general notation with up to 20 significant digits: integers have no point,
    // 0.3f widened to double shows all of its digits, and 1e20 takes an exponent.
    for (const auto& [value, text] : cases)
        EXPECT_EQ (SavedState::formatNumber (value), text) << value;
}

TEST_F (StateFixture, ReadingBackItsOwnBlockChangesAndNotifiesNothing)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    // Reading back its own block sets every value to what it already holds, so no listener is
    // notified.
    processor.setStateInformation (block.getData(), (int) block.getSize());
    expectValues (processor, start);
    EXPECT_EQ (notifications.count, 0);
}

TEST (SavedState, RoundTripRestoresEveryValueExactly)
{
    TarnquillAudioProcessor source;
    *source.toothParam = -33.3f;
    *source.cageParam = 16.5f;
    *source.aetherParam = 4321.25f;
    *source.focusParam = 0.3f;
    *source.aspectParam = 1.99f;

    juce::MemoryBlock block;
    source.getStateInformation (block);

    TarnquillAudioProcessor restored;
    // A fresh processor takes on every value bit for bit. Writing it out again gives an identical
    // block, so formatting and reading undo each other for these floats.
    restored.setStateInformation (block.getData(), (int) block.getSize());
    expectValues (restored, valuesOf (source));

    juce::MemoryBlock again;
    restored.getStateInformation (again);
    EXPECT_EQ (again, block);
}

TEST_F (StateFixture, RefusedBlocksChangeNothing)
{
    const std::string good = frame (defaultText);
    // The header alone, a magic word off by one, a zero length, a length with the top bit set,
    // non-XML text, another tag, empty text and an empty block must all be refused.
    const std::string cases[] = {
        good.substr (0, 8),
        frame (defaultText, 70, true, 0x21324357),
        frame (defaultText, 0),
        frame (defaultText, 0x80000000u),
        frame ("not xml at all"),
        frame ("<OTHER_XML Tooth=\"3\" Cage=\"5\"/>"),
        frame (""),
        std::string(),
    };

    for (const auto& block : cases)
        load (block);

    // A null pointer with a positive size and good data with a negative size are refused too.
    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (good.data(), -79);

    expectValues (processor, start);
    EXPECT_EQ (notifications.count, 0);
}

TEST_F (StateFixture, AcceptedBlocksLoadAsStoredOrConfined)
{
    // A missing or unreadable attribute reads as 0 and is then confined, so Focus and Aspect
    // become 0, Cage 1 and Aether 455. Leading text such as "12.5abc" and " 20" gives its number,
    // while non-finite values leave the start values in place.
    const struct
    {
        const char* description;
        std::string block;
        Values expected;
    } cases[] = {
        { "without its zero byte", frame (defaultText, 70, false), { 0.0f, 16.0f, 455.0f, 1.0f, 1.0f } },
        { "length field beyond the data", frame (defaultText, 1000), { 0.0f, 16.0f, 455.0f, 1.0f, 1.0f } },
        { "lower-case tag", frame ("<tarnquill_xml Tooth=\"0\" Cage=\"3\" Aether=\"455\" Focus=\"1\" Aspect=\"1\"/>"), { 0.0f, 3.0f, 455.0f, 1.0f, 1.0f } },
        { "Focus and Aspect missing", frame ("<TARNQUILL_XML Tooth=\"0\" Cage=\"16\" Aether=\"455\"/>"), { 0.0f, 16.0f, 455.0f, 0.0f, 0.0f } },
        { "tooth misspelt", frame ("<TARNQUILL_XML tooth=\"40\" Cage=\"16\" Aether=\"455\" Focus=\"1\" Aspect=\"1\"/>"), { 0.0f, 16.0f, 455.0f, 1.0f, 1.0f } },
        { "Tooth 3, Cage 7", frame ("<TARNQUILL_XML Tooth=\"3\" Cage=\"7\" Aether=\"8008\" Focus=\"2\" Aspect=\"0.5\"/>"), { 3.0000152587890625f, 7.0f, 8008.0f, 2.0f, 0.5f } },
        { "12.5abc", frame ("<TARNQUILL_XML Tooth=\"12.5abc\" Cage=\" 20\" Aether=\"x\" Focus=\"1\" Aspect=\"1\"/>"), { 12.5f, 20.0f, 455.0f, 1.0f, 1.0f } },
        { "no attributes: absent Cage and Aether confined", frame ("<TARNQUILL_XML/>"), { 0.0f, 1.0f, 455.0f, 0.0f, 0.0f } },
        { "out of range", frame ("<TARNQUILL_XML Tooth=\"-1e39\" Cage=\"1e9\" Aether=\"-5\" Focus=\"-1\" Aspect=\"2.5\"/>"), { -135.0f, 64.0f, 455.0f, 0.0f, 2.0f } },
        { "non-finite values change nothing",
          frame ("<TARNQUILL_XML Tooth=\"nan\" Cage=\"inf\" Aether=\"-inf\" Focus=\"1e400\" Aspect=\"1.5\"/>"),
          { 135.0f, 9.0f, 8008.0f, 0.5f, 1.5f } },
    };

    // Each row begins from the start values, so a row expecting those values shows its attributes
    // were skipped rather than loaded.
    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.description);
        SetUp();
        load (row.block);
        expectValues (processor, row.expected);
        TearDown();
    }
}

TEST_F (StateFixture, LoadingNotifiesTheHostOnlyForValuesThatChange)
{
    *processor.focusParam = 0.0f;
    // Setting Focus notified the listener; clearing the count leaves only the load's
    // notifications.
    notifications.count = 0;

    // Tooth, Cage and Aether match the current values, and Focus, absent, reads as 0, which it
    // already is.
    load (frame ("<TARNQUILL_XML Tooth=\"135\" Cage=\"9\" Aether=\"8008\"/>"));
    EXPECT_EQ (notifications.count, 1);   // Aspect 1.5 -> 0; Focus already 0
    EXPECT_EQ (processor.aspectParam->get(), 0.0f);
}

// Blocks that once made JUCE's general XML parser read past the text, copy with a negative size,
// overflow an integer, recurse without end or never return; kept as files so that the fuzz targets
// replay them too. Each is refused without a trace.
TEST_F (StateFixture, HostileBlocksAreRefusedWithoutATrace)
{
    // The folder comes from a compile-time macro; ASSERT stops the test instead of letting a
    // missing folder pass with no files checked.
    const std::filesystem::path folder = TARNQUILL_HOSTILE_STATE_BLOCKS;
    ASSERT_TRUE (std::filesystem::is_directory (folder)) << folder;

    // Every file loads into the same processor, so a file that was wrongly accepted would also
    // show in the checks after it.
    for (const auto& entry : std::filesystem::directory_iterator (folder))
    {
        SCOPED_TRACE (entry.path().filename().string());
        std::ifstream file (entry.path(), std::ios::binary);
        const std::string block ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());
        // An empty file would repeat the empty-block case above, so each file must hold bytes.
        ASSERT_FALSE (block.empty());

        load (block);
        expectValues (processor, start);
        EXPECT_EQ (notifications.count, 0);
    }
}
