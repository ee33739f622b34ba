// The layer builtins over a room with named, unnamed and dynamic layers: layer arguments by name
// (ignoring case) and by id, the lists that leave dynamic layers out, generated names, the target
// room, moving a layer's depth with its instances, instance membership by id and by object, the
// forced draw depth, and the argument-count errors and console lines of each builtin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/script_array.h"
#include "runner/object/layer_manager.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "tests/object/layer_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/recording_console.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using layer_test::LayerBuiltinsTest;

// Drives the layer builtins by name through the fixture's Run, Num and Ids helpers, then checks
// the answers against the room, layer and instance structures themselves. The fixture supplies the
// layers used throughout: Front at depth 0, Background at 100 and an unnamed dynamic one at 50.
// Some state outlives a single call: a target room redirects later layer lookups until it is
// reset, and console text must be cleared before a call whose output is compared.
TEST_F(LayerBuiltinsTest, LayersByNameAndIdAndTheListsLeaveDynamicLayersOut) {
    EXPECT_EQ(Num("layer_get_id", {S("background")}), m_back->m_id) << "without regard to case";
    EXPECT_EQ(Num("layer_get_id", {S("nowhere")}), -1);
    EXPECT_EQ(Num("layer_get_depth", {S("FRONT")}), 0);
    EXPECT_EQ(Num("layer_get_depth", {N(m_back->m_id)}), 100);
    // A depth without a listed layer gives a one-entry list holding -1, not an empty list.
    EXPECT_EQ(Ids("layer_get_id_at_depth", {N(50)}), std::vector<double>{-1}) << "only a dynamic layer there";
    // Shares depth 100 with Background, so both ids must come back, with the earlier layer first.
    CLayer* second = CLayerManager::AddLayer(m_room, 100, "Second");
    EXPECT_EQ(Ids("layer_get_id_at_depth", {N(100)}),
              (std::vector<double>{static_cast<double>(m_back->m_id), static_cast<double>(second->m_id)}));
    // The list runs in ascending depth.
    EXPECT_EQ(Ids("layer_get_all", {}),
              (std::vector<double>{static_cast<double>(m_front->m_id), static_cast<double>(m_back->m_id),
                                   static_cast<double>(second->m_id)}));
    // Placing an instance also puts an instance element on the layer; the element has its own id,
    // which the next calls use.
    CInstance* instance = PlaceOn(m_dynamic, m_object);
    std::vector<double> elements = Ids("layer_get_all_elements", {N(m_dynamic->m_id)});
    ASSERT_EQ(elements.size(), 1u) << "a dynamic layer lists its elements";
    EXPECT_EQ(Num("layer_get_element_layer", {N(elements[0])}), m_dynamic->m_id);
    EXPECT_EQ(Num("layer_get_element_type", {N(elements[0])}), LAYER_ELEMENT_INSTANCE);
    EXPECT_EQ(instance->m_nLayerID, m_dynamic->m_id);

    RValue name = Run("layer_get_name", {S("front")});
    EXPECT_STREQ(name.pRefString->m_text, "Front") << "the stored name, whatever the argument's case";
    // A layer without a name still yields a string, so the text can be compared without a null
    // check.
    RValue unnamed = Run("layer_get_name", {N(m_dynamic->m_id)});
    EXPECT_STREQ(unnamed.pRefString->m_text, "");
}

TEST_F(LayerBuiltinsTest, CreatedLayersAreNamedByTheirIdsInHexadecimal) {
    // No name is passed in either call, so each layer gets a generated one, and equal depths must
    // not make them share an id.
    double first = Num("layer_create", {N(100)});
    double second = Num("layer_create", {N(100)});
    ASSERT_NE(first, second);
    std::vector<double> at100 = Ids("layer_get_id_at_depth", {N(100)});
    EXPECT_EQ(at100, (std::vector<double>{static_cast<double>(m_back->m_id), first, second}));
    char expected[32];
    // The id is written in lowercase hexadecimal without padding: an id of 26 would give
    // _layer_1a.
    snprintf(expected, sizeof(expected), "_layer_%x", static_cast<uint32_t>(second));
    EXPECT_STREQ(Run("layer_get_name", {N(second)}).pRefString->m_text, expected);
    // A given name replaces the generated one, and a negative depth is accepted.
    double named = Num("layer_create", {N(-5), S("Overlay")});
    EXPECT_EQ(Num("layer_get_id", {S("overlay")}), named);
    Run("layer_destroy", {N(named)});
    EXPECT_EQ(Num("layer_exists", {N(named)}), 0);
    EXPECT_EQ(Num("layer_exists", {S("Front")}), 1);
}

