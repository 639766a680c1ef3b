// SDL's video started on a Unix desktop, where a window needs an X11 or a Wayland display: a
// missing one is named in the program's one line before any library probes for it, and an X
// display that cannot be used says why.
#pragma once

#include <string>

namespace pc {

// SDL_Init for video on X11 or Wayland, with X11's lost display guarded. False when it cannot
// start, with one line in `error` where the desktop knows more than SDL (no display named, an
// X display that cannot be used), else `error` left empty for SDL's own reason.
bool start_desktop_video(std::string& error);

}  // namespace pc
