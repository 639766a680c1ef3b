// The game's main: the start sequence, the frame loop in its fixed order of steps, the launch
// step, the crosshair's colour cycle and the erase pass. Paced only by a fixed 50 ms delay of
// the platform clock; the mouse and keyboard are polled once per frame.
#include <algorithm>
#include <iterator>

#include "game/zfdk.h"
#include "graphic/graphic.h"
#include "mouse/mouse.h"
#include "platform/pc.h"
#include "schrift/schrift.h"
#include "zepnw/zepnw.h"

namespace zfdk {

int32_t punkte = 0;
int32_t person = 0;
int32_t personget = 0;
int16_t zeit = 0;
float zz = 0.0f;

void reset() {
    reset_random();
    std::fill(std::begin(m), std::end(m), figur{});
    punkte = 0;
    person = 0;
    personget = 0;
    zeit = 0;
    zz = 0.0f;
}

namespace {

constexpr uint16_t kFrameWaitMs = 50;
constexpr double kLaunchY = 197.0;

void launch_figure(figur& f) {
    f.an = 1;
    const int v = random(50) + 40;
    const int alpha = random(90) + 45;
    f.ri = alpha < 90 ? 1 : 0;
    f.x = random(100) + 110;
    f.y = kLaunchY;
    flight_start(f, v, alpha);
    f.stat = kFigure;
    f.z = 0;
    f.zzz = 0;
}

void start_mouse() {
    mouse_start(640, 199);  // the result (driver present or not) is not used
    mouse_ge(8, 8);
    mouse_bereich(0, 0, 1280, 200);
}

}  // namespace

void launch_step() {
    zeit = static_cast<int16_t>(zeit - 1);
    if (zeit > 0) {
        return;
    }
    person += 1;  // counted even when no slot is free
    zeit = kLaunchPeriod;
    const int s = free_slot();
    if (s >= 0) {
        launch_figure(m[s]);
    }
}

int crosshair_colour() {
    zz = zz + 0.5f;
    if (zz >= 6.0f) {
        zz = 0.0f;
    }
    return trunc16(zz + 24.0);
}

void erase_pass() {
    for (const figur& f : m) {
        if (f.an != 1) {
            continue;
        }
        const int16_t x = trunc16(f.x - 3.0);
        const int16_t ex = trunc16(f.x + 3.0);
        if (f.y < 0) {
            button_zep(x, 0, ex, 4, 0, 0, 0);
        } else {
            button_zep(x, trunc16(f.y), ex, trunc16(f.y + 4.0), 0, 0, 0);
        }
    }
}

void frame() {
    button_zep(145, 5, 190, 25, 0, 0, 0);
    printi(150, 10, 25, 0, punkte);
    launch_step();
    getmouse();
    mouse.x = static_cast<uint16_t>(mouse.x / 2);
    if (mouse.ta == 1) {
        hit_pass();
    }
    update_pass();
    aim(mouse.x, mouse.y, crosshair_colour());
    pc::delay(kFrameWaitMs);
    aim(mouse.x, mouse.y, 0);
    erase_pass();
}

int zfdk_main() {
    opengraph(pc::kGraphicsMode);
    reset();
    title_screen();
    zeit = 1;
    start_mouse();
    do {
        frame();
    } while (pc::kbhit() == 0);
    result_screen();
    text();
    credits();
    return 0;
}

}  // namespace zfdk
