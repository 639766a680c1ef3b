// The Win32 API's window under the window core, for the Windows build: one window whose client
// area is a 32-bit DIB the processor draws the frame into (platform/view/cpu_frame.h, as SDL's
// window does without a graphics card), blitted where it changed. Messages go to the core as they
// arrive, so every wait can sleep in MsgWaitForMultipleObjects without spinning.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/view/cpu_frame.h"
#include "platform/view/window_core.h"
#include "platform/win32/key_map.h"
#include "platform/win32/xinput_pad.h"

namespace pc {
namespace {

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

class Win32Window final : public WindowSystem {
public:
    Win32Window(WindowCore& core, const WindowOptions& options) : options_(options), core_(core) {}
    ~Win32Window() override {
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

    // False with one line in `error` when no window can be had.
    bool open(std::string& error) {
        ::timeBeginPeriod(1);  // waits wake within a millisecond, as a frame's pacing needs
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &Win32Window::procedure;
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
        frame_.set_look(options_.look);
        // Hidden at the smallest size; the core sizes and places it before it is shown.
        const ViewRect size = window_size(1, options_.aspect);
        RECT r{0, 0, size.w, size.h};
        ::AdjustWindowRect(&r, kStyle, FALSE);
        window_ = ::CreateWindowExA(0, kClassName, options_.title.c_str(), kStyle, CW_USEDEFAULT,
                                    CW_USEDEFAULT, r.right - r.left, r.bottom - r.top, nullptr,
                                    nullptr, wc.hInstance, this);
        if (window_ == nullptr) {
            error = "cannot open a window (CreateWindowEx failed with error " +
                    std::to_string(::GetLastError()) + "); run with --headless";
            return false;
        }
        g_window = window_;
        ::SetConsoleCtrlHandler(on_console_break, TRUE);
        return true;
    }

    // Handles every message waiting, after waiting up to `timeout_ms` for the first.
    void pump(int timeout_ms) override {
        if (timeout_ms > 0) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(timeout_ms),
                                        QS_ALLINPUT);
        }
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != 0) {
            if (msg.message == WM_QUIT) {
                request_quit();
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        core_.on_pad(pad_.read());
    }

    // Windows waits count whole milliseconds; the last fraction is slept exactly.
    void wait_until(PaceClock::time_point until) override {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - PaceClock::now())
                              .count();
        if (left < 1) {
            std::this_thread::sleep_until(until);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
        }
    }

    void show(bool shown) override {
        ::ShowWindow(window_, shown ? SW_SHOW : SW_HIDE);
        if (shown) {
            ::SetForegroundWindow(window_);
        }
    }

    // Draws everything, or only what depends on `changes`, and shows it.
    void draw(const uint32_t* argb, const PictureChanges* changes) override {
        const FrameImage image{frame_pixels_, frame_w_, frame_h_, frame_w_ * 4};
        const std::vector<ViewRect>& written = frame_.draw(argb, changes, image, picture_rect());
        if (written.empty()) {
            return;
        }
        ::GdiFlush();
        HDC dc = ::GetDC(window_);
        for (const ViewRect& u : written) {
            ::BitBlt(dc, u.x, u.y, u.w, u.h, frame_dc_, u.x, u.y, SRCCOPY);
        }
        ::ReleaseDC(window_, dc);
    }

    // Between a framed window and a borderless one over the whole monitor.
    void toggle_fullscreen() override {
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
    }

    ViewRect picture_rect() const override {
        return letterbox(frame_w_, frame_h_, options_.aspect);
    }

    void show_pointer(bool shown) override {
        pointer_shown_ = shown;
        POINT p;
        if (::GetCursorPos(&p) != 0 && ::WindowFromPoint(p) == window_) {
            ::SetCursor(cursor());
        }
    }

    bool warp_pointer(int x, int y) override {
        POINT p;
        if (::GetForegroundWindow() != window_ || ::GetCursorPos(&p) == 0 ||
            ::WindowFromPoint(p) != window_) {
            return false;
        }
        POINT to{x, y};
        ::ClientToScreen(window_, &to);
        ::SetCursorPos(to.x, to.y);
        return true;
    }

    // The work area of the window's monitor less the frame, in real pixels: the program
    // declares itself aware of each monitor's density, so Windows stretches nothing and the
    // core picks a whole-number scale that fills the pixels there are.
    bool place(const std::function<ViewRect(const ViewRect& room)>& place_in) override {
        if (fullscreen_) {
            return false;
        }
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        RECT work{0, 0, 1024, 768};
        if (::GetMonitorInfoA(::MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &mi) != 0) {
            work = mi.rcWork;
        }
        RECT frame{0, 0, 0, 0};
        adjust_for_dpi(frame);
        const ViewRect at =
            place_in(ViewRect{work.left - frame.left, work.top - frame.top,
                              (work.right - work.left) - (frame.right - frame.left),
                              (work.bottom - work.top) - (frame.bottom - frame.top)});
        RECT r{at.x, at.y, at.x + at.w, at.y + at.h};
        adjust_for_dpi(r);
        ::SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOOWNERZORDER);
        return true;
    }

private:
    static constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;

