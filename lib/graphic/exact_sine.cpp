// Double-double sine and cosine. Only additions, subtractions and multiplications of doubles,
// each rounded once (the build forbids contracting them into fused operations), so every
// platform with IEEE doubles computes the same bits; Dekker's split stands in for a fused
// multiply-add, which some maths libraries get wrong.
#include "graphic/exact_sine.h"

#include <cfloat>
#include <cmath>

// Each operation rounded to double as it is written: no wider intermediate results (x87).
static_assert(FLT_EVAL_METHOD == 0, "doubles must be evaluated in double precision");

namespace exact {
namespace {

struct DD {
    double hi;
    double lo;
};

DD fast_two_sum(double a, double b) {  // |a| >= |b|
    const double s = a + b;
    return {s, b - (s - a)};
}

DD two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

DD split(double a) {
    const double t = 134217729.0 * a;  // 2^27 + 1
    const double hi = t - (t - a);
    return {hi, a - hi};
}

DD two_prod(double a, double b) {
    const double p = a * b;
    const DD x = split(a);
    const DD y = split(b);
    const double err = ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
    return {p, err};
}

DD add(DD a, double b) {
    DD s = two_sum(a.hi, b);
    return fast_two_sum(s.hi, s.lo + a.lo);
}

DD add(DD a, DD b) {
    DD s = two_sum(a.hi, b.hi);
    const DD t = two_sum(a.lo, b.lo);
    s = fast_two_sum(s.hi, s.lo + t.hi);
    return fast_two_sum(s.hi, s.lo + t.lo);
}

DD mul(DD a, DD b) {
    DD p = two_prod(a.hi, b.hi);
    return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// pi/2 in pieces of 28 bits: a multiple n * piece with |n| < 2^25 is exact.
constexpr double kHalfPi[] = {0x1.921fb54p+0, 0x1.10b461p-30, 0x1.a626330p-58, 0x1.45c06ep-86,
                              0x1.cd129020p-115};
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// (-1)^(k/2) / k! for k = 0 ... 31, hi and lo.
constexpr DD kTerms[] = {
    {0x1.0000000000000p+0, 0x0.0p+0},
    {0x1.0000000000000p+0, 0x0.0p+0},
    {-0x1.0000000000000p-1, 0x0.0p+0},
    {-0x1.5555555555555p-3, -0x1.5555555555555p-57},
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65},
    {-0x1.a01a01a01a01ap-13, -0x1.a01a01a01a01ap-73},
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6c00p-73},
    {-0x1.27e4fb7789f5cp-22, -0x1.cbbc05b4fa99ap-76},
    {-0x1.ae64567f544e4p-26, 0x1.c062e06d1f209p-80},
    {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},
    {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87},
    {-0x1.93974a8c07c9dp-37, -0x1.05d6f8a2efd1fp-92},
    {-0x1.ae7f3e733b81fp-41, -0x1.1d8656b0ee8cbp-97},
    {0x1.ae7f3e733b81fp-45, 0x1.1d8656b0ee8cbp-101},
    {0x1.952c77030ad4ap-49, 0x1.ac981465ddc6cp-103},
    {-0x1.6827863b97d97p-53, -0x1.eec01221a8b0bp-107},
    {-0x1.2f49b46814157p-57, -0x1.2650f61dbdcb4p-112},
    {0x1.e542ba4020225p-62, 0x1.ea72b4afe3c2fp-120},
    {0x1.71b8ef6dcf572p-66, -0x1.d043ae40c4647p-120},
    {-0x1.0ce396db7f853p-70, 0x1.aebcdbd20331cp-124},
    {-0x1.761b41316381ap-75, 0x1.3423c7d91404fp-130},
    {0x1.f2cf01972f578p-80, -0x1.9ada5fcc1ab14p-135},
    {0x1.3f3ccdd165fa9p-84, -0x1.58ddadf344487p-139},
    {-0x1.88e85fc6a4e5ap-89, 0x1.71c37ebd16540p-143},
    {-0x1.d1ab1c2dccea3p-94, -0x1.054d0c78aea14p-149},
    {0x1.0a18a2635085dp-98, 0x1.b9e2e28e1aa54p-153},
    {0x1.259f98b4358adp-103, 0x1.eaf8c39dd9bc5p-157},
    {-0x1.3932c5047d60ep-108, -0x1.832b7b530a627p-162},
    {-0x1.434d2e783f5bcp-113, -0x1.0b87b91be9affp-167},
};
constexpr int kLastTerm = 31;

// Taylor series in y^2 over the terms of one parity (0: cosine, 1: sine), |y| <= pi/4.
DD series(DD y, int parity) {
    const DD y2 = mul(y, y);
    int k = kLastTerm - ((kLastTerm - parity) & 1);
    DD p = kTerms[k];
    for (k -= 2; k >= 0; k -= 2) {
        p = add(mul(p, y2), kTerms[k]);
    }
    return parity == 1 ? mul(p, y) : p;
}

// sin (shift 0) or cos (shift 1) of a: a = n * pi/2 + y, then the quadrant picks the series.
double eval(double a, int shift) {
    const double n = std::floor(a * kTwoOverPi + 0.5);
    // a and n * pi/2 lie within a factor of two of each other (or n is 0): exact.
    DD y{a - n * kHalfPi[0], 0.0};
    for (int i = 1; i < 5; ++i) {
        y = add(y, -n * kHalfPi[i]);
    }
    const int quadrant = (static_cast<int>(n) + shift) & 3;
    const DD r = series(y, (quadrant & 1) == 0 ? 1 : 0);
    const double v = r.hi + r.lo;
    return quadrant >= 2 ? -v : v;
}

}  // namespace

double sin(double a) {
    return eval(a, 0);
}

double cos(double a) {
    return eval(a, 1);
}

}  // namespace exact
