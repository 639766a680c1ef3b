// Window, renderer and the two-stage scaling. A renderer without render targets shows the
// picture with nearest neighbour straight into the letterbox instead. Where the renderer would
// be SDL's software one or an OpenGL emulated on the processor, the same scaling is done by
// SoftwareScaler into an X11 shared-memory image of our own, or elsewhere into the window's
// own surface.
#include "platform/sdl2/sdl_screen.h"

#include <algorithm>
#include <string>

#ifdef ZFDK_X11
#include "platform/x11/x11_guard.h"
#endif

namespace pc {
namespace {

// Makes the sharp texture fit the current picture area; null when targets are not available.
void update_sharp_texture(Screen& s, const ViewRect& rect) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(s.renderer, &info) != 0 ||
        (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) {
        return;
    }
    const int k = sharp_factor(rect, info.max_texture_width, info.max_texture_height);
    if (s.sharp != nullptr && k == s.sharp_k) {
        return;
    }
    if (s.sharp != nullptr) {
        SDL_DestroyTexture(s.sharp);
    }
    s.sharp = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                kScreenWidth * k, kScreenHeight * k);
    s.sharp_k = k;
    if (s.sharp != nullptr) {
        SDL_SetTextureScaleMode(s.sharp, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(s.sharp, SDL_BLENDMODE_NONE);
    }
}

SDL_Window* create_window(const WindowOptions& options, const ViewRect& size, Uint32 flags) {
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
    if (window == nullptr) {
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kScreenWidth, picture_view_height(options.aspect));
    if (options.icon != nullptr) {
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(options.icon), options.icon_size, options.icon_size, 32,
            options.icon_size * 4, SDL_PIXELFORMAT_ARGB8888);
        if (icon != nullptr) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
    }
    return window;
}

// True when the renderer draws on the processor: SDL's software renderer, or OpenGL whose
// driver names itself a software rasterizer.
bool renders_in_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        return true;
    }
    const std::string name = info.name != nullptr ? info.name : "";
    if (name.rfind("opengl", 0) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get_string != nullptr ? get_string(kGlRenderer) : nullptr;
    const std::string gl = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    for (const char* soft : {"llvmpipe", "softpipe", "Software", "swrast"}) {
        if (gl.find(soft) != std::string::npos) {
            return true;
        }
    }
    return false;
}

SDL_Surface* window_surface(const Screen& s) {
    return SDL_GetWindowSurface(s.window);
}

// Black outside the picture's place `r` in a 32-bit image of w x h.
void fill_bars(uint32_t* pixels, int pitch, int w, int h, const ViewRect& r) {
    auto* base = reinterpret_cast<uint8_t*>(pixels);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * pitch);
        if (y < r.y || y >= r.y + r.h) {
            std::fill(row, row + w, 0xFF000000u);
        } else {
            std::fill(row, row + r.x, 0xFF000000u);
            std::fill(row + r.x + r.w, row + w, 0xFF000000u);
        }
    }
}

#ifdef ZFDK_X11
// False when the image cannot be had; the window's surface serves from then on.
bool draw_in_x11_image(Screen& s, const PictureChanges* changes) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(s.window, &w, &h);
    bool fresh = false;
    if (!s.x11->prepare(w, h, fresh)) {
        return false;
    }
    const ViewRect r = letterbox(w, h, s.aspect);
    const bool same_place = r.x == s.drawn_rect.x && r.y == s.drawn_rect.y &&
                            r.w == s.drawn_rect.w && r.h == s.drawn_rect.h;
    if (changes != nullptr && !fresh && same_place) {
        s.scaler.draw_changes(s.argb, r, s.x11->pixels(), s.x11->pitch(), *changes,
                              s.updated);
        s.x11->show(s.updated);
        return true;
    }
    s.drawn_rect = r;
    fill_bars(s.x11->pixels(), s.x11->pitch(), w, h, r);
    s.scaler.draw(s.argb, r, s.x11->pixels(), s.x11->pitch());
    s.updated.assign(1, ViewRect{0, 0, w, h});
    s.x11->show(s.updated);
    return true;
}
#endif

