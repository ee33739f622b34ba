// Encoders of the chunks that are a counted list of offsets of texts: "STRG" (the string list,
// followed by every pooled text of the file) and "FEAT" (feature names).
#pragma once

#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

void WriteStrg(GameDataWriter& writer, const std::vector<std::string>& strings);
void WriteFeat(GameDataWriter& writer, const std::vector<std::string>& features);

}  // namespace gamedata
