// The game's shaders: the shader chunk read into records with their programs built (a failed
// compile reported and passed over), choosing the shader that draws, uniforms and samplers set by
// handle and read back from OpenGL, texture stages and texel sizes, and a palette-swap shader
// whose output is probed on the offscreen context.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/render/gl_states.h"
#include "runner/render/graphics_display.h"
#include "runner/render/render_chunks.h"
#include "runner/render/shader_programs.h"
#include "runner/render/shader_resources.h"
#include "runner/render/texture_pages.h"
#include "runner/render/vertex_batch.h"
#include "tests/support/builtin_call.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"
#include "tools/gamedata_writer/shader_chunk.h"

namespace {

using test_values::Num;
using test_values::Str;

// The red channel of the base texture picks one of four palette entries.
const char* const kPaletteFragment = R"(varying vec2 v_uv;
varying vec4 v_colour;
uniform sampler2D kf_BaseTexture;
uniform sampler2D u_Palette;
void main() {
    float index = texture2D(kf_BaseTexture, v_uv).r;
    gl_FragColor = texture2D(u_Palette, vec2(index, 0.5)) * v_colour;
}
)";

// The undeclared name fails the fragment stage alone. The vertex stage is still the pass-through
// text that the other records use, so the loading test can tell a vertex stage that compiled from
// a fragment stage that did not.
const char* const kBrokenFragment = "void main() { gl_FragColor = not_declared; }\n";

// Every uniform takes part in the output, so the linker keeps them all.
const char* const kUniformFragment = R"(uniform float u_f;
uniform vec2 u_v2;
uniform vec4 u_arr[2];
uniform mat4 u_m;
uniform mat4 u_ms[2];
uniform ivec3 u_i3;
uniform mat2 u_m2;
void main() {
    gl_FragColor = vec4(u_f, u_v2, 0.0) + u_arr[0] + u_arr[1] + u_m[0] + u_ms[0][1] + u_ms[1][2]
                 + vec4(u_i3, 0.0) + vec4(u_m2[0], u_m2[1]);
}
)";

// Builds the smallest usable record: a name, the pass-through vertex text, the given fragment text
// and three attribute names. The other fields keep their defaults, so a test that needs a kind, a
// version or blobs sets them on the returned copy.
gamedata::ShaderRecord Record(const char* name, const char* fragment) {
    gamedata::ShaderRecord record;
    record.name = name;
    record.vertex = gamedata::kPassThroughVertexShader;
    record.fragment = fragment;
    record.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
    return record;
}

