// Screenshot files: the first free number, never a file replaced, the picture saved as an
// indexed PNG with the colour registers as its palette, and a folder that cannot take a file.
#include "platform/view/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/capture/png_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Screenshot, TakesFreeNumbersAndLeavesEveryOtherFileAlone) {
    zfdk_test::TempDir dir;
    const std::string folder = dir.file("shots");
    fs::create_directory(folder);
    std::ofstream(folder + "/zfdk-0001.png") << "first";
    std::ofstream(folder + "/zfdk-0003.png") << "third";
    fs::create_directory(folder + "/zfdk-0004.png");
    pc::Picture picture{};
    std::array<uint8_t, 768> dac{};

    std::vector<std::string> saved;
    for (int i = 0; i < 3; ++i) {
        std::string error;
        saved.push_back(pc::save_screenshot(picture, dac, folder, error));
        ASSERT_FALSE(saved.back().empty()) << error;
    }
    EXPECT_EQ(saved, (std::vector<std::string>{(fs::path(folder) / "zfdk-0002.png").string(),
                                               (fs::path(folder) / "zfdk-0005.png").string(),
                                               (fs::path(folder) / "zfdk-0006.png").string()}));
    EXPECT_EQ(contents(folder + "/zfdk-0001.png"), "first");
    EXPECT_EQ(contents(folder + "/zfdk-0003.png"), "third");
    EXPECT_TRUE(fs::is_directory(folder + "/zfdk-0004.png"));
    // Nothing else: no temporary file left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 6);
}

TEST(Screenshot, SavesThePictureWithItsRegistersInAFolderItCreates) {
    zfdk_test::TempDir dir;
    const std::string folder = dir.file("Pictures/zfdk");
    pc::Picture picture{};
    for (size_t i = 0; i < picture.size(); ++i) {
        picture[i] = static_cast<uint8_t>(i * 7);
    }
    std::array<uint8_t, 768> dac{};
    dac[3 * 5] = 63;      // register 5 bright red
    dac[3 * 9 + 2] = 21;  // register 9 dark blue

    std::string error;
    const std::string path = pc::save_screenshot(picture, dac, folder, error);
    ASSERT_EQ(path, (fs::path(folder) / "zfdk-0001.png").string()) << error;

    std::vector<uint8_t> indices;
    int w = 0;
    int h = 0;
    std::array<uint8_t, 768> rgb8{};
    ASSERT_TRUE(pc::read_indexed_png(path, indices, w, h, rgb8, error)) << error;
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_TRUE(std::equal(indices.begin(), indices.end(), picture.begin(), picture.end()));
    EXPECT_EQ(rgb8[3 * 5], 255);
    EXPECT_EQ(rgb8[3 * 9 + 2], pc::expand6(21));
    EXPECT_EQ(rgb8[3 * 9], 0);
}

#ifndef _WIN32
// A name is taken by creating the file, not by asking whether it exists: a link under a free
// looking name (its target missing) is neither followed nor replaced.
TEST(Screenshot, ALinkUnderTheNameIsLeftAsItIs) {
    zfdk_test::TempDir dir;
    fs::create_symlink(dir.file("elsewhere.png"), dir.file("zfdk-0001.png"));
    pc::Picture picture{};
    std::array<uint8_t, 768> dac{};
    std::string error;
    EXPECT_EQ(pc::save_screenshot(picture, dac, dir.file("."), error),
              (fs::path(dir.file(".")) / "zfdk-0002.png").string())
        << error;
    EXPECT_TRUE(fs::is_symlink(dir.file("zfdk-0001.png")));
    EXPECT_FALSE(fs::exists(dir.file("elsewhere.png")));
}
#endif

TEST(Screenshot, AFullFolderIsReportedAndLeftAsItWas) {
#ifdef _WIN32
    GTEST_SKIP() << "20 000 file operations take most of a minute under wine";
#endif
    zfdk_test::TempDir dir;
    char name[32];
    for (int n = 1; n <= 9999; ++n) {
        std::snprintf(name, sizeof name, "zfdk-%04d.png", n);
        std::ofstream(dir.file(name)) << n;
    }
    pc::Picture picture{};
    std::array<uint8_t, 768> dac{};
    std::string error;
    EXPECT_EQ(pc::save_screenshot(picture, dac, dir.file("."), error), "");
    EXPECT_NE(error.find("no free screenshot name"), std::string::npos) << error;
    EXPECT_EQ(dir.names().size(), 9999u);
    EXPECT_EQ(contents(dir.file("zfdk-9999.png")), "9999");
}

// Folders no one can write to, not even root: one under a plain file, and one removed while
// it is the current folder. Each gives one line naming the cause and leaves no file.
TEST(Screenshot, AFolderThatCannotTakeAFileGivesOneLine) {
    zfdk_test::TempDir dir;
    dir.write("file", "not a folder");
    pc::Picture picture{};
    std::array<uint8_t, 768> dac{};
    for (const std::string& folder : {dir.file("file/shots"), dir.file("file")}) {
        std::string error;
        EXPECT_EQ(pc::save_screenshot(picture, dac, folder, error), "") << folder;
        EXPECT_NE(error.find(folder), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{"file"});
#ifndef _WIN32  // Windows keeps a process's current folder from being removed
    const fs::path previous = fs::current_path();
    fs::create_directory(dir.file("gone"));
    fs::current_path(dir.file("gone"));
    fs::remove(dir.file("gone"));
    std::string error;
    EXPECT_EQ(pc::save_screenshot(picture, dac, ".", error), "");
    EXPECT_FALSE(error.empty());
    fs::current_path(previous);
#endif
}

}  // namespace
