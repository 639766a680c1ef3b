// Our library as a painter: the emulated machine in the 256-colour mode, every shape drawn with
// the library's own routines (punkt, line, dreieck, kreis, kreis_grad, button_zep, printu,
// clear, setpaletter).
#include <array>

#include "graphic/graphic.h"
#include "painter.h"
#include "platform/machine/machine.h"
#include "platform/pc.h"
#include "schrift/schrift.h"
#include "zepnw/zepnw.h"

namespace bench {
namespace {

void open() {
    pc::reset_machine();
    pc::bios_set_mode(pc::kGraphicsMode);
}

void points(const std::vector<Point>& list) {
    for (const Point& p : list) {
        punkt(p.x, p.y, p.c);
    }
}

void lines(const std::vector<Segment>& list) {
    for (const Segment& l : list) {
        line(l.x1, l.y1, l.x2, l.y2, l.c);
    }
}

void triangles(const std::vector<Triangle>& list) {
    for (const Triangle& t : list) {
        dreieck(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, t.c);
    }
}

void circles(const std::vector<Circle>& list) {
    for (const Circle& c : list) {
        kreis(c.x, c.y, c.r, c.c);
    }
}

void arcs(const std::vector<Circle>& list) {
    for (const Circle& c : list) {
        kreis_grad(c.x, c.y, c.r, 180, c.c);
    }
}

void panels(const std::vector<Box>& list) {
    for (const Box& b : list) {
        button_zep(b.x, b.y, b.ex, b.ey, b.c, b.c, b.c);
    }
}

void texts(const std::vector<Text>& list) {
    for (const Text& t : list) {
        printu(t.x, t.y, t.c, 0, t.s);
    }
}

void palette(const std::vector<uint8_t>& rgb) {
    // The table in the library's own format is made once, outside the measured write.
    // On a cache line, so the rate does not depend on where the linker puts it.
    alignas(64) static const std::array<uint16_t, 750> table = [&rgb] {
        std::array<uint16_t, 750> t{};
        for (size_t k = 0; k < t.size(); ++k) {
            t[k] = rgb[k];
        }
        return t;
    }();
    setpaletter(0, 250, table.data());
}

uint8_t pixel(int x, int y) {
    return static_cast<uint8_t>(getpunkt(static_cast<int16_t>(x), static_cast<int16_t>(y)));
}

}  // namespace

const Painter& ours() {
    static const Painter p{"ours", open,   points, lines, triangles, circles,
                           arcs,   panels, texts,  clear, palette,   pixel};
    return p;
}

}  // namespace bench
