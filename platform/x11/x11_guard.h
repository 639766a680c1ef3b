// Keeps two X11 events from ending the program behind its back. SDL wakes its own event waits
// by a message sent to the window over a second connection; when the window is closed while
// that message is under way the server answers BadWindow, which Xlib's default handler turns
// into an exit with status 1. And when the X server goes away, Xlib's default handlers print
// three lines and exit at once, before the program can end in order.
#pragma once

#include <SDL2/SDL.h>

namespace pc {

// Before SDL starts on X11: loads Xlib and installs the handlers (SDL keeps them as the ones
// it falls back on). False when Xlib cannot be loaded; nothing is guarded then.
bool guard_x11_errors();
// Once the window exists: a lost connection to its display marks the display lost instead of
// ending the process.
void guard_x11_display(SDL_Window* window);
// True once the X server has gone away.
bool x11_display_lost();
// False when the window is on an X display that no window manager runs on (true elsewhere).
bool window_manager_runs(SDL_Window* window);

}  // namespace pc
