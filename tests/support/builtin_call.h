// Test support: a registered builtin called by name, as a script calls it (no self or other).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/function_calls.h"
#include "runner/core/rvalue.h"
#include "runner/core/zv_rvalue.h"

// The builtin's result as it left it; a name that is not registered fails the test and answers
// undefined.
inline RValue CallBuiltin(const char* name, std::vector<RValue>& args) {
    int32_t index = -1;
    EXPECT_TRUE(Code_Function_Find(name, &index)) << name;
    RValue result{};
    result.kind = VALUE_UNDEFINED;
    if (index >= 0)
        g_BuiltinRegistry.the_functions[index].f_routine(result, nullptr, nullptr,
                                                         static_cast<int>(args.size()), args.data());
    return result;
}

// The same with the arguments and the result held by value: the result is kept and the builtin's
// own reference released.
inline ZVRValue CallBuiltinKept(const char* name, std::vector<ZVRValue> args) {
    std::vector<RValue> cells(args.begin(), args.end());
    RValue result = CallBuiltin(name, cells);
    ZVRValue kept(result);
    FREE_RValue(&result);
    return kept;
}

// The builtin called through the legacy call path (as compiled code calls it, with its name for
// error messages) with the values as arguments, which it may change; its result.
inline ZVRValue CallLegacyBuiltin(const char* name, std::vector<ZVRValue>& values,
                                  ZVObjectBase* self = nullptr, ZVObjectBase* other = nullptr) {
    int32_t id = -1;
    EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
    std::vector<ZVRValue*> pointers;
    for (ZVRValue& value : values) pointers.push_back(&value);
    ZVRValue result;
    ZVVQL_CallLegacyFunction(self, other, result, static_cast<int>(values.size()), id, pointers.data(), name);
    return result;
}
