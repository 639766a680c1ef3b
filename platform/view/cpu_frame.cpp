/*
 * Draws the picture whole or only where it changed, and returns the rectangles written. A whole
 * draw records its image and place and sets kept_; the short path needs kept_ and a match with
 * both. A new look, forget() or an unusable image clears kept_, which forces a whole draw.
 */
#include "platform/view/cpu_frame.h"

#include <algorithm>

namespace pc {
namespace {

bool same_rect(const ViewRect& a, const ViewRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Compares the buffer's address and shape, not its pixels, so pixels lost at an unchanged address
// need forget().
bool same_image(const FrameImage& a, const FrameImage& b) {
    return a.pixels == b.pixels && a.w == b.w && a.h == b.h && a.pitch == b.pitch;
}

// Black in every pixel of `image` outside `place`.
void fill_bars(const FrameImage& image, const ViewRect& place) {
    constexpr uint32_t kBlack = 0xFF000000u;
    auto* base = reinterpret_cast<uint8_t*>(image.pixels);
    const int left = std::clamp(place.x, 0, image.w);
    // At least left, so the bars never overlap: place.x 20 and place.w 960 in 1000 columns blacken
    // 0-19 and 980-999.
    const int right = std::clamp(place.x + place.w, left, image.w);
    for (int y = 0; y < image.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * image.pitch);
        if (y < place.y || y >= place.y + place.h) {
            std::fill(row, row + image.w, kBlack);
        } else {
            std::fill(row, row + left, kBlack);
            std::fill(row + right, row + image.w, kBlack);
        }
    }
}

}  // namespace

void CpuFrame::set_look(Look look) {
    scaler_.set_look(look);
    kept_ = false;
}

void CpuFrame::forget() {
    kept_ = false;
}

const std::vector<ViewRect>& CpuFrame::draw(const uint32_t* argb, const PictureChanges* changes,
                                            const FrameImage& image, const ViewRect& place) {
    written_.clear();
    if (image.pixels == nullptr || image.w <= 0 || image.h <= 0) {
        kept_ = false;
        // The caller gets a reference to a member, which the next draw clears.
        return written_;
    }
    if (changes != nullptr && kept_ && same_image(image, drawn_) && same_rect(place, place_)) {
        scaler_.draw_changes(argb, place, image.pixels, image.pitch, *changes, written_);
        return written_;
    }
    fill_bars(image, place);
    scaler_.draw(argb, place, image.pixels, image.pitch);
    written_.push_back(ViewRect{0, 0, image.w, image.h});
    drawn_ = image;
    place_ = place;
    kept_ = true;
    return written_;
}

}  // namespace pc
