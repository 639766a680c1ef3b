// Where to aim at the game's first figure: its launch and flight are the game's own steps (the
// unseeded runtime generator draws its speed, angle and place), run on a machine of the
// caller's process, and the point is one the game's hit pass bursts it at.
#pragma once

#include <optional>
#include <utility>

#include "game/zfdk.h"
#include "mouse/mouse.h"
#include "platform/machine/machine.h"
#include "platform/pc.h"

namespace zfdk_test {

// The first figure's hit point (picture pixels) after the update passes of its first `moves`
// frames, or nothing when the hit pass would not burst it there (it has left the screen).
// Leaves the machine, the game and the mouse record as the program starts.
inline std::optional<std::pair<int, int>> first_figure_hit_point(int moves) {
    pc::reset_machine();
    pc::bios_set_mode(pc::kGraphicsMode);
    zfdk::reset();
    zfdk::zeit = 1;  // as after the title: the first frame launches
    zfdk::launch_step();
    for (int i = 0; i < moves; ++i) {
        zfdk::update_pass();
    }
    const zfdk::figur& f = zfdk::m[0];
    const std::pair<int, int> point{zfdk::trunc16(f.x), zfdk::trunc16(f.y + 1.0)};
    mouse = maus{};
    mouse.x = static_cast<uint16_t>(point.first);
    mouse.y = static_cast<uint16_t>(point.second);
    const bool live = f.an == 1 && f.stat == zfdk::kFigure;
    zfdk::hit_pass();
    const bool burst = live && zfdk::personget == 1;
    zfdk::reset();
    mouse = maus{};
    pc::reset_machine();
    if (!burst) {
        return std::nullopt;
    }
    return point;
}

}  // namespace zfdk_test
