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

// A vertex shader for written games: the position through the world-view-projection matrix, the
// texture coordinate and colour passed on as v_uv and v_colour.
inline constexpr const char* kPassThroughVertexShader = R"(attribute vec3 in_Position;
attribute vec4 in_Colour;
attribute vec2 in_TextureCoord;
uniform mat4 kf_Matrices[5];
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    gl_Position = kf_Matrices[4] * vec4(in_Position, 1.0);
    v_uv = in_TextureCoord;
    v_colour = in_Colour;
}
)";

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
