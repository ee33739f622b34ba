// Effects and filters: descriptions read from JSON (kinds, parameter sizes, defaults, sampler
// options), and filters drawn on the offscreen context and probed in pixels: a single-layer
// filter composites its layer as premultiplied colour, a full filter replaces the target with
// blending off, the time uniform starts at the second step, pooled surfaces go at the third idle
// step, and the states, shader, matrices and depth after "layer_end" are those from before.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/draw/effects.h"
#include "runner/draw/filter_host.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/object/room.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/timing.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/render_chunks.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/render_targets.h"
#include "runner/render/shader_resources.h"
#include "runner/render/surface_table.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tools/gamedata_writer/shader_chunk.h"

namespace {

// --- Descriptions ---

struct DescribedParameter {
    // The value count is the total after multiplying elements by array size, as ValueCount reports
    // it.
    int32_t type, values;
    std::vector<float> defaults;  // of a float parameter; empty when it has none
    // Sampler options; both are expected to be false for a parameter that sets none.
    bool repeat, filter;
};

// One JSON description and what must come out of it. The parameters are those that survive
// reading, in order, so a rejected entry has no row, and the first field labels a failure.
struct DescriptionCase {
    const char* what;
    const char* json;
    int32_t kind;
    const char* implementation;
    std::vector<DescribedParameter> parameters;
};

// Four elements with an array size of 3 make 12 values, and the defaults [5] for three elements
// become 5, 0, 0. The entry "wide" asks for 808729236 * 3 = 2426187708 values, more than a signed
// 32-bit integer holds; a wrapped product would be negative and would slip under a plain upper
// limit, yet the entry has to be refused like "huge".
const DescriptionCase kDescriptions[] = {
    {"a filter uses its name's shader",
     R"({"name":"blur","type":"filter"})",
     eEffectKind_Filter,
     "blur_shader",
     {}},
    {"an effect runs the script of its name",
     R"({"name":"blur","type":"effect"})",
     eEffectKind_Script,
     "blur",
     {}},
    {"elements times the array size",
     R"({"name":"f","type":"filter","parameters":[{"name":"a","type":"float","elements":4},
         {"name":"b","type":"float","elements":4,"arraysize":3}]})",
     eEffectKind_Filter,
     "f_shader",
     {{eEPT_Float, 4, {}, false, false}, {eEPT_Float, 12, {}, false, false}}},
    {"long defaults are cut, short ones padded with zeros",
     R"({"name":"f","type":"filter","parameters":[{"name":"a","type":"float","elements":2,"defaults":[1,2,3]},
         {"name":"b","type":"float","elements":3,"defaults":[5]}]})",
     eEffectKind_Filter,
     "f_shader",
     {{eEPT_Float, 2, {1, 2}, false, false}, {eEPT_Float, 3, {5, 0, 0}, false, false}}},
    {"a single value takes a scalar default",
     R"({"name":"f","type":"filter","parameters":[{"name":"a","type":"float","elements":1,"default":0.5}]})",
     eEffectKind_Filter,
     "f_shader",
     {{eEPT_Float, 1, {0.5f}, false, false}}},
    {"sampler options are tokens between bars",
     R"({"name":"f","type":"filter","parameters":[{"name":"s","type":"sampler","elements":1,
         "options":"filter|repeat"},{"name":"t","type":"sampler","elements":1,"options":"repeat"}]})",
     eEffectKind_Filter,
     "f_shader",
     {{eEPT_Sampler, 1, {}, true, true}, {eEPT_Sampler, 1, {}, true, false}}},
    {"a parameter that is no object is left out, as is one asking for too many values",
     R"({"name":"f","type":"filter","parameters":[7,{"name":"huge","type":"int","elements":100000},
         {"name":"wide","type":"int","elements":808729236,"arraysize":3},{"name":"k","type":"int","elements":1}]})",
     eEffectKind_Filter,
     "f_shader",
     {{eEPT_Int, 1, {}, false, false}}},
};

