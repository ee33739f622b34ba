// Room drawing traced through a writer-built game run frame by frame (no graphics): the order of
// the draw events and the layer steps around them, instance elements that run their Draw event,
// the shortcut that visits one layer or none when at most one instance handles an event, the
// layer walk stopping at a deactivated instance, and views following their targets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/scripts.h"
#include "runner/core/vars_table.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/gamedata/game_header.h"
#include "runner/interface/zorvo.h"
#include "runner/object/instance.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/input_state.h"
#include "runner/platform/timing.h"
#include "runner/render/transform_3d.h"
#include "runner/render/window_views.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/game_start.h"
#include "runner/run/main_loop.h"
#include "runner/run/room_draw.h"
#include "runner/run/runner_startup.h"
#include "runner/run/startup_state.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/load_game_file.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/object_chunk.h"
#include "tools/gamedata_writer/room_chunk.h"
#include "tools/gamedata_writer/script_chunks.h"
#include "tools/gamedata_writer/sprite_chunk.h"

namespace {

std::vector<std::string> g_trace;
// The drawing depth each traced event saw.
std::vector<float> g_depths;

void Trace(const std::string& what, ZVObjectBase* self) {
    CInstance* instance = AsInstance(self);
    g_depths.push_back(g_Transform3D.depth);
    g_trace.push_back(what + ":" + std::to_string(instance != nullptr ? instance->i_id : -1));
}

enum : int32_t { OBJ_DRAWER, OBJ_GUI, OBJ_PLAIN };
enum : int32_t { ROOM_LAYERS, ROOM_GUI, ROOM_VIEWS };
constexpr int32_t kBackLayer = 11, kTopLayer = 12;

#define DRAW_HANDLER(name, label)                  \
    void name(ZVObjectBase* self, ZVObjectBase*) { \
        Trace(label, self);                        \
    }
DRAW_HANDLER(Drawer_Draw, "Draw")
DRAW_HANDLER(Drawer_Begin, "DrawBegin")
DRAW_HANDLER(Drawer_End, "DrawEnd")
DRAW_HANDLER(Drawer_Pre, "PreDraw")
DRAW_HANDLER(Drawer_Post, "PostDraw")
DRAW_HANDLER(Drawer_GuiBegin, "GuiBegin")
DRAW_HANDLER(Drawer_GuiEnd, "GuiEnd")
DRAW_HANDLER(Gui_Gui, "Gui")
#undef DRAW_HANDLER

// Layer scripts: the running object is the layer, the script instance stands on it.
ZVRValue& Script_LayerBegin(ZVObjectBase* self, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    CInstance* instance = AsInstance(self);
    g_trace.push_back("LayerBegin:" + std::to_string(g_RunningEvent.objectIndex) + "/" +
                      std::to_string(instance != nullptr ? instance->m_nLayerID : -2));
    return result;
}
ZVRValue& Script_LayerEnd(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    g_trace.push_back("LayerEnd:" + std::to_string(g_RunningEvent.objectIndex));
    return result;
}

SZVScript g_ScriptBegin = {"vql_Script_layer_begin", 100000};
SZVScript g_ScriptEnd = {"vql_Script_layer_end", 100001};

SZVCodeFunc g_functions[] = {
    {"vql_Script_layer_begin", Script_LayerBegin, &g_ScriptBegin},
    {"vql_Script_layer_end", Script_LayerEnd, &g_ScriptEnd},
    {"vql_Object_oDrawer_Draw_0", (Drawer_Draw)},
    {"vql_Object_oDrawer_Draw_72", (Drawer_Begin)},
    {"vql_Object_oDrawer_Draw_73", (Drawer_End)},
    {"vql_Object_oDrawer_Draw_76", (Drawer_Pre)},
    {"vql_Object_oDrawer_Draw_77", (Drawer_Post)},
    {"vql_Object_oDrawer_Draw_74", (Drawer_GuiBegin)},
    {"vql_Object_oDrawer_Draw_75", (Drawer_GuiEnd)},
    {"vql_Object_oGui_Draw_64", (Gui_Gui)},
};
constexpr int32_t kEntries = static_cast<int32_t>(sizeof(g_functions) / sizeof(g_functions[0]));
int32_t Code(const char* name) {
    for (int32_t i = 0; i < kEntries; ++i)
        if (std::string(g_functions[i].pName) == name) return i;
    return -1;
}

void RoomDrawInitLLVM(SLLVMVars* vars) {
    vars->nZVCode = kEntries;
    vars->pVQLFuncs = g_functions;
    vars->ppZVStackTrace = &SZVStackTrace::s_pStart;
}

gamedata::RoomLayer Layer(const char* name, int32_t id, int32_t depth, std::vector<int32_t> instances) {
    gamedata::RoomLayer layer;
    layer.name = name;
    layer.id = id;
    layer.depth = depth;
    layer.instances = std::move(instances);
    return layer;
}

std::vector<uint8_t> WriteGame(int32_t firstRoom) {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = gamedata::kVersion15Layouts;
    header.generation = 1;
    header.roomOrder = {firstRoom};
    header.maxInstanceId = 100020;
    gamedata::WriteGen8(writer, header);
    std::vector<gamedata::CodeEntry> entries(kEntries);
    for (int32_t i = 0; i < kEntries; ++i) {
        entries[i].name = g_functions[i].pName;
        entries[i].bytecode = {gamedata::kPushInstruction, 0};
    }
    gamedata::WriteCode(writer, entries, header.version);
    gamedata::WriteScpt(writer, {{"vql_Script_layer_begin", 0}, {"vql_Script_layer_end", 1}});
    gamedata::SpriteRecord sprite;
    sprite.name = "sPlain";
    sprite.width = sprite.height = 8;
    sprite.frames = 1;
    sprite.collisionKind = 0;
    gamedata::WriteSprt(writer, {sprite});

    std::vector<gamedata::ObjectRecord> objects(3);
    objects[OBJ_DRAWER].name = "oDrawer";
    for (int32_t subtype : {0, 72, 73, 76, 77, 74, 75}) {
        std::string name = "vql_Object_oDrawer_Draw_" + std::to_string(subtype);
        objects[OBJ_DRAWER].events.push_back({8, subtype, Code(name.c_str())});
    }
    objects[OBJ_GUI].name = "oGui";
    objects[OBJ_GUI].events = {{8, 64, Code("vql_Object_oGui_Draw_64")}};
    objects[OBJ_PLAIN].name = "oPlain";
    objects[OBJ_PLAIN].sprite = 0;
    gamedata::WriteObjt(writer, objects, header.version);

    gamedata::RoomRecord layers;
    layers.name = "rLayers";
    layers.instances = {{0, 0, OBJ_DRAWER, 100001}, {0, 0, OBJ_DRAWER, 100002}, {8, 8, OBJ_PLAIN, 100003}};
    layers.layers = {Layer("Back", kBackLayer, 10, {100001, 100003}), Layer("Top", kTopLayer, -10, {100002})};
    gamedata::RoomRecord gui;
    gui.name = "rGui";
    gui.instances = {{0, 0, OBJ_GUI, 100004}, {0, 0, OBJ_PLAIN, 100005}};
    gui.layers = {Layer("Back", kBackLayer, 10, {100005}), Layer("Top", kTopLayer, -10, {100004})};
    gamedata::RoomRecord views;
    views.name = "rViews";
    views.width = 1000;
    views.height = 600;
    views.flags |= 1;  // views on
    gamedata::RoomView view;
    view.visible = true;
    view.width = 300;
    view.height = 200;
    view.portWidth = 600;
    view.portHeight = 400;
    view.hborder = 100;
    view.vborder = 50;
    view.hspeed = -1;
    view.vspeed = -1;
    view.object = OBJ_PLAIN;
    views.views = {view};
    views.instances = {{260, 20, OBJ_PLAIN, 100006}};
    views.layers = {Layer("Back", kBackLayer, 10, {100006})};
    gamedata::WriteRoom(writer, {layers, gui, views});
    return writer.Finish();
}

// A builtin standing in for the shader builtins: the call is traced.
void F_ShaderSet(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    g_trace.push_back("shader_set:" + std::to_string(argc > 0 ? static_cast<int>(args[0].val) : -1));
    result.kind = VALUE_UNDEFINED;
}
void F_ShaderReset(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    g_trace.push_back("shader_reset");
    result.kind = VALUE_UNDEFINED;
}
void InstallBuiltin(const char* name, TRoutine routine, int32_t count) {
    int32_t id = -1;
    if (Code_Function_Find(name, &id)) {
        Function_Replace(name, routine);
    } else {
        Function_Add(name, routine, count, false);
    }
}

class RoomDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        SetInitLLVM(RoomDrawInitLLVM);
        g_RunnerState.newRoom = ROOM_NONE;
        g_RunnerState.running = false;
        char pattern[] = "/tmp/zv_roomdraw_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        Timing_UseManualClock(true, 1000000);
        FINALIZE_Room_Draw();
    }
    void TearDown() override {
        {
            ConsoleRecording quiet;
            RunnerUnloadGame();
        }
        FINALIZE_Room_Draw();
        ZVFree(g_GamePaths.gameName);
        g_GamePaths.gameName = nullptr;
        SetInitLLVM(nullptr);
        Timing_UseManualClock(false);
        g_RunnerState.newRoom = ROOM_NONE;
        g_RunnerState.running = false;
        g_InputState = InputState{};
        std::string command = "rm -rf '" + m_folder + "'";
        EXPECT_EQ(system(command.c_str()), 0);
    }

    void Start(int32_t firstRoom) {
        ConsoleRecording quiet;
        ASSERT_TRUE(RunnerLoadGameFile(m_folder, WriteGame(firstRoom))) << GameData_Error();
        ASSERT_TRUE(PrepareGame());
        ASSERT_TRUE(Run_Start());
        InstallBuiltin("shader_set", F_ShaderSet, 1);
        InstallBuiltin("shader_reset", F_ShaderReset, 0);
        g_trace.clear();
    }
    static CLayer* LayerNamed(const char* name) {
        return CLayerManager::GetLayerFromName(g_RunnerState.runRoom, name);
    }

    std::string m_folder;
};

