#include "HostedPlugin.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

using namespace tarnquill;

// A host stops processing, maybe with its transport still rolling, then changes parameters from its
// controller and saves: the saved state must hold the new values. While processing runs, a change
// still reaches the processor only through the next process call.
namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

// The host's transport as the hosted plug-in's play head: playing or stopped, at the start (a host
// always gives the time in samples).
struct Transport : juce::AudioPlayHead
{
    explicit Transport (bool isPlaying) : playing (isPlaying) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        position.setIsPlaying (playing);
        position.setTimeInSamples (0);
        return position;
    }

    bool playing;
};

// The processor's element inside the component state, or nullptr when the framing is broken.
std::unique_ptr<juce::XmlElement> savedElement (juce::AudioPluginInstance& plugin)
{
    const auto component = componentState (plugin);
    if (component.getSize() < componentHeaderSize)
        return nullptr;

    const auto* bytes = static_cast<const char*> (component.getData());
    const auto processorBlockSize = (size_t) juce::ByteOrder::bigEndianInt (bytes + componentHeaderSize - 4);
    if (component.getSize() < componentHeaderSize + processorBlockSize)
        return nullptr;

    return juce::AudioProcessor::getXmlFromBinary (bytes + componentHeaderSize, (int) processorBlockSize);
}

// The saved Tooth and Cage, to within the text's rounding.
void expectSaved (juce::AudioPluginInstance& plugin, double tooth, double cage)
{
    const auto element = savedElement (plugin);
    ASSERT_NE (element, nullptr);
    EXPECT_NEAR (element->getDoubleAttribute ("Tooth"), tooth, 1.0e-4);
    EXPECT_NEAR (element->getDoubleAttribute ("Cage"), cage, 1.0e-4);
}

void processBlocks (juce::AudioPluginInstance& plugin, int numBlocks, juce::int64 seed)
{
    auto signal = makeNoise (2, numBlocks * blockSize, 0.5f, seed);
    processInBlocks (plugin, signal, blockSize);
    EXPECT_TRUE (isClean (signal));
}

void setToothAndCage (juce::AudioPluginInstance& plugin, const char* tooth, const char* cage)
{
    const auto parameters = tarnquillParameters (plugin);
    PluginHosting::setFromText (*parameters[0], tooth);
    PluginHosting::setFromText (*parameters[1], cage);
    // JUCE's host hands edits to the plug-in's controller on the message thread.
    PluginHosting::dispatchMessages (20);
}

// Calls the component's setProcessing directly, as a host that stops processing without deactivating.
void setProcessing (juce::AudioPluginInstance& plugin, bool state)
{
    struct ComponentFinder : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    };

    ComponentFinder finder;
    plugin.getExtensions (finder);
    Steinberg::FUnknownPtr<Steinberg::Vst::IAudioProcessor> processor (finder.component);
    ASSERT_NE (processor.get(), nullptr);
    EXPECT_EQ (processor->setProcessing (state), Steinberg::kResultTrue);
}

// How a host stops processing and starts it again.
struct WayToStop
{
    const char* name;
    void (*stop) (juce::AudioPluginInstance&);
    void (*resume) (juce::AudioPluginInstance&);
};

// JUCE's host deactivates: setProcessing (false), then setActive (false).
const WayToStop deactivating { "deactivating",
                               [] (juce::AudioPluginInstance& plugin) { plugin.releaseResources(); },
                               [] (juce::AudioPluginInstance& plugin) { PluginHosting::prepare (plugin, sampleRate, blockSize, 0); } };

// setProcessing (false) alone; the component stays active.
const WayToStop stoppingProcessingOnly { "stopping processing only",
                                         [] (juce::AudioPluginInstance& plugin) { setProcessing (plugin, false); },
                                         [] (juce::AudioPluginInstance& plugin) { setProcessing (plugin, true); } };
}

TEST (HostedStoppedProcessing, ChangesMadeWhileProcessingIsStoppedReachTheSavedState)
{
    struct Case
    {
        bool transportPlaying;
        WayToStop way;
    };

    for (const auto& test : { Case { true, deactivating },
                              Case { true, stoppingProcessingOnly },
                              Case { false, deactivating } })
    {
        SCOPED_TRACE (std::string (test.transportPlaying ? "transport playing, " : "transport stopped, ") + test.way.name);

        Transport transport (test.transportPlaying);
        auto plugin = loadBuiltPlugin (sampleRate, blockSize);
        ASSERT_NE (plugin, nullptr);
        plugin->setPlayHead (&transport);
        PluginHosting::prepare (*plugin, sampleRate, blockSize);
        processBlocks (*plugin, 4, 31);

        test.way.stop (*plugin);
        setToothAndCage (*plugin, "-33.3", "7");

        expectSaved (*plugin, -33.3, 7.0);

        // Resumed, the host sends the same values again with its next process call: nothing moves.
        test.way.resume (*plugin);
        processBlocks (*plugin, 2, 37);
        expectSaved (*plugin, -33.3, 7.0);

        plugin->releaseResources();
        plugin->setPlayHead (nullptr);
    }
}

// While the transport plays, a controller change waits for the next process call, which brings it in
// the call's parameter queue: the processor gets one stream of values.
TEST (HostedStoppedProcessing, WhilePlayingAChangeArrivesWithTheNextProcessCall)
{
    Transport transport (true);
    auto plugin = loadBuiltPlugin (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);
    plugin->setPlayHead (&transport);
    PluginHosting::prepare (*plugin, sampleRate, blockSize);
    processBlocks (*plugin, 4, 41);

    setToothAndCage (*plugin, "-33.3", "7");
    expectSaved (*plugin, 0.0, 16.0);

    processBlocks (*plugin, 1, 43);
    expectSaved (*plugin, -33.3, 7.0);

    plugin->releaseResources();
    plugin->setPlayHead (nullptr);
}