TEST(EffectDescriptionTest, DescriptionsReadTheirKindsParametersDefaultsAndOptions) {
    ScopedValue<tagIConsole*> quiet(dbg_csol, nullptr);
    RecordingConsole console;
    // Reading the descriptions reports malformed entries to dbg_csol, so the recording console has
    // to be in place before the loop. Its text gathers over all cases and is searched once at the
    // end.
    dbg_csol = &console;
    for (const DescriptionCase& c : kDescriptions) {
        EffectInfo info;
        info.SetupFromJson(c.json);
        EXPECT_EQ(info.kind, c.kind) << c.what;
        EXPECT_STREQ(info.implementation, c.implementation) << c.what;
        // This check has to stop the test on a mismatch, because the loop below indexes
        // info.parameters by the expected count.
        ASSERT_EQ(info.parameterCount, static_cast<int32_t>(c.parameters.size())) << c.what;
        for (size_t p = 0; p < c.parameters.size(); ++p) {
            const EffectParameterInfo& got = info.parameters[p];
            const DescribedParameter& want = c.parameters[p];
            EXPECT_EQ(got.type, want.type) << c.what;
            EXPECT_EQ(got.ValueCount(), want.values) << c.what;
            EXPECT_EQ(got.repeat != 0, want.repeat) << c.what;
            EXPECT_EQ(got.filter != 0, want.filter) << c.what;
            // An empty list in the table means that the defaults are not checked, not that they
            // must be null.
            if (!want.defaults.empty()) {
                ASSERT_NE(got.defaults, nullptr) << c.what;
                // The defaults are untyped storage. Reading them as floats is right only because
                // the rows that list defaults are all float parameters.
                const auto* values = static_cast<const float*>(got.defaults);
                EXPECT_EQ(std::vector<float>(values, values + want.values), want.defaults) << c.what;
            }
        }
    }
    EXPECT_NE(console.text.find("Malformed parameter in filter/effect f\n"), std::string::npos);
}

TEST(EffectDescriptionTest, AnUnknownNameMakesAFilterOrAScriptEffectByItsPrefix) {
    EffectsManager manager;
    // Looking up an unregistered name creates an entry from the name alone: the prefix decides the
    // kind, and a filter gets "_shader" appended for its implementation.
    EffectInfo* wave = manager.GetEffectInfo("_filter_wave");
    EXPECT_EQ(wave->kind, eEffectKind_Filter);
    EXPECT_STREQ(wave->implementation, "_filter_wave_shader");
    EffectInfo* rain = manager.GetEffectInfo("_effect_rain");
    EXPECT_EQ(rain->kind, eEffectKind_Script);
    EXPECT_STREQ(rain->implementation, "_effect_rain");
    EXPECT_EQ(manager.GetEffectInfo("_filter_wave"), wave) << "kept under its name";
    // The key passed in decides where the description is filed, so the JSON's own name "other"
    // does not affect the lookup. The entry is fetched afresh afterwards instead of through the
    // earlier pointer.
    manager.AddEffectInfo("_filter_wave", R"({"name":"other","type":"effect"})");
    EXPECT_EQ(manager.GetEffectInfo("_filter_wave")->kind, eEffectKind_Script) << "replaced";
}

// --- Filters drawn ---

// Swaps red and green and writes the premultiply flag, scaled by coverage, into blue.
const char* const kSwapFragment = R"(varying vec2 v_uv;
varying vec4 v_colour;
uniform sampler2D kf_BaseTexture;
uniform float kf_pPreMultiplyAlpha;
void main() {
    vec4 c = texture2D(kf_BaseTexture, v_uv);
    gl_FragColor = vec4(c.g, c.r, kf_pPreMultiplyAlpha * c.a, c.a);
}
)";

// Shows the time uniform in red.
const char* const kTimeFragment = R"(varying vec2 v_uv;
uniform sampler2D kf_BaseTexture;
uniform float kf_vTime;
void main() {
    gl_FragColor = vec4(kf_vTime, 0.0, 0.0, 1.0) + 0.0 * texture2D(kf_BaseTexture, v_uv);
}
)";

