/*
 * Loads the built VST3 binary through the helpers in HostedPlugin.h and checks what a host sees:
 * the module's description, the factory's two classes and their identifiers, the first five
 * parameters, the bus layouts and the latency at several sample rates. Most tests go through
 * loadBuiltPlugin. The factory test opens the library itself and must call ModuleEntry before
 * GetPluginFactory, then release the factory before ModuleExit.
 */
#include "HostedPlugin.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <cstring>

using namespace tarnquill;

namespace
{
// A group size of 0 puts no separators between bytes, and upper case matches the tables below, so
// 16 bytes give 32 hex digits.
std::string hex (const char* bytes, int size)
{
    return juce::String::toHexString (bytes, size, 0).toUpperCase().toStdString();
}
}

TEST (HostedIdentity, ModulePublishesNameVendorVersionAndCategory)
{
    const auto descriptions = PluginHosting::describeVST3 (builtModule());
    // The module must describe exactly one plug-in, and it is a stereo-in, stereo-out effect
    // rather than an instrument.
    ASSERT_EQ (descriptions.size(), 1);
    const auto& description = *descriptions[0];

    EXPECT_EQ (description.name, "Tarnquill");
    EXPECT_EQ (description.manufacturerName, "Mirthwood");
    EXPECT_EQ (description.version, "1.0.0");
    EXPECT_EQ (description.category, "Fx");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
}

// The factory's class identifiers are those of a VST3 plug-in that replaces the VST2 "TRNQ": "VST"
// (or "VSE" for the controller), the plug-in code and the lower-cased name. The SDK lays the 16 bytes
// out in COM order on Windows and in the identifier's own order elsewhere.
TEST (HostedIdentity, FactoryPublishesTheClassIdentifiers)
{
    juce::DynamicLibrary module;
    ASSERT_TRUE (module.open (TARNQUILL_VST3_BINARY));

    using EntryFunction = bool (*) (void*);
    using ExitFunction = bool (*)();
    using FactoryFunction = Steinberg::IPluginFactory* (*) ();
    const auto moduleEntry = (EntryFunction) module.getFunction ("ModuleEntry");
    const auto moduleExit = (ExitFunction) module.getFunction ("ModuleExit");
    const auto getFactory = (FactoryFunction) module.getFunction ("GetPluginFactory");
    ASSERT_NE (moduleEntry, nullptr);
    ASSERT_NE (moduleExit, nullptr);
    ASSERT_NE (getFactory, nullptr);
    // ModuleEntry is given the library's native handle and must succeed before the factory is
    // asked for anything.
    ASSERT_TRUE (moduleEntry (module.getNativeHandle()));

    auto* factory = getFactory();
    ASSERT_NE (factory, nullptr);

    Steinberg::PFactoryInfo factoryInfo {};
    EXPECT_EQ (factory->getFactoryInfo (&factoryInfo), Steinberg::kResultOk);
    EXPECT_STREQ (factoryInfo.vendor, "Mirthwood");
    // The flags must be exactly kUnicode, with no other bit set.
    EXPECT_EQ (factoryInfo.flags, Steinberg::PFactoryInfo::kUnicode);

    ASSERT_EQ (factory->countClasses(), 2);
#if SMTG_OS_WINDOWS
    // The two tables differ only in their first eight bytes, which the SDK reorders on Windows;
    // the last eight are the same on every platform.
    const struct
    {
        const char* category;
        const char* identifier;
    } classes[] = {
        { "Audio Module Class", "54545356"
                                "4E527451"
                                "61726E71"
                                "75696C6C" },
        { "Component Controller Class", "54455356"
                                        "4E527451"
                                        "61726E71"
                                        "75696C6C" },
    };
#else
    const struct
    {
        const char* category;
        const char* identifier;
    } classes[] = {
        { "Audio Module Class", "56535454"
                                "524E5174"
                                "61726E71"
                                "75696C6C" },
        { "Component Controller Class", "56534554"
                                        "524E5174"
                                        "61726E71"
                                        "75696C6C" },
    };
#endif

    // Index 0 must be the audio module and index 1 the controller, since the rows are matched by
    // position.
    for (int i = 0; i < 2; ++i)
    {
        Steinberg::PClassInfo info {};
        ASSERT_EQ (factory->getClassInfo (i, &info), Steinberg::kResultOk);
        EXPECT_STREQ (info.category, classes[i].category);
        EXPECT_STREQ (info.name, "Tarnquill");
        EXPECT_EQ (info.cardinality, Steinberg::PClassInfo::kManyInstances);
        EXPECT_EQ (hex (info.cid, 16), classes[i].identifier) << classes[i].category;
    }

    // The factory is released before ModuleExit, so no reference outlives the module's teardown.
    factory->release();
    moduleExit();
}