using Trace_t = std::vector<std::string>;

TEST_F(RoomDrawTest, EachDrawEventRunsInsideItsLayersStepsInTheFramesOrder) {
    Start(ROOM_LAYERS);
    for (CLayer* layer : {LayerNamed("Back"), LayerNamed("Top")}) {
        ASSERT_NE(layer, nullptr);
        layer->m_beginScript.val = 0;
        layer->m_endScript.val = 100001;  // script ids count from 100000 too
    }
    MainLoop_Process();
    auto pass = [](const std::string& event) {
        return Trace_t{"LayerBegin:11/11", event + ":100001", "LayerEnd:11",
                       "LayerBegin:12/12", event + ":100002", "LayerEnd:12"};
    };
    Trace_t expected;
    for (const char* event :
         {"PreDraw", "DrawBegin", "Draw", "DrawEnd", "PostDraw", "GuiBegin", "Gui", "GuiEnd"}) {
        Trace_t part = pass(event);
        // Draw GUI is handled only by an object without instances here: once a layer script has
        // run, the layers are walked all the same.
        if (std::string(event) == "Gui")
            part = {"LayerBegin:11/11", "LayerEnd:11", "LayerBegin:12/12", "LayerEnd:12"};
        expected.insert(expected.end(), part.begin(), part.end());
    }
    EXPECT_EQ(g_trace, expected);
    EXPECT_EQ(g_RunGlobals.currentView, 0);

    // A deactivated instance ends its layer's element walk: the plain instance after it is not
    // reached, and the Draw pass of that layer runs only its scripts.
    g_trace.clear();
    CInstance* first = CInstance::Find(100001);
    ASSERT_NE(first, nullptr);
    first->m_Instflags |= INSTANCE_DEACTIVATED;
    ExecuteDrawEvent({0, 0, 640, 480}, 8, DRAW_EVENT_GUI_BEGIN);
    EXPECT_EQ(g_trace, (Trace_t{"LayerBegin:11/11", "LayerEnd:11", "LayerBegin:12/12", "GuiBegin:100002",
                                "LayerEnd:12"}));
    first->m_Instflags &= ~static_cast<uint32_t>(INSTANCE_DEACTIVATED);

    // A script of -1 runs nothing; the script instance leaves the layer afterwards.
    g_trace.clear();
    LayerNamed("Back")->m_beginScript.val = -1;
    ExecuteDrawEvent({0, 0, 640, 480}, 8, DRAW_EVENT_GUI_END);
    EXPECT_EQ(g_trace,
              (Trace_t{"GuiEnd:100001", "LayerEnd:11", "LayerBegin:12/12", "GuiEnd:100002", "LayerEnd:12"}));
    ASSERT_NE(g_RoomDraw.scriptInstance, nullptr);
    EXPECT_EQ(g_RoomDraw.scriptInstance->m_nLayerID, -1);
}

