// Row comparison of two pictures: a block comparison per row, and only in rows that differ a
// search for the first and last differing column.
#include "platform/sdl2/changed_rows.h"

#include <cstring>

namespace pc {

void mark_all_changed(PictureChanges& changes) {
    changes.fill(RowChange{0, static_cast<int16_t>(kScreenWidth - 1)});
}

bool find_changes(const Picture& before, const Picture& after, PictureChanges& changes) {
    bool any = false;
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint8_t* a = before.data() + y * kScreenWidth;
        const uint8_t* b = after.data() + y * kScreenWidth;
        RowChange& c = changes[static_cast<size_t>(y)];
        c = RowChange{};
        if (std::memcmp(a, b, kScreenWidth) == 0) {
            continue;
        }
        int first = 0;
        while (a[first] == b[first]) {
            ++first;
        }
        int last = kScreenWidth - 1;
        while (a[last] == b[last]) {
            --last;
        }
        c = RowChange{static_cast<int16_t>(first), static_cast<int16_t>(last)};
        any = true;
    }
    return any;
}

}  // namespace pc
