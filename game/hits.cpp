// The hit pass (figure bursts and piece breaks), the score, and the shedding of drops from
// head pieces. Relies on radius for the reach, on the crosshair position in `mouse` and on
// random(n); a creation that finds no free slot is skipped and draws no numbers of its own.
#include "game/hits.h"

#include "game/runtime_random.h"
#include "game/state.h"
#include "graphic/graphic.h"
#include "mouse/mouse.h"

namespace zfdk {
namespace {

constexpr int kReach = 5;
constexpr int kPointsPerFigure = 12;
constexpr int kBurstPieces = 9;
constexpr int kDropsPerPiece = 8;
constexpr int kMinHitAge = 7;  // a piece is hit from age 8 on
constexpr int16_t kHeadLifetime = 300;

// A fresh piece in slot s at (x, y); speed, lifetime and angle are set by the caller.
figur& new_piece(int s, int16_t kind, double x, double y) {
    figur& p = m[s];
    p.an = 1;
    p.t = 0;
    p.z = 0;
    p.stat = kPiece;
    p.fa = kind;
    p.x = x;
    p.y = y;
    return p;
}

// radius(crosshair, hit point) < 5 without the square root: radius truncates the correctly
// rounded root of dx^2 + dy^2, both squares and their sum exact in double (below 2^33), so it is
// below 5 exactly when that sum is below 25 (the root of 25 is 5 exactly, of 24 below 4.9).
bool in_reach(const figur& f) {
    const int64_t dx = static_cast<int16_t>(mouse.x) - trunc16(f.x);
    const int64_t dy = static_cast<int16_t>(mouse.y) - trunc16(f.y + 1.0);
    return dx * dx + dy * dy < kReach * kReach;
}

void break_piece(figur& hit) {
    hit.an = 0;  // freed first, so the first drop may take its slot
    const double x = hit.x;
    const double y = hit.y;
    for (int k = 0; k < kDropsPerPiece; ++k) {
        const int s = free_slot();
        if (s < 0) {
            continue;
        }
        figur& d = new_piece(s, kDrop, x, y);
        const int v = random(30) + 15;
        d.zzz = static_cast<int16_t>(random(45) + 10);
        flight_start(d, v, random(180));
    }
}

void burst_figure(figur& hit) {
    punkte += kPointsPerFigure;
    personget += 1;
    for (int o = 0; o < kBurstPieces; ++o) {
        const int s = free_slot();
        if (s < 0) {
            continue;
        }
        const int16_t kind = static_cast<int16_t>(o < 4 ? kDrop : o - 3);
        figur& p = new_piece(s, kind, hit.x, hit.y);
        int v;
        if (kind == kHead) {
            // The head draws a speed and a lifetime like the others and discards both.
            random(50);
            random(45);
            v = random(40) + 20;
            p.zzz = kHeadLifetime;
        } else {
            v = random(50) + 10;
            p.zzz = static_cast<int16_t>(random(45) + 10);
        }
        const int alpha = random(180);
        p.ri = alpha < 90 ? 1 : 0;
        flight_start(p, v, alpha);
    }
    hit.an = 0;  // after the burst, so no piece takes the figure's own slot
}

}  // namespace

void hit_pass() {
    for (int j = 0; j < kSlots; ++j) {
        figur& f = m[j];
        if (f.an == 1 && in_reach(f) && f.stat == kPiece && f.z > kMinHitAge &&
            (f.fa == kHead || f.fa == kLegs)) {
            break_piece(f);
        }
        if (f.an == 1 && in_reach(f) && f.stat == kFigure) {
            burst_figure(f);
        }
    }
}

void shed(const figur& head) {
    if (random(2) != 0) {
        return;
    }
    const int s = free_slot();
    if (s < 0) {
        return;
    }
    figur& d = new_piece(s, kDrop, head.x, head.y + 1.0);
    // Speed 0: the angle is drawn but has no effect; the drop falls from rest.
    const int alpha = random(180);
    d.zzz = static_cast<int16_t>(random(15) + 10);
    flight_start(d, 0, alpha);
}

}  // namespace zfdk
