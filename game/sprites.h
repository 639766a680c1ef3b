// The two sprite routines of the game: body draws one entity (a figure frame or a piece),
// aim draws the crosshair. Both write single pixels with punkt and keep no state.
#pragma once

#include "game/entities.h"

namespace zfdk {

// body's stat for a figure's second frame; the first is kFigure itself.
constexpr int kSecondFrame = kFigure + 1;

// Draws a figure (stat kFigure or kSecondFrame, the frame) or a piece (stat kPiece, kind fa)
// anchored at (x, y).
void body(int x, int y, int stat, int fa);
// Draws the crosshair centred on (x, y), all nine pixels in colour fa.
void aim(int x, int y, int fa);

}  // namespace zfdk
