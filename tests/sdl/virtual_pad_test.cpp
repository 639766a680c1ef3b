// A virtual pad plays the game in a real window: Start passes the title, the left stick takes
// the crosshair onto a figure while the right trigger holds the button, the hit scores, and
// two face buttons end the game and leave the result screen. The recording replays headless to
// the same pictures. It needs a display of its own: tests/window/pad.sh runs it under Xvfb
// (ZFDK_PAD_WINDOW=1).
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game/zfdk.h"
#include "mouse/mouse.h"
#include "platform/machine/machine.h"
#include "platform/program.h"

namespace {

enum class Phase { Title, Play, Scored, Result };

Phase g_phase = Phase::Title;
SDL_Joystick* g_pad = nullptr;
int g_shows = 0;
int g_start_x = -1;  // the crosshair's first place in play
int g_start_y = -1;
int g_moved = 0;  // how far the pad took it from there at most (picture pixels, each axis)

void axis(SDL_GameControllerAxis a, double value) {
    SDL_JoystickSetVirtualAxis(g_pad, a, static_cast<Sint16>(std::lround(value * 32767)));
}

void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(g_pad, b, down ? 1 : 0);
}

// Plugs a pad in (the window opens it as it comes, as one plugged in while playing).
void plug_in() {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    d.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    d.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(index, 0) << SDL_GetError();
    g_pad = SDL_JoystickOpen(index);
    ASSERT_NE(g_pad, nullptr) << SDL_GetError();
}

// The stick's tilt for an error of `e` picture pixels: past the dead zone, proportional to
// the speed that closes most of it within a frame or two.
double tilt(int e) {
    const double speed = std::min(std::abs(e) / 24.0, 1.0);
    return e == 0 ? 0.0 : std::copysign(0.22 + 0.78 * std::sqrt(speed), e);
}

// Steers the crosshair (shown at the game's mouse.x, mouse.y) at the nearest flying figure,
// at the place the next frame's hit pass tests.
void aim() {
    int best = -1;
    int ex = 0;
    int ey = 0;
    for (const zfdk::figur& f : zfdk::m) {
        if (f.an != 1 || f.stat != zfdk::kFigure || f.y < 0) {
            continue;
        }
        const int dx = zfdk::trunc16(f.x) - mouse.x;
        const int dy = zfdk::trunc16(f.y + 1.0) - mouse.y;
        if (best < 0 || dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            ex = dx;
            ey = dy;
        }
    }
    if (g_start_x < 0) {
        g_start_x = mouse.x;
        g_start_y = mouse.y;
    }
    g_moved = std::max({g_moved, std::abs(mouse.x - g_start_x), std::abs(mouse.y - g_start_y)});
    axis(SDL_CONTROLLER_AXIS_LEFTX, tilt(ex));
    axis(SDL_CONTROLLER_AXIS_LEFTY, tilt(ey));
}

// At every picture shown, the player's next move on the pad.
void play(const pc::Machine&) {
    if (++g_shows > 1200) {  // a minute: it will not score
        pc::request_quit();
        return;
    }
    switch (g_phase) {
        case Phase::Title:
            plug_in();
            button(SDL_CONTROLLER_BUTTON_START, true);
            g_phase = Phase::Play;
            break;
        case Phase::Play:
            button(SDL_CONTROLLER_BUTTON_START, false);
            axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0);
            if (zfdk::personget > 0) {
                axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0);
                axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0);
                axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0);
                button(SDL_CONTROLLER_BUTTON_B, true);  // ends the game
                g_phase = Phase::Scored;
            } else {
                aim();
            }
            break;
        case Phase::Scored:
            // The result screen, or one more frame before it: either way one more key leaves.
            button(SDL_CONTROLLER_BUTTON_B, false);
            button(SDL_CONTROLLER_BUTTON_Y, true);
            g_phase = Phase::Result;
            break;
        case Phase::Result:
            break;
    }
}

int pad_main() {
    pc::add_show_listener(play);
    return zfdk::zfdk_main();
}

std::string read_all(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(VirtualPad, MovesTheCrosshairOntoAFigureAndScores) {
    if (std::getenv("ZFDK_PAD_WINDOW") == nullptr) {
        GTEST_SKIP() << "needs a display of its own: tests/window/pad.sh";
    }
    // Xvfb has no window manager to give the window the focus pads are read with.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    const char* argv[] = {"zfdk",           "--scale",        "2",         "--no-aspect",
                          "--record-input", "pad.input",      "--frame-hashes", "pad.hashes"};
    testing::internal::CaptureStdout();
    const int status = pc::run_program(static_cast<int>(std::size(argv)),
                                       const_cast<char**>(argv), {"zfdk", "test"}, pad_main);
    const std::string credits = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(g_phase, Phase::Result) << "after " << g_shows << " pictures";
    EXPECT_GT(g_moved, 5) << "the figure came to the crosshair, not the other way";
    EXPECT_GE(zfdk::personget, 1);
    EXPECT_GE(zfdk::punkte, 12);
    EXPECT_NE(credits.find("Programmiert"), std::string::npos);

    // The recording is ordinary input: pointer, buttons and three spaces, and replays to the
    // same pictures.
    const std::string rec = read_all("pad.input");
    EXPECT_NE(rec.find(" buttons 1\n"), std::string::npos);
    EXPECT_NE(rec.find(" mouse "), std::string::npos);
    size_t keys = 0;
    for (size_t at = rec.find(" key "); at != std::string::npos; at = rec.find(" key ", at + 1)) {
        EXPECT_EQ(rec.compare(at, 8, " key 32\n"), 0) << rec.substr(at, 12);
        ++keys;
    }
    EXPECT_EQ(keys, 3u);
    const std::string replay = std::string(ZFDK_BUILD_DIR) +
                               "/game/zfdk --headless --input pad.input --frame-hashes "
                               "replay.hashes >/dev/null";
    ASSERT_EQ(std::system(replay.c_str()), 0);
    EXPECT_EQ(read_all("replay.hashes"), read_all("pad.hashes"));
}

}  // namespace
