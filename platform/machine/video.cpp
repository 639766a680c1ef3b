// BIOS video services, the video window at A000h, the colour registers and the retrace
// status port. The retrace comes 70 times a second on the platform clock and lasts one
// millisecond: in millisecond t the display is in retrace when 70 t mod 1000 < 70, which
// holds for exactly one millisecond of every 1000/70 ms period.
#include <algorithm>
#include <cstring>

#include "platform/machine/dac_store.h"
#include "platform/machine/default_palette.h"
#include "platform/machine/host.h"
#include "platform/machine/machine.h"
#include "platform/pc.h"

namespace pc {
namespace {

bool in_retrace(uint64_t t) {
    return (t * 70) % 1000 < 70;
}

uint64_t next_retrace(uint64_t t) {
    const uint64_t period = t * 70 / 1000 + 1;
    return (period * 1000 + 69) / 70;
}

}  // namespace

uint8_t* video_window() {
    return machine().video.data();
}

void vram_fill(uint16_t offset, uint8_t value, uint32_t count) {
    const uint32_t room = kVideoWindowSize - offset;
    std::memset(video_window() + offset, value, std::min(count, room));
}

void bios_set_mode(uint8_t mode) {
    Machine& m = machine();
    m.mode = mode;
    if (mode == kGraphicsMode) {
        m.video.fill(0);
        std::copy(kDefaultPalette.begin(), kDefaultPalette.end(), m.dac.begin());
    }
    host().mode_changed(m);
}

uint8_t bios_current_mode() {
    return machine().mode;
}

void console_restore_text_mode() {
    if (bios_current_mode() != kTextMode) {
        bios_set_mode(kTextMode);
    }
}

DisplayCombination bios_display_combination() {
    return {0x1A, 0x08, 0x00};  // VGA with colour analog display, no alternate
}

void dac_set(uint8_t reg, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* p = machine().dac.data() + 3 * reg;
    p[0] = r & 63;
    p[1] = g & 63;
    p[2] = b & 63;
}

void dac_write_block16(uint16_t first, uint16_t count, const uint16_t* rgb) {
    if (first >= 256) {
        return;
    }
    const uint32_t registers = std::min<uint32_t>(count, 256u - first);
    store_6bit(rgb, machine().dac.data() + 3 * first, 3 * registers);
}

void dac_read(uint8_t reg, uint8_t& r, uint8_t& g, uint8_t& b) {
    const uint8_t* p = machine().dac.data() + 3 * reg;
    r = p[0];
    g = p[1];
    b = p[2];
}

uint8_t read_input_status() {
    sync();
    Machine& m = machine();
    if (in_retrace(m.clock_ms)) {
        return kRetraceBit;
    }
    const uint64_t next = next_retrace(m.clock_ms);
    refresh_picture();
    pass_time(static_cast<uint32_t>(next - m.clock_ms));
    return 0;
}

}  // namespace pc
