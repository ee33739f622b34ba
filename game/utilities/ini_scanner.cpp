/*
 * Walks one cursor over the text and cuts it into tokens. The main loop gathers blanks and line
 * breaks into runs and picks a handler by the first other byte; the handler moves the cursor past
 * what it consumed, and the next run starts there. Tokens hold views into the caller's text, so
 * that text must outlive the scan. Escapes are stepped over but not decoded, which is left to the
 * parser.
 */
#include "game/utilities/ini_scanner.h"

namespace game_ini {

namespace {
bool Blank(char c) {
    return c == ' ' || c == '\t';
}
bool LineBreak(char c) {
    return c == '\n' || c == '\r';
}
bool CommentStart(char c) {
    return c == '#' || c == ';';
}
bool Quote(char c) {
    return c == '"' || c == '\'';
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text), m_end(text.size()) {}

    IniScan Run() {
        IniScan scan;
        bool cr = m_text.find('\r') != std::string_view::npos,
             lf = m_text.find('\n') != std::string_view::npos;
        scan.lineBreak = cr && lf ? "\r\n" : cr ? "\r" : "\n";
        if (m_text.substr(0, 3) == "\uFEFF") {
            scan.byteOrderMark = true;
            m_at = 3;
        }
        // Starting after the mark keeps its bytes out of the first blank run.
        size_t runStart = m_at;
        while (m_at < m_end) {
            char c = m_text[m_at];
            // Line ends, empty lines and the next line's indent form one run: "a=1\n\n  b=2" gives
            // a single blank token "\n\n  " between the pairs.
            if (Blank(c) || LineBreak(c)) {
                ++m_at;
                continue;
            }
            if (m_at > runStart) scan.tokens.push_back(Token(IniToken::Kind::kBlank, runStart, m_at));
            runStart = m_at;
            if (CommentStart(c)) {
                SkipToLineBreak();
                scan.tokens.push_back(Token(IniToken::Kind::kComment, runStart, m_at));
            } else if (c == '[') {
                if (!Header(scan)) {
                    // Tokens gathered so far, including the blank run before this header, are
                    // still returned.
                    scan.headerDropped = true;
                    return scan;
                }
            } else {
                KeyLine(scan);
            }
            runStart = m_at;
        }
        if (m_at > runStart) scan.tokens.push_back(Token(IniToken::Kind::kBlank, runStart, m_at));
        return scan;
    }

private:
    // The bytes from `from` up to `to`, clamped to the text.
    std::string_view Range(size_t from, size_t to) const {
        // QuotedString can leave m_at one past m_end, when a backslash is the last byte. The
        // clamp, with the check below it, keeps substr from throwing on such a start.
        if (to > m_end) to = m_end;
        if (from >= to) return {};
        return m_text.substr(from, to - from);
    }
    IniToken Token(IniToken::Kind kind, size_t from, size_t to) const {
        IniToken token;
        token.kind = kind;
        token.text = Range(from, to);
        return token;
    }
    void SkipToLineBreak() {
        while (m_at < m_end && !LineBreak(m_text[m_at])) ++m_at;
    }
    void SkipBlanks() {
        while (m_at < m_end && Blank(m_text[m_at])) ++m_at;
    }
    // A quoted string from its opening quote at m_at: its content (up to the closing quote, or to
    // the end); m_at ends after the closing quote. A backslash skips the byte after it.
    std::string_view QuotedString() {
        char quote = m_text[m_at];
        // Only the matching quote stops the loop, so a quoted string may span lines, and an
        // unclosed one takes the rest of the text.
        size_t start = ++m_at;
        while (m_at < m_end && m_text[m_at] != quote) m_at += m_text[m_at] == '\\' ? 2 : 1;
        std::string_view content = Range(start, m_at);
        if (m_at < m_end) ++m_at;
        return content;
    }

