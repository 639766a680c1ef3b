// The showcase program end to end: one scripted session replayed headless, its screens checked
// through the pictures it shows (--frames) against zfdk-draw's rendering of the same calls,
// and the palettes stored with the pictures of the fade.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/pictures.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using zfdk_test::Outcome;
using zfdk_test::TempDir;

using zfdk_test::frame_count;
using zfdk_test::Picture;

Outcome show(const TempDir& dir, const std::string& input) {
    const std::string path = dir.write("session.input", input);
    return zfdk_test::run(dir, "tools/zfdk-showcase",
                          "--headless --input " + path + " --frames " + dir.file("frames"));
}

// Rows y0 ... y1 of two pictures hold the same indices, or the first difference is named.
::testing::AssertionResult same_rows(const Picture& actual, const Picture& expected, int y0,
                                     int y1) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = 0; x < 320; ++x) {
            const size_t k = static_cast<size_t>(y * 320 + x);
            if (actual.px[k] != expected.px[k]) {
                return ::testing::AssertionFailure()
                       << "(" << x << ", " << y << ") is " << int{actual.px[k]} << ", expected "
                       << int{expected.px[k]};
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The sum of the palette entries of registers 0 ... 249, the ones the fades work on.
int brightness(const Picture& p) {
    int sum = 0;
    for (int k = 0; k < 750; ++k) {
        sum += p.rgb[static_cast<size_t>(k)];
    }
    return sum;
}

// Every screen in turn: five keys, the line input H, i, Backspace, o, Enter and a key, the
// fade left alone until its key, then three keys for the three cursor shapes with the mouse
// moved in between. Pictures: one per key wait, one per step of the fade and its two holds,
// one per 20 ms on the cursor page.
const char* const kSession =
    "1000 key 32\n2000 key 32\n3000 key 32\n4000 key 32\n5000 key 32\n"
    "6000 key 72\n7000 key 105\n8000 key 8\n9000 key 111\n10000 key 13\n11000 key 32\n"
    "15000 key 32\n"
    "15100 mouse 200 120\n15200 key 32\n15300 mouse 10 10\n15400 key 32\n15600 key 32\n";

constexpr int kScanuFirst = 6;  // waiting for the first typed key
constexpr int kFadeFirst = 12;  // the picture held before the fade
constexpr int kCursorFirst = 70;
constexpr int kPictures = 99;

class ShowcaseSession : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<TempDir>();
        outcome_ = show(*dir_, kSession);
    }
    static void TearDownTestSuite() {
        dir_.reset();
    }

    static Picture frame(int n) {
        return zfdk_test::frame_picture(*dir_, n);
    }
    static Picture drawn(const std::string& script) {
        return zfdk_test::drawn_picture(*dir_, script);
    }

    static std::unique_ptr<TempDir> dir_;
    static Outcome outcome_;
};

std::unique_ptr<TempDir> ShowcaseSession::dir_;
Outcome ShowcaseSession::outcome_;

TEST_F(ShowcaseSession, RunsThroughEveryScreenAndEndsNormally) {
    EXPECT_EQ(outcome_.status, 0) << outcome_.err;
    EXPECT_EQ(outcome_.out, "");
    EXPECT_EQ(frame_count(*dir_), kPictures);
}

TEST_F(ShowcaseSession, EveryScreenShowsItsTitleAndTheRoutinesItNames) {
    struct Screen {
        int picture;  // the last picture of the screen
        const char* title;
        const char* routines;
    } screens[] = {
        {1, "1  Lines and rectangles", "line  rect  recta"},
        {2, "2  Triangles and quadrilaterals", "dreieck  viereck"},
        {3, "3  Circles, arcs and ellipses",
         "kreis  kreis_grad  ellipse_grad  kreis_datx  kreis_daty"},
        {4, "4  Panels and frames", "clear  button_zep  frame_zep"},
        {5, "5  The font", "printchar  printu  printi"},
        {11, "6  Line input", "scanu  printu"},
        {69, "7  Palette fade", "savepal  Fade_Out  Fade_In"},
        {kPictures, "8  Cursor shapes",
         "mouse_start  mouse_bereich  mouse_typ  mouse_ein  mouse_aus"},
    };
    for (const Screen& s : screens) {
        const Picture expected = drawn(std::string("printu 4 3 39 0 \"") + s.title + "\"\n" +
                                       "printu 192 3 19 0 \"any key: next   Esc: leave\"\n" +
                                       "printu 4 192 25 0 \"" + s.routines + "\"\n");
        const Picture actual = frame(s.picture);
        EXPECT_TRUE(same_rows(actual, expected, 0, 12)) << s.title;
        EXPECT_TRUE(same_rows(actual, expected, 187, 199)) << s.title;
    }
}

