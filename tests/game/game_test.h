// Fixture for the game's unit tests: a fresh machine in the 256-colour mode, the runtime
// generator back at its start state, an empty entity table, zero counters and mouse record,
// and small builders for table records.
#pragma once

#include "game/zfdk.h"
#include "mouse/mouse.h"
#include "support/screen_test.h"

namespace zfdk_test {

class GameTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        zfdk::reset();
        mouse = maus{};
    }

    // An active piece of `kind` at rest at (x, y) with the given age and lifetime.
    static zfdk::figur piece(int16_t kind, double x, double y, int16_t age = 0,
                             int16_t lifetime = 1000) {
        zfdk::figur f{};
        f.an = 1;
        f.stat = zfdk::kPiece;
        f.fa = kind;
        f.z = age;
        f.zzz = lifetime;
        f.x = x;
        f.y = y;
        return f;
    }

    // An active figure at rest at (x, y).
    static zfdk::figur figure(double x, double y) {
        zfdk::figur f{};
        f.an = 1;
        f.stat = zfdk::kFigure;
        f.x = x;
        f.y = y;
        return f;
    }

    // Fills every slot with a drop far from (10, 10), leaving the listed slots free.
    static void fill_table_except(std::initializer_list<int> free_slots) {
        for (auto& f : zfdk::m) {
            f = piece(zfdk::kDrop, 300.0, 20.0);
        }
        for (int s : free_slots) {
            zfdk::m[s].an = 0;
        }
    }

    // The crosshair as the frame loop leaves it after halving.
    static void crosshair(int x, int y) {
        mouse.x = static_cast<uint16_t>(x);
        mouse.y = static_cast<uint16_t>(y);
    }
};

}  // namespace zfdk_test