TEST_F(LayerBuiltinsTest, TheTargetRoomFallsBackToTheCurrentRoom) {
    // The index is stored without checking that such a room exists, so the getter hands 9999 back;
    // only the layer lookup falls back.
    Run("layer_set_target_room", {N(9999)});
    EXPECT_EQ(Num("layer_get_target_room", {}), 9999);
    EXPECT_EQ(Num("layer_get_id", {S("Front")}), m_front->m_id)
        << "an index naming no room: the current room";
    Run("layer_reset_target_room", {});
    // With no target set the getter answers -1, not the current room's index.
    EXPECT_EQ(Num("layer_get_target_room", {}), -1);
}

TEST_F(LayerBuiltinsTest, ARoomThatIsNotRunningTakesAnyInstanceId) {
    // The new room is only stored data and never becomes the current one, which is what relaxes
    // the instance check below.
    int32_t index = Room_Add();
    CRoom* stored = Room_Data(index);
    ASSERT_NE(stored, nullptr);
    CLayer* layer = CLayerManager::AddLayer(stored, 10, "Stored");
    Run("layer_set_target_room", {N(index)});
    EXPECT_EQ(CaptureScriptError([&] {
                  Run("layer_add_instance", {N(layer->m_id), N(424242)});
              }),
              "<no error>")
        << "no such instance, and none is looked for";
    std::vector<double> elements = Ids("layer_get_all_elements", {N(layer->m_id)});
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(Num("layer_get_element_type", {N(elements[0])}), LAYER_ELEMENT_INSTANCE);
    // The lookup is keyed by the instance id passed in, not by the id of the element created for
    // it.
    EXPECT_NE(stored->m_InstanceElementLookup.FindElement(424242), nullptr);
    // Cleared so that later calls resolve their layers in the current room again.
    Run("layer_reset_target_room", {});
    Room_Init();
}

TEST_F(LayerBuiltinsTest, MovingALayersDepthMovesItsInstances) {
    CInstance* instance = PlaceOn(m_back, m_object);
    // 7 differs from the layer's 100, so a call that rewrote the instances despite an unchanged
    // depth would show up here.
    instance->i_depth = 7;  // as a script may have left it
    Run("layer_depth", {N(m_back->m_id), N(100)});
    EXPECT_EQ(instance->i_depth, 7) << "the same depth touches nothing";
    EXPECT_EQ(g_InstanceChangeDepth.Count(), 0);
    // A real change, 100 to -20, must reach the layer, its instance and the queue of depth
    // changes.
    Run("layer_depth", {S("background"), N(-20)});
    EXPECT_EQ(m_back->m_depth, -20);
    EXPECT_EQ(instance->i_depth, -20);
    EXPECT_TRUE(g_InstanceChangeDepth.Contains(instance));
    // -20 is below Front's 0 and the dynamic layer's 50, so Background has to move to the head.
    EXPECT_EQ(m_room->m_pFirstLayer, m_back) << "the layer list stays in depth order";
}

TEST_F(LayerBuiltinsTest, MembershipByInstanceIdAndByObject) {
    CInstance* child = PlaceOn(m_front, m_child);
    CInstance* other = PlaceOn(m_back, m_object);
    struct Case {
        const char* what;
        // The id is either an object index or an instance id; its size decides which.
        double layer, id;
        bool expected;
    };
    // The split lies at 100000: 99999 is still matched as an object, 100000 as an instance. An
    // object also matches instances of its children.
    const Case cases[] = {
        {"the instance on its layer", static_cast<double>(m_front->m_id), static_cast<double>(child->i_id),
         true},
        {"the instance elsewhere", static_cast<double>(m_back->m_id), static_cast<double>(child->i_id),
         false},
        {"a parent object by its child", static_cast<double>(m_front->m_id), static_cast<double>(m_object),
         true},
        {"the child object not on the back", static_cast<double>(m_back->m_id), static_cast<double>(m_child),
         false},
        {"99999 is an object index", static_cast<double>(m_front->m_id), 99999, false},
        {"100000 is an instance id", static_cast<double>(m_front->m_id), 100000, false},
    };
    for (const Case& c : cases) {
        m_console->text.clear();
        RValue result = Run("layer_has_instance", {N(c.layer), N(c.id)});
        // The answer must be a real boolean, not a number that happens to be 0 or 1.
        EXPECT_EQ(result.Kind(), static_cast<uint32_t>(VALUE_BOOL)) << c.what;
        EXPECT_EQ(result.val != 0, c.expected) << c.what;
        bool printed = m_console->text == "layer_has_instance() - could not find specified instance\n";
        // Only an instance id that matches no instance prints the line. An existing instance on
        // another layer and an unmatched object index both give false silently.
        EXPECT_EQ(printed, c.id == 100000) << c.what;
    }
    // Moving the instance over, then taking the layer's instances down.
    Run("layer_add_instance", {N(m_back->m_id), N(child->i_id)});
    // Adding to a second layer is a move: the instance takes the new layer id and its element
    // leaves Front.
    EXPECT_EQ(child->m_nLayerID, m_back->m_id);
    EXPECT_EQ(Ids("layer_get_all_elements", {N(m_front->m_id)}), std::vector<double>{});
    Run("layer_destroy_instances", {S("Background")});
    EXPECT_EQ(Ids("layer_get_all_elements", {N(m_back->m_id)}), std::vector<double>{});
    // The layer itself survives, but its instances no longer belong to any layer, which -1 marks.
    EXPECT_EQ(other->m_nLayerID, -1);
}

