// The runtime's generator behind rand() and random(n). Its state lives for the whole run;
// only tests set it again.
#include "game/runtime_random.h"

namespace zfdk {
namespace {

uint32_t g_state = 1;

}  // namespace

int rand() {
    g_state = g_state * 22695477u + 1u;
    return static_cast<int>((g_state >> 16) & 32767u);
}

int random(int n) {
    return static_cast<int>(static_cast<int32_t>(rand()) * static_cast<int32_t>(n) / 32768);
}

void reset_random(uint32_t state) {
    g_state = state;
}

}  // namespace zfdk
