// The screen surface of the 256-colour mode: mode switches, the display query and the three
// routines that touch video memory (punkt, getpunkt, cls). Everything else draws through punkt
// or its inlined form in raster.h.
// Relies on the platform's BIOS video services and the 64 KiB video window at A000h, which stays
// at one address for the whole run.
#include <cstdint>

#include "graphic/graphic.h"
#include "graphic/raster.h"
#include "platform/pc.h"

namespace {

using pc::kScreenHeight;
using pc::kScreenWidth;
constexpr uint8_t kVgaAnswer = 0x1A;

}  // namespace

void opengraph(int16_t mode) {
    pc::bios_set_mode(static_cast<uint8_t>(mode));
}

void text() {
    pc::console_restore_text_mode();
}

uint16_t IsVga() {
    return pc::bios_display_combination().al == kVgaAnswer ? 1 : 0;
}

void punkt(int16_t x, int16_t y, uint16_t fa) {
    raster::plot(raster::window(), x, y, fa);
}

uint16_t getpunkt(int16_t x, int16_t y) {
    if (x >= kScreenWidth || y >= kScreenHeight) {
        return 0;
    }
    // Negative coordinates are let through on purpose: the 16-bit offset wraps inside the
    // video window, as the original address arithmetic did.
    return pc::vram_fetch(static_cast<uint16_t>(x + kScreenWidth * y));
}

void cls(uint16_t farbe) {
    pc::vram_fill(0, static_cast<uint8_t>(farbe), pc::kScreenBytes);
}
