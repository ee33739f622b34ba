/*
 * Breaks C++ text into a flat list of tokens and picks a few declaration shapes out of it, without
 * parsing the language. Lexer drops spaces, comments and preprocessor lines and decodes string
 * contents; ScanSource then walks the tokens and calls ReadLiteral or ReadConstant where a keyword
 * starts a candidate. Those readers look ahead from the keyword and record a declaration when its
 * whole shape fits, leaving out anything they cannot evaluate. Two helpers stand beside this: one
 * loads a file's bytes, the other spells text as a string literal.
 */
#include "tools/vocabulary/source_scan.h"

#include <utf8proc.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vocabulary {

namespace {

struct Token {
    enum class Kind { kIdentifier, kNumber, kString, kCharacter, kPunctuation } kind;
    std::string text;  // an identifier's or number's spelling, a punctuation character, a string's bytes
    // The line the token begins on, counted from 1, also for a raw string that runs over several
    // lines.
    int line;
    bool plainString = false;  // a narrow or u8 string whose escapes were all understood
    bool escapedText = false;  // a byte above ASCII written as a hexadecimal or octal escape
};

// Bytes from 0x80 up count as part of a name, so a name holding UTF-8 characters stays one token.
bool IsIdentifierByte(unsigned char c) {
    return std::isalnum(c) != 0 || c == '_' || c >= 0x80;
}

void AppendUtf8(std::string& out, uint32_t code) {
    // Four bytes is the longest UTF-8 form. For a code above 0x10FFFF the encoder returns length 0
    // and nothing is appended; 0x3042 gives the three bytes E3 81 82.
    utf8proc_uint8_t bytes[4];
    utf8proc_ssize_t length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(code), bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}

// A reader that makes one pass: m_at moves forward through the source, and whatever steps over a
// newline must also raise m_line, or the line numbers of later tokens drift. Tokens own copies of
// their text, so they outlive the source.
class Lexer {
public:
    explicit Lexer(std::string_view source) : m_source(source) {}

    std::vector<Token> Tokens() {
        std::vector<Token> tokens;
        while (m_at < m_source.size()) {
            unsigned char c = static_cast<unsigned char>(m_source[m_at]);
            // Must come before the isspace test, which would also accept a newline but would not
            // count it.
            if (c == '\n') {
                ++m_line;
                ++m_at;
            } else if (std::isspace(c) != 0) {
                ++m_at;
            } else if (Starts("//")) {
                while (m_at < m_source.size() && m_source[m_at] != '\n') ++m_at;
            } else if (Starts("/*")) {
                size_t end = m_source.find("*/", m_at + 2);
                end = end == std::string_view::npos ? m_source.size() : end + 2;
                Skip(end);
            } else if (c == '#' && AtLineStart()) {
                SkipDirective();
            } else if (IsIdentifierByte(c) && std::isdigit(c) == 0) {
                size_t start = m_at;
                while (m_at < m_source.size() && IsIdentifierByte(static_cast<unsigned char>(m_source[m_at])))
                    ++m_at;
                std::string_view word = m_source.substr(start, m_at - start);
                // A prefix belongs to the literal when the quote follows directly; m_at then
                // stands on the quote, as Quote expects. Any other word, or a prefix with a space
                // after it, is an identifier.
                if (m_at < m_source.size() && (m_source[m_at] == '"' || m_source[m_at] == '\'') &&
                    (word == "u8" || word == "u" || word == "U" || word == "L" || word == "R" ||
                     word == "u8R" || word == "uR" || word == "UR" || word == "LR")) {
                    tokens.push_back(Quote(word));
                } else {
                    tokens.push_back({Token::Kind::kIdentifier, std::string(word), m_line});
                }
            } else if (std::isdigit(c) != 0 ||
                       (c == '.' && m_at + 1 < m_source.size() &&
                        std::isdigit(static_cast<unsigned char>(m_source[m_at + 1])))) {
                size_t start = m_at;
                // Takes the number as one run, as C++ does: "1'000" keeps its separator, which
                // would otherwise open a character literal, and "1e-5" keeps its sign. Looking at
                // m_at - 1 stays inside the number, since it begins with a digit or a point.
                while (m_at < m_source.size() &&
                       (IsIdentifierByte(static_cast<unsigned char>(m_source[m_at])) ||
                        m_source[m_at] == '.' || m_source[m_at] == '\'' ||
                        ((m_source[m_at] == '+' || m_source[m_at] == '-') &&
                         (m_source[m_at - 1] == 'e' || m_source[m_at - 1] == 'E'))))
                    ++m_at;
                tokens.push_back(
                    {Token::Kind::kNumber, std::string(m_source.substr(start, m_at - start)), m_line});
            } else if (c == '"' || c == '\'') {
                tokens.push_back(Quote(""));
            } else {
                // One token per byte, so "::" arrives as two ':' tokens; ReadConstant counts on
                // this when it steps over a qualified type.
                tokens.push_back({Token::Kind::kPunctuation, std::string(1, static_cast<char>(c)), m_line});
                ++m_at;
            }
        }
        return tokens;
    }

private:
    // compare clips to what is left of the source, so a text running past the end is simply
    // unequal.
    bool Starts(std::string_view text) const { return m_source.compare(m_at, text.size(), text) == 0; }

