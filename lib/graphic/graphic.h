// GRAPHIC: the 320 x 200 x 256 screen, pixels, lines, rectangles, filled triangles, circles,
// the distance of two points, the colour registers and their fades. Every pixel is written as
// punkt() writes it: punkt, getpunkt and cls touch video memory, and so does the library's
// raster step (raster.h), which is punkt's own test and store inlined for the long loops.
// Coordinates are 16-bit, colours are 16-bit values of which the low 8 bits are stored.
#pragma once

#include <cstdint>

// --- Screen and pixels ----------------------------------------------------------------------

// Switches the display to a BIOS video mode (low 8 bits of `mode`; the game passes 19).
void opengraph(int16_t mode);
// Returns the display to the text mode found at start-up.
void text();
// 1 when the display answers the display-combination query, else 0.
uint16_t IsVga();
// Writes one pixel; pixels off the screen are dropped (the only clipping in the system).
void punkt(int16_t x, int16_t y, uint16_t fa);
// Reads one pixel; negative coordinates wrap inside the video window, x >= 320 or y >= 200
// read nothing and give 0.
uint16_t getpunkt(int16_t x, int16_t y);
// Fills the whole image with one colour in a single block fill.
void cls(uint16_t farbe);

// --- Lines and rectangles -----------------------------------------------------------------

// Draws a line with both end points, Bresenham stepping from the end with the smaller
// driving coordinate.
void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t farbe);
// Exchanges two integers.
void SwapInt(int16_t* i1, int16_t* i2);
// Draws the outline of the rectangle (x, y)-(ex, ey); corners are not reordered.
void rect(int16_t x, int16_t y, int16_t ex, int16_t ey, uint16_t fa);
// Inverts the top colour bit along a rectangle's outline; a second call restores it.
void recta(int16_t x, int16_t y, int16_t ex, int16_t ey);

// --- Filled triangles and quadrilaterals ------------------------------------------------------

// Fills a triangle with two fans of lines.
void dreieck(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3,
             uint16_t farbe);
// Fills a quadrilateral as the triangles P1 P2 P4 and P2 P3 P4.
void viereck(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t x4,
             int16_t y4, uint16_t farbe);

// --- Circles, arcs, ellipses and polar helpers ------------------------------------------------

// Draws a circle as 599 points.
void kreis(int16_t x1, int16_t y1, int16_t r, uint16_t farbe);
// Draws a circular arc from the bottom point up to `grad` degrees.
void kreis_grad(int16_t x1, int16_t y1, int16_t r, int16_t grad, uint16_t farbe);
// Draws an elliptical arc from the bottom point up to `grad` degrees.
void ellipse_grad(int16_t x1, int16_t y1, int16_t rx, int16_t ry, int16_t grad, uint16_t farbe);
// x offset of the point at radius r and angle grad (degrees), truncated.
int16_t kreis_datx(int16_t r, int16_t grad);
// y offset of the point at radius r and angle grad (degrees), truncated.
int16_t kreis_daty(int16_t r, int16_t grad);

// --- Distance ---------------------------------------------------------------------------------

// Euclidean distance of two points, truncated toward zero.
int radius(int16_t x, int16_t y, int16_t ex, int16_t ey);

// --- Palette registers and fades ----------------------------------------------------------------

// One colour register's components, 0 ... 63 each.
struct palette {
    uint16_t r;
    uint16_t g;
    uint16_t b;
};

// Palette work table: block 0 the saved palette, block 1 the current fade step.
extern uint16_t palr[2][768];

// Sets one colour register; note the order register, green, blue, red.
void setpalette(int16_t fa, int16_t g, int16_t b, int16_t r);
// Reads one colour register.
palette getpalette(int16_t fa);
// Sets `b` registers from `a` on from a table of r, g, b entries (registers past 255 are
// skipped).
void setpaletter(uint16_t a, uint16_t b, const uint16_t* adr);
// Saves registers 0 ... 249 into palr[0] and zeroes the same entries of palr[1].
void savepal();
// Fades registers 0 ... 249 from the saved palette to black, one step per retrace + 20 ms.
void Fade_Out();
// Fades registers 0 ... 249 from black up to the saved palette.
void Fade_In();
// Returns once the display is in its vertical retrace.
void waitret();
