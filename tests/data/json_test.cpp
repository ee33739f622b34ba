// The JSON codec: the writer's exact text, the reader's language and error table, and a corpus
// in the manner of the JSON test suites, with the table of inputs where the engine's rules
// differ from strict JSON on purpose.
#include "runner/data/json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The value's JSON text, or "<error N>" for a refused text. Frees the value.
std::string Read(const std::string& text) {
    json_object* value = json_tokener_parse(text.c_str());
    // A refusal comes back as a small negative number cast to a pointer, not as null: code 3
    // arrives as -3, and negating it gives "<error 3>". The check must come first, since such a
    // pointer leads to no object and can be neither written nor put.
    if (is_error(value)) return "<error " + std::to_string(-reinterpret_cast<intptr_t>(value)) + ">";
    // The text is copied into a string before the put, so the result does not hang on storage that
    // the value may own.
    std::string written = json_object_to_json_string(value);
    json_object_put(value);
    return written;
}

// Takes over the caller's reference: the value is put here, so a table can build its values in
// place, and each of them may be written just once.
std::string Write(json_object* value) {
    std::string text = json_object_to_json_string(value);
    json_object_put(value);
    return text;
}

TEST(Json, WriterText) {
    struct Case {
        const char* name;
        json_object* value;
        const char* text;
    };
    // The three containers need several calls, so they are built ahead of the table. An add hands
    // the child's reference to its container, which is why no child is put here; when Write puts
    // the container, the children go with it.
    json_object* nested = json_object_new_object();
    json_object_object_add(nested, "k", json_object_new_array());
    json_object* mixed = json_object_new_array();
    json_object_array_add(mixed, json_object_new_int(7));
    // A null pointer and a null object are two ways to hold the same thing in an array, and both
    // must come out as null.
    json_object_array_add(mixed, nullptr);
    json_object_array_add(mixed, json_object_new_null());
    json_object_array_add(mixed, json_object_new_boolean(false));
    json_object* pairs = json_object_new_object();
    json_object_object_add(pairs, "a", json_object_new_int(1));
    json_object_object_add(pairs, "b", nullptr);
    const Case cases[] = {
        {"three", json_object_new_double(3), "3.0"},
        {"1e20", json_object_new_double(1e20), "100000000000000000000.0"},
        {"minus zero", json_object_new_double(-0.0), "-0.0"},
        {"one and a half", json_object_new_double(1.5), "1.5"},
        {"a tenth", json_object_new_double(0.1), "0.10000000000000000555111512312578"},
        {"exponent form", json_object_new_double(1e-5), "1.0000000000000000818030539140313e-05"},
        {"from 1e32 on", json_object_new_double(1e32), "1.0000000000000000536616220439347e+32"},
        {"nan", json_object_new_double(NAN), "\"nan\""},
        {"infinity", json_object_new_double(INFINITY), "\"infinity\""},
        {"minus infinity", json_object_new_double(-INFINITY), "\"-infinity\""},
        {"int", json_object_new_int(-7), "-7"},
        {"slash", json_object_new_string("a/b"), "\"a\\/b\""},
        {"escapes", json_object_new_string("\"\\\b\t\n\r\f\x01"), "\"\\\"\\\\\\b\\t\\n\\r\\u000c\\u0001\""},
        {"utf-8 unchanged", json_object_new_string("caf\xC3\xA9"), "\"caf\xC3\xA9\""},
        {"empty object", json_object_new_object(), "{ }"},
        {"empty array", json_object_new_array(), "[ ]"},
        {"object holding an empty array", nested, "{ \"k\": [ ] }"},
        {"array", mixed, "[ 7, null, null, false ]"},
        {"pairs", pairs, "{ \"a\": 1, \"b\": null }"},
    };
    for (const Case& c : cases) EXPECT_EQ(Write(c.value), c.text) << c.name;
    // Called directly and not through Write, as there is no value to put: a null pointer is a
    // valid argument and stands for null.
    EXPECT_STREQ(json_object_to_json_string(nullptr), "null");
    // The double form is the C library's "%.32g" for every value.
    for (double d : {0.3, 123.456, 5e-324, 1.7976931348623157e308, 1e21, 2.5e-7, 1e31, 1e32}) {
        // The longest text here is one digit, a point, 31 more digits and an exponent such as
        // e-324, 38 characters in all, so 64 bytes hold it with its zero byte.
        char expected[64];
        snprintf(expected, sizeof expected, "%.32g", d);
        std::string text = Write(json_object_new_double(d));
        // Just the head is compared because the writer may add to the C library's text: for 1e21
        // snprintf gives the bare digits and the writer follows them with ".0". The table above
        // pins such endings.
        EXPECT_EQ(text.substr(0, strlen(expected)), expected) << d;
    }
}

