// Screenshot names and files: the next free number, and the picture saved as an indexed PNG
// with the colour registers as its palette.
#include "platform/view/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/capture/png_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ScreenshotName, TakesTheFirstFreeNumber) {
    auto name_with = [](std::set<std::string> taken) {
        return pc::next_screenshot_name(
            [&taken](const std::string& name) { return taken.count(name) != 0; });
    };
    EXPECT_EQ(name_with({}), "zfdk-0001.png");
    EXPECT_EQ(name_with({"zfdk-0001.png", "zfdk-0002.png"}), "zfdk-0003.png");
    EXPECT_EQ(name_with({"zfdk-0001.png", "zfdk-0003.png"}), "zfdk-0002.png");
    EXPECT_EQ(pc::next_screenshot_name([](const std::string&) { return false; }), "zfdk-0001.png");
    EXPECT_EQ(pc::next_screenshot_name([](const std::string& n) { return n != "zfdk-9999.png"; }),
              "zfdk-9999.png");
    EXPECT_EQ(pc::next_screenshot_name([](const std::string&) { return true; }), "");
}

// Each test in a scratch folder of its own as the current folder: tests run side by side.
class ScreenshotFile : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(dir_.file("."));
    }
    void TearDown() override {
        fs::current_path(previous_);
    }
    zfdk_test::TempDir dir_;
    fs::path previous_;
};

TEST_F(ScreenshotFile, SavesUnderTheNextFreeNameWithItsRegisters) {
    std::ofstream("zfdk-0001.png") << "taken";
    pc::Picture picture{};
    for (size_t i = 0; i < picture.size(); ++i) {
        picture[i] = static_cast<uint8_t>(i * 7);
    }
    std::array<uint8_t, 768> dac{};
    dac[3 * 5] = 63;      // register 5 bright red
    dac[3 * 9 + 2] = 21;  // register 9 dark blue

    std::string error;
    const std::string name = pc::save_screenshot(picture, dac, error);
    ASSERT_EQ(name, "zfdk-0002.png") << error;

    std::vector<uint8_t> indices;
    int w = 0;
    int h = 0;
    std::array<uint8_t, 768> rgb8{};
    ASSERT_TRUE(pc::read_indexed_png(name, indices, w, h, rgb8, error)) << error;
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_TRUE(std::equal(indices.begin(), indices.end(), picture.begin(), picture.end()));
    EXPECT_EQ(rgb8[3 * 5], 255);
    EXPECT_EQ(rgb8[3 * 9 + 2], pc::expand6(21));
    EXPECT_EQ(rgb8[3 * 9], 0);
}

TEST_F(ScreenshotFile, MissingFolderReportsWhy) {
    // A current folder that has been removed cannot take a file, not even for root.
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps a process's current folder from being removed";
#endif
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(dir_.file("gone"));
    pc::Picture picture{};
    std::array<uint8_t, 768> dac{};
    std::string error;
    EXPECT_EQ(pc::save_screenshot(picture, dac, error), "");
    EXPECT_FALSE(error.empty());
}

}  // namespace
