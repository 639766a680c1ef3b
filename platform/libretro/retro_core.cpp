// The libretro entry points: the frontend loads the core, hands it a recording as content (or
// none), calls retro_run once a frame and saves and loads states. Each frame's input is polled
// here and handed to the program's session; the picture it leaves is handed back, or the last
// one repeated when none was shown. A state is the frames' input from the start: loading one
// runs a new session through it, as fast as the program runs headless.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

#include "platform/libretro/core_session.h"
#include "platform/libretro/libretro_abi.h"
#include "platform/machine/input_event.h"
#include "platform/screen_size.h"

namespace pc {
namespace {

// A state's fixed size: its header, then the frames packed. At about 5 bytes a frame while
// the mouse moves and next to nothing while it rests, 4 MiB hold 4 hours of a mouse never
// still, and more the more it rests (docs/HOSTS.md); past them a save is refused, with one line
// in the frontend's log, and play goes on.
constexpr size_t kStateBytes = 4 << 20;
constexpr char kStateMagic[8] = {'Z', 'F', 'D', 'K', 'S', 'T', 'A', '1'};
constexpr size_t kStateHeader = 8 + 3 * 8;  // magic, content fingerprint, frames, packed bytes

constexpr int kSampleRate = 48000;
constexpr int kSamplesPerFrame = kSampleRate / kFramesPerSecond;
// How long the console's last words (the credits) stay up before the core asks to close.
constexpr unsigned kEndFrames = 4 * kFramesPerSecond;

retro_environment_t g_environment = nullptr;
retro_video_refresh_t g_video = nullptr;
retro_audio_sample_batch_t g_audio = nullptr;
retro_input_poll_t g_poll = nullptr;
retro_input_state_t g_input = nullptr;
retro_log_printf_t g_log = nullptr;

std::unique_ptr<CoreContent> g_content;
std::unique_ptr<CoreSession> g_session;
bool g_keep_hashes = false;
bool g_can_dupe = false;
bool g_said_full = false;
unsigned g_end_frames = 0;  // frames shown since the program ended
std::string g_save_dir;
const std::array<uint32_t, kScreenWidth * kScreenHeight> g_black{};
const std::array<int16_t, 2 * kSamplesPerFrame> g_silence{};

std::mutex g_keys_mutex;
std::vector<KeyPress> g_keys;  // the keyboard's events since the last frame

void log_line(RetroLogLevel level, const std::string& line) {
    if (g_log != nullptr) {
        g_log(level, "%s\n", line.c_str());
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void on_keyboard(bool down, unsigned keycode, uint32_t character, uint16_t mods) {
    std::lock_guard<std::mutex> lock(g_keys_mutex);
    g_keys.push_back(KeyPress{down, static_cast<uint16_t>(keycode), character, mods});
}

int16_t clamp16(int value) {
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

FrameInput poll_frame() {
    g_poll();
    FrameInput f;
    const auto mouse = [](unsigned id) { return g_input(0, kDeviceMouse, 0, id); };
    f.mouse_dx = mouse(kMouseX);
    f.mouse_dy = mouse(kMouseY);
    f.mouse_buttons = static_cast<uint8_t>((mouse(kMouseLeft) != 0 ? 1 : 0) |
                                           (mouse(kMouseRight) != 0 ? 2 : 0) |
                                           (mouse(kMouseMiddle) != 0 ? 4 : 0));
    f.touching = g_input(0, kDevicePointer, 0, kPointerPressed) != 0;
    if (f.touching) {
        f.touch_x = g_input(0, kDevicePointer, 0, kPointerX);
        f.touch_y = g_input(0, kDevicePointer, 0, kPointerY);
    }
    for (unsigned id = 0; id < 16; ++id) {
        if (g_input(0, kDeviceJoypad, 0, id) != 0) {
            f.pad_buttons = static_cast<uint16_t>(f.pad_buttons | (1U << id));
        }
    }
    f.stick_x = clamp16(g_input(0, kDeviceAnalog, kAnalogLeft, kAnalogX));
    f.stick_y = clamp16(g_input(0, kDeviceAnalog, kAnalogLeft, kAnalogY));
    std::lock_guard<std::mutex> lock(g_keys_mutex);
    f.keys.swap(g_keys);
    return f;
}

uint64_t fingerprint(const char* data, size_t size) {
    uint64_t h = 14695981039346656037ULL;  // FNV-1a
    for (size_t i = 0; i < size; ++i) {
        h = (h ^ static_cast<uint8_t>(data[i])) * 1099511628211ULL;
    }
    return h;
}

// The session played so far, kept where the frontend keeps saves, for the native build's
// --input or for loading as content again.
void keep_recording() {
    if (g_session == nullptr || g_save_dir.empty() || g_session->recording().empty()) {
        return;
    }
    char stamp[32];
    const std::time_t t = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string path = g_save_dir + "/zfdk-" + stamp + ".input";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        const std::string& r = g_session->recording();
        const bool ok = std::fwrite(r.data(), 1, r.size(), f) == r.size();
        if (std::fclose(f) == 0 && ok) {
            log_line(kLogInfo, "zfdk: the session is recorded in " + path);
            return;
        }
    }
    log_line(kLogWarn, "zfdk: cannot write " + path);
}

void new_session(std::vector<FrameInput> replay = {}, FrameLog log = {}) {
    g_session.reset();
    g_end_frames = 0;
    g_said_full = false;
    g_session = std::make_unique<CoreSession>(g_content.get(), std::move(replay), std::move(log),
                                              g_keep_hashes);
    g_session->catch_up();
}

// After the program's end: its last words over a black picture, then the frontend may close.
void show_end() {
    if (g_end_frames == 0) {
        std::string text = g_session->console();
        std::replace(text.begin(), text.end(), '\n', ' ');
        const auto first = text.find_first_not_of(' ');
        text = first == std::string::npos ? "" : text.substr(first);
        if (!text.empty()) {
            retro_message message{text.c_str(), kEndFrames};
            g_environment(kEnvSetMessage, &message);
        }
        keep_recording();
    }
    if (++g_end_frames == kEndFrames) {
        g_environment(kEnvShutdown, nullptr);
    }
}

void put(uint8_t* at, uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

uint64_t get(const uint8_t* at) {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        value |= static_cast<uint64_t>(at[i]) << (8 * i);
    }
    return value;
}

}  // namespace
}  // namespace pc

using namespace pc;

// Only the entry points leave the library (everything else is hidden at compile time).
#ifdef _WIN32
#define CORE_API extern "C" __declspec(dllexport)
#else
#define CORE_API extern "C" __attribute__((visibility("default")))
#endif

CORE_API unsigned retro_api_version() {
    return kRetroApiVersion;
}

CORE_API void retro_set_environment(retro_environment_t environment) {
    g_environment = environment;
    bool no_game = true;
    environment(kEnvSetSupportNoGame, &no_game);
}

CORE_API void retro_set_video_refresh(retro_video_refresh_t video) {
    g_video = video;
}

CORE_API void retro_set_audio_sample(retro_audio_sample_t) {}

CORE_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t audio) {
    g_audio = audio;
}

CORE_API void retro_set_input_poll(retro_input_poll_t poll) {
    g_poll = poll;
}

CORE_API void retro_set_input_state(retro_input_state_t input) {
    g_input = input;
}

CORE_API void retro_init() {
    retro_log_callback log{};
    g_log = g_environment != nullptr && g_environment(kEnvGetLogInterface, &log) ? log.log
                                                                                 : nullptr;
}

CORE_API void retro_deinit() {
    g_session.reset();
    g_content.reset();
}

CORE_API void retro_get_system_info(retro_system_info* info) {
    std::memset(info, 0, sizeof *info);
    info->library_name = core_program().info.title != nullptr ? core_program().info.title
                                                              : core_program().info.name;
    info->library_version = ZFDK_VERSION;
    info->valid_extensions = "input";
    info->need_fullpath = false;
    info->block_extract = false;
}

CORE_API void retro_get_system_av_info(retro_system_av_info* info) {
    std::memset(info, 0, sizeof *info);
    info->geometry.base_width = kScreenWidth;
    info->geometry.base_height = kScreenHeight;
    info->geometry.max_width = kScreenWidth;
    info->geometry.max_height = kScreenHeight;
    info->geometry.aspect_ratio = 4.0f / 3.0f;  // as a VGA monitor showed 320 x 200
    info->timing.fps = kFramesPerSecond;
    info->timing.sample_rate = kSampleRate;
}

CORE_API void retro_set_controller_port_device(unsigned, unsigned) {}

CORE_API bool retro_load_game(const retro_game_info* game) {
    unsigned format = kPixelFormatXrgb8888;
    if (!g_environment(kEnvSetPixelFormat, &format)) {
        log_line(kLogError, "zfdk: the frontend cannot show 32-bit pictures");
        return false;
    }
    g_can_dupe = false;
    g_environment(kEnvGetCanDupe, &g_can_dupe);
    retro_keyboard_callback keyboard{on_keyboard};
    g_environment(kEnvSetKeyboardCallback, &keyboard);
    static const retro_input_descriptor kDescriptors[] = {
        {0, kDeviceJoypad, 0, kJoypadB, "Shoot (left button)"},
        {0, kDeviceJoypad, 0, kJoypadR2, "Shoot (left button)"},
        {0, kDeviceJoypad, 0, kJoypadA, "Key (Space)"},
        {0, kDeviceJoypad, 0, kJoypadStart, "Key (Space)"},
        {0, kDeviceJoypad, 0, kJoypadUp, "Aim up"},
        {0, kDeviceJoypad, 0, kJoypadDown, "Aim down"},
        {0, kDeviceJoypad, 0, kJoypadLeft, "Aim left"},
        {0, kDeviceJoypad, 0, kJoypadRight, "Aim right"},
        {0, kDeviceAnalog, kAnalogLeft, kAnalogX, "Aim"},
        {0, kDeviceAnalog, kAnalogLeft, kAnalogY, "Aim"},
        {0, 0, 0, 0, nullptr},
    };
    g_environment(kEnvSetInputDescriptors, const_cast<retro_input_descriptor*>(kDescriptors));
    const char* save_dir = nullptr;
    g_save_dir = g_environment(kEnvGetSaveDirectory, &save_dir) && save_dir != nullptr
                     ? save_dir
                     : "";
    g_content.reset();
    if (game != nullptr && game->data != nullptr) {
        auto content = std::make_unique<CoreContent>();
        content->name = game->path != nullptr ? game->path : "content";
        const std::string text(static_cast<const char*>(game->data), game->size);
        std::string error;
        if (!parse_input_text(text, content->name, content->events, error)) {
            log_line(kLogError, error);
            return false;
        }
        content->fingerprint = fingerprint(text.data(), text.size());
        g_content = std::move(content);
    }
    new_session();
    return true;
}

CORE_API bool retro_load_game_special(unsigned, const retro_game_info*, size_t) {
    return false;
}

CORE_API void retro_unload_game() {
    if (g_session != nullptr && !g_session->ended()) {
        keep_recording();
    }
    g_session.reset();
    g_content.reset();
}

CORE_API void retro_reset() {
    if (!g_session->ended()) {
        keep_recording();
    }
    new_session();
}

CORE_API void retro_run() {
    FrameInput input = poll_frame();
    if (!g_session->ended()) {
        g_session->run_frame(std::move(input));
    }
    CorePicture& picture = g_session->picture();
    if (g_session->ended()) {
        show_end();
    }
    if (picture.fresh || !g_can_dupe) {
        const bool shown = picture.shown && picture.argb != nullptr;
        g_video(shown ? picture.argb : g_black.data(), kScreenWidth, kScreenHeight,
                kScreenWidth * sizeof(uint32_t));
        picture.fresh = false;
    } else {
        g_video(nullptr, kScreenWidth, kScreenHeight, kScreenWidth * sizeof(uint32_t));
    }
    if (g_audio != nullptr) {
        g_audio(g_silence.data(), kSamplesPerFrame);
    }
}

CORE_API size_t retro_serialize_size() {
    return kStateBytes;
}

CORE_API bool retro_serialize(void* data, size_t size) {
    const std::string packed = g_session->log().packed();
    if (size < kStateBytes || kStateHeader + packed.size() > kStateBytes) {
        if (!g_said_full) {
            log_line(kLogWarn, "zfdk: the session is too long for a save state");
            g_said_full = true;
        }
        return false;
    }
    auto* out = static_cast<uint8_t*>(data);
    std::memcpy(out, kStateMagic, sizeof kStateMagic);
    put(out + 8, g_content != nullptr ? g_content->fingerprint : 0);
    put(out + 16, g_session->log().frames());
    put(out + 24, packed.size());
    std::memcpy(out + kStateHeader, packed.data(), packed.size());
    std::memset(out + kStateHeader + packed.size(), 0, size - kStateHeader - packed.size());
    return true;
}

CORE_API bool retro_unserialize(const void* data, size_t size) {
    const auto* in = static_cast<const uint8_t*>(data);
    if (size < kStateHeader || std::memcmp(in, kStateMagic, sizeof kStateMagic) != 0) {
        log_line(kLogError, "zfdk: not a state of this core");
        return false;
    }
    const uint64_t content = g_content != nullptr ? g_content->fingerprint : 0;
    if (get(in + 8) != content) {
        log_line(kLogError, "zfdk: the state was saved with other content");
        return false;
    }
    const uint64_t frames = get(in + 16);
    const uint64_t bytes = get(in + 24);
    if (bytes > size - kStateHeader) {
        log_line(kLogError, "zfdk: the state is cut short");
        return false;
    }
    std::string packed(reinterpret_cast<const char*>(in + kStateHeader), bytes);
    std::vector<FrameInput> replay;
    if (!unpack_frames(packed, replay) || replay.size() != frames) {
        log_line(kLogError, "zfdk: the state does not read");
        return false;
    }
    FrameInput last = replay.empty() ? FrameInput{} : replay.back();
    new_session(std::move(replay), FrameLog(std::move(packed), frames, std::move(last)));
    return true;
}

CORE_API void retro_cheat_reset() {}

CORE_API void retro_cheat_set(unsigned, bool, const char*) {}

CORE_API unsigned retro_get_region() {
    return 0;  // NTSC: 60 frames a second
}

CORE_API void* retro_get_memory_data(unsigned) {
    return nullptr;
}

CORE_API size_t retro_get_memory_size(unsigned) {
    return 0;
}

// For the tests' own frontend: keep a --frame-hashes line per picture from the next session on,
// and read them.
CORE_API void zfdk_core_keep_frame_hashes(bool keep) {
    g_keep_hashes = keep;
}

CORE_API const char* zfdk_core_frame_hashes() {
    return g_session != nullptr ? g_session->frame_hashes().c_str() : "";
}

// The session's input so far as an input file.
CORE_API const char* zfdk_core_recording() {
    return g_session != nullptr ? g_session->recording().c_str() : "";
}
