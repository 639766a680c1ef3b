// The window backend (SDL2's, or on Windows our own on the Win32 API): a window that shows the
// 320 x 200 picture through the colour registers, takes the player's mouse and keys into the
// machine, and sleeps for real time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/machine/host.h"

namespace pc {

struct WindowOptions {
    std::string title;
    const uint32_t* icon = nullptr;  // icon_size x icon_size pixels, 0xAARRGGBB, or none
    int icon_size = 0;
    int scale = 0;            // whole-number scale; 0 picks the largest that fits
    bool fullscreen = false;  // start fullscreen
    bool aspect = true;       // show the picture at 4:3 as a VGA monitor did
    bool live_input = true;   // false when input comes from a file (--input)
};

// Creates the backend; the window itself opens when the graphics mode is set. Returns null
// with a one-line reason in `error` when no display can be had.
std::unique_ptr<Host> make_window_host(const WindowOptions& options, std::string& error);

}  // namespace pc
