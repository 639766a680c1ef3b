// The page's canvas in the sharp look, drawn here so that the page only puts the rectangles
// written: the picture at a whole number of device rows per picture row, stretched 1.2 times
// as high with the two rows blended where they meet, as a browser's smooth scaling of that
// stretch blends them (weights in 16ths, rounded down), each picture column repeated across a
// whole number of canvas columns. Pixels in the canvas's byte order (R, G, B, A).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/view/changed_rows.h"
#include "platform/view/view_geometry.h"

namespace pc {

// 0xAARRGGBB as the bytes R, G, B, A of a little-endian word, a canvas's byte order.
inline uint32_t canvas_order(uint32_t argb) {
    return (argb & 0xff00ff00u) | ((argb >> 16) & 0xffu) | ((argb & 0xffu) << 16);
}

class SharpCanvas {
public:
    // A canvas of 320 k x 240 s pixels (k columns a picture column, s rows of the picture at
    // the whole scale before the stretch); false, and nothing drawn, for any other size.
    bool resize(int width, int height);
    // Draws `argb` (0xAARRGGBB): with `changes`, only the canvas pixels that depend on them;
    // else everything. Gives the rectangles written.
    const std::vector<ViewRect>& draw(const uint32_t* argb, const PictureChanges* changes);

    const uint32_t* pixels() const {
        return pixels_.data();
    }
    int width() const {
        return width_;
    }
    int height() const {
        return height_;
    }

private:
    // A canvas row: the picture rows it shows, and the lower one's weight in 16ths.
    struct Row {
        int upper;
        int lower;
        uint32_t weight;
    };
    void draw_span(const uint32_t* argb, const Row& row, int y, int first, int last);

    int width_ = 0;
    int height_ = 0;
    int across_ = 1;  // canvas columns a picture column
    std::vector<Row> rows_;
    std::vector<uint32_t> pixels_;
    std::vector<ViewRect> written_;
};

}  // namespace pc
