// The effect, layer-effect and asset-tag builtins: parameters written as one value or an array of
// several, the single-layer switch, effects put on and taken off layers of the target room (whose
// list of effect layers follows), the tags argument read as a string or the strings of an array
// (anything else refused with its console line), and tags added, tested, listed and searched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/data/asset_tags.h"
#include "runner/draw/effects.h"
#include "runner/object/layer_manager.h"
#include "runner/object/resource_index.h"
#include "runner/object/room.h"
#include "runner/sprite/sprite_table.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

namespace {

using builtin_test::BuiltinTest;
using builtin_test::NumberOf;
using builtin_test::NumbersOf;
using test_values::Num;
using test_values::Str;
using test_values::TextOf;

std::vector<std::string> TextsOf(const RValue& value) {
    std::vector<std::string> texts;
    EXPECT_EQ(value.kind, VALUE_ARRAY);
    if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr) return texts;
    for (int32_t i = 0; i < value.pRefArray->length; ++i)
        texts.push_back(TextOf(value.pRefArray->m_Array[i]));
    std::sort(texts.begin(), texts.end());
    return texts;
}

ZVRValue TagArray(std::vector<ZVRValue> cells) {
    ZVRValue value;
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    array->SetLength(static_cast<int32_t>(cells.size()));
    for (size_t i = 0; i < cells.size(); ++i) COPY_RValue(&array->m_Array[i], &cells[i]);
    value.pRefArray = array;
    value.kind = VALUE_ARRAY;
    return value;
}

class EffectTagTest : public BuiltinTest {
protected:
    void SetUp() override {
        BuiltinTest::SetUp();
        InitResourceFunctions();
        g_TagManager.Reset();
        Sprite_Init();
        Sprite_Add(new CSprite(), "sLamp");
        Sprite_Add(new CSprite(), "sDoor");
        m_room = new CRoom();
        g_RunnerState.runRoom = m_room;
        m_layer = CLayerManager::AddLayer(m_room, 0, "Glow");
        ASSERT_TRUE(g_EffectsManager.AddEffectInfo(
            "effect_tint",
            R"({"name":"effect_tint","type":"effect","parameters":[{"name":"g_Tint","type":"float","elements":1}]})"));
        m_effect =
            new EffectInstance(test_values::NewStruct(), g_EffectsManager.GetEffectInfo("effect_tint"));
        m_effectValue.pObj = m_effect;
        m_effectValue.kind = VALUE_STRUCT;
        dbg_csol = &m_console;
    }
    void TearDown() override {
        dbg_csol = m_savedConsole;
        delete m_room;
        g_RunnerState.runRoom = nullptr;
        Sprite_Init();
        g_TagManager.Reset();
        g_EffectsManager.ClearDescriptions();
        BuiltinTest::TearDown();
    }

    ScopedValue<bool> m_newRuntime{g_RunnerState.newRuntime, true};
    tagIConsole* m_savedConsole = dbg_csol;
    RecordingConsole m_console;
    CRoom* m_room = nullptr;
    CLayer* m_layer = nullptr;
    EffectInstance* m_effect = nullptr;
    ZVRValue m_effectValue;
};

