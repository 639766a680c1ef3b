// The primitive rows: each library draws the same shape list per iteration onto its own fresh
// 8-bit screen. items_per_second counts the row's unit (pixels for the pixel and panel rows,
// characters for text, shapes otherwise), so ours / theirs is a plain ratio of two rates.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "painter.h"
#include "rows.h"

namespace bench {
namespace {

using Draw = std::function<void(const Painter&)>;

void add(const std::string& row, const Painter& p, int64_t items, Draw draw) {
    benchmark::RegisterBenchmark((row + "/" + p.name).c_str(),
                                 [&p, items, draw](benchmark::State& state) {
                                     p.open();
                                     for (auto _ : state) {
                                         draw(p);
                                         benchmark::ClobberMemory();
                                     }
                                     state.SetItemsProcessed(state.iterations() * items);
                                 });
}

void add_all(const std::string& row, int64_t items, const Draw& draw) {
    for (const Painter* p : {&ours(), &sdl2_gfx(), &allegro4()}) {
        add(row, *p, items, draw);
    }
}

}  // namespace

void register_primitive_rows() {
    const Shapes& s = shapes();
    add_all("pixel", static_cast<int64_t>(s.points.size()),
            [&s](const Painter& p) { p.points(s.points); });
    add_all("line", static_cast<int64_t>(s.lines.size()),
            [&s](const Painter& p) { p.lines(s.lines); });
    add_all("triangle", static_cast<int64_t>(s.triangles.size()),
            [&s](const Painter& p) { p.triangles(s.triangles); });
    add_all("triangle_small", static_cast<int64_t>(s.small_triangles.size()),
            [&s](const Painter& p) { p.triangles(s.small_triangles); });
    add_all("circle", static_cast<int64_t>(s.circles.size()),
            [&s](const Painter& p) { p.circles(s.circles); });
    add_all("arc", static_cast<int64_t>(s.arcs.size()), [&s](const Painter& p) { p.arcs(s.arcs); });
    const char* panel_rows[4] = {"panel_8x8", "panel_32x20", "panel_100x60", "panel_full"};
    for (int n = 0; n < 4; ++n) {
        add_all(panel_rows[n], box_pixels(s.panels[n]),
                [&s, n](const Painter& p) { p.panels(s.panels[n]); });
    }
    add_all("text", text_chars(s.texts), [&s](const Painter& p) { p.texts(s.texts); });
    add_all("clear", 64000, [](const Painter& p) { p.clear(); });
    add_all("palette", 250, [&s](const Painter& p) { p.palette(s.palette); });
}

}  // namespace bench
