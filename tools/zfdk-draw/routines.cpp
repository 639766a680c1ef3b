// The table of drawing, panel, text and palette routines of the library that zfdk-draw knows.
// Every number reaches the routine as a 16-bit value (printi's number as an int); an unsigned
// parameter gets the same low 16 bits, so -1 passed as a colour is 65535 and stores 255, as it
// would in a program.
#include "routines.h"

#include <iterator>

#include "graphic/graphic.h"
#include "schrift/schrift.h"
#include "zepnw/zepnw.h"

namespace {

// Conversion to an unsigned type is modulo 65536, so only the sign is lost: the script reader
// holds an 'n' argument to -32768 ... 32767, and a script reaches 40000 by writing -25536.
uint16_t u(const Arg& arg) {
    return static_cast<uint16_t>(arg.number);
}

// A routine's value as the line it prints.
std::string value(int number) {
    // The line feed is part of what a caller of Routine::call relies on: the playground page
    // removes the last character of the text without looking at it.
    return std::to_string(number) + '\n';
}

// Each entry's parameter letters must match what its lambda reads. The lambdas index the arguments
// without a bounds check, and the reader only compares a script line with the letters: a string
// "nn" beside a lambda that reads a[2] would run past the end. The lambdas capture nothing, which
// is what lets them be stored as plain function pointers.
const Routine kRoutines[] = {
    {"punkt", "nnn", "x y colour",
     [](const Arg* a, std::string&) { punkt(a[0].number, a[1].number, u(a[2])); }},
    {"getpunkt", "nn", "x y",
     [](const Arg* a, std::string& out) { out += value(getpunkt(a[0].number, a[1].number)); }},
    {"cls", "n", "colour", [](const Arg* a, std::string&) { cls(u(a[0])); }},
    {"line", "nnnnn", "x1 y1 x2 y2 colour",
     [](const Arg* a, std::string&) {
         line(a[0].number, a[1].number, a[2].number, a[3].number, u(a[4]));
     }},
    {"rect", "nnnnn", "x y ex ey colour",
     [](const Arg* a, std::string&) {
         rect(a[0].number, a[1].number, a[2].number, a[3].number, u(a[4]));
     }},
    {"recta", "nnnn", "x y ex ey",
     [](const Arg* a, std::string&) { recta(a[0].number, a[1].number, a[2].number, a[3].number); }},
    {"dreieck", "nnnnnnn", "x1 y1 x2 y2 x3 y3 colour",
     [](const Arg* a, std::string&) {
         dreieck(a[0].number, a[1].number, a[2].number, a[3].number, a[4].number, a[5].number,
                 u(a[6]));
     }},
    {"viereck", "nnnnnnnnn", "x1 y1 x2 y2 x3 y3 x4 y4 colour",
     [](const Arg* a, std::string&) {
         viereck(a[0].number, a[1].number, a[2].number, a[3].number, a[4].number, a[5].number,
                 a[6].number, a[7].number, u(a[8]));
     }},
    {"kreis", "nnnn", "x y r colour",
     [](const Arg* a, std::string&) { kreis(a[0].number, a[1].number, a[2].number, u(a[3])); }},
    {"kreis_grad", "nnnnn", "x y r degrees colour",
     [](const Arg* a, std::string&) {
         kreis_grad(a[0].number, a[1].number, a[2].number, a[3].number, u(a[4]));
     }},
    {"ellipse_grad", "nnnnnn", "x y rx ry degrees colour",
     [](const Arg* a, std::string&) {
         ellipse_grad(a[0].number, a[1].number, a[2].number, a[3].number, a[4].number, u(a[5]));
     }},
    {"kreis_datx", "nn", "r degrees",
     [](const Arg* a, std::string& out) { out += value(kreis_datx(a[0].number, a[1].number)); }},
    {"kreis_daty", "nn", "r degrees",
     [](const Arg* a, std::string& out) { out += value(kreis_daty(a[0].number, a[1].number)); }},
    {"radius", "nnnn", "x y ex ey",
     [](const Arg* a, std::string& out) {
         out += value(radius(a[0].number, a[1].number, a[2].number, a[3].number));
     }},
    {"clear", "", "", [](const Arg*, std::string&) { clear(); }},
    {"button_zep", "nnnnnnn", "x y ex ey top_left_colour bottom_right_colour fill_colour",
     [](const Arg* a, std::string&) {
         button_zep(a[0].number, a[1].number, a[2].number, a[3].number, u(a[4]), u(a[5]), u(a[6]));
     }},
    {"frame_zep", "nnnnn", "x y ex ey style",
     [](const Arg* a, std::string&) {
         frame_zep(a[0].number, a[1].number, a[2].number, a[3].number, a[4].number);
     }},
    {"printchar", "nnnnn", "code x y colour background",
     [](const Arg* a, std::string& out) {
         // The character code is a number here, so note_text, which looks only at argument texts,
         // gives no warning when the code has no glyph.
         out += value(printchar(a[0].number, a[1].number, a[2].number, u(a[3]), u(a[4])));
     }},
    {"printu", "nnnns", "x y colour background \"text\"",
     [](const Arg* a, std::string&) {
         // c_str() ends at the first zero byte, so bytes that follow a \x00 in the script's string
         // are not passed on as text; note_text records that case for a warning.
         printu(a[0].number, a[1].number, u(a[2]), u(a[3]), a[4].text.c_str());
     }},
    {"printi", "nnnni", "x y colour background number",
     [](const Arg* a, std::string&) {
         // The last argument has the letter 'i' and goes through whole, without u(), so 100000
         // stays 100000.
         printi(a[0].number, a[1].number, u(a[2]), u(a[3]), a[4].number);
     }},
    {"setpalette", "nnnn", "register green blue red",
     [](const Arg* a, std::string&) {
         // The script's order is green, blue, red, while getpalette prints r, g, b: a printed "10
         // 20 30" is set again with 20 30 10 after the register.
         setpalette(a[0].number, a[1].number, a[2].number, a[3].number);
     }},
    {"getpalette", "n", "register",
     [](const Arg* a, std::string& out) {
         const palette p = getpalette(a[0].number);
         // All three parts share one line with a single line feed, so the caller sees one value;
         // value() only handles one number.
         out += std::to_string(p.r) + ' ' + std::to_string(p.g) + ' ' + std::to_string(p.b) + '\n';
     }},
    {"savepal", "", "", [](const Arg*, std::string&) { savepal(); }},
    {"Fade_Out", "", "", [](const Arg*, std::string&) { Fade_Out(); }},
    {"Fade_In", "", "", [](const Arg*, std::string&) { Fade_In(); }},
    {"IsVga", "", "", [](const Arg*, std::string& out) { out += value(IsVga()); }},
};

}  // namespace

// Together with routines_end() this is a half-open range over a static table, so the pointers stay
// valid for the whole run.
const Routine* routines_begin() {
    return std::begin(kRoutines);
}

// One past the last entry: a bound to compare with, not to be read through. It follows the table's
// size by itself when entries are added.
const Routine* routines_end() {
    return std::end(kRoutines);
}

const Routine* find_routine(const std::string& name) {
    // The comparison is exact, case included: "fade_out" does not find Fade_Out. With two entries
    // of one name, the first would hide the second. A Call can keep the returned pointer because
    // the table is never moved.
    for (const Routine& routine : kRoutines) {
        if (name == routine.name) {
            return &routine;
        }
    }
    return nullptr;
}
