// Showing the window on X11 without SDL's wait. SDL's show maps the window and then waits for
// the server to say it is mapped, with no limit: a window manager that never maps it, or one not
// yet ready to (its first start on a new machine), keeps the program there, deaf to signals.
// Here the window is mapped and waited for in slices, each asking whether to stop; once it is
// mapped, SDL's show finds it so and does not wait.
#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <functional>

namespace pc {

enum class MapWait {
    Mapped,   // shown (or no X11 window: SDL's show does it all)
    Stopped,  // `stop` said so first
    Lost,     // the X server went away
};

// Maps `window` and waits until it is mapped, asking `stop()` at least every 20 ms; calls
// `slow()` once when that takes longer than `patience`, and waits on, asking for the map again
// every `patience`.
MapWait map_window(SDL_Window* window, std::chrono::milliseconds patience,
                   const std::function<bool()>& stop, const std::function<void()>& slow);

}  // namespace pc
