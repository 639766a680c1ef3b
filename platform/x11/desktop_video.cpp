#include "platform/x11/desktop_video.h"

#include <SDL2/SDL.h>

#include <csignal>
#include <cstdio>

#include "platform/x11/display_probe.h"
#include "platform/x11/x11_guard.h"

namespace pc {

bool start_desktop_video(std::string& error) {
    // Without a window system there is nothing to probe (and the probing libraries would
    // print warnings of their own before our one line).
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const bool x11_named = x11 != nullptr && *x11 != '\0';
    const bool wayland_named = wayland != nullptr && *wayland != '\0';
    const bool driver_named = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!x11_named && !wayland_named && !driver_named) {
        error =
            "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); "
            "run with --headless";
        return false;
    }
    // With only an X display named, no other window system is probed when X fails (their
    // libraries print complaints of their own), and the one line names X's reason.
    const bool only_x11 = x11_named && !wayland_named && !driver_named;
    if (only_x11) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (x11_named) {
        guard_x11_errors();
        // A write to a display that has gone away must fail, not kill the program.
        std::signal(SIGPIPE, SIG_IGN);
    }
    StderrHold hold;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const std::string said = hold.release();
        if (only_x11) {
            error = "cannot open the display " + std::string(x11) + ": " +
                    x11_failure_reason(x11, said) + "; run with --headless";
        }
        return false;
    }
    std::fputs(hold.release().c_str(), stderr);  // what a working start printed stays
    return true;
}

}  // namespace pc