TEST_F(EffectTagTest, ParametersTakeOneValueOrAnArrayOfSeveral) {
    Call("fx_set_parameter", {m_effectValue, Str("g_Tint"), Num(0.25)});
    EXPECT_EQ(NumberOf(Call("fx_get_parameter", {m_effectValue, Str("g_Tint")})), 0.25);
    Call("fx_set_parameter", {m_effectValue, Str("g_Tint"), Num(1), Num(2), Num(3)});
    EXPECT_EQ(NumbersOf(Call("fx_get_parameter", {m_effectValue, Str("g_Tint")})),
              (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(NumberOf(Call("fx_get_parameter", {m_effectValue, Str("g_Missing")})), -1);
    EXPECT_EQ(TextOf(Call("fx_get_name", {m_effectValue})), "effect_tint");
    EXPECT_EQ(TextsOf(Call("fx_get_parameter_names", {m_effectValue})), (std::vector<std::string>{"g_Tint"}));

    EXPECT_EQ(NumberOf(Call("fx_get_single_layer", {m_effectValue})), 0) << "never set";
    Call("fx_set_single_layer", {m_effectValue, Num(1)});
    EXPECT_EQ(NumberOf(Call("fx_get_single_layer", {m_effectValue})), 1);

    EXPECT_EQ(ErrorOf("fx_set_parameter", {m_effectValue, Str("g_Tint")}),
              "fx_set_parameter() - wrong number of arguments");
    EXPECT_EQ(ErrorOf("fx_set_parameter", {Num(3), Str("g_Tint"), Num(1)}),
              "fx_set_parameter() - first parameter should be an FX object");
    EXPECT_EQ(ErrorOf("fx_get_name", {Num(3)}), "fx_get_name() - parameter should be an FX object");
    EXPECT_EQ(ErrorOf("fx_set_parameters", {m_effectValue, Num(3)}),
              "fx_set_parameters() - second parameter should be a parameter struct");
}

TEST_F(EffectTagTest, EffectsGoOnLayersAndComeOffAgain) {
    EXPECT_EQ(NumberOf(Call("layer_get_fx", {Str("Glow")})), -1) << "a plain layer";
    EXPECT_EQ(NumberOf(Call("layer_fx_is_enabled", {Str("Nowhere")})), 1) << "a missing layer";
    Call("layer_set_fx", {Str("glow"), m_effectValue});
    EXPECT_EQ(Call("layer_get_fx", {Num(m_layer->m_id)}).pObj, m_effect);
    EXPECT_EQ(m_room->m_EffectLayerIds, std::vector<int32_t>{m_layer->m_id});
    Call("layer_set_fx", {Str("glow"), m_effectValue});
    EXPECT_EQ(m_room->m_EffectLayerIds.size(), 1u) << "listed once";
    Call("layer_enable_fx", {Str("Glow"), Num(0)});
    EXPECT_EQ(NumberOf(Call("layer_fx_is_enabled", {Str("Glow")})), 0);
    Call("layer_clear_fx", {Str("Glow")});
    EXPECT_EQ(NumberOf(Call("layer_get_fx", {Str("Glow")})), -1);
    EXPECT_TRUE(m_room->m_EffectLayerIds.empty());
    EXPECT_EQ(ErrorOf("layer_set_fx", {Str("Glow"), Num(5)}),
              "layer_set_fx() - second parameter should be an FX object");
    EXPECT_EQ(ErrorOf("layer_clear_fx", {}), "layer_get_fx() - wrong number of arguments");
}

TEST_F(EffectTagTest, TagsAreAddedTestedListedAndSearched) {
    EXPECT_TRUE(TextsOf(Call("asset_get_tags", {Str("sLamp")})).empty());
    EXPECT_TRUE(TextsOf(Call("asset_get_tags", {Str("sNowhere")})).empty());
    EXPECT_EQ(NumberOf(Call("asset_add_tags", {Str("sLamp"), TagArray({Str("light"), Num(7), Str("warm")})})),
              1);
    EXPECT_EQ(TextsOf(Call("asset_get_tags", {Str("sLamp")})), (std::vector<std::string>{"light", "warm"}))
        << "the number is skipped";
    EXPECT_EQ(NumberOf(Call("asset_add_tags", {Num(1), Str("wood"), Num(ASSET_SPRITE)})), 1);
    EXPECT_EQ(NumberOf(Call("asset_has_tags", {Str("sLamp"), TagArray({Str("light"), Str("warm")})})), 1);
    EXPECT_EQ(NumberOf(Call("asset_has_tags", {Str("sLamp"), TagArray({Str("light"), Str("wood")})})), 0);
    EXPECT_EQ(NumberOf(Call("asset_has_any_tag", {Str("sLamp"), TagArray({Str("light"), Str("wood")})})), 1);
    std::vector<double> ids =
        NumbersOf(Call("tag_get_asset_ids", {TagArray({Str("light"), Str("wood")}), Num(-1)}));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<double>{0, 1}));
    EXPECT_EQ(TextsOf(Call("tag_get_assets", {Str("wood")})), (std::vector<std::string>{"sDoor"}));
    EXPECT_EQ(NumberOf(Call("asset_remove_tags", {Str("sLamp"), Str("warm")})), 1);
    EXPECT_EQ(TextsOf(Call("asset_get_tags", {Num(0), Num(ASSET_SPRITE)})),
              (std::vector<std::string>{"light"}));
    EXPECT_EQ(NumberOf(Call("asset_clear_tags", {Str("sLamp")})), 1);
    EXPECT_TRUE(TextsOf(Call("asset_get_tags", {Str("sLamp")})).empty());

    m_console.text.clear();
    EXPECT_EQ(NumberOf(Call("asset_has_tags", {Str("sLamp"), Num(5)})), 0);
    EXPECT_EQ(m_console.text, "asset_has_tag: parameter 2 should be string or array of strings\n");
    EXPECT_EQ(ErrorOf("asset_has_tags", {Num(0), Str("light")}),
              "asset_has_tag() - asset type argument is required");
    EXPECT_EQ(ErrorOf("asset_get_tags", {Num(0)}), "asset_get_tags() - asset type argument is required");
    EXPECT_EQ(ErrorOf("asset_add_tags", {Str("sLamp")}), "asset_add_tags() - wrong number of arguments");
}

}  // namespace
