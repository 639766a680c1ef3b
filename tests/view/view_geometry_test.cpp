// Window scale, letterbox, sharp factor, a page's fit and the pointer's place over the letterboxed
// picture, checked without a display.
#include "platform/view/view_geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine/pointer.h"

namespace {

using pc::ViewRect;

void expect_rect(const ViewRect& r, int x, int y, int w, int h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.w, w);
    EXPECT_EQ(r.h, h);
}

TEST(FitScale, LargestWholeScaleThatFitsNeverBelowOne) {
    struct Case {
        int w, h;
        bool aspect;
        int scale;
    };
    const Case cases[] = {
        {1920, 1050, true, 4},                              // 1280 x 960 fits, 1600 x 1200 does not
        {1920, 1050, false, 5},                             // 1600 x 1000
        {3840, 2100, true, 8},                              // 2560 x 1920
        {800, 600, true, 2},        {1600, 1000, true, 4},  // 1280 x 960
        {1600, 1000 - 50, true, 3},                         // a 50-pixel frame taken off: 960 x 720
        {639, 479, true, 1},                                // too small for 2
        {100, 100, true, 1},                                // too small even for 1: 1 all the same
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc::fit_scale(c.w, c.h, c.aspect), c.scale) << c.w << "x" << c.h;
    }
}

TEST(ChosenScale, RequestedWhereItFitsElseTheLargestThatDoes) {
    const struct {
        int requested, w, h;
        bool aspect;
        int scale;
    } cases[] = {
        {0, 1600, 1000, true, 4}, {2, 1600, 1000, true, 2},  {4, 1600, 1000, true, 4},
        {7, 1600, 1000, true, 4}, {7, 1600, 1000, false, 5}, {16, 320, 200, false, 1},
        {3, 600, 400, true, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pc::chosen_scale(c.requested, c.w, c.h, c.aspect), c.scale)
            << c.requested << " on " << c.w << "x" << c.h;
    }
}

TEST(WindowSize, AspectMakesPixelsOnePointTwoTimesAsTall) {
    expect_rect(pc::window_size(3, true), 0, 0, 960, 720);
    expect_rect(pc::window_size(3, false), 0, 0, 960, 600);
}

TEST(Letterbox, CentresThePictureShapeWithBars) {
    expect_rect(pc::letterbox(1280, 960, true), 0, 0, 1280, 960);
    expect_rect(pc::letterbox(1920, 1080, true), 240, 0, 1440, 1080);
    expect_rect(pc::letterbox(1920, 1080, false), 96, 0, 1728, 1080);
    expect_rect(pc::letterbox(1000, 1000, true), 0, 125, 1000, 750);
    expect_rect(pc::letterbox(641, 600, false), 0, 99, 641, 401);  // 400.6 rounds to 401
}

TEST(SharpFactor, SmallestWholeMultipleCoveringTheAreaWithinLimits) {
    EXPECT_EQ(pc::sharp_factor({0, 0, 960, 600}, 0, 0), 3);   // exact: copied 1:1
    EXPECT_EQ(pc::sharp_factor({0, 0, 1280, 960}, 0, 0), 5);  // 960 rows need 5 x 200
    EXPECT_EQ(pc::sharp_factor({0, 0, 1440, 1080}, 4096, 4096), 6);
    EXPECT_EQ(pc::sharp_factor({0, 0, 1440, 1080}, 1024, 4096), 3);  // 1024 / 320
    EXPECT_EQ(pc::sharp_factor({0, 0, 100, 60}, 0, 0), 1);
    EXPECT_EQ(pc::sharp_factor({0, 0, 5000, 5000}, 200, 200), 1);  // never below 1
}

