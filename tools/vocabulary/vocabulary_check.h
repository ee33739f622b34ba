// The vocabulary check: across the game's files, one name for each literal text and one text for
// each literal name (literal_names.h); a text that three files or more name is a literal of the
// shared header (game/common/literals.h) and named by no file again; no file defines its own
// number for a colour or an alignment that the interface names (runner/interface/zv_constants.h);
// text outside ASCII is written as UTF-8, not as byte escapes; and no script line ("//> ") leaves
// statements out with "...".
#pragma once

#include <string>
#include <vector>

namespace vocabulary {

struct SourceFile {
    std::string path;  // as the messages name it
    std::string text;
};

// A text that this many files name belongs in the shared header.
constexpr size_t kSharedFiles = 3;

// The problems found, one line each ("path:line: what"), in the files' order; `files` holds
// neither the shared header nor the constants.
std::vector<std::string> CheckVocabulary(const std::vector<SourceFile>& files, const SourceFile& shared,
                                         const SourceFile& constants);

}  // namespace vocabulary
