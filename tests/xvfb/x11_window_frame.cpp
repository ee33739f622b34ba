// Where the X server has a top-level window of the given name and how large it is (the server's
// own answer, not SDL's: without a window manager SDL reports a full-screen window's frame that
// the server never gave it). Kept apart from the tests for the same reason as x11_close.cpp.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace {
// A window listed by the server may be gone by the time it is asked about (the program under test
// is opening and closing its windows meanwhile): Xlib's default handler would end the process on
// that BadWindow. The walk counts the errors instead, and a walk that met one is taken as "not yet".
int g_errors = 0;
int CountError(Display*, XErrorEvent*) {
    ++g_errors;
    return 0;
}

// The first viewable window named `name` under `parent`, depth first.
Window FindNamed(Display* display, Window parent, const char* name) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* title = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &title) != 0 && title != nullptr) {
            if (strcmp(title, name) == 0 && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable)
                found = children[i];
            XFree(title);
        }
        if (found == 0) found = FindNamed(display, children[i], name);
    }
    if (children != nullptr) XFree(children);
    return found;
}
}  // namespace

// The window's top-left on the screen and its size, and the screen's size; false while no
// viewable window of that name exists.
bool WindowFrameOnScreen(const char* name, int frame[4], int screen[2]) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    g_errors = 0;
    XErrorHandler previous = XSetErrorHandler(CountError);
    Window root = DefaultRootWindow(display);
    Window window = FindNamed(display, root, name);
    XWindowAttributes attributes;
    Window child = 0;
    bool ok = window != 0 && XGetWindowAttributes(display, window, &attributes) != 0 &&
              XTranslateCoordinates(display, window, root, 0, 0, &frame[0], &frame[1], &child) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    ok = ok && g_errors == 0;
    if (ok) {
        frame[2] = attributes.width;
        frame[3] = attributes.height;
        screen[0] = DisplayWidth(display, DefaultScreen(display));
        screen[1] = DisplayHeight(display, DefaultScreen(display));
    }
    XCloseDisplay(display);
    return ok;
}
