// Strings, numbers and line input in the built-in font: glyph advance and the unpainted gap
// column, line feeds, bytes without a glyph, printi over the whole int range, and scanu driven
// by scripted key presses (the clock jumps to each key as getch waits).
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "glyph_art.h"
#include "platform/machine/machine.h"
#include "schrift/schrift.h"
#include "support/screen_test.h"

namespace {

using zfdk_test::add_glyph;
using zfdk_test::kA;
using zfdk_test::kB;
using zfdk_test::kD;
using zfdk_test::Pixels;

// Compares what printu and printi draw with glyph pictures placed at hand-computed columns, and
// what scanu stores and draws with scripted keys. In these calls 40 is the ink and 9 the paper,
// while the fill colour 3 shows which pixels were never touched. The glyph tests fix printu's
// layout first; the test over many integers then uses printu as the reference for printi. The
// scanu tests must set their script before the call, and each script ends in 13 or 27, the codes
// that make scanu return.
class Text : public zfdk_test::ScreenTest {
protected:
    // The whole image as it stands.
    static std::vector<uint8_t> image() {
        const auto& v = pc::machine().video;
        // Copies the displayed 64,000 bytes, so a later fill or print can't change the saved
        // picture.
        return {v.begin(), v.begin() + 64000};
    }
};

TEST_F(Text, EmptyStringDrawsNothing) {
    fill(3);
    printu(10, 20, 40, 9, "");
    EXPECT_TRUE(screen_is({}, 3));
}

TEST_F(Text, GlyphsAdvanceByWidthPlusAnUnpaintedGap) {
    fill(3);
    printu(10, 20, 40, 9, "AB");
    Pixels want;
    add_glyph(want, 10, 20, kA, 40, 9);
    // A is 4 columns wide, so B starts at 10 + 4 + 1 = 15. Column 14 is the gap and must keep the
    // background 3.
    add_glyph(want, 15, 20, kB, 40, 9);
    EXPECT_TRUE(screen_is(want, 3));
}

TEST_F(Text, LineFeedsReturnToTheStartingColumnSixRowsLower) {
    fill(3);
    printu(10, 20, 40, 9, "A\nB\n\nD");
    Pixels want;
    add_glyph(want, 10, 20, kA, 40, 9);
    add_glyph(want, 10, 26, kB, 40, 9);
    // Each line feed adds 6 rows, also on an empty line: 20, 26, 32 and then 38 for D.
    add_glyph(want, 10, 38, kD, 40, 9);
    EXPECT_TRUE(screen_is(want, 3));
}

TEST_F(Text, CarriageReturnIsDrawnAsAGlyph) {
    fill(3);
    printu(10, 20, 40, 9, "\rA");
    Pixels want;
    add_glyph(want, 10, 20, zfdk_test::kDoubleBar, 40, 9);
    // The double bar is 5 columns wide, which puts A at 10 + 5 + 1 = 16.
    add_glyph(want, 16, 20, kA, 40, 9);
    EXPECT_TRUE(screen_is(want, 3));
}

TEST_F(Text, BytesWithoutAGlyphDrawNothingButAdvanceOneColumn) {
    fill(3);
    // The octal escapes are bytes 128 and 255. An octal escape ends after three digits, whereas a
    // hexadecimal one would swallow the B. After A the column is 15, and one column for each of
    // the two bytes puts B at 17.
    printu(10, 20, 40, 9, "A\200\377B");
    Pixels want;
    add_glyph(want, 10, 20, kA, 40, 9);
    add_glyph(want, 17, 20, kB, 40, 9);
    EXPECT_TRUE(screen_is(want, 3));
}

TEST_F(Text, PrintiOfZeroAndSmallNegatives) {
    fill(3);
    printi(10, 20, 40, 9, 0);
    printi(10, 30, 40, 9, -5);
    Pixels want;
    add_glyph(want, 10, 20, zfdk_test::kZero, 40, 9);
    add_glyph(want, 10, 30, zfdk_test::kMinus, 40, 9);
    add_glyph(want, 15, 30, zfdk_test::kFive, 40, 9);
    EXPECT_TRUE(screen_is(want, 3));
}

TEST_F(Text, PrintiWritesEveryDigitOfAnyInt) {
    struct Case {
        int zahl;
        const char* digits;
    };
    // INT_MIN is the hard case: its magnitude 2147483648 doesn't fit in an int, so the digits
    // can't be had by simply negating the number.
    const Case cases[] = {{-32768, "-32768"},      {32767, "32767"},
                          {1234567, "1234567"},    {-1234567, "-1234567"},
                          {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const Case& c : cases) {
        fill(3);
        printu(10, 20, 40, 9, c.digits);
        const std::vector<uint8_t> want = image();
        // Both pictures need the same background, or the longer text of an earlier case would show
        // through.
        fill(3);
        printi(10, 20, 40, 9, c.zahl);
        EXPECT_TRUE(image() == want) << c.digits;
    }
}

TEST_F(Text, PrintiOfSevenDigitsEndsWithTheSeven) {
    // Digits 1 to 6 advance 3 + 5 * 5 columns; the 7 is a full-width bar on its top row.
    fill(3);
    printi(10, 20, 40, 9, 1234567);
    for (int i = 38; i < 43; ++i) {
        EXPECT_EQ(at(i, 20), 41) << "column " << i;
    }
    // Column 43 is the gap after the 7 and keeps the background.
    EXPECT_EQ(at(43, 20), 3);
}

TEST_F(Text, PrintiOverALongerNumberLeavesItsTail) {
    printi(10, 20, 40, 9, 888);
    const std::vector<uint8_t> before = image();
    printi(10, 20, 40, 9, 1);
    for (int y = 0; y < 200; ++y) {
        // The 1 is two columns wide, 10 and 11. From its gap column 12 onwards the old 888 must
        // stand, since printi doesn't erase what it doesn't cover.
        for (int x = 12; x < 320; ++x) {
            ASSERT_EQ(at(x, y), before[static_cast<size_t>(y * 320 + x)]) << x << ", " << y;
        }
    }
    // On a glyph's top row ink 40 appears as 41; column 10 of the 1 is paper there.
    EXPECT_EQ(at(11, 20), 41);
    EXPECT_EQ(at(10, 20), 9);
}

// Feeds scanu whole scripts of key codes and checks both the buffer and the screen. Callers size
// the buffer as max + 1 for the terminator, or 1 when max is zero or negative.
class ScanuInput : public zfdk_test::ScreenTest {
protected:
    // One key press every 10 ms; a press may deliver several codes.
    static void press(const std::vector<std::vector<uint8_t>>& presses) {
        std::vector<pc::InputEvent> events;
        uint64_t t = 10;
        for (const auto& codes : presses) {
            pc::InputEvent e;
            e.time = t;
            e.kind = pc::InputEvent::Kind::Key;
            e.codes = codes;
            events.push_back(e);
            t += 10;
        }
        pc::set_script(std::move(events));
    }
    // A buffer of exactly max + 1 bytes on the heap, so a write past it is caught.
    static std::vector<char> buffer(int size) {
        // The 'x' filling shows which bytes scanu left alone.
        return std::vector<char>(static_cast<size_t>(size), 'x');
    }
};

TEST_F(ScanuInput, EnterAtOnceStoresAnEmptyStringAndDrawsNothing) {
    fill(3);
    press({{13}});
    auto buf = buffer(4);
    scanu(buf.data(), 10, 20, 3, 40, 9);
    // Only the terminator is written; the rest of the buffer stays as it was.
    EXPECT_EQ(buf, (std::vector<char>{0, 'x', 'x', 'x'}));
    EXPECT_TRUE(screen_is({}, 3));
}

TEST_F(ScanuInput, StopsTakingCharactersAtMax) {
    fill(3);
    press({{'A'}, {'B'}, {'D'}, {'E'}, {13}});
    auto buf = buffer(4);
    scanu(buf.data(), 10, 20, 3, 40, 9);
    // With max 3 the E is neither stored nor drawn, and the fourth byte holds the terminator.
    EXPECT_STREQ(buf.data(), "ABD");
    Pixels want;
    add_glyph(want, 10, 20, kA, 40, 9);
    add_glyph(want, 15, 20, kB, 40, 9);
    add_glyph(want, 20, 20, kD, 40, 9);
    EXPECT_TRUE(screen_is(want, 3));
}

TEST_F(ScanuInput, BackspaceErasesTheCellItsGapAndOneColumnMore) {
    fill(3);
    press({{'A'}, {'B'}, {8}, {13}});
    auto buf = buffer(4);
    scanu(buf.data(), 10, 20, 3, 40, 9);
    // The terminator takes the place of the erased B, and the bytes after it were never written.
    EXPECT_EQ(buf, (std::vector<char>{'A', 0, 'x', 'x'}));
    Pixels want;
    add_glyph(want, 10, 20, kA, 40, 9);
    // B covers columns 15 to 18 and its gap is 19; the erase also paints column 20. All five glyph
    // rows turn to paper 9, not back to the background 3.
    for (int x = 15; x <= 20; ++x) {
        for (int y = 20; y <= 24; ++y) {
            want[{x, y}] = 9;
        }
    }
    EXPECT_TRUE(screen_is(want, 3));
}

TEST_F(ScanuInput, BackspaceAndEnterStillActOnAFullLine) {
    // E is dropped because two characters fill the line. Backspace then removes B, which makes
    // room for D.
    press({{'A'}, {'B'}, {'E'}, {8}, {'D'}, {13}});
    auto buf = buffer(3);
    scanu(buf.data(), 10, 20, 2, 40, 9);
    EXPECT_STREQ(buf.data(), "AD");
}

TEST_F(ScanuInput, FirstBackspaceAndCodesAbove126AreDropped) {
    fill(3);
    // Nothing precedes the 8, so there is nothing to erase. 127 is the lowest code above the
    // limit. Max is 1, so the codes aren't refused for lack of room.
    press({{8}, {127}, {200}, {255}, {13}});
    auto buf = buffer(2);
    scanu(buf.data(), 10, 20, 1, 40, 9);
    EXPECT_EQ(buf, (std::vector<char>{0, 'x'}));
    EXPECT_TRUE(screen_is({}, 3));
}

TEST_F(ScanuInput, EscapeEndsLikeEnterAndKeepsTheText) {
    press({{'A'}, {27}});
    auto buf = buffer(4);
    scanu(buf.data(), 10, 20, 3, 40, 9);
    EXPECT_STREQ(buf.data(), "A");
}

TEST_F(ScanuInput, OtherControlCodesAndZeroAreStored) {
    fill(3);
    // Tab draws the double bar; an extended key delivers 0 and then its scan code 75.
    press({{9}, {0, 75}, {13}});
    auto buf = buffer(4);
    scanu(buf.data(), 10, 20, 3, 40, 9);
    // Compares the whole buffer because the stored 0 would end a string comparison after the first
    // byte.
    EXPECT_EQ(buf, (std::vector<char>{9, 0, 75, 0}));
    Pixels want;
    add_glyph(want, 10, 20, zfdk_test::kDoubleBar, 40, 9);
    // Code 0 has an empty picture but a full cell of 5 columns, so the glyph for 75, the letter K,
    // starts at 16 + 5 + 1 = 22.
    add_glyph(want, 16, 20, {".....", ".....", ".....", ".....", "....."}, 40, 9);
    add_glyph(want, 22, 20, {"#..#", "#.#.", "##..", "#.#.", "#..#"}, 40, 9);
    EXPECT_TRUE(screen_is(want, 3));
}

TEST_F(ScanuInput, ZeroOrNegativeMaxAcceptsNoCharacter) {
    for (int16_t max : {0, -1, -32768}) {
        fill(3);
        press({{'A'}, {'B'}, {13}});
        // One byte is room for the terminator alone, so storing any character would overrun it.
        auto buf = buffer(1);
        scanu(buf.data(), 10, 20, max, 40, 9);
        EXPECT_EQ(buf[0], 0) << "max " << max;
        EXPECT_TRUE(screen_is({}, 3)) << "max " << max;
    }
}

}  // namespace