    // For jumps over text that may hold newlines; end must not exceed the source's size.
    void Skip(size_t end) {
        for (; m_at < end; ++m_at)
            if (m_source[m_at] == '\n') ++m_line;
    }

    // A '#' with anything but spaces or tabs before it on its line is left as punctuation.
    bool AtLineStart() const {
        for (size_t i = m_at; i > 0; --i) {
            char before = m_source[i - 1];
            if (before == '\n') return true;
            if (before != ' ' && before != '\t') return false;
        }
        return true;
    }

    // A preprocessor line, with its continuations: an include's name is no string of the code.
    void SkipDirective() {
        while (m_at < m_source.size() && m_source[m_at] != '\n') {
            // Steps past the backslash here and past the newline with the shared step below, so
            // the directive goes on to the next line. A newline without a backslash is left for
            // Tokens to count.
            if (m_source[m_at] == '\\' && m_at + 1 < m_source.size() && m_source[m_at + 1] == '\n') {
                ++m_line;
                ++m_at;
            } else if (Starts("//")) {
                while (m_at < m_source.size() && m_source[m_at] != '\n') ++m_at;
                return;
            }
            ++m_at;
        }
    }

    // A string or character literal at m_at (after its prefix).
    Token Quote(std::string_view prefix) {
        // The line is taken before anything is read, since a raw string or a continued one moves
        // m_line.
        Token token{Token::Kind::kString, {}, m_line};
        // Wide, u and U literals are made of larger units, so the bytes gathered here would not be
        // what they hold; ReadLiteral refuses them by this flag.
        token.plainString = prefix.empty() || prefix == "u8";
        char quote = m_source[m_at];
        if (quote == '\'') token.kind = Token::Kind::kCharacter;
        if (!prefix.empty() && prefix.back() == 'R') {
            token.plainString = prefix == "R" || prefix == "u8R";
            size_t open = m_source.find('(', m_at);
            // The closing mark repeats the delimiter between the quote and the parenthesis:
            // R"x(a)x" ends at )x" and its text is "a". If there is no parenthesis, substr and
            // find cope with npos, and the test below catches it.
            std::string close = ")" + std::string(m_source.substr(m_at + 1, open - m_at - 1)) + "\"";
            size_t end = m_source.find(close, open);
            if (open == std::string_view::npos || end == std::string_view::npos) {
                Skip(m_source.size());
                token.plainString = false;
                return token;
            }
            // Raw text is copied as it stands, with no escapes decoded, so escapedText stays
            // false.
            token.text = std::string(m_source.substr(open + 1, end - open - 1));
            Skip(end + close.size());
            return token;
        }
        ++m_at;
        // A newline also ends the literal, so a missing closing quote spoils one line and not the
        // rest of the source.
        while (m_at < m_source.size() && m_source[m_at] != quote && m_source[m_at] != '\n') {
            if (m_source[m_at] != '\\') {
                token.text += m_source[m_at++];
                continue;
            }
            size_t before = token.text.size();
            bool numeric =
                m_at + 1 < m_source.size() &&
                (m_source[m_at + 1] == 'x' || (m_source[m_at + 1] >= '0' && m_source[m_at + 1] <= '7'));
            // An escape that is not understood does not stop the reading; it marks the string,
            // whose text is then not used as a literal's.
            if (!Escape(token.text)) token.plainString = false;
            if (numeric && token.text.size() > before &&
                static_cast<unsigned char>(token.text.back()) >= 0x80)
                token.escapedText = true;
        }
        if (m_at < m_source.size() && m_source[m_at] == quote) ++m_at;
        return token;
    }