TEST(Json, ValuesAndObjectOrder) {
    json_object* object = json_tokener_parse("{\"b\":1,\"a\":2,\"b\":3}");
    ASSERT_FALSE(is_error(object));
    EXPECT_STREQ(json_object_to_json_string(object), "{ \"a\": 2, \"b\": 3 }");  // a repeated key moves last
    json_object_object_del(object, "a");
    EXPECT_EQ(json_object_object_get(object, "a"), nullptr);
    EXPECT_EQ(json_object_get_int(json_object_object_get(object, "b")), 3);
    for (int i = 0; i < 40; ++i) {  // past the linear search
        json_object_object_add(object, ("k" + std::to_string(i)).c_str(), json_object_new_int(i));
    }
    // Adding a key that is there replaces its value and makes no second pair. The object holds
    // "b", left from the text, and k0 to k39, so the size below stays at 41.
    json_object_object_add(object, "k5", json_object_new_int(99));
    EXPECT_EQ(json_object_get_int(json_object_object_get(object, "k5")), 99);
    EXPECT_EQ(json_object_get_int(json_object_object_get(object, "k39")), 39);
    EXPECT_EQ(json_object_get_object(object)->size(), 41u);
    json_object_put(object);

    json_object* array = json_object_new_array();
    // Putting at index 3 of an empty array makes it four long. The skipped places read as null,
    // and so does index 9 past the end, so a null from json_object_array_get_idx does not tell a
    // gap from a missing index; the length does.
    json_object_array_put_idx(array, 3, json_object_new_string("x"));
    EXPECT_EQ(json_object_array_length(array), 4);
    EXPECT_EQ(json_object_array_get_idx(array, 0), nullptr);
    EXPECT_EQ(json_object_array_get_idx(array, 9), nullptr);
    EXPECT_STREQ(json_object_get_string(json_object_array_get_idx(array, 3)), "x");
    json_object_put(array);

    // Text is converted as far as it reads as a number: the leading space is skipped and reading
    // stops at 'a', which leaves 42.
    json_object* text = json_object_new_string(" 42abc");
    EXPECT_EQ(json_object_get_int(text), 42);
    EXPECT_EQ(json_object_get_double(text), 42);
    EXPECT_TRUE(json_object_get_boolean(text));
    json_object_put(text);
    // A double becomes an int by dropping its fraction, towards zero: -2.9 gives -2, where
    // rounding down would give -3. Asked for its string, it gives the same 32-digit form the
    // writer uses.
    json_object* real = json_object_new_double(-2.9);
    EXPECT_EQ(json_object_get_int(real), -2);
    EXPECT_STREQ(json_object_get_string(real), "-2.8999999999999999111821580299875");
    json_object_put(real);
    // The length counts the zero byte, so all five bytes are handed over. The comparison ends at
    // the first zero byte and so says nothing about "cd".
    json_object* cut = json_object_new_string_len("ab\0cd", 5);
    EXPECT_STREQ(json_object_get_string(cut), "ab");
    json_object_put(cut);
    // Two bytes carry 5 and 6 bits: C3 gives 3 and A9 gives 0x29, and 3 * 64 + 0x29 is 0xE9. Code
    // points above 0xFFFF, such as 0x1F600, need four bytes.
    EXPECT_EQ(utf8_get_charW("\xC3\xA9"), 0xE9u);
    EXPECT_EQ(utf8_char_sizeW(0xE9), 2);
    EXPECT_EQ(utf8_char_sizeW(0x1F600), 4);
}

