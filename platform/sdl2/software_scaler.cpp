// Software two-stage scaling. A source line enlarged k times and sampled at output line i
// lands at (i + 0.5) * k * lines / out - 0.5 of the sharp picture; the two sharp lines around
// that place belong to at most two source lines, so each output line is a blend of two.
#include "platform/sdl2/software_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/machine/picture.h"

namespace pc {
namespace {

// Blends two 0xAARRGGBB colours, b weighing w / 256, two channels at a time.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t rb = ((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8;
    const uint32_t ag = ((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w;
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

}  // namespace

std::vector<ScaleTap> scale_taps(int lines, int k, int out) {
    std::vector<ScaleTap> taps(static_cast<size_t>(std::max(out, 0)));
    const int sharp = lines * k;
    for (int i = 0; i < out; ++i) {
        const double place = (i + 0.5) * sharp / out - 0.5;
        const double first = std::floor(place);
        const int s0 = std::clamp(static_cast<int>(first), 0, sharp - 1);
        const int s1 = std::clamp(static_cast<int>(first) + 1, 0, sharp - 1);
        ScaleTap& t = taps[static_cast<size_t>(i)];
        t.a = s0 / k;
        t.b = s1 / k;
        t.weight = t.a == t.b ? 0 : static_cast<int>(std::lround((place - first) * 256));
        if (t.weight >= 256) {
            t.a = t.b;
            t.weight = 0;
        }
    }
    return taps;
}

void SoftwareScaler::draw(const uint32_t* argb, const ViewRect& rect, uint32_t* dest, int pitch) {
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }
    if (rect.w != rect_.w || rect.h != rect_.h) {
        const int k = sharp_factor(rect, 0, 0);
        columns_ = scale_taps(kScreenWidth, k, rect.w);
        rows_ = scale_taps(kScreenHeight, k, rect.h);
        wide_.assign(static_cast<size_t>(kScreenHeight) * rect.w, 0);
    }
    rect_ = rect;
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint32_t* src = argb + y * kScreenWidth;
        uint32_t* row = wide_.data() + static_cast<size_t>(y) * rect.w;
        for (int x = 0; x < rect.w; ++x) {
            const ScaleTap& t = columns_[static_cast<size_t>(x)];
            row[x] = t.weight == 0 ? src[t.a] : blend(src[t.a], src[t.b], t.weight);
        }
    }
    auto* base = reinterpret_cast<uint8_t*>(dest);
    for (int y = 0; y < rect.h; ++y) {
        const ScaleTap& t = rows_[static_cast<size_t>(y)];
        auto* out =
            reinterpret_cast<uint32_t*>(base + static_cast<size_t>(rect.y + y) * pitch) + rect.x;
        const uint32_t* a = wide_.data() + static_cast<size_t>(t.a) * rect.w;
        if (t.weight == 0) {
            std::memcpy(out, a, static_cast<size_t>(rect.w) * sizeof(uint32_t));
            continue;
        }
        const uint32_t* b = wide_.data() + static_cast<size_t>(t.b) * rect.w;
        for (int x = 0; x < rect.w; ++x) {
            out[x] = blend(a[x], b[x], static_cast<uint32_t>(t.weight));
        }
    }
}

}  // namespace pc
