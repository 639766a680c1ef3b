// The window core over a window system that only records what it is asked: what reaches the
// machine of the player's input, the reserved keys, the pointer's rule, the Pause key, the
// scale that gives way, taps held until read, the gamepad and a speed chosen while running.
#include "platform/view/window_core.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/pc.h"
#include "support/temp_dir.h"

namespace {

struct FakeSystem final : pc::WindowSystem {
    std::vector<bool> pointer_shown;  // every change asked for
    int fullscreen_toggles = 0;
    int screenshots = 0;
    bool saves_as_default = false;   // a screenshot goes on to what every system does
    pc::ViewRect resized{};          // the window's inside where it was placed last
    std::vector<std::string> calls;  // shows, hides and placements in order
    pc::ViewRect inside{0, 0, 1024, 768};
    pc::ViewRect picture{40, 0, 960, 720};  // bars of 40 pixels left and right
    double ppp = 1.0;                       // output pixels a point
    std::vector<std::pair<int, int>> warps;
    std::function<void()> on_pump;  // the events of a pump

    void pump(int) override {
        if (on_pump) {
            on_pump();
        }
    }
    bool warp_pointer(int x, int y) override {
        warps.emplace_back(x, y);
        return true;
    }
    void wait_until(pc::PaceClock::time_point) override {}
    void show(bool shown) override {
        calls.emplace_back(shown ? "show" : "hide");
    }
    void draw(const uint32_t*, const pc::PictureChanges*) override {}
    void toggle_fullscreen() override {
        ++fullscreen_toggles;
    }
    pc::ViewRect picture_rect() const override {
        return picture;
    }
    double pixels_per_point() const override {
        return ppp;
    }
    void show_pointer(bool shown) override {
        pointer_shown.push_back(shown);
    }
    bool place(const std::function<pc::ViewRect(const pc::ViewRect&)>& place_in) override {
        resized = place_in(inside);
        calls.emplace_back("place");
        return true;
    }
    void screenshot(const pc::ShownPicture& shown) override {
        ++screenshots;
        if (saves_as_default) {
            pc::WindowSystem::screenshot(shown);
        }
    }
};

struct Core {
    pc::PaceClock::time_point now = pc::PaceClock::time_point{} + std::chrono::hours(1);
    pc::WindowCore core;
    FakeSystem* system;

