// The two sprite routines of the game: body draws one entity (a figure frame or a piece),
// aim draws the crosshair. Both write single pixels with punkt and keep no state.
#pragma once

namespace zfdk {

// Draws a figure (stat 1 or 2, the frame) or a piece (stat 3, kind fa) anchored at (x, y).
void body(int x, int y, int stat, int fa);
// Draws the crosshair centred on (x, y), all nine pixels in colour fa.
void aim(int x, int y, int fa);

}  // namespace zfdk