// Side of the target and of the view area, so one room unit is one pixel. The square drawn from 8
// to 24 covers the probe at (16, 16) and leaves the one at (40, 40) to the background.
constexpr int32_t kSide = 64;

// Loads two small shaders through an in-memory game data file and draws filters into a surface. A
// test gets a host from Host, runs a layer through DrawLayer and reads the result with
// TargetPixel. The effects, surfaces, shaders, clock and variables behind it are global, so
// TearDown has to undo what SetUp did.
class FilterTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Code_Variable_Init(0, 0, 0);
        // The clock counts microseconds and moves only when a test advances it, which makes the
        // time uniform predictable.
        Timing_UseManualClock(true, 1000000);
        gamedata::GameDataWriter writer;
        // The shader's name must be the effect's name plus "_shader", because that is how a filter
        // finds its implementation: "swap" looks for "swap_shader".
        auto record = [](const char* name, const char* fragment) {
            gamedata::ShaderRecord r;
            r.name = name;
            r.vertex = gamedata::kPassThroughVertexShader;
            r.fragment = fragment;
            r.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
            return std::optional<gamedata::ShaderRecord>(r);
        };
        gamedata::WriteShdr(writer,
                            {record("swap_shader", kSwapFragment), record("time_shader", kTimeFragment)});
        // The file bytes live in a member, so they last past SetUp and until TearDown has set the
        // game data file to null.
        m_file = writer.Finish();
        GameData_SetFile(m_file.data(), static_cast<uint32_t>(m_file.size()));
        uint32_t offset = 8;
        GameDataChunk chunk;
        while (g_GameData.NextChunk(offset, chunk)) {
            if (chunk.tag == ChunkTag("SHDR")) {
                // A fatal failure here ends SetUp and gtest skips the test body, but TearDown
                // still runs, with m_target at its initial -1.
                ASSERT_TRUE(Shader_Load(chunk));
            }
        }
        g_EffectsManager.AddEffectInfo("swap", R"({"name":"swap","type":"filter"})");
        g_EffectsManager.AddEffectInfo("time", R"({"name":"time","type":"filter"})");
        m_target = GR_Surface_Create(kSide, kSide, -1);
        // The window's entry at the bottom of the render-buffer stack, as a frame has it.
        Graphics::SaveRenderTarget();
    }
    void TearDown() override {
        // Queued draws go out first, while their target, textures and shaders still exist. The
        // loop after it unwinds targets that a test which stopped early left set.
        Graphics::Flush();
        while (g_Surfaces.stackSP > 0) ZVVQL_surface_reset_target();
        // Takes back the entry that SetUp saved, once the surface targets above it are gone.
        Graphics::RestoreRenderTarget();
        GR_Surface_Free(m_target, true);
        g_EffectsManager.FreeTempSurfaces();
        // The shader is deselected and that change flushed before the shaders are cleared, so none
        // of them is still selected when it goes. The base fixture comes down last because the
        // steps before it still use the graphics layer.
        Shader_Set(nullptr);
        FlushShader();
        Shader_ClearAll();
        GameData_SetFile(nullptr, 0);
        Timing_UseManualClock(false);
        Code_Variable_Free();
        RenderTest::TearDown();
    }

    // Creates an effect instance and chooses its mode before any layer call: true filters only
    // what is drawn between begin and end, false filters the whole target. The cast holds because
    // "swap" and "time" are both described as filters, so their host is a FilterHost.
    FilterHost* Host(const char* effect, bool singleLayer) {
        EffectInstance* instance = g_EffectsManager.CreateNewEffectInstance(effect);
        EXPECT_NE(instance, nullptr);
        m_instance = instance;
        RValue flag{};
        flag.val32 = singleLayer ? 1 : 0;
        flag.kind = VALUE_INT32;
        SetObjectVar(instance->m_pHost, "kfAffectsSingleLayerOnly", flag);
        return static_cast<FilterHost*>(instance->m_pHost);
    }
    // Layer methods take the layer id as their one argument; 3 is just a number for these tests.
    // The "step" method takes none and is called directly.
    void Call(FilterHost* host, const char* method) {
        RValue layer{};
        layer.val32 = 3;
        layer.kind = VALUE_INT32;
        CallObjectFunc(host, method, 1, &layer);
    }
    // The target cleared to the colour, then a red square drawn between the host's begin and end.
    void DrawLayer(FilterHost* host, uint32_t background) {
        ZVVQL_surface_set_target(m_target);
        GR_D3D_Set_View_Area(0, 0, kSide, kSide, 0);
        ClearTo(background);
        // The clear comes before layer_begin so that the background belongs to the target and not
        // to the layer. A single-layer filter therefore leaves it alone, while a full filter runs
        // it through the shader too.
        Call(host, "layer_begin");
        Graphics::DrawQuad(nullptr, 8, 8, 24, 24, 0, 0, 1, 1, Rgba(255, 0, 0));
        Call(host, "layer_end");
        ZVVQL_surface_reset_target();
    }
    void ClearTo(uint32_t colour) {
        // The colour, depth and stencil buffers.
        Graphics::Clear(colour, 1.0f, 0, 7);
    }
    uint32_t TargetPixel(int32_t x, int32_t y) {
        // The layer's draws may still be queued, so they are flushed before the pixel is read.
        Graphics::Flush();
        // The returned block belongs to the caller and is released below. If there is none, the
        // pixel reads as 0, which no opaque expected colour equals.
        uint8_t* p = GR_Surface_Screenshot_Part(m_target, x, y, 1, 1);
        uint32_t value = 0;
        if (p != nullptr) memcpy(&value, p, 4);
        MemoryManager::Free(p);
        return value;
    }

    std::vector<uint8_t> m_file;
    int32_t m_target = -1;
    EffectInstance* m_instance = nullptr;
    ScopedValue<int32_t> m_eventType{g_RunningEvent.eventType, 8};
    ScopedValue<int32_t> m_eventNumber{g_RunningEvent.eventNumber, 0};
};

