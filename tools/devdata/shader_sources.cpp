#include "tools/devdata/shader_sources.h"

#include <string>

namespace devdata {

namespace {

const char* const kVertex = R"(attribute vec3 in_Position;
attribute vec4 in_Colour;
attribute vec2 in_TextureCoord;
uniform mat4 kf_Matrices[5];
varying vec2 v_vTexcoord;
varying vec4 v_vColour;
void main() {
    gl_Position = kf_Matrices[4] * vec4(in_Position, 1.0);
    v_vColour = in_Colour;
    v_vTexcoord = in_TextureCoord;
}
)";

// The palette shader, over the palette image of the palette sprites (its first row the plain
// greys, one colour a column, evenly spaced from black to white; row n palette n): a drawn grey
// of the first row is replaced by the colour of its column in row palette_index, any other colour
// is drawn as it is. palette_UVs is the palette image's rectangle in its texture (moved to the
// texels' centres), texel_size one texel. The greys being evenly spaced, a grey's column is its
// level times the last column's number: one read of the palette a pixel, where searching the
// first row for the colour read it once a column more (a software rasteriser's frame spends most
// of its time here).
const char* const kPaletteFragment = R"(varying vec2 v_vTexcoord;
varying vec4 v_vColour;
uniform sampler2D kf_BaseTexture;
uniform sampler2D palette_texture;
uniform vec2 texel_size;
uniform vec4 palette_UVs;
uniform float palette_index;
void main() {
    vec4 source = texture2D(kf_BaseTexture, v_vTexcoord);
    vec4 colour = source;
    float last = floor((palette_UVs.z - palette_UVs.x) / texel_size.x + 0.5) - 1.0;
    float column = floor(source.r * last + 0.5);
    if (distance(vec3(column / last), source.rgb) < 0.004) {
        vec2 at = vec2(palette_UVs.x + column * texel_size.x, palette_UVs.y + palette_index * texel_size.y);
        colour = vec4(texture2D(palette_texture, at).rgb, source.a);
    }
    gl_FragColor = v_vColour * colour;
}
)";

const char* const kComponentTypes[] = {"float", "float", "vec2", "vec3", "vec4"};
const char* const kComponentSums[] = {"0.0", "{0}", "{0}.x + {0}.y", "{0}.x + {0}.y + {0}.z",
                                      "{0}.x + {0}.y + {0}.z + {0}.w"};

std::string Sum(int32_t components, const std::string& name) {
    std::string text = kComponentSums[components < 0 || components > 4 ? 1 : components];
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}"))
        text.replace(at, 3, name);
    return text;
}

// The default look; each uniform and sampler of the row adds its value times nothing the
// compiler can see through (the alpha of a texel), so none is optimised away.
std::string PlainFragment(const ShaderRow& shader) {
    std::string text =
        "varying vec2 v_vTexcoord;\nvarying vec4 v_vColour;\nuniform sampler2D kf_BaseTexture;\n";
    for (const auto& [name, components] : shader.uniforms) {
        text += std::string("uniform ") + kComponentTypes[components < 0 || components > 4 ? 1 : components] +
                " " + name + ";\n";
    }
    for (const std::string& name : shader.samplers) text += "uniform sampler2D " + name + ";\n";
    text += "void main() {\n    vec4 colour = v_vColour * texture2D(kf_BaseTexture, v_vTexcoord);\n";
    text += "    float unused = 0.0;\n";
    for (const auto& [name, components] : shader.uniforms)
        text += "    unused += " + Sum(components, name) + ";\n";
    for (const std::string& name : shader.samplers)
        text += "    unused += texture2D(" + name + ", v_vTexcoord).a;\n";
    text += "    gl_FragColor = colour + vec4(0.0, 0.0, 0.0, unused * step(2.0, colour.a));\n}\n";
    return text;
}

}  // namespace

gamedata::ShaderRecord ShaderSources(const ShaderRow& shader) {
    gamedata::ShaderRecord record;
    record.name = shader.name;
    record.vertex = kVertex;
    record.fragment = shader.name == "sh_palette_swap" ? kPaletteFragment : PlainFragment(shader);
    record.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
    return record;
}

}  // namespace devdata
