/*
 * Reads the X screen and drives the X pointer for tests, each call opening its own display
 * connection through Connection and closing it on return, so nothing is shared between calls.
 * grabScreen copies the root window pixel by pixel into an RGB image, converting each channel
 * through its visual mask; clickAt injects pointer motion and a left click with XTest;
 * windowsInside walks the window tree below a native window. ignoreProtocolErrors replaces the
 * process-wide Xlib error handler and only needs calling once.
 */
#include "XDisplayTools.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace XDisplayTools
{
namespace
{
    // Owns one display connection for a scope; display stays null when XOpenDisplay fails, and
    // callers must check it before use.
    struct Connection
    {
        Connection() : display (XOpenDisplay (nullptr)) {}
        ~Connection()
        {
            if (display != nullptr)
                XCloseDisplay (display);
        }
        Display* display;
    };

    // Scales the bits of pixel selected by mask to 0..255: the shift finds the mask's lowest set
    // bit and maximum is the mask's full value. For a 5-bit mask 0xF800, shift is 11 and maximum
    // 31, so all bits set gives 31 * 255 / 31 = 255; for 0xFF0000 the raw byte passes through
    // unchanged. A zero mask yields 0, which also keeps the shift loop from running forever.
    int channel (unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;

        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;

        const auto maximum = mask >> shift;
        return (int) (((pixel & mask) >> shift) * 255 / maximum);
    }
}

juce::Image grabScreen()
{
    Connection connection;
    if (connection.display == nullptr)
        return {};

    const auto root = DefaultRootWindow (connection.display);
    XWindowAttributes attributes;
    XGetWindowAttributes (connection.display, root, &attributes);

    // The root window's size from its attributes covers the whole screen; AllPlanes with ZPixmap
    // yields pixels that XGetPixel can read in visual format.
    auto* shot = XGetImage (connection.display, root, 0, 0, (unsigned) attributes.width, (unsigned) attributes.height,
                            AllPlanes, ZPixmap);
    if (shot == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, attributes.width, attributes.height, false);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < attributes.height; ++y)
    {
        for (int x = 0; x < attributes.width; ++x)
        {
            const auto p = XGetPixel (shot, x, y);
            pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) channel (p, shot->red_mask), (juce::uint8) channel (p, shot->green_mask), (juce::uint8) channel (p, shot->blue_mask)));
        }
    }

    // The XImage is freed only after every pixel has been copied out.
    XDestroyImage (shot);
    return image;
}

void ignoreProtocolErrors()
{
    // Returning 0 lets Xlib carry on after any protocol error instead of exiting.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
}

void clickAt (juce::Point<int> screenPosition)
{
    Connection x;
    if (x.display == nullptr)
        return;

    // Screen -1 moves the pointer on the current screen.
    XTestFakeMotionEvent (x.display, -1, screenPosition.x, screenPosition.y, CurrentTime);
    XFlush (x.display);
    // The last argument is a delay in milliseconds, so the press and release reach the server as a
    // short click rather than at once.
    XTestFakeButtonEvent (x.display, 1, True, 30);
    XTestFakeButtonEvent (x.display, 1, False, 60);
    XFlush (x.display);
    // Waits until the server has handled the events before the connection closes.
    XSync (x.display, False);
}
}

namespace XDisplayTools
{
namespace
{
    // Depth-first walk that adds every viewable child in root coordinates, then descends into it;
    // unmapped or unviewable windows and everything below them are skipped.
    void collect (Display* display, Window window, juce::Array<juce::Rectangle<int>>& found)
    {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return;

        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes;

            if (XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            {
                int x = 0, y = 0;
                Window unused;
                XTranslateCoordinates (display, children[i], root, 0, 0, &x, &y, &unused);
                found.add ({ x, y, attributes.width, attributes.height });
                collect (display, children[i], found);
            }
        }

        // XQueryTree allocates the children list, which must be released with XFree.
        if (children != nullptr)
            XFree (children);
    }
}

// The given window itself is not added, only its descendants; a null window or a missing display
// gives an empty array.
juce::Array<juce::Rectangle<int>> windowsInside (void* nativeWindow)
{
    juce::Array<juce::Rectangle<int>> found;
    Connection x;

    if (x.display != nullptr && nativeWindow != nullptr)
        collect (x.display, (Window) (juce::pointer_sized_uint) nativeWindow, found);

    return found;
}
}
