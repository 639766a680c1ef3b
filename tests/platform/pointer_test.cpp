// The pointer handed over by a host as fractions of the picture: mapped onto the driver's
// current ranges by the machine, the same for every host, and recorded as a move.
#include "platform/machine/pointer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/machine.h"
#include "platform/pc.h"

namespace {

TEST(DriverUnits, FollowsTheCurrentRange) {
    EXPECT_EQ(pc::driver_units(0.0, 0, 639), 0);
    EXPECT_EQ(pc::driver_units(0.5, 0, 639), 319);
    EXPECT_EQ(pc::driver_units(1.0, 0, 639), 638);
    EXPECT_EQ(pc::driver_units(0.5, -100, 100), 0);
    EXPECT_EQ(pc::driver_units(0.25, 10, 10), 10);             // a range of one position
    EXPECT_EQ(pc::driver_units(0.999, -32768, 32767), 32701);  // no 16-bit overflow
}

TEST(TakeInPointer, FollowsTheRangesSetAtTheTimeAndIsRecordedAsAMove) {
    pc::reset_machine();
    std::vector<pc::InputEvent> recorded;
    pc::set_recorder([&recorded](const pc::InputEvent& e) { recorded.push_back(e); });
    pc::MouseRegs r{};
    pc::int33(r);
    pc::int33(r = pc::MouseRegs{7, 0, 0, 1280});
    pc::delay(30);
    pc::take_in_pointer(0.5, 0.25);
    EXPECT_EQ(pc::machine().mouse.x, 640);
    EXPECT_EQ(pc::machine().mouse.y, 49);  // floor(0.25 * 199) in the default 0 ... 199
    pc::int33(r = pc::MouseRegs{8, 0, 100, 110});
    pc::take_in_pointer(1.0, 1.0);
    EXPECT_EQ(pc::machine().mouse.x, 1279);  // the far end of a range is never reached
    EXPECT_EQ(pc::machine().mouse.y, 109);
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(pc::format_input(recorded[0]), "30 mouse 640 49");
    EXPECT_EQ(pc::format_input(recorded[1]), "30 mouse 1279 109");
    pc::reset_machine();
}

}  // namespace