// Loads shaders through the same chunk reader the runner uses, then drives them through the script
// builtins. The state lives in globals (the shader table, the game file, the variable registry,
// the vertex batch), so TearDown has to put each back before the next test.
class ShaderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Code_Variable_Init(0, 0, 0);  // script errors are raised
        int32_t index = -1;
        // The registration is asked for by name first, so a registry that already holds the shader
        // functions is not given them a second time when another test of this fixture runs.
        if (!Code_Function_Find("shader_set", &index)) InitShaderFunctions();
    }
    void TearDown() override {
        // The shader is switched off while its record still exists, because the active pointer
        // refers into the table that the next call clears. RenderTest::TearDown comes last, as the
        // steps before it still draw and use OpenGL.
        ZVVQL_ResetShader();
        Shader_ClearAll();
        // The reader was handed a bare pointer into m_file, which goes away with the fixture, so
        // the pointer is withdrawn here.
        GameData_SetFile(nullptr, 0);
        GameData_ClearError();
        Code_Variable_Free();
        Graphics::ResetVBuffers();
        RenderTest::TearDown();
    }
    // Switches back to no shader without going through the script builtins. The open batch is
    // drawn first so that it still uses the program it was queued under. Then "none" is made the
    // next shader, and the switch is flushed only if one was active; otherwise dirty stays false
    // and nothing is left pending.
    static void ZVVQL_ResetShader() {
        Graphics::Flush();
        g_ShaderResources.next = nullptr;
        g_ShaderResources.dirty = g_ShaderResources.active != nullptr;
        if (g_ShaderResources.dirty) FlushShader();
    }

    // Writes the shaders into a game file and hands its SHDR chunk to the reader.
    bool Load(const std::vector<std::optional<gamedata::ShaderRecord>>& shaders) {
        gamedata::GameDataWriter writer;
        gamedata::WriteShdr(writer, shaders);
        return LoadFile(writer.Finish());
    }
    // Walks the chunks to SHDR and returns what Shader_Load answers. False also comes back when
    // the file holds no such chunk, so a test that expects a refusal must look at
    // GameData_Failed() as well.
    bool LoadFile(std::vector<uint8_t> file) {
        // The bytes move into the member before their address is taken, because the reader keeps
        // using that address after this call returns.
        m_file = std::move(file);
        GameData_ClearError();
        GameData_SetFile(m_file.data(), static_cast<uint32_t>(m_file.size()));
        // The walk starts behind the first eight bytes of the file. The same variable goes into
        // each NextChunk call, which moves it on to the following chunk.
        uint32_t offset = 8;
        GameDataChunk chunk;
        while (g_GameData.NextChunk(offset, chunk)) {
            if (chunk.tag == ChunkTag("SHDR")) return Shader_Load(chunk);
        }
        return false;
    }

    RValue Call(const char* name, std::vector<RValue> args) { return CallBuiltin(name, args); }
    // Reads val without looking at the kind, so it suits only builtins that answer with a number.
    double Number(const char* name, std::vector<RValue> args) { return Call(name, std::move(args)).val; }
    static RValue N(double value) {
        RValue v{};
        v.val = value;
        v.kind = VALUE_NUMBER;
        return v;
    }
    // A script array of the values (kept alive by the fixture).
    RValue Array(const std::vector<double>& values) {
        RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
        array->SetLength(static_cast<int32_t>(values.size()));
        // Only val is written here. The kind of each element stays as SetLength left it, and the
        // setters under test have to read it as a number.
        for (size_t i = 0; i < values.size(); ++i) array->m_Array[i].val = values[i];
        RValue value{};
        value.pRefArray = array;
        value.kind = VALUE_ARRAY;
        m_arrays.emplace_back(value);
        return value;
    }

    // The floats of a uniform of the active program, by GL name.
    std::vector<float> ReadFloats(const char* name, int count) {
        GLSLShader* program = Shader_Active();
        // The filler -99 is a value no case expects, so a missing program or a read that wrote
        // nothing shows up as a mismatch and not as a plausible zero.
        std::vector<float> values(static_cast<size_t>(count), -99.0f);
        if (program == nullptr) return values;
        GLint location = g_GL.GetUniformLocation(program->program, name);
        // OpenGL writes as many floats as the uniform has components, whatever the vector's size.
        // The count must therefore cover the whole uniform: 4 for a vec4 element or a mat2, 16 for
        // a mat4. Integer uniforms are converted, which is why u_i3 can be read back through this
        // call too.
        g_GL.GetUniformfv(program->program, location, values.data());
        return values;
    }

    std::vector<uint8_t> m_file;
    std::vector<ZVRValue> m_arrays;
};