    // A header from its "[" at m_at; false when the text ends before its "]".
    bool Header(IniScan& scan) {
        size_t open = m_at++;
        IniToken token;
        token.kind = IniToken::Kind::kHeader;
        // An apostrophe is an ordinary byte here. Inside double quotes a "]" belongs to the name,
        // as in ["a]b"]; what stands between the closing quote and the "]" is skipped.
        if (m_at < m_end && m_text[m_at] == '"') {
            token.text = QuotedString();
            token.quoted = true;
        }
        while (m_at < m_end && m_text[m_at] != ']') ++m_at;
        if (m_at >= m_end) return false;
        if (!token.quoted) token.text = Range(open + 1, m_at);
        ++m_at;
        scan.tokens.push_back(token);
        return true;
    }

    void KeyLine(IniScan& scan) {
        size_t lineStart = m_at;
        IniToken token;
        token.kind = IniToken::Kind::kPair;
        bool hasValue = true;
        size_t keyEnd = 0;
        if (Quote(m_text[m_at])) {
            token.key = QuotedString();
            token.keyQuoted = true;
            keyEnd = m_at;
            SkipBlanks();
            // At the end of the text hasValue stays true, so a last key without "=" becomes a pair
            // with an empty value; the same key before a line break becomes a kLine.
            if (m_at < m_end) {
                if (m_text[m_at] == '=') {
                    ++m_at;
                } else {
                    hasValue = false;
                }
            }
        } else {
            size_t last = m_at;  // the line's first byte is always part of the key
            while (m_at < m_end) {
                char c = m_text[m_at];
                if (LineBreak(c) || CommentStart(c)) {
                    hasValue = false;
                    break;
                }
                if (c == '=') {
                    ++m_at;
                    break;
                }
                // Blanks inside the key stay and those after it go to the separator: "a b  = 1"
                // gives key "a b", separator "  = ", value "1".
                if (!Blank(c)) last = m_at;
                ++m_at;
            }
            token.key = Range(lineStart, last + 1);
            keyEnd = last + 1;
        }
        if (hasValue) {
            SkipBlanks();
            // SkipBlanks stops at a line break, so "a=" before one is a kLine and the next line is
            // not taken as its value.
            if (m_at < m_end && LineBreak(m_text[m_at])) hasValue = false;
        }
        if (!hasValue) {
            SkipToLineBreak();
            token.kind = IniToken::Kind::kLine;
            token.text = Range(lineStart, m_at);
            scan.tokens.push_back(token);
            return;
        }
        // Taken before Value moves m_at off the value's first byte.
        token.separator = Range(keyEnd, m_at);
        Value(token);
        scan.tokens.push_back(token);
    }

    // The value from m_at (the byte after the separator); m_at ends at the line break.
    void Value(IniToken& token) {
        if (m_at >= m_end) return;
        if (Quote(m_text[m_at])) {
            token.value = QuotedString();
            token.valueQuoted = true;
            // The comment keeps everything after the closing quote: "v" x ;c gives the comment " x
            // ;c".
            size_t afterQuote = m_at;
            while (m_at < m_end && !LineBreak(m_text[m_at])) {
                if (CommentStart(m_text[m_at]) && !token.hasComment) token.hasComment = true;
                ++m_at;
            }
            if (token.hasComment) token.comment = Range(afterQuote, m_at);
            return;
        }
        size_t first = m_at, last = m_at++;  // the first byte is always part of the value
        while (m_at < m_end && !LineBreak(m_text[m_at])) {
            char c = m_text[m_at];
            if (CommentStart(c)) {
                SkipToLineBreak();
                token.hasComment = true;
                // Starts right after the value's last non-blank byte, so the blanks before the
                // comment character are kept with it: "1  ;c" gives value "1" and comment "  ;c".
                token.comment = Range(last + 1, m_at);
                break;
            }
            if (!Blank(c)) last = m_at;
            ++m_at;
        }
        token.value = Range(first, last + 1);
    }

    std::string_view m_text;
    size_t m_end;
    // Can exceed m_end by one, so end checks compare with < or >=, not equality.
    size_t m_at = 0;
};

}  // namespace

IniScan ScanIni(std::string_view text) {
    return Scanner(text).Run();
}

}  // namespace game_ini
