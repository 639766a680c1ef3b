/*
 * Keeps a canvas-sized pixel buffer of a picture, stretched in height by blending and in width by
 * repeating columns. A successful resize must come before drawing: it fixes the sizes and works
 * out once which picture rows feed each canvas row. Each draw then uses that table to find the
 * canvas rows touched by changes and rewrites only those blocks. The list of rectangles it returns
 * is reused, so it holds only until the next draw.
 */
#include "platform/web/sharp_canvas.h"

#include <algorithm>

#include "platform/machine/picture.h"

namespace pc {
namespace {

// Each channel (a (16 - w) + b w) / 16, rounded down; two channels a lane, none overflowing.
uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    // A lane's weighted sum is at most 255 * 16 = 4080, 12 bits, so it stays below the next lane;
    // the mask after the shift drops the upper lane's fraction bits.
    constexpr uint32_t kLanes = 0x00ff00ffu;
    const uint32_t rb = (((a & kLanes) * (16 - w) + (b & kLanes) * w) >> 4) & kLanes;
    const uint32_t ag = ((((a >> 8) & kLanes) * (16 - w) + ((b >> 8) & kLanes) * w) >> 4) & kLanes;
    return rb | (ag << 8);
}

}  // namespace

bool SharpCanvas::resize(int width, int height) {
    if (width <= 0 || height <= 0 || width % kScreenWidth != 0 || height % 240 != 0) {
        return false;
    }
    if (width == width_ && height == height_) {
        return true;
    }
    width_ = width;
    height_ = height;
    across_ = width / kScreenWidth;
    const int scale = height / 240;
    const int sharp_rows = kScreenHeight * scale;
    // A new size loses the picture, so the next draw needs null changes, or unchanged blocks stay
    // zero.
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // Canvas row y samples the whole-scale picture at (y + 0.5) 5/6 - 0.5 = (10 y - 1) / 12,
    // between its rows r and r + 1 (the edges repeat their row).
    rows_.resize(static_cast<size_t>(height));
    // At scale 1, row 1 gives twelfths 9: rows 0 and 1, weight 12. At scale 2 it stays inside
    // picture row 0, so nothing is blended.
    for (int y = 0; y < height; ++y) {
        const int twelfths = 10 * y - 1;
        const int r = std::max(twelfths, 0) / 12;
        const int upper = r / scale;
        const int lower = std::min(r + 1, sharp_rows - 1) / scale;
        const auto weight = static_cast<uint32_t>(twelfths < 0 ? 0 : (twelfths % 12) * 4 / 3);
        rows_[static_cast<size_t>(y)] = Row{upper, lower, upper == lower ? 0 : weight};
    }
    return true;
}

void SharpCanvas::draw_span(const uint32_t* argb, const Row& row, int y, int first, int last) {
    const uint32_t* a = argb + row.upper * kScreenWidth;
    const uint32_t* b = argb + row.lower * kScreenWidth;
    uint32_t* out =
        pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) + first * across_;
    for (int x = first; x <= last; ++x) {
        const uint32_t c = canvas_order(row.weight == 0 ? a[x] : blend(a[x], b[x], row.weight));
        out = std::fill_n(out, across_, c);
    }
}

const std::vector<ViewRect>& SharpCanvas::draw(const uint32_t* argb,
                                               const PictureChanges* changes) {
    written_.clear();
    if (width_ == 0) {
        return written_;
    }
    // A blended row depends on both its picture rows, so a change in either one counts.
    const auto mask = [&](const Row& row) {
        return changes == nullptr ? ~0u : (*changes)[row.upper] | (*changes)[row.lower];
    };
    // Runs of canvas rows that depend on a change, each drawn over the blocks changed in any
    // of its rows.
    for (int y = 0; y < height_;) {
        if (mask(rows_[static_cast<size_t>(y)]) == 0) {
            ++y;
            continue;
        }
        const int top = y;
        uint32_t blocks = 0;
        for (; y < height_ && mask(rows_[static_cast<size_t>(y)]) != 0; ++y) {
            blocks |= mask(rows_[static_cast<size_t>(y)]);
        }
        for_each_run(blocks, [&](ChangedColumns c) {
            for (int row = top; row < y; ++row) {
                draw_span(argb, rows_[static_cast<size_t>(row)], row, c.first, c.last);
            }
            written_.push_back(
                ViewRect{c.first * across_, top, (c.last - c.first + 1) * across_, y - top});
        });
    }
    return written_;
}

}  // namespace pc
