// Reading the text files that the game's stand-ins take from outside: the save's ini text and the
// language tables. Each reader bounds its work by the size of what it reads.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game_text {

// The most bytes a language table and a save file are read with; a larger file reads as missing.
constexpr size_t kMostTableBytes = 16 * 1024 * 1024;
constexpr size_t kMostIniBytes = 1024 * 1024;
// The most cells a table holds; reading stops there.
constexpr size_t kMostTableCells = 1024 * 1024;

// The whole file, or false when it is missing, not a regular file or larger than `most` bytes.
bool ReadWholeFile(const std::string& path, size_t most, std::string& out);

// An ini text: "[section]" lines, then "key=value" lines, a value in double quotes taken without
// them; blanks around names and values are dropped; a later key replaces an earlier one.
using IniSection = std::map<std::string, std::string, std::less<>>;
using IniDocument = std::map<std::string, IniSection, std::less<>>;
IniDocument ParseIni(std::string_view text);

// A delimited table: a UTF-8 byte-order mark skipped, rows parted by CR LF (or LF), cells by the
// cell delimiter; a cell that begins with the string delimiter runs to its next occurrence, which
// may hold cell delimiters and line breaks. An empty last line is no row. At most kMostTableCells
// cells are read.
using Table = std::vector<std::vector<std::string>>;
Table ParseTable(std::string_view text, std::string_view cellDelimiter, std::string_view stringDelimiter);

}  // namespace game_text