// Four slots go in and three records come out: sh_palette at 0, sh_broken at 1 and sh_uniforms at
// 2. The rest of the test relies on these indices.
TEST_F(ShaderTest, TheChunkBuildsEachShaderAndPassesOverAFailedCompile) {
    RecordingConsole console;
    ScopedValue<tagIConsole*> debug(dbg_csol, &console);
    // One shader failing to compile does not fail the load. The chunk itself was well formed, so
    // the answer is still true and the failure is kept on that shader's record.
    ASSERT_TRUE(Load({Record("sh_palette", kPaletteFragment), std::nullopt,
                      Record("sh_broken", kBrokenFragment), Record("sh_uniforms", kUniformFragment)}));
    // The empty slot adds no record: later shaders take lower indices.
    ASSERT_EQ(g_ShaderResources.total, 3);
    EXPECT_EQ(Shader_Find("sh_broken"), 1);
    EXPECT_EQ(Shader_Find("sh_uniforms"), 2);
    // Names are matched with their case, and a name that is not found gives -1.
    EXPECT_EQ(Shader_Find("SH_BROKEN"), -1);
    EXPECT_STREQ(Shader_Name(3), "<undefined>");

    EXPECT_EQ(Number("shader_is_compiled", {N(0)}), 1);
    EXPECT_EQ(Number("shader_is_compiled", {N(2)}), 1);
    // The failed compile: its log is the error text, the vertex stage compiled, no program.
    Shader* broken = GetShader(1);
    EXPECT_EQ(Number("shader_is_compiled", {N(1)}), 0);
    ASSERT_NE(broken->error, nullptr);
    // "Invalid shader" is the text a record gets when the programmable pipeline is off. Any other
    // text here shows that the error came from an actual compile.
    EXPECT_NE(std::string(broken->error), "Invalid shader");
    EXPECT_TRUE(broken->buildFlag);
    EXPECT_EQ(broken->program, -1);
    // Asking a shader without a program for a uniform answers -1 and raises no script error.
    EXPECT_EQ(Number("shader_get_uniform", {N(1), Str("u_f")}), -1);
    EXPECT_NE(console.text.find("Error compiling shader:"), std::string::npos);

    Shader* palette = GetShader(0);
    // The base texture holds stage 0, so the palette sampler gets stage 1. The palette-swap test
    // below depends on this split.
    EXPECT_EQ(palette->baseTextureStage, 0);
    EXPECT_EQ(Number("shader_get_sampler_index", {N(0), Str("u_Palette")}), 1);
    EXPECT_EQ(Number("shader_get_sampler_index", {N(0), Str("u_Missing")}), -1);
    EXPECT_GE(palette->matricesHandle, 0);
    // A handle of -1 marks a uniform the linked program does not have, whereas the matrices were
    // found and have a handle of 0 or more.
    EXPECT_EQ(palette->ambientColourHandle, -1);

    RValue name = Call("shader_get_name", {N(2)});
    EXPECT_STREQ(name.pRefString->m_text, "sh_uniforms");
    // The returned string belongs to the caller and is released once it has been compared.
    FREE_RValue(&name);
    // With three records, 3 is the first index out of range. shader_get_name words its error
    // differently from the two builtins below and puts the index in the text.
    EXPECT_EQ(CaptureScriptError([&] { Call("shader_get_name", {N(3)}); }), "Illegal shader index 3");
    for (const char* builtin : {"shader_is_compiled", "shader_set"})
        EXPECT_EQ(CaptureScriptError([&] { Call(builtin, {N(7)}); }), "Illegal shader handle") << builtin;
}

TEST_F(ShaderTest, WithoutTheProgrammablePipelineEveryShaderIsInvalid) {
    RecordingConsole console;
    ScopedValue<tagIConsole*> debug(dbg_csol, &console);
    // The flag gets its old value back when the test body ends, which is before TearDown runs, so
    // the clean-up sees the pipeline switched on again.
    ScopedValue<int32_t> pipeline(g_GraphicsContext.usingGL2, 0);
    ASSERT_TRUE(Load({Record("sh_palette", kPaletteFragment)}));
    // The record is added even though nothing was compiled. Indices therefore stay the same with
    // or without the pipeline, and only the error text tells the two apart.
    ASSERT_EQ(g_ShaderResources.total, 1);
    EXPECT_STREQ(GetShader(0)->error, "Invalid shader");
    EXPECT_NE(console.text.find("NOGL2!!! Shader_Load\n"), std::string::npos);
    EXPECT_NE(console.text.find("Invalid shader (is it marked as incompatible type for this target?) "
                                "\"sh_palette\":\n"),
              std::string::npos);
}

// Each case writes a good file, damages a few bytes of the SHDR payload and expects the reader to
// stop with an error. The payload begins with the shader count, followed by the offsets of the
// entries, all with the low byte first.
TEST_F(ShaderTest, TheChunkRefusesReferencesOutsideTheFile) {
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&, uint32_t payload)> damage;
    };
    const Case cases[] = {
        {"an entry beyond the end",
         [](std::vector<uint8_t>& f, uint32_t p) {
             // The offset of the first entry starts at payload byte 4. Setting its lowest byte to
             // 0xF0 and its highest to 0x7F gives a number above two thousand million, far past
             // the end of this small file. The count case below works the same way: 0x10 in the
             // third byte turns a count of 1 into 0x100001.
             f[p + 4] = 0xF0;
             f[p + 7] = 0x7F;
         }},
        {"a count beyond the chunk", [](std::vector<uint8_t>& f, uint32_t p) { f[p + 2] = 0x10; }},
        {"an attribute count beyond the file",
         [](std::vector<uint8_t>& f, uint32_t p) {
             // Puts the entry's offset together from its four bytes, low byte first. The top byte
             // is widened to unsigned before the shift, since a value of 0x80 or more would not
             // fit a signed int after moving up 24 bits.
             uint32_t entry =
                 f[p + 4] | f[p + 5] << 8 | f[p + 6] << 16 | static_cast<uint32_t>(f[p + 7]) << 24;
             // This byte lies in the entry's attribute count, above its lowest byte, so the count
             // of 3 becomes far larger than the file could hold.
             f[entry + 42] = 0x40;
         }},
    };
    for (const Case& c : cases) {
        gamedata::GameDataWriter writer;
        gamedata::WriteShdr(writer, {Record("sh_palette", kPaletteFragment)});
        // The file is written afresh for every case, so the damage of one case never carries over
        // into the next.
        std::vector<uint8_t> file = writer.Finish();
        c.damage(file, *writer.PayloadOffset("SHDR"));
        EXPECT_FALSE(LoadFile(file)) << c.what;
        // LoadFile also answers false when it finds no SHDR chunk. The error flag proves that the
        // chunk was found and then refused.
        EXPECT_TRUE(GameData_Failed()) << c.what;
    }
}

