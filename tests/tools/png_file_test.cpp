// The indexed PNG writer: indices and palette survive a round trip, 6-bit components widen
// to 8 bits, and a failed write leaves neither the picture nor its temporary file behind.
#include "platform/capture/png_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <vector>

#include "support/temp_dir.h"

namespace {

using zfdk_test::TempDir;

// A 7 x 5 picture (not square, so a row-order fault shows) and a palette of all 6-bit levels.
struct Sample {
    std::vector<uint8_t> indices;
    std::array<uint8_t, 768> dac{};
    Sample() {
        for (int k = 0; k < 35; ++k) {
            indices.push_back(static_cast<uint8_t>(k * 37 + 11));
        }
        for (int k = 0; k < 768; ++k) {
            dac[k] = static_cast<uint8_t>((k * 7) % 64);
        }
    }
};

TEST(IndexedPng, RoundTripKeepsIndicesAndWidensThePalette) {
    TempDir dir;
    Sample sample;
    sample.dac[0] = 63;
    sample.dac[1] = 32;
    sample.dac[2] = 1;
    std::string error;
    ASSERT_TRUE(
        pc::write_indexed_png(dir.file("a.png"), sample.indices.data(), 7, 5, sample.dac, error))
        << error;

    std::vector<uint8_t> indices;
    int width = 0;
    int height = 0;
    std::array<uint8_t, 768> rgb8{};
    ASSERT_TRUE(pc::read_indexed_png(dir.file("a.png"), indices, width, height, rgb8, error))
        << error;
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 5);
    EXPECT_EQ(indices, sample.indices);
    EXPECT_EQ(rgb8[0], 255);
    EXPECT_EQ(rgb8[1], 130);
    EXPECT_EQ(rgb8[2], 4);
    for (int k = 0; k < 768; ++k) {
        EXPECT_EQ(rgb8[k], (sample.dac[k] << 2) | (sample.dac[k] >> 4)) << "palette byte " << k;
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{"a.png"});
}

TEST(IndexedPng, ReplacesAnOldFileWithOrdinaryPermissions) {
    TempDir dir;
    Sample sample;
    dir.write("a.png", "old contents");
    std::string error;
    ASSERT_TRUE(
        pc::write_indexed_png(dir.file("a.png"), sample.indices.data(), 7, 5, sample.dac, error))
        << error;
    std::vector<uint8_t> indices;
    int width = 0;
    int height = 0;
    std::array<uint8_t, 768> rgb8{};
    ASSERT_TRUE(pc::read_indexed_png(dir.file("a.png"), indices, width, height, rgb8, error))
        << error;
    EXPECT_EQ(indices, sample.indices);

#ifndef _WIN32
    // The temporary file is created private; the picture must not stay that way. (Windows
    // files have no such modes.)
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("a.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
#endif
    EXPECT_EQ(dir.names(), std::vector<std::string>{"a.png"});
}

TEST(IndexedPng, FailureNamesThePathAndLeavesNothingBehind) {
    TempDir dir;
    Sample sample;
    std::string error;

    const std::string missing = dir.file("no-such-folder/a.png");
    EXPECT_FALSE(pc::write_indexed_png(missing, sample.indices.data(), 7, 5, sample.dac, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;

    // A folder in the picture's place: the temporary file is written, then the rename fails
    // and the temporary file must go.
    std::filesystem::create_directory(dir.file("taken"));
    error.clear();
    EXPECT_FALSE(
        pc::write_indexed_png(dir.file("taken"), sample.indices.data(), 7, 5, sample.dac, error));
    EXPECT_NE(error.find(dir.file("taken")), std::string::npos) << error;
    EXPECT_EQ(dir.names(), std::vector<std::string>{"taken"});
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("taken")));
}

TEST(IndexedPng, ReadingRefusesAFileThatIsNotAPng) {
    TempDir dir;
    dir.write("a.png", "not a picture at all");
    std::vector<uint8_t> indices;
    int width = 0;
    int height = 0;
    std::array<uint8_t, 768> rgb8{};
    std::string error;
    EXPECT_FALSE(pc::read_indexed_png(dir.file("a.png"), indices, width, height, rgb8, error));
    EXPECT_NE(error.find(dir.file("a.png")), std::string::npos) << error;
}

}  // namespace
