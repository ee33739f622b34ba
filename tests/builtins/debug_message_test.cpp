// show_debug_message: the value's text on the release console with one line break, long texts in
// pieces of 1023 characters.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "runner/core/runner_state.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

namespace builtin_test {

// A console that keeps each Output call apart, to see how a text was cut.
class PieceConsole : public tagIConsole {
public:
    bool Create(const char*, bool) override { return true; }
    // The attribute counts the hidden this as argument 1, so the format is argument 2 and the
    // values start at 3.
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        // With no buffer vsnprintf only returns the length needed. It uses up the argument list,
        // which must be started again for the real write.
        int length = vsnprintf(nullptr, 0, format, args);
        va_end(args);
        std::string piece(static_cast<size_t>(length), '\0');
        va_start(args, format);
        // The extra 1 leaves room for the terminating null, which lands on the string's own;
        // without it the last character would be lost.
        vsnprintf(piece.data(), piece.size() + 1, format, args);
        va_end(args);
        pieces.push_back(piece);
    }
    std::vector<std::string> pieces;
};

using DebugMessageTest = BuiltinTest;

TEST_F(DebugMessageTest, ValuesAreWrittenAsTextWithALineBreak) {
    struct Case {
        ZVRValue value;
        const char* text;
    };
    const Case cases[] = {{Str("language loaded: 5"), "language loaded: 5\n"},
                          {Num(5), "5\n"},
                          {Num(2.5), "2.50\n"},
                          {Str(""), "\n"}};
    for (const Case& c : cases) {
        PieceConsole console;
        // Declared after the console, so it is destroyed first and rel_csol stops pointing at the
        // console before that goes away.
        ScopedValue<tagIConsole*> release{rel_csol, &console};
        Call("show_debug_message", {c.value});
        ASSERT_EQ(console.pieces.size(), 1u);
        EXPECT_EQ(console.pieces[0], c.text);
    }
}

TEST_F(DebugMessageTest, TextsLongerThan1024CharactersGoOutInPieces) {
    struct Case {
        size_t length;
        std::vector<size_t> pieces;  // lengths, the last with its line break
    };
    // A text of 1024 characters still goes out whole, with its line break. At 1025 it is cut:
    // 1023, then 2 and the break. For 2500, two pieces take 2046 and leave 454 and the break.
    const Case cases[] = {{1024, {1025}}, {1025, {1023, 3}}, {2500, {1023, 1023, 455}}};
    for (const Case& c : cases) {
        PieceConsole console;
        ScopedValue<tagIConsole*> release{rel_csol, &console};
        Call("show_debug_message", {Str(std::string(c.length, 'x').c_str())});
        std::vector<size_t> lengths;
        for (const std::string& piece : console.pieces) lengths.push_back(piece.size());
        EXPECT_EQ(lengths, c.pieces) << c.length;
        EXPECT_EQ(console.pieces.back().back(), '\n');
    }
}

}  // namespace builtin_test
