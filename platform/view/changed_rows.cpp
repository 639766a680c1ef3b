// Row comparison of two pictures, eight bytes at a time: a block of 16 columns is two words. (The
// browser's C library compares memory a byte at a time.)
#include "platform/view/changed_rows.h"

#include <cstring>

namespace pc {
namespace {

static_assert(kChangeBlock == 16, "a block is two words");

uint64_t word(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

}  // namespace

void mark_all_changed(PictureChanges& changes) {
    changes.fill((uint32_t{1} << kChangeBlocks) - 1);
}

bool find_changes(const Picture& before, const Picture& after, PictureChanges& changes) {
    uint32_t any = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint8_t* a = before.data() + y * kScreenWidth;
        const uint8_t* b = after.data() + y * kScreenWidth;
        uint32_t mask = 0;
        for (int block = 0; block < kChangeBlocks; ++block) {
            const int at = block * kChangeBlock;
            const uint64_t differ = (word(a + at) ^ word(b + at)) |
                                    (word(a + at + 8) ^ word(b + at + 8));
            mask |= static_cast<uint32_t>(differ != 0) << block;
        }
        changes[static_cast<size_t>(y)] = mask;
        any |= mask;
    }
    return any != 0;
}

}  // namespace pc
