// The window host over a window system. Input is queued as it arrives and handed to the machine
// only when it asks, so every wait can block in the system without spinning on input nobody has
// taken yet; a delay and a key wait are the same for every system.
#include "platform/view/window_core.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/machine/machine.h"
#include "platform/machine/pointer.h"

namespace pc {

using Millis = std::chrono::duration<double, std::milli>;

KeyRole key_role(Key key, KeyMods mods) {
    // Desktops take Print Screen for their own screenshots, so it seldom arrives; Ctrl+F5 is
    // left to programs.
    if (key == Key::PrintScreen || (key == Key::F5 && mods.ctrl)) {
        return KeyRole::Screenshot;
    }
    if ((key == Key::Enter || key == Key::NumpadEnter) && mods.alt) {
        return KeyRole::ToggleFullscreen;
    }
    if (key == Key::F4 && mods.alt) {
        return KeyRole::Close;
    }
    return KeyRole::Program;
}

std::string_view key_text(std::string_view text, KeyMods mods) {
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a UTF-8 continuation
    });
    if (characters != 1 || ((mods.ctrl || mods.alt) && !mods.alt_graph)) {
        return {};
    }
    return text;
}

namespace {

// After the pad last moved the pointer, the system's pointer motion is its warps' echo.
constexpr auto kPadEcho = std::chrono::milliseconds(250);
// A longer gap between two steps (a stall) moves the pointer no further than this.
constexpr double kLongestPadStep = 0.1;

}  // namespace

WindowCore::WindowCore(const WindowOptions& options, PaceNow now)
    : options_(options), now_(now), pacing_(std::move(now)) {}

WindowCore::~WindowCore() = default;

void WindowCore::attach(std::unique_ptr<WindowSystem> system) {
    system_ = std::move(system);
    system_->screenshot_dir_ = options_.screenshot_dir;
}

void WindowCore::on_pointer(double x, double y) {
    const ViewRect r = system_->picture_rect();
    const double ppp = system_->pixels_per_point();
    const double px = (std::floor(x) + 0.5) * ppp;
    const double py = (std::floor(y) + 0.5) * ppp;
    pointer_inside_ = px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h;
    update_pointer(machine().clock_ms);
    if (warp_pending_) {
        warp_pending_ = now_() - warped_at_ < std::chrono::milliseconds(500);
        if (static_cast<int>(std::floor(x)) == warp_x_ &&
            static_cast<int>(std::floor(y)) == warp_y_) {
            warp_pending_ = false;
            return;  // the warp's own motion
        }
    }
    if (pad_has_pointer()) {
        return;  // the pad's warps coming back
    }
    queue_pointer(pointer_fraction(x, ppp, r.x, r.w), pointer_fraction(y, ppp, r.y, r.h));
}

void WindowCore::queue_pointer(double fx, double fy) {
    if (!options_.live_input) {
        return;
    }
    Queued q;
    q.pointer = true;
    q.fx = fx;
    q.fy = fy;
    // Only the last of a run of moves matters: the driver keeps one position.
    if (!input_.empty() && input_.back().pointer) {
        input_.back() = q;
    } else {
        input_.push_back(q);
    }
}

void WindowCore::on_button(uint16_t bit, bool down, bool held_until_read) {
    press(bit, down, held_until_read);
    if (bit == 1 && down && key_wait_ && pointer_inside_ && !holding()) {
        type(" ");
    }
}

void WindowCore::press(uint16_t bit, bool down, bool held_until_read) {
    buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
    InputEvent e;
    e.kind = InputEvent::Kind::Buttons;
    e.x = static_cast<int16_t>(buttons_);
    queue(std::move(e));
    if (down && held_until_read && options_.live_input) {
        input_.back().held_press = true;
    }
}

void WindowCore::on_pad(const std::optional<PadState>& pad) {
    if (!options_.live_input) {
        return;
    }
    // A pad that went away is one at rest: whatever it held lets go.
    const PadIntent intent = pad_intent(pad.value_or(PadState{}), pad_.left_button);
    if (intent.left_button != pad_.left_button) {
        press(1, intent.left_button, true);
    }
    // Each key button that goes down presses a space, as the page's Key button does.
    for (unsigned pressed = intent.keys & ~pad_.keys; pressed != 0; pressed &= pressed - 1) {
        on_text(" ");
    }
    if (intent.moving() && !pad_.moving()) {
        pad_origin(false);
        pad_step_at_ = now_();
    }
    pad_ = intent;
}

