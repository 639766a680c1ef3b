// One drawing library as the primitive rows see it: a fresh 320 x 200 8-bit screen and one call
// per shape list. Each library fills this table in its own file (ours, SDL2_gfx, Allegro 4), so
// that no two libraries' headers meet in one translation unit.
#pragma once

#include <cstdint>
#include <vector>

#include "shapes.h"

namespace bench {

struct Painter {
    const char* name;  // the row suffix: ours, sdl2_gfx, ...
    void (*open)();    // a fresh 8-bit screen, colour 0
    void (*points)(const std::vector<Point>&);
    void (*lines)(const std::vector<Segment>&);
    void (*triangles)(const std::vector<Triangle>&);   // filled
    void (*circles)(const std::vector<Circle>&);       // outlines
    void (*arcs)(const std::vector<Circle>&);          // 0 ... 180 degrees
    void (*panels)(const std::vector<Box>&);           // filled, one colour
    void (*texts)(const std::vector<Text>&);           // with background
    void (*clear)();                                   // the whole screen to colour 0
    void (*palette)(const std::vector<uint8_t>& rgb);  // registers 0 ... 249 in one write
    uint8_t (*pixel)(int x, int y);                    // reads the screen back
};

// Our library on the emulated machine's video window.
const Painter& ours();
// SDL2_gfx through a software renderer on an 8-bit SDL surface.
const Painter& sdl2_gfx();
// Allegro 4 on an 8-bit memory bitmap.
const Painter& allegro4();

}  // namespace bench
