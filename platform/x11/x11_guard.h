// Keeps two X11 events from ending or holding the program behind its back. SDL wakes its own
// event waits by a message sent to the window over a second connection; when the window is
// closed while that message is under way the server answers BadWindow, which Xlib's default
// handler turns into an exit with status 1. And when the X server goes away, Xlib's default
// handlers print three lines and exit at once, before the program can end in order; returning
// from them instead turns every wait of Xlib's for an event into a busy loop, since the event
// never comes.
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
// Runs `call(window)`, an SDL call that may wait for an event from the X server (SDL's show and
// hide do): a server that goes away meanwhile ends the call instead of leaving Xlib to wait on
// a dead connection for ever. False when the display is lost, before or during the call.
bool call_while_displayed(void (*call)(SDL_Window*), SDL_Window* window);

}  // namespace pc
