// The entity table, the free-slot rule, the flight start and the per-frame update pass.
// Relies on the shedding step (hits.cpp) and on body (sprites.cpp), which clips through punkt.
#include "game/entities.h"

#include <cmath>

#include "game/hits.h"
#include "game/sprites.h"

namespace zfdk {

figur m[kSlots];

int16_t trunc16(double value) {
    return static_cast<int16_t>(static_cast<int32_t>(value));
}

int free_slot() {
    for (int i = 0; i < kSlots; ++i) {
        if (m[i].an == 0) {
            return i;
        }
    }
    return -1;
}

void flight_start(figur& f, int v, int alpha) {
    f.t = 0;
    f.v = v;
    f.vx = cos_of_angle(alpha) * v;
    // vy comes from the speed and vx, not from the sine, so it is never negative: intended.
    f.vy = std::sqrt(f.v * f.v - f.vx * f.vx);
}

namespace {

void move(figur& f) {
    f.t = f.t + dt;
    f.x = f.vx * dt + f.x;
    f.y = f.y - (f.vy * dt - f.t * gx * dt);
}

void animate_figure(figur& f) {
    f.zzz = static_cast<int16_t>(f.zzz + 1);
    if (f.zzz >= 2) {
        f.zzz = 0;
        f.z = static_cast<int16_t>(f.z + 1);
        if (f.z >= 2) {
            f.z = 0;
        }
    }
}

void age_piece(figur& f) {
    f.z = static_cast<int16_t>(f.z + 1);
    if (f.z >= f.zzz) {
        f.an = 0;
    }
}

}  // namespace

void update_pass() {
    for (int i = 0; i < kSlots; ++i) {
        figur& f = m[i];
        if (f.an != 1) {
            continue;
        }
        if (f.stat == kPiece && f.fa == kHead) {
            shed(f);
        }
        move(f);
        if (f.stat == kFigure) {
            animate_figure(f);
        }
        if (f.stat == kPiece) {
            age_piece(f);
        }
        if (f.y > 199.0 || f.x < 0.0 || f.x > 319.0) {
            f.an = 0;
        }
        if (f.an == 1) {
            const int frame = f.stat == kFigure ? f.stat + f.z : f.stat;
            body(trunc16(f.x), trunc16(f.y), frame, f.fa);
        }
    }
}

}  // namespace zfdk
