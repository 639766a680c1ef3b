// Window, renderer and the two-stage scaling. A renderer without render targets shows the
// picture with nearest neighbour straight into the letterbox instead.
#include "platform/sdl2/sdl_screen.h"

namespace pc {
namespace {

constexpr const char* kTitle = "ZFDK";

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

}  // namespace

bool open_screen(Screen& s, const WindowOptions& options, std::string& error) {
    s.aspect = options.aspect;
    int scale = options.scale;
    SDL_Rect usable{};
    if (scale <= 0) {
        scale = SDL_GetDisplayUsableBounds(0, &usable) == 0
                    ? fit_scale(usable.w, usable.h, options.aspect)
                    : 2;
    }
    const ViewRect size = window_size(scale, options.aspect);
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    s.window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                                size.h, flags);
    if (s.window != nullptr) {
        SDL_SetWindowMinimumSize(s.window, kScreenWidth, picture_view_height(options.aspect));
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_TARGETTEXTURE);
        if (s.renderer == nullptr) {
            s.renderer = SDL_CreateRenderer(s.window, -1, 0);
        }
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
    if (s.sharp != nullptr) {
        SDL_DestroyTexture(s.sharp);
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
    s.picture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
    s.sharp_k = 0;
}

void show_screen(Screen& s, bool shown) {
    if (shown) {
        SDL_ShowWindow(s.window);
        SDL_RaiseWindow(s.window);
    } else {
        SDL_HideWindow(s.window);
    }
}

void draw_screen(Screen& s) {
    SDL_UpdateTexture(s.picture, nullptr, s.argb.data(), kScreenWidth * sizeof(uint32_t));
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

void toggle_fullscreen(Screen& s) {
    const bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

ViewRect screen_picture_rect(const Screen& s) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    return letterbox(w, h, s.aspect);
}

double screen_pixels_per_point(const Screen& s) {
    int window_w = 0;
    int window_h = 0;
    int out_w = 0;
    int out_h = 0;
    SDL_GetWindowSize(s.window, &window_w, &window_h);
    SDL_GetRendererOutputSize(s.renderer, &out_w, &out_h);
    return window_w > 0 ? static_cast<double>(out_w) / window_w : 1.0;
}

}  // namespace pc
