// A page keeps no screenshot folder: its own button downloads the picture, and the file system
// library a folder would need would double the page's size.
#include "platform/view/screenshot_folder.h"

namespace pc {

std::string screenshot_folder(const std::string&, const std::string&) {
    return {};
}

}  // namespace pc