    // One escape sequence at m_at into out; false for one this reader does not know.
    bool Escape(std::string& out) {
        ++m_at;  // the backslash
        if (m_at >= m_source.size()) return false;
        // From here m_at is past the escape's letter, and each case consumes just its own further
        // digits.
        char e = m_source[m_at++];
        switch (e) {
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'a':
                out += '\a';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'v':
                out += '\v';
                return true;
            case '\\':
            case '\'':
            case '"':
            case '?':
                out += e;
                return true;
            // A backslash at the end of a line joins it to the next: no byte is added, but the
            // newline is counted here because Tokens will not see it.
            case '\n':
                ++m_line;
                return true;
            case 'x': {
                uint32_t value = 0;
                size_t digits = 0;
                // Takes as many hexadecimal digits as follow, as C++ does, and keeps the low byte:
                // \xE3 is 14 * 16 + 3 = 227. With no digits the result is false, which marks the
                // string.
                while (m_at < m_source.size() &&
                       std::isxdigit(static_cast<unsigned char>(m_source[m_at])) != 0) {
                    char d = m_source[m_at++];
                    value =
                        value * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(d)) != 0
                                                               ? d - '0'
                                                               : std::tolower(d) - 'a' + 10);
                    ++digits;
                }
                out += static_cast<char>(value & 0xFF);
                return digits > 0;
            }
            case 'u':
            case 'U': {
                size_t count = e == 'u' ? 4 : 8;
                if (m_at + count > m_source.size()) return false;
                std::string digits(m_source.substr(m_at, count));
                m_at += count;
                AppendUtf8(out, static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16)));
                return true;
            }
            default:
                // Octal takes at most three digits, the first already read: \101 is 1 * 64 + 0 * 8
                // + 1 = 65, an "A".
                if (e >= '0' && e <= '7') {
                    uint32_t value = static_cast<uint32_t>(e - '0');
                    for (int more = 0;
                         more < 2 && m_at < m_source.size() && m_source[m_at] >= '0' && m_source[m_at] <= '7';
                         ++more)
                        value = value * 8 + static_cast<uint32_t>(m_source[m_at++] - '0');
                    out += static_cast<char>(value & 0xFF);
                    return true;
                }
                return false;
        }
    }

    // A view and not a copy: the caller's text must live as long as the lexer.
    std::string_view m_source;
    size_t m_at = 0;
    int m_line = 1;
};

// The kind is checked so that a string or character holding "(" is not taken for the parenthesis
// itself.
bool IsPunctuation(const Token& token, char c) {
    return token.kind == Token::Kind::kPunctuation && token.text.size() == 1 && token.text[0] == c;
}

// Drops the digit separators and the u and l suffixes, then lets base 0 choose the radix: "1'000u"
// is 1000, "0x10" is 16 and "010" is 8. The value is written on success alone.
bool ParseInteger(const std::string& spelling, int64_t& value) {
    std::string digits;
    for (char c : spelling)
        if (c != '\'') digits += c;
    while (!digits.empty() &&
           (digits.back() == 'u' || digits.back() == 'U' || digits.back() == 'l' || digits.back() == 'L'))
        digits.pop_back();
    if (digits.empty()) return false;
    char* end = nullptr;
    long long parsed = std::strtoll(digits.c_str(), &end, 0);
    // The whole spelling must be used up, which refuses "1.5": strtoll stops at the point.
    if (end != digits.c_str() + digits.size()) return false;
    value = parsed;
    return true;
}

