/*
 * Builds a small running game inside the test process and takes it down again. InstallGame
 * registers the builtins, lets the game's entry fill m_vars, binds that table, then creates the
 * objects with their events and an empty room; Place and Create put instances into that room. Much
 * of the state lives in runner globals, so SetUp clears code and scripts before a test and
 * TearDown empties the rest afterwards. InstallGame has to run before the lookups by object name,
 * which search the list it fills.
 */
#include "tests/support/game_fixture.h"

#include <algorithm>
#include <cstring>

#include "runner/builtins/game_builtins.h"
#include "runner/builtins/instance_fast_paths.h"
#include "runner/builtins/variable_builtins.h"
#include "runner/core/code_entry.h"
#include "runner/core/global_objects.h"
#include "runner/core/global_variables.h"
#include "runner/core/runner_state.h"
#include "runner/core/scripts.h"
#include "runner/core/stack_trace.h"
#include "runner/core/variable_registry.h"
#include "runner/object/event_key.h"
#include "runner/object/instance_commands.h"
#include "runner/object/instance_queue.h"
#include "runner/object/object_definition.h"
#include "runner/object/perform_event.h"
#include "runner/object/room_chunks.h"
#include "runner/run/vars_table_binding.h"

namespace {

constexpr int32_t kFirstInstanceIdOfTheRoom = 100000;

// The function-table position of a name, or -1.
int32_t CodePosition(const SLLVMVars& vars, const char* name) {
    // Entries without a name are skipped, since strcmp needs a real string; with duplicate names
    // the lowest position wins.
    for (int32_t i = 0; i < vars.nZVCode; ++i) {
        if (vars.pVQLFuncs[i].pName != nullptr && strcmp(vars.pVQLFuncs[i].pName, name) == 0) return i;
    }
    return -1;
}

void ClearGame() {
    FINALIZE_Code_Function();
    Script_Free();
    Code_FreeEntries();
}

}  // namespace

void GameFixture::SetUp() {
    ObjectRuntimeTest::SetUp();
    ClearGame();
    Object_Init();
}

void GameFixture::TearDown() {
    delete m_room;
    m_room = nullptr;
    g_RunnerState.runRoom = nullptr;
    FINALIZE_Instance_Class();
    g_InstanceActivateDeactive.Clear();
    g_InstanceChangeArray.Clear();
    g_InstanceChangeDepth.Clear();
    FINALIZE_Object_Lists();
    FINALIZE_Object_Main();
    ClearGame();
    // The registry the binding made is freed by the runtime fixture; the counts go back here.
    g_GlobalVariables.globalVariables = 0;
    g_ObjectBase.instanceVariables = 0;
    g_RunnerState.newRoom = ROOM_NONE;
    ObjectRuntimeTest::TearDown();
}

void GameFixture::InstallGame(PFN_InitLLVM entry, std::initializer_list<GameObjectSpec> objects,
                              std::initializer_list<GameBuiltinSpec> builtins) {
    // The builtins: the library's groups built so far, then the test's own.
    InitGameFunctions();
    InitVariableFunctions();
    for (const GameBuiltinSpec& builtin : builtins)
        Function_Add(builtin.name, builtin.routine, builtin.argumentCount, false);

    // The vars table, its scripts, then the binding the loader performs around its chunk walk.
    m_vars = SLLVMVars{};
    entry(&m_vars);
    // The records are the game's static data: a game installed again starts from unbound ones.
    for (SZVVar** var = m_vars.ppVars; var != nullptr && *var != nullptr; ++var) (*var)->id = -1;
    for (SZVFunc** func = m_vars.ppFuncs; func != nullptr && *func != nullptr; ++func) (*func)->index = -1;
    for (int32_t i = 0; i < m_vars.nZVCode; ++i) {
        // The id follows the table position, not a running count of scripts: with scripts at
        // positions 0 and 2 only, they get SCRIPT_ID_BASE and SCRIPT_ID_BASE + 2.
        if (m_vars.pVQLFuncs[i].pScript != nullptr) m_vars.pVQLFuncs[i].pScript->id = SCRIPT_ID_BASE + i;
    }
    // The global points into this fixture, so it is valid only as long as the fixture;
    // m_installedVars keeps the earlier pointer.
    g_VarsTable.LLVMVars = &m_vars;
    g_VarsTable.ZVCode = m_vars.nZVCode;
    if (m_vars.ppZVStackTrace != nullptr) g_StackTrace.ppZVStackTrace = m_vars.ppZVStackTrace;
    g_GlobalObjects.global = nullptr;
    VarsTable_BindGlobals();
    for (int32_t i = 0; i < m_vars.nZVCode; ++i) {
        if (ZVIsScriptFunctionName(m_vars.pVQLFuncs[i].pName)) Script_Add(&m_vars.pVQLFuncs[i]);
    }
    EXPECT_TRUE(VarsTable_Bind());
    // Comes after the binding because it uses the variable counts, and passes the larger one: 12
    // globals and 30 instance variables give 30.
    CreateGlobalObjects(std::max(g_GlobalVariables.globalVariables, g_ObjectBase.instanceVariables));
    Variable_Global_Init();

    // The objects, their parents and their events.
    m_objectNames.clear();
    // All names get an index before any parent is looked up, so a child may be listed ahead of its
    // parent.
    for (const GameObjectSpec& spec : objects) {
        int32_t index = Object_Add();
        Object_Data(index)->SetName(spec.name);
        m_objectNames.emplace_back(spec.name, index);
    }
    for (const GameObjectSpec& spec : objects) {
        CObjectKF* object = Object_Data(ObjectIndex(spec.name));
        if (spec.parent != nullptr) object->m_nParentIndex = ObjectIndex(spec.parent);
        for (const GameEventSpec& event : spec.events) {
            int32_t position = CodePosition(m_vars, event.function);
            EXPECT_GE(position, 0) << "no function " << event.function << " in the game's table";
            // EXPECT_GE records the failure but does not return, so the event is skipped here
            // rather than given a CCode for position -1.
            if (position < 0) continue;
            CEvent* record = Object_NewEvent(object->m_nObjectIndex);
            record->e_code = new CCode(position, 0);
            object->m_EventsMap.Insert(EventKey(event.type, event.subtype), record);
        }
    }
    // Waits until the loop above has set every parent index and event.
    PatchParents();

    m_room = new CRoom();
    g_RunnerState.runRoom = m_room;
    g_RoomTable.maxId = kFirstInstanceIdOfTheRoom;
    g_RunnerState.newRoom = ROOM_NONE;
    g_RunnerState.currentRoom = 0;
    g_PerformEvent.eventNestingDepth = 0;
}

int32_t GameFixture::ObjectIndex(const char* name) const {
    for (const auto& [objectName, index] : m_objectNames) {
        if (objectName == name) return index;
    }
    return -1;
}

CInstance* GameFixture::Place(const char* object, float x, float y) {
    // An object name that InstallGame was not given arrives here as index -1.
    return m_room->AddInstance(x, y, ObjectIndex(object));
}

CInstance* GameFixture::Create(const char* object, float x, float y) {
    // The builtin returns an instance id, which Find turns into the pointer.
    return CInstance::Find(ZVVQL_instance_create(x, y, ObjectIndex(object)));
}
