// Shots and debris: the hit pass over the table while the left button is held, and the
// shedding of drops from flying head pieces. Both create records by the free-slot rule.
#pragma once

#include "game/entities.h"

namespace zfdk {

// Tests every active entity against the crosshair (mouse.x already halved, mouse.y).
void hit_pass();
// Shedding step for one head piece, before it moves: a drop in about every second pass.
void shed(const figur& head);

}  // namespace zfdk
