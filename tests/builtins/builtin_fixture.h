// Test support for the general builtins: a fixture that registers the maths, miscellaneous and
// time groups and calls builtins by name as compiled code does (through the table, with bitwise
// argument copies and the result preset to undefined), and readers of the results.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "runner/builtins/math_builtins.h"
#include "runner/builtins/misc_builtins.h"
#include "runner/builtins/time_builtins.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/function_calls.h"
#include "runner/core/ref_string.h"
#include "runner/core/scripts.h"
#include "runner/core/zv_rvalue.h"
#include "tests/support/object_runtime.h"
#include "tests/support/test_values.h"

namespace builtin_test {

using test_values::Num;
using test_values::Str;
using test_values::TextOf;

class BuiltinTest : public ObjectRuntimeTest {
protected:
    void SetUp() override {
        ObjectRuntimeTest::SetUp();
        FINALIZE_Code_Function();
        InitMathFunctions();
        InitMiscFunctions();
        InitTimeFunctions();
    }
    void TearDown() override {
        FINALIZE_Code_Function();
        Script_Free();
        g_BuiltinRegistry.function = nullptr;
        ObjectRuntimeTest::TearDown();
    }

public:
    // Calls the builtin of that name with copies of the arguments.
    static ZVRValue Call(const char* name, std::initializer_list<ZVRValue> args = {},
                         ZVObjectBase* self = nullptr, ZVObjectBase* other = nullptr) {
        std::vector<ZVRValue> values(args);
        return CallWith(name, values, self, other);
    }
    static ZVRValue CallWith(const char* name, std::vector<ZVRValue>& values, ZVObjectBase* self = nullptr,
                             ZVObjectBase* other = nullptr) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
        std::vector<ZVRValue*> pointers;
        for (ZVRValue& value : values) pointers.push_back(&value);
        ZVRValue result;
        ZVVQL_CallLegacyFunction(self, other, result, static_cast<int>(values.size()), id, pointers.data(),
                                 name);
        return result;
    }
    // The message of the script error the call raises, or "<no error>".
    static std::string ErrorOf(const char* name, std::initializer_list<ZVRValue> args = {}) {
        return CaptureScriptError([&] { Call(name, args); });
    }
};

// The number a result holds; NaN with a failure when it is not a number.
inline double NumberOf(const RValue& value) {
    EXPECT_EQ(value.kind, VALUE_NUMBER) << "kind " << value.kind;
    return value.Kind() == VALUE_NUMBER ? value.val : std::numeric_limits<double>::quiet_NaN();
}

// The numbers of an array result; a failure when it is not an array.
inline std::vector<double> NumbersOf(const RValue& value) {
    std::vector<double> numbers;
    EXPECT_EQ(value.kind, VALUE_ARRAY) << "kind " << value.kind;
    if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr) return numbers;
    for (int32_t i = 0; i < value.pRefArray->length; ++i)
        numbers.push_back(NumberOf(value.pRefArray->m_Array[i]));
    return numbers;
}

// The bytes of a string result.
inline std::string BytesOf(const RValue& value) {
    return TextOf(value);
}

}  // namespace builtin_test
