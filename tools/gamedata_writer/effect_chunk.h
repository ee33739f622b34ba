// Encoder of "FEDS", the effect descriptions: a word the runner does not read, the entry count,
// one offset per entry; an entry is the offsets of the effect's name and of its description, a
// JSON text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct EffectDescription {
    std::string name;
    std::string json;
};

void WriteFeds(GameDataWriter& writer, const std::vector<EffectDescription>& effects);

}  // namespace gamedata
