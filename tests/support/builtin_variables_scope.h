// Test support: the runner's table of built-in variables, registered as start-up registers it,
// for the life of the object; the registry is emptied again afterwards.
#pragma once

#include "runner/core/builtin_variables.h"
#include "runner/run/builtin_variable_table.h"

class RunnerBuiltinVariables {
public:
    RunnerBuiltinVariables() { INITIALIZE_Variable_BuiltIn(); }
    ~RunnerBuiltinVariables() {
        FINALIZE_Variable_Main();
        g_BuiltinVariables.startGlobalVariables = 0;
    }
    RunnerBuiltinVariables(const RunnerBuiltinVariables&) = delete;
    RunnerBuiltinVariables& operator=(const RunnerBuiltinVariables&) = delete;
};
