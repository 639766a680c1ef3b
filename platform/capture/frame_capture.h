// Capture of every picture the program shows (at each delay and key wait): numbered indexed
// PNG files in a folder, and one animated GIF. Both are set up before the program runs, so
// a folder or file that cannot be written stops it before anything happens.
#pragma once

#include <string>

namespace pc {

// Writes every shown picture as DIR/000001.png, 000002.png, ...; creates DIR if needed.
bool capture_frames_to(const std::string& dir, std::string& error);
// Collects every shown picture into an animated GIF at `path`.
bool capture_gif_to(const std::string& path, std::string& error);
// Ends the capture: the GIF gets its last picture and its name. False with a reason when a
// picture could not be written.
bool finish_capture(std::string& error);

}  // namespace pc
