// Software two-stage scaling. A source line enlarged k times and sampled at output line i
// lands at (i + 0.5) * k * lines / out - 0.5 of the sharp picture; the two sharp lines around
// that place belong to at most two source lines, so each output line is a blend of two.
#include "platform/view/software_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/machine/picture.h"

namespace pc {
namespace {

// Mixes two 0xAARRGGBB colours, a weighing wa / 256 and b wb / 256 (together at most 256),
// two channels at a time.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t wa, uint32_t wb) {
    const uint32_t rb = ((a & 0x00FF00FFu) * wa + (b & 0x00FF00FFu) * wb) >> 8;
    const uint32_t ag = ((a >> 8) & 0x00FF00FFu) * wa + ((b >> 8) & 0x00FF00FFu) * wb;
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

inline uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    return mix(a, b, 256 - w, w);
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

void SoftwareScaler::set_look(Look look) {
    look_ = look;
    rect_ = ViewRect{};
}

void SoftwareScaler::fit(const ViewRect& rect) {
    if (rect.w == rect_.w && rect.h == rect_.h) {
        rect_ = rect;
        return;
    }
    const int k = sharp_factor(rect, 0, 0);
    columns_ = scale_taps(kScreenWidth, k, rect.w);
    crt_ = look_ == Look::Crt && crt_fits(kScreenHeight, rect.h);
    if (crt_) {
        rows_ = crt_rows(kScreenHeight, rect.h);
    } else {
        rows_.clear();
        for (const ScaleTap& t : scale_taps(kScreenHeight, k, rect.h)) {
            rows_.push_back(RowTap{t.a, t.b, 256 - t.weight, t.weight});
        }
    }
    wide_.assign(static_cast<size_t>(kScreenHeight) * rect.w, 0);
    // A source column feeds the output columns whose taps name it; one no tap names (a picture
    // drawn smaller than 320 wide) is given the reach of its right neighbours, so that a
    // stretch of changed columns always maps to the output columns that can show it.
    reach_first_.assign(kScreenWidth, rect.w);
    reach_last_.assign(kScreenWidth, -1);
    for (int x = 0; x < rect.w; ++x) {
        const ScaleTap& t = columns_[static_cast<size_t>(x)];
        for (const int c : {t.a, t.b}) {
            reach_first_[static_cast<size_t>(c)] = std::min(reach_first_[c], x);
            reach_last_[static_cast<size_t>(c)] = std::max(reach_last_[c], x);
        }
    }
    for (int c = kScreenWidth - 2; c >= 0; --c) {
        reach_first_[c] = std::min(reach_first_[c], reach_first_[c + 1]);
    }
    for (int c = 1; c < kScreenWidth; ++c) {
        reach_last_[c] = std::max(reach_last_[c], reach_last_[c - 1]);
    }
    rect_ = rect;
}

void SoftwareScaler::draw(const uint32_t* argb, const ViewRect& rect, uint32_t* dest, int pitch) {
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }
    PictureChanges all;
    mark_all_changed(all);
    std::vector<ViewRect> updated;
    fit(rect);
    paint(argb, dest, pitch, all, updated);
}

void SoftwareScaler::draw_changes(const uint32_t* argb, const ViewRect& rect, uint32_t* dest,
                                  int pitch, const PictureChanges& changes,
                                  std::vector<ViewRect>& updated) {
    updated.clear();
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }
    const bool moved =
        rect.x != rect_.x || rect.y != rect_.y || rect.w != rect_.w || rect.h != rect_.h;
    fit(rect);
    if (moved) {
        PictureChanges all;
        mark_all_changed(all);
        paint(argb, dest, pitch, all, updated);
    } else {
        paint(argb, dest, pitch, changes, updated);
    }
}

void SoftwareScaler::paint(const uint32_t* argb, uint32_t* dest, int pitch,
                           const PictureChanges& changes, std::vector<ViewRect>& updated) {
    const ViewRect& rect = rect_;
    updated.clear();
    // Output columns that show the source columns first ... last.
    const auto reach = [this](const ChangedColumns& c) {
        return ChangedColumns{reach_first_[static_cast<size_t>(c.first)],
                              reach_last_[static_cast<size_t>(c.last)]};
    };
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint32_t* src = argb + y * kScreenWidth;
        uint32_t* row = wide_.data() + static_cast<size_t>(y) * rect.w;
        for_each_run(changes[static_cast<size_t>(y)], [&](const ChangedColumns& c) {
            const ChangedColumns out = reach(c);
            for (int x = out.first; x <= out.last; ++x) {
                const ScaleTap& t = columns_[static_cast<size_t>(x)];
                row[x] = t.weight == 0 ? src[t.a] : blend(src[t.a], src[t.b], t.weight);
            }
        });
    }
    auto* base = reinterpret_cast<uint8_t*>(dest);
    uint32_t previous_mask = 0;
    size_t previous_first_rect = 0;
    for (int y = 0; y < rect.h; ++y) {
        const RowTap& t = rows_[static_cast<size_t>(y)];
        uint32_t mask = changes[static_cast<size_t>(t.a)];
        if (t.wb != 0) {
            mask |= changes[static_cast<size_t>(t.b)];
        }
        if (mask == 0) {
            previous_mask = 0;
            continue;
        }
        auto* out =
            reinterpret_cast<uint32_t*>(base + static_cast<size_t>(rect.y + y) * pitch) + rect.x;
        const uint32_t* a = wide_.data() + static_cast<size_t>(t.a) * rect.w;
        const uint32_t* b = wide_.data() + static_cast<size_t>(t.b) * rect.w;
        // A row redrawn with the same blocks as the row above it extends that row's rectangles.
        const bool extend = mask == previous_mask;
        if (extend) {
            for (size_t k = previous_first_rect; k < updated.size(); ++k) {
                updated[k].h += 1;
            }
        } else {
            previous_first_rect = updated.size();
        }
        previous_mask = mask;
        for_each_run(mask, [&](const ChangedColumns& c) {
            const ChangedColumns span = reach(c);
            if (span.first > span.last) {
                return;
            }
            if (crt_) {
                const auto wa = static_cast<uint32_t>(t.wa);
                const auto wb = static_cast<uint32_t>(t.wb);
                for (int x = span.first; x <= span.last; ++x) {
                    out[x] = through_stripe(mix(a[x], b[x], wa, wb), stripes_[x % 3]);
                }
            } else if (t.wb == 0) {
                std::memcpy(out + span.first, a + span.first,
                            static_cast<size_t>(span.last - span.first + 1) * sizeof(uint32_t));
            } else {
                for (int x = span.first; x <= span.last; ++x) {
                    out[x] = blend(a[x], b[x], static_cast<uint32_t>(t.wb));
                }
            }
            if (!extend) {
                updated.push_back(
                    ViewRect{rect.x + span.first, rect.y + y, span.last - span.first + 1, 1});
            }
        });
    }
}

}  // namespace pc