TEST (HostedIdentity, ParametersShowNamesIdentifiersDefaultsRangesAndTexts)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);

    const struct
    {
        const char* name;
        const char* vst3Identifier;
        // The normalised default is (default - minimum) / (maximum - minimum): Cage gives (16 - 1)
        // / 63 = 15/63, Tooth (0 + 135) / 270 = 0.5, and Aether 0 because its default is its
        // minimum.
        float normalisedDefault;
        const char* defaultText;
        const char* minimumText;
        const char* maximumText;
    } rows[] = {
        { "Tooth", "80992936", 0.5f, "0.00", "-135.00", "135.00" },
        { "Cage", "2092508", 15.0f / 63.0f, "16.00", "1.00", "64.00" },
        { "Aether", "1957729381", 0.0f, "455.00", "455.00", "8008.00" },
        { "Aether: Focus", "1172997453", 0.5f, "1.00", "0.00", "2.00" },
        { "Aether: Aspect", "1864102531", 0.5f, "1.00", "0.00", "2.00" },
    };

    const auto& parameters = plugin->getParameters();
    // Only the first five parameters are checked, so a host-added parameter after them does not
    // fail the test.
    ASSERT_GE (parameters.size(), 5);

    for (int i = 0; i < 5; ++i)
    {
        const auto& row = rows[i];
        // The cast gives access to getParameterID, which here returns the VST3 identifier as
        // decimal text.
        auto* parameter = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        SCOPED_TRACE (row.name);

        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->getParameterID(), row.vst3Identifier);
        EXPECT_EQ (parameter->getLabel(), "");
        EXPECT_NEAR (parameter->getDefaultValue(), row.normalisedDefault, 1.0e-6f);
        // A freshly loaded plug-in must sit at its defaults, so getValue equals the normalised
        // default.
        EXPECT_NEAR (parameter->getValue(), row.normalisedDefault, 1.0e-6f);
        EXPECT_EQ (parameter->getCurrentValueAsText(), row.defaultText);
        // Texts at 0 and 1 show the range ends with two decimals and no label.
        EXPECT_EQ (parameter->getText (0.0f, 100), row.minimumText);
        EXPECT_EQ (parameter->getText (1.0f, 100), row.maximumText);
        EXPECT_TRUE (parameter->isAutomatable());
    }
}

TEST (HostedIdentity, AcceptsMonoAndStereoWithEqualInputAndOutputOnly)
{
    using Set = juce::AudioChannelSet;
    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);

    const struct
    {
        Set input, output;
        bool supported;
    } cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };
    // (VST3 switches buses on and off apart from their arrangements; disabled buses are covered by
    // the processor's own tests.)

    for (const auto& row : cases)
    {
        // busesLayout builds one input and one output bus; only mono to mono and stereo to stereo
        // are accepted.
        EXPECT_EQ (plugin->checkBusesLayoutSupported (busesLayout (row.input, row.output)), row.supported)
            << row.input.getDescription() << " -> " << row.output.getDescription();
    }

    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
}

TEST (HostedIdentity, ReportsTheLatencyForEachSampleRate)
{
    const std::pair<double, int> cases[] = { { 44100.0, 5164 }, { 48000.0, 5168 }, { 96000.0, 5216 }, { 192000.0, 5248 } };

    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);

    for (const auto& [rate, latency] : cases)
    {
        // Each rate is prepared with blocks of 512 and released before the next, so every latency
        // comes from a fresh preparation at that rate.
        PluginHosting::prepare (*plugin, rate, 512);
        EXPECT_EQ (plugin->getLatencySamples(), latency) << rate;
        plugin->releaseResources();
    }
}