void draw_in_software(Screen& s, const PictureChanges* changes) {
#ifdef ZFDK_X11
    if (s.x11 != nullptr) {
        if (draw_in_x11_image(s, changes)) {
            return;
        }
        s.x11.reset();
        s.drawn_surface = nullptr;
        changes = nullptr;
    }
#endif
    SDL_Surface* surface = window_surface(s);
    if (surface == nullptr) {
        return;
    }
    const ViewRect r = letterbox(surface->w, surface->h, s.aspect);
    const SDL_PixelFormat* f = surface->format;
    const bool direct = f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u &&
                        f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
    if (SDL_MUSTLOCK(surface)) {
        SDL_LockSurface(surface);
    }
    const bool same_place = r.x == s.drawn_rect.x && r.y == s.drawn_rect.y &&
                            r.w == s.drawn_rect.w && r.h == s.drawn_rect.h;
    if (direct && changes != nullptr && surface == s.drawn_surface && same_place) {
        // The surface still holds the last draw: redraw and hand on only what changed.
        s.scaler.draw_changes(s.argb, r, static_cast<uint32_t*>(surface->pixels),
                              surface->pitch, *changes, s.updated);
        if (SDL_MUSTLOCK(surface)) {
            SDL_UnlockSurface(surface);
        }
        s.update_rects.clear();
        for (const ViewRect& u : s.updated) {
            s.update_rects.push_back(SDL_Rect{u.x, u.y, u.w, u.h});
        }
        if (!s.update_rects.empty()) {
            SDL_UpdateWindowSurfaceRects(s.window, s.update_rects.data(),
                                         static_cast<int>(s.update_rects.size()));
        }
        return;
    }
    s.drawn_surface = direct ? surface : nullptr;
    s.drawn_rect = r;
    if (direct) {
        s.scaler.draw(s.argb, r, static_cast<uint32_t*>(surface->pixels), surface->pitch);
    } else {
        s.staging.assign(static_cast<size_t>(surface->w) * surface->h, 0xFF000000u);
        s.scaler.draw(s.argb, r, s.staging.data(), surface->w * 4);
        SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_ARGB8888, s.staging.data(),
                          surface->w * 4, f->format, surface->pixels, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    if (direct) {
        // The black bars around the letterbox.
        const Uint32 black = SDL_MapRGB(f, 0, 0, 0);
        const SDL_Rect bars[4] = {{0, 0, surface->w, r.y},
                                  {0, r.y + r.h, surface->w, surface->h - r.y - r.h},
                                  {0, r.y, r.x, r.h},
                                  {r.x + r.w, r.y, surface->w - r.x - r.w, r.h}};
        SDL_FillRects(surface, bars, 4, black);
    }
    SDL_UpdateWindowSurface(s.window);
}

// The CRT look on a graphics card: the processor draws the picture's place in the look, as
// every window that scales on the processor does, into a texture of that size copied 1:1.
// False when no such texture can be had.
bool draw_crt_texture(Screen& s, const PictureChanges* changes) {
    const ViewRect r = screen_picture_rect(s);
    if (r.w <= 0 || r.h <= 0) {
        return true;
    }
    int w = 0;
    int h = 0;
    if (s.crt != nullptr) {
        SDL_QueryTexture(s.crt, nullptr, nullptr, &w, &h);
    }
    const bool fresh = s.crt == nullptr || w != r.w || h != r.h;
    if (fresh) {
        if (s.crt != nullptr) {
            SDL_DestroyTexture(s.crt);
        }
        s.crt = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STREAMING, r.w, r.h);
        if (s.crt == nullptr) {
            return false;
        }
        SDL_SetTextureBlendMode(s.crt, SDL_BLENDMODE_NONE);
        s.crt_pixels.assign(static_cast<size_t>(r.w) * r.h, 0xFF000000u);
    }
    const ViewRect place{0, 0, r.w, r.h};
    uint32_t* pixels = s.crt_pixels.data();
    if (changes == nullptr || fresh) {
        s.scaler.draw(s.argb, place, pixels, r.w * 4);
        SDL_UpdateTexture(s.crt, nullptr, pixels, r.w * 4);
    } else {
        s.scaler.draw_changes(s.argb, place, pixels, r.w * 4, *changes, s.updated);
        if (s.updated.empty()) {
            return true;
        }
        // The box around the rectangles redrawn goes up to the texture.
        int left = r.w, top = r.h, right = 0, bottom = 0;
        for (const ViewRect& u : s.updated) {
            left = std::min(left, u.x);
            top = std::min(top, u.y);
            right = std::max(right, u.x + u.w);
            bottom = std::max(bottom, u.y + u.h);
        }
        const SDL_Rect box{left, top, right - left, bottom - top};
        SDL_UpdateTexture(s.crt, &box, pixels + static_cast<size_t>(top) * r.w + left, r.w * 4);
    }
    const SDL_Rect dest{r.x, r.y, r.w, r.h};
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.crt, nullptr, &dest);
    SDL_RenderPresent(s.renderer);
    return true;
}

}  // namespace

