// The plug-in's view through the module, on a display: opened as a window of its own or inside a
// host's window, closed and opened again while audio runs, and refused away from the message thread.

#include "AAXTestHost.h"
#include "XHostWindow.h"

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace
{
// The editor's size in pixels, both as openView reports it and as the child window inside a host
// window.
constexpr int32_t viewWidth = 620, viewHeight = 451;

struct Size
{
    int width, height;
    bool operator== (const Size& other) const { return width == other.width && height == other.height; }
};

// The sizes of the windows directly inside the host's window, once the plug-in's connection has
// caught up with what is expected (or after a second).
std::vector<Size> childSizes (const XHostWindow& hostWindow, const std::vector<Size>& expected)
{
    std::vector<Size> sizes;

    for (int attempt = 0; attempt < 100; ++attempt)
    {
        sizes.clear();
        for (const auto& child : hostWindow.children())
            sizes.push_back ({ child.width, child.height });

        if (sizes == expected)
            break;

        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }

    return sizes;
}

// In-place stereo blocks of 256 samples. An ASSERT failing inside this void helper only returns
// from the helper; the calling test goes on.
void processBlocks (const HostedInstance& hosted, int count)
{
    constexpr int blockSize = 256;
    std::vector<float> left (blockSize, 0.25f), right (blockSize, -0.25f);
    float* channels[] { left.data(), right.data() };

    for (int i = 0; i < count; ++i)
        ASSERT_EQ (hosted.factory->process (hosted.instance, channels, channels, blockSize), TQAAX_SUCCESS);
}
}

// The view's size as the module reports it, after opening it inside parent (or in a window of
// its own); skips the test while the plug-in has no view to give.
#define OPEN_VIEW_OR_SKIP(hosted, parent)                                                        \
 do                                                                                              \
 {                                                                                               \
  int32_t width = -1, height = -1;                                                               \
  const auto result = (hosted).factory->openView ((hosted).instance, (parent), &width, &height); \
  if (result == TQAAX_FALSE)                                                                     \
  {                                                                                              \
   EXPECT_EQ (width, 0);                                                                         \
   EXPECT_EQ (height, 0);                                                                        \
   GTEST_SKIP() << "the processor has no editor yet (hasEditor is false): no view to open";      \
  }                                                                                              \
  ASSERT_EQ (result, TQAAX_SUCCESS);                                                             \
  EXPECT_EQ (width, viewWidth);                                                                  \
  EXPECT_EQ (height, viewHeight);                                                                \
 }                                                                                               \
 while (false)

class AAXView : public AAXHostTest
{
protected:
    // Installs the error handler before anything else, replacing Xlib's default handler, which
    // ends the process on an error.
    void SetUp() override
    {
        XSetErrorHandler (ignoreXErrors);
        AAXHostTest::SetUp();

        if (HasFatalFailure())
            return;

        // The instance is prepared and four blocks are processed before each test, so every view
        // call meets a live instance with audio running.
        instance.emplace (createInstance (stereoID));
        ASSERT_NE (hosted().instance, nullptr);
        ASSERT_EQ (hosted().factory->prepare (hosted().instance, 48000.0, 256), TQAAX_SUCCESS);
        processBlocks (hosted(), 4);
    }

    // The instance is destroyed before the base TearDown, so the module is never unloaded while an
    // instance is still alive.
    void TearDown() override
    {
        instance.reset();
        AAXHostTest::TearDown();
    }

    const HostedInstance& hosted() const { return *instance; }

    std::optional<HostedInstance> instance;
};

// Two rounds of open, audio, close, audio: the second round shows that a closed view can be opened
// again.
TEST_F (AAXView, OpensClosesAndReopensInAWindowOfItsOwnWhileAudioRuns)
{
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        OPEN_VIEW_OR_SKIP (hosted(), nullptr);
        processBlocks (hosted(), 4);

        EXPECT_EQ (hosted().factory->closeView (hosted().instance), TQAAX_SUCCESS);
        processBlocks (hosted(), 4);
    }
}

TEST_F (AAXView, OpensInsideTheHostsWindowAndLeavesItEmptyWhenClosed)
{
    const XHostWindow hostWindow;
    ASSERT_TRUE (hostWindow.isOpen()) << "no X display: run under a virtual display";

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        OPEN_VIEW_OR_SKIP (hosted(), hostWindow.handle());
        // There must be exactly one child, at the editor's size.
        EXPECT_EQ (childSizes (hostWindow, { { viewWidth, viewHeight } }),
                   (std::vector<Size> { { viewWidth, viewHeight } }));

        EXPECT_EQ (hosted().factory->closeView (hosted().instance), TQAAX_SUCCESS);
        // Polled until the host window has no children, or about a second.
        EXPECT_TRUE (childSizes (hostWindow, {}).empty());
    }
}

// The view is opened first in its own window, then with the host's window as parent. Exactly one
// child there means it moved instead of opening a second view.
TEST_F (AAXView, MovesToTheHostsWindowWhenOpenedAgain)
{
    const XHostWindow hostWindow;
    ASSERT_TRUE (hostWindow.isOpen()) << "no X display: run under a virtual display";

    OPEN_VIEW_OR_SKIP (hosted(), nullptr);
    OPEN_VIEW_OR_SKIP (hosted(), hostWindow.handle());
    EXPECT_EQ (childSizes (hostWindow, { { viewWidth, viewHeight } }).size(), 1u);
}

// The instance closes its view itself; TearDown then finds the module free to unload.
TEST_F (AAXView, DestroyingTheInstanceClosesAnOpenView)
{
    OPEN_VIEW_OR_SKIP (hosted(), nullptr);
    // No closeView here: destroying the instance must close the view itself.
    instance.reset();
}

// Both calls run on a new thread, not the one that ran SetUp. Each must be refused, and openView
// must still write 0 for width and height.
TEST_F (AAXView, ViewCallsAwayFromTheMessageThreadAreRefused)
{
    TqAAXResult openResult = TQAAX_SUCCESS, closeResult = TQAAX_SUCCESS;
    int32_t width = -1, height = -1;

    std::thread other ([&] {
        openResult = hosted().factory->openView (hosted().instance, nullptr, &width, &height);
        closeResult = hosted().factory->closeView (hosted().instance);
    });
    other.join();

    EXPECT_EQ (openResult, TQAAX_ERROR_WRONG_THREAD);
    EXPECT_EQ (width, 0);
    EXPECT_EQ (height, 0);
    EXPECT_EQ (closeResult, TQAAX_ERROR_WRONG_THREAD);
}

// Closing when no view is open succeeds. A null instance, width or height is refused.
TEST_F (AAXView, ClosingWithoutAnOpenViewAndMissingArguments)
{
    int32_t size = 0;
    EXPECT_EQ (hosted().factory->closeView (hosted().instance), TQAAX_SUCCESS);
    EXPECT_EQ (hosted().factory->closeView (nullptr), TQAAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ (hosted().factory->openView (nullptr, nullptr, &size, &size), TQAAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ (hosted().factory->openView (hosted().instance, nullptr, nullptr, &size), TQAAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ (hosted().factory->openView (hosted().instance, nullptr, &size, nullptr), TQAAX_ERROR_NULL_ARGUMENT);
}
