// Test support: the data-structure registries emptied before and after each test, so handles
// start at 0, and helpers that call a builtin with script values.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/ref_string.h"
#include "runner/core/zv_rvalue.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_value_ops.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"

class DataStructureTest : public ScriptRuntimeTest {
protected:
    void SetUp() override {
        ScriptRuntimeTest::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        ScriptRuntimeTest::TearDown();
    }
    static void Reset() {
        FreeAllDataStructures();
        DataStructureState& ds = g_DataStructures;
        ds.maps.used = ds.lists.used = ds.stacks.used = ds.queues.used = ds.grids.used = ds.priorities.used =
            0;
    }

    // Calls the builtin with copies of the arguments; the result starts undefined.
    static ZVRValue Call(TRoutine builtin, std::initializer_list<ZVRValue> arguments) {
        std::vector<ZVRValue> args(arguments);
        ZVRValue result;
        builtin(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
    }

    ScopedValue<double> m_precision{g_DsValueOps.DSPrecision};
};

// The text a structure writes of itself (WriteToString), or "<null>" when it writes none.
template <typename T>
std::string Written(const T& structure) {
    const char* text = nullptr;
    structure.WriteToString(text);
    std::string s = text != nullptr ? text : "<null>";
    ZVFree(const_cast<char*>(text));
    return s;
}