TEST_F(ShowcaseSession, LineInputEchoesEachKeyAndShowsTheLineBack) {
    const std::string page =
        "printu 4 3 39 0 \"6  Line input\"\n"
        "printu 192 3 19 0 \"any key: next   Esc: leave\"\n"
        "printu 4 192 25 0 \"scanu  printu\"\n"
        "printu 20 40 25 0 \"Type a line (at most 30 characters), then Enter:\"\n"
        "button_zep 16 52 204 62 8 15 1\n"
        "printu 20 68 19 0 \"Backspace erases; Enter or Esc ends the line.\"\n";
    // Before the Backspace the field shows both letters typed so far.
    const Picture hi = drawn(page + "printu 20 55 39 1 \"Hi\"\n");
    EXPECT_TRUE(same_rows(frame(kScanuFirst + 2), hi, 0, 199));
    // The Backspace erased the i; after Enter the whole page holds "Ho" and the answer.
    const Picture ho = drawn(page + "printu 20 55 39 1 \"Ho\"\n" +
                             "printu 20 84 25 0 \"you typed: \\\"Ho\\\"\"\n");
    EXPECT_TRUE(same_rows(frame(kScanuFirst + 5), ho, 0, 199));
}

TEST_F(ShowcaseSession, FadeTakesThePaletteDownToBlackAndBackWithThePictureUnchanged) {
    const Picture before = frame(kFadeFirst);
    const Picture black = frame(kFadeFirst + 29);
    const Picture after = frame(kFadeFirst + 57);
    EXPECT_GT(brightness(before), 0);
    EXPECT_EQ(brightness(black), 0);
    EXPECT_EQ(after.rgb, before.rgb);
    // 28 steps down from the held picture, 27 steps up from black, never the wrong way.
    int last = brightness(before);
    for (int n = kFadeFirst + 1; n <= kFadeFirst + 28; ++n) {
        const Picture p = frame(n);
        const int b = brightness(p);
        EXPECT_LE(b, last) << "picture " << n;
        EXPECT_LT(b, brightness(before)) << "picture " << n;
        EXPECT_GT(b, 0) << "picture " << n;
        EXPECT_EQ(p.px, before.px) << "picture " << n;
        last = b;
    }
    last = 0;
    for (int n = kFadeFirst + 30; n <= kFadeFirst + 56; ++n) {
        const Picture p = frame(n);
        const int b = brightness(p);
        EXPECT_GE(b, last) << "picture " << n;
        EXPECT_GT(b, 0) << "picture " << n;
        EXPECT_LT(b, brightness(before)) << "picture " << n;
        EXPECT_EQ(p.px, before.px) << "picture " << n;
        last = b;
    }
}

TEST_F(ShowcaseSession, CursorPageNamesTheActiveShapeAndFollowsTheMouse) {
    struct Case {
        int picture;
        const char* shape;
        int x;  // the pointer as getmouse gives it
        int y;
    } cases[] = {
        {kCursorFirst, "typ", 160, 99},  // where mouse_start puts it
        {kCursorFirst + 9, "typ", 100, 120},
        {kCursorFirst + 19, "typ2", 5, 10},
        {kCursorFirst + 29, "typ3", 5, 10},
    };
    for (const Case& c : cases) {
        const Picture expected = drawn(
            "printu 40 140 25 0 \"getmouse:\"\n"
            "printi 90 140 47 0 " +
            std::to_string(c.x) + "\n" + "printi 120 140 47 0 " + std::to_string(c.y) + "\n" +
            "printu 40 150 25 0 \"shape:\"\n"
            "printu 74 150 39 0 \"" +
            c.shape + "\"\n");
        EXPECT_TRUE(same_rows(frame(c.picture), expected, 138, 156)) << "picture " << c.picture;
    }
}

TEST(ShowcaseEscape, EscapeOnTheFirstScreenLeavesAtOnce) {
    TempDir dir;
    const Outcome o = show(dir, "1000 key 27\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(frame_count(dir), 1);
}

}  // namespace
