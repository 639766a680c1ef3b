// The window backend on the Win32 API, for the Windows build: one window whose client area is a
// 32-bit DIB the picture is scaled into on the processor (the same two-stage scaling as the SDL
// window's), blitted where it changed. Messages are handled as they arrive; the player's input
// waits in a queue of its own until the machine takes it in, so every wait can sleep in
// MsgWaitForMultipleObjects without spinning.
#include "platform/view/window_host.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine/dos_keys.h"
#include "platform/machine/input_event.h"
#include "platform/machine/machine.h"
#include "platform/machine/pointer.h"
#include "platform/view/changed_rows.h"
#include "platform/view/frame_pacing.h"
#include "platform/view/shown_picture.h"
#include "platform/view/software_scaler.h"
#include "platform/view/view_geometry.h"
#include "platform/win32/key_map.h"

namespace pc {
namespace {

using Clock = PaceClock;
using Millis = std::chrono::duration<double, std::milli>;

constexpr const char* kClassName = "zfdk-window";

// The one window of the program, for the console's Ctrl+C handler.
HWND g_window = nullptr;

BOOL WINAPI on_console_break(DWORD) {
    // Ends the game like closing the window does: at once, with the credits printed.
    if (g_window != nullptr) {
        ::PostMessageA(g_window, WM_CLOSE, 0, 0);
        return TRUE;
    }
    return FALSE;
}

std::string utf8_of(wchar_t c) {
    char out[8] = {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, &c, 1, out, sizeof out, nullptr, nullptr);
    return std::string(out, n > 0 ? static_cast<size_t>(n) : 0);
}

KeyMods current_mods() {
    KeyMods m;
    m.shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    m.ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    m.alt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
    m.num_lock = (::GetKeyState(VK_NUMLOCK) & 1) != 0;
    return m;
}

// A 32-bit icon from 0xAARRGGBB pixels, alpha and all.
HICON make_icon(const uint32_t* argb, int size) {
    BITMAPV5HEADER h{};
    h.bV5Size = sizeof h;
    h.bV5Width = size;
    h.bV5Height = -size;
    h.bV5Planes = 1;
    h.bV5BitCount = 32;
    h.bV5Compression = BI_BITFIELDS;
    h.bV5RedMask = 0x00FF0000;
    h.bV5GreenMask = 0x0000FF00;
    h.bV5BlueMask = 0x000000FF;
    h.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC dc = ::GetDC(nullptr);
    HBITMAP colour = ::CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS,
                                        &bits, nullptr, 0);
    ::ReleaseDC(nullptr, dc);
    if (colour == nullptr) {
        return nullptr;
    }
    std::memcpy(bits, argb, static_cast<size_t>(size) * size * 4);
    HBITMAP mask = ::CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour;
    info.hbmMask = mask;
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    return icon;
}

class WindowHost final : public Host {
public:
    explicit WindowHost(const WindowOptions& options) : options_(options) {}
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;
    ~WindowHost() override {
        g_window = nullptr;
        if (window_ != nullptr) {
            ::DestroyWindow(window_);
        }
        release_frame();
        if (icon_ != nullptr) {
            ::DestroyIcon(icon_);
        }
        ::timeEndPeriod(1);
    }

    bool open(std::string& error) {
        ::timeBeginPeriod(1);  // waits wake within a millisecond, as a frame's pacing needs
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &WindowHost::procedure;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = kClassName;
        if (options_.icon != nullptr) {
            icon_ = make_icon(options_.icon, options_.icon_size);
            wc.hIcon = icon_;
            wc.hIconSm = icon_;
        }
        ::RegisterClassExA(&wc);
        RECT work{0, 0, 1024, 768};
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        const DWORD style = WS_OVERLAPPEDWINDOW;
        // The usable area less the frame, as the SDL window measures it.
        RECT frame{0, 0, 0, 0};
        ::AdjustWindowRect(&frame, style, FALSE);
        const int usable_w = (work.right - work.left) - (frame.right - frame.left);
        const int usable_h = (work.bottom - work.top) - (frame.bottom - frame.top);
        const int scale =
            options_.scale > 0 ? options_.scale : fit_scale(usable_w, usable_h, options_.aspect);
        const ViewRect size = window_size(scale, options_.aspect);
        RECT r{0, 0, size.w, size.h};
        ::AdjustWindowRect(&r, style, FALSE);
        const int w = r.right - r.left;
        const int h = r.bottom - r.top;
        const int x = work.left + std::max(0, static_cast<int>((work.right - work.left - w) / 2));
        const int y = work.top + std::max(0, static_cast<int>((work.bottom - work.top - h) / 2));
        window_ = ::CreateWindowExA(0, kClassName, options_.title.c_str(), style, x, y, w, h,
                                    nullptr, nullptr, wc.hInstance, this);
        if (window_ == nullptr) {
            error = "CreateWindowEx failed with error " + std::to_string(::GetLastError());
            return false;
        }
        g_window = window_;
        ::SetConsoleCtrlHandler(on_console_break, TRUE);
        if (options_.fullscreen) {
            toggle_fullscreen();
        }
        return true;
    }

