/*
 * Loads a libretro core from a shared library and drives it in-process the way a real frontend
 * would. The constructor resolves the entry points, registers the static callbacks and starts the
 * core; load, run and unload then take it through a session. Callbacks reach their object through
 * one global pointer, so cores are driven one at a time on one thread. Input goes in with each
 * run, and the picture that comes back is kept as tightly packed 32-bit pixels for hashing.
 */
#include "support/retro_frontend.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstring>

namespace zfdk_test {
namespace {

// The frontend whose core runs now (a core calls back without context).
RetroFrontend* g_current = nullptr;

// The libretro structures the frontend fills or reads, laid out as the API documents them.
struct GameInfo {
    const char* path;
    const void* data;
    size_t size;
    const char* meta;
};
struct KeyboardCallback {
    void (*callback)(bool, unsigned, uint32_t, uint16_t);
};

constexpr unsigned kEnvGetCanDupe = 3;
constexpr unsigned kEnvShutdown = 7;
constexpr unsigned kEnvSetPixelFormat = 10;
constexpr unsigned kEnvSetKeyboardCallback = 12;
constexpr unsigned kEnvSetSupportNoGame = 18;
constexpr unsigned kPixelFormatXrgb8888 = 1;
constexpr unsigned kDeviceJoypad = 1;
constexpr unsigned kDeviceMouse = 2;

#ifdef _WIN32
void* open_library(const std::string& path, std::string& error) {
    HMODULE library = LoadLibraryA(path.c_str());
    if (library == nullptr) {
        error = path + ": cannot load (error " + std::to_string(GetLastError()) + ")";
    }
    return reinterpret_cast<void*>(library);
}
void* find_symbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
void close_library(void* library) {
    FreeLibrary(static_cast<HMODULE>(library));
}
#else
void* open_library(const std::string& path, std::string& error) {
    // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of a later call;
    // RTLD_LOCAL keeps the core's symbols from resolving references in libraries loaded
    // afterwards.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        error = dlerror();
    }
    return library;
}
void* find_symbol(void* library, const char* name) {
    return dlsym(library, name);
}
void close_library(void* library) {
    dlclose(library);
}
#endif

}  // namespace

// Looks up one export and casts it to the member's own function type, which the lookup cannot
// check. A missing name leaves the pointer null, and only the first one is reported because error_
// is not overwritten.
template <typename F>
void RetroFrontend::find(F& to, const char* name) {
    void* symbol = library_ != nullptr ? find_symbol(library_, name) : nullptr;
    if (symbol == nullptr && error_.empty()) {
        error_ = std::string("no ") + name + " in the core";
    }
    to = reinterpret_cast<F>(symbol);
}

RetroFrontend::RetroFrontend(const std::string& path) {
    library_ = open_library(path, error_);
    if (library_ == nullptr) {
        return;
    }
    find(init_, "retro_init");
    find(deinit_, "retro_deinit");
    find(set_environment_, "retro_set_environment");
    find(set_video_, "retro_set_video_refresh");
    find(set_audio_batch_, "retro_set_audio_sample_batch");
    find(set_poll_, "retro_set_input_poll");
    find(set_input_, "retro_set_input_state");
    find(load_game_, "retro_load_game");
    find(unload_game_, "retro_unload_game");
    find(run_, "retro_run");
    find(serialize_size_, "retro_serialize_size");
    find(serialize_, "retro_serialize");
    find(unserialize_, "retro_unserialize");
    find(keep_hashes_, "zfdk_core_keep_frame_hashes");
    find(frame_hashes_, "zfdk_core_frame_hashes");
    find(recording_, "zfdk_core_recording");
    if (!ok()) {
        return;
    }
    // Must precede the registrations: a core may call the environment callback from within
    // retro_set_environment, and that callback dereferences g_current.
    g_current = this;
    set_environment_(environment);
    set_video_(video);
    set_audio_batch_(audio);
    set_poll_(poll);
    set_input_(input_state);
    init_();
}

// The game is unloaded before the core is shut down, and the library is closed last because the
// function pointers lead into its code.
RetroFrontend::~RetroFrontend() {
    if (library_ == nullptr) {
        return;
    }
    if (ok()) {
        g_current = this;
        unload();
        deinit_();
    }
    close_library(library_);
    g_current = nullptr;
}

void RetroFrontend::keep_frame_hashes() {
    keep_hashes_(true);
}

