// The INT 33h mouse driver: position kept inside the ranges (clamped on every move and when a
// range changes), show/hide nesting as the standard driver counts it, the graphics cursor's
// masks and hot spot, and the mickey ratio.
#include <algorithm>
#include <cstring>

#include "platform/machine/host.h"
#include "platform/machine/machine.h"
#include "platform/pc.h"

namespace pc {
namespace {

// The driver's default cursor after a reset: an arrow, hot spot at its tip.
constexpr uint16_t kArrowScreen[16] = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF,
                                       0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF, 0x10FF,
                                       0x30FF, 0xF87F, 0xF87F, 0xFC7F};
constexpr uint16_t kArrowCursor[16] = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
                                       0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00, 0x4600,
                                       0x0600, 0x0300, 0x0300, 0x0000};

void clamp_position(MouseDriver& d) {
    d.x = std::clamp(d.x, d.min_x, d.max_x);
    d.y = std::clamp(d.y, d.min_y, d.max_y);
}

void reset(MouseDriver& d) {
    // The device's buttons stay as they are, and so does the count of status reads, which the
    // host keeps, not the program.
    const MouseDriver kept = d;
    d = MouseDriver{};
    d.buttons = kept.buttons;
    d.status_reads = kept.status_reads;
    d.status_read_ms = kept.status_read_ms;
    for (int r = 0; r < 16; ++r) {
        d.masks[2 * r] = kArrowScreen[r] & 0xFF;
        d.masks[2 * r + 1] = kArrowScreen[r] >> 8;
        d.masks[32 + 2 * r] = kArrowCursor[r] & 0xFF;
        d.masks[32 + 2 * r + 1] = kArrowCursor[r] >> 8;
    }
}

void set_range(int16_t& lo, int16_t& hi, uint16_t a, uint16_t b) {
    lo = static_cast<int16_t>(a);
    hi = static_cast<int16_t>(b);
    if (lo > hi) {
        std::swap(lo, hi);
    }
}

}  // namespace

void int33(MouseRegs& regs) {
    sync();
    MouseDriver& d = machine().mouse;
    const uint16_t service = regs.ax;
    switch (service) {
        case 0x00:
            reset(d);
            regs.ax = 0xFFFF;
            regs.bx = 3;
            break;
        case 0x01:
            if (d.show_count < 0) {
                ++d.show_count;
            }
            break;
        case 0x02:
            if (d.show_count > INT16_MIN) {
                --d.show_count;
            }
            break;
        case 0x03:
            ++d.status_reads;
            d.status_read_ms = machine().clock_ms;
            regs.bx = d.buttons;
            regs.cx = static_cast<uint16_t>(d.x);
            regs.dx = static_cast<uint16_t>(d.y);
            break;
        case 0x04:
            d.x = static_cast<int16_t>(regs.cx);
            d.y = static_cast<int16_t>(regs.dx);
            clamp_position(d);
            break;
        case 0x07:
            set_range(d.min_x, d.max_x, regs.cx, regs.dx);
            clamp_position(d);
            break;
        case 0x08:
            set_range(d.min_y, d.max_y, regs.cx, regs.dx);
            clamp_position(d);
            break;
        case 0x09:
            d.hot_x = static_cast<int16_t>(regs.bx);
            d.hot_y = static_cast<int16_t>(regs.cx);
            if (regs.mask_block != nullptr) {
                std::memcpy(d.masks.data(), regs.mask_block, d.masks.size());
            }
            break;
        case 0x0F:
            d.mickeys_x = regs.cx;
            d.mickeys_y = regs.dx;
            break;
        default:
            break;  // services the system never calls are not provided
    }
    // The program placed the pointer, or changed the ranges by which the host's pointer maps
    // onto it: the host's own pointer may follow.
    if (service == 0x00 || service == 0x04 || service == 0x07 || service == 0x08) {
        host().pointer_placed(machine());
    }
}

}  // namespace pc
