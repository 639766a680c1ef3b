// The runtime generator: its unseeded sequence and the scaling of random(n).
#include "game/runtime_random.h"

#include <gtest/gtest.h>

namespace {

TEST(RuntimeRandom, FirstValuesFromStateOne) {
    zfdk::reset_random();
    const int expected[] = {346, 130, 10982, 1090, 11656, 7117, 17595, 6415};
    for (int value : expected) {
        EXPECT_EQ(zfdk::rand(), value);
    }
}

TEST(RuntimeRandom, ResultKeepsFifteenBitsOfTheHighHalf) {
    zfdk::reset_random(2914375622u);  // next state FFFFFFFFh
    EXPECT_EQ(zfdk::rand(), 32767);
    zfdk::reset_random(1457187811u);  // next state 80000000h: bit 31 is dropped
    EXPECT_EQ(zfdk::rand(), 0);
}

TEST(RuntimeRandom, RandomScalesAndTruncates) {
    zfdk::reset_random();
    EXPECT_EQ(zfdk::random(100), 1);   // 346 * 100 / 32768
    EXPECT_EQ(zfdk::random(90), 0);    // 130 * 90 / 32768
    EXPECT_EQ(zfdk::random(100), 33);  // 10982 * 100 / 32768
    EXPECT_EQ(zfdk::random(180), 5);   // 1090 * 180 / 32768 = 5.98
    zfdk::reset_random(2914375622u);
    EXPECT_EQ(zfdk::random(180), 179);  // the largest value stays below n
}

}  // namespace
