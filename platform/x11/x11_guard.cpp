// The handlers are set through the Xlib SDL loads (x11_link.h), so they are the ones SDL's X11
// driver sees.
#include "platform/x11/x11_guard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>
#include <csetjmp>

#include "platform/x11/x11_link.h"

namespace pc {
namespace {

std::atomic<bool> g_lost{false};
XErrorHandler g_default_error = nullptr;
// Where a call that may wait for an event goes back to when the display is lost in it.
thread_local std::jmp_buf* t_way_out = nullptr;

// A message to a window that is gone has nobody to reach: nothing is lost. Every other error
// goes to Xlib's own handler as before.
int on_error(Display* display, XErrorEvent* event) {
    if (event->error_code == BadWindow && event->request_code == X_SendEvent) {
        return 0;
    }
    return g_default_error != nullptr ? g_default_error(display, event) : 0;
}

int on_io_error(Display*) {
    g_lost = true;
    return 0;
}

void on_io_exit(Display*, void*) {
    g_lost = true;
    if (t_way_out != nullptr) {
        // Only SDL's and Xlib's C frames lie between, which hold nothing to release (Xlib lets
        // go of the display's lock before this handler), and the lost display is never called
        // again.
        std::longjmp(*t_way_out, 1);
    }
    // Elsewhere returning lets the program run on to its orderly end: every other call fails
    // at once from now on.
}

}  // namespace

bool guard_x11_errors() {
    using SetError = XErrorHandler (*)(XErrorHandler);
    using SetIoError = XIOErrorHandler (*)(XIOErrorHandler);
    const auto set_error = x11_function<SetError>(kXlib, "XSetErrorHandler");
    const auto set_io_error = x11_function<SetIoError>(kXlib, "XSetIOErrorHandler");
    if (set_error == nullptr || set_io_error == nullptr) {
        return false;
    }
    const XErrorHandler previous = set_error(on_error);
    if (previous != on_error) {
        g_default_error = previous;
    }
    set_io_error(on_io_error);
    return true;
}

void guard_x11_display(SDL_Window* window) {
    Display* display = nullptr;
    Window x_window = 0;
    if (!x11_window_of(window, display, x_window)) {
        return;
    }
    using SetExit = void (*)(Display*, XIOErrorExitHandler, void*);
    if (const auto set_exit = x11_function<SetExit>(kXlib, "XSetIOErrorExitHandler");
        set_exit != nullptr) {
        set_exit(display, on_io_exit, nullptr);
    }
}

bool x11_display_lost() {
    return g_lost;
}

bool call_while_displayed(void (*call)(SDL_Window*), SDL_Window* window) {
    if (g_lost) {
        return false;
    }
    std::jmp_buf way_out;
    if (setjmp(way_out) != 0) {
        t_way_out = nullptr;
        return false;
    }
    t_way_out = &way_out;
    call(window);
    t_way_out = nullptr;
    return !g_lost;
}

bool window_manager_runs(SDL_Window* window) {
    Display* display = nullptr;
    Window x_window = 0;
    if (!x11_window_of(window, display, x_window)) {
        return true;
    }
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    const auto intern_atom = x11_function<InternAtom>(kXlib, "XInternAtom");
    const auto get_property = x11_function<GetProperty>(kXlib, "XGetWindowProperty");
    const auto free = x11_function<Free>(kXlib, "XFree");
    if (intern_atom == nullptr || get_property == nullptr || free == nullptr) {
        return true;
    }
    // A window manager that follows the extended hints names its check window on the root.
    const Atom check = intern_atom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = get_property(display, DefaultRootWindow(display), check, 0, 1, False,
                                    XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                       count == 1;
    if (data != nullptr) {
        free(data);
    }
    return found;
}

}  // namespace pc
