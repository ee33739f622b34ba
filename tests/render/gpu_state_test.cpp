// The GPU state builtins: setters and getters in pairs, the filter of one stage probed as nearest
// against linear sampling, and the whole state saved to a map and restored giving the same draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/texture_pages.h"
#include "tests/support/builtin_call.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

// The builtins are called by name through the registry, as a script would call them, and their
// effect is read from g_States or from drawn pixels. The variable system is set up after the
// render fixture and taken down before it.
class GPUStateTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Code_Variable_Init(0, 0, 0);
        int32_t index = -1;
        // Registration runs just when the lookup fails, so later tests in the same process do not
        // register the functions twice. The runtime flag is raised for that call alone and falls
        // back at the end of the block.
        if (!Code_Function_Find("gpu_set_state", &index)) {
            ScopedValue<bool> newRuntime(g_RunnerState.newRuntime, true);
            Init3DFunctions();
        }
    }
    void TearDown() override {
        // g_States is global, so the blend, filter and mask settings of one test would otherwise
        // reach the next.
        g_States.Reset();
        Code_Variable_Free();
        RenderTest::TearDown();
    }
    // The raw result is freed here, and what the caller gets relies on the copy in m_results.
    // Callers therefore do not free it, and arrays stay readable while the fixture lives.
    RValue Call(const char* name, std::vector<RValue> args) {
        RValue result = CallBuiltin(name, args);
        // The fixture keeps a counted copy of each result for the test's life.
        m_results.emplace_back(result);
        FREE_RValue(&result);
        return m_results.back();
    }
    // Reads the number without checking the kind, so it suits builtins that return a number, map
    // ids included.
    double Number(const char* name, std::vector<RValue> args = {}) { return Call(name, std::move(args)).val; }
    std::vector<double> Array(const char* name) {
        RValue value = Call(name, {});
        std::vector<double> values;
        // A result that is not an array becomes a single -999, which fails the comparison in the
        // test instead of reading through a pointer that is not there.
        if (value.Kind() != VALUE_ARRAY) return {-999};
        for (int32_t i = 0; i < Array_GetLength(value.pRefArray); ++i)
            values.push_back(Array_GetEntry(value.pRefArray, i)->val);
        return values;
    }
    static RValue N(double value) {
        RValue v{};
        v.val = value;
        v.kind = VALUE_NUMBER;
        return v;
    }
    // A two-texel page, black then white, drawn 64 pixels wide at (100, 100).
    uint32_t DrawnMiddle() {
        // The dark blue ground is neither of the page's colours, so a draw that did not happen
        // cannot pass for a black or white texel. Pixel 132 is 100 + 64 / 2, the seam between the
        // two texels, where the filter makes the most difference.
        ClearScreen(Rgba(0, 0, 80));
        GR_Texture_Draw_Stretched(m_page, 100, 100, 64, 8, 0xFFFFFF, 1.0f);
        return PixelAt(132, 104);
    }
    int32_t m_page = -1;
    std::vector<ZVRValue> m_results;
};

TEST_F(GPUStateTest, SettersAndGettersInPairs) {
    // Mode 1 stands for the factor pair 5 and 2, used for colour and alpha alike. Once the alpha
    // pair is set apart from the colour pair, no plain mode describes the state and the getter
    // answers -1.
    Call("gpu_set_blendmode", {N(1)});
    EXPECT_EQ(Number("gpu_get_blendmode"), 1);
    EXPECT_EQ(Array("gpu_get_blendmode_ext_sepalpha"), (std::vector<double>{5, 2, 5, 2}));
    Call("gpu_set_blendmode_ext_sepalpha", {N(5), N(6), N(2), N(2)});
    EXPECT_EQ(Number("gpu_get_blendmode"), -1);
    EXPECT_EQ(g_States.GetRenderState(eRS_SeparateAlphaBlendEnable), 1u);
    Call("gpu_set_blendmode", {N(7)});
    EXPECT_EQ(Number("gpu_get_blendmode"), 0) << "any other mode blends normally";

    Call("gpu_set_colourwriteenable", {N(1), N(0), N(1), N(0)});
    EXPECT_EQ(Array("gpu_get_colourwriteenable"), (std::vector<double>{1, 0, 1, 0}));

    Call("gpu_set_fog", {N(1), N(0x0000FF), N(10), N(200)});
    Call("gpu_set_fog", {N(0), N(0x00FF00), N(0), N(100)});
    std::vector<double> fog = Array("gpu_get_fog");
    ASSERT_EQ(fog.size(), 4u);
    EXPECT_EQ(fog[0], 0);
    EXPECT_EQ(fog[2], 10) << "fog off leaves the start as it was";
    EXPECT_EQ(fog[3], 200);

    Call("gpu_set_texfilter_ext", {N(9), N(1)});
    for (int32_t stage = 0; stage < kSamplerStages; ++stage)
        EXPECT_EQ(Number("gpu_get_texfilter_ext", {N(stage)}), 0) << "stage 9 changes nothing";
    // The form without _ext reads stage 0, so a filter set on stage 3 does not show in it.
    Call("gpu_set_texfilter_ext", {N(3), N(1)});
    EXPECT_EQ(Number("gpu_get_texfilter_ext", {N(3)}), 1);
    EXPECT_EQ(Number("gpu_get_texfilter"), 0);

    RecordingConsole console;
    ScopedValue<tagIConsole*> release(rel_csol, &console);
    // The value is noted first because 0 lies below the allowed 1 to 16: the setter must leave the
    // state alone and write to the release console, without raising a script error.
    uint32_t aniso = g_States.GetSamplerState(0, eSS_MaxAniso);
    Call("gpu_set_tex_max_aniso", {N(0)});
    EXPECT_EQ(g_States.GetSamplerState(0, eSS_MaxAniso), aniso);
    EXPECT_EQ(console.text, "gpu_set_tex_max_aniso() - value must be between 1 and 16\n");

    EXPECT_EQ(CaptureScriptError([&] { Call("gpu_set_zwriteenable", {}); }),
              "gpu_set_zwriteenable() - wrong number of parameters (takes a single true\false parameter)");
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("gpu_set_fog", {N(1), N(2)});
              }),
              "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))");
    EXPECT_EQ(CaptureScriptError([&] { Call("gpu_get_zfunc", {N(1)}); }),
              "gpu_get_zfunc() - shouldn't take any arguments");
}