TEST_F(ShaderTest, AVersionBlockIsReadAndKept) {
    gamedata::ShaderRecord versioned = Record("sh_palette", kPaletteFragment);
    versioned.kind = 3;
    versioned.version = 2;
    // The middle blob is left empty on purpose, so that the third one is read correctly only if a
    // size of zero is handled on the way.
    versioned.blobs = {{1, 2, 3}, {}, {4, 5, 6, 7, 8}};
    ASSERT_TRUE(Load({versioned, Record("sh_uniforms", kUniformFragment)}));
    ASSERT_EQ(g_ShaderResources.total, 2);
    Shader* shader = GetShader(0);
    EXPECT_EQ(shader->kind, 3);
    EXPECT_EQ(shader->blobSizes[0], 3);
    EXPECT_EQ(shader->blobSizes[2], 5);
    ASSERT_NE(shader->blobs[2], nullptr);
    // The fifth and last byte of the third blob, which shows that the blob was kept to its end.
    EXPECT_EQ(shader->blobs[2][4], 8);
    EXPECT_EQ(shader->attributeCount, 3);
    EXPECT_STREQ(shader->attributeNames[2], "in_TextureCoord");
    EXPECT_EQ(Number("shader_is_compiled", {N(0)}), 1);
    // The record behind the versioned one, itself without a version set by the test, still reads
    // properly.
    EXPECT_STREQ(GetShader(1)->name, "sh_uniforms");
}

TEST_F(ShaderTest, ChoosingTheShaderThatDraws) {
    ASSERT_TRUE(Load({Record("sh_palette", kPaletteFragment), Record("sh_uniforms", kUniformFragment)}));
    int32_t page = MakePage(std::vector<uint32_t>(16, 0xFFFFFFFF), 4, 4);
    // No shader chosen: -1 changes nothing and draws nothing.
    GR_Texture_Draw_Simple(page, 0, 0);
    // A vertex count above zero means the quad is still waiting in the batch. The checks below use
    // that count to see whether a call drew it.
    int32_t open = g_Batch.currentVertexCount;
    ASSERT_GT(open, 0);
    Call("shader_set", {N(-1)});
    EXPECT_EQ(g_Batch.currentVertexCount, open);
    EXPECT_EQ(Number("shader_current", {}), -1);
    // A choice takes effect at once: the open batch is drawn first with the old program.
    Call("shader_set", {N(0)});
    EXPECT_EQ(g_Batch.currentVertexCount, 0);
    EXPECT_EQ(g_ShaderResources.active, GetShader(0));
    Call("shader_set", {N(1)});
    EXPECT_EQ(Number("shader_current", {}), 1);
    // Two globals follow the choice. g_ShaderResources.active points at the shader's record, while
    // g_UserShader.active holds the index of its program, or -1 for none.
    EXPECT_EQ(g_UserShader.active, GetShader(1)->program);
    Call("shader_reset", {N(0)});
    EXPECT_EQ(Number("shader_current", {}), -1);
    EXPECT_EQ(g_UserShader.active, -1);
    EXPECT_EQ(g_ShaderResources.active, nullptr);
}

