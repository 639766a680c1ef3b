// Golden pictures: indexed PNGs under tests/data/golden, each made once from the program and
// checked by eye, so a screen is pinned by what it looked like rather than by calling the
// routines that drew it again. Indices and palette are both compared; on a mismatch the
// picture is written as NAME_actual.png in the working folder for a person to look at.
// title.png and result.png are pictures 1 and 20 of `zfdk --headless --frames DIR --input
// tests/e2e/inputs/title_play_result.input`, result_scored.png picture 5 of shot_left_button.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/capture/png_file.h"
#include "platform/machine/machine.h"
#include "platform/machine/picture.h"
#include "support/pictures.h"

namespace zfdk_test {

// The picture the machine holds: its video bytes and its colour registers as a PNG stores them.
inline Picture picture_of(const std::array<uint8_t, 65536>& video,
                          const std::array<uint8_t, 768>& dac) {
    Picture p;
    p.px.assign(video.begin(), video.begin() + 64000);
    for (size_t k = 0; k < dac.size(); ++k) {
        p.rgb[k] = pc::expand6(dac[k]);
    }
    return p;
}

inline ::testing::AssertionResult matches_golden(const Picture& actual, const std::string& name) {
    const Picture golden = load_picture(ZFDK_SOURCE_DIR "/tests/data/golden/" + name);
    int differing = 0;
    size_t first = 0;
    for (size_t k = 0; k < golden.px.size(); ++k) {
        if (actual.px[k] != golden.px[k] && differing++ == 0) {
            first = k;
        }
    }
    if (differing == 0 && actual.rgb == golden.rgb) {
        return ::testing::AssertionSuccess();
    }
    std::array<uint8_t, 768> dac{};
    for (size_t k = 0; k < dac.size(); ++k) {
        dac[k] = static_cast<uint8_t>(actual.rgb[k] >> 2);
    }
    const std::string written = name.substr(0, name.rfind('.')) + "_actual.png";
    std::string error;
    pc::write_indexed_png(written, actual.px.data(), 320, 200, dac, error);
    auto failure = ::testing::AssertionFailure() << name << ": ";
    if (differing == 0) {
        failure << "the palette differs";
    } else {
        failure << differing << " pixels differ, the first (" << first % 320 << ", " << first / 320
                << ") is " << int{actual.px[first]} << " instead of " << int{golden.px[first]};
    }
    return failure << "; see " << written;
}

}  // namespace zfdk_test
