// Pixels, the block fill and the mode switches: clipping, low-8-bit colour stores, the 16-bit
// wrap of getpunkt's offset, and the default palette the mode set loads.
#include "support/screen_test.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "graphic/graphic.h"
#include "platform/machine/machine.h"
#include "platform/pc.h"

namespace {

using zfdk_test::Pixels;

// Checks drawing calls by their effect on the machine's 65,536-byte video window, of which the
// first 64,000 bytes are the 320 x 200 image. The pixel tests compare the image through screen_is,
// which takes the expected pixels and the colour of all others, and read or plant single bytes
// through window. Stores past the image escape screen_is, so tail_is covers those. The mode tests
// use no fixture and therefore reset the machine themselves, before and after.
class ScreenPixels : public zfdk_test::ScreenTest {
protected:
    // Returns a reference, so tests can plant bytes at offsets no on-screen pixel has, such as
    // 65535.
    static uint8_t& window(int offset) {
        return pc::machine().video[static_cast<size_t>(offset)];
    }
    static bool tail_is(uint8_t value) {
        for (int k = 64000; k < 65536; ++k) {
            if (window(k) != value) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(ScreenPixels, PunktWritesTheCornersAtTheirOffsets) {
    punkt(0, 0, 7);
    punkt(319, 199, 7);
    EXPECT_EQ(window(0), 7);
    // 199 * 320 + 319 = 63999, the last displayed byte.
    EXPECT_EQ(window(63999), 7);
    EXPECT_TRUE(screen_is({{{0, 0}, 7}, {{319, 199}, 7}}, 0));
}

TEST_F(ScreenPixels, PunktDropsEveryPixelOffTheScreen) {
    // Clipping must look at each coordinate, not at the offset: (-1, 1) gives offset 319, which is
    // pixel (319, 0), and (0, 200) gives 64000, the first byte of the tail.
    const int16_t points[][2] = {{320, 0},    {0, 200},     {-1, 0},          {0, -1},
                                 {-32768, 0}, {0, -32768},  {32767, 0},       {0, 32767},
                                 {-1, 1},     {-100, -100}, {-32768, -32768}, {32767, 32767}};
    for (const auto& p : points) {
        punkt(p[0], p[1], 7);
    }
    EXPECT_TRUE(screen_is({}, 0));
    EXPECT_TRUE(tail_is(0));
}

TEST_F(ScreenPixels, PunktStoresTheLowEightBitsOfTheColour) {
    punkt(10, 10, 300);
    punkt(11, 10, 65408);
    punkt(12, 10, 256);
    // 300 - 256 = 44, and 65408 - 255 * 256 = 128.
    EXPECT_TRUE(screen_is({{{10, 10}, 44}, {{11, 10}, 128}, {{12, 10}, 0}}, 0));
}

TEST_F(ScreenPixels, GetpunktReadsBackWhatPunktWrote) {
    punkt(5, 6, 200);
    punkt(319, 199, 5);
    EXPECT_EQ(getpunkt(5, 6), 200);
    EXPECT_EQ(getpunkt(319, 199), 5);
    EXPECT_EQ(getpunkt(0, 0), 0);
}

TEST_F(ScreenPixels, GetpunktWrapsNegativeCoordinatesInsideTheWindow) {
    punkt(319, 0, 11);
    // (0, -1) gives -320, which wraps to 65216; (-1, 0) wraps to 65535. (-100, -100) gives -32100,
    // which wraps to 33436 = 104 * 320 + 156, the pixel set below.
    window(65216) = 22;
    window(65535) = 33;
    punkt(156, 104, 44);
    window(32768) = 55;  // (-32768 + 320 * -32768) mod 65536
    EXPECT_EQ(getpunkt(-1, 1), 11);
    EXPECT_EQ(getpunkt(0, -1), 22);
    EXPECT_EQ(getpunkt(-1, 0), 33);
    EXPECT_EQ(getpunkt(-100, -100), 44);
    EXPECT_EQ(getpunkt(-32768, -32768), 55);
}

TEST_F(ScreenPixels, GetpunktPastTheRightOrBottomEdgeReadsNothingAndGivesZero) {
    // The wrapped offsets of these points hold non-zero bytes; none may be read.
    fill(9);
    std::fill(pc::machine().video.begin() + 64000, pc::machine().video.end(), 9);
    EXPECT_EQ(getpunkt(320, 0), 0);
    EXPECT_EQ(getpunkt(0, 200), 0);
    EXPECT_EQ(getpunkt(-5, 200), 0);
    EXPECT_EQ(getpunkt(32767, 32767), 0);
    // Offset 320 - 320 = 0 lies on the screen, yet x past the right edge still decides the result,
    // even with a negative y.
    EXPECT_EQ(getpunkt(320, -1), 0);
}

TEST_F(ScreenPixels, ClsFillsTheImageAndLeavesTheUndisplayedTail) {
    std::fill(pc::machine().video.begin() + 64000, pc::machine().video.end(), 0xAA);
    punkt(3, 3, 9);
    // 4660 is 18 * 256 + 52, so the fill stores 52.
    cls(4660);
    EXPECT_TRUE(screen_is({}, 52));
    EXPECT_TRUE(tail_is(0xAA));
}

TEST(ScreenModes, OpengraphPassesOnlyTheLowEightBitsOfTheMode) {
    pc::reset_machine();
    pc::machine().video[100] = 9;
    // 275 is 256 + 19, and 19 is mode 0x13. The byte planted above must be gone afterwards,
    // because the mode set clears the image.
    opengraph(275);
    EXPECT_EQ(pc::bios_current_mode(), 0x13);
    EXPECT_EQ(pc::machine().video[100], 0);
    pc::reset_machine();
}

TEST(ScreenModes, TextReturnsToTheStartUpTextMode) {
    pc::reset_machine();
    opengraph(19);
    text();
    EXPECT_EQ(pc::bios_current_mode(), pc::kTextMode);
    pc::reset_machine();
}

TEST(ScreenModes, IsVgaAnswersOneOnThisDisplay) {
    pc::reset_machine();
    // AL = 0x1A is the BIOS's sign that it supports the display combination call; without it the
    // answer of IsVga would prove nothing.
    ASSERT_EQ(pc::bios_display_combination().al, 0x1A);
    EXPECT_EQ(IsVga(), 1);
}

TEST(ScreenModes, OpengraphLoadsTheDefaultPalette) {
    pc::reset_machine();
    opengraph(19);
    struct Entry {
        int reg;
        uint8_t r, g, b;
    };
    const Entry known[] = {
        {0, 0, 0, 0},     {6, 42, 21, 0},   {7, 42, 42, 42}, {9, 21, 21, 63},
        {14, 63, 63, 21}, {15, 63, 63, 63}, {40, 63, 0, 0},  {65, 63, 39, 31},
    };
    for (const Entry& e : known) {
        uint8_t r, g, b;
        pc::dac_read(static_cast<uint8_t>(e.reg), r, g, b);
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{e.r, e.g, e.b}))
            << "register " << e.reg;
    }
    // Registers 16 to 31 hold a grey ramp whose steps are uneven, so it is listed, not computed.
    const uint8_t grey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int k = 0; k < 16; ++k) {
        uint8_t r, g, b;
        pc::dac_read(static_cast<uint8_t>(16 + k), r, g, b);
        EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{grey[k], grey[k], grey[k]}))
            << "register " << 16 + k;
    }
    for (int reg = 248; reg < 256; ++reg) {
        uint8_t r, g, b;
        pc::dac_read(static_cast<uint8_t>(reg), r, g, b);
        EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{0, 0, 0}))
            << "register " << reg;
    }
    pc::reset_machine();
}

}  // namespace
