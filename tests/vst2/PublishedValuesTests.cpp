// The values the module publishes to a VST2 host: effect record, dispatcher answers, capabilities,
// the vendor-specific queries and the five parameters.
#include "Vst2Fixture.h"

#include <cstring>

using namespace vst2host;

// The record is read right after the fixture's create and effOpen, before any prepare, so these
// are the values a host sees at load time.
TEST_F (Vst2Test, EffectRecordCarriesTheIdentity)
{
    EXPECT_EQ (fx().magic, fourCC ("VstP"));
    EXPECT_EQ (fx().numPrograms, 1);
    EXPECT_EQ (fx().numParams, 5);
    EXPECT_EQ (fx().numInputs, 2);
    EXPECT_EQ (fx().numOutputs, 2);
    EXPECT_EQ (fx().flags, 0x31) << "editor, replacing processing, chunks; JUCE keeps the editor flag only "
                                    "while the processor's hasEditor() is true";
    EXPECT_EQ (fx().uniqueID, fourCC ("TRNQ"));
    EXPECT_EQ (fx().version, 100);
    // Instance::process calls processReplacing through this pointer without checking it, so it
    // must be set.
    EXPECT_NE (fx().processReplacing, nullptr);
}

TEST_F (Vst2Test, FlagsStayPublishedThroughTheSession)
{
    // The lifecycle runs in host order here: prepare switches the effect on, then it is switched
    // off and opened a second time; the flags are checked only after all of it.
    instance->prepare (48000.0, 256);
    instance->dispatch (effMainsChanged, 0, 0);
    instance->dispatch (effOpen);
    EXPECT_EQ (fx().flags, 0x31);
}

TEST_F (Vst2Test, DispatcherAnswersIdentityQueries)
{
    // text reads into a zeroed 256-byte buffer, so an opcode the effect leaves unanswered reads as
    // an empty string.
    EXPECT_EQ (instance->text (effGetEffectName), "Tarnquill");
    EXPECT_EQ (instance->text (effGetProductString), "Tarnquill");
    EXPECT_EQ (instance->text (effGetVendorString), "Mirthwood");
    EXPECT_EQ (instance->dispatch (effGetVendorVersion), 100);
    EXPECT_EQ (instance->dispatch (effGetPlugCategory), kPlugCategEffect);
    EXPECT_EQ (instance->dispatch (effGetVstVersion), 2400);
    EXPECT_EQ (instance->dispatch (effIdentify), fourCC ("NvEf"));
    EXPECT_EQ (instance->dispatch (effGetCurrentMidiProgram), -1);
    EXPECT_EQ (instance->dispatch (effGetProgram), 0);
    EXPECT_EQ (instance->text (effGetProgramName), "");

    // The tail is asked for after preparing at two rates, so a tail that grew with the sample rate
    // would show up as a non-zero answer.
    for (double rate : { 44100.0, 48000.0 })
    {
        instance->prepare (rate, 512);
        EXPECT_EQ (instance->dispatch (effGetTailSizeOpcode), 0) << rate;
    }
}

TEST_F (Vst2Test, CapabilityAnswers)
{
    // Each capability string is paired with the dispatcher's answer: 1 for can, -1 for cannot, 0
    // for not known.
    const struct
    {
        const char* capability;
        t_fstPtrInt answer;
    } cases[] = {
        { "receiveVstEvents", -1 },
        { "receiveVstMidiEvent", -1 },
        { "receiveVstMidiEvents", -1 },
        { "sendVstEvents", -1 },
        { "sendVstMidiEvent", -1 },
        { "sendVstMidiEvents", -1 },
        { "receiveVstTimeInfo", 1 },
        { "conformsToWindowRules", 1 },
        { "supportsViewDpiScaling", 1 },
        { "bypass", 1 },
        { "openCloseAnyThread", -1 },
        { "MPE", 0 },
        { "hasCockosExtensions", 0 },
        { "hasCockosViewAsConfig", 0 },
        { "offline", 0 },
        { "", 0 },
        { "BYPASS", 0 },
    };

    // The dispatcher takes a non-const pointer, hence the cast; matching is case-sensitive, so
    // "bypass" answers 1 but "BYPASS" answers 0, and the empty string answers 0.
    for (const auto& c : cases)
        EXPECT_EQ (instance->dispatch (effCanDo, 0, 0, const_cast<char*> (c.capability)), c.answer) << c.capability;

    // A null capability pointer answers 0 instead of being read.
    EXPECT_EQ (instance->dispatch (effCanDo, 0, 0, nullptr), 0);
}

