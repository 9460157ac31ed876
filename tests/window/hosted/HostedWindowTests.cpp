// The built VST3 module's window opened by JUCE's own VST3 host on a virtual display with a window
// manager: opened, closed and opened again while audio runs, with help off and on, and photographed.

#include "HostedPlugin.h"
#include "PixelChecks.h"
#include "XDisplayTools.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace tarnquill;

namespace
{
const juce::File artwork { TARNQUILL_RESOURCES_DIR };
const juce::File screenshots { TARNQUILL_SCREENSHOT_DIR };

constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

// The host's audio thread: blocks of noise through the plug-in until stopped, under the
// plug-in's callback lock as JUCE's own audio player takes it.
class AudioRunner
{
public:
    explicit AudioRunner (juce::AudioPluginInstance& p) : plugin (p), thread ([this] { run(); }) {}

    ~AudioRunner()
    {
        running = false;
        thread.join();
    }

    int blocks() const { return processed; }
    bool allFinite() const { return finite; }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (1);

        while (running)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i, random.nextFloat() * 0.5f - 0.25f);

            {
                const juce::ScopedLock lock (plugin.getCallbackLock());
                plugin.processBlock (buffer, midi);
            }

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    finite = finite && std::isfinite (buffer.getSample (c, i));

            ++processed;
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> running { true };
    std::atomic<int> processed { 0 };
    std::atomic<bool> finite { true };
    std::thread thread;
};

// The host's window around the plug-in's editor, placed at a known spot on the screen.
class HostWindow : public juce::Component
{
public:
    explicit HostWindow (juce::AudioProcessorEditor& editor)
    {
        addAndMakeVisible (editor);
        setSize (editor.getWidth(), editor.getHeight());
        setTopLeftPosition (40, 40);
        addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        setVisible (true);
    }
};

// One open window: the host-side editor of the plug-in inside the host's window. Closing deletes
// the editor first, as a host does, and then the window.
struct OpenWindow
{
    explicit OpenWindow (juce::AudioPluginInstance& plugin)
        : editor ((XDisplayTools::ignoreProtocolErrors(), plugin.createEditorIfNeeded())),
          window (std::make_unique<HostWindow> (*editor))
    {
        PluginHosting::dispatchMessages (1500);
    }

    ~OpenWindow()
    {
        editor.reset();
        window.reset();
        PluginHosting::dispatchMessages (100);
    }

    // Where the plug-in's own window lies on the screen: the largest window inside the host's.
    juce::Rectangle<int> pluginWindow() const
    {
        juce::Rectangle<int> largest;

        for (const auto& r : XDisplayTools::windowsInside (window->getPeer()->getNativeHandle()))
            if (r.getWidth() * r.getHeight() > largest.getWidth() * largest.getHeight())
                largest = r;

        return largest;
    }

    juce::Image photograph (const juce::String& name) const
    {
        const auto screen = XDisplayTools::grabScreen();
        const auto shot = screen.getClippedImage (pluginWindow()).createCopy();
        const auto file = screenshots.getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (shot, out);
        return shot;
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostWindow> window;
};

// Pixels of the bottom band that differ from the artwork's bottom strip, outside the label and
// the help button.
int bottomBandMismatches (const juce::Image& shot, const juce::Image& strip)
{
    int mismatches = 0;

    for (int y = 356; y < 451; ++y)
        for (int x = 0; x < 620; ++x)
            if (! juce::Rectangle<int> (9, 437, 176, 12).contains (x, y)
                && ! juce::Rectangle<int> (584, 364, 28, 28).contains (x, y)
                && ! isNear (shot.getPixelAt (x, y), strip.getPixelAt (x, y - 356), 1))
                ++mismatches;

    return mismatches;
}

// Points of the knob area where the help overlay does not write values or help text; with help on
// each shows the overlay laid over what it shows with help off.
struct VeilCheck
{
    int veiled = 0, mismatches = 0;
};

VeilCheck compareVeil (const juce::Image& off, const juce::Image& on, const juce::Image& overlay)
{
    VeilCheck check;

    for (int y = 0; y < 262; y += 2)
    {
        for (int x = 0; x < 620; x += 2)
        {
            if (isInHelpOverlayText (x, y))
                continue;

            const auto veil = overlay.getPixelAt (x, y);
            check.veiled += veil.getAlpha() > 0 ? 1 : 0;
            check.mismatches += isNear (on.getPixelAt (x, y), over (off.getPixelAt (x, y), veil), 3) ? 0 : 1;
        }
    }

    return check;
}
}

TEST (HostedWindow, OpensClosesAndReopensWhileAudioRunsWithHelpOffAndOn)
{
    ASSERT_TRUE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
        << "needs an X display with a window manager";

    auto plugin = loadBuiltPlugin (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());
    PluginHosting::prepare (*plugin, sampleRate, blockSize, 2000);

    const auto strip = juce::ImageFileFormat::loadFrom (artwork.getChildFile ("boring_area.png"));
    const auto overlay = juce::ImageFileFormat::loadFrom (artwork.getChildFile ("help_overlay.png"));
    ASSERT_TRUE (strip.isValid() && overlay.isValid());

    XDisplayTools::ignoreProtocolErrors();
    AudioRunner audio (*plugin);
    juce::Image helpOff, helpOn;

    {
        OpenWindow open (*plugin);
        ASSERT_NE (open.editor, nullptr);
        EXPECT_EQ (open.editor->getWidth(), 620);
        EXPECT_EQ (open.editor->getHeight(), 451);
        EXPECT_EQ (open.pluginWindow().getWidth(), 620);
        EXPECT_EQ (open.pluginWindow().getHeight(), 451);

        helpOff = open.photograph ("window-help-off.png");
        EXPECT_EQ (bottomBandMismatches (helpOff, strip), 0);
    }

    PluginHosting::dispatchMessages (200);

    {
        // A second window of the same instance, opened while audio runs; the help button turns the
        // overlay on.
        OpenWindow open (*plugin);
        ASSERT_NE (open.editor, nullptr);
        const auto photographedBeforeHelp = open.photograph ("window-reopened.png");
        EXPECT_EQ (compareVeil (helpOff, photographedBeforeHelp, juce::Image (juce::Image::ARGB, 620, 356, true)).mismatches, 0)
            << "a reopened window shows what the first one showed";

        XDisplayTools::clickAt (open.pluginWindow().getPosition() + juce::Point<int> (598, 378));
        PluginHosting::dispatchMessages (800);

        helpOn = open.photograph ("window-help-on.png");
        EXPECT_EQ (open.pluginWindow().getWidth(), 620);
        EXPECT_EQ (open.pluginWindow().getHeight(), 451);
    }

    ASSERT_TRUE (helpOff.isValid() && helpOn.isValid());
    ASSERT_EQ (helpOff.getBounds(), juce::Rectangle<int> (0, 0, 620, 451));
    ASSERT_EQ (helpOn.getBounds(), juce::Rectangle<int> (0, 0, 620, 451));

    const auto veil = compareVeil (helpOff, helpOn, overlay);
    EXPECT_GT (veil.veiled, 5000);
    EXPECT_EQ (veil.mismatches, 0) << "with help on the knob area is the overlay over the window without help";
    EXPECT_EQ (bottomBandMismatches (helpOn, strip), 0);

    {
        // The instance remembers the help state for its next window.
        OpenWindow open (*plugin);
        const auto reopened = open.photograph ("window-help-remembered.png");
        EXPECT_EQ (compareVeil (helpOff, reopened, overlay).mismatches, 0);
    }

    EXPECT_GT (audio.blocks(), 10);
    EXPECT_TRUE (audio.allFinite());
}
