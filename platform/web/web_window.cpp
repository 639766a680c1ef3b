// The browser's page under the window core. The page's script (page/page_*.js: its host, whose
// calls come from here, the picture out, the controls, watching and sharing) draws the pictures
// into its canvas (the CRT look as the core's CpuFrame draws it here) and queues the player's
// pointer, buttons and keys; this side hands them to the core and waits by giving the browser
// its turn (ASYNCIFY). The page reads back the session's input, the last picture shown, their
// count and, of a watched recording, their --frame-hashes lines, and learns the program's end.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/dos_keys.h"
#include "platform/machine/machine.h"
#include "platform/machine/picture.h"
#include "platform/view/cpu_frame.h"
#include "platform/view/window_core.h"
#include "platform/web/sharp_canvas.h"

namespace {

std::string g_recording;
uint8_t g_picture[pc::kScreenWidth * pc::kScreenHeight + 768];
int g_pictures = 0;
std::string g_frame_hashes;  // the lines --frame-hashes writes, for comparing with any build
pc::SharpCanvas g_sharp;
const uint32_t* g_argb = nullptr;  // the picture last drawn

// clang-format off
// The sharp look's canvas, width x height pixels in the canvas's byte order, of which the
// `count` rectangles at `rects` (x, y, w, h each) changed; 0 x 0 before the page gave a size.
EM_JS(void, js_present, (const uint32_t* pixels, int width, int height, const int* rects, int count), {
    Module.zfdkHost.present(HEAPU8.subarray(pixels, pixels + 4 * width * height), width, height,
                            HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count));
});

// The picture in the CRT look as the core draws it: the canvas's width x height device pixels
// in the canvas's byte order, of which the `count` rectangles at `rects` (x, y, w, h each)
// changed.
EM_JS(void, js_frame, (const uint32_t* pixels, int width, int height, const int* rects, int count), {
    Module.zfdkHost.frame(HEAPU8.subarray(pixels, pixels + 4 * width * height), width, height,
                          HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count));
});

EM_JS(void, js_show, (int shown), {
    Module.zfdkHost.mode(shown != 0);
});

EM_JS(void, js_show_pointer, (int shown), {
    Module.zfdkHost.pointerShown(shown != 0);
});

// Whether the page hands the program a recording to watch (Module.zfdkWatch).
EM_JS(int, js_watching, (), {
    return Module.zfdkWatch ? 1 : 0;
});

EM_JS(void, js_ended, (int status), {
    Module.zfdkHost.finished(status);
});

// The page's Print Screen: the shown picture (with the cursor) and its registers.
EM_JS(void, js_screenshot, (const uint8_t* indices, const uint8_t* dac), {
    Module.zfdkHost.screenshot(HEAPU8.slice(indices, indices + 64000), HEAPU8.slice(dac, dac + 768));
});

// The kinds of input the page queues, in the order of js_next_input's list of their names.
enum class PageInput { None, View, Pointer, Buttons, Key, Hidden, Pad, Speed, Look };

// The next queued input and its kind (None when none is queued). "view": where
// the picture is (place[0..2]: device pixels per CSS pixel, the canvas's width and height in
// device pixels); "pointer": place[0..1], x and y in CSS pixels over the canvas; "buttons":
// bits[0], the buttons held, and 8 when a finger or a pen holds them; "key": code and text (the
// key's KeyboardEvent.key) as UTF-8, modifier bits in bits[0]; "hidden": bits[0] 1 when the
// page was hidden, 0 when shown again; "pad": place[0..2], the left stick's x and y and the
// right trigger, the buttons in bits[0] as pad_state below reads them, -1 when no pad is there;
// "speed": place[0]; "look": bits[0] 1 for the CRT look, 0 for the sharp one.
EM_JS(int, js_next_input, (double* place, int* bits, char* code, char* text, int size), {
    const e = Module.zfdkHost.nextInput();
    if (!e) return 0;
    const at = place >> 3;
    const put = (...v) => v.forEach((x, i) => { HEAPF64[at + i] = x; });
    if (e.type === "view") put(e.ratio, e.width, e.height);
    if (e.type === "pointer") put(e.x, e.y);
    if (e.type === "pad") put(e.x, e.y, e.trigger);
    if (e.type === "speed") put(e.speed);
    HEAP32[bits >> 2] = e.type === "buttons" ? e.buttons | (e.held ? 8 : 0)
                      : e.type === "pad" ? e.bits
                      : e.type === "hidden" ? (e.hidden ? 1 : 0)
                      : e.type === "look" ? (e.crt ? 1 : 0)
                      : e.mods | 0;
    if (e.type === "key") {
        stringToUTF8(e.code, code, size);
        stringToUTF8(e.text, text, size);
    }
    return ["view", "pointer", "buttons", "key", "hidden", "pad", "speed",
            "look"].indexOf(e.type) + 1;
});