    void take_in_pending() override {
        pump();
        for (const Queued& q : input_) {
            if (q.pointer) {
                take_in_pointer(q.fx, q.fy);
            } else {
                take_in(q.event);
            }
        }
        input_.clear();
    }

    void present(const Machine& m) override {
        pacing_.presenting();
        const ShownUpdate update = update_shown(shown_, m, redraw_pending_, argb_.data());
        if (update != ShownUpdate::Nothing) {
            draw(update == ShownUpdate::Everything ? nullptr : &shown_.changes);
        }
    }

    void sleep(uint32_t ms) override {
        pacing_.sleep(ms, PaceSteps{
                              [] { return quit_requested(); },
                              [this] { return redraw_pending_; },
                              [this] { draw(); },
                              [](Clock::time_point until) { wait_until(until); },
                              [this] { pump(); },
                          });
    }

    uint32_t wait_for_input() override {
        if (!options_.live_input) {
            return 0;
        }
        pacing_.forget_present();
        const Clock::time_point start = Clock::now();
        pump();
        while (input_.empty() && !quit_requested()) {
            if (redraw_pending_) {
                draw();
            }
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kWaitSliceMs, QS_ALLINPUT);
            pump();
        }
        const double passed = Millis(Clock::now() - start).count() + wait_carry_ms_;
        const double whole = std::floor(passed);
        wait_carry_ms_ = passed - whole;
        return static_cast<uint32_t>(whole);
    }

    bool live() const override {
        return options_.live_input;
    }

    void mode_changed(const Machine& m) override {
        const bool graphics = m.mode == kGraphicsMode;
        if (graphics != shown_window_) {
            ::ShowWindow(window_, graphics ? SW_SHOW : SW_HIDE);
            if (graphics) {
                ::SetForegroundWindow(window_);
            }
            shown_window_ = graphics;
            pump();
        }
        if (graphics) {
            present(m);
        }
        pacing_.forget_present();
    }

private:
    // The player's input as it waits for the machine: a pointer place or a finished event.
    struct Queued {
        bool pointer = false;
        double fx = 0.0;
        double fy = 0.0;
        InputEvent event;
    };

