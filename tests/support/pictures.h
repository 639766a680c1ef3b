// Pictures written by the programs (--frames, zfdk-draw): loading an indexed PNG, the n-th
// picture of a frames folder, how many there are, and zfdk-draw's picture of a script.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/capture/png_file.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace zfdk_test {

struct Picture {
    std::vector<uint8_t> px;         // 320 x 200 colour indices
    std::array<uint8_t, 768> rgb{};  // the palette as stored, 8 bits a component
    uint8_t at(int x, int y) const {
        return px[static_cast<size_t>(y * 320 + x)];
    }
};

inline Picture load_picture(const std::string& path) {
    Picture p;
    int w = 0;
    int h = 0;
    std::string error;
    EXPECT_TRUE(pc::read_indexed_png(path, p.px, w, h, p.rgb, error)) << error;
    p.px.resize(64000);
    return p;
}

// Picture number n (from 1) of the folder `frames` inside `dir`.
inline Picture frame_picture(const TempDir& dir, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "frames/%06d.png", n);
    return load_picture(dir.file(name));
}

inline int frame_count(const TempDir& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(dir.file("frames"))) {
        ++n;
    }
    return n;
}

// The picture zfdk-draw makes of a script, for comparing whole screens.
inline Picture drawn_picture(const TempDir& dir, const std::string& script) {
    const std::string path = dir.write("expected.txt", script);
    const Outcome o = run(dir, "tools/zfdk-draw", path + " -o " + dir.file("expected.png"));
    EXPECT_EQ(o.status, 0) << o.err;
    return load_picture(dir.file("expected.png"));
}

}  // namespace zfdk_test