// A page's room: whole device pixels a column where they fill three quarters of the room, else
// all of it at the next whole scale's canvas; a room that is not the screen's keeps whole
// ones wherever one fits. Shown sizes in CSS pixels, always 4:3.
TEST(FitInRoom, WholeWhereThatFillsThreeQuartersElseTheRoom) {
    const struct {
        double w, h, ratio;
        bool always_whole;
        int canvas_w, canvas_h;
        double shown_w, shown_h;
    } cases[] = {
        {1300, 1100, 1, false, 1280, 800, 1280, 960},     // 4 of 4.06
        {1300, 1100, 1.5, false, 1920, 1200, 1280, 960},  // 6 device pixels of 6.09
        {420, 400, 1, false, 320, 200, 320, 240},         // 1 of 1.31: three quarters and more
        {440, 400, 1, false, 640, 400, 440, 330},         // 1 of 1.375 is less: the room
        {560, 420, 1, false, 640, 400, 560, 420},         // 1.75
        {560, 420, 1, true, 320, 200, 320, 240},          // 1.75, but whole
        {300, 500, 3, false, 960, 600, 300, 225},  // an upright phone: 2.81 of 3 device pixels
        {160, 120, 1, false, 320, 200, 160, 120},  // not even 1: the room
        {160, 120, 1, true, 320, 200, 160, 120},
        {0, 0, 2, false, 320, 200, 0, 0},  // no room yet
    };
    for (const auto& c : cases) {
        const pc::RoomFit fit = pc::fit_in_room(c.w, c.h, c.ratio, c.always_whole);
        const std::string where = std::to_string(c.w) + " x " + std::to_string(c.h) + " at " +
                                  std::to_string(c.ratio) + (c.always_whole ? ", whole" : "");
        EXPECT_EQ(fit.canvas_w, c.canvas_w) << where;
        EXPECT_EQ(fit.canvas_h, c.canvas_h) << where;
        EXPECT_DOUBLE_EQ(fit.shown_w, c.shown_w) << where;
        EXPECT_DOUBLE_EQ(fit.shown_h, c.shown_h) << where;
    }
}

// With the game's ranges (0 ... 1280 across, 0 ... 200 down) the crosshair column is the
// driver x / 4: it must be the picture column under the pointer for every window column.
TEST(PointerMapping, CrosshairColumnIsThePixelUnderThePointer) {
    const ViewRect r = pc::letterbox(1280, 960, true);
    for (int x = 0; x < 1280; ++x) {
        const int16_t driver = pc::driver_units(pc::pointer_fraction(x, 1.0, r.x, r.w), 0, 1280);
        ASSERT_EQ(driver / 4, x / 4) << "window column " << x;
    }
}

TEST(PointerMapping, RowsFollowTheAspectScaledPicture) {
    // 200 rows over 960 window rows: picture row r covers window rows 4.8 r ... 4.8 (r + 1).
    const ViewRect r = pc::letterbox(1280, 960, true);
    const std::pair<int, int> cases[] = {{0, 0},  {4, 0},    {5, 1},     {9, 1},
                                         {10, 2}, {479, 99}, {480, 100}, {959, 199}};
    for (const auto& [window_y, row] : cases) {
        EXPECT_EQ(pc::driver_units(pc::pointer_fraction(window_y, 1.0, r.y, r.h), 0, 200), row)
            << "window row " << window_y;
    }
}

TEST(PointerMapping, BarsClampToThePictureEdges) {
    const ViewRect r = pc::letterbox(1920, 1080, true);  // picture at x 240 ... 1679
    auto x_units = [&](int x) {
        return pc::driver_units(pc::pointer_fraction(x, 1.0, r.x, r.w), 0, 1280);
    };
    EXPECT_EQ(x_units(0), 0);
    EXPECT_EQ(x_units(239), 0);
    EXPECT_EQ(x_units(240), 0);
    EXPECT_EQ(x_units(1679) / 4, 319);
    EXPECT_EQ(x_units(1919), 1279);  // the far end of the range is never reached
    EXPECT_EQ(x_units(-50), 0);      // captured pointer left of the window
}

TEST(PointerMapping, HighDensityOutputScalesPointsToPixels) {
    // Window of 640 x 480 points drawn on 1280 x 960 pixels: point 10 is pixels 20 ... 21.
    const ViewRect r = pc::letterbox(1280, 960, true);
    EXPECT_EQ(pc::driver_units(pc::pointer_fraction(10, 2.0, r.x, r.w), 0, 1280) / 4, 5);
    EXPECT_EQ(pc::driver_units(pc::pointer_fraction(639, 2.0, r.x, r.w), 0, 1280) / 4, 319);
}

}  // namespace
