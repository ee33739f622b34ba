// Writing a table file's blocks as game code: one function per block, one C++ statement per table
// statement, each below its script line as a `//>` comment.
#pragma once

#include <map>
#include <string>

#include "tools/texttables/text_tables.h"

namespace texttables {

struct EmitOptions {
    std::string includeDirectory;  // where the generated files are included from: "game/<subsystem>"
    std::string stem;              // the table file's name without its extension
    std::string frameHeader;       // the header the generated code includes for the table frame
    std::map<std::string, std::string> sharedLiterals = {};  // text -> name: the game's shared literals
};

struct EmittedFiles {
    std::string header;  // <stem>.gen.h: the blocks' declarations and the names they use
    std::string source;  // <stem>.gen.cpp
    std::string list;    // <stem>.gen_list.h: the names, as a subsystem's list declares them
};

// False with the reason when a statement has no C++ form.
bool Emit(const Program& program, const EmitOptions& options, EmittedFiles& files, std::string& error);

// How a statement reads as script, for the comment above its C++ line.
std::string ScriptLine(const Program& program, const Statement& statement);

}  // namespace texttables
