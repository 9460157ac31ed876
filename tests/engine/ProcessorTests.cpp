/*
 * Tests a new TarnquillAudioProcessor against the queries a host makes. They cover its fixed
 * answers, including a single program that ignores switching and renaming, and its five float
 * parameters with their IDs, ranges, defaults and two-decimal texts. They also check how host-set
 * normalised values and direct assignments are confined or ignored, which bus layouts are
 * accepted, and the plugin factory. The expected parameters sit in a table that is matched by
 * index against getParameters(), so its order must follow the processor's.
 */
#include "EngineHarness.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tarnquill;

namespace
{
// One expected parameter, whose name is both its ID and its display name. normalisedDefault is
// (default − minimum) / (maximum − minimum); for Cage that is (16 − 1) / 63 = 15/63.
struct ParameterRow
{
    const char* name;
    float minimum, maximum, defaultValue, normalisedDefault;
    const char* defaultText;
};

// Rows follow the processor's parameter order: row i is compared with getParameters()[i] and with
// the i-th public member pointer.
const ParameterRow parameterTable[] = {
    { "Tooth", -135.0f, 135.0f, 0.0f, 0.5f, "0.00" },
    { "Cage", 1.0f, 64.0f, 16.0f, 15.0f / 63.0f, "16.00" },
    { "Aether", 455.0f, 8008.0f, 455.0f, 0.0f, "455.00" },
    { "Aether: Focus", 0.0f, 2.0f, 1.0f, 0.5f, "1.00" },
    { "Aether: Aspect", 0.0f, 2.0f, 1.0f, 0.5f, "1.00" },
};

// The index must name an existing AudioParameterFloat, since the cast result is dereferenced
// directly.
juce::AudioParameterFloat& parameterAt (TarnquillAudioProcessor& processor, int index)
{
    return *dynamic_cast<juce::AudioParameterFloat*> (processor.getParameters()[index]);
}
}

TEST (Processor, NewProcessorAnswersTheFixedQueries)
{
    TarnquillAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Tarnquill");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_FALSE (processor.showHelp);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);

    // Program 3 does not exist and the rename targets the only program, yet the current program
    // stays 0 and every name stays empty, even for index 7.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getProgramName (7), "");
}

TEST (Processor, ParametersHaveTheirNamesRangesDefaultsAndTexts)
{
    TarnquillAudioProcessor processor;
    // ASSERT stops the test before parameterAt indexes past a list that is shorter than five.
    ASSERT_EQ (processor.getParameters().size(), 5);

    juce::AudioParameterFloat* members[] = { processor.toothParam, processor.cageParam, processor.aetherParam,
                                             processor.focusParam, processor.aspectParam };

    for (int i = 0; i < 5; ++i)
    {
        const auto& row = parameterTable[i];
        auto& parameter = parameterAt (processor, i);
        SCOPED_TRACE (row.name);

        // Matching addresses show the public member pointers are the very objects the host
        // iterates.
        EXPECT_EQ (&parameter, members[i]);
        EXPECT_EQ (parameter.getParameterID(), row.name);
        // A maximum length of 100 exceeds every name, so the full name comes back.
        EXPECT_EQ (parameter.getName (100), row.name);
        EXPECT_EQ (parameter.getLabel(), "");
        EXPECT_EQ (parameter.range.start, row.minimum);
        EXPECT_EQ (parameter.range.end, row.maximum);
        EXPECT_EQ (parameter.range.interval, 0.0f);
        EXPECT_EQ (parameter.range.skew, 1.0f);
        EXPECT_EQ (parameter.get(), row.defaultValue);
        // Through the base-class reference the calls use the host's normalised view; Aether's
        // default 455 is its minimum, so both its normalised default and its value are 0.
        auto& asHostSeesIt = static_cast<juce::AudioProcessorParameter&> (parameter);
        EXPECT_FLOAT_EQ (asHostSeesIt.getDefaultValue(), row.normalisedDefault);
        EXPECT_FLOAT_EQ (asHostSeesIt.getValue(), row.normalisedDefault);
        EXPECT_EQ (asHostSeesIt.getCurrentValueAsText(), row.defaultText);
        // Normalised 0 and 1 give the range ends, formatted as juce::String (value, 2), e.g.
        // "-135.00" and "135.00" for Tooth; a maximum length of 0 leaves the text whole.
        EXPECT_EQ (asHostSeesIt.getText (0.0f, 0), juce::String (row.minimum, 2));
        EXPECT_EQ (asHostSeesIt.getText (1.0f, 0), juce::String (row.maximum, 2));
    }
}

