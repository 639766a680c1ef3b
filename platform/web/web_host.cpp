// The browser host. Pictures go to the page as video bytes with the cursor composited and the
// colour registers; input comes from the page's queue, pointer positions as fractions of the
// picture, keys by their physical names (KeyboardEvent.code) with the text they typed. Delays
// count from the start of presenting, as in the window, so a frame keeps its 50 ms; a key wait
// gives the browser its turn until the next input event arrives.
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <cmath>
#include <cstdint>

#include "platform/machine/dos_keys.h"
#include "platform/machine/machine.h"
#include "platform/machine/picture.h"
#include "platform/machine/pointer.h"

namespace pc {
namespace {

// clang-format off
EM_JS(void, js_present, (const uint8_t* picture, const uint8_t* dac), {
    Module.zfdkHost.present(HEAPU8.subarray(picture, picture + 64000),
                            HEAPU8.subarray(dac, dac + 768));
});

EM_JS(void, js_mode, (int graphics), {
    Module.zfdkHost.mode(graphics != 0);
});

// The next queued input: 0 none, 1 pointer (fractions in place[0], place[1]), 2 buttons
// (bits[0]), 3 key (code and text as UTF-8, modifier bits in bits[0]).
EM_JS(int, js_next_input, (double* place, int* bits, char* code, char* text, int size), {
    const e = Module.zfdkHost.nextInput();
    if (!e) return 0;
    if (e.type === "pointer") {
        HEAPF64[place >> 3] = e.x;
        HEAPF64[(place >> 3) + 1] = e.y;
        return 1;
    }
    if (e.type === "buttons") {
        HEAP32[bits >> 2] = e.buttons;
        return 2;
    }
    stringToUTF8(e.code, code, size);
    stringToUTF8(e.text, text, size);
    HEAP32[bits >> 2] = e.mods;
    return 3;
});

EM_ASYNC_JS(void, js_wait_input, (), {
    await Module.zfdkHost.waitInput();
});
// clang-format on

constexpr double kTimerSlackMs = 1.5;

constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;
constexpr int kNumLock = 8;

class WebHost final : public Host {
public:
    void take_in_pending() override {
        double place[2];
        int bits = 0;
        char code[32];
        char text[32];
        for (;;) {
            switch (js_next_input(place, &bits, code, text, sizeof code)) {
                case 0:
                    return;
                case 1:
                    take_in_pointer(place[0], place[1]);
                    break;
                case 2: {
                    InputEvent e;
                    e.kind = InputEvent::Kind::Buttons;
                    e.x = bits & 7;
                    take_in(e);
                    break;
                }
                default:
                    take_in_key(code, text, bits);
                    break;
            }
        }
    }

    void present(const Machine& m) override {
        presented_at_ = emscripten_get_now();
        wait_follows_present_ = true;
        compose_picture(m, shown_);
        js_present(shown_.data(), m.dac.data());
    }

    void sleep(uint32_t ms) override {
        const double start = wait_follows_present_ ? presented_at_ : emscripten_get_now();
        wait_follows_present_ = false;
        const double deadline = start + ms;
        // The browser's timers fire late by up to a millisecond or so: they take all but the
        // last 1.5 ms, and the rest is waited out here, so a frame keeps its 50 ms.
        for (double left = deadline - emscripten_get_now(); left > kTimerSlackMs;
             left = deadline - emscripten_get_now()) {
            emscripten_sleep(static_cast<unsigned>(left - kTimerSlackMs) + 1);
        }
        while (emscripten_get_now() < deadline) {
        }
    }

    uint32_t wait_for_input() override {
        wait_follows_present_ = false;
        const double start = emscripten_get_now();
        js_wait_input();
        const double passed = emscripten_get_now() - start + carry_ms_;
        const double whole = std::floor(passed);
        carry_ms_ = passed - whole;
        return static_cast<uint32_t>(whole);
    }

    bool live() const override {
        return true;
    }

    void mode_changed(const Machine& m) override {
        js_mode(m.mode == kGraphicsMode ? 1 : 0);
        if (m.mode == kGraphicsMode) {
            present(m);
        }
        wait_follows_present_ = false;
    }

private:
    // A key press gives its own codes (Enter, Ctrl+letter, arrows ...) or else the characters
    // it typed, as the window's key presses and text input do.
    static void take_in_key(const char* code, const char* text, int bits) {
        KeyMods mods;
        mods.shift = (bits & kShift) != 0;
        mods.ctrl = (bits & kCtrl) != 0;
        mods.alt = (bits & kAlt) != 0;
        mods.num_lock = (bits & kNumLock) != 0;
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.codes = dos_key_codes(key_named(code), mods);
        if (e.codes.empty()) {
            e.codes = dos_text_codes(text);
        }
        if (!e.codes.empty()) {
            take_in(e);
        }
    }

    Picture shown_{};
    double presented_at_ = 0.0;          // when the last present began
    bool wait_follows_present_ = false;  // the next sleep is the wait that present began
    double carry_ms_ = 0.0;              // fraction of a millisecond a key wait has not counted
};

}  // namespace

Host& web_host() {
    static WebHost host;
    return host;
}

}  // namespace pc
