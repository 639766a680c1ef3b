// Splitting script lines into words and checking each call against the routine table: the
// name, the number of arguments and each argument's kind and range. Nothing runs here, so a
// fault anywhere in a script is found before the first call draws.
#include "script_reader.h"

#include <algorithm>
#include <cstdint>

#include "platform/machine/input_stream.h"

namespace {

// A bare word (a routine name or a number) or a string with its escapes resolved.
struct Word {
    // Kept apart from the text so that "12" in quotes and a bare 12 stay different; read_call
    // compares this flag with the parameter's letter. An empty string "" is still a word, with
    // this flag set.
    bool quoted = false;
    std::string text;
};

bool is_blank(char c) {
    // A carriage return counts as a blank because the line source takes off only the line feed;
    // without it, the last word of a line ending in CR LF would carry the CR.
    return c == ' ' || c == '\t' || c == '\r';
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads the string whose opening quote is at `pos`; leaves `pos` after the closing quote.
bool read_string(const std::string& line, size_t& pos, std::string& text, std::string& message) {
    // The first step passes the opening quote. After that `pos` stands on the character in hand,
    // and each escape below moves it to the escape's last byte, so that the loop's own step
    // reaches the next one.
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash as the line's last byte has nothing to escape; leaving here reports an
        // unterminated string and keeps the next read inside the line.
        if (pos + 1 == line.size()) {
            break;
        }
        const char e = line[pos + 1];
        if (e == 'n' || e == '"' || e == '\\') {
            text += e == 'n' ? '\n' : e;
            ++pos;
        } else if (e == 'x' && pos + 3 < line.size() && hex_digit(line[pos + 2]) >= 0 &&
                   hex_digit(line[pos + 3]) >= 0) {
            // \x41 gives 4 * 16 + 1 = 65, the letter A. \x00 is accepted too and stored as a real
            // zero byte, which std::string can hold.
            text += static_cast<char>(hex_digit(line[pos + 2]) * 16 + hex_digit(line[pos + 3]));
            pos += 3;
        } else {
            message = "bad escape '" + pc::printable(line.substr(pos, e == 'x' ? 4 : 2)) +
                      "' in a string (known: \\n \\\" \\\\ \\xNN)";
            return false;
        }
    }
    message = "unterminated string";
    return false;
}

// Appends to `words`, so the caller clears it first. A blank line or a comment alone succeeds with
// no words; after a failure the words read so far are left in place.
bool split_line(const std::string& line, std::vector<Word>& words, std::string& message) {
    size_t pos = 0;
    while (pos < line.size()) {
        if (is_blank(line[pos])) {
            ++pos;
            continue;
        }
        if (line[pos] == '#') {
            return true;
        }
        Word word;
        if (line[pos] == '"') {
            word.quoted = true;
            if (!read_string(line, pos, word.text, message)) {
                return false;
            }
            // Rejects "a"5 and "a""b", which would otherwise pass as two arguments, but lets a
            // comment begin right after the closing quote.
            if (pos < line.size() && !is_blank(line[pos]) && line[pos] != '#') {
                message = "a blank must follow a string";
                return false;
            }
        } else {
            // A bare word also ends at '#', so `cls 5#x` is read as cls and 5. The word has at
            // least one byte, since blanks and '#' were dealt with above, and so the loop always
            // moves on.
            const size_t end = line.find_first_of(" \t\r#", pos);
            word.text = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            pos += word.text.size();
            if (word.text.find('"') != std::string::npos) {
                message = "a quote inside the word '" + pc::excerpt(word.text) + "'";
                return false;
            }
        }
        words.push_back(word);
    }
    return true;
}

// Decimal with an optional minus, within lo ... hi.
bool read_number(const std::string& text, int64_t lo, int64_t hi, int32_t& value,
                 std::string& message) {
    const bool negative = !text.empty() && text[0] == '-';
    const size_t first = negative ? 1 : 0;
    // The size test catches an empty text and a lone "-". A leading '+' fails the digit test.
    if (text.size() == first || !std::all_of(text.begin() + first, text.end(),
                                             [](char c) { return c >= '0' && c <= '9'; })) {
        message = "'" + pc::excerpt(text) + "' is not an integer";
        return false;
    }
    // 64 bits wide because the magnitude of -2147483648 does not fit an int32_t. The cap of 2^40
    // lies beyond both int limits, yet ten times it plus a digit is still far from overflowing.
    int64_t magnitude = 0;
    for (size_t k = first; k < text.size(); ++k) {
        // Saturates: any longer run of digits is out of range all the same.
        magnitude = std::min<int64_t>(magnitude * 10 + (text[k] - '0'), int64_t{1} << 40);
    }
    const int64_t number = negative ? -magnitude : magnitude;
    if (number < lo || number > hi) {
        message =
            pc::excerpt(text) + " is outside " + std::to_string(lo) + " ... " + std::to_string(hi);
        return false;
    }
    value = static_cast<int32_t>(number);
    return true;
}

// Needs at least one word, which check_script makes sure of. On failure `call` may be half filled
// and must not be used.
bool read_call(const std::vector<Word>& words, Call& call, std::string& message) {
    if (words[0].quoted) {
        message = "a routine name must come first, not a string";
        return false;
    }
    const std::string& name = words[0].text;
    call.routine = find_routine(name);
    if (call.routine == nullptr) {
        message = "unknown routine '" + pc::excerpt(name) + "'";
        return false;
    }
    const std::string params = call.routine->params;
    const size_t given = words.size() - 1;
    if (given != params.size()) {
        message = "'" + pc::excerpt(name) + "' takes " + std::to_string(params.size()) +
                  (params.size() == 1 ? " argument" : " arguments") + ", not " +
                  std::to_string(given);
        return false;
    }
    // The Call is reused from line to line, so every argument is reset: a text left from an
    // earlier line would be seen again by note_text under a numeric argument.
    call.args.assign(given, Arg{});
    for (size_t k = 0; k < given; ++k) {
        const Word& word = words[k + 1];
        const std::string which =
            "argument " + std::to_string(k + 1) + " of '" + call.routine->name + "'";
        const bool wants_string = params[k] == 's';
        if (word.quoted != wants_string) {
            message = which + (wants_string ? " must be a string in double quotes"
                                            : " must be a number, not a string");
            return false;
        }
        if (wants_string) {
            call.args[k].text = word.text;
        } else if (!read_number(word.text, params[k] == 'i' ? INT32_MIN : INT16_MIN,
                                params[k] == 'i' ? INT32_MAX : INT16_MAX, call.args[k].number,
                                message)) {
            // Puts the place before read_number's reason, as in "argument 1 of 'cls': 70000 is
            // outside -32768 ... 32767".
            message = which + ": " + message;
            return false;
        }
    }
    return true;
}

// The runs without glyphs as \xNN, separated by blanks; empty when every character has one.
std::string missing_glyphs(const TextNotes& notes) {
    std::string names;
    for (const std::string& run : notes.missing) {
        if (!names.empty()) {
            names += ' ';
        }
        names += pc::printable(run);
    }
    return names;
}

}  // namespace

