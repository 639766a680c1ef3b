// Draws one glyph of the built-in font with its background: every pixel of the w x 5 cell is
// written through punkt, rows in the five colours fa + 1 ... fa + 5 (shaded text on the
// default palette's ramps). Relies on the font table and punkt.
#include <cstdint>

#include "graphic/graphic.h"
#include "graphic/raster.h"
#include "schrift/schrift.h"

namespace {

constexpr int kGlyphCount = 127;
constexpr int kRows = 5;

}  // namespace

int16_t printchar(int16_t ch, int16_t x, int16_t y, uint16_t fa, uint16_t hfa) {
    // Codes without a table entry (negative ones come from bytes >= 128) draw nothing.
    if (ch < 0 || ch >= kGlyphCount) {
        return 0;
    }
    const uint16_t* glyph = zeichen[ch];
    const uint16_t w = glyph[0];
    uint8_t* const window = raster::window();
    for (int o = 0; o < kRows; ++o) {
        const auto fg = static_cast<uint16_t>(fa + o + 1);
        const uint16_t row = glyph[o + 1];
        for (uint16_t i = 0; i < w; ++i) {
            const bool set = (row & bit[w - 1 - i]) != 0;
            raster::plot(window, static_cast<int16_t>(x + i), static_cast<int16_t>(y + o),
                         set ? fg : hfa);
        }
    }
    return static_cast<int16_t>(w);
}
