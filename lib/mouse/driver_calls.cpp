// The mouse-driver calls: each routine fills the registers of one INT 33h service (two for
// mouse_bereich) and hands back a register or copies three of them into `mouse`. All other
// mouse state (position, ranges, ratio, cursor) lives in the driver behind pc::int33.
#include <cstdint>

#include "mouse/mouse.h"
#include "platform/machine/machine.h"
#include "platform/pc.h"

maus mouse;

namespace {

// A program run again in the process (a core loaded twice) finds the record zero, as at load.
const bool g_power_on = (pc::add_power_on([] { mouse = maus{}; }), true);

constexpr uint16_t kReset = 0x00;
constexpr uint16_t kShow = 0x01;
constexpr uint16_t kHide = 0x02;
constexpr uint16_t kRead = 0x03;
constexpr uint16_t kSetPosition = 0x04;
constexpr uint16_t kRangeX = 0x07;
constexpr uint16_t kRangeY = 0x08;
constexpr uint16_t kRatio = 0x0F;

pc::MouseRegs call(uint16_t service, int16_t cx = 0, int16_t dx = 0) {
    pc::MouseRegs regs;
    regs.ax = service;
    regs.cx = static_cast<uint16_t>(cx);
    regs.dx = static_cast<uint16_t>(dx);
    pc::int33(regs);
    return regs;
}

}  // namespace

void getmouse() {
    const pc::MouseRegs regs = call(kRead);
    mouse.x = static_cast<uint16_t>(regs.cx >> 1);
    mouse.y = regs.dx;
    mouse.ta = static_cast<uint8_t>(regs.bx & 0xFF);
}

int16_t mouse_x() {
    return static_cast<int16_t>(call(kRead).cx);
}

int16_t mouse_y() {
    return static_cast<int16_t>(call(kRead).dx);
}

int16_t mouse_ta() {
    return static_cast<int16_t>(call(kRead).bx);
}

int16_t mouse_start(int16_t maxx, int16_t maxy) {
    const uint16_t status = call(kReset).ax;
    // The ranges end 4 short of the extents, not 1: kept as the driver set-up always was.
    mouse_bereich(0, 0, static_cast<int16_t>(maxx - 4), static_cast<int16_t>(maxy - 4));
    mouse_pos(static_cast<int16_t>(maxx / 4), static_cast<int16_t>(maxy / 2));
    mouse_ge(8, 8);
    return static_cast<int16_t>(status);
}

void mouse_ein() {
    call(kShow);
}

void mouse_aus() {
    call(kHide);
}

int16_t mouse_in(int16_t x, int16_t y, int16_t ex, int16_t ey, int16_t mx, int16_t my) {
    if (mx < x || mx > ex || my < y || my > ey) {
        return 0;
    }
    return 1;
}

void mouse_bereich(int16_t x, int16_t y, int16_t ex, int16_t ey) {
    call(kRangeX, x, ex);
    call(kRangeY, y, ey);
}

void mouse_pos(int16_t x, int16_t y) {
    // The horizontal argument is in half driver units.
    call(kSetPosition, static_cast<int16_t>(static_cast<uint16_t>(x) << 1), y);
}

void mouse_ge(int16_t x, int16_t y) {
    call(kRatio, x, y);
}