    explicit Core(pc::WindowOptions options = {}) : core(options, [this] { return now; }) {
        pc::reset_machine();
        auto s = std::make_unique<FakeSystem>();
        system = s.get();
        core.attach(std::move(s));
        pc::set_host(core);
    }
    ~Core() {
        pc::set_host(pc::headless_host());
    }
    // The machine takes in what is queued.
    std::vector<pc::InputEvent> taken() {
        std::vector<pc::InputEvent> events;
        pc::set_recorder([&events](const pc::InputEvent& e) { events.push_back(e); });
        core.take_in_pending();
        pc::set_recorder(nullptr);
        return events;
    }
    // The program reads the buttons (INT 33h service 3).
    static void read_buttons() {
        pc::MouseRegs status;
        status.ax = 3;
        pc::int33(status);
    }
    // `ms` of real time pass, and the machine takes in what came.
    std::vector<pc::InputEvent> after(int ms) {
        now += std::chrono::milliseconds(ms);
        return taken();
    }
};

// Each event as a short word: m X Y, b BITS, k CODE.
std::vector<std::string> words(const std::vector<pc::InputEvent>& events) {
    std::vector<std::string> out;
    for (const pc::InputEvent& e : events) {
        switch (e.kind) {
            case pc::InputEvent::Kind::Mouse:
                out.push_back("m " + std::to_string(e.x) + " " + std::to_string(e.y));
                break;
            case pc::InputEvent::Kind::Buttons:
                out.push_back("b " + std::to_string(e.x));
                break;
            case pc::InputEvent::Kind::Key:
                out.push_back("k " + std::to_string(e.codes.at(0)));
                break;
        }
    }
    return out;
}

TEST(WindowCore, QueuesInputUntilTakenAndKeepsTheLastOfARunOfMoves) {
    Core c;
    c.core.on_pointer(100, 10);
    c.core.on_pointer(200, 20);
    c.core.on_pointer(520, 360);  // the centre of the picture
    c.core.on_button(1, true);
    c.core.on_pointer(40, 0);  // the picture's top left corner
    c.core.on_button(2, true);
    c.core.on_button(1, false);
    c.core.on_key(pc::Key::Escape, {}, false);
    c.core.on_text("a\xc3\xa4");  // 'a' and a-umlaut (code page 437: 132)
    const auto e = c.taken();
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e[0].kind, pc::InputEvent::Kind::Mouse);
    // The centre of the pixel under the pointer, just past the middle: 480.5 / 960 of the
    // driver's 0 ... 639 and 360.5 / 720 of 0 ... 199.
    EXPECT_EQ(e[0].x, 319);
    EXPECT_EQ(e[0].y, 99);
    EXPECT_EQ(e[1].x, 1);  // left held
    EXPECT_EQ(e[2].x, 0);
    EXPECT_EQ(e[2].y, 0);
    EXPECT_EQ(e[3].x, 3);  // both held
    EXPECT_EQ(e[4].x, 2);  // right alone
    EXPECT_EQ(e[5].codes, std::vector<uint8_t>{27});
    EXPECT_EQ(e[6].codes, std::vector<uint8_t>{'a'});
    EXPECT_EQ(e[7].codes, std::vector<uint8_t>{132});
    EXPECT_TRUE(c.taken().empty());
}

TEST(WindowCore, ReservedKeysStayWithTheWindow) {
    Core c;
    pc::machine().mode = pc::kGraphicsMode;
    c.core.mode_changed(pc::machine());
    pc::KeyMods alt;
    alt.alt = true;
    pc::KeyMods ctrl;
    ctrl.ctrl = true;
    EXPECT_TRUE(c.core.on_key(pc::Key::PrintScreen, {}, false));
    EXPECT_TRUE(c.core.on_key(pc::Key::F5, ctrl, false));
    EXPECT_TRUE(c.core.on_key(pc::Key::F5, ctrl, true));  // a held key saves once
    EXPECT_TRUE(c.core.on_key(pc::Key::Enter, alt, false));
    EXPECT_TRUE(c.core.on_key(pc::Key::Enter, alt, true));  // a held key toggles once
    EXPECT_FALSE(c.core.on_key(pc::Key::F4, alt, false));   // the system closes the window
    EXPECT_TRUE(c.taken().empty());
    EXPECT_EQ(c.system->screenshots, 2);
    EXPECT_EQ(c.system->fullscreen_toggles, 1);
}

TEST(WindowCore, APrintScreenLeftToTheCoreIsSavedInTheWindowsScreenshotFolder) {
    zfdk_test::TempDir dir;
    pc::WindowOptions options;
    options.screenshot_dir = dir.file("shots");
    Core c(options);
    c.system->saves_as_default = true;
    pc::machine().mode = pc::kGraphicsMode;
    c.core.mode_changed(pc::machine());
    testing::internal::CaptureStderr();
    c.core.on_key(pc::Key::PrintScreen, {}, false);
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string file = options.screenshot_dir + "/zfdk-0001.png";
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << said;
    EXPECT_NE(said.find("zfdk-0001.png"), std::string::npos) << said;
}

