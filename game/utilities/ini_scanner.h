// The game's ini library reads a document's text in one pass over its bytes into tokens: the
// blank runs between lines, comment lines, section headers, and key lines with their separator
// text, value and trailing comment (or the whole line when it holds no pair). Every input gives
// tokens; nothing of the text is lost but what the library's format drops (a byte-order mark,
// blanks after an unquoted value, the text after a quoted value without a comment, and an
// unterminated header with all that follows it).
//
// The scanner is plain C++ over a byte range (no engine), so it is fuzzed alone; the library
// builds its document records from the tokens.
#pragma once

#include <string_view>
#include <vector>

namespace game_ini {

struct IniToken {
    enum class Kind { kBlank, kComment, kHeader, kPair, kLine };
    Kind kind = Kind::kBlank;
    // kBlank, kComment, kLine (a line that is no pair, whole): the bytes; kHeader: the name
    // between the brackets, or the content of its quotes.
    std::string_view text;
    bool quoted = false;  // kHeader
    // kPair: the key (the content of its quotes when quoted), the text between key and value,
    // the value (likewise), and the comment after the value when there is one.
    std::string_view key, separator, value, comment;
    bool keyQuoted = false, valueQuoted = false, hasComment = false;
};

struct IniScan {
    std::string_view lineBreak;  // "\r\n" when the text holds a CR and an LF, "\r" with a CR only, else "\n"
    bool byteOrderMark = false;
    bool headerDropped = false;  // the text ended inside a header
    std::vector<IniToken> tokens;
};

IniScan ScanIni(std::string_view text);

}  // namespace game_ini
