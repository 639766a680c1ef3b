// Xlib and its shared-memory extension reached through the shared libraries SDL's X11 driver
// loads: nothing links against them, and what is set through them is what SDL's driver sees.
#pragma once

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

namespace pc {

// The function `name` of the shared library `soname` (e.g. "libX11.so.6"), loading the library
// on first use; null when either cannot be found.
void* x11_symbol(const char* soname, const char* name);

template <typename F>
F x11_function(const char* soname, const char* name) {
    return reinterpret_cast<F>(x11_symbol(soname, name));
}

inline constexpr char kXlib[] = "libX11.so.6";
inline constexpr char kXext[] = "libXext.so.6";

// The X display and window under an SDL window; false when it is no X11 window.
bool x11_window_of(SDL_Window* window, Display*& display, Window& x_window);

}  // namespace pc
