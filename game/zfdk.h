// The game module: the DOS-style main of the game and the single steps of its frame loop,
// which tests drive one by one. Includes the table, hits, sprites, screens and the state.
#pragma once

#include <cstdint>

#include "game/entities.h"
#include "game/hits.h"
#include "game/runtime_random.h"
#include "game/screens.h"
#include "game/sprites.h"
#include "game/state.h"

namespace zfdk {

constexpr int16_t kLaunchPeriod = 25;

// Counts the launch countdown down; when it runs out, counts a launch and launches a figure.
void launch_step();
// Advances the crosshair colour cycle and returns the colour for this frame (24 ... 29).
int crosshair_colour();
// Blanks the 7 x 5 box under every active entity.
void erase_pass();
// One frame of the game, from the score to the erase pass (the key test excluded).
void frame();
// The whole game: start sequence, frame loop until a key is pending, result and credits.
int zfdk_main();
// What the picture shows in words (pc::ProgramInfo::describe): the title until the first key,
// then the score while pictures come, the result's three numbers when it waits for a key again.
const char* describe(bool waiting, bool watching, int pictures);

}  // namespace zfdk
