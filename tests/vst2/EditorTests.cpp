// The editor through the VST2 module as a Linux DAW opens it: the effect switched on and processing,
// the editor's rectangle asked for, then opened inside a window of the host's (the X window id as
// the pointer), closed, and opened and closed again while an audio thread keeps processing. The host
// calls effEditIdle from its window thread while it waits, as Linux hosts do.

#include "Vst2Fixture.h"

#include <X11/Xlib.h>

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

struct ChildWindow
{
    int width, height;
    bool viewable;

    bool operator== (const ChildWindow& other) const
    {
        return width == other.width && height == other.height && viewable == other.viewable;
    }
};

std::ostream& operator<< (std::ostream& out, const ChildWindow& child)
{
    return out << child.width << " x " << child.height << (child.viewable ? " shown" : " hidden");
}

const std::vector<ChildWindow> editorShown { { editorWidth, editorHeight, true } };
const std::vector<ChildWindow> nothingInside {};

// JUCE leaves X protocol errors to the host when it runs inside one, and its windows raise harmless
// ones under a window manager without the newer window hints; hosts log them and go on.
int ignoreXErrors (Display*, XErrorEvent*) { return 0; }

// The host's window, on the host's own connection to the display.
class HostWindow
{
public:
    HostWindow()
    {
        display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return;

        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 800, 600, 0, 0, 0);
        XMapWindow (display, window);
        XSync (display, False);
    }

    ~HostWindow()
    {
        if (display == nullptr)
            return;

        XDestroyWindow (display, window);
        XCloseDisplay (display);
    }

    bool isOpen() const { return display != nullptr; }
    void* handle() const { return reinterpret_cast<void*> ((std::uintptr_t) window); }

    bool isViewable() const
    {
        XWindowAttributes attributes {};
        return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
    }

    std::vector<ChildWindow> children() const
    {
        XSync (display, False);

        ::Window root = 0, parent = 0, *list = nullptr;
        unsigned int count = 0;
        std::vector<ChildWindow> found;

        if (XQueryTree (display, window, &root, &parent, &list, &count) == 0)
            return found;

        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes {};

            if (XGetWindowAttributes (display, list[i], &attributes) != 0)
                found.push_back ({ attributes.width, attributes.height, attributes.map_state == IsViewable });
        }

        if (list != nullptr)
            XFree (list);

        return found;
    }

private:
    Display* display = nullptr;
    ::Window window = 0;
};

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
} // namespace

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
    // two seconds have passed); true when it held.
    template <typename Check>
    bool waitFor (Check check)
    {
        for (int attempt = 0; attempt < 200; ++attempt)
        {
            if (check())
                return true;

            instance->dispatch (effEditIdle);
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }

        return check();
    }

    // The host window's children once they are as expected, or as they are after the wait.
    std::vector<ChildWindow> childrenOnceThey (const std::vector<ChildWindow>& expected)
    {
        waitFor ([&] { return hostWindow.children() == expected; });
        return hostWindow.children();
    }

    HostWindow hostWindow;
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

    std::vector<ChildWindow> children;

    for (int attempt = 0; attempt < 200 && ! (children = hostWindow.children()).empty(); ++attempt)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));

    EXPECT_EQ (children, nothingInside);
}
