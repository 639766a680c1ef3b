// The processor's two-stage scaling: sharp whole-pixel enlargement, then a linear filter that
// blends at most the two source lines around each output line.
#include "platform/view/software_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

// Redrawing only what changed, picture after picture, leaves the destination exactly as a
// full draw of the last picture does, and every pixel it rewrote lies in a reported rectangle:
// random pictures with a few changed pixels (and sometimes whole rows), in rectangles that
// enlarge, blend rows, and shrink the picture below its own size, in both looks.
TEST(SoftwareScaler, DrawingOnlyTheChangesGivesTheFullDrawsPicture) {
    for (const pc::Look look : {pc::Look::Sharp, pc::Look::Crt}) {
        SCOPED_TRACE(look == pc::Look::Crt ? "crt" : "sharp");
        uint32_t s = 5;
        const auto next = [&s] {
            s = s * 1103515245u + 12345u;
            return s >> 8;
        };
        const pc::ViewRect rects[] = {{0, 0, 1280, 960}, {7, 3, 700, 525}, {2, 1, 200, 150}};
        for (const pc::ViewRect& rect : rects) {
            SCOPED_TRACE(testing::Message() << rect.w << " x " << rect.h);
            const int width = rect.x + rect.w + 3;
            const int height = rect.y + rect.h + 2;
            std::vector<uint8_t> indices(320 * 200);
            for (auto& v : indices) {
                v = static_cast<uint8_t>(next() % 5);
            }
            const auto colour = [](uint8_t v) { return 0xFF000000u | (v * 0x1F3D5Bu); };
            std::vector<uint32_t> picture(320 * 200);
            for (size_t k = 0; k < picture.size(); ++k) {
                picture[k] = colour(indices[k]);
            }
            std::vector<uint32_t> out(static_cast<size_t>(width) * height, 0x0BADF00Du);
            pc::SoftwareScaler scaler;
            scaler.set_look(look);
            scaler.draw(picture.data(), rect, out.data(), width * 4);
            for (int frame = 0; frame < 12; ++frame) {
                const std::vector<uint8_t> before = indices;
                for (int k = static_cast<int>(next() % 40); k >= 0; --k) {
                    indices[next() % indices.size()] = static_cast<uint8_t>(next() % 5);
                }
                if (frame % 4 == 3) {
                    const size_t row = next() % 200;
                    for (size_t x = 0; x < 320; ++x) {
                        indices[row * 320 + x] = static_cast<uint8_t>(next() % 5);
                    }
                }
                for (size_t k = 0; k < picture.size(); ++k) {
                    picture[k] = colour(indices[k]);
                }
                pc::Picture a{};
                pc::Picture b{};
                std::copy(before.begin(), before.end(), a.begin());
                std::copy(indices.begin(), indices.end(), b.begin());
                pc::PictureChanges changes;
                pc::find_changes(a, b, changes);
                std::vector<uint32_t> incremental = out;
                std::vector<pc::ViewRect> updated;
                scaler.draw_changes(picture.data(), rect, incremental.data(), width * 4, changes,
                                    updated);
                std::vector<uint32_t> full(out.size(), 0x0BADF00Du);
                pc::SoftwareScaler fresh;
                fresh.set_look(look);
                fresh.draw(picture.data(), rect, full.data(), width * 4);
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        const size_t k = static_cast<size_t>(y) * width + x;
                        const bool inside = x >= rect.x && x < rect.x + rect.w && y >= rect.y &&
                                            y < rect.y + rect.h;
                        ASSERT_EQ(incremental[k], inside ? full[k] : out[k])
                            << "frame " << frame << " at " << x << "," << y;
                        if (incremental[k] != out[k]) {
                            const bool reported = std::any_of(
                                updated.begin(), updated.end(), [x, y](const pc::ViewRect& u) {
                                    return x >= u.x && x < u.x + u.w && y >= u.y && y < u.y + u.h;
                                });
                            ASSERT_TRUE(reported) << "frame " << frame << " at " << x << "," << y;
                        }
                    }
                }
                out = incremental;
            }
        }
    }
}