bool RetroFrontend::load(const std::string* content) {
    g_current = this;
    // The content is handed over from memory under a fixed name. This structure lives only for the
    // call; null content starts the core without a game.
    GameInfo info{"session.input", nullptr, 0, nullptr};
    if (content != nullptr) {
        info.data = content->data();
        info.size = content->size();
    }
    loaded_ = load_game_(content != nullptr ? &info : nullptr);
    return loaded_;
}

void RetroFrontend::unload() {
    if (loaded_) {
        g_current = this;
        unload_game_();
        loaded_ = false;
    }
}

void RetroFrontend::run(const RetroInput& input) {
    g_current = this;
    input_ = input;
    // Each key is pressed and released before the frame runs, so the core gets both events ahead
    // of retro_run, in list order. Keys are dropped if the core registered no keyboard callback.
    for (const auto& [code, character] : input.keys) {
        if (keyboard_ != nullptr) {
            keyboard_(true, code, character, 0);
            keyboard_(false, code, 0, 0);
        }
    }
    run_();
}

// Returns an empty vector when the core refuses to serialize.
std::vector<uint8_t> RetroFrontend::save() {
    std::vector<uint8_t> state(serialize_size_());
    if (!serialize_(state.data(), state.size())) {
        state.clear();
    }
    return state;
}

bool RetroFrontend::restore(const std::vector<uint8_t>& state) {
    g_current = this;
    return unserialize_(state.data(), state.size());
}

// Uses the FNV-1a constants but folds in a whole pixel per step instead of a byte, so the results
// differ from a bytewise FNV-1a. Width and height do not enter the hash.
uint64_t RetroFrontend::picture_hash() const {
    uint64_t h = 14695981039346656037ULL;
    for (uint32_t p : picture_) {
        h = (h ^ p) * 1099511628211ULL;
    }
    return h;
}

std::string RetroFrontend::frame_hashes() const {
    return frame_hashes_();
}

std::string RetroFrontend::recording() const {
    return recording_();
}

bool RetroFrontend::environment(unsigned cmd, void* data) {
    RetroFrontend& f = *g_current;
    switch (cmd) {
        case kEnvGetCanDupe:
            *static_cast<bool*>(data) = true;
            return true;
        case kEnvShutdown:
            f.shutdown_ = true;
            return true;
        case kEnvSetPixelFormat:
            // Other formats are refused because video copies four bytes per pixel.
            return *static_cast<const unsigned*>(data) == kPixelFormatXrgb8888;
        case kEnvSetKeyboardCallback:
            f.keyboard_ = static_cast<const KeyboardCallback*>(data)->callback;
            return true;
        case kEnvSetSupportNoGame:
            return true;
        default:
            return false;
    }
}

void RetroFrontend::video(const void* data, unsigned width, unsigned height, size_t pitch) {
    RetroFrontend& f = *g_current;
    if (data == nullptr) {
        return;  // the last picture again
    }
    f.width_ = width;
    f.height_ = height;
    f.picture_.resize(size_t{width} * height);
    for (unsigned y = 0; y < height; ++y) {
        // Pitch counts bytes and may include padding, which is dropped here. With width 320 and
        // pitch 1536, row 2 is read from byte 3072 and stored from pixel 640.
        std::memcpy(&f.picture_[size_t{y} * width], static_cast<const uint8_t*>(data) + y * pitch,
                    width * sizeof(uint32_t));
    }
    ++f.new_pictures_;
}

size_t RetroFrontend::audio(const int16_t*, size_t frames) {
    // Claims every frame as consumed, so the core has no remainder to send again; the samples are
    // discarded.
    return frames;
}

void RetroFrontend::poll() {}

int16_t RetroFrontend::input_state(unsigned port, unsigned device, unsigned, unsigned id) {
    const RetroInput& in = g_current->input_;
    if (port != 0) {
        return 0;
    }
    if (device == kDeviceMouse) {
        switch (id) {
            case 0: return static_cast<int16_t>(in.mouse_dx);
            case 1: return static_cast<int16_t>(in.mouse_dy);
            case 2: return (in.mouse_buttons & 1) != 0;
            case 3: return (in.mouse_buttons & 2) != 0;
            default: return 0;
        }
    }
    if (device == kDeviceJoypad) {
        // One bit per button id: pad_buttons of 8 reports id 3 as pressed and the others as
        // released.
        return ((in.pad_buttons >> id) & 1U) != 0;
    }
    return 0;
}

}  // namespace zfdk_test
