// Encoder of the language chunk "LANG": a word not read, the language and string counts, the
// string ids, then per language its name, region and one text per string id.
#pragma once

#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct Language {
    std::string name;
    std::string region;                // empty: an empty text (not offset 0)
    std::vector<std::string> strings;  // one per string id
};

void WriteLang(GameDataWriter& writer, const std::vector<std::string>& stringIds,
               const std::vector<Language>& languages);

}  // namespace gamedata