// One case: a setter, the uniform it names, its values; then the uniform read back.
struct UniformCase {
    const char* what;
    const char* builtin;
    const char* uniform;  // handle by this name
    // Passed as separate arguments after the handle. An empty list calls the setter with the
    // handle alone.
    std::vector<double> scalars;
    // Passed as one script array argument. No value means that no array is passed, while an empty
    // vector passes an array of length zero, which the setters refuse.
    std::optional<std::vector<double>> array;
    const char* readName;  // GL name read back
    std::vector<float> expected;
    // Null where the call must raise nothing.
    const char* error;
};

// The cases share one program and run in order, and several expect what an earlier one left. The
// 2.5 set first must survive "only the handle sets nothing" and the missing uniform, and the
// refused calls on u_arr must leave 1, 2, 3, 4 in its first element. Moving or removing a case can
// break those behind it.
TEST_F(ShaderTest, UniformsSetByHandle) {
    ASSERT_TRUE(Load({Record("sh_uniforms", kUniformFragment)}));
    Call("shader_set", {N(0)});
    std::vector<double> sixteen, forty;
    for (int i = 0; i < 16; ++i) sixteen.push_back(i + 1);
    for (int i = 0; i < 40; ++i) forty.push_back(i + 1);
    std::vector<float> firstSixteen(sixteen.begin(), sixteen.end());
    // A mat4[2] takes 32 of the forty values. The second matrix holds 17 to 32, and the last eight
    // values are dropped.
    std::vector<float> second(forty.begin() + 16, forty.begin() + 32);
    const UniformCase cases[] = {
        {"a float", "shader_set_uniform_f", "u_f", {2.5}, {}, "u_f", {2.5f}, nullptr},
        {"five values on a vec2 set two",
         "shader_set_uniform_f",
         "u_v2",
         {1, 2, 3, 4, 5},
         {},
         "u_v2",
         {1, 2},
         nullptr},
        {"only the handle sets nothing", "shader_set_uniform_f", "u_f", {}, {}, "u_f", {2.5f}, nullptr},
        {"integers truncate toward zero",
         "shader_set_uniform_i",
         "u_i3",
         {7.9, -3.7, 2},
         {},
         "u_i3",
         {7, -3, 2},
         nullptr},
        {"six values on vec4[2]: the last completed with zeros",
         "shader_set_uniform_f_array",
         "u_arr",
         {},
         std::vector<double>{1, 2, 3, 4, 5, 6},
         "u_arr[1]",
         {5, 6, 0, 0},
         nullptr},
        {"nine values on vec4[2]",
         "shader_set_uniform_f_array",
         "u_arr",
         {},
         std::vector<double>(9, 1.0),
         "u_arr[0]",
         {1, 2, 3, 4},
         "shader_set_uniform_f_array: Array too large for shader"},
        {"an empty array",
         "shader_set_uniform_f_array",
         "u_arr",
         {},
         std::vector<double>{},
         "u_arr[0]",
         {1, 2, 3, 4},
         "Illegal array count"},
        {"a float array on a mat2",
         "shader_set_uniform_f_array",
         "u_m2",
         {},
         std::vector<double>{1, 2, 3, 4, 5},
         "u_m2",
         {1, 2, 3, 4},
         nullptr},
        {"forty integers on mat4[2] set two matrices",
         "shader_set_uniform_i_array",
         "u_ms",
         {},
         forty,
         "u_ms[1]",
         second,
         nullptr},
        {"twenty values set one whole matrix",
         "shader_set_uniform_matrix_array",
         "u_m",
         {},
         [&] {
             // Twenty values hold one whole matrix and four over. The extra 90 to 93 must not
             // reach the uniform, so the read-back is 1 to 16.
             std::vector<double> v = sixteen;
             v.insert(v.end(), {90, 91, 92, 93});
             return v;
         }(),
         "u_m",
         firstSixteen,
         nullptr},
        {"fifteen values are no matrix",
         "shader_set_uniform_matrix_array",
         "u_m",
         {},
         std::vector<double>(15, 0.0),
         "u_m",
         firstSixteen,
         "Illegal array count"},
        {"a missing uniform sets nothing",
         "shader_set_uniform_f",
         "u_nothing",
         {9},
         {},
         "u_f",
         {2.5f},
         nullptr},
    };
    for (const UniformCase& c : cases) {
        // An array is asked for by its plain name, such as u_arr, although the program's table
        // lists it as u_arr[0].
        double handle = Number("shader_get_uniform", {N(0), Str(c.uniform)});
        // The one name the shader lacks. Its handle of -1 still goes to the setter below, which
        // must accept it quietly.
        if (std::string(c.uniform) == "u_nothing") {
            EXPECT_EQ(handle, -1);
        } else {
            EXPECT_GE(handle, 0) << c.what;
        }
        std::vector<RValue> args = {N(handle)};
        for (double v : c.scalars) args.push_back(N(v));
        if (c.array) args.push_back(Array(*c.array));
        std::string error = CaptureScriptError([&] { Call(c.builtin, args); });
        // CaptureScriptError gives "<no error>" when nothing was raised, so both outcomes are
        // checked by the same comparison.
        EXPECT_EQ(error, c.error != nullptr ? c.error : "<no error>") << c.what;
        // Read back after failed calls too, to show that a refused setter changed nothing. Exact
        // comparison is fine, as the values are whole numbers or 2.5, which a float holds exactly.
        EXPECT_EQ(ReadFloats(c.readName, static_cast<int>(c.expected.size())), c.expected) << c.what;
    }
    // The world matrix as a uniform.
    zvMatrix world;
    zvMatrix::SetIdentity(world);
    // One element away from the identity, so the read-back cannot pass on a plain identity matrix
    // or on the 1 to 16 left in u_m by the cases above.
    world.m[12] = 5;
    Graphics::SetMatrix(eMatrix_World, world.m);
    // The handle is the only argument. The setter takes its values from the current world matrix.
    Call("shader_set_uniform_matrix", {N(Number("shader_get_uniform", {N(0), Str("u_m")}))});
    EXPECT_EQ(ReadFloats("u_m", 16), std::vector<float>(world.m, world.m + 16));
    // The world matrix is global, so it goes back to the identity before the test ends.
    zvMatrix::SetIdentity(world);
    Graphics::SetMatrix(eMatrix_World, world.m);
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("shader_set_uniform_f_array", {N(0), N(1)});
              }),
              "Illegal argument type");
}