// Over the picture the system's pointer hides only while the program shows a pointer of its own:
// the driver's cursor, or one it draws from the mouse status it reads.
TEST(WindowCore, HidesThePointerWhileTheProgramDrawsOne) {
    Core c;
    pc::Machine& m = pc::machine();
    c.core.on_pointer(520, 360);
    EXPECT_TRUE(c.system->pointer_shown.empty()) << "nothing read, no cursor: stays shown";
    pc::MouseRegs status;
    status.ax = 3;
    pc::int33(status);
    c.core.on_pointer(521, 360);
    ASSERT_EQ(c.system->pointer_shown, std::vector<bool>{false});
    c.core.on_pointer(10, 360);  // over the bar
    EXPECT_EQ(c.system->pointer_shown, (std::vector<bool>{false, true}));
    c.core.on_pointer(520, 360);
    m.clock_ms += 101;  // no read for longer than 100 ms
    c.core.present(m);
    EXPECT_EQ(c.system->pointer_shown, (std::vector<bool>{false, true, false, true}));
    m.mouse.show_count = 0;  // the driver draws its cursor
    c.core.present(m);
    EXPECT_EQ(c.system->pointer_shown.back(), false);
}

TEST(WindowCore, PauseHoldsTheNextKey) {
    Core c;
    EXPECT_TRUE(c.core.on_key(pc::Key::Pause, {}, false));
    EXPECT_TRUE(c.core.on_key(pc::Key::A, {}, false));  // ends the pause
    c.core.on_text("a");                                 // its text goes with it
    c.core.on_key(pc::Key::Enter, {}, false);
    const auto e = c.taken();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].codes, std::vector<uint8_t>{13});
}

TEST(WindowCore, ScaleGivesWayWhereItDoesNotFitAndSaysSoOnce) {
    pc::WindowOptions options;
    options.program = "prog";
    options.scale = 7;
    Core c(options);
    pc::machine().mode = pc::kGraphicsMode;
    testing::internal::CaptureStderr();
    c.core.mode_changed(pc::machine());
    c.core.on_placement_changed();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "prog: --scale 7 does not fit the screen (1024 x 768 usable): scale 3\n");
    EXPECT_EQ(c.system->resized.w, 960);
    EXPECT_EQ(c.system->resized.h, 720);
}

// The window opens at its scale: placed while still hidden, centred in its room, and only the
// first time it is shown (the player's own size stays when the program comes back to graphics).
TEST(WindowCore, TheWindowIsPlacedCentredBeforeItIsFirstShown) {
    Core c;
    c.system->inside = {100, 50, 1024, 768};
    pc::machine().mode = pc::kGraphicsMode;
    c.core.mode_changed(pc::machine());
    pc::machine().mode = pc::kTextMode;
    c.core.mode_changed(pc::machine());
    pc::machine().mode = pc::kGraphicsMode;
    c.core.mode_changed(pc::machine());
    EXPECT_EQ(c.system->calls, (std::vector<std::string>{"place", "show", "hide", "show"}));
    EXPECT_EQ(c.system->resized.x, 100 + (1024 - 960) / 2);
    EXPECT_EQ(c.system->resized.y, 50 + (768 - 720) / 2);
    // A room smaller than the window at scale 1 keeps the window's top left in it.
    c.system->inside = {100, 50, 300, 200};
    c.core.on_placement_changed();
    EXPECT_EQ(c.system->resized.x, 100);
    EXPECT_EQ(c.system->resized.y, 50);
    EXPECT_EQ(c.system->resized.w, 320);
}

// On a display of two pixels a point the window is sized in points at the scale that fits the
// room in points (the picture then gets twice as many pixels), and a pointer at a point finds
// the pixel under it as at one pixel a point.
TEST(WindowCore, OnAHighDensityDisplayTheScaleIsInPointsAndThePointerFindsItsPixel) {
    for (const double ppp : {1.0, 2.0}) {
        SCOPED_TRACE(ppp);
        Core c;
        c.system->ppp = ppp;
        c.system->picture = {0, 0, static_cast<int>(960 * ppp), static_cast<int>(720 * ppp)};
        pc::machine().mode = pc::kGraphicsMode;
        c.core.mode_changed(pc::machine());
        c.core.on_placement_changed();
        EXPECT_EQ(c.system->resized.w, 960);
        EXPECT_EQ(c.system->resized.h, 720);
        const struct {
            int x, y;
            int16_t driver_x, driver_y;
        } points[] = {{0, 0, 0, 0}, {480, 360, 319, 99}, {959, 719, 638, 198}, {3, 7, 2, 2}};
        for (const auto& p : points) {
            c.core.on_pointer(p.x, p.y);
            const auto e = c.taken();
            ASSERT_EQ(e.size(), 1u) << p.x << "," << p.y;
            EXPECT_EQ(e[0].x, p.driver_x) << p.x << "," << p.y;
            EXPECT_EQ(e[0].y, p.driver_y) << p.x << "," << p.y;
        }
    }
}

}  // namespace

