// ask: line input on the zfdk library. Asks for a name with scanu (Backspace erases, Enter
// or Escape ends), greets on the screen, waits for a key and says goodbye on the console.
#include <zfdk/graphic.h>
#include <zfdk/program.h>
#include <zfdk/schrift.h>
#include <zfdk/zepnw.h>

namespace {

constexpr int16_t kMaxName = 20;

int ask_main() {
    opengraph(19);
    button_zep(0, 0, 319, 199, 8, 7, 0);
    printu(40, 60, 35, 0, "What is your name?");
    char name[kMaxName + 1] = {};
    scanu(name, 40, 80, kMaxName, 120, 0);

    printu(40, 110, 35, 0, "Hello,");
    printu(72, 110, 214, 0, name);
    printu(40, 190, 25, 0, "any key");
    if (pc::getch() == 0) {
        pc::getch();  // an extended key brings its scan code as a second code
    }
    text();
    pc::console_write("Goodbye, ");
    pc::console_write(name);
    pc::console_write(".\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return pc::run_program(
        argc, argv, {.name = "ask", .summary = "asks for a name and greets", .version = "0.1.0"},
        ask_main);
}
