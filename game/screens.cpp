// Title, result and credits screens. Texts go through printu and printi on background 0,
// blanking through button_zep, key waits through the console's getch; the credits are
// written as they stand (they hold no format directives).
#include "game/screens.h"

#include "game/state.h"
#include "platform/pc.h"
#include "schrift/schrift.h"
#include "zepnw/zepnw.h"

namespace zfdk {

void title_screen() {
    button_zep(0, 0, 319, 199, 8, 7, 0);
    printu(100, 20, 214, 0, "Zap  Flim  Dorrbax  Kuvane");
    printu(140, 190, 25, 0, "Leertaste");
    pc::getch();
    button_zep(0, 0, 320, 200, 0, 0, 0);
}

void result_screen() {
    button_zep(0, 0, 320, 200, 0, 0, 0);
    printu(120, 100, 35, 0, "Punkte:");
    printu(120, 120, 35, 0, "getroffen:     von: ");
    printi(170, 100, 120, 0, punkte);
    printi(170, 120, 120, 0, personget);
    printi(220, 120, 120, 0, person);
    printu(140, 190, 25, 0, "Leertaste");
    pc::getch();  // takes the key that ended the frame loop
    pc::getch();  // holds the result screen until one more key
}

void credits() {
    pc::console_write("\n\n Programmiert von");
    pc::console_write("\n\n das zfdk-Team und seine Mitwirkenden (zfdk-Projekt).   (2026) \n\n");
}

}  // namespace zfdk