// Each layer draws at its own depth, back to front, until the game forces one depth on all of
// them: then the layer drawn last covers the others whatever their depths.
TEST_F(RoomDrawTest, AForcedDrawDepthDrawsEveryLayerAtOneDepth) {
    Start(ROOM_LAYERS);
    int32_t index = -1;
    ASSERT_TRUE(Code_Function_Find("layer_force_draw_depth", &index));
    auto force = [&](double on, double depth) {
        RValue args[2] = {RValue{{on}, 0, VALUE_NUMBER}, RValue{{depth}, 0, VALUE_NUMBER}};
        RValue result = {{0.0}, 0, VALUE_NUMBER};
        g_BuiltinRegistry.the_functions[index].f_routine(result, nullptr, nullptr, 2, args);
    };
    auto drawDepths = [&] {
        g_trace.clear();
        g_depths.clear();
        ExecuteDrawEvent({0, 0, 640, 480}, 8, 0);
        return std::make_pair(g_trace, g_depths);
    };
    auto [plainOrder, plainDepths] = drawDepths();
    ASSERT_EQ(plainOrder, (Trace_t{"Draw:100001", "Draw:100002"}));
    EXPECT_GT(plainDepths[0], plainDepths[1]) << "the back layer draws farther away";

    force(1, 20000);
    auto [forcedOrder, forcedDepths] = drawDepths();
    EXPECT_EQ(forcedOrder, plainOrder);
    EXPECT_EQ(forcedDepths, (std::vector<float>{16000, 16000}));
    force(0, 0);
    EXPECT_EQ(drawDepths().second, plainDepths);
}