TEST_F(FilterTest, ASingleLayerFilterCompositesItsLayerAsPremultipliedColour) {
    FilterHost* host = Host("swap", true);
    DrawLayer(host, Rgba(64, 64, 64));
    // The shader turns opaque red (1, 0, 0, 1) into (0, 1, flag * 1, 1), so blue at 255 shows that
    // the premultiply flag was 1. At the uncovered probe the layer is all zeros and adds nothing.
    EXPECT_EQ(TargetPixel(16, 16), Rgba(0, 255, 255)) << "red swapped to green, the flag 1 in blue";
    EXPECT_EQ(TargetPixel(40, 40), Rgba(64, 64, 64)) << "uncovered: one times nothing plus the target";
    // After layer_end the host must hold no temporary surface.
    EXPECT_EQ(host->m_tempSurface, -1);
}

TEST_F(FilterTest, AFullFilterReplacesTheTargetWithBlendingOff) {
    FilterHost* host = Host("swap", false);
    // A background alpha of 128 exposes any blending. The shader makes red 32 from green 32; with
    // ordinary alpha blending over the old red of 64, the result would be about 48. Blue is 0
    // because the flag is 0.
    DrawLayer(host, Rgba(64, 32, 64, 128));
    EXPECT_EQ(TargetPixel(16, 16), Rgba(0, 255, 0)) << "the flag 0";
    EXPECT_EQ(TargetPixel(40, 40), Rgba(32, 64, 0, 128)) << "not blended with what was there";
}

TEST_F(FilterTest, TheTimeIsZeroUntilTheSecondStep) {
    FilterHost* host = Host("time", false);
    // The first step only sets the starting point, so the uniform is still 0 and the target stays
    // black although the clock already reads 1000000.
    CallObjectFunc(host, "step", 0, nullptr);
    DrawLayer(host, Rgba(0, 0, 0));
    EXPECT_EQ(TargetPixel(40, 40), Rgba(0, 0, 0));
    Timing_AdvanceManualClock(500000);
    CallObjectFunc(host, "step", 0, nullptr);
    DrawLayer(host, Rgba(0, 0, 0));
    uint32_t red = TargetPixel(40, 40) & 0xFF;
    // Half a second is 0.5 in the shader, or 127.5 in an 8-bit channel. Drivers may round that
    // either way, so both neighbours are accepted.
    EXPECT_TRUE(red == 127 || red == 128) << red << ": half a second";
}

