// What a window host is opened with (platform/view/window_core.h, over SDL2's window, our own
// on the Win32 API, or a page in the browser).
#pragma once

#include <cstdint>
#include <string>

#include "platform/view/crt_look.h"

namespace pc {

// The speeds a player may choose, in times real time.
constexpr double kSlowestSpeed = 0.25;
constexpr double kFastestSpeed = 4.0;

struct WindowOptions {
    std::string program;  // the program's name, for its messages
    std::string title;
    const uint32_t* icon = nullptr;  // icon_size x icon_size pixels, 0xAARRGGBB, or none
    int icon_size = 0;
    int scale = 0;            // whole-number scale; 0 picks the largest that fits
    bool fullscreen = false;  // start fullscreen
    bool aspect = true;       // show the picture at 4:3 as a VGA monitor did
    bool live_input = true;   // false when input comes from a file (--input)
    double speed = 1.0;       // the platform clock runs at this many times real time
    Look look = Look::Sharp;  // how the picture is shown; screenshots stay plain pictures
    // Where Print Screen saves: screenshot_folder()'s answer, or the current folder.
    std::string screenshot_dir = ".";
};

}  // namespace pc
