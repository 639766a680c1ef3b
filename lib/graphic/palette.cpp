// The colour registers: set and read one, write a block from a table, save registers 0 ... 249
// into palr and fade them out and in from that copy, one step per vertical retrace. Relies on
// the platform's colour-register services, the input status port and the delay. Registers
// 250 ... 255 are never read, changed or faded here.
#include <algorithm>
#include <cstdint>

#include "graphic/graphic.h"
#include "platform/machine/machine.h"
#include "platform/pc.h"

uint16_t palr[2][768] = {};

namespace {

// A program run again in the process (a core loaded twice) finds the copy empty, as at load.
const bool g_power_on = (pc::add_power_on([] { std::fill(&palr[0][0], &palr[0][0] + 2 * 768, 0); }),
                         true);

constexpr int kRegisters = 256;
constexpr uint16_t kFadeRegisters = 250;
constexpr int kFadeEntries = 3 * kFadeRegisters;
constexpr uint16_t kStepDelayMs = 20;

void fade_step(uint16_t divisor) {
    for (int k = 0; k < kFadeEntries; ++k) {
        palr[1][k] = static_cast<uint16_t>(palr[0][k] / divisor);
    }
    waitret();
    setpaletter(0, kFadeRegisters, palr[1]);
    pc::delay(kStepDelayMs);
}

}  // namespace

void setpalette(int16_t fa, int16_t g, int16_t b, int16_t r) {
    pc::dac_set(static_cast<uint8_t>(fa), static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                static_cast<uint8_t>(b));
}

palette getpalette(int16_t fa) {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    pc::dac_read(static_cast<uint8_t>(fa), r, g, b);
    return palette{r, g, b};
}

void setpaletter(uint16_t a, uint16_t b, const uint16_t* adr) {
    // Only registers that exist are taken from the table, so a range reaching past register
    // 255 neither reads the caller's table beyond them nor wraps round to register 0.
    const int count = std::clamp(kRegisters - int{a}, 0, int{b});
    pc::dac_write_block16(a, static_cast<uint16_t>(count), adr);
}

void savepal() {
    for (uint16_t i = 0; i < kFadeRegisters; ++i) {
        const palette p = getpalette(static_cast<int16_t>(i));
        palr[0][3 * i] = p.r;
        palr[0][3 * i + 1] = p.g;
        palr[0][3 * i + 2] = p.b;
        palr[1][3 * i] = 0;
        palr[1][3 * i + 1] = 0;
        palr[1][3 * i + 2] = 0;
    }
}

void Fade_Out() {
    // The first step already halves the brightness (divisor 2), the last is a 29th.
    for (uint16_t o = 2; o <= 29; ++o) {
        fade_step(o);
    }
    std::fill_n(palr[1], kFadeEntries, uint16_t{0});
    setpaletter(0, kFadeRegisters, palr[1]);
}

void Fade_In() {
    // The steps stop at a third (divisor 3, not 2) before the saved palette itself (intended).
    for (uint16_t o = 29; o >= 3; --o) {
        fade_step(o);
    }
    setpaletter(0, kFadeRegisters, palr[0]);
}

void waitret() {
    while ((pc::read_input_status() & pc::kRetraceBit) == 0) {
    }
}