// The CRT look's rows: at two and at three rows a line, a lit row, then a gap lit by the lines
// on either side; at any height every line has a row mostly lit by it, rows take at most the
// light of one line, and each row's lines are its own and the next.
TEST(CrtLook, LinesAreLitAndTheGapsBetweenThemFaintlyLitByBoth) {
    const struct {
        int out;
        std::vector<pc::RowTap> first;  // the rows of the first two lines
    } cases[] = {
        {400, {{0, 1, 256, 0}, {0, 1, 38, 38}, {1, 2, 256, 0}, {1, 2, 38, 38}}},
        {600,
         {{0, 1, 256, 0},
          {0, 1, 147, 19},
          {0, 1, 38, 38},
          {1, 2, 256, 0},
          {1, 2, 147, 19},
          {1, 2, 38, 38}}},
    };
    for (const auto& c : cases) {
        const auto rows = pc::crt_rows(200, c.out);
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.out));
        for (size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_EQ(rows[i].a, c.first[i].a) << c.out << " row " << i;
            EXPECT_EQ(rows[i].b, c.first[i].b) << c.out << " row " << i;
            EXPECT_EQ(rows[i].wa, c.first[i].wa) << c.out << " row " << i;
            EXPECT_EQ(rows[i].wb, c.first[i].wb) << c.out << " row " << i;
        }
        // The last line's gap has no line below it.
        EXPECT_EQ(rows.back().a, 199);
        EXPECT_EQ(rows.back().wa, 38);
        EXPECT_EQ(rows.back().wb, 0);
    }
    for (const int out : {400, 480, 600, 720, 1080}) {
        const auto rows = pc::crt_rows(200, out);
        std::vector<int> brightest(200, 0);
        for (size_t i = 0; i < rows.size(); ++i) {
            const pc::RowTap& t = rows[i];
            ASSERT_TRUE(t.b == t.a + 1 || (t.b == t.a && t.wb == 0)) << out << " row " << i;
            ASSERT_LE(t.wa + t.wb, 256) << out << " row " << i;
            ASSERT_GE(t.wa + t.wb, 38) << out << " row " << i << ": darker than a gap";
            for (const auto& [line, light] : {std::pair{t.a, t.wa}, std::pair{t.b, t.wb}}) {
                brightest[static_cast<size_t>(line)] =
                    std::max(brightest[static_cast<size_t>(line)], light);
            }
        }
        EXPECT_GE(*std::min_element(brightest.begin(), brightest.end()), 160) << out;
    }
    EXPECT_TRUE(pc::crt_fits(200, 400));
    EXPECT_FALSE(pc::crt_fits(200, 399));
}

// In the CRT look a white picture shows the grille's stripes in whole rows of light, the gaps
// dark; a picture too small for gaps is drawn as in the sharp look.
TEST(CrtLook, TheScalerDrawsStripesAndGapsOrTheSharpPictureWhereNoGapFits) {
    const std::vector<uint32_t> white(320 * 200, 0xFFFFFFFFu);
    std::vector<uint32_t> out(960 * 400);
    pc::SoftwareScaler scaler;
    scaler.set_look(pc::Look::Crt);
    scaler.draw(white.data(), {0, 0, 960, 400}, out.data(), 960 * 4);
    EXPECT_EQ(out[0], 0xFFFFDFDFu);            // row 0 lit: red stripe, the rest at 224 / 256
    EXPECT_EQ(out[1], 0xFFDFFFDFu);            // green
    EXPECT_EQ(out[2], 0xFFDFDFFFu);            // blue
    EXPECT_EQ(out[3], 0xFFFFDFDFu);            // red again
    EXPECT_EQ(out[960], 0xFF4B4141u);          // row 1, a gap: 76 / 256 of the red stripe
    EXPECT_EQ(out[2 * 960 + 4], 0xFFDFFFDFu);  // row 2 lit again
    std::vector<uint32_t> sharp(640 * 399);
    std::vector<uint32_t> crt(640 * 399);
    pc::SoftwareScaler plain;
    plain.draw(white.data(), {0, 0, 640, 399}, sharp.data(), 640 * 4);
    scaler.draw(white.data(), {0, 0, 640, 399}, crt.data(), 640 * 4);
    EXPECT_EQ(crt, sharp);
}

TEST(ChangedRows, RowsGiveTheirChangedBlocksAndRunsOfThem) {
    pc::Picture a{};
    pc::Picture b{};
    pc::PictureChanges changes;
    EXPECT_FALSE(pc::find_changes(a, b, changes));
    EXPECT_TRUE(std::all_of(changes.begin(), changes.end(), [](uint32_t m) { return m == 0; }));
    b[5 * 320 + 0] = 1;
    b[5 * 320 + 17] = 1;
    b[5 * 320 + 40] = 1;
    b[5 * 320 + 319] = 1;
    b[199 * 320 + 319] = 9;
    EXPECT_TRUE(pc::find_changes(a, b, changes));
    EXPECT_EQ(changes[5], 0b1000'0000'0000'0000'0111u);
    EXPECT_EQ(changes[199], 1u << 19);
    EXPECT_EQ(changes[6], 0u);
    std::vector<std::pair<int, int>> runs;
    pc::for_each_run(changes[5],
                     [&runs](const pc::ChangedColumns& c) { runs.emplace_back(c.first, c.last); });
    EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 47}, {304, 319}}));
}

}  // namespace