// The pad moves the pointer on from where it is: the last place queued, else (or when the
// program has just placed it) the driver's.
void WindowCore::pad_origin(bool placed) {
    const auto last = std::find_if(input_.rbegin(), input_.rend(),
                                   [](const Queued& q) { return q.pointer; });
    if (last != input_.rend() && !placed) {
        pad_fx_ = last->fx;
        pad_fy_ = last->fy;
    } else {
        const MouseDriver& d = machine().mouse;
        const auto fraction = [](int at, int lo, int hi) {
            return hi > lo ? (at - lo + 0.5) / (hi - lo) : 0.5;
        };
        pad_fx_ = fraction(d.x, d.min_x, d.max_x);
        pad_fy_ = fraction(d.y, d.min_y, d.max_y);
    }
    pad_point_x_ = -1;
    pad_point_y_ = -1;
}

bool WindowCore::pad_has_pointer() const {
    return pad_.moving() || now_() - pad_moved_at_ < kPadEcho;
}

// Moves the pad's pointer over the real time since the last step, and the system's pointer
// with it (that move is the pad's, already queued, and is not taken in again).
void WindowCore::step_pad() {
    const PaceClock::time_point now = now_();
    const double seconds =
        std::min(std::chrono::duration<double>(now - pad_step_at_).count(), kLongestPadStep);
    pad_step_at_ = now;
    const PadMotion::Step step = pad_motion_.step(pad_, seconds);
    const ViewRect r = system_->picture_rect();
    const double ppp = system_->pixels_per_point();
    if (!pad_.moving() || r.w <= 0 || r.h <= 0 || ppp <= 0.0) {
        return;
    }
    pad_moved_at_ = now;
    pad_fx_ = std::clamp(pad_fx_ + step.x, 0.0, 1.0);
    pad_fy_ = std::clamp(pad_fy_ + step.y * r.w / r.h, 0.0, 1.0);
    // The point under that place, one whose centre lies on the picture.
    const auto point = [ppp](double fraction, int origin, int extent) {
        const int first = static_cast<int>(std::ceil(origin / ppp - 0.5));
        const int last = static_cast<int>(std::ceil((origin + extent) / ppp - 0.5)) - 1;
        const int at = static_cast<int>(std::floor((origin + fraction * extent) / ppp));
        return std::clamp(at, first, std::max(first, last));
    };
    const int x = point(pad_fx_, r.x, r.w);
    const int y = point(pad_fy_, r.y, r.h);
    if (x == pad_point_x_ && y == pad_point_y_) {
        return;
    }
    pad_point_x_ = x;
    pad_point_y_ = y;
    queue_pointer(pointer_fraction(x, ppp, r.x, r.w), pointer_fraction(y, ppp, r.y, r.h));
    if (shown_window_) {
        system_->warp_pointer(x, y);
    }
}

bool WindowCore::on_key(Key key, KeyMods mods, bool repeat, std::string_view text) {
    const std::string typed(key_text(text, mods));
    // The Pause key halts the machine as it halted a DOS PC; the next key goes on and is not
    // passed to the program.
    if (paused_) {
        if (!repeat && (key != Key::None || !typed.empty())) {
            paused_ = false;
            swallow_text_ = true;
        }
        return true;
    }
    if (key == Key::Pause) {
        paused_ = !repeat;
        return true;
    }
    switch (key_role(key, mods)) {
        case KeyRole::Screenshot:
            if (!repeat && shown_window_) {
                system_->screenshot(shown_);
            }
            return true;
        case KeyRole::ToggleFullscreen:
            if (!repeat) {
                system_->toggle_fullscreen();
                redraw_pending_ = shown_window_;
            }
            return true;
        case KeyRole::Close:
            return false;
        case KeyRole::Program:
            break;
    }
    std::vector<uint8_t> codes = dos_key_codes(key, mods);
    if (codes.empty()) {
        type(typed.c_str());
    } else {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.codes = std::move(codes);
        queue(std::move(e));
    }
    return true;
}

void WindowCore::on_text(const char* utf8) {
    if (paused_ || swallow_text_) {
        paused_ = false;  // a key without an identity of its own ends a pause by its text
        return;
    }
    type(utf8);
}

void WindowCore::type(const char* utf8) {
    for (uint8_t code : dos_text_codes(utf8)) {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.codes = {code};
        queue(std::move(e));
    }
}

void WindowCore::on_redraw() {
    redraw_pending_ = shown_window_;
}