TEST_F(GPUStateTest, TheFilterOfAStageChangesSampling) {
    m_page = MakePage({Rgba(0, 0, 0), Rgba(255, 255, 255)}, 2, 1);
    uint32_t nearest = DrawnMiddle();
    // The probe sits on the seam, so rounding decides which texel nearest sampling takes. Either
    // colour is right, but no mixture is.
    EXPECT_TRUE(nearest == Rgba(0, 0, 0) || nearest == Rgba(255, 255, 255)) << std::hex << nearest;
    Call("gpu_set_texfilter_ext", {N(0), N(1)});
    uint32_t linear = DrawnMiddle();
    // Red is the low byte. Linear sampling mixes black and white about evenly here, near 128; the
    // wide bounds leave room for differences between drivers.
    uint32_t red = linear & 0xFF;
    EXPECT_GT(red, 60u) << std::hex << linear;
    EXPECT_LT(red, 200u) << std::hex << linear;
    Call("gpu_set_texfilter_ext", {N(0), N(0)});
    EXPECT_EQ(DrawnMiddle(), nearest);
}

TEST_F(GPUStateTest, AStateSavedToAMapAndRestoredGivesTheSameDraw) {
    m_page = MakePage({Rgba(0, 0, 0), Rgba(255, 255, 255)}, 2, 1);
    Call("gpu_set_texfilter", {N(1)});
    Call("gpu_set_blendmode", {N(1)});
    // A bias on stage 2 does not touch the draw, which samples stage 0. It is there to show that
    // the map also carries the stages that are not in use.
    Call("gpu_set_tex_mip_bias_ext", {N(2), N(-0.5)});
    uint32_t before = DrawnMiddle();
    double map = Number("gpu_get_state");
    CDS_Map* saved = GetDsMap(static_cast<int32_t>(map));
    ASSERT_NE(saved, nullptr);
    // The 80 sampler entries are 8 stages of 10 states; the other 18 are render states.
    EXPECT_EQ(saved->Size(), 18 + 80);

    std::vector<uint32_t> states;
    // The copy starts at state 1, so state s is found at states[s - 1] in the comparison below.
    for (int32_t state = 1; state < eRS_MAX; ++state)
        states.push_back(g_States.GetRenderState(static_cast<eRenderState>(state)));
    Call("gpu_set_texfilter", {N(0)});
    Call("gpu_set_blendmode", {N(3)});
    Call("gpu_set_colourwriteenable", {N(0), N(1), N(0), N(1)});
    Call("gpu_set_tex_mip_bias", {N(3)});
    // This guards the test itself: if the changed states drew the same pixel, the match after the
    // restore would prove nothing.
    EXPECT_NE(DrawnMiddle(), before);

    Call("gpu_set_state", {N(map)});
    EXPECT_EQ(DrawnMiddle(), before);
    for (int32_t state = 1; state < eRS_MAX; ++state) {
        bool keyed = false;
        for (eRenderState named : {eRS_ColorWriteEnable, eRS_SrcBlend, eRS_DestBlend, eRS_AlphaBlendEnable})
            keyed = keyed || state == named;
        if (keyed) {
            EXPECT_EQ(g_States.GetRenderState(static_cast<eRenderState>(state)), states[state - 1]) << state;
        }
    }
    // The bias must return to the stage it was saved from: -0.5 on stage 2, with stage 1 still at
    // 0.
    EXPECT_EQ(Number("gpu_get_tex_mip_bias_ext", {N(2)}), -0.5);
    EXPECT_EQ(Number("gpu_get_tex_mip_bias_ext", {N(1)}), 0);

    // A stem without a number names stage 0.
    Call("gpu_set_texfilter", {N(0)});
    // A map with one key is enough for gpu_set_state. Stage 0 was just set to 0, so the 1 read
    // below can only come from this map, and stage 1 shows that the key did not spread.
    int32_t single = CreateDsMap(1, "magfilter", 1.0, nullptr);
    Call("gpu_set_state", {N(single)});
    EXPECT_EQ(g_States.GetSamplerState(0, eSS_MagFilter), 1u);
    EXPECT_EQ(g_States.GetSamplerState(1, eSS_MagFilter), 0u);
    EXPECT_EQ(CaptureScriptError([&] { Call("gpu_set_state", {N(987654)}); }),
              "gpu_set_state() - ds_map index is invalid");
}

}  // namespace
