// The string builtins: 1-based character positions over UTF-8, byte access, editing, case
// beyond ASCII whatever the process locale, replacement and counting (overlapping and empty
// patterns), number formatting and the "#" line break. The searches take a fast path over
// canonical UTF-8; a cross-check against the character-by-character rule on random and
// malformed texts shows both paths answer alike.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <random>
#include <string>
#include <vector>

#include "runner/builtins/general_fast_paths.h"
#include "runner/core/ref_string.h"
#include "runner/core/utf8.h"
#include "runner/platform/memory_manager.h"
#include "tests/builtins/builtin_fixture.h"

namespace {

using builtin_test::BuiltinTest;
using builtin_test::BytesOf;
using builtin_test::NumberOf;
using test_values::Num;
using test_values::Str;

class StringBuiltinsTest : public BuiltinTest {};

struct TextCase {
    const char* builtin;
    std::vector<ZVRValue> args;
    std::string expected;
};

struct NumberCase {
    const char* builtin;
    std::vector<ZVRValue> args;
    double expected;
};

TEST_F(StringBuiltinsTest, TextResults) {
    std::vector<TextCase> cases = {
        {"string_copy", {Str("hello"), Num(0), Num(2)}, "he"},
        {"string_copy", {Str("hello"), Num(1), Num(2)}, "he"},
        {"string_copy", {Str("hello"), Num(4), Num(10)}, "lo"},
        {"string_copy", {Str("hello"), Num(9), Num(2)}, ""},
        {"string_copy", {Str("hello"), Num(2), Num(-3)}, ""},
        {"string_copy", {Str("日本語テキスト"), Num(2), Num(3)}, "本語テ"},
        {"string_char_at", {Str("abc"), Num(0)}, "a"},
        {"string_char_at", {Str("abc"), Num(4)}, ""},
        {"string_char_at", {Str("héllo"), Num(2)}, "é"},
        {"string_delete", {Str("hello"), Num(2), Num(100)}, "h"},
        {"string_delete", {Str("hello"), Num(0), Num(2)}, "hello"},
        {"string_delete", {Str("hello"), Num(6), Num(1)}, "hello"},
        {"string_delete", {Str("hello"), Num(2), Num(0)}, "hello"},
        {"string_delete", {Str("naïve café"), Num(3), Num(4)}, "nacafé"},
        {"string_insert", {Str("X"), Str("abc"), Num(0)}, "Xabc"},
        {"string_insert", {Str("X"), Str("abc"), Num(9)}, "abcX"},
        {"string_insert", {Str("é"), Str("ñandú"), Num(3)}, "ñaéndú"},
        {"string_replace", {Str("a.b.c"), Str("."), Str("")}, "ab.c"},
        {"string_replace_all", {Str("a.b.c"), Str("."), Str("")}, "abc"},
        {"string_replace_all", {Str("a.b.c"), Str(""), Str("x")}, "a.b.c"},
        {"string_replace", {Str("a.b.c"), Str(""), Str("x")}, "a.b.c"},
        // Overlapping occurrences: the scan goes on after each replaced one.
        {"string_replace_all", {Str("aaa"), Str("aa"), Str("b")}, "ba"},
        {"string_replace_all", {Str("aaaa"), Str("aa"), Str("b")}, "bb"},
        {"string_replace_all", {Str("ééé"), Str("é"), Str("e")}, "eee"},
        {"string_replace_all", {Str("abab"), Str("ab"), Str("abab")}, "abababab"},
        {"string_replace", {Str("cacao"), Str("ca"), Str("")}, "cao"},
        {"string_hash_to_newline", {Str("#")}, "\r\n"},
        {"string_hash_to_newline", {Str("a#b")}, "a\r\nb"},
        {"string_hash_to_newline", {Str("a\\#b")}, "a\\#b"},
        {"string_hash_to_newline", {Num(12)}, "12"},
        {"string_hash_to_newline", {Str("###")}, "\r\n\r\n\r\n"},  // every byte doubles
        {"string_hash_to_newline", {Str("\\##\\")}, "\\#\r\n\\"},
        {"string_hash_to_newline", {Str("\\#\\#")}, "\\#\\#"},
        {"string_replace_all", {Str("aaaa"), Str("a"), Str("xyz")}, "xyzxyzxyzxyz"},  // grows thrice
        {"string_replace_all", {Str("a.b"), Str("."), Str("--")}, "a--b"},
        {"string_letters", {Str("Ça va 2")}, "ava"},
        {"string_digits", {Str("a1b²2c٣3")}, "123"},
        {"string_lettersdigits", {Str("x-1 é_Y9")}, "x1Y9"},
        {"string_repeat", {Str("ab"), Num(3)}, "ababab"},
        {"string_repeat", {Str("ab"), Num(0)}, ""},
        {"string_repeat", {Str("ab"), Num(-2)}, ""},
        {"chr", {Num(233)}, "\xC3\xA9"},
        {"chr", {Num(0)}, ""},
        {"chr", {Num(65)}, "A"},
        {"chr", {Num(-191)}, "A"},  // below 128, negative included: the low 7 bits
        {"chr", {Num(0x1F600)}, "\xF0\x9F\x98\x80"},
        {"ansi_char", {Num(233)}, "\xE9"},
        {"ansi_char", {Num(256 + 66)}, "B"},
        {"string_set_byte_at", {Str("abc"), Num(2), Num(0x5A)}, "aZc"},
        {"string_set_byte_at", {Str("abc"), Num(2), Num(0)}, "a"},  // a zero byte ends the string
        {"string_format", {Num(3.14159), Num(5), Num(2)}, "    3.14"},
        {"string_format", {Num(7), Num(0), Num(0)}, "7"},
        {"string_format", {Num(-2.5), Num(-4), Num(-1)}, "-2"},
        {"string_format", {Str("kept"), Num(9), Num(9)}, "kept"},
    };
    for (TextCase& c : cases) {
        ZVRValue result = CallWith(c.builtin, c.args);
        EXPECT_EQ(BytesOf(result), c.expected) << c.builtin << " of " << BytesOf(c.args[0]);
    }
}

// A built text keeps the block it was built in for as long as it lives: the block holds the
// holder and the text and is no larger than the smallest cell that fits them, so that texts made
// in bulk (the game's tables convert thousands) stay as compact as the memory manager allows.
TEST_F(StringBuiltinsTest, ABuiltTextTakesNoMoreRoomThanItsSmallestCell) {
    std::vector<TextCase> cases = {
        {"string_hash_to_newline", {Str("eleven char")}, "eleven char"},
        {"string_hash_to_newline", {Str("a#b#c")}, "a\r\nb\r\nc"},
        {"string_hash_to_newline", {Str(std::string(200, 'x').c_str())}, std::string(200, 'x')},
        {"string_copy", {Str("a longer text to copy from"), Num(3), Num(20)}, "longer text to copy "},
        {"string_delete", {Str("abcdefghijklmnop"), Num(2), Num(3)}, "aefghijklmnop"},
        {"string_insert", {Str("XY"), Str("abcdefghijk"), Num(3)}, "abXYcdefghijk"},
        {"string_repeat", {Str("abc"), Num(5)}, "abcabcabcabcabc"},
        {"string_replace_all", {Str("a.b.c.d.e.f.g.h"), Str("."), Str("")}, "abcdefgh"},
    };
    for (TextCase& c : cases) {
        ZVRValue result = CallWith(c.builtin, c.args);
        ASSERT_EQ(BytesOf(result), c.expected) << c.builtin;
        size_t needed = kStringHolderRoom + c.expected.size() + 1;
        EXPECT_LE(static_cast<size_t>(MemoryManager::GetSize(result.pRefString)), std::bit_ceil(needed))
            << c.builtin << " of " << BytesOf(c.args[0]);
    }
}

// The line break into a result that holds a string: written over when the result alone holds a
// string no shorter that owns its text, and otherwise a new string, the old one released or left
// to the values that share it. Either way the result reads as a fresh conversion, and a text that
// is its own result (doubled by its "#") comes out whole.
TEST_F(StringBuiltinsTest, TheLineBreakWritesOverAStringOnlyItsResultHolds) {
    const std::vector<std::string> sources = {"en event 265", "a#b", "###", "\\##\\", "", "\\#\\#"};
    enum class Held { kAlone, kShared, kShorter, kConstant, kTextApart };
    for (const std::string& source : sources) {
        ZVRValue fresh;
        ZVVQL_string_hash_to_newline(fresh, Str(source.c_str()));
        for (Held held : {Held::kAlone, Held::kShared, Held::kShorter, Held::kConstant, Held::kTextApart}) {
            SCOPED_TRACE(source + " / " + std::to_string(static_cast<int>(held)));
            if (held == Held::kShorter && BytesOf(fresh).empty()) continue;
            std::string before = held == Held::kShorter ? std::string(BytesOf(fresh).size() - 1, 'o')
                                                        : std::string(BytesOf(fresh).size() + 3, 'o');
            ZVRValue result;
            if (held == Held::kConstant) {
                ZVConstString(&result, "a constant text, longer than any of the sources");
            } else if (held == Held::kTextApart) {
                char* text = static_cast<char*>(ZVAlloc(before.size() + 1));
                memcpy(text, before.c_str(), before.size() + 1);
                ZVCreateStringTaking(&result, text, before.size());
            } else {
                ZVCreateString(&result, before.data(), before.size());
            }
            const std::string heldText = BytesOf(result);
            ZVRValue other = held == Held::kShared ? result : ZVRValue();
            const RefString* holder = result.pRefString;
            ZVVQL_string_hash_to_newline(result, Str(source.c_str()));
            EXPECT_EQ(BytesOf(result), BytesOf(fresh));
            EXPECT_EQ(result.pRefString->Length(), static_cast<int32_t>(BytesOf(fresh).size()));
            EXPECT_EQ(result.pRefString == holder, held == Held::kAlone);
            if (held == Held::kShared) {
                EXPECT_EQ(BytesOf(other), heldText);
            }
        }
        ZVRValue itself = Str(source.c_str());
        ZVVQL_string_hash_to_newline(itself, itself);
        EXPECT_EQ(BytesOf(itself), BytesOf(fresh)) << source;
    }
}

TEST_F(StringBuiltinsTest, NumberResults) {
    std::vector<NumberCase> cases = {
        {"string_length", {Str("héllo")}, 5},
        {"string_byte_length", {Str("héllo")}, 6},
        {"string_length", {Num(123)}, 3},
        {"string_length", {Str("")}, 0},
        {"string_pos", {Str(""), Str("abc")}, 0},
        {"string_pos", {Str("b"), Str("")}, 0},
        {"string_pos", {Str("l"), Str("héllo")}, 3},
        {"string_pos", {Str("lo"), Str("héllo")}, 4},
        {"string_pos", {Str("x"), Str("héllo")}, 0},
        {"string_pos", {Str("語テ"), Str("日本語テキスト")}, 3},
        {"string_pos_ext", {Str(""), Str("abc"), Num(1)}, 2},
        {"string_pos_ext", {Str(""), Str("abc"), Num(3)}, 0},
        {"string_pos_ext", {Str("a"), Str("abca"), Num(1)}, 4},
        {"string_pos_ext", {Str("a"), Str("abca"), Num(-1)}, 0},
        {"string_pos_ext", {Str("é"), Str("éaé"), Num(1)}, 3},
        {"string_last_pos", {Str(""), Str("abc")}, 3},
        {"string_last_pos", {Str("a"), Str("")}, 0},
        {"string_last_pos", {Str("é"), Str("éaéb")}, 3},
        {"string_last_pos", {Str("aa"), Str("aaaa")}, 3},
        {"string_last_pos_ext", {Str("b"), Str("abc"), Num(0)}, -1},
        {"string_last_pos_ext", {Str("a"), Str("abc"), Num(0)}, 0},
        {"string_last_pos_ext", {Str("b"), Str("abcb"), Num(3)}, 2},
        {"string_last_pos_ext", {Str("b"), Str("abcb"), Num(99)}, 4},
        {"string_last_pos_ext", {Str("b"), Str("abcb"), Num(-1)}, 0},
        {"string_last_pos_ext", {Str("abcde"), Str("abc"), Num(2)}, 0},
        {"string_last_pos_ext", {Str("x"), Str("abc"), Num(2)}, 0},
        {"string_count", {Str(""), Str("abc")}, 3},
        {"string_count", {Str(""), Str("é")}, 2},  // every byte of the text
        {"string_count", {Str("aa"), Str("aaaa")}, 3},
        {"string_count", {Str("aa"), Str("aaa")}, 2},
        // After a match at a character of two bytes the scan moves past the character: a step of
        // one byte would read its second byte as a lead and miss the next occurrence.
        {"string_count", {Str("é"), Str("éé")}, 2},
        {"string_count", {Str("éé"), Str("ééé")}, 2},
        {"string_count", {Str("a"), Str("")}, 0},
        {"string_ord_at", {Str("abc"), Num(4)}, -1},
        {"string_ord_at", {Str("abc"), Num(-3)}, 'a'},
        {"string_ord_at", {Str(""), Num(1)}, -1},
        {"string_ord_at", {Str("aé"), Num(2)}, 0xE9},
        {"string_byte_at", {Str("abc"), Num(99)}, 'c'},
        {"string_byte_at", {Str("abc"), Num(0)}, 'a'},
        {"string_byte_at", {Str("é"), Num(2)}, 0xA9},
        {"string_byte_at", {Str(""), Num(1)}, 0},
        {"ord", {Str("")}, 0},
        {"ord", {Str("€uro")}, 0x20AC},
    };
    for (NumberCase& c : cases) {
        ZVRValue result = CallWith(c.builtin, c.args);
        EXPECT_EQ(NumberOf(result), c.expected) << c.builtin << " of " << BytesOf(c.args[0]);
    }
}

TEST_F(StringBuiltinsTest, ErrorsNameTheBuiltinAndSuppressedOnesGoOn) {
    struct Case {
        const char* builtin;
        std::vector<ZVRValue> args;
        std::string error;
    } cases[] = {
        {"string_set_byte_at",
         {Str("abc"), Num(4), Num(65)},
         "string_set_byte_at : index beyond end of string"},
        {"string_set_byte_at",
         {Str("abc"), Num(0), Num(65)},
         "string_set_byte_at : index beyond end of string"},
        {"string_length",
         {test_values::NewArray()},
         "string_length argument 1 incorrect type (array) expecting a String (ZVGS)"},
        {"string_copy",
         {Str("a"), Str("x"), Num(1)},
         "string_copy argument 2 incorrect type (string) expecting a Number (ZVGI32)"},
        {"string_format",
         {test_values::Undefined(), Num(1), Num(1)},
         "string_format argument 1 incorrect type (undefined) expecting a Number (ZVGR)"},
        {"string_repeat",
         {Str("abc"), Num(1000000000)},
         "string_repeat : result is longer than the longest string"},
        {"string_format",
         {Num(1), Num(2000000000), Num(2000000000)},
         "string_format : result is longer than the longest string"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(CaptureScriptError([&] { CallWith(c.builtin, c.args); }), c.error) << c.builtin;
    }
    // With errors suppressed, string_set_byte_at answers the copy unchanged.
    ScopedValue<bool> suppressed(g_Errors.suppressErrors, true);
    EXPECT_EQ(BytesOf(Call("string_set_byte_at", {Str("abc"), Num(9), Num(65)})), "abc");
}

// Formatting prints as long as the number needs: no 256-byte cut.
TEST_F(StringBuiltinsTest, FormatIsNotCutAtAFixedSize) {
    std::string big = BytesOf(Call("string_format", {Num(1e300), Num(0), Num(2)}));
    ASSERT_EQ(big.size(), 301u + 3u);
    EXPECT_EQ(big.substr(0, 4), "1000");
    EXPECT_EQ(big.substr(big.size() - 3), ".00");
    std::string wide = BytesOf(Call("string_format", {Num(5), Num(1000), Num(3)}));
    EXPECT_EQ(wide.size(), 1004u);
    EXPECT_EQ(wide.substr(wide.size() - 6), " 5.000");
}

// Compiled code's direct entry of the "#" line break answers as the builtin, into a result that
// may hold a string already (released) or be the very value converted (s = f(s)).
TEST_F(StringBuiltinsTest, TheLineBreakEntryAnswersAsTheBuiltin) {
    std::vector<ZVRValue> values = {Str("a#b##"), Str("a\\#b"), Str(""), Num(12), Str("plain")};
    for (const ZVRValue& value : values) {
        std::string expected = BytesOf(Call("string_hash_to_newline", {value}));
        ZVRValue into;
        EXPECT_EQ(BytesOf(ZVVQL_string_hash_to_newline(into, value)), expected);
        ZVRValue held = Str("held before");
        ZVRValue kept = held;  // a second holder sees the release
        ZVVQL_string_hash_to_newline(held, value);
        EXPECT_EQ(BytesOf(held), expected);
        EXPECT_EQ(kept.pRefString->m_refCount, 1) << "the result's old string is released";
        ZVRValue self = value;
        ZVVQL_string_hash_to_newline(self, self);
        EXPECT_EQ(BytesOf(self), expected) << "converted in place";
    }
}

TEST_F(StringBuiltinsTest, CaseMappingGoesBeyondAsciiWithoutTouchingTheLocale) {
    std::string before = setlocale(LC_ALL, nullptr);
    struct Case {
        const char* builtin;
        const char* text;
        const char* expected;
    } cases[] = {
        {"string_upper", "héllo wörld", "HÉLLO WÖRLD"},
        {"string_lower", "ÀÉÎÕÜ ΣΩ Ж", "àéîõü σω ж"},
        {"string_upper", "ǆ straße", "Ǆ STRAẞE"},  // one character each: ß becomes the capital ẞ
        {"string_upper", "ɐ", "Ɐ"},                // two bytes become three
        {"string_upper", "ı", "I"},                // two bytes become one
        {"string_lower", "İ", "i"},
        {"string_upper", "abc\xE2", "ABC\xE2\x80\x80"},  // a cut character is re-encoded
        {"string_lower", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BytesOf(Call(c.builtin, {Str(c.text)})), c.expected) << c.builtin << " " << c.text;
    }
    EXPECT_EQ(before, setlocale(LC_ALL, nullptr)) << "the process locale is left alone";
}

// The character-by-character rules, written plainly: the reference for the fast searches.
int ReferencePos(const std::string& sub, const std::string& str) {
    if (sub.empty() || str.empty()) return 0;
    int n = utf8_strlen(sub.c_str());
    int position = 1;
    for (const char* p = str.c_str(); *p; utf8_extract_char(&p), ++position) {
        if (utf8_strncmp(p, sub.c_str(), n) == 0) return position;
    }
    return 0;
}

int ReferenceLastPos(const std::string& sub, const std::string& str) {
    if (str.empty()) return 0;
    if (sub.empty()) return utf8_strlen(str.c_str());
    int n = utf8_strlen(sub.c_str());
    int position = 1, last = 0;
    for (const char* p = str.c_str(); *p; utf8_extract_char(&p), ++position) {
        if (utf8_strncmp(p, sub.c_str(), n) == 0) last = position;
    }
    return last;
}

int ReferenceCount(const std::string& sub, const std::string& str) {
    if (str.empty()) return 0;
    if (sub.empty()) return static_cast<int>(str.size());
    int n = utf8_strlen(sub.c_str());
    int count = 0;
    for (const char* p = str.c_str(); *p; utf8_extract_char(&p)) {
        if (utf8_strncmp(p, sub.c_str(), n) == 0) ++count;
    }
    return count;
}

std::string ReferenceReplaceAll(const std::string& str, const std::string& sub, const std::string& with) {
    if (sub.empty()) return str;
    std::string out;
    const char* p = str.c_str();
    while (*p) {
        if (str.compare(static_cast<size_t>(p - str.c_str()), sub.size(), sub) == 0) {
            out += with;
            p += sub.size();
            continue;
        }
        char encoded[4];
        char* cursor = encoded;
        utf8_add_char(&cursor, utf8_extract_char(&p));
        out.append(encoded, cursor);
    }
    return out.c_str();  // results are zero-ended texts
}

TEST_F(StringBuiltinsTest, FastSearchesAnswerAsTheCharacterRuleOnAnyText) {
    // Texts of a few characters, canonical and not: ASCII, two- to four-byte characters, stray
    // continuation bytes, overlong forms and leads of 0xF8 and up.
    const std::vector<std::string> pieces = {"a",    "b",        "é",        "€",       "😀",
                                             "\x80", "\xA9",     "\xC1\x81", "\xC3",    "\xE0\x80\x81",
                                             "\xF8", "\xC3\xA9", "ab",       "\xE2\x82"};
    std::mt19937 random(12345);
    auto make = [&](int most) {
        std::string text;
        int count = static_cast<int>(random() % static_cast<unsigned>(most + 1));
        for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string str = make(round % 3 == 0 ? 60 : 9);  // long ones reach the block walks
        std::string sub = make(2);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        EXPECT_EQ(NumberOf(Call("string_pos", {Str(sub.c_str()), Str(str.c_str())})), ReferencePos(sub, str));
        EXPECT_EQ(NumberOf(Call("string_last_pos", {Str(sub.c_str()), Str(str.c_str())})),
                  ReferenceLastPos(sub, str));
        EXPECT_EQ(NumberOf(Call("string_count", {Str(sub.c_str()), Str(str.c_str())})),
                  ReferenceCount(sub, str));
        EXPECT_EQ(BytesOf(Call("string_replace_all", {Str(str.c_str()), Str(sub.c_str()), Str("<>")})),
                  ReferenceReplaceAll(str, sub, "<>"));
    }
}

TEST_F(StringBuiltinsTest, MalformedTextIsSearchedByCodePoint) {
    // An overlong "A" equals "A" by code point, so it is found where the bytes differ, and a
    // replacement writes it in its encoded form.
    EXPECT_EQ(NumberOf(Call("string_pos", {Str("A"), Str("x\xC1\x81")})), 2);
    EXPECT_EQ(NumberOf(Call("string_count", {Str("A"), Str("\xC1\x81"
                                                           "A")})),
              2);
    EXPECT_EQ(BytesOf(Call("string_replace_all", {Str("\xC1\x81-"), Str("-"), Str("+")})), "A+");
    // string_replace leaves the text after its one replacement as it was.
    EXPECT_EQ(BytesOf(Call("string_replace", {Str("-\xC1\x81"), Str("-"), Str("+")})), "+\xC1\x81");
}

}  // namespace
