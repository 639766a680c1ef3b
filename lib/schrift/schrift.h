// SCHRIFT: the built-in 127-glyph bitmap font, glyph drawing, string and number output and
// line input from the keyboard.
#pragma once

#include <cstdint>

// Bit masks 1, 2, 4, ... 128 for the glyph rows.
extern const uint16_t bit[8];
// The font: per code 0 ... 126 the width, then five row words, top row first.
extern const uint16_t zeichen[127][6];

// Draws glyph `ch` with rows in fa+1 ... fa+5 on hfa; returns its width (codes outside
// 0 ... 126 draw nothing and give 0).
int16_t printchar(int16_t ch, int16_t x, int16_t y, uint16_t fa, uint16_t hfa);
// Writes a zero-terminated string; a line feed starts a new line 6 rows lower.
void printu(int16_t x, int16_t y, uint16_t fa, uint16_t hfa, const char* string);
// Writes a number in decimal.
void printi(int16_t x, int16_t y, uint16_t fa, uint16_t hfa, int zahl);
// Reads a line of at most `max` characters into `string`, echoing it; Enter or Escape ends.
void scanu(char* string, int16_t x, int16_t y, int16_t max, uint16_t fa, uint16_t hfa);
