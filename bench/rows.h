// The three groups of rows; main registers them all before the run.
#pragma once

namespace bench {

// <row>/ours, <row>/sdl2_gfx and <row>/allegro4 for every primitive, on the same shapes.
void register_primitive_rows();
// frame/ours (one frame of the game without its 50 ms wait) and replay/ours.
void register_game_rows();
// present/ours (video bytes to 32-bit pixels) and present/memcpy (the plain copy).
void register_present_rows();

}  // namespace bench
