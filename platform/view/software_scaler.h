// The two-stage scaling of the picture done on the processor, for windows without a graphics
// card behind them (a software OpenGL would cost far more): each picture pixel becomes k x k
// pixels, and that sharp picture is filtered linearly down to the letterbox, as a linear
// texture filter samples it; or, in the CRT look, the rows of platform/view/crt_look.h under a
// faint grille. Plain arithmetic, no SDL.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/view/changed_rows.h"
#include "platform/view/crt_look.h"
#include "platform/view/view_geometry.h"

namespace pc {

// Where one output row or column takes its colour: a blend of source lines a and b, with
// b weighing `weight` / 256.
struct ScaleTap {
    int a = 0;
    int b = 0;
    int weight = 0;
};

// Taps for `out` output lines from `lines` source lines enlarged k times and filtered down.
std::vector<ScaleTap> scale_taps(int lines, int k, int out);

class SoftwareScaler {
public:
    // The look of the next draws (sharp unless set); the next draw is a full one.
    void set_look(Look look);
    // Fills the rectangle `rect` of a 32-bit destination (`pitch` bytes a row) with the
    // 320 x 200 picture `argb`, scaled as described above.
    void draw(const uint32_t* argb, const ViewRect& rect, uint32_t* dest, int pitch);
    // The same for a destination that holds the previous draw into the same rectangle: only
    // the output pixels that depend on the `changes` are redrawn, and the destination
    // rectangles written are left in `updated`. A new rectangle is drawn in full.
    void draw_changes(const uint32_t* argb, const ViewRect& rect, uint32_t* dest, int pitch,
                      const PictureChanges& changes, std::vector<ViewRect>& updated);

private:
    // Taps and reaches for a rectangle of a new size; remembers the rectangle.
    void fit(const ViewRect& rect);
    // Redraws what depends on `changes` into the remembered rectangle of `dest`.
    void paint(const uint32_t* argb, uint32_t* dest, int pitch, const PictureChanges& changes,
               std::vector<ViewRect>& updated);

    Look look_ = Look::Sharp;
    bool crt_ = false;  // the CRT look, in a rectangle tall enough for it
    ViewRect rect_{};
    std::vector<ScaleTap> columns_;
    std::vector<RowTap> rows_;
    const std::array<Stripe, 3> stripes_{crt_stripe(0), crt_stripe(1), crt_stripe(2)};
    std::vector<int> reach_first_;  // per source column the first output column it feeds
    std::vector<int> reach_last_;   // and the last
    std::vector<uint32_t> wide_;    // the 200 source rows, each already scaled to the width
};

}  // namespace pc
