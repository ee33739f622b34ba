// Section numbers in the project's files. The game's rows and comments name what they come from by
// the game's own names: a script, an object, a row ("evt_006_oldnewspapers", "event 006",
// "item 44"), never by the number of a section of a design text. Two forms are refused:
//   - in any file, a number of two digits, a point and three digits followed by a space and a
//     word ("<nn>.<nnn> event 006");
//   - in a table (.tsv), a `source` cell with a number among its parts ("<nn>.<nnn>,<nn>.<nnn>",
//     "<nn>.<nnn>" alone).
// Ordinary decimals ("0.001 radians", "12.5 pixels", "12.875") pass.
#pragma once

#include <string>
#include <vector>

#include "tools/vocabulary/vocabulary_check.h"

namespace vocabulary {

// The problems of one file, one line each ("path:line: what").
std::vector<std::string> FindSectionNumbers(const SourceFile& file);

}  // namespace vocabulary
