// The input-file format: what it accepts, and the FILE:LINE message of each refusal, the same
// whether the file is read from a stream (the native programs) or from memory (the page).
#include <gtest/gtest.h>

#include <sstream>

#include "platform/machine/input_stream.h"

namespace {

using pc::InputEvent;

TEST(InputFile, ReadsEveryKindAndSkipsCommentsAndBlankLines) {
    std::istringstream in(
        "# a session\n"
        "\n"
        "0 mouse 640 100   # centre\n"
        "50 buttons 1\n"
        "50 key 0 59\n"
        "120 key 32\n");
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(pc::parse_input(in, "s.txt", events, error)) << error;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Mouse);
    EXPECT_EQ(events[0].x, 640);
    EXPECT_EQ(events[0].y, 100);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Buttons);
    EXPECT_EQ(events[1].x, 1);
    EXPECT_EQ(events[2].codes, (std::vector<uint8_t>{0, 59}));
    EXPECT_EQ(events[3].time, 120u);
    for (const auto& e : events) {
        std::istringstream again(pc::format_input(e));
        std::vector<InputEvent> back;
        ASSERT_TRUE(pc::parse_input(again, "x", back, error)) << error;
        EXPECT_EQ(pc::format_input(back[0]), pc::format_input(e));
    }
}

TEST(InputFile, RefusesBadLinesWithFileAndLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"0 mouse 1\n", "s.txt:1: 'mouse' takes two numbers"},
        {"0 mouse 1 2\n10 jump\n", "s.txt:2: unknown event 'jump'"},
        {"x key 1\n", "s.txt:1: time 'x'"},
        {"-1 key 1\n", "s.txt:1: time '-1'"},
        {"2147483648 key 1\n", "s.txt:1: time '2147483648'"},
        {"0 key 256\n", "s.txt:1: key code '256'"},
        {"0 key\n", "s.txt:1: 'key' takes at least one code"},
        {"0 buttons 8\n", "s.txt:1: button bits '8'"},
        {"0 mouse 2147483648 0\n", "s.txt:1: mouse position"},
        {"0 mouse 1.5 0\n", "s.txt:1: mouse position"},
        {"10 key 1\n\n5 key 2\n", "s.txt:3: time 5 is earlier"},
        {"7\n", "s.txt:1: missing event kind"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        std::vector<InputEvent> events;
        std::string error;
        EXPECT_FALSE(pc::parse_input(in, "s.txt", events, error)) << c.text;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
        std::string from_memory;
        EXPECT_FALSE(pc::parse_input_text(c.text, "s.txt", events, from_memory)) << c.text;
        EXPECT_EQ(from_memory, error);
    }
}

// Both readers give the same events, or the same refusal, for files whose lines end oddly: no
// last line feed, CR LF, a NUL, a comment in a word, a line just within and just past the
// longest taken.
TEST(InputFile, ReadsFromMemoryAsFromAStream) {
    const std::string longest = "0 key 1" + std::string(pc::kMaxLineBytes - 7, ' ');
    const std::string texts[] = {
        "",
        "\n\n",
        "0 key 1",
        "0 key 1\r\n5 mouse -3 4\r\n",
        "0 key 1#2\n3 buttons 7 # held\n",
        std::string("0 key 1\n\0\n", 10),
        std::string("0 ke\0y 1\n", 9),
        "0 key 1\n" + longest + "\n9 key 2",
        "0 key 1\n" + longest + " \n9 key 2",
        "4 key 200\n\n\n3 key 1\n",
    };
    for (const std::string& text : texts) {
        std::istringstream in(text);
        std::vector<InputEvent> streamed;
        std::vector<InputEvent> held;
        std::string stream_error;
        std::string held_error;
        const bool ok = pc::parse_input(in, "f", streamed, stream_error);
        EXPECT_EQ(pc::parse_input_text(text, "f", held, held_error), ok) << pc::excerpt(text);
        EXPECT_EQ(held_error, stream_error);
        ASSERT_EQ(held.size(), streamed.size()) << pc::excerpt(text);
        for (size_t k = 0; k < held.size(); ++k) {
            EXPECT_EQ(pc::format_input(held[k]), pc::format_input(streamed[k]));
        }
    }
}

}  // namespace
