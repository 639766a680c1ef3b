// The three built-in 16 x 16 cursor shapes as mask blocks for driver service 9: 16 screen-mask
// words then 16 cursor-mask words, each word low byte first (bit 7 of a word's high byte is
// column 0). typ is the one block anything writes: load_mouse_cursor replaces it.
#include <algorithm>
#include <cstdint>

#include "mouse/mouse.h"
#include "platform/machine/machine.h"

// A disc in four quarters of the cursor colour, outlined and split by bars in colour 0.
uint8_t typ[64] = {
    // screen mask, rows 0 ... 15
    31, 248, 15, 240, 7, 224, 3, 192, 1, 128, 0, 0, 0, 0, 128, 1,  //
    0, 0, 0, 0, 0, 0, 1, 128, 3, 192, 7, 224, 15, 240, 31, 248,    //
    // cursor mask, rows 0 ... 15
    0, 0, 64, 2, 96, 6, 112, 14, 120, 30, 124, 62, 62, 124, 0, 0,  //
    0, 0, 62, 124, 124, 62, 120, 30, 112, 14, 96, 6, 64, 2, 0, 0,  //
};

// Every pixel of the square shown inverted.
const uint8_t typ2[64] = {
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,  //
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,  //
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,  //
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,  //
};

// The built-in typ with its two masks exchanged: quarters transparent, corners in colour.
const uint8_t typ3[64] = {
    // screen mask, rows 0 ... 15
    0, 0, 64, 2, 96, 6, 112, 14, 120, 30, 124, 62, 62, 124, 0, 0,  //
    0, 0, 62, 124, 124, 62, 120, 30, 112, 14, 96, 6, 64, 2, 0, 0,  //
    // cursor mask, rows 0 ... 15
    31, 248, 15, 240, 7, 224, 3, 192, 1, 128, 0, 0, 0, 0, 128, 1,  //
    0, 0, 0, 0, 0, 0, 1, 128, 3, 192, 7, 224, 15, 240, 31, 248,    //
};

namespace {

// typ as loaded, for a program run again in the process (a core loaded twice): a cursor file
// it read the last time is gone, as on a fresh start.
uint8_t g_typ_at_load[64];
const bool g_power_on = (std::copy(std::begin(typ), std::end(typ), g_typ_at_load),
                         pc::add_power_on([] { std::copy(std::begin(g_typ_at_load),
                                                         std::end(g_typ_at_load), typ); }),
                         true);

}  // namespace