namespace {

using Words = std::vector<std::string>;

// A press held until read reaches the program even when released before the next frame; the
// release and the buttons' later changes wait for one read of the buttons; a mouse's click
// stays as the driver had it; pointer moves and keys do not wait.
TEST(WindowCore, ATapHeldUntilTheProgramReadsTheButtons) {
    Core c;
    c.core.on_button(1, true, true);  // a finger's tap, shorter than a frame
    c.core.on_button(1, false, true);
    c.core.on_key(pc::Key::Escape, {}, false);
    c.core.on_pointer(40, 0);
    EXPECT_EQ(words(c.taken()), (Words{"b 1", "k 27", "m 0 0"}));
    EXPECT_EQ(words(c.taken()), Words{}) << "not read yet";
    Core::read_buttons();
    EXPECT_EQ(words(c.taken()), Words{"b 0"});

    c.core.on_button(1, true);  // a mouse's click, as short
    c.core.on_button(1, false);
    EXPECT_EQ(words(c.taken()), (Words{"b 1", "b 0"}));

    // Two taps in one frame are two presses the program sees, one read apart; a mouse button
    // after them waits its turn.
    c.core.on_button(1, true, true);
    c.core.on_button(1, false, true);
    c.core.on_button(1, true, true);
    c.core.on_button(1, false, true);
    c.core.on_button(2, true);
    EXPECT_EQ(words(c.taken()), Words{"b 1"});
    Core::read_buttons();
    EXPECT_EQ(words(c.taken()), (Words{"b 0", "b 1"}));
    Core::read_buttons();
    EXPECT_EQ(words(c.taken()), (Words{"b 0", "b 2"}));
    c.core.on_button(2, false);
    EXPECT_EQ(words(c.taken()), Words{"b 0"});

    // A read before the press was taken in does not count for it.
    Core::read_buttons();
    c.core.on_button(1, true, true);
    c.core.on_button(1, false, true);
    EXPECT_EQ(words(c.taken()), Words{"b 1"});
    EXPECT_EQ(words(c.taken()), Words{});
}

// A key wait is not woken by a release that waits for a read: it would spin, taking in
// nothing, until the program read the buttons (a program waiting for a key does not).
TEST(WindowCore, AKeyWaitSleepsThroughAReleaseWaitingForARead) {
    Core c;
    c.core.on_button(1, true, true);
    c.core.on_button(1, false, true);
    EXPECT_EQ(words(c.taken()), Words{"b 1"});
    int pumps = 0;
    c.system->on_pump = [&] {
        if (++pumps == 3) {
            c.core.on_key(pc::Key::Enter, {}, false);
        }
    };
    c.core.wait_for_input();
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(words(c.taken()), Words{"k 13"});
}

// A speed chosen while the program runs (the page's choice) times the next wait, within the
// range --speed takes.
TEST(WindowCore, ASpeedChosenWhileRunningTimesTheNextWait) {
    const std::pair<double, uint32_t> cases[] = {{4.0, 400}, {0.5, 50}, {10.0, 400}, {0.1, 25}};
    for (const auto& [chosen, clock_ms] : cases) {
        Core c;
        c.core.on_speed(chosen);
        bool sent = false;  // 100 ms pass, then a key comes
        c.system->on_pump = [&c, &sent] {
            if (!sent) {
                c.now += std::chrono::milliseconds(100);
                c.core.on_key(pc::Key::Enter, {}, false);
                sent = true;
            }
        };
        EXPECT_EQ(c.core.wait_for_input(), clock_ms) << chosen;
    }
}

pc::PadState pad_stick(double x, double y) {
    pc::PadState p;
    p.left_x = x;
    p.left_y = y;
    return p;
}

// The pad moves the pointer over real time and the window's pointer with it; what reaches the
// machine is pointer places, the left button and a space.
TEST(WindowCore, APadMovesThePointerWithTheWindowsPointerAndPressesButtonsAndKeys) {
    Core c;
    pc::machine().mode = pc::kGraphicsMode;
    c.core.mode_changed(pc::machine());
    c.system->warps.clear();
    c.core.on_pad(pad_stick(1.0, 0.0));
    std::vector<pc::InputEvent> moves;
    for (int step = 0; step < 10; ++step) {  // half a second
        for (const pc::InputEvent& e : c.after(50)) {
            moves.push_back(e);
        }
    }
    ASSERT_EQ(moves.size(), 10u);
    // From the driver's 320 of 0 ... 639, 0.36 picture widths in the ramp's half second.
    EXPECT_NEAR(moves.back().x, 320 + 0.36 * 639, 2);
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].kind, pc::InputEvent::Kind::Mouse);
        EXPECT_EQ(moves[i].y, 100);
        EXPECT_GT(moves[i].x, i == 0 ? 320 : moves[i - 1].x) << "faster as it goes";
    }
    ASSERT_EQ(c.system->warps.size(), 10u);
    EXPECT_EQ(c.system->warps.back().second, 363);  // the point the driver's 100 came from

    // The window's pointer echoes the warps: the pad keeps the pointer.
    c.core.on_pointer(c.system->warps[5].first, 363);
    c.core.on_pad(pad_stick(0.0, 0.0));
    EXPECT_EQ(words(c.after(100)), Words{});
    // At the rim it stays; the window's pointer is the player's again once the pad rests.
    c.core.on_pad(pad_stick(1.0, 0.0));
    Words last;
    for (int step = 0; step < 40; ++step) {
        if (Words w = words(c.after(50)); !w.empty()) {
            last = w;
        }
    }
    EXPECT_EQ(last, Words{"m 638 100"});
    EXPECT_EQ(c.system->warps.back(), std::make_pair(999, 363));
    c.core.on_pad(pad_stick(0.0, 0.0));
    EXPECT_EQ(words(c.after(300)), Words{});
    c.core.on_pointer(520, 360);
    EXPECT_EQ(words(c.after(50)), Words{"m 319 99"});

    // The trigger holds the left button, its tap held until read; start, then east held with
    // it, press a space each.
    pc::PadState pad;
    pad.right_trigger = 1.0;
    c.core.on_pad(pad);
    pad.right_trigger = 0.0;
    pad.start = true;
    c.core.on_pad(pad);
    pad.east = true;
    c.core.on_pad(pad);
    c.core.on_pad(pad);
    EXPECT_EQ(words(c.after(50)), (Words{"b 1", "k 32", "k 32"}));
    Core::read_buttons();
    EXPECT_EQ(words(c.after(50)), Words{"b 0"});
}

