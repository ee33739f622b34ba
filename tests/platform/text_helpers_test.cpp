// The console code's text helpers, the string builder and the consoles themselves.
#include "runner/platform/text_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "runner/platform/console.h"
#include "runner/platform/string_builder.h"

namespace {

// The return value is compared as a pointer: the function hands back the caller's own buffer, also
// when it rejects the base.
TEST(TextHelpersTest, ItoaWritesAnyBase) {
    struct Case {
        int32_t value;
        int32_t base;
        const char* text;
    };
    // INT_MIN has no positive counterpart in int32_t, so it cannot simply be negated first. Bases
    // 1 and 37 lie just outside 2 to 36 and give an empty text.
    const Case cases[] = {
        {0, 10, "0"},
        {-255, 16, "-ff"},
        {255, 2, "11111111"},
        {INT_MIN, 10, "-2147483648"},
        {INT_MAX, 36, "zik0zj"},
        {-35, 36, "-z"},
        {12, 1, ""},
        {12, 37, ""},
    };
    for (const Case& c : cases) {
        // The starting text shows that a rejected base really overwrites the buffer with an empty
        // string.
        char text[40] = "unchanged";
        EXPECT_EQ(_itoa(c.value, text, c.base), text);
        EXPECT_STREQ(text, c.text) << c.value << " in base " << c.base;
    }
}

TEST(TextHelpersTest, CaseChangesTouchOnlyAsciiLetters) {
    char upper[] = "abc-xyz\xC3\xA9\x80";
    EXPECT_STREQ(strupr(upper), "ABC-XYZ\xC3\xA9\x80");
    // In ASCII '@' comes just before 'A' and '[' just after 'Z', so a range test that is off by
    // one would change them.
    char lower[] = "ABC-Xyz[@]";
    EXPECT_STREQ(strlwr(lower), "abc-xyz[@]");
}

TEST(TextHelpersTest, DebugAndReleaseConsolesAreOne) {
    EXPECT_EQ(dbg_csol, rel_csol);
}

TEST(StringBuilderTest, AppendsFormattedTextAndGrows) {
    ZVStrBuilderZV builder;
    EXPECT_STREQ(builder.c_str(), "");
    std::string hundred(100, 'q');
    builder.AddFormat("%s", hundred.c_str());
    EXPECT_EQ(std::string(builder.c_str()), hundred);
    EXPECT_EQ(builder.Length(), 100);
    builder.AddFormat("-%d-%s", 42, "x");
    EXPECT_EQ(std::string(builder.c_str()), hundred + "-42-x");
    EXPECT_GT(builder.Capacity(), builder.Length());
}

TEST(StringBuilderTest, FirstAppendSizesFromTheFormat) {
    ZVStrBuilderZV builder;
    builder.AddFormat("ab");
    // need = max(format length, 16) = 16, capacity = 16 * 3 / 2.
    EXPECT_EQ(builder.Capacity(), 24);
    EXPECT_STREQ(builder.c_str(), "ab");
    for (int i = 0; i < 1000; ++i) builder.AddFormat("%05d;", i);
    // Two characters of "ab", then 1000 pieces of six: five digits and the semicolon.
    EXPECT_EQ(builder.Length(), 2 + 6000);
    EXPECT_EQ(std::string(builder.c_str()).substr(2, 12), "00000;00001;");
}

}  // namespace