// The position lives inside the returned function, so a source is used up by one pass; a second
// pass over the script needs a new one.
LineSource string_lines(const std::string& text) {
    // As pc::read_line reads a stream: a line ends at a line feed, and the end of the text
    // ends a last line only when it has bytes.
    return [&text, pos = size_t{0}](std::string& line, bool& too_long) mutable {
        // "a\n" gives one line, "a\n\nb" gives three, the middle one empty, and an empty text
        // gives none.
        if (pos == text.size()) {
            return false;
        }
        const size_t feed = text.find('\n', pos);
        const size_t end = feed == std::string::npos ? text.size() : feed;
        too_long = end - pos > pc::kMaxLineBytes;
        line.assign(text, pos, std::min(end - pos, pc::kMaxLineBytes));
        // Moves past the whole line even when only its start was kept, so the rest of an overlong
        // line is not read as a line of its own.
        pos = feed == std::string::npos ? end : feed + 1;
        return true;
    };
}

int check_script(const LineSource& lines, const std::function<void(const Call&)>& each,
                 const std::function<void(int line, const std::string& message)>& bad) {
    int bad_lines = 0;
    std::string line;
    bool too_long = false;
    std::vector<Word> words;
    Call call{};
    for (int number = 1; lines(line, too_long); ++number) {
        words.clear();
        // Must start empty for each line, as a message left over would mark the next line bad.
        std::string message;
        if (too_long) {
            message = "line longer than " + std::to_string(pc::kMaxLineBytes) + " bytes";
        }
        // The order matters: an overlong line is not split, since its kept part could pass as a
        // valid call, and read_call runs only when there is a word to read.
        if (!message.empty() || !split_line(line, words, message) ||
            (!words.empty() && !read_call(words, call, message))) {
            // Counts past the limit although reporting stops there, so the caller can say how many
            // were left out.
            if (++bad_lines <= kMaxReported) {
                bad(number, message);
            }
        } else if (!words.empty() && each) {
            // A good call is handed on at once, before later lines are checked. A caller that
            // wants nothing run from a faulty script must make a checking pass first. The Call is
            // overwritten by later lines, so `each` must copy what it wants to keep.
            call.line = number;
            each(call);
        }
    }
    return bad_lines;
}

