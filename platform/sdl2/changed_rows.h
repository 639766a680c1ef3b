// Which parts of the picture changed since the window last showed it: per row the first and
// last column that differ. A frame of play changes a few hundred of 64 000 pixels, so the
// window converts, scales and hands on only those stretches.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine/picture.h"

namespace pc {

// Columns first ... last of one row changed; first > last when none did.
struct RowChange {
    int16_t first = 0;
    int16_t last = -1;
};
using PictureChanges = std::array<RowChange, kScreenHeight>;

// Every row changed in full (a new palette, a new window surface, the first picture).
void mark_all_changed(PictureChanges& changes);
// The changed stretch of every row between `before` and `after`; true when any pixel differs.
bool find_changes(const Picture& before, const Picture& after, PictureChanges& changes);

}  // namespace pc