TEST(WindowCore, APadIsNotThePlayersWhileARecordingPlays) {
    pc::WindowOptions options;
    options.live_input = false;
    Core c(options);
    pc::PadState pad = pad_stick(1.0, 1.0);
    pad.south = true;
    pad.start = true;
    c.core.on_pad(pad);
    EXPECT_EQ(words(c.after(100)), Words{});
    EXPECT_EQ(c.core.buttons(), 0);
}

// A pad that went away lets go of what it held: the button, the pointer's motion and the key
// buttons (one held when it comes back is a new press).
TEST(WindowCore, APadThatWentAwayLetsGoOfWhatItHeld) {
    Core c;
    pc::machine().mode = pc::kGraphicsMode;
    c.core.mode_changed(pc::machine());
    pc::PadState pad = pad_stick(1.0, 0.0);
    pad.south = true;
    pad.start = true;
    c.core.on_pad(pad);
    const Words held = words(c.after(50));
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0], "b 1");
    EXPECT_EQ(held[1], "k 32");
    Core::read_buttons();
    c.core.on_pad(std::nullopt);
    c.core.on_pad(std::nullopt);  // reported again while none is there: nothing more
    EXPECT_EQ(words(c.after(50)), Words{"b 0"});
    EXPECT_EQ(words(c.after(300)), Words{}) << "the pointer no longer moves";
    EXPECT_EQ(c.core.buttons(), 0);
    c.core.on_pad(pad);
    EXPECT_EQ(words(c.after(50)).at(1), "k 32");
}