    // Waits until `until`, or less when a message arrives. Windows waits count whole
    // milliseconds; the last fraction is slept exactly.
    static void wait_until(Clock::time_point until) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left < 1) {
            std::this_thread::sleep_until(until);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
        }
    }

    static LRESULT CALLBACK procedure(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_NCCREATE) {
            const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
            ::SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
            static_cast<WindowHost*>(cs->lpCreateParams)->window_ = w;
        }
        auto* self = reinterpret_cast<WindowHost*>(::GetWindowLongPtrA(w, GWLP_USERDATA));
        if (self == nullptr) {
            return ::DefWindowProcA(w, msg, wp, lp);
        }
        return self->handle(w, msg, wp, lp);
    }

    LRESULT handle(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        switch (msg) {
            case WM_CLOSE:
                request_quit();  // the game ends at once; the window goes with the host
                return 0;
            case WM_SIZE:
                resize_frame(LOWORD(lp), HIWORD(lp));
                return 0;
            case WM_PAINT: {
                PAINTSTRUCT ps;
                HDC dc = ::BeginPaint(w, &ps);
                if (frame_dc_ != nullptr) {
                    const RECT& r = ps.rcPaint;
                    ::BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, frame_dc_,
                             r.left, r.top, SRCCOPY);
                }
                ::EndPaint(w, &ps);
                return 0;
            }
            case WM_ERASEBKGND:
                return 1;  // the frame covers the whole client area, bars included
            case WM_SETCURSOR:
                if (LOWORD(lp) == HTCLIENT) {
                    // Hidden over the picture, where the program draws its own pointer.
                    POINT p;
                    ::GetCursorPos(&p);
                    ::ScreenToClient(w, &p);
                    ::SetCursor(over_picture(p.x, p.y)
                                    ? nullptr
                                    : ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
                    return TRUE;
                }
                break;
            case WM_MOUSEMOVE:
                queue_pointer(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
                return 0;
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
            case WM_LBUTTONUP:
            case WM_RBUTTONUP:
            case WM_MBUTTONUP:
                button(msg);
                return 0;
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                if (key_down(static_cast<uint32_t>(wp), lp)) {
                    return 0;
                }
                break;
            case WM_KEYUP:
            case WM_SYSKEYUP:
                if (wp == VK_SNAPSHOT) {
                    // Windows itself sends Print Screen only as a release.
                    screenshot();
                    return 0;
                }
                break;
            case WM_CHAR:
                // Printable text; control characters came as key presses already.
                if (wp >= 32 && wp != 127) {
                    for (uint8_t code : dos_text_codes(utf8_of(static_cast<wchar_t>(wp)).c_str())) {
                        queue_key({code});
                    }
                }
                return 0;
            case WM_SYSCHAR:
                return 0;  // no menu to open, no beep for Alt with a letter
            default:
                break;
        }
        return ::DefWindowProcA(w, msg, wp, lp);
    }

    // True when the press is handled here (otherwise Windows' own handling, e.g. Alt+F4).
    bool key_down(uint32_t vk, LPARAM lp) {
        const bool repeat = (lp & (1 << 30)) != 0;
        const KeyMods mods = current_mods();
        if (vk == VK_RETURN && mods.alt) {
            if (!repeat) {
                toggle_fullscreen();
            }
            return true;
        }
        if (vk == VK_F4 && mods.alt) {
            return false;
        }
        const std::vector<uint8_t> codes =
            dos_key_codes(key_of_virtual(vk, (lp & (1 << 24)) != 0), mods);
        if (!codes.empty()) {
            queue_key(codes);
        }
        return true;
    }

    void queue_key(std::vector<uint8_t> codes) {
        if (!options_.live_input) {
            return;
        }
        Queued q;
        q.event.kind = InputEvent::Kind::Key;
        q.event.codes = std::move(codes);
        input_.push_back(std::move(q));
    }

    void queue_pointer(int x, int y) {
        if (!options_.live_input) {
            return;
        }
        const ViewRect r = picture_rect();
        Queued q;
        q.pointer = true;
        q.fx = pointer_fraction(x, 1.0, r.x, r.w);
        q.fy = pointer_fraction(y, 1.0, r.y, r.h);
        // Only the last of a run of moves matters: the driver keeps one position.
        if (!input_.empty() && input_.back().pointer) {
            input_.back() = q;
        } else {
            input_.push_back(q);
        }
    }

    void button(UINT msg) {
        uint16_t bit = 1;
        if (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP) {
            bit = 2;
        } else if (msg == WM_MBUTTONDOWN || msg == WM_MBUTTONUP) {
            bit = 4;
        }
        const bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN;
        buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
        // A button held keeps the pointer reported when it leaves the window.
        if (buttons_ != 0) {
            ::SetCapture(window_);
        } else {
            ::ReleaseCapture();
        }
        if (!options_.live_input) {
            return;
        }
        Queued q;
        q.event.kind = InputEvent::Kind::Buttons;
        q.event.x = static_cast<int16_t>(buttons_);
        input_.push_back(std::move(q));
    }

    // Handles every message waiting, without blocking.
    void pump() {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != 0) {
            if (msg.message == WM_QUIT) {
                request_quit();
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }

    ViewRect picture_rect() const {
        return letterbox(frame_w_, frame_h_, options_.aspect);
    }

    bool over_picture(int x, int y) const {
        const ViewRect r = picture_rect();
        return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    }

    // A black frame of the client area's size; the next draw fills it in full.
    void resize_frame(int w, int h) {
        if (w == frame_w_ && h == frame_h_) {
            return;
        }
        release_frame();
        frame_w_ = w;
        frame_h_ = h;
        redraw_pending_ = shown_window_;
        drawn_ = false;
        if (w <= 0 || h <= 0) {
            return;
        }
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;  // top-down rows, as the scaler writes them
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        HDC screen = ::GetDC(window_);
        void* bits = nullptr;
        frame_bitmap_ = ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        frame_dc_ = ::CreateCompatibleDC(screen);
        ::ReleaseDC(window_, screen);
        if (frame_bitmap_ == nullptr || frame_dc_ == nullptr) {
            release_frame();
            return;
        }
        frame_pixels_ = static_cast<uint32_t*>(bits);
        std::memset(frame_pixels_, 0, static_cast<size_t>(w) * h * 4);
        old_bitmap_ = ::SelectObject(frame_dc_, frame_bitmap_);
    }

    void release_frame() {
        if (frame_dc_ != nullptr) {
            ::SelectObject(frame_dc_, old_bitmap_);
            ::DeleteDC(frame_dc_);
        }
        if (frame_bitmap_ != nullptr) {
            ::DeleteObject(frame_bitmap_);
        }
        frame_dc_ = nullptr;
        frame_bitmap_ = nullptr;
        frame_pixels_ = nullptr;
    }

    // Draws everything, or only what depends on `changes`, and shows it.
    void draw(const PictureChanges* changes = nullptr) {
        redraw_pending_ = false;
        if (frame_pixels_ == nullptr) {
            return;
        }
        pacing_.draw([&] {
            const ViewRect r = picture_rect();
            HDC dc = ::GetDC(window_);
            if (changes != nullptr && drawn_) {
                scaler_.draw_changes(argb_.data(), r, frame_pixels_, frame_w_ * 4, *changes,
                                     updated_);
                ::GdiFlush();
                for (const ViewRect& u : updated_) {
                    ::BitBlt(dc, u.x, u.y, u.w, u.h, frame_dc_, u.x, u.y, SRCCOPY);
                }
            } else {
                scaler_.draw(argb_.data(), r, frame_pixels_, frame_w_ * 4);
                ::GdiFlush();
                ::BitBlt(dc, 0, 0, frame_w_, frame_h_, frame_dc_, 0, 0, SRCCOPY);
                drawn_ = true;
            }
            ::ReleaseDC(window_, dc);
        });
    }

    // Between a framed window and a borderless one over the whole monitor.
    void toggle_fullscreen() {
        const LONG_PTR style = ::GetWindowLongPtrA(window_, GWL_STYLE);
        if (!fullscreen_) {
            placement_.length = sizeof placement_;
            ::GetWindowPlacement(window_, &placement_);
            MONITORINFO mi{};
            mi.cbSize = sizeof mi;
            ::GetMonitorInfoA(::MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &mi);
            ::SetWindowLongPtrA(window_, GWL_STYLE, style & ~WS_OVERLAPPEDWINDOW);
            const RECT& m = mi.rcMonitor;
            ::SetWindowPos(window_, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                           SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        } else {
            ::SetWindowLongPtrA(window_, GWL_STYLE, style | WS_OVERLAPPEDWINDOW);
            ::SetWindowPlacement(window_, &placement_);
            ::SetWindowPos(
                window_, nullptr, 0, 0, 0, 0,
                SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        }
        fullscreen_ = !fullscreen_;
        redraw_pending_ = shown_window_;
    }

    void screenshot() {
        if (shown_window_) {
            screenshot_shown(shown_);
        }
    }

    WindowOptions options_;
    HWND window_ = nullptr;
    HICON icon_ = nullptr;
    bool shown_window_ = false;
    bool fullscreen_ = false;
    WINDOWPLACEMENT placement_{};  // the framed window's place while fullscreen
    // The client area's pixels, the picture scaled into its letterbox with black bars around.
    HDC frame_dc_ = nullptr;
    HBITMAP frame_bitmap_ = nullptr;
    HGDIOBJ old_bitmap_ = nullptr;
    uint32_t* frame_pixels_ = nullptr;
    int frame_w_ = 0;
    int frame_h_ = 0;
    bool drawn_ = false;  // the frame holds a whole draw of the current picture rectangle
    SoftwareScaler scaler_;
    std::vector<ViewRect> updated_;
    FramePacing pacing_;
    bool redraw_pending_ = false;  // resized or toggled since the last draw
    std::deque<Queued> input_;     // the player's input, waiting to be taken in
    uint16_t buttons_ = 0;         // the buttons held, as the driver reports them
    ShownPicture shown_;           // what the window shows and where the next picture differs
    std::array<uint32_t, kScreenWidth * kScreenHeight> argb_{};  // the picture to show
    double wait_carry_ms_ = 0.0;  // fraction of a millisecond not yet counted by a key wait
};

}  // namespace

std::unique_ptr<Host> make_window_host(const WindowOptions& options, std::string& error) {
    auto host = std::make_unique<WindowHost>(options);
    std::string reason;
    if (!host->open(reason)) {
        error = "cannot open a window (" + reason + "); run with --headless";
        return nullptr;
    }
    return host;
}

}  // namespace pc
