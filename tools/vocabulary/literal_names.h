// The name of a game string literal: one name for each text, the same in every file, so that a
// line copied from one file to another either means the same text or does not compile.
//
// A text is read as words and marks. A word is a run of letters and digits (of any script: the
// Unicode letters, combining marks and decimal digits that C++ names may hold), with single
// underscores inside it; every other character is a mark. The name is "L_" followed by the
// pieces joined by "_":
//  - a word as it stands, its case kept ("Nothing" -> L_Nothing, "game_continue" ->
//    L_game_continue);
//  - a single space between two words is the joint itself ("No Weapon" -> L_No_Weapon); every
//    other space is the mark "sp" (": " -> L_colon_sp);
//  - a mark by its name (kMarkNames: "(" -> lparen, "\r\n" -> crlf, "+" -> plussign, ...), a
//    character outside ASCII that is no letter by "u" and its code point in hexadecimal
//    ("…" -> u2026); a run of one named mark is its name and the count ("###" -> hash3);
//  - the empty text is L_empty.
// A name longer than kLongestSpelledName characters after "L_" would no longer read as a name:
// such a text is named by its words alone (marks left out), cut at the last joint within
// kCutWords characters (a first word longer than that is cut there), then "_" and the text's
// FNV-1a hash as eight hexadecimal digits ("[debug]: during summon end" ->
// L_debug_during_summon_end_1a2b3c4d). A space and an underscore between two words both read
// "_", and a word may spell a mark's name: such texts would share a name, which the vocabulary
// check reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vocabulary {

constexpr size_t kLongestSpelledName = 40;  // characters after "L_"
constexpr size_t kCutWords = 24;            // characters of words before a long text's hash

// The name of the text, given as UTF-8 (a byte that is not UTF-8 is a mark: "x" and its value in
// hexadecimal).
std::string LiteralName(std::string_view text);

// The FNV-1a hash of the bytes, 32 bits.
uint32_t TextHash(std::string_view text);

}  // namespace vocabulary
