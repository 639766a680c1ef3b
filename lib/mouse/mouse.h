// MOUSE: the mouse-driver calls (INT 33h), the shared record `mouse`, the built-in cursor
// shapes and cursor files. All driver state (position, ranges, cursor) lives in the driver.
#pragma once

#include <cstdint>

// The shared mouse record written by getmouse.
struct maus {
    uint16_t x;  // horizontal position in half driver units
    uint16_t y;  // vertical position in driver units
    uint16_t z;  // unused, stays 0
    uint8_t ta;  // button bits: 1 left, 2 right, 4 middle
};

extern maus mouse;

// Reads position and buttons into `mouse` (x halved).
void getmouse();
// Horizontal driver position, unchanged.
int16_t mouse_x();
// Vertical driver position.
int16_t mouse_y();
// The whole button-status word.
int16_t mouse_ta();
// Resets the driver and sets ranges, position and speed for extents maxx, maxy; -1 when a
// driver answered, 0 when none.
int16_t mouse_start(int16_t maxx, int16_t maxy);
// Shows the driver's cursor (nested with mouse_aus).
void mouse_ein();
// Hides the driver's cursor.
void mouse_aus();
// 1 when (mx, my) lies in the rectangle (x, y)-(ex, ey), bounds inclusive, else 0.
int16_t mouse_in(int16_t x, int16_t y, int16_t ex, int16_t ey, int16_t mx, int16_t my);
// Sets the driver's horizontal range x ... ex and vertical range y ... ey.
void mouse_bereich(int16_t x, int16_t y, int16_t ex, int16_t ey);
// Places the pointer; x in half driver units.
void mouse_pos(int16_t x, int16_t y);
// Sets the mickey-to-pixel ratio.
void mouse_ge(int16_t x, int16_t y);

// Cursor mask blocks: 16 screen-mask words then 16 cursor-mask words, little-endian.
extern uint8_t typ[64];
extern const uint8_t typ2[64];
extern const uint8_t typ3[64];

// Hands a mask block and its hot spot to the driver.
void mouse_typ(int16_t hx, int16_t hy, const uint8_t* buf);
// Reads a hot spot and 64 mask bytes from a text file into typ and installs it; 0 when the
// file cannot be opened.
uint16_t load_mouse_cursor(const char* name);
