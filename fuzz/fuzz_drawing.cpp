// Fuzz target for the drawing, panel and text routines with arbitrary 16-bit arguments, and for
// line input with fuzzed keys. Whatever the arguments, nothing may read or write outside the
// video window, the font table or the cursor blocks (AddressSanitizer), nothing may be undefined
// (UBSan), the window past the image stays 0 and the colour registers stay as the mode set them.
// Triangle and quadrilateral corners are kept to -160 ... 480 so one run stays fast: a fill
// spanning the whole 16-bit range would take some 4e9 pixel calls.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "graphic/graphic.h"
#include "platform/machine/input_event.h"
#include "schrift/schrift.h"
#include "screen_guard.h"
#include "zepnw/zepnw.h"

namespace {

constexpr int kMaxCalls = 8;
constexpr int16_t kFillLow = -160;
constexpr int16_t kFillHigh = 480;

struct Args {
    FuzzedDataProvider& in;
    int16_t n() {
        return in.ConsumeIntegral<int16_t>();
    }
    uint16_t u() {
        return in.ConsumeIntegral<uint16_t>();
    }
    int16_t corner() {
        return in.ConsumeIntegralInRange<int16_t>(kFillLow, kFillHigh);
    }
};

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// Line input of at most `max` characters into a buffer of exactly max + 1 bytes (1 when max is
// negative), with the keys scripted; running out of keys ends the wait with pc::Stop.
void typed_line(Args& a) {
    const int16_t x = a.n();
    const int16_t y = a.n();
    const int16_t max = a.n();
    const uint16_t fa = a.u();
    const uint16_t hfa = a.u();
    std::vector<pc::InputEvent> keys;
    for (uint8_t code : a.in.ConsumeBytes<uint8_t>(a.in.ConsumeIntegralInRange(0, 64))) {
        pc::InputEvent key;
        key.kind = pc::InputEvent::Kind::Key;
        key.codes = {code};
        keys.push_back(key);
    }
    pc::set_script(keys);
    const size_t room = static_cast<size_t>(max < 0 ? 0 : max) + 1;
    const auto buffer = std::make_unique<char[]>(room);
    try {
        scanu(buffer.get(), x, y, max, fa, hfa);
        check(std::char_traits<char>::length(buffer.get()) < room);
    } catch (const pc::Stop&) {
        // the keys ran out before Enter or Escape
    }
}

void one_call(Args& a) {
    switch (a.in.ConsumeIntegralInRange(0, 20)) {
        case 0:
            punkt(a.n(), a.n(), a.u());
            break;
        case 1:
            check(getpunkt(a.n(), a.n()) <= 255);
            break;
        case 2:
            cls(a.u());
            break;
        case 3:
            line(a.n(), a.n(), a.n(), a.n(), a.u());
            break;
        case 4:
            rect(a.n(), a.n(), a.n(), a.n(), a.u());
            break;
        case 5:
            recta(a.n(), a.n(), a.n(), a.n());
            break;
        case 6:
            dreieck(a.corner(), a.corner(), a.corner(), a.corner(), a.corner(), a.corner(), a.u());
            break;
        case 7:
            viereck(a.corner(), a.corner(), a.corner(), a.corner(), a.corner(), a.corner(),
                    a.corner(), a.corner(), a.u());
            break;
        case 8:
            kreis(a.n(), a.n(), a.n(), a.u());
            break;
        case 9:
            kreis_grad(a.n(), a.n(), a.n(), a.n(), a.u());
            break;
        case 10:
            ellipse_grad(a.n(), a.n(), a.n(), a.n(), a.n(), a.u());
            break;
        case 11:
            kreis_datx(a.n(), a.n());
            break;
        case 12:
            kreis_daty(a.n(), a.n());
            break;
        case 13:
            check(radius(a.n(), a.n(), a.n(), a.n()) >= 0);
            break;
        case 14:
            clear();
            break;
        case 15:
            button_zep(a.n(), a.n(), a.n(), a.n(), a.u(), a.u(), a.u());
            break;
        case 16:
            frame_zep(a.n(), a.n(), a.n(), a.n(), a.n());
            break;
        case 17:
            check(printchar(a.n(), a.n(), a.n(), a.u(), a.u()) <= 8);
            break;
        case 18: {
            const int16_t x = a.n();
            const int16_t y = a.n();
            const uint16_t fa = a.u();
            const uint16_t hfa = a.u();
            printu(x, y, fa, hfa, a.in.ConsumeRandomLengthString(80).c_str());
            break;
        }
        case 19:
            printi(a.n(), a.n(), a.u(), a.u(), a.in.ConsumeIntegral<int>());
            break;
        default:
            typed_line(a);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfdk_fuzz::fresh_screen();
    const auto& dac = pc::machine().dac;
    const auto palette = dac;
    FuzzedDataProvider in(data, size);
    Args args{in};
    for (int k = 0; k < kMaxCalls && in.remaining_bytes() > 0; ++k) {
        one_call(args);
    }
    zfdk_fuzz::require_tail_untouched();
    check(dac == palette);
    return 0;
}