// Which key presses type text, where the system reports a press with its text (a browser's
// key name or character, a frontend's character): the key's own codes first, else one
// character typed without Ctrl or Alt, or with AltGr.
TEST(WindowCore, AKeyPressTypesItsTextOnlyAsOneCharacterWithoutCtrlOrAlt) {
    pc::KeyMods none, shift, ctrl, alt, alt_graph, windows_alt_graph, num_lock;
    shift.shift = true;
    ctrl.ctrl = true;
    alt.alt = true;
    alt_graph.alt_graph = true;
    windows_alt_graph.ctrl = windows_alt_graph.alt = windows_alt_graph.alt_graph = true;
    num_lock.num_lock = true;
    struct Case {
        pc::Key key;
        pc::KeyMods mods;
        const char* text;
        std::vector<uint8_t> codes;
    };
    const Case cases[] = {
        {pc::Key::None, none, "a", {'a'}},
        {pc::Key::A, shift, "A", {'A'}},
        {pc::Key::None, none, "\xc3\xa4", {132}},  // a-umlaut, one character of two bytes
        {pc::Key::None, ctrl, "1", {}},            // a shortcut
        {pc::Key::None, alt, "x", {}},
        {pc::Key::Q, alt_graph, "@", {'@'}},  // a layout's third character
        {pc::Key::Q, windows_alt_graph, "@", {'@'}},
        {pc::Key::A, ctrl, "a", {1}},  // the key's own code
        {pc::Key::Enter, none, "Enter", {13}},
        {pc::Key::None, none, "Shift", {}},  // a key's name, no text
        {pc::Key::None, none, "Dead", {}},
        {pc::Key::None, none, "ab", {}},
        {pc::Key::None, none, "", {}},
        {pc::Key::None, none, "\x7f", {}},  // a control character is no text
        {pc::Key::Numpad5, num_lock, "5", {'5'}},
        {pc::Key::Numpad8, none, "ArrowUp", {0, 72}},
        {pc::Key::PrintScreen, none, "PrintScreen", {}},  // the window's own
    };
    for (const Case& k : cases) {
        Core c;
        EXPECT_TRUE(c.core.on_key(k.key, k.mods, false, k.text));
        std::vector<uint8_t> codes;
        for (const pc::InputEvent& e : c.taken()) {
            codes.insert(codes.end(), e.codes.begin(), e.codes.end());
        }
        EXPECT_EQ(codes, k.codes) << "\"" << k.text << "\"";
    }
    // Text apart from the presses (a window's text input) is the layout's already; its
    // control characters (Enter's, Ctrl+Backspace's) came as presses.
    Core c;
    c.core.on_text((std::string("\r\x7f") + "b").c_str());
    EXPECT_EQ(words(c.taken()), Words{"k 98"});
}

