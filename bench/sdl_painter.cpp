// SDL2_gfx as a painter: an 8-bit SDL surface holding the default palette, drawn through a
// software renderer (SDL2_gfx draws only through renderers). No video subsystem is needed.
// Every call maps its RGBA colour to a register of the surface's palette, as SDL does for
// 8-bit targets; the renderer is flushed after each list so all pixels are really written.
#include <SDL.h>
#include <SDL2_gfxPrimitives.h>

#include <array>

#include "painter.h"

namespace bench {
namespace {

SDL_Surface* g_surface = nullptr;
SDL_Renderer* g_renderer = nullptr;

// Register k as SDL2_gfx's colour word: 0xAABBGGRR on a little-endian machine.
uint32_t colour(uint8_t k) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (int i = 0; i < 256; ++i) {
            uint8_t r = 0;
            uint8_t g = 0;
            uint8_t b = 0;
            default_rgb(static_cast<uint8_t>(i), r, g, b);
            t[i] = 0xFF000000u | (uint32_t{b} << 16) | (uint32_t{g} << 8) | r;
        }
        return t;
    }();
    return table[k];
}

void open() {
    if (g_surface == nullptr) {
        g_surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 8, SDL_PIXELFORMAT_INDEX8);
        std::array<SDL_Color, 256> colours{};
        for (int i = 0; i < 256; ++i) {
            default_rgb(static_cast<uint8_t>(i), colours[i].r, colours[i].g, colours[i].b);
            colours[i].a = 255;
        }
        SDL_SetPaletteColors(g_surface->format->palette, colours.data(), 0, 256);
        g_renderer = SDL_CreateSoftwareRenderer(g_surface);
    }
    SDL_FillRect(g_surface, nullptr, 0);
}

void points(const std::vector<Point>& list) {
    for (const Point& p : list) {
        pixelColor(g_renderer, p.x, p.y, colour(p.c));
    }
    SDL_RenderFlush(g_renderer);
}

void lines(const std::vector<Segment>& list) {
    for (const Segment& l : list) {
        lineColor(g_renderer, l.x1, l.y1, l.x2, l.y2, colour(l.c));
    }
    SDL_RenderFlush(g_renderer);
}

void triangles(const std::vector<Triangle>& list) {
    for (const Triangle& t : list) {
        filledTrigonColor(g_renderer, t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, colour(t.c));
    }
    SDL_RenderFlush(g_renderer);
}

void circles(const std::vector<Circle>& list) {
    for (const Circle& c : list) {
        circleColor(g_renderer, c.x, c.y, c.r, colour(c.c));
    }
    SDL_RenderFlush(g_renderer);
}

void arcs(const std::vector<Circle>& list) {
    for (const Circle& c : list) {
        arcColor(g_renderer, c.x, c.y, c.r, 0, 180, colour(c.c));
    }
    SDL_RenderFlush(g_renderer);
}

void panels(const std::vector<Box>& list) {
    for (const Box& b : list) {
        boxColor(g_renderer, b.x, b.y, b.ex, b.ey, colour(b.c));
    }
    SDL_RenderFlush(g_renderer);
}

void texts(const std::vector<Text>& list) {
    for (const Text& t : list) {
        stringColor(g_renderer, t.x, t.y, t.s, colour(t.c));
    }
    SDL_RenderFlush(g_renderer);
}

void clear() {
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    SDL_RenderFlush(g_renderer);
}

void palette(const std::vector<uint8_t>& rgb) {
    // On a cache line, as ours and Allegro's, so that no library's rate depends on where the
    // linker puts its table.
    alignas(64) static const std::array<SDL_Color, 250> table = [&rgb] {
        std::array<SDL_Color, 250> t{};
        for (size_t k = 0; k < t.size(); ++k) {
            t[k] = {static_cast<uint8_t>(rgb[3 * k] << 2),
                    static_cast<uint8_t>(rgb[3 * k + 1] << 2),
                    static_cast<uint8_t>(rgb[3 * k + 2] << 2), 255};
        }
        return t;
    }();
    SDL_SetPaletteColors(g_surface->format->palette, table.data(), 0, 250);
}

uint8_t pixel(int x, int y) {
    return static_cast<const uint8_t*>(g_surface->pixels)[y * g_surface->pitch + x];
}

}  // namespace

const Painter& sdl2_gfx() {
    static const Painter p{"sdl2_gfx", open,   points, lines, triangles, circles,
                           arcs,       panels, texts,  clear, palette,   pixel};
    return p;
}

}  // namespace bench
