// The game's icon: a figure drawn by the game's own sprite routine and enlarged, made at build
// time by make_icon, which writes it both as a PNG (for installers) and as this pixel table
// (for the windows).
#pragma once

#include <cstdint>

namespace zfdk {

constexpr int kIconSize = 48;
// The icon's pixels row by row as 0xAARRGGBB; the background is transparent.
extern const uint32_t kIconArgb[kIconSize * kIconSize];

}  // namespace zfdk
