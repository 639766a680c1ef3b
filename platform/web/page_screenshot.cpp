// A page writes no files: its Print Screen hands the picture to the page's script
// (WebWindow::screenshot), which saves it where the browser saves downloads. The PNG writer
// a file needs would add a fifth to the page.
#include "platform/view/screenshot.h"

namespace pc {

std::string save_screenshot(const Picture&, const std::array<uint8_t, 768>&, const std::string&,
                            std::string& error) {
    error = "a page saves its screenshots through its own page";
    return {};
}

}  // namespace pc
