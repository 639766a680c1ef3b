// The window core over a window system that only records what it is asked: what reaches the
// machine of the player's input, the reserved keys, the pointer's rule, the Pause key and the
// scale that gives way.
#include "platform/view/window_core.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/machine.h"
#include "platform/pc.h"

namespace {

struct FakeSystem final : pc::WindowSystem {
    std::vector<bool> pointer_shown;  // every change asked for
    int fullscreen_toggles = 0;
    int screenshots = 0;
    pc::ViewRect resized{};
    pc::ViewRect inside{0, 0, 1024, 768};

    void pump(int) override {}
    void wait_until(pc::PaceClock::time_point) override {}
    void show(bool) override {}
    void draw(const uint32_t*, const pc::PictureChanges*) override {}
    void toggle_fullscreen() override {
        ++fullscreen_toggles;
    }
    pc::ViewRect picture_rect() const override {
        return {40, 0, 960, 720};  // bars of 40 pixels left and right
    }
    void show_pointer(bool shown) override {
        pointer_shown.push_back(shown);
    }
    bool room(pc::ViewRect& r) override {
        r = inside;
        return true;
    }
    void resize(const pc::ViewRect& size, const pc::ViewRect&) override {
        resized = size;
    }
    void screenshot(const pc::ShownPicture&) override {
        ++screenshots;
    }
};

struct Core {
    pc::WindowCore core;
    FakeSystem* system;

    explicit Core(pc::WindowOptions options = {}) : core(options) {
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
};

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
    EXPECT_TRUE(c.core.on_key(pc::Key::PrintScreen, {}, false));
    EXPECT_TRUE(c.core.on_key(pc::Key::Enter, alt, false));
    EXPECT_TRUE(c.core.on_key(pc::Key::Enter, alt, true));  // a held key toggles once
    EXPECT_FALSE(c.core.on_key(pc::Key::F4, alt, false));   // the system closes the window
    EXPECT_TRUE(c.taken().empty());
    EXPECT_EQ(c.system->screenshots, 1);
    EXPECT_EQ(c.system->fullscreen_toggles, 1);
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

}  // namespace