// Values the reader made live on after their document, wherever they were moved, and may be
// changed like any other.
TEST(Json, ReadValuesOutliveTheirDocument) {
    json_object* document = json_tokener_parse("{\"keep\": {\"a\": [1, \"two\"]}, \"drop\": 3}");
    ASSERT_FALSE(is_error(document));
    // json_object_object_get only lends the value, so json_object_get takes a reference of the
    // test's own. Without it, putting the document would free the value while the holder still
    // points to it.
    json_object* kept = json_object_get(json_object_object_get(document, "keep"));
    json_object* holder = json_object_new_array();
    // The holder takes over the reference taken above. From here on "kept" is a borrowed pointer,
    // valid until the holder is put at the end.
    json_object_array_add(holder, kept);
    json_object_put(document);
    json_object_object_add(kept, "b", json_object_new_string("added"));
    for (int i = 0; i < 20; ++i)
        json_object_array_add(json_object_object_get(kept, "a"), json_object_new_int(i));
    // The replaced array has grown to 22 elements, two from the reader and twenty added, and is
    // released by this call. The pair moves to the end, which is why "b" comes first in the text
    // below.
    json_object_object_add(kept, "a", json_object_new_boolean(true));  // replaces a read value
    EXPECT_STREQ(json_object_to_json_string(holder), "[ { \"b\": \"added\", \"a\": true } ]");
    json_object_put(holder);
}

TEST(Json, ErrorTable) {
    struct Case {
        const char* text;
        int error;
        int offset;
        const char* message;
    };
    // Offsets count bytes from zero and name the place the reader objects to: in "[1 2]" it is 3,
    // the '2' found where a comma was due. Text that ends too soon gives its length, so "[1,"
    // gives 3. A bad number gives the start of the number: in "[-,1]" that is the minus at 1, not
    // the comma at 2.
    const Case cases[] = {
        {"", 3, 0, "unexpected end of data"},
        {"[1,", 3, 3, "unexpected end of data"},
        {"nul", 3, 3, "unexpected end of data"},
        {"[,1]", 4, 1, "unexpected character"},
        {"@", 4, 0, "unexpected character"},
        {"\xC3\xA9", 4, 0, "unexpected character"},
        {"nulx", 5, 3, "null expected"},
        {"trux", 6, 3, "boolean expected"},
        {"[-,1]", 7, 1, "number expected"},
        {"[1 2]", 8, 3, "array value separator ',' expected"},
        {"{1:2}", 9, 1, "quoted object property name expected"},
        {"{\"a\" 1}", 10, 5, "object property name separator ':' expected"},
        {"{\"a\":1 \"b\":2}", 11, 7, "object value separator ',' expected"},
        {"[\"\\f\"]", 12, 3, "invalid string sequence"},
        {"[\"\\'\"]", 12, 3, "invalid string sequence"},
        {"[\"\\u00G0\"]", 12, 6, "invalid string sequence"},
        {"/x1", 13, 1, "expected comment"},
    };
    for (const Case& c : cases) {
        // The parser prints its message to standard output. The capture is closed before the
        // checks, so that a failing check can still print its own report.
        testing::internal::CaptureStdout();
        json_object* value = json_tokener_parse(c.text);
        std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(reinterpret_cast<intptr_t>(value), -c.error) << c.text;
        EXPECT_EQ(printed, "json_tokener_parse_ex: error " + std::string(c.message) + " at offset " +
                               std::to_string(c.offset) + "\n")
            << c.text;
    }
    // The depth limit is pinned from both sides: 127 arrays are read, with or without a number
    // inside, and 128 are refused with code 2. The head of the written text is enough to show that
    // the value was read.
    std::string deep = std::string(127, '[') + "1" + std::string(127, ']');
    EXPECT_EQ(Read(deep).substr(0, 4), "[ [ ");
    EXPECT_EQ(Read(std::string(127, '[') + std::string(127, ']')).substr(0, 2), "[ ");
    testing::internal::CaptureStdout();
    EXPECT_EQ(Read(std::string(128, '[') + "1" + std::string(128, ']')), "<error 2>");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("nesting to deep"), std::string::npos);

    // With a length, text that ends inside a value asks for more, quietly.
    json_tokener* tokener = json_tokener_new();
    testing::internal::CaptureStdout();
    EXPECT_EQ(json_tokener_parse_ex(tokener, "[1, tr", 6), nullptr);
    // A null result alone does not tell unfinished text from the literal null, which is also read
    // as null; err does.
    EXPECT_EQ(tokener->err, json_tokener_continue);
    EXPECT_EQ(json_tokener_parse_ex(tokener, "true", 4), nullptr);  // a literal needs one more character
    EXPECT_EQ(tokener->err, json_tokener_continue);
    // Text cut short gives error 3 and a message when it is passed without a length. Here more
    // text may still come, so nothing may be printed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The call gets the text from its start again, and nothing of the earlier "[1, tr" is carried
    // over. The space after the word shows the reader that the literal has ended.
    json_object* done = json_tokener_parse_ex(tokener, "true ", 5);
    EXPECT_TRUE(json_object_get_boolean(done));
    json_object_put(done);
    json_tokener_free(tokener);
}

