// A program run again in the same process (a core loaded twice, a state restored by replaying
// from the start) finds the library's globals as a freshly loaded program did: the palette's
// saved copy empty, the mouse record zero, the cursor block the built-in one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "graphic/graphic.h"
#include "mouse/mouse.h"
#include "platform/machine/machine.h"

namespace {

TEST(PowerOn, AResetGivesTheLibrarysGlobalsTheirValuesAtLoad) {
    pc::reset_machine();
    std::array<uint8_t, 64> built_in;
    std::copy(std::begin(typ), std::end(typ), built_in.begin());
    palr[0][0] = 63;
    palr[1][767] = 9;
    mouse = maus{5, 6, 0, 1};
    typ[0] = static_cast<uint8_t>(typ[0] ^ 0xFF);

    pc::reset_machine();
    EXPECT_TRUE(std::all_of(&palr[0][0], &palr[0][0] + 2 * 768, [](uint16_t v) { return v == 0; }));
    EXPECT_EQ(mouse.x, 0);
    EXPECT_EQ(mouse.y, 0);
    EXPECT_EQ(mouse.ta, 0);
    EXPECT_TRUE(std::equal(built_in.begin(), built_in.end(), std::begin(typ)));
}

}  // namespace
