// The showcase's screens and the helpers they share. Every screen is one page of the library's
// manual: it draws its page, names the routines it shows and waits for the viewer. A screen
// returns false when the viewer pressed Escape to leave the showcase.
#pragma once

constexpr int kEscape = 27;

// Draws the page's header band (number, title, key hint) and the caption naming the routines.
void page_header(int number, const char* title, const char* routines);
// Waits for a key press and takes all of it; false when it was Escape.
bool next_key();

// Screen 1: a fan of lines, outline rectangles and the highlight rectangle.
bool page_lines();
// Screen 2: filled triangles and quadrilaterals.
bool page_triangles();
// Screen 3: circles, arcs, ellipses and a clock face placed with the polar helpers.
bool page_circles();
// Screen 4: panels, bevelled frames and the panel as an eraser.
bool page_panels();
// Screen 5: the whole font in shaded colours, strings and numbers.
bool page_font();
// Screen 6: line input echoed as it is typed, then shown back.
bool page_input();
// Screen 7: a colourful picture faded to black and back.
bool page_fade();
// Screen 8: the three built-in cursor shapes, the driver's cursor following the mouse.
bool page_cursor();