// Inputs in the manner of the JSON test suites: y_ must be accepted, n_ refused, i_ is the
// implementation's choice; the expected column is what this reader gives.
TEST(Json, Corpus) {
    struct Case {
        const char* name;
        const char* text;
        // The text written back after reading, or "<error N>". A row thus checks reader and writer
        // together, and pins a value only as far as its text shows it.
        const char* result;
    };
    const Case cases[] = {
        {"y_array_empty", "[]", "[ ]"},
        {"y_array_with_several_null", "[1,null,null,null,2]", "[ 1, null, null, null, 2 ]"},
        {"y_array_heterogeneous", "[null, 1, \"1\", {}]", "[ null, 1, \"1\", { } ]"},
        {"y_number_0e+1", "[0e+1]", "[ 0.0 ]"},
        {"y_number_minus_zero", "[-0]", "[ 0 ]"},
        {"y_number_negative_int", "[-123]", "[ -123 ]"},
        {"y_number_real_capital_e", "[1E22]", "[ 10000000000000000000000.0 ]"},
        {"y_number_real_fraction_exponent", "[123.456e-789]", "[ 0.0 ]"},
        {"y_number_huge_exp", "[1.5e999]", "[ \"infinity\" ]"},
        {"y_number_after_space", "[ 4]", "[ 4 ]"},
        {"y_number_big_int", "[123456789012]", "[ 123456789012.0 ]"},
        {"y_object_basic", "{\"asd\":\"sdf\"}", "{ \"asd\": \"sdf\" }"},
        {"y_object_empty_key", "{\"\":0}", "{ \"\": 0 }"},
        {"y_object_duplicated_key", "{\"a\":\"b\",\"a\":\"c\"}", "{ \"a\": \"c\" }"},
        {"y_object_nested", "{\"a\":[1,{\"b\":null}]}", "{ \"a\": [ 1, { \"b\": null } ] }"},
        {"y_string_unicode_escape", "[\"\\u0041\\u00e9\\u20AC\"]", "[ \"A\xC3\xA9\xE2\x82\xAC\" ]"},
        {"y_string_allowed_escapes", "[\"\\\"\\\\\\/\\b\\n\\r\\t\"]", "[ \"\\\"\\\\\\/\\b\\n\\r\\t\" ]"},
        {"y_string_utf8", "[\"\xE2\x82\xAC\xF0\x9D\x84\x9E\"]", "[ \"\xE2\x82\xAC\xF0\x9D\x84\x9E\" ]"},
        {"y_structure_lonely_true", "true", "true"},
        {"y_structure_lonely_string", "\"asd\"", "\"asd\""},
        {"y_structure_whitespace_array", " [] ", "[ ]"},
        {"y_literals", "[true,false,null]", "[ true, false, null ]"},
        {"n_array_unclosed", "[", "<error 3>"},
        {"n_array_1_and_2_no_comma", "[1 2]", "<error 8>"},
        {"n_array_double_comma", "[1,,2]", "<error 4>"},
        {"n_array_just_minus", "[-]", "<error 7>"},
        {"n_object_missing_colon", "{\"a\" b}", "<error 10>"},
        {"n_object_non_string_key", "{1:1}", "<error 9>"},
        {"n_object_missing_value", "{\"a\":}", "<error 4>"},
        {"n_number_plus_one", "[+1]", "<error 4>"},
        {"n_number_dot_first", "[.5]", "<error 4>"},
        {"n_number_NaN", "[NaN]", "<error 5>"},
        {"n_number_infinity", "[Infinity]", "<error 4>"},
        {"n_string_invalid_escape", "[\"\\x00\"]", "<error 12>"},
        {"n_string_unterminated", "[\"a", "<error 3>"},
        {"n_string_incomplete_unicode", "[\"\\u00A\"]", "<error 12>"},
        {"n_structure_unclosed_object", "{\"a\":1", "<error 3>"},
        {"n_incomplete_true", "[tru]", "<error 6>"},
        {"i_number_very_big_negative_int", "[-237462374673276894279832749832423479823246327846]",
         "[ -9223372036854775808.0 ]"},
        {"i_string_lone_surrogate", "[\"\\uD800\"]", "[ \"\xED\xA0\x80\" ]"},
        {"i_string_surrogate_pair", "[\"\\uD834\\uDD1E\"]", "[ \"\xED\xA0\xB4\xED\xB4\x9E\" ]"},
        {"i_string_invalid_utf8", "[\"\xFF\"]", "[ \"\xFF\" ]"},
    };
    // Refused rows print a message each. ErrorTable checks those texts, so here they are caught
    // and dropped.
    testing::internal::CaptureStdout();
    for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.result) << c.name;
    testing::internal::GetCapturedStdout();
}

