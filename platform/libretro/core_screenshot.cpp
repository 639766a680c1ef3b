// A core writes no screenshots: the frontend takes them with its own key into its own folder,
// and the core's window leaves Print Screen to it (CoreWindow::screenshot does nothing). The
// window core's screenshot path still links against this.
#include "platform/view/screenshot.h"

namespace pc {

std::string save_screenshot(const Picture&, const std::array<uint8_t, 768>&, const std::string&,
                            std::string& error) {
    error = "the frontend takes the screenshots";
    return {};
}

}  // namespace pc
