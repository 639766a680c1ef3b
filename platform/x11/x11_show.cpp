// The map is asked for and looked at through the Xlib SDL loads (x11_link.h), on SDL's own
// connection, so SDL's show sees the window mapped.
#include "platform/x11/x11_show.h"

#include <X11/Xlib.h>
#include <poll.h>

#include "platform/x11/x11_guard.h"
#include "platform/x11/x11_link.h"

namespace pc {
namespace {


struct Watch {
    Window window;
    bool mapped;
};

// Looks at every event queued without taking any: SDL's own handling of the map still sees it.
Bool note_map(Display*, XEvent* event, XPointer arg) {
    auto* watch = reinterpret_cast<Watch*>(arg);
    if (event->type == MapNotify && event->xmap.window == watch->window) {
        watch->mapped = true;
    }
    return False;
}

}  // namespace

MapWait map_window(SDL_Window* window, std::chrono::milliseconds patience,
                   const std::function<bool()>& stop, const std::function<void()>& slow) {
    Display* display = nullptr;
    Window x_window = 0;
    using MapRaised = int (*)(Display*, Window);
    using CheckIfEvent =
        Bool (*)(Display*, XEvent*, Bool(*)(Display*, XEvent*, XPointer), XPointer);
    using Flush = int (*)(Display*);
    using Fd = int (*)(Display*);
    const auto map_raised = x11_function<MapRaised>(kXlib, "XMapRaised");
    const auto check_if_event = x11_function<CheckIfEvent>(kXlib, "XCheckIfEvent");
    const auto flush = x11_function<Flush>(kXlib, "XFlush");
    const auto fd_of = x11_function<Fd>(kXlib, "XConnectionNumber");
    if (!x11_window_of(window, display, x_window) || map_raised == nullptr ||
        check_if_event == nullptr || flush == nullptr || fd_of == nullptr) {
        return MapWait::Mapped;
    }
    if (x11_display_lost()) {
        return MapWait::Lost;
    }
    // SDL's window takes its own structure events, the map among them. No call here waits for
    // an answer, so a server that has stopped answering does not hold the wait either.
    map_raised(display, x_window);
    flush(display);
    const auto start = std::chrono::steady_clock::now();
    auto asked = start;
    bool said = false;
    Watch watch{x_window, false};
    for (;;) {
        XEvent unused;
        check_if_event(display, &unused, note_map, reinterpret_cast<XPointer>(&watch));
        if (x11_display_lost()) {
            return MapWait::Lost;
        }
        if (watch.mapped) {
            return MapWait::Mapped;
        }
        if (stop()) {
            return MapWait::Stopped;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!said && now - start > patience) {
            said = true;
            slow();
        }
        // A window manager still starting drops the requests that came before it was ready. A
        // request is asked again only as seldom as that: one in the middle of managing the
        // window is best left alone.
        if (now - asked > patience) {
            map_raised(display, x_window);
            flush(display);
            asked = now;
        }
        // Wakes on the server's next words (the map, most likely), a signal, or after 20 ms.
        pollfd p{fd_of(display), POLLIN, 0};
        poll(&p, 1, 20);
    }
}

}  // namespace pc
