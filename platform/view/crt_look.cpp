// The CRT look's rows and stripes. A line of the picture is one unit of height: its top half is
// lit, its bottom half is the gap down to the next line, which the beams on either side light
// a little. An output row covers a stretch of those units and takes the mean light of each
// line over it, so a row that falls across a lit part and a gap gets some of both.
#include "platform/view/crt_look.h"

#include <algorithm>
#include <cmath>

namespace pc {
namespace {

constexpr double kLit = 0.5;       // the lit part of each line
constexpr double kGlow = 0.15;     // the light each neighbouring line gives a gap
constexpr uint32_t kGrille = 224;  // the other two channels under a stripe, in 256ths

}  // namespace

bool crt_fits(int lines, int out) {
    return lines > 0 && out >= 2 * lines;
}

std::vector<RowTap> crt_rows(int lines, int out) {
    std::vector<RowTap> rows(static_cast<size_t>(std::max(out, 0)));
    for (int y = 0; y < out; ++y) {
        const double top = static_cast<double>(y) * lines / out;
        const double bottom = static_cast<double>(y + 1) * lines / out;
        // With two rows a line or more, a row meets at most two lines: the line it starts in
        // and the next.
        const int first = static_cast<int>(std::floor(top));
        double light[2] = {0.0, 0.0};
        for (double u = top; u < bottom;) {
            const int line = static_cast<int>(std::floor(u));
            const double lit_end = line + kLit;
            const double end = std::min(bottom, u < lit_end ? lit_end : line + 1.0);
            const double part = end - u;
            const auto add = [&](int l, double amount) {
                const int slot = l - first;
                if (l >= 0 && l < lines && slot >= 0 && slot < 2) {
                    light[slot] += amount;
                }
            };
            if (u < lit_end) {
                add(line, part);
            } else {
                add(line, kGlow * part);
                add(line + 1, kGlow * part);
            }
            u = end;
        }
        const double height = bottom - top;
        RowTap& t = rows[static_cast<size_t>(y)];
        t.a = std::min(first, lines - 1);
        t.b = std::min(first + 1, lines - 1);
        t.wa = static_cast<int>(std::lround(256 * light[0] / height));
        t.wb = t.b == t.a ? 0 : static_cast<int>(std::lround(256 * light[1] / height));
    }
    return rows;
}

Stripe crt_stripe(int x) {
    Stripe s{kGrille, kGrille, kGrille};
    switch (x % 3) {
        case 0:
            s.r = 256;
            break;
        case 1:
            s.g = 256;
            break;
        default:
            s.b = 256;
            break;
    }
    return s;
}

}  // namespace pc
