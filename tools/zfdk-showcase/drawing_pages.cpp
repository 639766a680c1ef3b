// Screens 1 to 3: straight lines and rectangles, filled triangles and quadrilaterals, circles,
// arcs and ellipses. Colours come from the default palette's first hue block (32 ... 55).
#include <cstdint>

#include "graphic/graphic.h"
#include "pages.h"
#include "schrift/schrift.h"

namespace {

constexpr uint16_t kLabel = 19;  // label text in dim greys

}  // namespace

bool page_lines() {
    cls(0);
    page_header(1, "Lines and rectangles", "line  rect  recta");
    // A fan of lines from one corner to the top and right edges, through the hue block.
    for (int16_t k = 0; k < 24; ++k) {
        line(10, 180, static_cast<int16_t>(10 + 6 * k), 20, static_cast<uint16_t>(32 + k));
        line(10, 180, 150, static_cast<int16_t>(20 + 7 * k), static_cast<uint16_t>(55 - k));
    }
    printu(170, 18, kLabel, 0, "rect");
    for (int16_t k = 0; k < 7; ++k) {
        rect(static_cast<int16_t>(170 + 7 * k), static_cast<int16_t>(26 + 5 * k),
             static_cast<int16_t>(310 - 7 * k), static_cast<int16_t>(96 - 5 * k),
             static_cast<uint16_t>(40 + 2 * k));
    }
    // recta inverts the top colour bit of its outline, so it shows against any picture (and
    // a second call on the same corners takes it away again).
    printu(170, 106, kLabel, 0, "recta over stripes");
    for (int16_t x = 170; x <= 310; ++x) {
        line(x, 114, x, 180, static_cast<uint16_t>(32 + (x / 6) % 24));
    }
    recta(180, 124, 300, 170);
    recta(200, 134, 280, 160);
    recta(220, 144, 260, 150);
    return next_key();
}

bool page_triangles() {
    cls(0);
    page_header(2, "Triangles and quadrilaterals", "dreieck  viereck");
    printu(10, 18, kLabel, 0, "dreieck");
    dreieck(10, 90, 50, 28, 90, 90, 40);
    dreieck(100, 28, 160, 40, 110, 90, 44);
    dreieck(170, 90, 230, 28, 240, 70, 48);
    dreieck(250, 40, 310, 28, 290, 90, 52);
    printu(10, 100, kLabel, 0, "viereck");
    viereck(10, 110, 60, 110, 60, 170, 10, 170, 32);
    viereck(100, 110, 130, 140, 100, 180, 70, 140, 36);
    viereck(150, 110, 190, 110, 210, 170, 140, 170, 46);
    viereck(240, 110, 310, 110, 290, 180, 220, 180, 50);
    return next_key();
}

bool page_circles() {
    cls(0);
    page_header(3, "Circles, arcs and ellipses",
                "kreis  kreis_grad  ellipse_grad  kreis_datx  kreis_daty");
    printu(10, 18, kLabel, 0, "kreis");
    for (int16_t r = 8; r <= 48; r += 8) {
        kreis(58, 80, r, static_cast<uint16_t>(28 + r / 2));
    }
    // Arcs start at the bottom and run through the right, top and left points.
    printu(120, 18, kLabel, 0, "kreis_grad");
    const int16_t grads[] = {90, 180, 270};
    for (int16_t k = 0; k < 3; ++k) {
        const int16_t cx = static_cast<int16_t>(138 + 42 * k);
        kreis_grad(cx, 52, 16, grads[k], static_cast<uint16_t>(40 + 4 * k));
        printi(static_cast<int16_t>(cx - 6), 74, kLabel, 0, grads[k]);
    }
    printu(10, 138, kLabel, 0, "ellipse_grad");
    ellipse_grad(80, 160, 60, 16, 360, 48);
    ellipse_grad(80, 160, 40, 10, 270, 52);
    ellipse_grad(80, 160, 20, 4, 180, 44);
    // A clock at ten past ten: ticks and hands placed with kreis_datx and kreis_daty. Angle 0
    // points down, 180 up, so the time's angle t from twelve o'clock is 180 - t.
    printu(200, 96, kLabel, 0, "kreis_datx  kreis_daty");
    const int16_t cx = 250;
    const int16_t cy = 145;
    kreis(cx, cy, 38, 15);
    for (int16_t h = 0; h < 12; ++h) {
        const int16_t g = static_cast<int16_t>(180 - 30 * h);
        line(static_cast<int16_t>(cx + kreis_datx(31, g)),
             static_cast<int16_t>(cy + kreis_daty(31, g)),
             static_cast<int16_t>(cx + kreis_datx(36, g)),
             static_cast<int16_t>(cy + kreis_daty(36, g)), h % 3 == 0 ? 44 : 7);
    }
    line(cx, cy, static_cast<int16_t>(cx + kreis_datx(20, -120)),
         static_cast<int16_t>(cy + kreis_daty(20, -120)), 40);
    line(cx, cy, static_cast<int16_t>(cx + kreis_datx(30, 120)),
         static_cast<int16_t>(cy + kreis_daty(30, 120)), 52);
    return next_key();
}
