// Prints where the game's first figure can be hit after N moves, as "X Y" in picture pixels,
// for the scripts that play a session in a window; fails when it cannot be hit then.
//   zfdk-first-hit-point N
#include <cstdio>
#include <cstdlib>

#include "support/first_figure.h"

int main(int argc, char** argv) {
    char* end = nullptr;
    const long moves = argc == 2 ? std::strtol(argv[1], &end, 10) : -1;
    if (argc != 2 || *end != '\0' || moves < 0 || moves > 1000) {
        std::fprintf(stderr, "usage: zfdk-first-hit-point MOVES (0 ... 1000)\n");
        return 2;
    }
    const auto point = zfdk_test::first_figure_hit_point(static_cast<int>(moves));
    if (!point) {
        std::fprintf(stderr, "zfdk-first-hit-point: the first figure is gone after %ld moves\n",
                     moves);
        return 1;
    }
    std::printf("%d %d\n", point->first, point->second);
    return 0;
}