EM_ASYNC_JS(void, js_wait_input, (int timeout_ms), {
    await Module.zfdkHost.waitInput(timeout_ms);
});
// clang-format on

constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;
constexpr int kNumLock = 8;
constexpr int kAltGraph = 16;
constexpr int kHeldUntilRead = 8;  // with the buttons

std::optional<pc::PadState> pad_state(const double* place, int bits) {
    if (bits < 0) {
        return std::nullopt;
    }
    pc::PadState s;
    s.left_x = place[0];
    s.left_y = place[1];
    s.right_trigger = place[2];
    set_pad_buttons(s, static_cast<unsigned>(bits));
    return s;
}

}  // namespace

extern "C" {

// The input file of the session so far, as --record-input writes it.
EMSCRIPTEN_KEEPALIVE const char* zfdk_recording() {
    return g_recording.c_str();
}

// 64 000 video bytes (without the cursor) and 768 colour-register bytes of the last picture.
EMSCRIPTEN_KEEPALIVE const uint8_t* zfdk_picture() {
    return g_picture;
}

EMSCRIPTEN_KEEPALIVE int zfdk_pictures() {
    return g_pictures;
}

// A line "NNNNNN HHHHHHHHHHHHHHHH" per picture shown so far, as --frame-hashes writes them, while
// the page plays a recording; none in play.
EMSCRIPTEN_KEEPALIVE const char* zfdk_frame_hashes() {
    return g_frame_hashes.c_str();
}

// The sharp look's canvas of width x height pixels with the picture last drawn, all of it, for
// the page to put at once when it lays the canvas out; null for a size it cannot have.
EMSCRIPTEN_KEEPALIVE const uint32_t* zfdk_sharp_canvas(int width, int height) {
    if (!g_sharp.resize(width, height)) {
        return nullptr;
    }
    if (g_argb != nullptr) {
        g_sharp.draw(g_argb, nullptr);
    }
    return g_sharp.pixels();
}
}

namespace pc {
namespace {

class WebWindow final : public WindowSystem {
public:
    explicit WebWindow(WindowCore& core) : core_(core) {}

    void pump(int timeout_ms) override {
        if (timeout_ms > 0) {
            js_wait_input(timeout_ms);
        }
        double place[3];
        int bits = 0;
        char code[32];
        char text[32];
        for (;;) {
            switch (static_cast<PageInput>(js_next_input(place, &bits, code, text, sizeof code))) {
                case PageInput::None:
                    return;
                case PageInput::View:
                    ppp_ = place[0] > 0.0 ? place[0] : 1.0;
                    rect_ = ViewRect{0, 0, static_cast<int>(std::lround(place[1])),
                                     static_cast<int>(std::lround(place[2]))};
                    if (crt_) {
                        core_.on_redraw();  // the canvas was cleared
                    }
                    break;
                case PageInput::Pointer:
                    core_.on_pointer(place[0], place[1]);
                    break;
                case PageInput::Buttons:
                    buttons(static_cast<uint16_t>(bits & 7), (bits & kHeldUntilRead) != 0);
                    break;
                case PageInput::Key:
                    key(code, text, bits);
                    break;
                case PageInput::Hidden:
                    core_.on_hidden(bits != 0);
                    break;
                case PageInput::Pad:
                    core_.on_pad(pad_state(place, bits));
                    break;
                case PageInput::Speed:
                    core_.on_speed(place[0]);
                    break;
                case PageInput::Look:
                    crt_ = bits != 0;
                    frame_.set_look(crt_ ? Look::Crt : Look::Sharp);
                    core_.on_redraw();  // the page shows the other look's canvas
                    break;
            }
        }
    }

    // The browser's timers fire late by a millisecond or so; the machine's clock does not
    // depend on it, only the real length of a frame.
    void wait_until(PaceClock::time_point until) override {
        const double left = std::chrono::duration<double, std::milli>(until - PaceClock::now())
                                .count();
        if (left > 0.0) {
            emscripten_sleep(static_cast<unsigned>(std::ceil(left)));
        }
    }

    void show(bool shown) override {
        js_show(shown ? 1 : 0);
    }

