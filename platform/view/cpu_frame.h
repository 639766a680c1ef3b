// The picture drawn on the processor into a system's 32-bit image (an SDL window surface, the
// X11 shared image, a Win32 DIB, the texture of the CRT look), the same way for every one: only
// what depends on the changes while the image still holds the last draw at the same place, else
// everything with black around the picture; the system then shows the rectangles written.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/view/changed_rows.h"
#include "platform/view/crt_look.h"
#include "platform/view/software_scaler.h"
#include "platform/view/view_geometry.h"

namespace pc {

// An image of w x h pixels, 0xXXRRGGBB, `pitch` bytes a row.
struct FrameImage {
    uint32_t* pixels = nullptr;
    int w = 0;
    int h = 0;
    int pitch = 0;
};

class CpuFrame {
public:
    // The look of the next draws; the next draw is a complete one.
    void set_look(Look look);
    // The image no longer holds the last draw (it was made anew, or lost its pixels).
    void forget();
    // Draws the 320 x 200 picture `argb` into `image` with the picture at `place`: with
    // `changes`, and the image still holding the last draw at that place, only what depends on
    // them; else everything, black outside `place`. Gives the rectangles of the image written.
    const std::vector<ViewRect>& draw(const uint32_t* argb, const PictureChanges* changes,
                                      const FrameImage& image, const ViewRect& place);

private:
    SoftwareScaler scaler_;
    bool kept_ = false;   // drawn_ and place_ describe what the image holds
    FrameImage drawn_{};  // the image of the last draw
    ViewRect place_{};    // and the picture's place in it
    std::vector<ViewRect> written_;
};

}  // namespace pc
