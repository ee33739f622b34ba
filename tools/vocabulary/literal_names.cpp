/*
 * Turns a string literal's text into a C++ identifier that depends on nothing but the text's
 * bytes. LiteralName drives the steps: Characters decodes and classifies the text, Pieces groups
 * the result into words and marks, and Spelled joins those into the full name. When that name is
 * too long, CutWords takes the leading words from the same pieces and TextHash of the original
 * bytes is put behind them. The functions share no mutable state, so equal texts get equal names
 * in whatever order they are asked for.
 */
#include "tools/vocabulary/literal_names.h"

#include <utf8proc.h>

#include <cstdio>
#include <vector>

namespace vocabulary {

namespace {

struct MarkName {
    char mark;
    const char* name;
};
constexpr MarkName kMarkNames[] = {
    {' ', "sp"},        {'!', "bang"},     {'"', "quote"},     {'#', "hash"},     {'$', "dollar"},
    {'%', "percent"},   {'&', "amp"},      {'\'', "apos"},     {'(', "lparen"},   {')', "rparen"},
    {'*', "star"},      {'+', "plussign"}, {',', "comma"},     {'-', "dash"},     {'.', "dot"},
    {'/', "slash"},     {':', "colon"},    {';', "semicolon"}, {'<', "lt"},       {'=', "equals"},
    {'>', "gt"},        {'?', "question"}, {'@', "at"},        {'[', "lbracket"}, {'\\', "backslash"},
    {']', "rbracket"},  {'^', "caret"},    {'`', "backtick"},  {'{', "lbrace"},   {'|', "bar"},
    {'}', "rbrace"},    {'~', "tilde"},    {'\t', "tab"},      {'\n', "lf"},      {'\r', "cr"},
    {'_', "underscore"}};

// One character of the text: its bytes, and what it is to a name.
struct Character {
    // Spaces and underscores stand apart from other marks because Pieces may take either as the
    // link between two words; elsewhere they are spelled by their mark names.
    enum class Kind { kWord, kUnderscore, kSpace, kMark } kind;
    // A view into the text given to Characters, which must outlive it; Pieces copies what it
    // keeps.
    std::string_view bytes;
    std::string mark;  // a mark's name
};

std::string Hex(const char* format, uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Number categories other than decimal digits and letter numbers fall through to false, so a
// superscript two becomes the mark u00b2.
bool IsWordCodePoint(utf8proc_int32_t code) {
    if (code < 0x80)
        return (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
    switch (utf8proc_category(code)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ND:
        case UTF8PROC_CATEGORY_NL:
            return true;
        default:
            return false;
    }
}

std::vector<Character> Characters(std::string_view text) {
    std::vector<Character> characters;
    size_t at = 0;
    while (at < text.size()) {
        // Tested before decoding, or the pair would come out as the two marks cr and lf.
        if (text.compare(at, 2, "\r\n") == 0) {
            characters.push_back({Character::Kind::kMark, text.substr(at, 2), "crlf"});
            at += 2;
            continue;
        }
        utf8proc_int32_t code = -1;
        utf8proc_ssize_t length =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                             static_cast<utf8proc_ssize_t>(text.size() - at), &code);
        // A failed decode consumes one byte, so the loop moves on and can pick up valid UTF-8
        // right after it; a stray byte 0xff is named xff.
        if (length <= 0) {
            characters.push_back({Character::Kind::kMark, text.substr(at, 1),
                                  Hex("x%02x", static_cast<unsigned char>(text[at]))});
            ++at;
            continue;
        }
        Character c{Character::Kind::kMark, text.substr(at, static_cast<size_t>(length)), {}};
        if (code == ' ') {
            c.kind = Character::Kind::kSpace;
        } else if (code == '_') {
            c.kind = Character::Kind::kUnderscore;
        } else if (IsWordCodePoint(code)) {
            c.kind = Character::Kind::kWord;
        }
        if (c.kind != Character::Kind::kWord) {
            // The code point's name is the default, and a match in kMarkNames replaces it; a
            // control character without an entry, such as code 7, stays u0007.
            c.mark = Hex("u%04x", static_cast<uint32_t>(code));
            for (const MarkName& mark : kMarkNames)
                if (code == static_cast<unsigned char>(mark.mark)) c.mark = mark.name;
        }
        characters.push_back(std::move(c));
        at += static_cast<size_t>(length);
    }
    return characters;
}

// A piece of the name: a word, or a mark's name.
struct Piece {
    bool word;
    std::string text;
    size_t length;  // in characters
};

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a letter of several bytes
// counts once against the length limit.
size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// The text's words and marks in order, a single space between two words dropped.
std::vector<Piece> Pieces(const std::vector<Character>& characters) {
    using Kind = Character::Kind;
    std::vector<Piece> pieces;
    size_t i = 0;
    while (i < characters.size()) {
        if (characters[i].kind == Kind::kWord) {
            std::string word;
            size_t length = 0;
            while (i < characters.size()) {
                if (characters[i].kind == Kind::kWord) {
                    word += characters[i].bytes;
                    ++length;
                    // An underscore belongs to the word only when a word character follows
                    // directly: "a_b" is one word, while "a__b" gives a, two underscore marks and
                    // b, spelled a_underscore2_b.
                    ++i;
                } else if (characters[i].kind == Kind::kUnderscore && i + 1 < characters.size() &&
                           characters[i + 1].kind == Kind::kWord) {
                    word += '_';
                    ++length;
                    ++i;
                } else {
                    break;
                }
            }
            pieces.push_back({true, word, length});
            continue;
        }
        // Needs a word on both sides. In "a  b" neither space qualifies, the first being followed
        // by a space and the second preceded by a mark, so the name is a_sp2_b.
        bool joint = characters[i].kind == Kind::kSpace && !pieces.empty() && pieces.back().word &&
                     i + 1 < characters.size() && characters[i + 1].kind == Kind::kWord;
        if (!joint) pieces.push_back({false, characters[i].mark, characters[i].mark.size()});
        ++i;
    }
    return pieces;
}

std::string Spelled(const std::vector<Piece>& pieces) {
    std::string name;
    for (size_t i = 0; i < pieces.size();) {
        // A run of a named mark takes a count; a code point's name ends in a digit of its own.
        bool counted = !pieces[i].word && pieces[i].text.find_first_of("0123456789") == std::string::npos;
        size_t run = 1;
        while (counted && i + run < pieces.size() && !pieces[i + run].word &&
               pieces[i + run].text == pieces[i].text)
            ++run;
        if (!name.empty()) name += '_';
        name += pieces[i].text;
        if (run > 1) name += std::to_string(run);
        i += run;
    }
    return name;
}

// A long text's words up to the last joint within kCutWords characters.
std::string CutWords(const std::vector<Piece>& pieces) {
    std::string words;
    size_t length = 0;
    for (const Piece& piece : pieces) {
        if (!piece.word) continue;
        // The length with this word added, counting its "_". For "[debug]: during summon end" it
        // runs 5, 12, 19, 23, so all four words fit within 24.
        size_t joined = length == 0 ? piece.length : length + 1 + piece.length;
        if (joined > kCutWords) {
            if (length == 0) {
                // The first word alone is too long: its first kCutWords characters.
                size_t end = 0;
                // Each step takes a lead byte and then its continuation bytes, so the cut never
                // splits a character.
                for (size_t kept = 0; kept < kCutWords; ++kept) {
                    ++end;
                    while (end < piece.text.size() &&
                           (static_cast<unsigned char>(piece.text[end]) & 0xC0) == 0x80)
                        ++end;
                }
                words = piece.text.substr(0, end);
                while (!words.empty() && words.back() == '_') words.pop_back();
            }
            break;
        }
        if (length != 0) words += '_';
        words += piece.text;
        length = joined;
    }
    return words;
}

}  // namespace

uint32_t TextHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (char c : text) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would change the hash between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string LiteralName(std::string_view text) {
    if (text.empty()) return "L_empty";
    std::vector<Piece> pieces = Pieces(Characters(text));
    std::string spelled = Spelled(pieces);
    if (CharacterCount(spelled) <= kLongestSpelledName) return "L_" + spelled;
    std::string words = CutWords(pieces);
    // A long text made of marks alone has no words, and its name is "L_" and the hash.
    return "L_" + (words.empty() ? "" : words + "_") + Hex("%08x", TextHash(text));
}

}  // namespace vocabulary