    // The sharp look's canvas is drawn here too (SharpCanvas), at the size the page gave it;
    // the page puts the rectangles written. The CRT look is drawn at the canvas's size in
    // device pixels.
    void draw(const uint32_t* argb, const PictureChanges* changes) override {
        g_argb = argb;
        if (crt_) {
            draw_crt(argb, changes);
            return;
        }
        // Before the page gave a size, it is asked for one (and then puts the whole canvas).
        const std::vector<ViewRect>& written = g_sharp.draw(argb, changes);
        if (!written.empty() || g_sharp.width() == 0) {
            js_present(g_sharp.pixels(), g_sharp.width(), g_sharp.height(),
                       written.empty() ? nullptr : &written.front().x,
                       static_cast<int>(written.size()));
        }
    }

    void toggle_fullscreen() override {}  // the page's own button

    ViewRect picture_rect() const override {
        return rect_;
    }

    double pixels_per_point() const override {
        return ppp_;
    }

    void show_pointer(bool shown) override {
        js_show_pointer(shown ? 1 : 0);
    }

    // The page saves the file, named as the window names it, where the browser saves.
    void screenshot(const ShownPicture& shown) override {
        js_screenshot(shown.indices.data(), shown.dac.data());
    }

    void ended(int status) override {
        js_ended(status);
    }

private:
    void draw_crt(const uint32_t* argb, const PictureChanges* changes) {
        const size_t size = static_cast<size_t>(rect_.w) * static_cast<size_t>(rect_.h);
        if (pixels_.size() != size) {
            pixels_ = std::vector<uint32_t>(size);
            canvas_ = std::vector<uint32_t>(size);
        }
        const FrameImage image{pixels_.data(), rect_.w, rect_.h, rect_.w * 4};
        const std::vector<ViewRect>& written = frame_.draw(argb, changes, image, rect_);
        static_assert(sizeof(ViewRect) == 4 * sizeof(int));
        if (written.empty()) {
            return;
        }
        // Into the canvas's byte order apart, as the rectangles may overlap.
        for (const ViewRect& r : written) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(rect_.w) +
                                  static_cast<size_t>(r.x);
                std::transform(pixels_.begin() + at, pixels_.begin() + at + r.w,
                               canvas_.begin() + at, canvas_order);
            }
        }
        js_frame(canvas_.data(), rect_.w, rect_.h, &written.front().x,
                 static_cast<int>(written.size()));
    }

    // The page reports all buttons held; the core hears each change. A finger's or a pen's
    // tap may be shorter than a frame: it is held until read.
    void buttons(uint16_t now, bool held_until_read) {
        for (const uint16_t bit : {uint16_t{1}, uint16_t{2}, uint16_t{4}}) {
            if ((now & bit) != (core_.buttons() & bit)) {
                core_.on_button(bit, (now & bit) != 0, held_until_read);
            }
        }
    }

    // A key press with the key's name for what it typed; the core tells its codes from text.
    void key(const char* code, const char* text, int bits) {
        KeyMods mods;
        mods.shift = (bits & kShift) != 0;
        mods.ctrl = (bits & kCtrl) != 0;
        mods.alt = (bits & kAlt) != 0;
        mods.num_lock = (bits & kNumLock) != 0;
        mods.alt_graph = (bits & kAltGraph) != 0;
        core_.on_key(key_named(code), mods, false, text);
    }

    WindowCore& core_;
    ViewRect rect_{0, 0, kScreenWidth, kScreenHeight};
    double ppp_ = 1.0;
    bool crt_ = false;
    CpuFrame frame_;
    std::vector<uint32_t> pixels_;  // the CRT look's canvas as drawn (0xAARRGGBB)
    std::vector<uint32_t> canvas_;  // and in the canvas's byte order
};

}  // namespace

std::unique_ptr<WindowSystem> open_window_system(const WindowOptions&, WindowCore& core,
                                                 std::string&) {
    // The page keeps the session's input and its last picture for its buttons and its tests.
    // The frame hashes are for comparing a watched recording with a native replay of it; in
    // play, hashing every picture would be a large share of the program's work per frame.
    set_recorder([](const InputEvent& event) { g_recording += format_input(event) + "\n"; });
    add_show_listener([hashes = js_watching() != 0](const Machine& m) {
        std::copy_n(m.video.begin(), kScreenWidth * kScreenHeight, g_picture);
        std::copy(m.dac.begin(), m.dac.end(), g_picture + kScreenWidth * kScreenHeight);
        ++g_pictures;
        if (hashes) {
            g_frame_hashes += frame_hash_line(static_cast<unsigned>(g_pictures), m) + "\n";
        }
    });
    return std::make_unique<WebWindow>(core);
}

}  // namespace pc