bool read_script(std::istream& in, const std::string& name,
                 const std::function<void(const Call&)>& each, std::ostream& errors) {
    const int bad = check_script(
        [&in](std::string& line, bool& too_long) { return pc::read_line(in, line, too_long); },
        each,
        [&](int line, const std::string& message) {
            errors << name << ':' << line << ": " << message << '\n';
        });
    // With 25 bad lines, 20 have been written by now and this line tells of the other 5.
    if (bad > kMaxReported) {
        errors << name << ": " << more_bad_lines(bad) << '\n';
    }
    return bad == 0;
}

std::string more_bad_lines(int bad) {
    return std::to_string(bad - kMaxReported) + " more bad lines not shown";
}

void note_text(const Call& call, TextNotes& notes) {
    constexpr size_t kRunBytes = 8;
    for (const Arg& arg : call.args) {
        const size_t nul = arg.text.find('\0');
        // A zero byte at the very end cuts nothing off, so "ab\x00" is not noted while "ab\x00c"
        // is.
        if (nul != std::string::npos && nul + 1 < arg.text.size()) {
            notes.ends_early = true;
        }
        std::string run;
        // Only the part before the first zero byte is examined. The added zero closes a run that
        // reaches the end of the text, which would otherwise be dropped.
        for (const char c : arg.text.substr(0, nul) + '\0') {
            // Without the cast, bytes from 128 up would be negative where char is signed, and
            // would then convert to the right value only by sign extension to a huge unsigned
            // number.
            if (static_cast<unsigned char>(c) > kLastGlyph) {
                if (run.size() < kRunBytes) {
                    run += c;
                }
            } else if (!run.empty()) {
                // The set keeps equal runs once, and a run longer than 8 bytes counts by its first
                // 8, so the warning stays short however long the script is.
                if (notes.missing.size() < kMaxNotedRuns) {
                    notes.missing.insert(run);
                }
                run.clear();
            }
        }
    }
}

std::vector<std::string> text_warnings(const TextNotes& notes) {
    std::vector<std::string> warnings;
    if (const std::string missing = missing_glyphs(notes); !missing.empty()) {
        warnings.push_back("the font has no glyph for " + missing + " (drawn as nothing)");
    }
    if (notes.ends_early) {
        warnings.push_back("a string holds \\x00, where its text ends (the rest is not drawn)");
    }
    return warnings;
}
