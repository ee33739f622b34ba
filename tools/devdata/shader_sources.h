// The shaders of the development set as GLSL programs: the palette shader recolours what it
// draws from a palette texture; the others draw as the default shader does. Every uniform and
// sampler a shader's row names is declared and takes part in the output, so the linker keeps it
// and the game finds it by name.
#pragma once

#include "tools/devdata/devdata_tables.h"
#include "tools/gamedata_writer/shader_chunk.h"

namespace devdata {

gamedata::ShaderRecord ShaderSources(const ShaderRow& shader);

}  // namespace devdata