TEST (Processor, ParameterTextIsThePlainValueWithTwoDecimals)
{
    TarnquillAudioProcessor processor;
    auto& tooth = static_cast<juce::AudioProcessorParameter&> (*processor.toothParam);

    const std::pair<float, const char*> cases[] = {
        { -67.5f, "-67.50" },
        { 3.14159f, "3.14" },
        { 135.0f, "135.00" },
        { 0.004f, "0.00" },
        { -0.75f, "-0.75" },
    };

    for (const auto& [value, text] : cases)
        EXPECT_EQ (tooth.getText (processor.toothParam->convertTo0to1 (value), 0), text) << value;

    // Normalised 0 is -135, whose text "-135.00" is cut to its first three characters.
    EXPECT_EQ (tooth.getText (0.0f, 3), "-13");   // a host's maximum length cuts the text
}

TEST (Processor, HostValuesAreConfinedToTheRangeAndNonFiniteOnesIgnored)
{
    TarnquillAudioProcessor processor;
    auto& cage = *processor.cageParam;
    auto& host = static_cast<juce::AudioProcessorParameter&> (cage);

    // Normalised values past 0..1 land on the range ends; 0.5 maps to 1 + 0.5 × 63 = 32.5.
    host.setValue (1.5f);
    EXPECT_EQ (cage.get(), 64.0f);
    host.setValue (-0.5f);
    EXPECT_EQ (cage.get(), 1.0f);

    host.setValue (0.5f);
    EXPECT_EQ (cage.get(), 32.5f);

    // A NaN is ignored, so the previous 32.5 remains.
    host.setValue (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (cage.get(), 32.5f);

    // JUCE limits a normalised value to 0..1 before the parameter sees it, so an infinite one
    // lands on the nearer end of the range.
    host.setValue (std::numeric_limits<float>::infinity());
    EXPECT_EQ (cage.get(), 64.0f);
    host.setValue (-std::numeric_limits<float>::infinity());
    EXPECT_EQ (cage.get(), 1.0f);

    // Plain assignment confines too, so 1000 gives 64. The NaN and minus-infinity assignments are
    // ignored, so the value stays 64 rather than dropping to 1.
    cage = 1000.0f;
    EXPECT_EQ (cage.get(), 64.0f);
    cage = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ (cage.get(), 64.0f);
    cage = -std::numeric_limits<float>::infinity();
    EXPECT_EQ (cage.get(), 64.0f);
}

TEST (Processor, NormalisedValuesPassThroughFloatWithoutSnapping)
{
    TarnquillAudioProcessor processor;
    *processor.toothParam = 3.0f;
    // 3 on the range -135..135 is stored through its float normalised form, so it reads back as
    // 3.0000152587890625 rather than exactly 3.
    EXPECT_EQ ((double) processor.toothParam->get(), 3.0000152587890625);

    *processor.cageParam = 7.0f;
    // No interval snaps values: 7 comes back exactly, while 7.3 comes back only within 1e-5.
    EXPECT_EQ (processor.cageParam->get(), 7.0f);
    *processor.cageParam = 7.3f;
    EXPECT_NEAR (processor.cageParam->get(), 7.3f, 1.0e-5f);
}

TEST (Processor, AcceptsMonoAndStereoWithEqualInputAndOutputOnly)
{
    using Set = juce::AudioChannelSet;
    TarnquillAudioProcessor processor;

    const struct
    {
        Set input, output;
        bool supported;
    } cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::discreteChannels (2), Set::discreteChannels (2), false },
    };

    for (const auto& row : cases)
    {
        // A layout is accepted only when input and output are the same set and that set is mono or
        // stereo; disabled buses, 5.1 and two discrete channels are refused.
        EXPECT_EQ (processor.checkBusesLayoutSupported (busesLayout (row.input, row.output)), row.supported)
            << row.input.getDescription() << " -> " << row.output.getDescription();
    }
}

TEST (Processor, FactoryMakesANewProcessor)
{
    // The unique_ptr owns and deletes the new processor; the cast checks its dynamic type.
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    ASSERT_NE (dynamic_cast<TarnquillAudioProcessor*> (processor.get()), nullptr);
}
