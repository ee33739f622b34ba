// Test support: a room with two named layers ("Background" at depth 100, "Front" at 0) and a
// dynamic layer at 50, the layer builtins registered, the debug console recorded, and builtins
// called by name with their results kept for the test's life.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/script_array.h"
#include "runner/object/layer_manager.h"
#include "runner/object/room.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/recording_console.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace layer_test {

using instance_test::InstanceTest;

class LayerBuiltinsTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        InitLayerFunctions();
        m_object = AddObject("oTest");
        m_child = AddObject("oChild", m_object);
        Link();
        m_back = CLayerManager::AddLayer(m_room, 100, "Background");
        m_front = CLayerManager::AddLayer(m_room, 0, "Front");
        m_dynamic = CLayerManager::AddDynamicLayer(m_room, 50);
        m_console = std::make_unique<RecordingConsole>();
        m_savedConsole = dbg_csol;
        dbg_csol = m_console.get();
    }
    void TearDown() override {
        dbg_csol = m_savedConsole;
        CLayerManager::g_State.targetRoom = -1;
        CLayerManager::g_State.forceDepth = false;
        CLayerManager::SetForcedDepth(0);
        InstanceTest::TearDown();
    }

    RValue Run(const char* name, std::vector<RValue> args) {
        RValue result = CallBuiltin(name, args);
        // The fixture keeps a counted copy of each result for the test's life.
        m_results.emplace_back(result);
        FREE_RValue(&result);
        return m_results.back();
    }
    double Num(const char* name, std::vector<RValue> args) { return Run(name, std::move(args)).val; }
    std::vector<double> Ids(const char* name, std::vector<RValue> args) {
        RValue value = Run(name, std::move(args));
        std::vector<double> ids;
        if (value.Kind() != VALUE_ARRAY) return {-999};
        for (int32_t i = 0; i < Array_GetLength(value.pRefArray); ++i)
            ids.push_back(Array_GetEntry(value.pRefArray, i)->val);
        return ids;
    }
    static RValue N(double value) {
        RValue v{};
        v.val = value;
        v.kind = VALUE_NUMBER;
        return v;
    }
    RValue S(const char* text) {
        m_texts.push_back(test_values::Str(text));
        return m_texts.back();
    }
    // A builtin called with a wrong number of arguments and the script error it raises.
    struct CountCase {
        const char* builtin;
        int32_t argc;
        const char* message;
    };
    void ExpectCountErrors(const std::vector<CountCase>& cases) {
        for (const CountCase& c : cases) {
            std::vector<RValue> args(static_cast<size_t>(c.argc), N(0));
            EXPECT_EQ(CaptureScriptError([&] { Run(c.builtin, args); }), c.message) << c.builtin;
        }
    }
    // An instance placed on a layer.
    CInstance* PlaceOn(CLayer* layer, int32_t object) {
        CInstance* instance = Place(object);
        CLayerManager::AddInstanceToLayer(m_room, layer, instance);
        return instance;
    }

    int32_t m_object = -1, m_child = -1;
    CLayer* m_back = nullptr;
    CLayer* m_front = nullptr;
    CLayer* m_dynamic = nullptr;
    std::unique_ptr<RecordingConsole> m_console;
    tagIConsole* m_savedConsole = nullptr;
    std::vector<ZVRValue> m_texts;
    std::vector<ZVRValue> m_results;
};

}  // namespace layer_test