    // The frame around `r` at the window's own density (Windows 10 and later; before, the
    // system's).
    void adjust_for_dpi(RECT& r) const {
        using ForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
        using DpiOf = UINT(WINAPI*)(HWND);
        static const HMODULE user = ::GetModuleHandleA("user32.dll");
        static const auto for_dpi = reinterpret_cast<ForDpi>(
            reinterpret_cast<void*>(::GetProcAddress(user, "AdjustWindowRectExForDpi")));
        static const auto dpi_of = reinterpret_cast<DpiOf>(
            reinterpret_cast<void*>(::GetProcAddress(user, "GetDpiForWindow")));
        if (for_dpi != nullptr && dpi_of != nullptr) {
            for_dpi(&r, kStyle, FALSE, 0, dpi_of(window_));
        } else {
            ::AdjustWindowRect(&r, kStyle, FALSE);
        }
    }

    static LRESULT CALLBACK procedure(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_NCCREATE) {
            const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
            ::SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
            static_cast<Win32Window*>(cs->lpCreateParams)->window_ = w;
        }
        auto* self = reinterpret_cast<Win32Window*>(::GetWindowLongPtrA(w, GWLP_USERDATA));
        if (self == nullptr) {
            return ::DefWindowProcA(w, msg, wp, lp);
        }
        return self->handle(w, msg, wp, lp);
    }

    HCURSOR cursor() const {
        return pointer_shown_ ? ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW))
                              : nullptr;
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
            case WM_DPICHANGED:
                // On a monitor of another density the window gets the scale that fits there,
                // not the rectangle Windows proposes (which keeps the old size in inches).
                core_.on_placement_changed();
                return 0;
            case WM_SETCURSOR:
                if (LOWORD(lp) == HTCLIENT) {
                    ::SetCursor(cursor());
                    return TRUE;
                }
                break;
            case WM_MOUSEMOVE:
                core_.on_pointer(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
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
                if (core_.on_key(key_of_virtual(static_cast<uint32_t>(wp), (lp & (1 << 24)) != 0),
                                 current_mods(), (lp & (1 << 30)) != 0)) {
                    return 0;
                }
                break;  // the system's own (Alt+F4 closes through WM_CLOSE)
            case WM_KEYUP:
            case WM_SYSKEYUP:
                if (wp == VK_SNAPSHOT) {
                    // Windows itself sends Print Screen only as a release.
                    core_.on_key(Key::PrintScreen, current_mods(), false);
                    return 0;
                }
                break;
            case WM_CHAR:
                // What the layout typed; its control characters (Ctrl+letter, Enter) came as
                // key presses already, and the core takes them for no text.
                core_.on_text(utf8_of(static_cast<wchar_t>(wp)).c_str());
                return 0;
            case WM_SYSCHAR:
                return 0;  // no menu to open, no beep for Alt with a letter
            default:
                break;
        }
        return ::DefWindowProcA(w, msg, wp, lp);
    }

    void button(UINT msg) {
        uint16_t bit = 1;
        if (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP) {
            bit = 2;
        } else if (msg == WM_MBUTTONDOWN || msg == WM_MBUTTONUP) {
            bit = 4;
        }
        // A pen's or a finger's tap (the mouse messages Windows makes of them carry this
        // signature) may be shorter than a frame: it is held until read.
        constexpr LPARAM kPenOrTouchMask = static_cast<LPARAM>(0xFFFFFF00);
        constexpr LPARAM kPenOrTouch = static_cast<LPARAM>(0xFF515700);
        const bool tap = (::GetMessageExtraInfo() & kPenOrTouchMask) == kPenOrTouch;
        core_.on_button(bit,
                        msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN,
                        tap);
        // A button held keeps the pointer reported when it leaves the window.
        if (core_.buttons() != 0) {
            ::SetCapture(window_);
        } else {
            ::ReleaseCapture();
        }
    }

    // A black frame of the client area's size; the next draw fills it in full.
    void resize_frame(int w, int h) {
        if (w == frame_w_ && h == frame_h_) {
            return;
        }
        release_frame();
        frame_w_ = w;
        frame_h_ = h;
        core_.on_redraw();
        frame_.forget();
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
        std::memset(frame_pixels_, 0, static_cast<size_t>(w) * h * 4);  // black until drawn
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

    WindowOptions options_;
    WindowCore& core_;
    XInputPad pad_;
    HWND window_ = nullptr;
    HICON icon_ = nullptr;
    bool fullscreen_ = false;
    bool pointer_shown_ = true;
    WINDOWPLACEMENT placement_{};  // the framed window's place while fullscreen
    // The client area's pixels, the picture scaled into its letterbox with black bars around.
    HDC frame_dc_ = nullptr;
    HBITMAP frame_bitmap_ = nullptr;
    HGDIOBJ old_bitmap_ = nullptr;
    uint32_t* frame_pixels_ = nullptr;
    int frame_w_ = 0;
    int frame_h_ = 0;
    CpuFrame frame_;  // what the processor draws into those pixels
};

}  // namespace

std::unique_ptr<WindowSystem> open_window_system(const WindowOptions& options, WindowCore& core,
                                                 std::string& error) {
    auto window = std::make_unique<Win32Window>(core, options);
    return window->open(error) ? std::move(window) : nullptr;
}

}  // namespace pc
