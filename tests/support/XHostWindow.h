// A host's top-level window on its own connection to the X display, for a plug-in's editor to be
// opened inside, and what lies directly inside it.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <ostream>
#include <vector>

struct XChildWindow
{
    int width, height;
    bool viewable;

    bool operator== (const XChildWindow& other) const
    {
        return width == other.width && height == other.height && viewable == other.viewable;
    }
};

inline std::ostream& operator<< (std::ostream& out, const XChildWindow& child)
{
    return out << child.width << " x " << child.height << (child.viewable ? " shown" : " hidden");
}

// JUCE leaves X protocol errors to the host when it runs inside one, and its windows raise harmless
// ones under a window manager without the newer window hints; hosts log them and go on.
inline int ignoreXErrors (Display*, XErrorEvent*) { return 0; }

class XHostWindow
{
public:
    XHostWindow()
    {
        display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return;

        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 800, 600, 0, 0, 0);
        XMapWindow (display, window);
        XSync (display, False);
    }

    ~XHostWindow()
    {
        if (display == nullptr)
            return;

        XDestroyWindow (display, window);
        XCloseDisplay (display);
    }

    XHostWindow (const XHostWindow&) = delete;
    XHostWindow& operator= (const XHostWindow&) = delete;

    bool isOpen() const { return display != nullptr; }

    // The X window id, as Linux hosts hand it to a plug-in for its editor's parent.
    void* handle() const { return reinterpret_cast<void*> ((std::uintptr_t) window); }

    bool isViewable() const
    {
        XWindowAttributes attributes {};
        return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
    }

    std::vector<XChildWindow> children() const
    {
        XSync (display, False);

        ::Window root = 0, parent = 0, *list = nullptr;
        unsigned int count = 0;
        std::vector<XChildWindow> found;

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
