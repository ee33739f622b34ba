// Test support: a compiled game installed in one step, as the loader installs one: the built-in
// variables, the builtins (the library's and the test's own), the game's vars table bound by
// name, its scripts, the object definitions with their events bound to the game's functions by
// name, the global struct and a running room.
//
//     class MyGameTest : public GameFixture {
//         void SetUp() override {
//             GameFixture::SetUp();
//             InstallGame(MyGameEntry, {{"oEncounter", nullptr, {{EVENT_STEP, 0,
//             "vql_Object_oEncounter_Step_0"}}}},
//                         {{"test_builtin", F_TestBuiltin, 1}});
//         }
//     };
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/vars_table.h"
#include "runner/object/instance.h"
#include "runner/object/room.h"
#include "tests/support/builtin_variables_scope.h"
#include "tests/support/object_runtime.h"
#include "tests/support/scoped_value.h"

// One event of an object: its type and subtype and the name of the game's function that runs it.
struct GameEventSpec {
    int32_t type;
    int32_t subtype;
    const char* function;
};

// An object definition: its name, its parent's name (or null) and its events. Objects get their
// indices in the order given.
struct GameObjectSpec {
    const char* name;
    const char* parent;
    std::vector<GameEventSpec> events;
};

// A builtin the test adds after the library's, before the game is bound.
struct GameBuiltinSpec {
    const char* name;
    TRoutine routine;
    int32_t argumentCount;
};

class GameFixture : public ObjectRuntimeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs the game: fills a vars table with the entry and binds it, then makes the objects,
    // the global struct and a room (Run_Room) with the game's first instance id.
    void InstallGame(PFN_InitLLVM entry, std::initializer_list<GameObjectSpec> objects,
                     std::initializer_list<GameBuiltinSpec> builtins = {});

    // The index of an object made by InstallGame, by name (-1 when none).
    int32_t ObjectIndex(const char* name) const;
    // An instance placed in the room without events; one created with its PreCreate and Create.
    CInstance* Place(const char* object, float x = 0, float y = 0);
    CInstance* Create(const char* object, float x = 0, float y = 0);

    SLLVMVars m_vars{};
    CRoom* m_room = nullptr;

private:
    RunnerBuiltinVariables m_builtinVariables;
    SavedGlobalRoots m_roots;
    ScopedValue<SLLVMVars*> m_installedVars{g_VarsTable.LLVMVars};
    ScopedValue<int32_t> m_codeCount{g_VarsTable.ZVCode};
    std::vector<std::pair<std::string, int32_t>> m_objectNames;
};