// While the program waits for a key, a left press on the picture is that key too (once), and
// it is recorded with the press: a replay needs no rule of its own. Elsewhere, at other times
// or from the pad it is only the button.
TEST(WindowCore, ALeftPressOnThePictureDuringAKeyWaitIsASpace) {
    struct Case {
        const char* what;
        bool key_wait;
        std::function<void(pc::WindowCore&)> events;
        Words taken;
    };
    const Case cases[] = {
        {"a click on the picture",
         true,
         [](pc::WindowCore& w) {
             w.on_pointer(520, 360);
             w.on_button(1, true);
         },
         {"m 319 99", "b 1", "k 32"}},
        {"a finger's tap",
         true,
         [](pc::WindowCore& w) {
             w.on_pointer(520, 360);
             w.on_button(1, true, true);
             w.on_button(1, false, true);
         },
         {"m 319 99", "b 1", "k 32"}},
        {"two clicks: one key",
         true,
         [](pc::WindowCore& w) {
             w.on_pointer(520, 360);
             w.on_button(1, true);
             w.on_button(1, false);
             w.on_button(1, true);
         },
         {"m 319 99", "b 1", "k 32", "b 0", "b 1"}},
        {"a click after the key",
         true,
         [](pc::WindowCore& w) {
             w.on_key(pc::Key::Enter, {}, false);
             w.on_pointer(520, 360);
             w.on_button(1, true);
         },
         {"k 13", "m 319 99", "b 1"}},
        {"a click on the bar",
         true,
         [](pc::WindowCore& w) {
             w.on_pointer(10, 360);
             w.on_button(1, true);
         },
         {"m 0 99", "b 1"}},
        {"the right button",
         true,
         [](pc::WindowCore& w) {
             w.on_pointer(520, 360);
             w.on_button(2, true);
         },
         {"m 319 99", "b 2"}},
        {"the pad's button",
         true,
         [](pc::WindowCore& w) {
             w.on_pointer(520, 360);
             pc::PadState pad;
             pad.south = true;
             w.on_pad(pad);
         },
         {"m 319 99", "b 1"}},
        {"a click while paused",
         true,
         [](pc::WindowCore& w) {
             w.on_pointer(520, 360);
             w.on_key(pc::Key::Pause, {}, false);
             w.on_button(1, true);
             w.on_key(pc::Key::Escape, {}, false);  // ends the pause, goes no further
             w.on_key(pc::Key::Enter, {}, false);
         },
         {"m 319 99", "b 1", "k 13"}},
        {"a click with no key wait",
         false,
         [](pc::WindowCore& w) {
             w.on_pointer(520, 360);
             w.on_button(1, true);
         },
         {"m 319 99", "b 1"}},
    };
    for (const Case& k : cases) {
        Core c;
        pc::machine().mode = pc::kGraphicsMode;
        c.core.mode_changed(pc::machine());
        if (k.key_wait) {
            c.system->on_pump = [&c, &k] {
                k.events(c.core);
                c.system->on_pump = nullptr;
            };
            c.core.wait_for_input();
        } else {
            k.events(c.core);
        }
        EXPECT_EQ(words(c.taken()), k.taken) << k.what;
    }

    // The program went on from the wait (it shows a picture): a click is a click again.
    Core c;
    pc::machine().mode = pc::kGraphicsMode;
    c.core.mode_changed(pc::machine());
    c.system->on_pump = [&c] {
        c.core.on_pointer(520, 360);
        c.system->on_pump = nullptr;
    };
    c.core.wait_for_input();
    EXPECT_EQ(words(c.taken()), Words{"m 319 99"});
    c.core.present(pc::machine());
    c.core.on_button(1, true);
    EXPECT_EQ(words(c.taken()), Words{"b 1"});
}

TEST(WindowCore, APressDuringAKeyWaitIsNotThePlayersWhileARecordingPlays) {
    pc::WindowOptions options;
    options.live_input = false;
    Core c(options);
    EXPECT_EQ(c.core.wait_for_input(), 0u);
    c.core.on_pointer(520, 360);
    c.core.on_button(1, true);
    EXPECT_EQ(words(c.taken()), Words{});
}

}  // namespace
