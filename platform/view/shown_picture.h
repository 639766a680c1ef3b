// What a window shows, kept from one present to the next: the last picture and its registers,
// and where the next picture differs from it. A frame of play changes a few hundred pixels, so
// a window converts and draws only those, unless the palette changed or it must redraw all.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/machine/machine.h"
#include "platform/machine/picture.h"
#include "platform/view/changed_rows.h"

namespace pc {

struct ShownPicture {
    Picture indices{};                    // what the window shows, for screenshots
    std::array<uint8_t, 768> dac{};       // the registers it is shown through
    std::array<uint32_t, 256> colours{};  // those registers as 32-bit colours
    PictureChanges changes{};             // where the last update differed from the one before
    Picture composed{};                   // the picture being taken in
    bool once = false;                    // a picture has been shown
};

// What a window has to draw after an update.
enum class ShownUpdate { Nothing, Changes, Everything };

// Takes the machine's picture (with the driver's cursor) into `shown` and converts what changed
// into `argb`, the 320 x 200 picture in 32-bit colour; `redraw` asks for everything.
ShownUpdate update_shown(ShownPicture& shown, const Machine& m, bool redraw, uint32_t* argb);

// Print Screen: saves the shown picture under the next free name in `folder` (a window's
// WindowOptions::screenshot_dir) and says where, or why not, in one line on stderr.
void screenshot_shown(const ShownPicture& shown, const std::string& folder);

}  // namespace pc