// Where the engine's rules differ from strict JSON on purpose: these strict-JSON refusals are
// accepted (or read differently), and saved files rely on it.
TEST(Json, DeliberateDifferences) {
    struct Case {
        const char* rule;
        const char* text;
        const char* result;
    };
    // In "[1-2]" the whole run of number characters is consumed but only the leading 1 counts. The
    // 'e' of "[1e]" is enough to make the value a double. "012" is decimal 12, not octal 10.
    // Inside apostrophes a double quote is an ordinary character, and it is escaped when written
    // back. Changing a row changes how existing saved files are read.
    const Case cases[] = {
        {"trailing comma in an array", "[1,2,]", "[ 1, 2 ]"},
        {"trailing comma in an object", "{\"a\":1,}", "{ \"a\": 1 }"},
        {"apostrophe strings and keys", "{'a':'b\"c'}", "{ \"a\": \"b\\\"c\" }"},
        {"literals in any case", "[TRUE,False,NuLL]", "[ true, false, null ]"},
        {"block comments", "/* c */[1/* d */]", "[ 1 ]"},
        {"line comments", "// c\n[1 // d\n]", "[ 1 ]"},
        {"raw control characters in strings", "[\"a\tb\"]", "[ \"a\\tb\" ]"},
        {"leading zeros", "[012]", "[ 12 ]"},
        {"a fraction without digits", "[1.]", "[ 1.0 ]"},
        {"an exponent without digits", "[1e]", "[ 1.0 ]"},
        {"the rest of a number run is ignored", "[1-2]", "[ 1 ]"},
        {"text after the value is not read", "[1]x", "[ 1 ]"},
        {"a second value is not read", "[] []", "[ ]"},
        {"a literal followed by letters", "truex", "true"},
        {"a zero escape ends the string", "[\"a\\u0000b\"]", "[ \"a\" ]"},
        {"hexadecimal digits in either case", "[\"\\u00e9\\u00E9\"]", "[ \"\xC3\xA9\xC3\xA9\" ]"},
        {"a vertical tab is white space", "\v[1]", "[ 1 ]"},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.result) << c.rule;
    EXPECT_EQ(json_tokener_parse("null"), nullptr);  // the literal null is an absent value
    EXPECT_EQ(json_tokener_parse("Null"), nullptr);
    json_object* five = json_tokener_parse("5");
    EXPECT_EQ(json_object_get_type(five), json_type_int);
    json_object_put(five);
    // A point or an exponent makes a double even when the value is whole. 3000000000 has neither,
    // but it is above 2147483647, the largest 32-bit int.
    for (const char* real : {"5.0", "5e0", "5E0", "3000000000"}) {
        json_object* value = json_tokener_parse(real);
        EXPECT_EQ(json_object_get_type(value), json_type_double) << real;
        json_object_put(value);
    }
}