TEST_F(ShaderTest, TheUniformTableKeepsEachShape) {
    ASSERT_TRUE(Load({Record("sh_uniforms", kUniformFragment)}));
    GLSLShader* program = Shader_Get(GetShader(0)->program);
    ASSERT_NE(program, nullptr);
    // The size of one element, apart from the length of the array. A vec4 counts as four columns
    // and one row, so u_arr is 4 by 1 with an array size of 2, and u_ms is 4 by 4 with an array
    // size of 2.
    struct Shape {
        const char* name;
        int32_t columns, rows, arraySize;
    };
    const Shape shapes[] = {{"u_f", 1, 1, 1},     {"u_v2", 2, 1, 1}, {"u_arr[0]", 4, 1, 2}, {"u_m", 4, 4, 1},
                            {"u_ms[0]", 4, 4, 2}, {"u_i3", 3, 1, 1}, {"u_m2", 2, 2, 1}};
    for (const Shape& shape : shapes) {
        // Searched by name, because OpenGL does not promise an order for a program's uniforms.
        const GLSLUniform* found = nullptr;
        for (int32_t i = 0; i < program->uniformCount; ++i)
            if (std::string(program->uniformTable[i].name) == shape.name) found = &program->uniformTable[i];
        ASSERT_NE(found, nullptr) << shape.name;
        EXPECT_EQ(found->columns, shape.columns) << shape.name;
        EXPECT_EQ(found->rows, shape.rows) << shape.name;
        EXPECT_EQ(found->size, shape.columns * shape.rows) << shape.name;
        EXPECT_EQ(found->arraySize, shape.arraySize) << shape.name;
    }
}

