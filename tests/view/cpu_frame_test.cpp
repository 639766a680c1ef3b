// The processor-drawn frame every such window shares: a draw that may keep what the image holds
// redraws only around the changes, and anything that makes the image's pixels stale (another
// image, another size or place, a forgotten one, no changes given) gets a complete draw with
// black bars, so no system shows a half-updated frame.
#include "platform/view/cpu_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kStale = 0x12345678u;  // what an image holds that nobody drew

std::vector<uint32_t> striped_picture(uint32_t seed) {
    std::vector<uint32_t> p(pc::kScreenWidth * pc::kScreenHeight);
    for (size_t i = 0; i < p.size(); ++i) {
        p[i] = 0xFF000000u | static_cast<uint32_t>((i * 2654435761u + seed) & 0xFFFFFFu);
    }
    return p;
}

struct Image {
    Image(int w, int h) : w(w), h(h), pixels(static_cast<size_t>(w) * h, kStale) {}
    pc::FrameImage frame() {
        return {pixels.data(), w, h, w * 4};
    }
    uint32_t at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * w + x];
    }
    int w;
    int h;
    std::vector<uint32_t> pixels;
};

pc::PictureChanges one_block_changed(int row, int block) {
    pc::PictureChanges changes{};
    changes[static_cast<size_t>(row)] = 1u << block;
    return changes;
}

// The picture's place in an image of 700 x 500: 640 x 480 with bars on all four sides.
const pc::ViewRect kPlace{30, 10, 640, 480};

TEST(CpuFrame, AFirstDrawIsCompleteWithBlackBarsEvenWhenGivenChanges) {
    pc::CpuFrame frame;
    Image image(700, 500);
    const auto picture = striped_picture(1);
    const pc::PictureChanges changes = one_block_changed(0, 0);
    const auto& written = frame.draw(picture.data(), &changes, image.frame(), kPlace);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].x, 0);
    EXPECT_EQ(written[0].y, 0);
    EXPECT_EQ(written[0].w, 700);
    EXPECT_EQ(written[0].h, 500);
    for (int y = 0; y < image.h; ++y) {
        for (int x = 0; x < image.w; ++x) {
            const bool inside = x >= kPlace.x && x < kPlace.x + kPlace.w && y >= kPlace.y &&
                                y < kPlace.y + kPlace.h;
            ASSERT_NE(image.at(x, y), kStale) << x << "," << y;
            if (!inside) {
                ASSERT_EQ(image.at(x, y), kBlack) << x << "," << y;
            }
        }
    }
    // The picture's corner pixel lands on the place's corner (a whole multiple: no blending).
    EXPECT_EQ(image.at(kPlace.x, kPlace.y), picture[0]);
}

TEST(CpuFrame, KeptImageRedrawsOnlyAroundTheChangesToTheCompletePicture) {
    pc::CpuFrame frame;
    Image image(700, 500);
    const auto before = striped_picture(1);
    frame.draw(before.data(), nullptr, image.frame(), kPlace);
    // A bar pixel and a picture pixel far from the change, written by nobody but this test,
    // show what the changes' draw touches.
    image.pixels[0] = kStale;
    image.pixels[static_cast<size_t>(400) * image.w + 600] = kStale;

    auto after = before;
    for (int x = 16 * 3; x < 16 * 4; ++x) {
        after[static_cast<size_t>(50) * pc::kScreenWidth + x] ^= 0x00FFFFFFu;
    }
    const pc::PictureChanges changes = one_block_changed(50, 3);
    const std::vector<pc::ViewRect> written =
        frame.draw(after.data(), &changes, image.frame(), kPlace);
    ASSERT_FALSE(written.empty());
    for (const pc::ViewRect& r : written) {
        EXPECT_GE(r.x, kPlace.x);
        EXPECT_GE(r.y, kPlace.y);
        EXPECT_LE(r.x + r.w, kPlace.x + kPlace.w);
        EXPECT_LE(r.y + r.h, kPlace.y + kPlace.h);
    }
    EXPECT_EQ(image.pixels[0], kStale);
    EXPECT_EQ(image.at(600, 400), kStale);

    // Inside what was written, the same pixels as a complete draw of the new picture.
    pc::CpuFrame fresh;
    Image whole(700, 500);
    fresh.draw(after.data(), nullptr, whole.frame(), kPlace);
    for (const pc::ViewRect& r : written) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                ASSERT_EQ(image.at(x, y), whole.at(x, y)) << x << "," << y;
            }
        }
    }
}

// Given a change to only one block: the image that holds the last draw at the same place gets
// that block alone; each way of holding something else gets a complete draw, the bars black.
TEST(CpuFrame, OnlyAnImageHoldingTheLastDrawAtItsPlaceGetsTheChangesAlone) {
    struct Case {
        const char* what;
        int w;
        int h;
        pc::ViewRect place;
        bool other_pixels;
        bool forget;
        bool no_changes;
    };
    const Case cases[] = {
        {"the same image and place (kept)", 700, 500, kPlace, false, false, false},
        {"other pixels", 700, 500, kPlace, true, false, false},
        {"another size", 700, 490, kPlace, false, false, false},
        {"another place", 700, 500, {31, 10, 640, 480}, false, false, false},
        {"forgotten", 700, 500, kPlace, false, true, false},
        {"no changes given", 700, 500, kPlace, false, false, true},
    };
    const auto picture = striped_picture(7);
    const pc::PictureChanges changes = one_block_changed(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pc::CpuFrame frame;
        Image first(700, 500);
        frame.draw(picture.data(), nullptr, first.frame(), kPlace);
        Image other(c.w, c.h);
        Image& image = c.other_pixels || c.w != 700 || c.h != 500 ? other : first;
        image.pixels.assign(image.pixels.size(), kStale);
        if (c.forget) {
            frame.forget();
        }
        const auto& written =
            frame.draw(picture.data(), c.no_changes ? nullptr : &changes, image.frame(), c.place);
        const bool complete = &image != &first || c.forget || c.no_changes || c.place.x != kPlace.x;
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(written[0].w == c.w && written[0].h == c.h, complete);
        EXPECT_EQ(image.at(c.w - 1, c.h - 1), complete ? kBlack : kStale);
    }
}

TEST(CpuFrame, ANewLookRedrawsEverything) {
    pc::CpuFrame frame;
    Image image(700, 500);
    const auto picture = striped_picture(3);
    frame.draw(picture.data(), nullptr, image.frame(), kPlace);
    image.pixels[0] = kStale;
    frame.set_look(pc::Look::Crt);
    const pc::PictureChanges changes = one_block_changed(0, 0);
    const auto& written = frame.draw(picture.data(), &changes, image.frame(), kPlace);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].w, 700);
    EXPECT_EQ(image.pixels[0], kBlack);
}

}  // namespace
