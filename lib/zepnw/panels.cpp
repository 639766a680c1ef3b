// Panels and frames: the full-screen clear, the two-colour outlined panel that is also the
// system's eraser, and the bevelled frame. Built on punkt and line only; corner arithmetic of
// the frame rings wraps in 16 bits like the coordinates it feeds.
#include <algorithm>
#include <cstdint>

#include "graphic/graphic.h"
#include "zepnw/zepnw.h"

namespace {

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 200;
constexpr uint16_t kWhite = 15;
constexpr uint16_t kDarkGrey = 8;
constexpr uint16_t kLightGrey = 7;

int16_t at(int16_t v, int d) {
    return static_cast<int16_t>(v + d);
}

// One ring `k` pixels inside the corners: top, left, right, bottom.
void ring(int16_t x, int16_t y, int16_t ex, int16_t ey, int k, uint16_t light, uint16_t dark) {
    line(at(x, k), at(y, k), at(ex, -k), at(y, k), light);
    line(at(x, k), at(y, k), at(x, k), at(ey, -k), light);
    line(at(ex, -k), at(y, k), at(ex, -k), at(ey, -k), dark);
    line(at(x, k), at(ey, -k), at(ex, -k), at(ey, -k), dark);
}

}  // namespace

void clear() {
    for (int32_t i = 0; i < kWidth; ++i) {
        for (int32_t o = 0; o < kHeight; ++o) {
            punkt(static_cast<int16_t>(i), static_cast<int16_t>(o), 0);
        }
    }
}

void button_zep(int16_t x, int16_t y, int16_t ex, int16_t ey, uint16_t randf1, uint16_t randf2,
                uint16_t farbe) {
    line(x, y, ex, y, randf1);
    line(x, y, x, ey, randf1);
    line(x, ey, ex, ey, randf2);
    line(ex, y, ex, ey, randf2);
    // Only on-screen interior pixels are visited, in the same order: punkt would drop the
    // others, and a panel over the whole coordinate range would otherwise take 4e9 calls.
    const int32_t right = std::min<int32_t>(ex, kWidth);
    const int32_t bottom = std::min<int32_t>(ey, kHeight);
    for (int32_t i = std::max(x + 1, 0); i < right; ++i) {
        for (int32_t o = std::max(y + 1, 0); o < bottom; ++o) {
            punkt(static_cast<int16_t>(i), static_cast<int16_t>(o), farbe);
        }
    }
}

void frame_zep(int16_t x, int16_t y, int16_t ex, int16_t ey, int16_t art) {
    if (art != 1) {
        return;
    }
    ring(x, y, ex, ey, 0, kWhite, kDarkGrey);
    ring(x, y, ex, ey, 1, kLightGrey, kLightGrey);
    ring(x, y, ex, ey, 2, kLightGrey, kLightGrey);
}
