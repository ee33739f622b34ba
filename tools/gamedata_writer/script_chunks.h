// Encoders of the script chunks: "SCPT", a counted list of offsets of script records (name and
// code index), and "GLOB" and "GMEN", counted lists of code indices (the global scripts and the
// game-end scripts).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct ScriptRecord {
    std::string name;        // usually "vql_Script_<name>", as the compiled function is named
    uint32_t codeIndex = 0;  // entry of the function table; the top bit marks a constructor
    bool empty = false;      // written as offset 0 (no script at this index)
};

void WriteScpt(GameDataWriter& writer, const std::vector<ScriptRecord>& scripts);
void WriteGlob(GameDataWriter& writer, const std::vector<uint32_t>& codeIndices);
void WriteGmen(GameDataWriter& writer, const std::vector<uint32_t>& codeIndices);

}  // namespace gamedata
