// Row comparison of two pictures: a block comparison per row, and only in rows that differ one
// per block of 16 columns.
#include "platform/view/changed_rows.h"

#include <cstring>

namespace pc {

void mark_all_changed(PictureChanges& changes) {
    changes.fill((uint32_t{1} << kChangeBlocks) - 1);
}

bool find_changes(const Picture& before, const Picture& after, PictureChanges& changes) {
    bool any = false;
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint8_t* a = before.data() + y * kScreenWidth;
        const uint8_t* b = after.data() + y * kScreenWidth;
        uint32_t mask = 0;
        if (std::memcmp(a, b, kScreenWidth) != 0) {
            for (int block = 0; block < kChangeBlocks; ++block) {
                const int at = block * kChangeBlock;
                if (std::memcmp(a + at, b + at, kChangeBlock) != 0) {
                    mask |= uint32_t{1} << block;
                }
            }
            any = true;
        }
        changes[static_cast<size_t>(y)] = mask;
    }
    return any;
}

}  // namespace pc
