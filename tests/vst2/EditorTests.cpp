// The editor through the VST2 module as a Linux DAW opens it: the effect switched on and processing,
// the editor's rectangle asked for, then opened inside a window of the host's (the X window id as
// the pointer), closed, and opened and closed again while an audio thread keeps processing. The host
// calls effEditIdle from its window thread while it waits, as Linux hosts do.

#include "Vst2Fixture.h"
#include "XHostWindow.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{
constexpr int editorWidth = 620, editorHeight = 451;
constexpr int blockSize = 256;

// How long the host waits for the window manager and the editor's windows to catch up. A loaded
// machine (tests in parallel, each with its own X server; sanitizer builds) can take seconds.
constexpr auto patience = std::chrono::seconds (10);

const std::vector<XChildWindow> editorShown { { editorWidth, editorHeight, true } };
const std::vector<XChildWindow> nothingInside {};

// An audio thread that keeps processing blocks until it is stopped, as a DAW's does while its
// window thread opens and closes the editor.
class AudioThread
{
public:
    explicit AudioThread (AEffect& effect) : fx (effect), worker ([this] { run(); }) {}

    ~AudioThread() { stop(); }

    void stop()
    {
        keepRunning = false;

        if (worker.joinable())
            worker.join();
    }

    int blocksProcessed() const { return blocks.load(); }
    bool outputWasClean() const { return clean.load(); }

private:
    void run()
    {
        std::vector<float> inLeft (blockSize), inRight (blockSize), outLeft (blockSize), outRight (blockSize);
        float* ins[] { inLeft.data(), inRight.data() };
        float* outs[] { outLeft.data(), outRight.data() };

        while (keepRunning)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                inLeft[(size_t) i] = 0.25f * std::sin (0.05f * (float) (blocks * blockSize + i));
                inRight[(size_t) i] = -inLeft[(size_t) i];
            }

            fx.processReplacing (&fx, ins, outs, blockSize);

            for (int i = 0; i < blockSize; ++i)
                if (! std::isfinite (outLeft[(size_t) i]) || ! std::isfinite (outRight[(size_t) i]))
                    clean = false;

            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }

    AEffect& fx;
    std::atomic<bool> keepRunning { true }, clean { true };
    std::atomic<int> blocks { 0 };
    std::thread worker;
};
}   // namespace

class Vst2Editor : public Vst2Test
{
protected:
    void SetUp() override
    {
        XSetErrorHandler (ignoreXErrors);
        Vst2Test::SetUp();

        if (HasFatalFailure())
            return;

        ASSERT_TRUE (hostWindow.isOpen()) << "no X display: run under a virtual display";
        ASSERT_TRUE (waitFor ([this] { return hostWindow.isViewable(); })) << "the window manager never showed the host's window";

        instance->prepare (48000.0, blockSize);
        processBlocks (4);
    }

    void processBlocks (int count)
    {
        std::vector<std::vector<float>> input (2, std::vector<float> ((size_t) (count * blockSize), 0.25f)), output;
        instance->process (input, output, blockSize);
    }

    // Keeps the editor's messages flowing from the host's window thread until the check holds (or
    // the host's patience runs out); true when it held.
    template <typename Check>
    bool waitFor (Check check)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;

        while (std::chrono::steady_clock::now() < deadline)
        {
            if (check())
                return true;

            instance->dispatch (effEditIdle);
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }

        return check();
    }

    // The host window's children once they are as expected, or as they are after the wait.
    std::vector<XChildWindow> childrenOnceThey (const std::vector<XChildWindow>& expected)
    {
        waitFor ([&] { return hostWindow.children() == expected; });
        return hostWindow.children();
    }

    XHostWindow hostWindow;
};

TEST_F (Vst2Editor, OpensInsideTheHostsWindowAndLeavesItEmptyWhenClosedEvenWhileAudioRuns)
{
    ASSERT_NE (fx().flags & effFlagsHasEditor, 0);

    ERect* rect = nullptr;
    ASSERT_NE (instance->dispatch (effEditGetRect, 0, 0, &rect), 0);
    ASSERT_NE (rect, nullptr);
    EXPECT_EQ (rect->right - rect->left, editorWidth);
    EXPECT_EQ (rect->bottom - rect->top, editorHeight);

    EXPECT_NE (instance->dispatch (effEditOpen, 0, 0, hostWindow.handle()), 0);
    EXPECT_EQ (childrenOnceThey (editorShown), editorShown);

    instance->dispatch (effEditClose);
    EXPECT_EQ (childrenOnceThey (nothingInside), nothingInside);

    processBlocks (4);

    AudioThread audio (fx());

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        EXPECT_NE (instance->dispatch (effEditOpen, 0, 0, hostWindow.handle()), 0);
        EXPECT_EQ (childrenOnceThey (editorShown), editorShown);

        instance->dispatch (effEditClose);
        EXPECT_EQ (childrenOnceThey (nothingInside), nothingInside);
    }

    // Some blocks went through while the editor opened and closed, and nothing went wrong in them.
    EXPECT_TRUE (waitFor ([&] { return audio.blocksProcessed() >= 8; }));
    audio.stop();
    EXPECT_TRUE (audio.outputWasClean());
}

// A host may close the effect without closing its editor first; the editor's window must go with it.
TEST_F (Vst2Editor, ClosingTheEffectWithItsEditorOpenTakesTheEditorAway)
{
    EXPECT_NE (instance->dispatch (effEditOpen, 0, 0, hostWindow.handle()), 0);
    ASSERT_EQ (childrenOnceThey (editorShown), editorShown);

    instance.reset();

    std::vector<XChildWindow> children;
    const auto deadline = std::chrono::steady_clock::now() + patience;

    while (! (children = hostWindow.children()).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));

    EXPECT_EQ (children, nothingInside);
}
