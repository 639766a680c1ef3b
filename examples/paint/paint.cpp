// paint: a little paint program on the zfdk library. The mouse cursor shows where the brush
// is; holding the left button draws, a click on the colour bar at the top picks the brush
// colour, and any key ends with the picture fading to black.
#include <zfdk/graphic.h>
#include <zfdk/mouse.h>
#include <zfdk/program.h>
#include <zfdk/schrift.h>
#include <zfdk/zepnw.h>

namespace {

constexpr int16_t kBarBottom = 11;  // rows 0 ... 11 hold the colour bar
constexpr int16_t kBoxWidth = 20;   // sixteen boxes of 20 columns
constexpr uint16_t kBarColours[16] = {15, 40, 42, 44, 47, 50, 52, 54,
                                      32, 34, 36, 38, 6,  13, 28, 24};

void draw_colour_bar() {
    for (int16_t i = 0; i < 16; ++i) {
        const auto x = static_cast<int16_t>(i * kBoxWidth);
        button_zep(x, 0, static_cast<int16_t>(x + kBoxWidth - 1), kBarBottom, 31, 20,
                   kBarColours[i]);
    }
}

int paint_main() {
    opengraph(19);
    savepal();  // the fade at the end runs from this palette to black
    draw_colour_bar();
    printu(4, 192, 25, 0, "left button: draw   top bar: colour   any key: end");

    // The driver counts in 640 columns on the 320-column screen; getmouse halves x.
    mouse_start(640, 200);
    mouse_bereich(0, 0, 639, 199);
    mouse_ein();

    uint16_t colour = kBarColours[0];
    bool drawing = false;
    int16_t last_x = 0;
    int16_t last_y = 0;
    while (pc::kbhit() == 0) {
        getmouse();
        const auto x = static_cast<int16_t>(mouse.x);
        const auto y = static_cast<int16_t>(mouse.y);
        if ((mouse.ta & 1) == 0) {
            drawing = false;
        } else if (y <= kBarBottom) {
            colour = kBarColours[x / kBoxWidth];
            drawing = false;
        } else {
            // The cursor is hidden while drawing, so it never saves or restores brush pixels.
            mouse_aus();
            if (drawing) {
                line(last_x, last_y, x, y, colour);
            } else {
                punkt(x, y, colour);
            }
            mouse_ein();
            drawing = true;
            last_x = x;
            last_y = y;
        }
        pc::delay(10);
    }
    if (pc::getch() == 0) {
        pc::getch();  // an extended key brings its scan code as a second code
    }
    mouse_aus();
    Fade_Out();
    text();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return pc::run_program(argc, argv, {"paint", "a little paint program"}, paint_main);
}
