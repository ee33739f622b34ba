// What the vocabulary check and the table generator read of C++ sources: the string literals a
// file names (ZVLiteral L_name("text")), the integer constants it defines
// (constexpr int32_t kWhite = 16777215;) and the strings that spell text outside ASCII as byte
// escapes ("\xE3\x81\x82" rather than "あ"). Comments and the insides of strings and characters are
// skipped; adjacent strings are joined and escapes decoded, so a text is compared as its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vocabulary {

struct LiteralDeclaration {
    std::string name;
    std::string text;  // the bytes the literal holds
    int line = 0;
};

struct IntegerConstant {
    std::string name;
    int64_t value = 0;
    int line = 0;
};

struct SourceNames {
    std::vector<LiteralDeclaration> literals;  // named literals with a string for their text
    std::vector<IntegerConstant> constants;    // constexpr or const definitions by an integer
    std::vector<int> escapedText;  // the lines of strings that write a byte above ASCII as an escape
};

SourceNames ScanSource(std::string_view source);

// The whole file's bytes; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// The text as a C++ string literal would spell it, for messages and generated code: the line
// breaks, tabs, quotes and backslashes escaped, every other byte as it stands.
std::string Quoted(std::string_view text);

}  // namespace vocabulary