void WindowCore::on_placement_changed() {
    place();
}

void WindowCore::on_speed(double speed) {
    options_.speed = std::clamp(speed, kSlowestSpeed, kFastestSpeed);
}

void WindowCore::on_hidden(bool hidden) {
    hidden_ = hidden;
}

// While paused or out of sight the machine stands still: no picture, no time on its clock.
// Returns the real time that passed meanwhile.
PaceClock::duration WindowCore::hold() {
    const PaceClock::time_point start = now_();
    while (holding() && !quit_requested()) {
        if (redraw_pending_) {
            draw();
        }
        pump(kWaitSliceMs);
    }
    return now_() - start;
}

// The system's pointer is hidden over the picture while the program draws a pointer of its own
// there: while the driver's cursor is shown, or while the program reads the mouse (within
// 100 ms of the clock); over the black bars, and over a picture that has no pointer (a title
// waiting for a key), it shows.
void WindowCore::update_pointer(uint64_t clock_ms) {
    constexpr uint64_t kReadingMs = 100;
    const MouseDriver& d = machine().mouse;
    const bool reading = d.status_reads > 0 && clock_ms - d.status_read_ms <= kReadingMs;
    const bool hide = pointer_inside_ && (d.show_count == 0 || reading);
    if (hide != pointer_hidden_) {
        system_->show_pointer(!hide);
        pointer_hidden_ = hide;
    }
}

void WindowCore::queue(InputEvent event) {
    key_wait_ = key_wait_ && event.kind != InputEvent::Kind::Key;
    if (!options_.live_input) {
        return;
    }
    Queued q;
    q.event = std::move(event);
    input_.push_back(std::move(q));
}

// A change of the buttons waits while a press held until read has not been read yet.
bool WindowCore::waits_for_read(const Queued& q) const {
    return awaiting_read_ && !q.pointer && q.event.kind == InputEvent::Kind::Buttons &&
           machine().mouse.status_reads == read_mark_;
}

bool WindowCore::anything_to_take_in() const {
    return std::any_of(input_.begin(), input_.end(),
                       [this](const Queued& q) { return !waits_for_read(q); });
}

void WindowCore::take_in_pending() {
    pump(0);
    std::deque<Queued> kept;
    for (Queued& q : input_) {
        if (waits_for_read(q)) {
            kept.push_back(std::move(q));  // and the buttons' later changes, in order
            continue;
        }
        if (q.pointer) {
            take_in_pointer(q.fx, q.fy);
        } else {
            take_in(q.event);
        }
        if (q.held_press) {
            awaiting_read_ = true;
            read_mark_ = machine().mouse.status_reads;
        }
    }
    input_ = std::move(kept);
    key_wait_ = key_wait_ && machine().keys.empty();
}

void WindowCore::present(const Machine& m) {
    if (lost() != nullptr) {
        return;
    }
    pacing_.presenting();
    key_wait_ = false;
    update_pointer(m.clock_ms);
    // Only what changed since the last picture shown is converted and drawn; a new palette, a
    // pending redraw or the first picture redraw everything.
    const ShownUpdate update = update_shown(shown_, m, redraw_pending_, argb_.data());
    if (update != ShownUpdate::Nothing) {
        draw(update == ShownUpdate::Everything ? nullptr : &shown_.changes);
    }
}

void WindowCore::sleep(uint32_t ms) {
    key_wait_ = false;
    // Slow motion and fast forward: the clock's milliseconds take 1 / speed of real time each.
    const auto length = std::chrono::duration_cast<PaceClock::duration>(
        std::chrono::duration<double, std::milli>(ms / options_.speed));
    pacing_.sleep(length, PaceSteps{
                          [this] { return quit_requested() || holding(); },
                          [this] { return redraw_pending_; },
                          [this] { draw(); },
                          [this](PaceClock::time_point until) { system_->wait_until(until); },
                          [this] { pump(0); },
                      });
    // A delay that a pause cut short is over when the pause is: the picture it held was
    // shown all along.
    hold();
}

