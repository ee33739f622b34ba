// Asks an X window to close as a window manager does: the WM_DELETE_WINDOW message of the
// WM_PROTOCOLS protocol (Xvfb has no window manager to send it). Kept in its own file: the X11
// headers define macros (None, Bool, Status) that clash with other headers.
#include <X11/Xlib.h>

#include <cstdlib>

bool SendWindowClose(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0;
}
