// The registration of the built-in variables, in their fixed order: the instance group (ids 0 to
// 90), then the global group from g_nStartGlobalVariables on, then the platform's and the
// rollback layer's read-only names. Each name's getter and setter comes from the floor that owns
// its state (object/instance_variables.h; global_builtin_variables.cpp and
// physics_variables.cpp here).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runner/core/builtin_variables.h"
#include "runner/gamedata/builtin_variable_names.h"  // the names in registration order

// Start-up hook: the name map made anew, every record cleared, then the instance group and the
// global group registered.
void INITIALIZE_Variable_BuiltIn();
void InitLocalVariables();
// Sets g_nStartGlobalVariables to the count so far, then registers the global group, the
// platform's names and the rollback layer's.
void InitGlobalVariables();
// os_type, os_device, os_version, os_browser, browser_width and browser_height (read-only).
void InitZorvoBuiltInVariables();

// The routines of the runner's own names (global_builtin_variables.cpp, physics_variables.cpp).
extern const SBuiltinVariableRoutines g_RunnerVariableRoutines[];
extern const int32_t g_RunnerVariableRoutineCount;
extern const SBuiltinVariableRoutines g_PhysicsVariableRoutines[];
extern const int32_t g_PhysicsVariableRoutineCount;

// The in-app purchase event's map that iap_data reads. This platform has no store, so no purchase
// event ever runs and it stays -1.
struct BuiltinVariableServices {
    int32_t iapData = -1;
};
extern BuiltinVariableServices g_BuiltinVariableServices;
