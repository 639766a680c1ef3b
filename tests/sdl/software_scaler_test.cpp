// The processor's two-stage scaling: sharp whole-pixel enlargement, then a linear filter that
// blends at most the two source lines around each output line.
#include "platform/sdl2/software_scaler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SoftwareScaler, WholeMultiplesCopyPixelsWithoutBlending) {
    const auto taps = pc::scale_taps(320, 4, 1280);
    for (int i = 0; i < 1280; ++i) {
        EXPECT_EQ(taps[i].a, i / 4);
        EXPECT_EQ(taps[i].weight, 0);
    }
}

TEST(SoftwareScaler, AspectRowsBlendOnlyNeighboursAndKeepTheirOrder) {
    // 200 rows shown 960 high: through 1000 sharp rows filtered down.
    const auto taps = pc::scale_taps(200, 5, 960);
    int blended = 0;
    for (size_t i = 0; i < taps.size(); ++i) {
        EXPECT_TRUE(taps[i].b == taps[i].a || taps[i].b == taps[i].a + 1) << i;
        EXPECT_GE(taps[i].weight, 0);
        EXPECT_LT(taps[i].weight, 256);
        if (i > 0) {
            EXPECT_GE(taps[i].a, taps[i - 1].a) << i;
        }
        blended += taps[i].weight != 0;
    }
    EXPECT_EQ(taps.front().a, 0);
    EXPECT_EQ(taps.back().a, 199);
    EXPECT_LE(blended, 200) << "at most one soft row per picture row";
}

TEST(SoftwareScaler, DrawsIntoTheLetterboxOnlyWithSourceColoursOrTheirBlends) {
    std::vector<uint32_t> picture(320 * 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            picture[y * 320 + x] = ((x + y) % 2) != 0 ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    const pc::ViewRect rect{10, 5, 640, 480};
    std::vector<uint32_t> out(700 * 500, 0x12345678u);
    pc::SoftwareScaler scaler;
    scaler.draw(picture.data(), rect, out.data(), 700 * 4);
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 700; ++x) {
            const uint32_t c = out[y * 700 + x];
            const bool inside = x >= 10 && x < 650 && y >= 5 && y < 485;
            if (!inside) {
                ASSERT_EQ(c, 0x12345678u) << x << "," << y;
                continue;
            }
            // Grey levels only: red, green and blue equal, alpha opaque.
            ASSERT_EQ(c >> 24, 0xFFu);
            ASSERT_EQ((c >> 16) & 0xFF, c & 0xFF);
            ASSERT_EQ((c >> 8) & 0xFF, c & 0xFF);
        }
    }
    // Columns are whole pixels: the first two output columns show picture column 0.
    EXPECT_EQ(out[5 * 700 + 10], out[5 * 700 + 11]);
}

}  // namespace
