// The part of the libretro API the core uses, written from its published documentation: a plain
// C ABI of entry points the frontend calls, callbacks it hands over, and the numbers of its
// environment calls, devices and keys.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

constexpr unsigned kRetroApiVersion = 1;

// Environment calls (retro_environment_t's `cmd`).
constexpr unsigned kEnvGetCanDupe = 3;              // bool*: a null frame repeats the last one
constexpr unsigned kEnvSetMessage = 6;              // const retro_message*
constexpr unsigned kEnvShutdown = 7;                // the program ended: the frontend may close
constexpr unsigned kEnvSetPixelFormat = 10;         // const unsigned*
constexpr unsigned kEnvSetInputDescriptors = 11;    // const retro_input_descriptor[]
constexpr unsigned kEnvSetKeyboardCallback = 12;    // const retro_keyboard_callback*
constexpr unsigned kEnvSetSupportNoGame = 18;       // const bool*
constexpr unsigned kEnvGetLogInterface = 27;        // retro_log_callback*
constexpr unsigned kEnvGetSaveDirectory = 31;       // const char**

constexpr unsigned kPixelFormatXrgb8888 = 1;

// Devices and their inputs.
constexpr unsigned kDeviceJoypad = 1;
constexpr unsigned kDeviceMouse = 2;
constexpr unsigned kDeviceAnalog = 5;
constexpr unsigned kDevicePointer = 6;

constexpr unsigned kJoypadB = 0;  // south
constexpr unsigned kJoypadY = 1;  // west
constexpr unsigned kJoypadSelect = 2;
constexpr unsigned kJoypadStart = 3;
constexpr unsigned kJoypadUp = 4;
constexpr unsigned kJoypadDown = 5;
constexpr unsigned kJoypadLeft = 6;
constexpr unsigned kJoypadRight = 7;
constexpr unsigned kJoypadA = 8;  // east
constexpr unsigned kJoypadX = 9;  // north
constexpr unsigned kJoypadR2 = 13;

constexpr unsigned kAnalogLeft = 0;
constexpr unsigned kAnalogX = 0;
constexpr unsigned kAnalogY = 1;

constexpr unsigned kMouseX = 0;  // motion since the last poll
constexpr unsigned kMouseY = 1;
constexpr unsigned kMouseLeft = 2;
constexpr unsigned kMouseRight = 3;
constexpr unsigned kMouseMiddle = 6;

constexpr unsigned kPointerX = 0;  // -0x7fff left ... 0x7fff right of the picture
constexpr unsigned kPointerY = 1;
constexpr unsigned kPointerPressed = 2;

// Key modifiers of the keyboard callback.
constexpr uint16_t kKeyModShift = 0x01;
constexpr uint16_t kKeyModCtrl = 0x02;
constexpr uint16_t kKeyModAlt = 0x04;
constexpr uint16_t kKeyModNumLock = 0x10;

enum RetroLogLevel { kLogDebug = 0, kLogInfo, kLogWarn, kLogError };

struct retro_system_info {
    const char* library_name;
    const char* library_version;
    const char* valid_extensions;  // separated by '|'
    bool need_fullpath;            // false: the content is handed over in memory
    bool block_extract;
};

struct retro_game_geometry {
    unsigned base_width;
    unsigned base_height;
    unsigned max_width;
    unsigned max_height;
    float aspect_ratio;
};

struct retro_system_timing {
    double fps;
    double sample_rate;
};

struct retro_system_av_info {
    retro_game_geometry geometry;
    retro_system_timing timing;
};

struct retro_game_info {
    const char* path;
    const void* data;
    size_t size;
    const char* meta;
};

struct retro_message {
    const char* msg;
    unsigned frames;
};

struct retro_input_descriptor {
    unsigned port;
    unsigned device;
    unsigned index;
    unsigned id;
    const char* description;
};

typedef void (*retro_keyboard_event_t)(bool down, unsigned keycode, uint32_t character,
                                       uint16_t key_modifiers);
struct retro_keyboard_callback {
    retro_keyboard_event_t callback;
};

typedef void (*retro_log_printf_t)(RetroLogLevel level, const char* format, ...);
struct retro_log_callback {
    retro_log_printf_t log;
};

typedef bool (*retro_environment_t)(unsigned cmd, void* data);
typedef void (*retro_video_refresh_t)(const void* data, unsigned width, unsigned height,
                                      size_t pitch);
typedef void (*retro_audio_sample_t)(int16_t left, int16_t right);
typedef size_t (*retro_audio_sample_batch_t)(const int16_t* data, size_t frames);
typedef void (*retro_input_poll_t)();
typedef int16_t (*retro_input_state_t)(unsigned port, unsigned device, unsigned index,
                                       unsigned id);

}  // extern "C"

// The frontend's key codes (retro_keyboard_event_t's keycode) the core reads.
namespace retrok {
constexpr unsigned kBackspace = 8;
constexpr unsigned kTab = 9;
constexpr unsigned kReturn = 13;
constexpr unsigned kPause = 19;
constexpr unsigned kEscape = 27;
constexpr unsigned kA = 97;  // ... kZ = 122, the letters in order
constexpr unsigned kZ = 122;
constexpr unsigned kDelete = 127;
constexpr unsigned kKeypad0 = 256;  // ... 265, the digits in order
constexpr unsigned kKeypadPeriod = 266;
constexpr unsigned kKeypadEnter = 271;
constexpr unsigned kUp = 273;
constexpr unsigned kDown = 274;
constexpr unsigned kRight = 275;
constexpr unsigned kLeft = 276;
constexpr unsigned kInsert = 277;
constexpr unsigned kHome = 278;
constexpr unsigned kEnd = 279;
constexpr unsigned kPageUp = 280;
constexpr unsigned kPageDown = 281;
constexpr unsigned kF1 = 282;  // ... kF12 = 293, in order
constexpr unsigned kF12 = 293;
constexpr unsigned kPrint = 316;
constexpr unsigned kBreak = 318;
}  // namespace retrok