TEST_F(FilterTest, StatesShaderMatricesAndDepthComeBackAfterLayerEnd) {
    // The two modes take different paths through the host, so each must restore the state by
    // itself.
    for (bool single : {true, false}) {
        FilterHost* host = Host("swap", single);
        ZVVQL_surface_set_target(m_target);
        // States, shader, depth and world matrix are given distinctive values, so that a layer_end
        // which merely reset them to plain ones would be caught.
        g_States.SetRenderState(eRS_ZEnable, 1);
        g_States.SetRenderState(eRS_CullMode, 2);
        g_States.SetRenderState(eRS_SrcBlend, 2);
        g_States.SetRenderState(eRS_ColorWriteEnable, 0x7);
        Shader* time = GetShader(Shader_Find("time_shader"));
        Shader_Set(time);
        g_Transform3D.depth = 7;
        float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
        Graphics::SetMatrix(eMatrix_World, world);
        std::vector<uint32_t> before;
        // State ids start at 1 and end before eRS_MAX. Comparing them all catches a state the
        // filter changes even if the test does not set it.
        for (int32_t s = 1; s < eRS_MAX; ++s)
            before.push_back(g_States.GetRenderState(static_cast<eRenderState>(s)));
        Call(host, "layer_begin");
        Call(host, "layer_end");
        std::vector<uint32_t> after;
        for (int32_t s = 1; s < eRS_MAX; ++s)
            after.push_back(g_States.GetRenderState(static_cast<eRenderState>(s)));
        EXPECT_EQ(after, before) << (single ? "single layer" : "full");
        // The shader is compared as the one selected for the next draw, so no draw is needed to
        // check it.
        EXPECT_EQ(g_ShaderResources.next, time);
        EXPECT_EQ(g_Transform3D.depth, 7);
        float now[16];
        Graphics::GetMatrix(eMatrix_World, now);
        EXPECT_EQ(std::vector<float>(now, now + 16), std::vector<float>(world, world + 16));
        // SetUp does not run between the two passes, so target, states, shader, matrix and depth
        // are put back by hand for the second mode.
        ZVVQL_surface_reset_target();
        g_States.Reset();
        Shader_Set(nullptr);
        float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        Graphics::SetMatrix(eMatrix_World, identity);
        g_Transform3D.depth = 0;
    }
}

TEST_F(FilterTest, AnIdlePooledSurfaceIsFreedAtTheThirdStep) {
    // The pool matches by size: a released 32 by 16 surface is handed out again under the same id
    // instead of creating another.
    int32_t surface = g_EffectsManager.AcquireTempSurface(32, 16);
    g_EffectsManager.ReleaseTempSurface(surface);
    EXPECT_EQ(g_EffectsManager.AcquireTempSurface(32, 16), surface) << "reused by size";
    g_EffectsManager.ReleaseTempSurface(surface);
    ScopedValue<CRoom*> noRoom(g_RunnerState.runRoom, nullptr);
    // The surface is idle from its last release. It must outlive steps 1 and 2, ready for reuse,
    // and be gone after step 3.
    for (int step = 1; step <= 3; ++step) {
        g_EffectsManager.StepEffectsForRoom(nullptr);
        EXPECT_EQ(GR_Surface_Exists(surface), step < 3) << "after step " << step;
    }
    ConsoleCapture console;
    // Releasing an id that the pool no longer holds must pass without a message.
    g_EffectsManager.ReleaseTempSurface(surface);
    EXPECT_TRUE(console.console.text.empty()) << "a freed surface is no longer in the pool";
}

}  // namespace
