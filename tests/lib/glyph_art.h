// Expected glyph pictures for the font and text tests, drawn as five strings: '#' is a
// foreground pixel in its row's shade (fa + 1 for the top row ... fa + 5), '.' the background.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "support/screen_test.h"

namespace zfdk_test {

using Glyph = std::array<std::string, 5>;

inline void add_glyph(Pixels& pixels, int x, int y, const Glyph& rows, int fa, int hfa) {
    for (int o = 0; o < 5; ++o) {
        for (int i = 0; i < static_cast<int>(rows[o].size()); ++i) {
            const int colour = rows[o][i] == '#' ? fa + o + 1 : hfa;
            pixels[{x + i, y + o}] = static_cast<uint8_t>(colour);
        }
    }
}

inline const Glyph kA = {".##.", "#..#", "####", "#..#", "#..#"};
inline const Glyph kB = {"####", "#..#", "###.", "#..#", "####"};
inline const Glyph kD = {"###.", "#..#", "#..#", "#..#", "###."};
inline const Glyph kDoubleBar = {".....", "#####", ".....", "#####", "....."};
inline const Glyph kZero = {".###.", "#...#", "#.#.#", "#...#", ".###."};
inline const Glyph kFive = {"####", "#...", "###.", "...#", "###."};
inline const Glyph kMinus = {"....", "....", "####", "....", "...."};

}  // namespace zfdk_test