// The same 16 bytes as the VST3 module's audio component identifier, which the VST3 SDK lays out in
// COM order on Windows and in the identifier's own order elsewhere.
TEST_F (Vst2Test, VendorQueryFUIDGivesTheVST3ComponentIdentifier)
{
#if defined(_WIN32)
    // The two expected layouts differ only in their first eight bytes; the last eight are the same
    // on every platform.
    const std::uint8_t expected[16] = { 0x54, 0x54, 0x53, 0x56, 0x4E, 0x52, 0x74, 0x51,
                                        0x61, 0x72, 0x6E, 0x71, 0x75, 0x69, 0x6C, 0x6C };
#else
    const std::uint8_t expected[16] = { 0x56, 0x53, 0x54, 0x54, 0x52, 0x4E, 0x51, 0x74,
                                        0x61, 0x72, 0x6E, 0x71, 0x75, 0x69, 0x6C, 0x6C };
#endif

    // The two index codes differ only in the case of their last letter, and both must give the
    // same answer.
    for (std::int32_t index : { fourCC ("stCA"), fourCC ("stCa") })
    {
        // Prefilling a 20-byte buffer with 0xEE leaves four guard bytes past the 16-byte
        // identifier, so any write beyond it changes written[16].
        std::uint8_t written[20];
        std::memset (written, 0xEE, sizeof (written));
        const auto answer = instance->dispatch (effVendorSpecific, index, fourCC ("FUID"), written);
        EXPECT_EQ (answer, 1) << index;
        EXPECT_EQ (std::memcmp (written, expected, 16), 0) << index;
        EXPECT_EQ (written[16], 0xEE) << "no byte past the identifier is written";
    }

    // Without a buffer the query answers 0, and a value code other than the one expected also
    // answers 0.
    EXPECT_EQ (instance->dispatch (effVendorSpecific, fourCC ("stCA"), fourCC ("FUID"), nullptr), 0);
    EXPECT_EQ (instance->dispatch (effVendorSpecific, fourCC ("stCA"), fourCC ("FUIX"), nullptr), 0);
}

TEST_F (Vst2Test, VendorQueryScaleFactorIsTaken)
{
    // The scale factor travels in the float opt argument; each tested factor is answered with 1.
    for (float scale : { 2.0f, 1.5f, 1.0f })
        EXPECT_EQ (instance->dispatch (effVendorSpecific, fourCC ("PreS"), fourCC ("AeCs"), nullptr, scale), 1) << scale;

    // A value code one letter off, or an all-zero query, answers 0.
    EXPECT_EQ (instance->dispatch (effVendorSpecific, fourCC ("PreS"), fourCC ("AeCz"), nullptr, 2.0f), 0);
    EXPECT_EQ (instance->dispatch (effVendorSpecific, 0, 0, nullptr, 0.0f), 0);
}

TEST_F (Vst2Test, ParametersAtTheirIndicesWithTwoDecimalTexts)
{
    // normalised is the 0..1 value the host reads back; text is the plain value shown with two
    // decimals, e.g. Cage at 15/63 shows 16.00, which fits 1 + 63 x 15/63 given that 1.0 shows
    // 64.00 below.
    const struct
    {
        const char* name;
        float normalised;
        const char* text;
    } defaults[] = {
        { "Tooth", 0.5f, "0.00" },
        { "Cage", 15.0f / 63.0f, "16.00" },
        { "Aether", 0.0f, "455.00" },
        { "Aether: Focus", 0.5f, "1.00" },
        { "Aether: Aspect", 0.5f, "1.00" },
    };

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (instance->text (effGetParamName, i), defaults[i].name) << i;
        EXPECT_EQ (instance->text (effGetParamLabel, i), "") << i;
        EXPECT_EQ (instance->text (effGetParamDisplay, i), defaults[i].text) << i;
        // getParameter is called through the record's own function pointer, not through the
        // dispatcher.
        EXPECT_FLOAT_EQ (fx().getParameter (&fx(), i), defaults[i].normalised) << i;
        EXPECT_EQ (instance->dispatch (effCanBeAutomated, i), 1) << i;
    }
}

TEST_F (Vst2Test, SettingANormalisedValueShowsThePlainValue)
{
    // Every row shares one instance and sets only its own index; the round trip must give back
    // exactly the value set, e.g. index 3 at 0.25 shows 0.50 and index 4 at 1.0 shows 2.00.
    const struct
    {
        int index;
        float normalised;
        const char* text;
    } cases[] = {
        { 0, 1.0f, "135.00" },
        { 0, 0.0f, "-135.00" },
        { 1, 1.0f, "64.00" },
        { 2, 1.0f, "8008.00" },
        { 3, 0.25f, "0.50" },
        { 4, 1.0f, "2.00" },
    };

    for (const auto& c : cases)
    {
        fx().setParameter (&fx(), c.index, c.normalised);
        EXPECT_FLOAT_EQ (fx().getParameter (&fx(), c.index), c.normalised) << c.index;
        EXPECT_EQ (instance->text (effGetParamDisplay, c.index), c.text) << c.index;
    }
}

TEST_F (Vst2Test, OutOfRangeParameterIndicesAreHarmless)
{
    // Each index lies outside 0..4: setting must be ignored, getting gives exactly 0, and name and
    // display stay empty.
    for (int index : { -1, 5, 1000 })
    {
        fx().setParameter (&fx(), index, 0.3f);
        EXPECT_EQ (fx().getParameter (&fx(), index), 0.0f);
        EXPECT_EQ (instance->text (effGetParamName, index), "");
        EXPECT_EQ (instance->text (effGetParamDisplay, index), "");
    }
}
