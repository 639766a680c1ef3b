// Which parts of the picture changed since the window last showed it, per row in blocks of 16
// columns. A frame of play changes a few hundred of 64 000 pixels, scattered over the screen,
// so the window converts, scales and hands on only the blocks that hold them.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine/picture.h"

namespace pc {

constexpr int kChangeBlock = 16;  // columns per block
constexpr int kChangeBlocks = kScreenWidth / kChangeBlock;
static_assert(kChangeBlocks <= 32, "a row's blocks fit one 32-bit mask");

// Per row a mask: bit b set when a column of 16 b ... 16 b + 15 changed.
using PictureChanges = std::array<uint32_t, kScreenHeight>;

// A run of changed blocks of one row as columns first ... last.
struct ChangedColumns {
    int first;
    int last;
};

// Every row changed in full (a new palette, a new window surface, the first picture).
void mark_all_changed(PictureChanges& changes);
// The changed blocks of every row between `before` and `after`; true when any pixel differs.
bool find_changes(const Picture& before, const Picture& after, PictureChanges& changes);
// Calls visit(ChangedColumns) for every run of set blocks of `mask`, left to right.
template <typename Visit>
void for_each_run(uint32_t mask, Visit&& visit) {
    int block = 0;
    while (block < kChangeBlocks) {
        if ((mask >> block & 1) == 0) {
            ++block;
            continue;
        }
        int last = block;
        while (last + 1 < kChangeBlocks && (mask >> (last + 1) & 1) != 0) {
            ++last;
        }
        visit(ChangedColumns{block * kChangeBlock, last * kChangeBlock + kChangeBlock - 1});
        block = last + 1;
    }
}

}  // namespace pc
