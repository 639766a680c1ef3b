// The library's own fast path to the pixel writer, for the loops that write thousands of
// pixels (lines, triangles, circles, panels, glyphs): punkt's clip test and byte store inlined
// on the video window, which keeps one address for the whole run. Every pixel gets exactly
// punkt's test on its 16-bit coordinates, so the pixels written are those of calling punkt.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/pc.h"

namespace raster {

constexpr int32_t kWidth = pc::kScreenWidth;
constexpr int32_t kHeight = pc::kScreenHeight;

// The video window at A000h.
inline uint8_t* window() {
    static uint8_t* const w = pc::video_window();
    return w;
}

// punkt(x, y, fa) on the window `w`: the coordinates are taken as the 16-bit values punkt
// receives, and a negative one fails the unsigned comparison like one past the edge.
inline void plot(uint8_t* w, int32_t x, int32_t y, uint16_t fa) {
    const auto px = static_cast<uint16_t>(x);
    const auto py = static_cast<uint16_t>(y);
    if (px >= kWidth || py >= kHeight) {
        return;
    }
    w[px + kWidth * py] = static_cast<uint8_t>(fa);
}

// Sets n bytes from p on to v. No byte loop: the compiler would turn one into a call of memset,
// whose set-up costs more than a short run. Runs of 2 bytes or more take two stores of the
// widest size that fits, the second ending at the run's end (overlapping the first), and runs
// over 16 bytes 16-byte stores before that last one.
inline void fill_run(uint8_t* p, uint8_t v, int32_t n) {
    using Bytes16 = uint8_t __attribute__((vector_size(16)));
    const uint64_t pattern = 0x0101010101010101ull * v;
    if (n >= 16) {
        const Bytes16 wide = Bytes16{} + v;  // a register broadcast, not a trip through memory
        for (int32_t k = 0; k < n - 16; k += 16) {
            std::memcpy(p + k, &wide, 16);
        }
        std::memcpy(p + n - 16, &wide, 16);
    } else if (n >= 8) {
        std::memcpy(p, &pattern, 8);
        std::memcpy(p + n - 8, &pattern, 8);
    } else if (n >= 4) {
        std::memcpy(p, &pattern, 4);
        std::memcpy(p + n - 4, &pattern, 4);
    } else if (n >= 2) {
        std::memcpy(p, &pattern, 2);
        std::memcpy(p + n - 2, &pattern, 2);
    } else if (n == 1) {
        p[0] = v;
    }
}

// From this length on a row goes to the platform's block fill, which has the widest stores.
constexpr int32_t kLongRun = 128;

// punkt for every pixel of the rectangle left ... right - 1, top ... bottom - 1 that lies on
// the screen, all in one colour, one row at a time: the same pixels as any order of punkt calls.
inline void fill(uint8_t* w, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 uint16_t fa) {
    left = left < 0 ? 0 : left;
    top = top < 0 ? 0 : top;
    right = right > kWidth ? kWidth : right;
    bottom = bottom > kHeight ? kHeight : bottom;
    if (left >= right || top >= bottom) {
        return;
    }
    if (left == 0 && right == kWidth) {
        // Whole rows lie end to end in the window: one block fill.
        pc::vram_fill(static_cast<uint16_t>(kWidth * top), static_cast<uint8_t>(fa),
                      static_cast<uint32_t>(kWidth * (bottom - top)));
        return;
    }
    if (right - left == 1) {
        for (int32_t row = top; row < bottom; ++row) {
            w[kWidth * row + left] = static_cast<uint8_t>(fa);
        }
        return;
    }
    for (int32_t row = top; row < bottom; ++row) {
        if (right - left >= kLongRun) {
            pc::vram_fill(static_cast<uint16_t>(kWidth * row + left), static_cast<uint8_t>(fa),
                          static_cast<uint32_t>(right - left));
        } else {
            fill_run(w + kWidth * row + left, static_cast<uint8_t>(fa), right - left);
        }
    }
}

}  // namespace raster
