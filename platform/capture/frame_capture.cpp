// Show listeners that store the pictures. The pictures are video memory through the colour
// registers, exactly as zfdk-draw writes them; the driver's cursor is not part of them.
#include "platform/capture/frame_capture.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/capture/gif_file.h"
#include "platform/capture/png_file.h"
#include "platform/machine/machine.h"

namespace pc {
namespace {

// The show listener uses this pointer without a test, so it must stay set for as long as pictures
// are shown; finish_capture gives it up.
std::unique_ptr<GifRecorder> g_gif;
std::string g_frame_error;  // first failure while writing frames

}  // namespace

bool capture_frames_to(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // An existing folder is no error for create_directories, so ec is tested rather than its
    // return value.
    if (ec || !std::filesystem::is_directory(dir)) {
        error = dir + ": cannot create the frames folder: " +
                (ec ? ec.message() : std::string("not a folder"));
        return false;
    }
    // The number sits behind a shared pointer because a lambda's captures are const when it runs,
    // and because copies of the listener must go on with one count. It is raised before use, so
    // the first name is 000001.
    auto count = std::make_shared<unsigned>(0);
    add_show_listener([dir, count](const Machine& m) {
        char name[32];
        std::snprintf(name, sizeof name, "/%06u.png", ++*count);
        std::string error;
        // A listener has nobody to return a failure to, so the first one waits in g_frame_error
        // for finish_capture; later pictures are still tried.
        if (!write_indexed_png(dir + name, m.video.data(), kScreenWidth, kScreenHeight, m.dac,
                               error) &&
            g_frame_error.empty()) {
            g_frame_error = error;
        }
    });
    return true;
}

bool capture_gif_to(const std::string& path, std::string& error) {
    g_gif = std::make_unique<GifRecorder>();
    if (!g_gif->open(path, error)) {
        g_gif.reset();
        return false;
    }
    add_show_listener([](const Machine& m) {
        Picture picture;
        std::copy_n(m.video.begin(), picture.size(), picture.begin());
        g_gif->add(picture, m.dac, m.clock_ms);
    });
    return true;
}

bool finish_capture(std::string& error) {
    bool ok = true;
    if (!g_frame_error.empty()) {
        error = g_frame_error;
        ok = false;
    }
    if (g_gif) {
        std::string gif_error;
        // finish stands before the test of ok, so the GIF is completed even after a PNG failure,
        // whose message then wins.
        if (!g_gif->finish(machine().clock_ms, gif_error) && ok) {
            error = gif_error;
            ok = false;
        }
        g_gif.reset();
    }
    return ok;
}

}  // namespace pc
