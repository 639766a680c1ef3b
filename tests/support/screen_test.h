// Test fixture for drawing code: a fresh machine in the 256-colour mode, and checks that
// compare the whole 64 000-byte image against the expected pixels, printing a small map of
// the area on failure.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "platform/machine/machine.h"
#include "platform/pc.h"

namespace zfdk_test {

using Pixels = std::map<std::pair<int, int>, uint8_t>;  // (x, y) -> colour

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::reset_machine();
        pc::bios_set_mode(pc::kGraphicsMode);
    }
    void TearDown() override {
        pc::reset_machine();
    }

    static uint8_t at(int x, int y) {
        return pc::machine().video[static_cast<size_t>(y * 320 + x)];
    }

    // Fills the image with `colour`, so that writes of 0 show up too.
    static void fill(uint8_t colour) {
        std::fill_n(pc::machine().video.begin(), 64000, colour);
    }

    // Every pixel listed has its colour and every other pixel holds `rest`.
    static ::testing::AssertionResult screen_is(const Pixels& expected, uint8_t rest) {
        int bad = 0;
        int x0 = 320, y0 = 200, x1 = -1, y1 = -1;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                auto it = expected.find({x, y});
                const uint8_t want = it == expected.end() ? rest : it->second;
                if (at(x, y) != want || it != expected.end()) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
                bad += at(x, y) != want;
            }
        }
        if (bad == 0) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << bad << " pixels differ\n"
                                             << map(expected, rest, x0 - 1, y0 - 1, x1 + 1, y1 + 1);
    }

    // ASCII map of an area: '.' as expected background, '#' as expected colour, 'X' wrong.
    static std::string map(const Pixels& expected, uint8_t rest, int x0, int y0, int x1, int y1) {
        std::ostringstream out;
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min({x1, 319, x0 + 79});
        y1 = std::min({y1, 199, y0 + 39});
        out << "map of (" << x0 << ", " << y0 << ") - (" << x1 << ", " << y1 << ")\n";
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                auto it = expected.find({x, y});
                const uint8_t want = it == expected.end() ? rest : it->second;
                out << (at(x, y) != want ? 'X' : (it == expected.end() ? '.' : '#'));
            }
            out << '\n';
        }
        return out.str();
    }
};

}  // namespace zfdk_test