bool open_screen(Screen& s, const WindowOptions& options, std::string& error) {
    s.aspect = options.aspect;
    s.look = options.look;
    s.scaler.set_look(options.look);
    int scale = options.scale > 0 ? options.scale : 2;
    if (SDL_Rect usable{}; SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = chosen_scale(options.scale, usable.w, usable.h, options.aspect);
    }
    const ViewRect size = window_size(scale, options.aspect);
    // On a high-density display the picture is drawn in the display's own pixels (the
    // renderer's output size), so every picture pixel is a block of whole device pixels.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    s.window = create_window(options, size, flags);
    if (s.window != nullptr) {
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_TARGETTEXTURE);
        if (s.renderer == nullptr) {
            s.renderer = SDL_CreateRenderer(s.window, -1, 0);
        }
    }
    if (s.renderer != nullptr && renders_in_software(s.renderer)) {
        // A fresh window with no rendering context, so that its plain surface can be used;
        // SDL must not put that surface on a renderer of its own either.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_DestroyRenderer(s.renderer);
        SDL_DestroyWindow(s.window);
        s.renderer = nullptr;
        s.window = create_window(options, size, flags);
        if (s.window == nullptr) {
            error = SDL_GetError();
            return false;
        }
        s.software = true;
#ifdef ZFDK_X11
        s.x11 = X11Image::open(s.window);
#endif
        return true;
    }
    if (s.renderer != nullptr) {
        s.picture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    }
    if (s.picture == nullptr) {
        error = SDL_GetError();
        close_screen(s);
        return false;
    }
    SDL_SetTextureScaleMode(s.picture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(s.picture, SDL_BLENDMODE_NONE);
    return true;
}

void close_screen(Screen& s) {
#ifdef ZFDK_X11
    s.x11.reset();
#endif
    if (s.sharp != nullptr) {
        SDL_DestroyTexture(s.sharp);
    }
    if (s.crt != nullptr) {
        SDL_DestroyTexture(s.crt);
    }
    if (s.picture != nullptr) {
        SDL_DestroyTexture(s.picture);
    }
    if (s.renderer != nullptr) {
        SDL_DestroyRenderer(s.renderer);
    }
    if (s.window != nullptr) {
        SDL_DestroyWindow(s.window);
    }
    s.sharp = nullptr;
    s.crt = nullptr;
    s.picture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
    s.sharp_k = 0;
}

void show_screen(Screen& s, bool shown) {
#ifdef ZFDK_X11
    // SDL's show and hide wait for the server's word that it is done.
    if (!call_while_displayed(shown ? SDL_ShowWindow : SDL_HideWindow, s.window)) {
        return;
    }
#else
    (shown ? SDL_ShowWindow : SDL_HideWindow)(s.window);
#endif
    if (shown) {
        SDL_RaiseWindow(s.window);
    }
}

