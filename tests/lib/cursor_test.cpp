// Cursor shapes and cursor files: the built-in mask blocks, installing a block with its hot spot,
// reading files of every shape (one line, many lines, short, unreadable values, numbers out of
// range or too long for int) and the graphics cursor the driver lays over the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "graphic/graphic.h"
#include "mouse/mouse.h"
#include "platform/machine/machine.h"
#include "platform/machine/picture.h"
#include "platform/pc.h"

namespace {

using Block = std::array<uint8_t, 64>;

// The built-in typ as a cursor file writes it: screen mask bytes, then cursor mask bytes.
constexpr Block kTypBytes = {
    31, 248, 15, 240, 7,   224, 3,   192, 1,   128, 0,   0,   0,  0,   128, 1,
    0,  0,   0,  0,   0,   0,   1,   128, 3,   192, 7,   224, 15, 240, 31,  248,
    0,  0,   64, 2,   96,  6,   112, 14,  120, 30,  124, 62,  62, 124, 0,   0,
    0,  0,   62, 124, 124, 62,  120, 30,  112, 14,  96,  6,   64, 2,   0,   0,
};

Block block(const uint8_t* bytes) {
    Block b{};
    std::copy_n(bytes, 64, b.begin());
    return b;
}

std::string numbers(const Block& bytes, const char* separator) {
    std::string text;
    for (uint8_t v : bytes) {
        text += std::to_string(v) + separator;
    }
    return text;
}

class Cursor : public ::testing::Test {
protected:
    void SetUp() override {
        pc::reset_machine();
        pc::bios_set_mode(pc::kGraphicsMode);
        saved_ = block(typ);
    }
    void TearDown() override {
        std::copy(saved_.begin(), saved_.end(), typ);
        std::remove(path().c_str());
        pc::reset_machine();
    }
    static std::string path() {
        // One file per test, so that tests run in parallel do not share it.
        const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return ::testing::TempDir() + "zfdk_cursor_" + test + ".txt";
    }
    static void write_file(const std::string& text) {
        std::FILE* f = std::fopen(path().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    static const pc::MouseDriver& driver() {
        return pc::machine().mouse;
    }

private:
    Block saved_{};
};

TEST_F(Cursor, BuiltInShapesHoldTheirTables) {
    EXPECT_EQ(block(typ), kTypBytes);
    // Row 7's screen mask 0180h: low byte first, bit 7 of the high byte is column 0.
    EXPECT_EQ(typ[14] | (typ[15] << 8), 0x0180);
    EXPECT_EQ(typ[32 + 10] | (typ[32 + 11] << 8), 0x3E7C);
    EXPECT_TRUE(std::all_of(typ2, typ2 + 64, [](uint8_t v) { return v == 0xFF; }));
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(typ3[i], kTypBytes[(i + 32) % 64]) << "typ3[" << i << "]";
    }
}

TEST_F(Cursor, MouseTypHandsBlockAndHotSpotToTheDriver) {
    mouse_typ(7, 3, typ3);
    EXPECT_EQ(driver().hot_x, 7);
    EXPECT_EQ(driver().hot_y, 3);
    EXPECT_EQ(driver().masks, block(typ3));
    mouse_typ(-1, 15, typ2);
    EXPECT_EQ(driver().hot_x, -1);
    EXPECT_EQ(driver().masks, block(typ2));
}

TEST_F(Cursor, ExampleFileInstallsTheBuiltInShape) {
    const std::string layouts[] = {
        "8 8 " + numbers(kTypBytes, " "),
        "8 8\n" + numbers(kTypBytes, "\n"),
        "  8\t8\r\n\n" + numbers(kTypBytes, " \t\n"),
    };
    for (const std::string& text : layouts) {
        std::fill_n(typ, 64, uint8_t{0});
        write_file(text);
        EXPECT_EQ(load_mouse_cursor(path().c_str()), 1);
        EXPECT_EQ(block(typ), kTypBytes);
        EXPECT_EQ(driver().masks, kTypBytes);
        EXPECT_EQ(driver().hot_x, 8);
        EXPECT_EQ(driver().hot_y, 8);
    }
    EXPECT_TRUE(std::all_of(typ2, typ2 + 64, [](uint8_t v) { return v == 0xFF; }));
    EXPECT_EQ(block(typ3)[0], kTypBytes[32]);
}

TEST_F(Cursor, MissingFileChangesNothing) {
    mouse_typ(3, 4, typ2);
    EXPECT_EQ(load_mouse_cursor((::testing::TempDir() + "no_such_cursor.txt").c_str()), 0);
    EXPECT_EQ(block(typ), kTypBytes);
    EXPECT_EQ(driver().masks, block(typ2));
    EXPECT_EQ(driver().hot_x, 3);
    EXPECT_EQ(driver().hot_y, 4);
}

TEST_F(Cursor, ValuesAreStoredAsTheirLowEightBits) {
    // Numbers too long for int keep the low bits of the written value.
    write_file("1 2 300 -2 256 -1 +7 4294967340 99999999999999999999 -4294967296");
    EXPECT_EQ(load_mouse_cursor(path().c_str()), 1);
    const Block expected_head = {44, 254, 0, 255, 7, 44, 255, 0};
    EXPECT_TRUE(std::equal(typ, typ + 8, expected_head.begin()));
    EXPECT_TRUE(std::equal(typ + 8, typ + 64, kTypBytes.begin() + 8));
    EXPECT_EQ(driver().hot_x, 1);
    EXPECT_EQ(driver().hot_y, 2);
}

TEST_F(Cursor, ReadsStopAtTheFirstValueThatCannotBeRead) {
    struct FileCase {
        std::string text;
        int values_read;  // typ[0] ... typ[values_read - 1] become 1, 2, 3, ...
        int16_t hot_x, hot_y;
    };
    const FileCase cases[] = {
        {"5 6 1 2 3 4 5 6 7 8 9 10", 10, 5, 6},
        {"5 6 1 2 x 3 4", 2, 5, 6},
        // A sign without a digit fails, and so does everything after it.
        {"5 6 1 - 2 3", 1, 5, 6},
        {"5 6 1 2 3.5 4", 3, 5, 6},
        // A hot spot that cannot be read stays at the block's top-left pixel.
        {"", 0, 0, 0},
        {"cursor 1 2 3", 0, 0, 0},
        {"9 x 1 2 3", 0, 9, 0},
        {std::string("5 6 1\0 2", 8), 1, 5, 6},
    };
    for (const FileCase& c : cases) {
        std::copy(kTypBytes.begin(), kTypBytes.end(), typ);
        mouse_typ(3, 3, typ2);
        write_file(c.text);
        EXPECT_EQ(load_mouse_cursor(path().c_str()), 1) << c.text;
        Block expected = kTypBytes;
        for (int i = 0; i < c.values_read; ++i) {
            expected[i] = static_cast<uint8_t>(i + 1);
        }
        EXPECT_EQ(block(typ), expected) << c.text;
        EXPECT_EQ(driver().masks, expected) << c.text;
        EXPECT_EQ(driver().hot_x, c.hot_x) << c.text;
        EXPECT_EQ(driver().hot_y, c.hot_y) << c.text;
    }
}

TEST_F(Cursor, InvertedSquareSitsOnThePointerOnlyInTheShownPicture) {
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            punkt(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(x ^ y));
        }
    }
    mouse_typ(7, 7, typ2);
    mouse_ein();
    // The driver's pointer at (320, 100) in driver units is pixel (160, 100).
    pc::Picture shown{};
    pc::compose_picture(pc::machine(), shown);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const auto under = static_cast<uint8_t>(x ^ y);
            const bool covered = x >= 153 && x <= 168 && y >= 93 && y <= 108;
            ASSERT_EQ(shown[y * 320 + x], covered ? static_cast<uint8_t>(~under) : under)
                << x << ", " << y;
            ASSERT_EQ(getpunkt(static_cast<int16_t>(x), static_cast<int16_t>(y)), under)
                << x << ", " << y;
        }
    }
}

}  // namespace
