// The one screen the system is built for: BIOS mode 13h (19), 320 x 200 pixels of one byte
// each, row by row from the start of the video window; and the text mode it returns to.
#pragma once

#include <cstdint>

namespace pc {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr uint16_t kScreenBytes = kScreenWidth * kScreenHeight;  // the visible image
constexpr uint8_t kGraphicsMode = 0x13;
constexpr uint8_t kTextMode = 0x03;

}  // namespace pc
