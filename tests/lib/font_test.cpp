// Glyph drawing: every cell pixel written in its row's shade or the background, widths from
// the table, clipping at the screen edge, colours wrapping past 255, codes without a glyph,
// and the font's odd glyphs kept on purpose.
#include <cstdint>

#include "glyph_art.h"
#include "graphic/graphic.h"
#include "schrift/schrift.h"
#include "support/screen_test.h"

namespace {

using zfdk_test::add_glyph;
using zfdk_test::Glyph;
using zfdk_test::Pixels;

// Draws single glyphs with printchar over a screen of one fill value, then compares against a
// sparse map of expected pixels; screen_is also takes the fill value that the remaining pixels
// must still hold. The maps are built by add_glyph from five-string pictures, so the expected
// shades do not depend on the font table. The FontTable tests read zeichen and bit directly and
// need no screen.
class Font : public zfdk_test::ScreenTest {};

TEST_F(Font, DrawsTheCapitalAShadedRowByRow) {
    fill(3);
    EXPECT_EQ(printchar(65, 10, 20, 100, 7), 4);
    Pixels want;
    add_glyph(want, 10, 20, zfdk_test::kA, 100, 7);
    EXPECT_TRUE(screen_is(want, 3));
}

TEST_F(Font, WritesEveryCellPixelAndReturnsTheWidth) {
    struct Case {
        int16_t code;
        int width;
        Glyph rows;
    };
    const Case cases[] = {
        {46, 1, {".", ".", ".", ".", "#"}},
        {32, 3, {"...", "...", "...", "...", "..."}},
        {0, 5, {".....", ".....", ".....", ".....", "....."}},
        // Row 4 stores 31: the bit past the width of 4 is never looked at.
        {52, 4, {"..##", ".#.#", "#..#", "####", "...#"}},
        // Rows of 255 in width-5 glyphs show as five pixels.
        {36, 5, {"..#..", ".....", ".....", "#####", "..#.."}},
        {27, 4, {"....", ".#..", "####", ".#..", "...."}},
        {93, 4, {"....", "....", ".##.", "....", "...."}},
        {126, 5, {"#####", ".##..", ".#.#.", ".#..#", ".###."}},
    };
    for (const Case& c : cases) {
        // Refilling removes the previous glyph. The value 3 differs from the background 9 and the
        // row shades 41 to 45, so a skipped cell pixel would show.
        fill(3);
        EXPECT_EQ(printchar(c.code, 10, 20, 40, 9), c.width) << "code " << c.code;
        Pixels want;
        add_glyph(want, 10, 20, c.rows, 40, 9);
        EXPECT_TRUE(screen_is(want, 3)) << "code " << c.code;
    }
}

TEST_F(Font, ControlCodesDrawTheDoubleBar) {
    for (int16_t code = 1; code < 30; ++code) {
        if (code == 27) {
            continue;
        }
        fill(3);
        EXPECT_EQ(printchar(code, 0, 0, 40, 9), 5);
        Pixels want;
        add_glyph(want, 0, 0, zfdk_test::kDoubleBar, 40, 9);
        EXPECT_TRUE(screen_is(want, 3)) << "code " << code;
    }
}

// With fa 253 the five rows get 254, 255, 0, 1 and 2: the third row is 253 + 3 = 256, stored as 0.
TEST_F(Font, ForegroundColoursWrapPastTheTopRegister) {
    fill(50);
    printchar(65, 10, 20, 253, 9);
    Pixels want;
    add_glyph(want, 10, 20, zfdk_test::kA, 253, 9);
    EXPECT_EQ(want[std::pair(10, 21)], 255);
    EXPECT_EQ(want[std::pair(10, 22)], 0);
    EXPECT_EQ(want[std::pair(10, 24)], 2);
    EXPECT_TRUE(screen_is(want, 50));
}

// Only columns 318 and 319 fit, yet the returned width stays 4. Pixels spilling into the start of
// the next row would fail the comparison.
TEST_F(Font, AGlyphAtTheRightEdgeLosesItsOuterColumns) {
    EXPECT_EQ(printchar(65, 318, 0, 100, 7), 4);
    Pixels want;
    add_glyph(want, 318, 0, {".#", "#.", "##", "#.", "#."}, 100, 7);
    EXPECT_TRUE(screen_is(want, 0));
}

TEST_F(Font, CodesWithoutAGlyphDrawNothingAndGiveZero) {
    fill(3);
    // Both sides of the table are tried: 126 is the last code with a glyph, and negative codes
    // would index in front of it.
    for (int16_t code : {-1, -128, 127, 128, 255, 32767, -32768}) {
        EXPECT_EQ(printchar(code, 10, 20, 40, 9), 0) << "code " << code;
    }
    EXPECT_TRUE(screen_is({}, 3));
}

TEST(FontTable, SmallLettersAndSomePunctuationRepeatOtherGlyphsOnPurpose) {
    for (int code = 97; code <= 122; ++code) {
        for (int word = 0; word < 6; ++word) {
            EXPECT_EQ(zeichen[code][word], zeichen[code - 32][word]) << "code " << code;
        }
    }
    // Word 0 is the width and the other five are the rows from the top. Code 122 has this shape
    // too, through its match with code 90 above.
    const uint16_t z[6] = {5, 31, 2, 4, 8, 31};
    for (int code : {90, 91, 92, 94, 96, 123, 124, 125}) {
        for (int word = 0; word < 6; ++word) {
            EXPECT_EQ(zeichen[code][word], z[word]) << "code " << code;
        }
    }
}

TEST(FontTable, RowsKeepTheirBitsPastTheWidth) {
    EXPECT_EQ(zeichen[52][4], 31);
    EXPECT_EQ(zeichen[13][2], 255);
    EXPECT_EQ(zeichen[36][4], 255);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(bit[k], 1 << k);
    }
    for (int code = 0; code < 127; ++code) {
        EXPECT_GE(zeichen[code][0], 1) << "code " << code;
        EXPECT_LE(zeichen[code][0], 5) << "code " << code;
    }
}

}  // namespace
