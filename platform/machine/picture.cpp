// Cursor compositing and colour conversion for presenting and screenshots. The cursor
// combines each pixel with its two mask bits: AND with the screen mask, then XOR with the
// cursor mask, each bit standing for all eight bits of the pixel. The conversion is a plain
// table lookup: a window converts only the short runs that changed, where a 64-pixel AVX-512
// path was measured to gain nothing (docs/BENCHMARKS.md).
#include "platform/machine/picture.h"

#include <cstring>

#include "platform/machine/machine.h"

namespace pc {

void compose_picture(const Machine& m, Picture& out) {
    std::memcpy(out.data(), m.video.data(), out.size());
    const MouseDriver& d = m.mouse;
    if (m.mode != kGraphicsMode || d.show_count < 0) {
        return;
    }
    // In the 256-colour mode the driver counts two units per pixel horizontally.
    const int left = d.x / 2 - d.hot_x;
    const int top = d.y - d.hot_y;
    for (int row = 0; row < 16; ++row) {
        const int py = top + row;
        if (py < 0 || py >= kScreenHeight) {
            continue;
        }
        const unsigned screen = d.masks[2 * row] | (d.masks[2 * row + 1] << 8);
        const unsigned cursor = d.masks[32 + 2 * row] | (d.masks[32 + 2 * row + 1] << 8);
        for (int col = 0; col < 16; ++col) {
            const int px = left + col;
            if (px < 0 || px >= kScreenWidth) {
                continue;
            }
            const unsigned bit = 0x8000u >> col;
            uint8_t& pixel = out[py * kScreenWidth + px];
            pixel = static_cast<uint8_t>((pixel & ((screen & bit) ? 0xFF : 0x00)) ^
                                         ((cursor & bit) ? 0xFF : 0x00));
        }
    }
}

void palette_argb(const std::array<uint8_t, 768>& dac, std::array<uint32_t, 256>& out) {
    for (int k = 0; k < 256; ++k) {
        out[k] = 0xFF000000u | (uint32_t{expand6(dac[3 * k])} << 16) |
                 (uint32_t{expand6(dac[3 * k + 1])} << 8) | expand6(dac[3 * k + 2]);
    }
}

void indices_to_argb(const uint8_t* indices, const std::array<uint32_t, 256>& argb, uint32_t* out,
                     int count) {
    for (int i = 0; i < count; ++i) {
        out[i] = argb[indices[i]];
    }
}

}  // namespace pc
