// A small libretro frontend of the tests' own: loads a core with dlopen (LoadLibrary on
// Windows), hands it each frame's
// input (mouse motion and buttons, keys through the callback the core registered), runs its
// frames and keeps the pictures it hands back, and saves and loads its states.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zfdk_test {

// One frame of input, as a frontend polls it.
struct RetroInput {
    int mouse_dx = 0;
    int mouse_dy = 0;
    int mouse_buttons = 0;  // 1 left, 2 right
    unsigned pad_buttons = 0;  // bit per RetroPad id
    // Keys pressed this frame: the frontend's key code and the character it types.
    std::vector<std::pair<unsigned, uint32_t>> keys;
};

class RetroFrontend {
public:
    // Opens the core at `path`; ok() tells whether it and all its entry points were found.
    explicit RetroFrontend(const std::string& path);
    ~RetroFrontend();
    RetroFrontend(const RetroFrontend&) = delete;
    RetroFrontend& operator=(const RetroFrontend&) = delete;

    bool ok() const {
        return error_.empty();
    }
    const std::string& error() const {
        return error_;
    }

    // Keeps --frame-hashes lines in the core from the next load on.
    void keep_frame_hashes();
    // Loads with `content` (the text of a recording) or, when null, no content.
    bool load(const std::string* content);
    void unload();
    // One frame with `input`.
    void run(const RetroInput& input = {});
    std::vector<uint8_t> save();
    bool restore(const std::vector<uint8_t>& state);

    // The picture shown after the last frame (XRGB8888, 320 x 200), and its fingerprint.
    const std::vector<uint32_t>& picture() const {
        return picture_;
    }
    uint64_t picture_hash() const;
    // Frames whose picture was new (not a repeat).
    int new_pictures() const {
        return new_pictures_;
    }
    std::string frame_hashes() const;
    std::string recording() const;
    bool shutdown_asked() const {
        return shutdown_;
    }
    unsigned width() const {
        return width_;
    }
    unsigned height() const {
        return height_;
    }

private:
    template <typename F>
    void find(F& to, const char* name);

    static bool environment(unsigned cmd, void* data);
    static void video(const void* data, unsigned width, unsigned height, size_t pitch);
    static size_t audio(const int16_t* data, size_t frames);
    static void poll();
    static int16_t input_state(unsigned port, unsigned device, unsigned index, unsigned id);

    void* library_ = nullptr;
    std::string error_;
    RetroInput input_;
    std::vector<uint32_t> picture_;
    unsigned width_ = 0;
    unsigned height_ = 0;
    int new_pictures_ = 0;
    bool shutdown_ = false;
    bool loaded_ = false;
    void (*keyboard_)(bool, unsigned, uint32_t, uint16_t) = nullptr;

    // The core's entry points.
    void (*init_)() = nullptr;
    void (*deinit_)() = nullptr;
    void (*set_environment_)(bool (*)(unsigned, void*)) = nullptr;
    void (*set_video_)(void (*)(const void*, unsigned, unsigned, size_t)) = nullptr;
    void (*set_audio_batch_)(size_t (*)(const int16_t*, size_t)) = nullptr;
    void (*set_poll_)(void (*)()) = nullptr;
    void (*set_input_)(int16_t (*)(unsigned, unsigned, unsigned, unsigned)) = nullptr;
    bool (*load_game_)(const void*) = nullptr;
    void (*unload_game_)() = nullptr;
    void (*run_)() = nullptr;
    size_t (*serialize_size_)() = nullptr;
    bool (*serialize_)(void*, size_t) = nullptr;
    bool (*unserialize_)(const void*, size_t) = nullptr;
    void (*keep_hashes_)(bool) = nullptr;
    const char* (*frame_hashes_)() = nullptr;
    const char* (*recording_)() = nullptr;
};

// The core of this build.
inline std::string core_path() {
    return std::string(ZFDK_BUILD_DIR) + "/libretro/zfdk_libretro.so";
}

}  // namespace zfdk_test