TEST_F(RoomDrawTest, WithoutLayerScriptsAnEventNoOneHandlesVisitsNoLayerAndASingleHandlerOnlyItsOwn) {
    Start(ROOM_GUI);
    LayerNamed("Back")->m_shaderID = 3;
    LayerNamed("Top")->m_shaderID = 4;
    MainLoop_Process();
    // The Draw pass visits every layer; Pre-Draw, Draw Begin and End, Post-Draw, GUI Begin and
    // GUI End have no handler and visit none; the GUI event visits only the handler's layer.
    EXPECT_EQ(g_trace, (Trace_t{"shader_set:3", "shader_reset", "shader_set:4", "shader_reset",
                                "shader_set:4", "Gui:100004", "shader_reset"}));
    EXPECT_EQ(g_RoomDraw.scriptInstance, nullptr);

    // A second handler of the event: the full walk over both layers.
    g_trace.clear();
    CInstance::Alloc(0, 0, 100010, OBJ_GUI, true);
    ExecuteDrawEvent({0, 0, 640, 480}, 8, DRAW_EVENT_GUI);
    EXPECT_EQ(g_trace.front(), "shader_set:3");
    EXPECT_EQ(g_trace.back(), "shader_reset");
}

TEST_F(RoomDrawTest, AViewFollowsItsObjectInsideTheRoomAndIsPublishedWithItsScale) {
    Start(ROOM_VIEWS);
    ScopedValue<int32_t> w(g_GameHeader.applicationWidth, 600), h(g_GameHeader.applicationHeight, 400);
    UpdateViews();
    CViewKF* view = g_RunnerState.runRoom->m_pViews[0];
    // The instance at x 260 is past the right border (300 - 100): the view moves to 60; at y 20
    // it is inside the top border (50), which would move the view to -30: clamped at 0.
    EXPECT_EQ(view->xview, 60.0f);
    EXPECT_EQ(view->yview, 0.0f);
    ASSERT_TRUE(g_WindowViews.views[0].defined);
    EXPECT_EQ(g_WindowViews.views[0].viewX, 60.0f);
    EXPECT_EQ(g_WindowViews.views[0].portW, 600.0f);
    EXPECT_EQ(g_WindowViews.displayScaleX, 1.0f);
    // Moved to the room's right edge: the view stops at 1000 - 300.
    CInstance::Find(100006)->i_x = 990;
    UpdateViews();
    EXPECT_EQ(view->xview, 700.0f);
    // A limited speed moves 5 a frame.
    view->hspeed = 5;
    CInstance::Find(100006)->i_x = 300;
    UpdateViews();
    EXPECT_EQ(view->xview, 695.0f);
    // Without a live target the view stays.
    CInstance::Find(100006)->m_Instflags |= INSTANCE_MARKED;
    CInstance::Find(100006)->i_x = 0;
    UpdateViews();
    EXPECT_EQ(view->xview, 695.0f);
}

}  // namespace
