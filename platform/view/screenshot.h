// Screenshots from the window: the picture as the player sees it, saved as an indexed PNG
// under the next free name zfdk-0001.png, zfdk-0002.png, ... in the current folder.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/machine/picture.h"

namespace pc {

// The first name zfdk-0001.png ... zfdk-9999.png for which `taken` is false; empty when all are.
std::string next_screenshot_name(const std::function<bool(const std::string&)>& taken);
// Saves `picture` with its registers under the next free name in the current folder; returns
// the name, or an empty string with a one-line `error`.
std::string save_screenshot(const Picture& picture, const std::array<uint8_t, 768>& dac,
                            std::string& error);

}  // namespace pc