TEST_F(ShaderTest, TexelSizesOfPagesEntriesAndOtherNumbers) {
    int32_t page = MakePage(std::vector<uint32_t>(8 * 4, 0xFFFFFFFF), 8, 4);
    RTexture* texture = GR_Texture_Get(page);
    ASSERT_NE(texture, nullptr);
    ZVTPageEntry entry{0, 0, 8, 4, 0, 0, 8, 4, 8, 4, static_cast<int16_t>(page)};
    TPageEntry_Register(&entry);
    ZVTPageEntry stranger = entry;  // an address the engine does not hold
    // Scripts carry an entry as its address in a number. A double holds whole numbers exactly up
    // to 2^53, which leaves room for ordinary user-space addresses.
    auto address = [](const ZVTPageEntry* e) { return static_cast<double>(reinterpret_cast<intptr_t>(e)); };
    struct Case {
        const char* what;
        double texture;
        double width, height;
    };
    // A texture number may be a page id, an entry's address, or neither. Anything not recognised
    // gives a texel size of 1, including a copy with the same contents at another address, so
    // entries are known by address and not by what they hold.
    const Case cases[] = {
        {"a page", static_cast<double>(page), texture->texelScaleX, texture->texelScaleY},
        {"an entry on it", address(&entry), texture->texelScaleX, texture->texelScaleY},
        {"-1", -1, 1, 1},
        {"a page id not in use", static_cast<double>(GR_Texture_Count() + 5), 1, 1},
        {"an address that is no entry", address(&stranger), 1, 1},
    };
    EXPECT_FLOAT_EQ(texture->texelScaleX, 1.0f / static_cast<float>(texture->textureWidth));
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Number("texture_get_texel_width", {N(c.texture)}), c.width) << c.what;
        EXPECT_DOUBLE_EQ(Number("texture_get_texel_height", {N(c.texture)}), c.height) << c.what;
    }
    // The entry lives on this test's stack, so the engine must let go of its address before the
    // function returns.
    TPageEntry_Unregister(&entry);
}

// A sprite's pixels come out through the palette the shader reads on the second stage.
TEST_F(ShaderTest, APaletteSwapShaderDrawsSwappedPixels) {
    ASSERT_TRUE(Load({Record("sh_palette", kPaletteFragment), Record("sh_broken", kBrokenFragment)}));
    // Each red value lands in the middle of one palette texel. For example 32 / 255 is about
    // 0.125, and times four texels that is 0.5, the centre of the first. 96, 160 and 224 give
    // about 1.5, 2.5 and 3.5, so rounding cannot pick a neighbour.
    const uint32_t indices[4] = {Rgba(32, 0, 0), Rgba(96, 0, 0), Rgba(160, 0, 0), Rgba(224, 0, 0)};
    const uint32_t palette[4] = {Rgba(0, 255, 0), Rgba(0, 0, 255), Rgba(255, 255, 0), Rgba(255, 0, 255)};
    int32_t sprite = MakePage(std::vector<uint32_t>(indices, indices + 4), 4, 1);
    int32_t colours = MakePage(std::vector<uint32_t>(palette, palette + 4), 4, 1);
    auto draw = [&] {
        ClearScreen(Rgba(0, 0, 0));
        // Four texels over 40 pixels make bands 10 pixels wide starting at x = 100. The probes at
        // 105, 115, 125 and 135 sit in the middle of the bands, away from their edges.
        GR_Texture_Draw_Stretched(sprite, 100, 100, 40, 10, 0xFFFFFF, 1.0f);
        Graphics::Flush();
    };
    draw();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PixelAt(105 + 10 * i, 105), indices[i]) << "plain " << i;

    Call("shader_set", {N(0)});
    double stage = Number("shader_get_sampler_index", {N(0), Str("u_Palette")});
    ASSERT_EQ(stage, 1);
    Call("texture_set_stage", {N(stage), N(colours)});
    draw();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PixelAt(105 + 10 * i, 105), palette[i]) << "swapped " << i;

    // The game hands the palette over as a sprite frame's texture value: a page entry's address.
    Call("texture_set_stage", {N(stage), N(sprite)});
    draw();
    EXPECT_NE(PixelAt(105, 105), palette[0]) << "another page on the palette's stage";
    ZVTPageEntry paletteFrame{0, 0, 4, 1, 0, 0, 4, 1, 4, 1, static_cast<int16_t>(colours)};
    TPageEntry_Register(&paletteFrame);
    Call("texture_set_stage", {N(stage), test_values::Ptr(&paletteFrame)});
    draw();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PixelAt(105 + 10 * i, 105), palette[i]) << "through the entry " << i;
    TPageEntry_Unregister(&paletteFrame);

    // The shader that did not compile may be chosen: the built-in programs draw.
    Call("shader_set", {N(1)});
    // The choice is still reported as shader 1, even though the pixel below comes from the
    // built-in program and is the sprite's own colour.
    EXPECT_EQ(Number("shader_current", {}), 1);
    draw();
    EXPECT_EQ(PixelAt(105, 105), indices[0]);
    Call("shader_reset", {N(0)});
    draw();
    EXPECT_EQ(PixelAt(135, 105), indices[3]);
}

}  // namespace
