// A page writes no files: its window system hands the shown picture to the page, whose button
// and keys download it (page/indexed_png.js), so the core's file writer is never reached here.
#include "platform/view/screenshot.h"

namespace pc {

std::string save_screenshot(const Picture&, const std::array<uint8_t, 768>&, const std::string&,
                            std::string& error) {
    error = "a page keeps its screenshots as downloads";
    return {};
}

}  // namespace pc
