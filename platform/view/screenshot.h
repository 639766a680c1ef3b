// Screenshots from the window: the picture as the player sees it, saved as an indexed PNG
// under the next free name zfdk-0001.png, zfdk-0002.png, ... in the screenshot folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/machine/picture.h"

namespace pc {

// Saves `picture` with its registers in `folder`, creating the folder when needed, under the
// first of zfdk-0001.png ... zfdk-9999.png that nothing in the folder is named; never
// replaces a file. Gives the file's path, or an empty string with a one-line `error`.
std::string save_screenshot(const Picture& picture, const std::array<uint8_t, 768>& dac,
                            const std::string& folder, std::string& error);

}  // namespace pc
