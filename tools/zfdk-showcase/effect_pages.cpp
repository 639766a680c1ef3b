// Screens 7 and 8: the palette fade and the cursor shapes. The fade works on colour registers
// only; the driver draws its cursor over the picture without touching video memory, so the
// cursor page also draws each shape enlarged, combined as the driver combines it.
#include <cstdint>

#include "graphic/graphic.h"
#include "mouse/mouse.h"
#include "pages.h"
#include "platform/pc.h"
#include "schrift/schrift.h"
#include "zepnw/zepnw.h"

namespace {

constexpr uint16_t kLabel = 19;
constexpr int16_t kShapeY = 32;
constexpr int16_t kScale = 3;

struct Shape {
    const char* name;
    const uint8_t* block;
    int16_t x;
};

const Shape kShapes[3] = {{"typ", typ, 40}, {"typ2", typ2, 136}, {"typ3", typ3, 232}};

// Red, yellow, green and cyan stripes: the picture under each enlarged shape and the band the
// real cursor can be moved over.
constexpr uint8_t kStripes[4] = {40, 44, 48, 52};

// A 16 x 16 mask block, each pixel a 3 x 3 square: AND with the screen mask, then XOR with the
// cursor mask, each bit standing for all eight bits of the pixel.
void draw_shape(const Shape& s) {
    for (int row = 0; row < 16; ++row) {
        const unsigned screen = s.block[2 * row] | (s.block[2 * row + 1] << 8);
        const unsigned cursor = s.block[32 + 2 * row] | (s.block[32 + 2 * row + 1] << 8);
        for (int col = 0; col < 16; ++col) {
            const unsigned bit = 0x8000u >> col;
            const uint8_t shown = static_cast<uint8_t>(
                (kStripes[col / 4] & ((screen & bit) ? 0xFF : 0)) ^ ((cursor & bit) ? 0xFF : 0));
            const int16_t x = static_cast<int16_t>(s.x + kScale * col);
            const int16_t y = static_cast<int16_t>(kShapeY + kScale * row);
            button_zep(x, y, static_cast<int16_t>(x + kScale - 1),
                       static_cast<int16_t>(y + kScale - 1), shown, shown, shown);
        }
    }
    printu(s.x, kShapeY + 16 * kScale + 6, 25, 0, s.name);
}

// The active shape gets a white outline, the others a dark one.
void mark_shape(const Shape& s, bool active) {
    rect(static_cast<int16_t>(s.x - 3), kShapeY - 3, static_cast<int16_t>(s.x + 16 * kScale + 2),
         kShapeY + 16 * kScale + 14, active ? 15 : 8);
}

// Shows the pointer's position until a key arrives; false when it was Escape.
bool follow_until_key() {
    while (pc::kbhit() == 0) {
        getmouse();
        button_zep(90, 140, 160, 144, 0, 0, 0);
        printi(90, 140, 47, 0, mouse.x);
        printi(120, 140, 47, 0, mouse.y);
        pc::delay(20);
    }
    return next_key();
}

}  // namespace

bool page_fade() {
    cls(0);
    page_header(7, "Palette fade", "savepal  Fade_Out  Fade_In");
    // Every register of the nine hue blocks, one square each.
    for (int16_t block = 0; block < 9; ++block) {
        for (int16_t hue = 0; hue < 24; ++hue) {
            const int16_t x = static_cast<int16_t>(16 + 12 * hue);
            const int16_t y = static_cast<int16_t>(20 + 16 * block);
            const uint16_t c = static_cast<uint16_t>(32 + 24 * block + hue);
            button_zep(x, y, static_cast<int16_t>(x + 10), static_cast<int16_t>(y + 14), c, c, c);
        }
    }
    printu(16, 170, 25, 0, "The colours fade to black and back; the picture itself stays.");
    pc::delay(600);
    savepal();
    Fade_Out();
    pc::delay(400);
    Fade_In();
    return next_key();
}

bool page_cursor() {
    cls(0);
    page_header(8, "Cursor shapes", "mouse_start  mouse_bereich  mouse_typ  mouse_ein  mouse_aus");
    // Register 255 is black in the default palette; white makes the cursor colour visible.
    setpalette(255, 63, 63, 63);
    printu(40, 20, kLabel, 0, "Move the mouse: the cursor follows. Any key: next shape.");
    for (const Shape& s : kShapes) {
        draw_shape(s);
        mark_shape(s, false);
    }
    for (int16_t x = 40; x <= 279; ++x) {
        line(x, 104, x, 130, kStripes[(x / 4) % 4]);
    }
    printu(40, 140, 25, 0, "getmouse:");
    mouse_start(640, 199);
    mouse_bereich(0, 0, 639, 199);
    mouse_ein();
    bool go_on = true;
    for (const Shape& s : kShapes) {
        mouse_typ(8, 8, s.block);
        mark_shape(s, true);
        button_zep(40, 150, 160, 154, 0, 0, 0);
        printu(40, 150, 25, 0, "shape:");
        printu(74, 150, 39, 0, s.name);
        go_on = follow_until_key();
        mark_shape(s, false);
        if (!go_on) {
            break;
        }
    }
    mouse_aus();
    return go_on;
}
