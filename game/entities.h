// The entity table: every figure, piece and drop on the game screen is one `figur` record in
// the fixed table `m`. Records are created by filling the first free slot and destroyed by
// clearing `an`; nothing is allocated. Motion is ballistic in double precision.
#pragma once

#include <cstdint>

namespace zfdk {

// One entity: a figure (stat 1) or a piece (stat 3).
struct figur {
    int16_t an;    // 1 = slot in use, 0 = free
    int16_t fa;    // kind of a piece, 0 ... 5; no meaning for a figure
    int16_t z;     // figure: animation phase 0/1; piece: age in update passes
    int16_t ri;    // 1 when the start angle is below 90 units; read by nothing
    int16_t stat;  // 1 = figure, 3 = piece
    int16_t zzz;   // figure: animation frame counter 0/1; piece: lifetime in passes
    double v;      // start speed
    double vx;     // horizontal start velocity, positive to the right
    double vy;     // vertical start velocity, positive upwards
    double t;      // flight time since the start
    double x;      // position in screen pixels
    double y;
};

constexpr int kSlots = 100;
constexpr int16_t kFigure = 1;
constexpr int16_t kPiece = 3;

// Piece kinds (`fa` of a piece).
constexpr int16_t kDrop = 0;
constexpr int16_t kArmRight = 1;
constexpr int16_t kArmLeft = 2;
constexpr int16_t kLegs = 3;
constexpr int16_t kHead = 4;
constexpr int16_t kSplash = 5;

constexpr double gx = 9.81;  // gravity, downwards
constexpr double dt = 0.05;  // time step of one update pass
// Radians per angle unit. A full turn is 365 units, not 360: intended, the game's own turn.
constexpr double K = 2 * 3.1415927 / 365;
constexpr int kTurnUnits = 365;

// cos(alpha * K) for alpha = 0 ... 364, the same bits on every build.
double cos_of_angle(int alpha);

// The table of all entities, all fields zero at program start.
extern figur m[kSlots];

// A double as a screen coordinate: truncated toward zero to 16 bits.
int16_t trunc16(double value);
// Index of the first free slot, or -1 when all are in use.
int free_slot();
// Starts a flight from speed v and angle alpha (0 ... 364 angle units): t, v, vx and vy.
void flight_start(figur& f, int v, int alpha);
// Sheds, moves, ages, frees and draws every active entity, once per frame.
void update_pass();

}  // namespace zfdk
