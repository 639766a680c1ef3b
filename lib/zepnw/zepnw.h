// ZEPNW: full-screen clear, outlined filled panels (also the system's eraser) and bevelled
// frames. Outlines and frames are drawn with line; the clear and the panels' interiors are
// written straight into the video window as boxes, row by row on the screen (whole rows in one
// block), with the pixels punkt would have set.
#pragma once

#include <cstdint>

// Sets all 64 000 pixels to 0 in one block fill of the video window: the pixels of
// punkt(i, o, 0) for every column and row.
void clear();
// Panel: top and left edges in randf1, bottom and right edges in randf2, interior in farbe.
void button_zep(int16_t x, int16_t y, int16_t ex, int16_t ey, uint16_t randf1, uint16_t randf2,
                uint16_t farbe);
// Bevelled frame three pixels wide; only style 1 draws anything.
void frame_zep(int16_t x, int16_t y, int16_t ex, int16_t ey, int16_t art);