// A key read again moves its pair to the end with the new value, however many pairs the object
// holds and however often keys repeat; keys that differ only after an escaped zero byte are the
// same key (a text ends at its first zero byte).
TEST(Json, RepeatedKeysMoveToTheEndWithTheirLastValue) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;  // in the order the text gives them; value i for the i-th
    };
    std::vector<Case> cases;
    Case many{"many keys, then each of a few again and again", {}};
    for (int i = 0; i < 200; ++i) many.keys.push_back("k" + std::to_string(i));
    // (i * 7) % 5 runs through 0, 2, 4, 1, 3, so each of five keys repeats 600 times among 200
    // pairs. The outcome is k5 to k199 in order, followed by k0, k2, k4, k1 and k3 with the last
    // five values.
    for (int i = 0; i < 3000; ++i) many.keys.push_back("k" + std::to_string((i * 7) % 5));
    cases.push_back(many);
    Case mixed{"repeats mixed through new keys", {}};
    // A fixed seed gives the same keys on each run, and unsigned arithmetic wraps by definition.
    // The shift drops the low bits, which repeat after short periods in a generator of this kind.
    // The first 2000 draws come from 60 names and are nearly all repeats; later ones mix new names
    // among them.
    uint32_t seed = 12345;
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 1103515245u + 12345u;
        mixed.keys.push_back("m" + std::to_string((seed >> 8) % (i < 2000 ? 60 : 600)));
    }
    cases.push_back(mixed);
    // Small enough to follow by hand: the values are 0 to 5, and what remains is c 3, a 4, b 5.
    cases.push_back({"a few keys", {"a", "b", "a", "c", "a", "b"}});
    for (const Case& c : cases) {
        std::string text = "{";
        // The rule in its plainest form: find the key, erase its pair, append the new one. It
        // shares nothing with the reader's own lookup, so the two cannot go wrong in the same way.
        std::vector<std::pair<std::string, int>> model;  // the pairs as they must come out
        for (size_t i = 0; i < c.keys.size(); ++i) {
            // Keys go into the text unescaped, so a key in the cases must hold no quote, backslash
            // or control character. The value is the key's position, which shows which occurrence
            // won.
            text += (i > 0 ? "," : "") + ("\"" + c.keys[i] + "\":") + std::to_string(i);
            auto found =
                std::find_if(model.begin(), model.end(), [&](const auto& p) { return p.first == c.keys[i]; });
            if (found != model.end()) model.erase(found);
            model.emplace_back(c.keys[i], static_cast<int>(i));
        }
        json_object* object = json_tokener_parse((text + "}").c_str());
        ASSERT_FALSE(is_error(object)) << c.what;
        std::vector<std::pair<std::string, int>> read;
        // Walking the pairs checks order and values together. The lookups by key further down are
        // a separate check, since a pair can stand in its right place and still not be found by
        // name.
        for (const JsonPairs::Pair& pair : *json_object_get_object(object))
            read.emplace_back(pair.first, json_object_get_int(pair.second));
        EXPECT_EQ(read, model) << c.what;
        EXPECT_EQ(json_object_get_object(object)->size(), model.size()) << c.what;
        for (const auto& [key, value] : model)
            EXPECT_EQ(json_object_get_int(json_object_object_get(object, key.c_str())), value) << c.what;
        json_object_put(object);
    }

    json_object* zeros = json_tokener_parse(R"({"a\u0000x":1,"b":2,"a\u0000y":3,"a":4,"a\u0000":5})");
    ASSERT_FALSE(is_error(zeros));
    EXPECT_STREQ(json_object_to_json_string(zeros), "{ \"b\": 2, \"a\": 5 }");
    json_object_put(zeros);
}

}  // namespace
