// Encoder of the shader chunk "SHDR": a count, one entry reference per slot (0 for an empty slot,
// which adds no shader), then each entry: its name, the kind word (bit 31 when a version block
// follows the attribute names), two source pairs (the first pair and the GLSL pair), four further
// sources, the attribute names, and, when versioned, four (blob, size) pairs and from version 2
// on two extra references.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct ShaderRecord {
    std::string name;
    int32_t kind = 1;
    std::string vertex;  // the GLSL pair
    std::string fragment;
    std::string firstVertex;  // the first pair; empty texts are written as no reference
    std::string firstFragment;
    std::vector<std::string> attributes;
    std::optional<uint32_t> version;          // a version block when set
    std::vector<std::vector<uint8_t>> blobs;  // up to four, written when the version is above 0
};

void WriteShdr(GameDataWriter& writer, const std::vector<std::optional<ShaderRecord>>& shaders);

}  // namespace gamedata