TEST_F(LayerBuiltinsTest, TheForcedDrawDepthIsClamped) {
    // 20000 is above the upper limit, so 16000 is stored.
    Run("layer_force_draw_depth", {N(1), N(20000)});
    EXPECT_EQ(Num("layer_is_draw_depth_forced", {}), 1);
    EXPECT_EQ(Num("layer_get_forced_depth", {}), 16000);
    // Turning the forcing off still stores the depth given with it.
    Run("layer_force_draw_depth", {N(0), N(-3)});
    EXPECT_EQ(Num("layer_is_draw_depth_forced", {}), 0);
    EXPECT_EQ(Num("layer_get_forced_depth", {}), -3);
}

TEST_F(LayerBuiltinsTest, WrongCountsRaiseAndMissingLayersPrintTheirLine) {
    // Each row gives a builtin, the number of arguments to pass and the exact error text; the
    // wording differs from builtin to builtin.
    ExpectCountErrors({
        {"layer_get_id", 2, "layer_get_id() - wrong number of arguments"},
        {"layer_get_id_at_depth", 0, "layer_get_id_at_depth() - takes a single argument"},
        {"layer_create", 0, "layer_create() - must have at least 1 argument"},
        {"layer_destroy_instances", 2, "layer_destroy_instances() - takes one argument"},
        {"layer_x", 1, "layer_x() - wrong number of arguments"},
        {"layer_get_vspeed", 2, "layer_get_vspeed() - wrong number of arguments"},
        {"layer_get_all", 1, "layer_get_all() - doesn't take any arguments"},
        {"layer_get_name", 0, "layer_get_name() - takes a layer name or ID"},
        {"layer_depth", 1, "layer_depth() - wrong number of parameters"},
        {"layer_element_move", 1, "layer_element_move() - takes two parameters"},
        {"layer_force_draw_depth", 1, "layer_force_draw_depth() - takes two parameters"},
    });
    struct MissingCase {
        const char* builtin;
        std::vector<RValue> args;
        // The value the builtin returns when the layer or element is not found.
        double preset;
        const char* line;
    };
    // The answers are not uniform: visibility and position fall back to 0, others to -1, and an
    // empty line means the builtin must print nothing.
    const MissingCase missing[] = {
        {"layer_get_depth", {N(424242)}, -1, "layer_get_depth() - layer not found in current room\n"},
        {"layer_destroy", {N(424242)}, -1, "layer_destroy() - layer not found in current room\n"},
        {"layer_set_visible",
         {N(424242), N(0)},
         -1,
         "layer_set_visible() - could not find specified layer in current room\n"},
        {"layer_get_visible",
         {N(424242)},
         0,
         "layer_get_visible() - could not find specified layer in current room\n"},
        {"layer_get_x", {N(424242)}, 0, ""},
        {"layer_get_shader", {N(424242)}, -1, ""},
        {"layer_exists", {N(424242)}, 0, ""},
        {"layer_get_element_type",
         {N(424242)},
         -1,
         "layer_get_element_type() - can't find specified element\n"},
        {"layer_depth", {N(424242), N(3)}, -1, "layer_depth() - can't find specified layer\n"},
    };
    for (const MissingCase& c : missing) {
        // The console text accumulates, so it is emptied to compare this call's output alone.
        m_console->text.clear();
        EXPECT_EQ(Num(c.builtin, c.args), c.preset) << c.builtin;
        EXPECT_EQ(m_console->text, c.line) << c.builtin;
    }
    // Here a missing layer stops the script with an error, where the builtins in the table only
    // print and return.
    EXPECT_EQ(CaptureScriptError([&] {
                  Run("layer_add_instance", {N(424242), N(1)});
              }),
              "layer_add_instance() - could not find specified layer in current room");
    // In the running room the instance must exist, unlike in the stored room tested above.
    EXPECT_EQ(CaptureScriptError([&] {
                  Run("layer_add_instance", {N(m_front->m_id), N(424242)});
              }),
              "layer_add_instance() - could not find specified instance");
}

}  // namespace
