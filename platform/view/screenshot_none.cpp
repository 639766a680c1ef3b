// Hosts that write no picture files: the page hands its screenshots to its script, which
// downloads them (WebWindow::screenshot), and a libretro core leaves them to the frontend's own
// key (CoreWindow::screenshot). Neither window reaches this; the window core's default
// screenshot links against it. Built instead of screenshot.cpp where there is no PNG writer.
#include "platform/view/screenshot.h"

namespace pc {

std::string save_screenshot(const Picture&, const std::array<uint8_t, 768>&, const std::string&,
                            std::string& error) {
    error = "this host saves no picture files";
    return {};
}

}  // namespace pc