void draw_screen(Screen& s, const PictureChanges* changes) {
    if (s.software) {
        draw_in_software(s, changes);
        return;
    }
    if (s.look == Look::Crt) {
        if (draw_crt_texture(s, changes)) {
            return;
        }
        s.look = Look::Sharp;  // no texture that large: the sharp look, drawn in full
        changes = nullptr;
    }
    if (changes == nullptr) {
        SDL_UpdateTexture(s.picture, nullptr, s.argb, kScreenWidth * sizeof(uint32_t));
    } else {
        // Only the box around the changed stretches goes up to the texture.
        int left = kScreenWidth;
        int right = -1;
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < kScreenHeight; ++y) {
            for_each_run((*changes)[static_cast<size_t>(y)], [&](const ChangedColumns& c) {
                left = std::min(left, c.first);
                right = std::max(right, c.last);
                top = top < 0 ? y : top;
                bottom = y;
            });
        }
        if (right < 0) {
            return;
        }
        const SDL_Rect box{left, top, right - left + 1, bottom - top + 1};
        SDL_UpdateTexture(s.picture, &box, s.argb + top * kScreenWidth + left,
                          kScreenWidth * sizeof(uint32_t));
    }
    const ViewRect r = screen_picture_rect(s);
    const SDL_Rect dest{r.x, r.y, r.w, r.h};
    update_sharp_texture(s, r);
    SDL_Texture* source = s.picture;
    if (s.sharp != nullptr && SDL_SetRenderTarget(s.renderer, s.sharp) == 0) {
        SDL_RenderCopy(s.renderer, s.picture, nullptr, nullptr);
        SDL_SetRenderTarget(s.renderer, nullptr);
        source = s.sharp;
    }
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, source, nullptr, &dest);
    SDL_RenderPresent(s.renderer);
}

bool window_room(Screen& s, ViewRect& inside) {
    const int display = std::max(SDL_GetWindowDisplayIndex(s.window), 0);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || s.unmanaged_full ||
        (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        return false;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(s.window, &top, &left, &bottom, &right);
    inside = ViewRect{usable.x + left, usable.y + top, usable.w - left - right,
                      usable.h - top - bottom};
    return true;
}

void resize_window(Screen& s, const ViewRect& size, const ViewRect& inside) {
    SDL_SetWindowSize(s.window, size.w, size.h);
    // Centred with its frame, and never with the frame's top left off the usable area.
    SDL_SetWindowPosition(s.window, inside.x + std::max(0, (inside.w - size.w) / 2),
                          inside.y + std::max(0, (inside.h - size.h) / 2));
}

void toggle_fullscreen(Screen& s, bool managed) {
    if (managed) {
        const bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // With nobody to honour a fullscreen request the window is resized over the whole display
    // itself, so that its size and the picture laid out for it agree.
    if (s.unmanaged_full) {
        SDL_SetWindowSize(s.window, s.windowed.w, s.windowed.h);
        SDL_SetWindowPosition(s.window, s.windowed.x, s.windowed.y);
        s.unmanaged_full = false;
        return;
    }
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(s.window), 0), &display) != 0) {
        return;
    }
    SDL_GetWindowPosition(s.window, &s.windowed.x, &s.windowed.y);
    SDL_GetWindowSize(s.window, &s.windowed.w, &s.windowed.h);
    SDL_SetWindowPosition(s.window, display.x, display.y);
    SDL_SetWindowSize(s.window, display.w, display.h);
    s.unmanaged_full = true;
}

ViewRect screen_picture_rect(const Screen& s) {
    int w = 0;
    int h = 0;
#ifdef ZFDK_X11
    const bool x11_image = s.x11 != nullptr;
#else
    const bool x11_image = false;
#endif
    if (s.software && x11_image) {
        SDL_GetWindowSizeInPixels(s.window, &w, &h);
    } else if (s.software) {
        SDL_Surface* surface = window_surface(s);
        w = surface != nullptr ? surface->w : 0;
        h = surface != nullptr ? surface->h : 0;
    } else {
        SDL_GetRendererOutputSize(s.renderer, &w, &h);
    }
    return letterbox(w, h, s.aspect);
}

double screen_pixels_per_point(const Screen& s) {
    int window_w = 0;
    int window_h = 0;
    int out_w = 0;
    int out_h = 0;
    SDL_GetWindowSize(s.window, &window_w, &window_h);
    if (s.software) {
        SDL_GetWindowSizeInPixels(s.window, &out_w, &out_h);
    } else {
        SDL_GetRendererOutputSize(s.renderer, &out_w, &out_h);
    }
    return window_w > 0 ? static_cast<double>(out_w) / window_w : 1.0;
}

}  // namespace pc
