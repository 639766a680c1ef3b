// Presenting: the 64 000 video bytes through the 256 colour registers into the window's 32-bit
// picture (what the window backend does every frame), against a plain copy of a picture of the
// same 256 000 bytes, the limit any conversion is measured against.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/picture.h"
#include "platform/pc.h"
#include "rows.h"

namespace bench {
namespace {

void present_ours(benchmark::State& state) {
    pc::reset_machine();
    pc::bios_set_mode(pc::kGraphicsMode);
    pc::Machine& m = pc::machine();
    for (size_t k = 0; k < pc::kScreenBytes; ++k) {
        m.video[k] = static_cast<uint8_t>(k * 7 + k / 320);
    }
    std::array<uint32_t, 256> argb{};
    std::vector<uint32_t> picture(pc::kScreenBytes);
    for (auto _ : state) {
        pc::palette_argb(m.dac, argb);
        pc::indices_to_argb(m.video.data(), argb, picture.data(), pc::kScreenBytes);
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void present_memcpy(benchmark::State& state) {
    std::vector<uint32_t> from(pc::kScreenBytes, 0xFF102030u);
    std::vector<uint32_t> picture(pc::kScreenBytes);
    for (auto _ : state) {
        std::memcpy(picture.data(), from.data(), picture.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

void register_present_rows() {
    benchmark::RegisterBenchmark("present/ours", present_ours);
    benchmark::RegisterBenchmark("present/memcpy", present_memcpy);
}

}  // namespace bench
