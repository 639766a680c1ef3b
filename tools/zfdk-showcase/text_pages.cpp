// Screens 4 to 6: panels and frames, the whole font in shaded colours, and line input. The
// font draws each glyph row one colour higher, so a base colour inside a palette ramp shades
// the text from top to bottom.
#include <cstdint>
#include <cstdio>

#include "graphic/graphic.h"
#include "pages.h"
#include "schrift/schrift.h"
#include "zepnw/zepnw.h"

namespace {

constexpr uint16_t kLabel = 19;
constexpr int16_t kInputX = 20;
constexpr int16_t kInputY = 55;
constexpr int16_t kInputMax = 30;
constexpr uint16_t kFieldColour = 1;

// One labelled button: raised (light top-left edges) or pressed (dark top-left edges).
void button(int16_t x, int16_t y, const char* label, bool pressed) {
    const uint16_t light = 15;
    const uint16_t dark = 8;
    button_zep(x, y, static_cast<int16_t>(x + 50), static_cast<int16_t>(y + 14),
               pressed ? dark : light, pressed ? light : dark, 7);
    printu(static_cast<int16_t>(x + 8), static_cast<int16_t>(y + 5), 15, 7, label);
}

}  // namespace

bool page_panels() {
    clear();
    page_header(4, "Panels and frames", "clear  button_zep  frame_zep");
    printu(10, 18, kLabel, 0, "button_zep");
    button(14, 28, "OK", false);
    button(74, 28, "Cancel", true);
    button_zep(14, 52, 134, 90, 40, 44, 1);
    button_zep(24, 60, 124, 82, 52, 48, 0);
    printu(32, 69, 25, 0, "two edges + fill");

    printu(150, 18, kLabel, 0, "frame_zep");
    frame_zep(150, 28, 306, 90, 1);
    frame_zep(160, 38, 296, 80, 1);
    printu(176, 57, 39, 0, "a bevelled frame");

    // The panel is the library's eraser: all three colours 0 blank a box.
    printu(10, 100, kLabel, 0, "button_zep as an eraser");
    for (int16_t x = 10; x <= 306; ++x) {
        line(x, 110, x, 180, static_cast<uint16_t>(32 + (x / 8) % 24));
    }
    button_zep(60, 124, 256, 166, 0, 0, 0);
    printu(112, 143, 25, 0, "erased with 0, 0, 0");
    return next_key();
}

bool page_font() {
    cls(0);
    page_header(5, "The font", "printchar  printu  printi");
    // Base colours whose next five registers form a ramp: greys, then the hue block.
    const uint16_t bases[8] = {25, 31, 35, 39, 43, 47, 51, 55};
    for (int16_t row = 0; row < 8; ++row) {
        const int16_t y = static_cast<int16_t>(20 + 10 * row);
        printi(10, y, kLabel, 0, 16 * row);
        for (int16_t col = 0; col < 16; ++col) {
            const int16_t code = static_cast<int16_t>(16 * row + col);
            if (code <= 126) {
                printchar(code, static_cast<int16_t>(40 + 16 * col), y, bases[row], 0);
            }
        }
    }
    printu(10, 110, kLabel, 0, "printu");
    printu(10, 120, 25, 0, "The quick brown fox jumps over the lazy dog.");
    printu(10, 128, 39, 0,
           "Small letters are drawn as capitals,\nand a line feed starts a new line.");
    printu(10, 150, kLabel, 0, "printi");
    const int numbers[] = {-32768, -1, 0, 42, 2026, 32767};
    for (int16_t k = 0; k < 6; ++k) {
        printi(static_cast<int16_t>(10 + 50 * k), 160, 47, 0, numbers[k]);
    }
    return next_key();
}

bool page_input() {
    cls(0);
    page_header(6, "Line input", "scanu  printu");
    printu(kInputX, 40, 25, 0, "Type a line (at most 30 characters), then Enter:");
    button_zep(16, 52, 204, 62, 8, 15, kFieldColour);
    printu(kInputX, 68, kLabel, 0, "Backspace erases; Enter or Esc ends the line.");
    char typed[kInputMax + 1] = {};
    scanu(typed, kInputX, kInputY, kInputMax, 39, kFieldColour);
    char answer[kInputMax + 16];
    std::snprintf(answer, sizeof answer, "you typed: \"%s\"", typed);
    printu(kInputX, 84, 25, 0, answer);
    return next_key();
}
