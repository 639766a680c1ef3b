// The picture as the player sees it: the 320 x 200 video bytes with the driver's graphics
// cursor laid over them (never written into video memory), and its conversion to 32-bit
// colour through the colour registers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/screen_size.h"

namespace pc {

struct Machine;

using Picture = std::array<uint8_t, kScreenWidth * kScreenHeight>;

// Video bytes 0 ... 63 999 with the graphics cursor composited while it is shown.
void compose_picture(const Machine& m, Picture& out);
// One 6-bit colour component as 8 bits: (v << 2) | (v >> 4).
constexpr uint8_t expand6(uint8_t v) {
    return static_cast<uint8_t>((v << 2) | (v >> 4));
}
// The 256 registers as 0xFFRRGGBB.
void palette_argb(const std::array<uint8_t, 768>& dac, std::array<uint32_t, 256>& out);
// 64-bit FNV-1a over the 64 000 video bytes (no cursor) and then the 768 colour-register bytes:
// a cheap fingerprint of a shown picture that any build can compare with any other.
uint64_t picture_hash(const Machine& m);
// The line --frame-hashes writes for shown picture `number` (from 1): "NNNNNN HHHHHHHHHHHHHHHH",
// its number as in the --frames names and its fingerprint.
std::string frame_hash_line(unsigned number, const Machine& m);
// Index pixels to 0xFFRRGGBB pixels through a palette made by palette_argb.
void indices_to_argb(const uint8_t* indices, const std::array<uint32_t, 256>& argb, uint32_t* out,
                     int count);

}  // namespace pc
