// The mouse-driver calls the game relies on: the start-up set-up, the halving in getmouse,
// the raw reads and the rectangle test. The driver's state is observed in the machine.
#include <gtest/gtest.h>

#include "mouse/mouse.h"
#include "platform/machine/machine.h"

namespace {

// Calls the mouse functions and checks either the driver state in pc::machine() or the global
// record mouse, which getmouse fills from that state. Tests also write driver fields directly to
// stand for a moved pointer or pressed buttons. The machine and the record are both reset before
// each test, because they are globals that outlive the fixture.
class MouseCalls : public ::testing::Test {
protected:
    void SetUp() override {
        pc::reset_machine();
        mouse = maus{};
    }
    void TearDown() override {
        pc::reset_machine();
    }
    static pc::MouseDriver& driver() {
        return pc::machine().mouse;
    }
};

TEST_F(MouseCalls, StartResetsAndSetsRangesPositionAndRatio) {
    pc::MouseDriver& d = driver();
    d.show_count = 0;  // visible before: service 0 must hide it again
    d.mickeys_x = 3;
    d.mickeys_y = 5;
    d.hot_x = 7;
    EXPECT_EQ(mouse_start(640, 199), -1);
    EXPECT_EQ(d.show_count, -1);
    EXPECT_EQ(d.hot_x, 0);
    EXPECT_EQ(d.min_x, 0);
    // The upper limits end 4 below the arguments, 640 - 4 and 199 - 4, while the start position is
    // half of the unreduced arguments: 320 and 99.
    EXPECT_EQ(d.max_x, 636);
    EXPECT_EQ(d.min_y, 0);
    EXPECT_EQ(d.max_y, 195);
    EXPECT_EQ(d.x, 320);
    EXPECT_EQ(d.y, 99);
    EXPECT_EQ(d.mickeys_x, 8);
    EXPECT_EQ(d.mickeys_y, 8);
    EXPECT_EQ(mouse.x, 0);  // only getmouse writes the record
}

TEST_F(MouseCalls, GameSetUpStartsTheCrosshairAtEightyNinetyNine) {
    mouse_start(640, 199);
    mouse_ge(8, 8);
    // Widening the range after mouse_start must leave the pointer at 320, which getmouse halves to
    // 160.
    mouse_bereich(0, 0, 1280, 200);
    EXPECT_EQ(driver().max_x, 1280);
    EXPECT_EQ(driver().max_y, 200);
    getmouse();
    EXPECT_EQ(mouse.x, 160);
    EXPECT_EQ(mouse.y, 99);
    EXPECT_EQ(mouse.x / 2, 80);
}

TEST_F(MouseCalls, GetmouseHalvesTheHorizontalValue) {
    mouse_bereich(0, 0, 1280, 200);
    struct Case {
        int16_t driver_x;
        uint16_t x;
    };
    for (const Case& c : {Case{641, 320}, Case{1, 0}, Case{0, 0}, Case{1280, 640}}) {
        driver().x = c.driver_x;
        getmouse();
        EXPECT_EQ(mouse.x, c.x) << c.driver_x;
        const int16_t raw = mouse_x();
        // Halving drops the lowest bit, so 641 and 640 both give 320; the raw read still tells
        // them apart.
        EXPECT_TRUE(raw == 2 * mouse.x || raw == 2 * mouse.x + 1);
    }
    EXPECT_EQ(mouse.z, 0);
}

TEST_F(MouseCalls, ButtonsAndVerticalAreReadUnchanged) {
    driver().y = 123;
    driver().buttons = 3;
    getmouse();
    EXPECT_EQ(mouse.ta, 3);
    EXPECT_EQ(mouse.y, 123);
    EXPECT_EQ(mouse_ta(), 3);
    EXPECT_EQ(mouse_y(), 123);
}

TEST_F(MouseCalls, PositionIsGivenInHalfUnits) {
    mouse_bereich(0, 0, 639, 199);
    mouse_pos(160, 99);
    EXPECT_EQ(driver().x, 320);
    EXPECT_EQ(driver().y, 99);
    getmouse();
    EXPECT_EQ(mouse.x, 160);
    EXPECT_EQ(mouse.y, 99);
}

// The count goes from -1 to -2 and back to -1, still hidden; the pointer shows only at 0, so every
// hide needs its own show.
TEST_F(MouseCalls, ShowAndHideNest) {
    mouse_start(640, 199);
    mouse_aus();
    mouse_ein();
    EXPECT_EQ(driver().show_count, -1);
    mouse_ein();
    EXPECT_EQ(driver().show_count, 0);
}

TEST_F(MouseCalls, InsideTestIncludesAllFourBounds) {
    struct Case {
        int16_t x, y, ex, ey, mx, my;
        int16_t inside;
    };
    // Corners are not sorted: with x = 20 and ex = 10 no point can satisfy both bounds.
    const Case cases[] = {
        {10, 10, 20, 20, 20, 20, 1}, {10, 10, 20, 20, 10, 10, 1}, {10, 10, 20, 20, 21, 20, 0},
        {10, 10, 20, 20, 10, 9, 0},  {10, 10, 20, 20, 9, 15, 0},  {10, 10, 20, 20, 15, 21, 0},
        {20, 10, 10, 20, 15, 15, 0}, {10, 20, 20, 10, 15, 15, 0}, {-5, -5, 5, 5, -5, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mouse_in(c.x, c.y, c.ex, c.ey, c.mx, c.my), c.inside)
            << c.x << "," << c.y << " " << c.ex << "," << c.ey << " point " << c.mx << "," << c.my;
    }
}

}  // namespace
