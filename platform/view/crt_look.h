// The two looks of the picture in a window: sharp pixels, or the look of a CRT monitor, with
// dark gaps between the 200 lines that the lines beside them light faintly (the glow) and a
// faint aperture grille of red, green and blue stripes. Plain arithmetic, no window system;
// the software scaler draws with it, so every window that scales on the processor shares it.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

enum class Look { Sharp, Crt };

// Where one output row takes its colour: source line a weighing wa / 256 plus line b weighing
// wb / 256 (b is a or the line below it).
struct RowTap {
    int a = 0;
    int b = 0;
    int wa = 256;
    int wb = 0;
};

// The CRT look needs two output rows a line at least to show a gap between lines.
bool crt_fits(int lines, int out);
// Output rows of the CRT look for `lines` source lines shown in `out` rows: the top half of
// each line lit, the bottom half a gap lit by the lines above and below it to 15 % each;
// each row takes what lies under it.
std::vector<RowTap> crt_rows(int lines, int out);

// The grille's share of each channel for the output column `x` of the picture, in 256ths.
struct Stripe {
    uint32_t r = 256;
    uint32_t g = 256;
    uint32_t b = 256;
};
Stripe crt_stripe(int x);

// Colour 0xAARRGGBB through a stripe; opaque.
inline uint32_t through_stripe(uint32_t c, const Stripe& s) {
    const uint32_t r = (((c >> 16) & 0xFFu) * s.r) >> 8;
    const uint32_t g = (((c >> 8) & 0xFFu) * s.g) >> 8;
    const uint32_t b = ((c & 0xFFu) * s.b) >> 8;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

}  // namespace pc
