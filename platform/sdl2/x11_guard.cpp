// Xlib is reached through the same shared library SDL loads, so the handlers set here are the
// ones SDL's X11 driver sees; nothing links against Xlib.
#include "platform/sdl2/x11_guard.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

#include <atomic>

namespace pc {
namespace {

std::atomic<bool> g_lost{false};
void* g_xlib = nullptr;
XErrorHandler g_default_error = nullptr;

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
    g_lost = true;  // returning lets the program run on to its orderly end
}

template <typename F>
F xlib(const char* name) {
    return g_xlib != nullptr ? reinterpret_cast<F>(dlsym(g_xlib, name)) : nullptr;
}

}  // namespace

bool guard_x11_errors() {
    if (g_xlib == nullptr) {
        g_xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    }
    using SetError = XErrorHandler (*)(XErrorHandler);
    using SetIoError = XIOErrorHandler (*)(XIOErrorHandler);
    const auto set_error = xlib<SetError>("XSetErrorHandler");
    const auto set_io_error = xlib<SetIoError>("XSetIOErrorHandler");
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
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    using SetExit = void (*)(Display*, XIOErrorExitHandler, void*);
    if (const auto set_exit = xlib<SetExit>("XSetIOErrorExitHandler"); set_exit != nullptr) {
        set_exit(info.info.x11.display, on_io_exit, nullptr);
    }
}

bool x11_display_lost() {
    return g_lost;
}

bool window_manager_runs(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    const auto intern_atom = xlib<InternAtom>("XInternAtom");
    const auto get_property = xlib<GetProperty>("XGetWindowProperty");
    const auto free = xlib<Free>("XFree");
    if (intern_atom == nullptr || get_property == nullptr || free == nullptr) {
        return true;
    }
    // A window manager that follows the extended hints names its check window on the root.
    Display* display = info.info.x11.display;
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