// ZVLiteral NAME("text" "more") at tokens[i].
void ReadLiteral(const std::vector<Token>& tokens, size_t i, SourceNames& names) {
    // Other uses of the word, where no name and parenthesis follow, end here; the bound also
    // covers the first token after the parenthesis.
    if (i + 3 >= tokens.size() || tokens[i + 1].kind != Token::Kind::kIdentifier ||
        !IsPunctuation(tokens[i + 2], '('))
        return;
    LiteralDeclaration literal{tokens[i + 1].text, {}, tokens[i + 1].line};
    size_t at = i + 3;
    bool any = false;
    for (; at < tokens.size() && tokens[at].kind == Token::Kind::kString; ++at) {
        // One piece whose bytes are not known makes the joined text unknown, so the whole
        // declaration is left out.
        if (!tokens[at].plainString) return;
        literal.text += tokens[at].text;
        any = true;
    }
    // At least one string and then the closing parenthesis: an argument that goes on after the
    // string, or is no string, is not recorded.
    if (any && at < tokens.size() && IsPunctuation(tokens[at], ')'))
        names.literals.push_back(std::move(literal));
}

// constexpr TYPE NAME = [-]NUMBER, NAME = [-]NUMBER...; at tokens[i].
void ReadConstant(const std::vector<Token>& tokens, size_t i, SourceNames& names) {
    size_t at = i + 1;
    // Steps over the type and the name together, since a qualified type such as std::int32_t is
    // names and colons. Any other token, such as '<', '*' or '(', stops it, and the test for '='
    // then fails.
    while (at < tokens.size() &&
           (tokens[at].kind == Token::Kind::kIdentifier || IsPunctuation(tokens[at], ':')))
        ++at;
    // At least two tokens must stand between the keyword and '=', a type and a name.
    if (at >= tokens.size() || at < i + 3 || !IsPunctuation(tokens[at], '=')) return;
    --at;  // the first name
    // Held back until the ';' is reached, so a list with one entry that cannot be read adds none
    // of its names.
    std::vector<IntegerConstant> read;
    while (true) {
        if (at + 2 >= tokens.size() || tokens[at].kind != Token::Kind::kIdentifier ||
            !IsPunctuation(tokens[at + 1], '='))
            return;
        IntegerConstant constant{tokens[at].text, 0, tokens[at].line};
        at += 2;
        bool negative = false;
        // The bounds test above covered this token; after a sign, the next test checks the range
        // again.
        if (IsPunctuation(tokens[at], '-') || IsPunctuation(tokens[at], '+')) {
            negative = tokens[at].text[0] == '-';
            ++at;
        }
        if (at + 1 >= tokens.size() || tokens[at].kind != Token::Kind::kNumber ||
            !ParseInteger(tokens[at].text, constant.value))
            return;
        // The parsed number has no sign of its own, so it is zero or more and negating it cannot
        // overflow.
        if (negative) constant.value = -constant.value;
        read.push_back(std::move(constant));
        if (IsPunctuation(tokens[at + 1], ';')) break;
        // A value followed by anything else is part of an expression, as in "1 + 2", and its first
        // number is not the constant's value.
        if (!IsPunctuation(tokens[at + 1], ',')) return;
        // From the number over the comma to the next name: "constexpr int kA = 1, kB = -2;"
        // records 1 and then -2.
        at += 2;
    }
    for (IntegerConstant& constant : read) names.constants.push_back(std::move(constant));
}

}  // namespace

SourceNames ScanSource(std::string_view source) {
    std::vector<Token> tokens = Lexer(source).Tokens();
    SourceNames names;
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Done before identifiers are singled out, because this concerns strings anywhere in the
        // code, not just in declarations. Two such strings on a line give that line twice.
        if (tokens[i].kind == Token::Kind::kString && tokens[i].escapedText)
            names.escapedText.push_back(tokens[i].line);
        if (tokens[i].kind != Token::Kind::kIdentifier) continue;
        if (tokens[i].text == "ZVLiteral") ReadLiteral(tokens, i, names);
        if (tokens[i].text == "constexpr" || tokens[i].text == "const") ReadConstant(tokens, i, names);
    }
    return names;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    // Binary mode keeps "\r\n" as two bytes on Windows too. If the file does not open, bytes is
    // left as it was.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream read;
    // For an empty file this sets the fail bit of the string stream, not of the file; the text is
    // then empty and the result still true.
    read << in.rdbuf();
    bytes = read.str();
    return true;
}

// The surrounding quotes are part of the result, so callers add none of their own.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

}  // namespace vocabulary
