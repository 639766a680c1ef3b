// The still screens around the game: the title with its key wait, the result screen with
// its two key waits, and the credits text written on the console after the return to text
// mode.
#pragma once

namespace zfdk {

// Title panel, title and prompt; waits for any key and blanks the screen.
void title_screen();
// Score, hits and launches; two key waits (the first takes the key that ended the game).
void result_screen();
// The two credits texts on the console.
void credits();

}  // namespace zfdk
