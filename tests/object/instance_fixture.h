// A running room with object definitions whose events are compiled-style functions bound
// through code entries, as the game's events are: each test event appends "<event>:<id>" to
// a log, so tests read the order in which events ran. The game builtins are registered and
// bound by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/builtins/game_builtins.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/errors.h"
#include "runner/core/runner_state.h"
#include "runner/core/vars_table.h"
#include "runner/interface/zorvo.h"
#include "runner/object/active_lists.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/instance_queue.h"
#include "runner/object/object_definition.h"
#include "runner/object/perform_event.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "tests/support/object_runtime.h"
#include "tests/support/scoped_value.h"

namespace instance_test {

inline std::vector<std::string>& EventLog() {
    static std::vector<std::string> log;
    return log;
}

inline void Record(const char* event, ZVObjectBase* self) {
    int32_t id =
        self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self)->i_id : -1;
    EventLog().push_back(std::string(event) + ":" + std::to_string(id));
}

// The events of the test objects, as the compiler writes them.
inline void vql_Object_oTest_PreCreate_0(ZVObjectBase* self, ZVObjectBase*) {
    SZVStackTrace trace("vql_Object_oTest_PreCreate_0", 1);
    Record("PreCreate", self);
}
inline void vql_Object_oTest_Create_0(ZVObjectBase* self, ZVObjectBase*) {
    SZVStackTrace trace("vql_Object_oTest_Create_0", 1);
    Record("Create", self);
}
inline void vql_Object_oTest_Destroy_0(ZVObjectBase* self, ZVObjectBase*) {
    SZVStackTrace trace("vql_Object_oTest_Destroy_0", 1);
    Record("Destroy", self);
}
inline void vql_Object_oTest_CleanUp_0(ZVObjectBase* self, ZVObjectBase*) {
    SZVStackTrace trace("vql_Object_oTest_CleanUp_0", 1);
    Record("CleanUp", self);
}
inline void vql_Object_oChild_Create_0(ZVObjectBase* self, ZVObjectBase*) {
    SZVStackTrace trace("vql_Object_oChild_Create_0", 1);
    Record("ChildCreate", self);
}

// Code indices of the function table below.
enum : int32_t { CODE_PRECREATE, CODE_CREATE, CODE_DESTROY, CODE_CLEANUP, CODE_CHILD_CREATE, CODE_USER };
constexpr int32_t kUserCodeEntries = 4;  // slots a test may fill with its own events

inline SZVCodeFunc* FunctionTable() {
    static SZVCodeFunc table[CODE_USER + kUserCodeEntries] = {
        {"vql_Object_oTest_PreCreate_0", vql_Object_oTest_PreCreate_0},
        {"vql_Object_oTest_Create_0", vql_Object_oTest_Create_0},
        {"vql_Object_oTest_Destroy_0", vql_Object_oTest_Destroy_0},
        {"vql_Object_oTest_CleanUp_0", vql_Object_oTest_CleanUp_0},
        {"vql_Object_oChild_Create_0", vql_Object_oChild_Create_0},
    };
    return table;
}

class InstanceTest : public ObjectRuntimeTest {
protected:
    void SetUp() override {
        ObjectRuntimeTest::SetUp();
        EventLog().clear();
        m_vars = SLLVMVars{};
        m_vars.nZVCode = CODE_USER + kUserCodeEntries;
        m_vars.pVQLFuncs = FunctionTable();
        m_vars.ppZVStackTrace = &SZVStackTrace::s_pStart;
        g_VarsTable.LLVMVars = &m_vars;
        g_VarsTable.ZVCode = m_vars.nZVCode;
        FINALIZE_Code_Function();
        InitGameFunctions();
        Object_Init();
        m_room = new CRoom();
        g_RunnerState.runRoom = m_room;
        g_RoomTable.maxId = kFirstId;
        g_RunnerState.newRoom = ROOM_NONE;
        g_RunnerState.currentRoom = 0;
        CInstance::ms_markedCount = 0;
        CInstance::ms_provisionallyDeadCount = 0;
        g_PerformEvent.eventNestingDepth = 0;
    }
    void TearDown() override {
        delete m_room;
        g_RunnerState.runRoom = nullptr;
        FINALIZE_Instance_Class();
        g_InstanceActivateDeactive.Clear();
        g_InstanceChangeArray.Clear();
        g_InstanceChangeDepth.Clear();
        FINALIZE_Object_Lists();
        FINALIZE_Object_Main();
        FINALIZE_Code_Function();
        for (int32_t i = 0; i < kUserCodeEntries; ++i) FunctionTable()[CODE_USER + i] = SZVCodeFunc();
        g_RunnerState.newRoom = ROOM_NONE;
        ObjectRuntimeTest::TearDown();
    }

    // A new object definition; with a parent, call Link() once all are made.
    int32_t AddObject(const char* name, int32_t parent = -1) {
        int32_t index = Object_Add();
        CObjectKF* object = Object_Data(index);
        object->SetName(name);
        object->m_nParentIndex = parent;
        return index;
    }
    CObjectKF* Object(int32_t index) { return Object_Data(index); }
    void AddEvent(int32_t object, int32_t type, int32_t subtype, int32_t codeIndex) {
        CEvent* event = Object_NewEvent(object);
        event->e_code = new CCode(codeIndex, 0);
        Object_Data(object)->m_EventsMap.Insert(EventKey(type, subtype), event);
    }
    // PreCreate, Create, Destroy and Clean Up events that record themselves.
    void AddLifecycleEvents(int32_t object) {
        AddEvent(object, EVENT_PRECREATE, 0, CODE_PRECREATE);
        AddEvent(object, EVENT_CREATE, 0, CODE_CREATE);
        AddEvent(object, EVENT_DESTROY, 0, CODE_DESTROY);
        AddEvent(object, EVENT_CLEANUP, 0, CODE_CLEANUP);
    }
    // Links parents and passes events on.
    void Link() { PatchParents(); }

    // A builtin called by its bound index, as compiled code calls it.
    ZVRValue Call(const char* name, ZVArgs args, ZVObjectBase* self = nullptr,
                  ZVObjectBase* other = nullptr) {
        SZVFunc record = {name, -1};
        Code_Function_Find(name, &record.index);
        ZVRValue result;
        ZVCallBuiltin(self, other != nullptr ? other : self, result, record, args);
        return result;
    }

    // An instance made by the room without events (as room start would place one).
    CInstance* Place(int32_t object, float x = 0, float y = 0) { return m_room->AddInstance(x, y, object); }

    static int32_t RefId(const ZVRValue& value) { return value.kind == VALUE_REF ? value.val32 : -999999; }
    static double Number(const ZVRValue& value) { return value.kind == VALUE_NUMBER ? value.val : -999999; }

    static constexpr int32_t kFirstId = 100500;
    CRoom* m_room = nullptr;
    SLLVMVars m_vars;
    // The installed vars table, put back after the test.
    ScopedValue<SLLVMVars*> m_installedVars{g_VarsTable.LLVMVars};
    ScopedValue<int32_t> m_codeCount{g_VarsTable.ZVCode};
};

}  // namespace instance_test