uint32_t WindowCore::wait_for_input() {
    if (!options_.live_input) {
        return 0;
    }
    pacing_.forget_present();
    // A key already on its way is the one the wait ends with.
    key_wait_ = std::none_of(input_.begin(), input_.end(), [](const Queued& q) {
        return !q.pointer && q.event.kind == InputEvent::Kind::Key;
    });
    const PaceClock::time_point start = now_();
    PaceClock::duration held{};
    pump(0);
    while ((!anything_to_take_in() || holding()) && !quit_requested()) {
        if (holding()) {
            held += hold();
            continue;
        }
        if (redraw_pending_) {
            draw();
        }
        pump(kWaitSliceMs);
        // The clock the wait has reached, for the pointer's rule.
        const double waited = Millis(now_() - start - held).count() * options_.speed;
        update_pointer(machine().clock_ms + static_cast<uint64_t>(waited));
    }
    // Paused time is no time on the clock. The fraction of a millisecond left over is counted
    // by the next wait, so that waits in a row lose no time against the real clock.
    const double passed =
        Millis(now_() - start - held).count() * options_.speed + wait_carry_ms_;
    const double whole = std::floor(passed);
    wait_carry_ms_ = passed - whole;
    return static_cast<uint32_t>(whole);
}

bool WindowCore::live() const {
    return options_.live_input;
}

void WindowCore::mode_changed(const Machine& m) {
    if (lost() != nullptr) {
        return;
    }
    const bool graphics = m.mode == kGraphicsMode;
    if (graphics != shown_window_) {
        // The first time, the window is sized while still hidden, so that it opens at the
        // chosen scale.
        const bool first = graphics && !opened_;
        if (first) {
            place();
        }
        system_->show(graphics);
        shown_window_ = graphics;
        if (first && options_.fullscreen) {
            system_->toggle_fullscreen();
        }
        opened_ = opened_ || graphics;
        pump(0);
    }
    if (graphics) {
        present(m);
    }
    pacing_.forget_present();
}

// The system's pointer follows the driver's when it is over the window, once for a run of
// driver calls (a start sets the position and both ranges at once).
void WindowCore::pointer_placed(const Machine&) {
    warp_wanted_ = options_.live_input;
}

const char* WindowCore::lost() const {
    return system_->lost();
}

void WindowCore::ended(int status) {
    system_->ended(status);
}

void WindowCore::pump(int timeout_ms) {
    if (lost() != nullptr) {
        return;
    }
    if (warp_wanted_) {
        warp();
    }
    system_->pump(timeout_ms);
    swallow_text_ = false;
    step_pad();
    if (lost() != nullptr) {
        request_quit();  // the program runs to its end in order, with no more calls to it
    }
}

// Moves the system's pointer to the driver's place; the motion this causes is the program's
// own and is not taken in.
void WindowCore::warp() {
    warp_wanted_ = false;
    if (!shown_window_) {
        return;
    }
    const MouseDriver& d = machine().mouse;
    const ViewRect r = system_->picture_rect();
    const double ppp = system_->pixels_per_point();
    const int span_x = d.max_x - d.min_x;
    const int span_y = d.max_y - d.min_y;
    if (span_x <= 0 || span_y <= 0 || ppp <= 0.0) {
        return;
    }
    // The first point whose pixel centre maps onto the driver's position.
    const auto first = [ppp](int units, int span, int origin, int extent) {
        const double at = std::ceil(static_cast<double>(units) / span * extent - 0.5);
        return static_cast<int>(std::floor((origin + at) / ppp));
    };
    const int x = first(d.x - d.min_x, span_x, r.x, r.w);
    const int y = first(d.y - d.min_y, span_y, r.y, r.h);
    if (pad_.moving()) {
        pad_origin(true);  // the pad goes on from the program's place
    }
    if (system_->warp_pointer(x, y)) {
        warp_x_ = x;
        warp_y_ = y;
        warped_at_ = now_();
        warp_pending_ = true;
    }
}

// Fits the window to its room; says once when the requested scale does not fit.
void WindowCore::place() {
    const bool placed = system_->place([this](const ViewRect& room) {
        const int scale = chosen_scale(options_.scale, room.w, room.h, options_.aspect);
        if (options_.scale > scale && !said_too_large_) {
            std::fprintf(stderr,
                         "%s: --scale %d does not fit the screen (%d x %d usable): scale %d\n",
                         options_.program.c_str(), options_.scale, room.w, room.h, scale);
            said_too_large_ = true;
        }
        return centred_in(window_size(scale, options_.aspect), room);
    });
    if (placed) {
        redraw_pending_ = shown_window_;
    }
}

// Draws everything, or only what depends on `changes`.
void WindowCore::draw(const PictureChanges* changes) {
    pacing_.draw([&] { system_->draw(argb_.data(), changes); });
    redraw_pending_ = false;
}

}  // namespace pc
