// A layer's begin and end scripts: script indices and methods are kept (a method through the
// layer's proxy, a global root), anything else is refused with the builtin's message, copies of
// the room's layers keep them, and taking the layer down lets the proxy go.
#include <gtest/gtest.h>

#include "runner/core/js_function.h"
#include "runner/object/layer_manager.h"
#include "runner/render/transform_3d.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/script_runtime.h"

namespace {

using instance_test::InstanceTest;

void NoOp(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}

RValue Method() {
    RValue value = {{0}, 0, VALUE_STRUCT};
    value.pObj = JS_SetupFunction(NoOp, 0, false);
    return value;
}

class LayerScriptsTest : public InstanceTest {};

TEST_F(LayerScriptsTest, ScriptIndicesAndMethodsAreKeptAndOtherValuesRefused) {
    CLayer* layer = CLayerManager::AddLayer(m_room, 0, "Scripted");
    layer->SetBeginScript(RValue{{3.0}, 0, VALUE_NUMBER});
    EXPECT_EQ(layer->m_beginScript.val, 3.0);
    EXPECT_EQ(layer->m_pGCProxy, nullptr) << "a number needs no proxy";

    RValue method = Method();
    layer->SetEndScript(method);
    ASSERT_NE(layer->m_pGCProxy, nullptr);
    EXPECT_EQ(layer->m_pGCProxy->m_pLayer, layer);
    EXPECT_EQ(layer->m_pGCProxy->m_kind, OBJECT_KIND_CONTAINER);
    EXPECT_EQ(layer->m_endScript.pObj, method.pObj);

    RValue text = {{0}, 0, VALUE_UNDEFINED};
    EXPECT_EQ(CaptureScriptError([&] { layer->SetBeginScript(text); }),
              "layer_script_begin :: invalid script reference");
    EXPECT_EQ(CaptureScriptError([&] { layer->SetEndScript(text); }),
              "layer_script_end :: invalid script reference");
    EXPECT_EQ(layer->m_beginScript.val, 3.0) << "a refused value changes nothing";

    // A copy of the room's layers keeps both scripts, the method under a proxy of its own.
    CRoom copy;
    CLayerManager::DuplicateRoomLayers(&copy, m_room);
    CLayer* copied = CLayerManager::GetLayerFromName(&copy, "Scripted");
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_beginScript.val, 3.0);
    EXPECT_EQ(copied->m_endScript.pObj, method.pObj);
    ASSERT_NE(copied->m_pGCProxy, nullptr);
    EXPECT_NE(copied->m_pGCProxy, layer->m_pGCProxy);

    CLayerManager::RemoveLayer(m_room, layer->m_id);
    EXPECT_EQ(CLayerManager::GetLayerFromName(m_room, "Scripted"), nullptr);
}

TEST_F(LayerScriptsTest, TheForcedDepthStaysWithinSixteenThousand) {
    struct Case {
        float depth, stored;
    };
    for (const Case& c : {Case{100, 100}, Case{-20000, -16000}, Case{16000.5f, 16000}, Case{-3.5f, -3.5f}}) {
        CLayerManager::SetForcedDepth(c.depth);
        EXPECT_EQ(CLayerManager::g_State.forcedDepth, c.stored) << c.depth;
    }
    CLayerManager::SetForcedDepth(0);
}

TEST_F(LayerScriptsTest, ElementsAreFoundByIdAndByNameWithinALayer) {
    CLayer* layer = CLayerManager::AddLayer(m_room, 0, "Assets");
    CLayerSpriteElement* sprite = CLayerManager::GetNewSpriteElement();
    sprite->m_pName = "Hero";
    int32_t id = CLayerManager::AddNewElement(m_room, layer, sprite, false);
    CLayer* other = CLayerManager::AddLayer(m_room, 1, "Other");
    EXPECT_EQ(CLayerManager::GetElementFromID(layer, id), sprite);
    EXPECT_EQ(CLayerManager::GetElementFromID(other, id), nullptr);
    EXPECT_EQ(CLayerManager::GetElementFromName(layer, "hero"), sprite) << "without regard to case";
    EXPECT_EQ(CLayerManager::GetElementFromName(other, "Hero"), nullptr);
    sprite->m_pName = nullptr;
}

}  // namespace
