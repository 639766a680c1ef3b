// ZEPNW: full-screen clear, outlined filled panels (also the system's eraser) and bevelled
// frames, all drawn with punkt and line.
#pragma once

#include <cstdint>

// Sets all 64 000 pixels to 0: the pixels of punkt(i, o, 0) for every column and row.
void clear();
// Panel: top and left edges in randf1, bottom and right edges in randf2, interior in farbe.
void button_zep(int16_t x, int16_t y, int16_t ex, int16_t ey, uint16_t randf1, uint16_t randf2,
                uint16_t farbe);
// Bevelled frame three pixels wide; only style 1 draws anything.
void frame_zep(int16_t x, int16_t y, int16_t ex, int16_t ey, int16_t art);
