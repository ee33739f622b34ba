/*
 * Sends calls through the builtin, script, extension and method entry points and checks which
 * callee runs, what it receives and what becomes of the result. Small callees note their arguments
 * in g_seen, which a test reads back after the call. The fixture registers its functions in a
 * fixed order because the tests address them by number: builtins from 0, scripts from
 * SCRIPT_ID_BASE and extension functions from EXTENSION_ID_BASE. Further tests cover errors raised
 * inside a call, the record of the running builtin, method values, and a result that is also the
 * argument.
 */
#include "runner/core/function_calls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/extension_functions.h"
#include "runner/core/js_conversions.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_ref.h"
#include "runner/core/script_ref_call.h"
#include "runner/core/scripts.h"
#include "runner/core/vars_table.h"
#include "runner/core/zv_rvalue.h"
#include "tests/support/recording_console.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_extensions.h"
#include "tests/support/test_values.h"

namespace {

using test_values::StructOf;
using test_values::TextOf;

// What the last callee saw.
struct Seen {
    // Stays empty until a callee fills it, which is how the tests tell that nothing was called.
    std::string who;
    ZVObjectBase* self = nullptr;
    ZVObjectBase* other = nullptr;
    int argc = -1;
    double first = 0;
    std::string builtinName;  // g_pFunction's name during a builtin
};
Seen g_seen;

// Builtins receive their arguments as one array of values, unlike scripts, which get an array of
// pointers. The registry's function name has to be noted here, during the call, because the entry
// point puts the previous record back before it returns.
void F_Record(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
    g_seen = {"builtin",
              self,
              other,
              argc,
              argc > 0 ? args[0].val : 0,
              g_BuiltinRegistry.function ? g_BuiltinRegistry.function->f_name : ""};
    // The fields are set directly without releasing an earlier value, so this relies on being
    // handed a result that owns nothing.
    result.val = 11;
    result.kind = VALUE_NUMBER;
}

// A builtin that calls another one, to see g_pFunction restored after the inner call.
int g_innerIndex = -1;
void F_Outer(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue*) {
    ZVRValue inner;
    ZVVQL_CallLegacyFunction(self, other, inner, 0, g_innerIndex, nullptr);
    ZVCreateString(&result, g_BuiltinRegistry.function ? g_BuiltinRegistry.function->f_name : "<none>");
}

// Leaves by a script error instead of a normal return, to test the clean-up on that way out.
void F_Raise(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    ZVError("raised inside");
}

// A script returns the same result reference it was given, and reads each argument through a
// pointer to the value.
ZVRValue& vql_Script_record(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                            ZVRValue** args) {
    g_seen = {"script", self, other, argc, argc > 0 ? args[0]->val : 0, ""};
    result = ZVRValue(22);
    return result;
}

ZVRValue& vql_Script_silent(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    return result;  // leaves the 0 the call starts with
}

// Scripts are registered by the address of their entry, so the entries have static storage; those
// that tests define for themselves are static for the same reason.
SZVCodeFunc g_functions[] = {
    {"vql_Script_record", vql_Script_record},
    {"vql_Script_silent", vql_Script_silent},
};

// Gives every test the same small tables: builtins 0 to 2, the scripts "record" and "silent", one
// extension function that can be called and one that cannot. Tests that add more functions get the
// numbers after these.
class FunctionCallsTest : public ScriptRuntimeTest {
protected:
    void SetUp() override {
        ScriptRuntimeTest::SetUp();
        // The tables are emptied before anything is added, as an entry left over would shift the
        // indices that the tests write out as plain numbers.
        Clear();
        Function_Add("record", F_Record, -1, false);  // index 0
        Function_Add("outer", F_Outer, 0, false);     // index 1
        Function_Add("raise", F_Raise, 0, false);     // index 2
        // Points F_Outer at "record", the builtin added first.
        g_innerIndex = 0;
        m_record = Script_Add(&g_functions[0]);
        m_silent = Script_Add(&g_functions[1]);
        // The test library's builtin-signature function, and one whose library is missing.
        m_extensions = std::make_unique<test_extensions::Scope>(std::vector<test_extensions::Package>{
            {"pkg", "ext", test_extensions::kLibrary, {{"ext_dll", "zvt_builtin", m_dll, 1}}},
            {"gone", "ext", "missing.so", {{"ext_none", "f", m_none, 1}}}});
        g_seen = {};
        m_self = test_values::NewStruct();
        m_other = test_values::NewStruct();
    }
    void TearDown() override {
        // The extension scope was set up last and goes first, while the runtime it was built on is
        // still there.
        m_extensions.reset();
        Clear();
        ScriptRuntimeTest::TearDown();
    }
    static void Clear() {
        FINALIZE_Code_Function();
        Script_Free();
        // The tests expect null here once a call has ended, so each must start with no builtin
        // marked as running.
        g_BuiltinRegistry.function = nullptr;
    }

    // The extension numbers are offsets from EXTENSION_ID_BASE, so m_none is called as
    // EXTENSION_ID_BASE + 1.
    int32_t m_record = -1, m_silent = -1, m_dll = 0, m_none = 1;
    ConsoleCapture m_consoles;  // the missing library's line
    std::unique_ptr<test_extensions::Scope> m_extensions;
    ZVObjectBase* m_self = nullptr;
    ZVObjectBase* m_other = nullptr;
};

TEST_F(FunctionCallsTest, BuiltinByIndexGetsBitwiseArgumentsAndTheRecord) {
    ZVRValue text = test_values::Str("kept");
    ZVRValue number(4.5);
    ZVRValue* args[] = {&number, &text};
    ZVRValue result = test_values::Str("old result");
    // Counted once the argument array is ready, so a reference that the call took and kept would
    // show as a difference afterwards.
    int32_t before = text.pRefString->m_refCount;
    ZVVQL_CallLegacyFunction(m_self, m_other, result, 2, 0, args);
    EXPECT_EQ(g_seen.who, "builtin");
    EXPECT_EQ(g_seen.self, m_self);
    EXPECT_EQ(g_seen.other, m_other);
    EXPECT_EQ(g_seen.argc, 2);
    EXPECT_EQ(g_seen.first, 4.5);
    EXPECT_EQ(g_seen.builtinName, "record");
    EXPECT_EQ(result.kind, VALUE_NUMBER);
    EXPECT_EQ(result.val, 11);
    EXPECT_EQ(text.pRefString->m_refCount, before) << "bitwise copies take no reference";
    EXPECT_EQ(g_BuiltinRegistry.function, nullptr) << "restored after the call";
}

TEST_F(FunctionCallsTest, NestedBuiltinCallsRestoreTheOuterRecord) {
    ZVRValue result;
    // Index 1 is "outer", which itself calls index 0. The callee's record thus changes twice, and
    // both the inner name and the restored outer one are checked below.
    ZVVQL_CallLegacyFunction(m_self, m_other, result, 0, 1, nullptr);
    EXPECT_EQ(TextOf(result), "outer");
    EXPECT_EQ(g_seen.builtinName, "record");
    EXPECT_EQ(g_BuiltinRegistry.function, nullptr);
}

TEST_F(FunctionCallsTest, ScriptErrorInsideABuiltinRestoresTheRecord) {
    ZVRValue result;
    // The error skips the normal end of the call, so the restoring must also happen while the
    // error passes through.
    EXPECT_EQ(CaptureScriptError([&] { ZVVQL_CallLegacyFunction(m_self, m_other, result, 0, 2, nullptr); }),
              "raised inside");
    EXPECT_EQ(g_BuiltinRegistry.function, nullptr);
}

// An id that is not a builtin index never reaches the builtin table: scripts and extension
// functions take their own path, anything else is a script error naming the record.
TEST_F(FunctionCallsTest, IdsOutsideTheBuiltinTableTakeTheirPathOrRaise) {
    // expectedCallee selects the checks at the end of the loop: "script" reads g_seen, "extension"
    // reads the library's own record, "nothing" expects a plain 0, and null expects an error with
    // an undefined result. The bases show in the messages: script 40 is reported as 100040 and
    // extension 40 as 500040. With three builtins registered, index 3 is the first one past the
    // table. The last row passes no record name, so its message gives the index alone.
    struct Case {
        const char* label;
        int32_t index;
        const char* recordName;
        const char* expectedCallee;  // null: a script error
        double expectedResult;
        std::string expectedError;
    } cases[] = {
        {"script id", SCRIPT_ID_BASE + m_record, "vql_Script_record", "script", 22, "<no error>"},
        {"native extension", EXTENSION_ID_BASE + m_dll, "ext_dll", "extension", 33, "<no error>"},
        {"extension of a missing library", EXTENSION_ID_BASE + m_none, "ext_none", "nothing", 0,
         "<no error>"},
        {"unbound record", -1, "no_such_builtin", nullptr, 0,
         "unable to call builtin \"no_such_builtin\": it names no function (index -1)"},
        {"garbage below the script ids", 77777, "garbage", nullptr, 0,
         "unable to call builtin \"garbage\": it names no function (index 77777)"},
        {"the table's count", 3, "one_past", nullptr, 0,
         "unable to call builtin \"one_past\": it names no function (index 3)"},
        {"no such script", SCRIPT_ID_BASE + 40, "vql_Script_gone", nullptr, 0,
         "unable to call builtin \"vql_Script_gone\": it names no function (index 100040)"},
        {"no such extension", EXTENSION_ID_BASE + 40, "ext_gone", nullptr, 0,
         "unable to call builtin \"ext_gone\": it names no function (index 500040)"},
        {"most negative", INT32_MIN, nullptr, nullptr, 0,
         "unable to call builtin with index -2147483648: it names no function"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Emptied for each row, or the callee noted by an earlier row could satisfy this one.
        g_seen = {};
        ZVRValue argument(7.0);
        ZVRValue* args[] = {&argument};
        // Starts as a string, so both the number 0 and the undefined value expected below can only
        // come from the call.
        ZVRValue result = test_values::Str("before");
        std::string error = CaptureScriptError(
            [&] { ZVVQL_CallLegacyFunction(m_self, m_other, result, 1, c.index, args, c.recordName); });
        EXPECT_EQ(error, c.expectedError);
        test_extensions::Seen* library = test_extensions::LibrarySeen();
        ASSERT_NE(library, nullptr);
        int libraryCalls = library->builtinCalls;
        // This callee lives in the loaded test library and keeps its arguments there, not in
        // g_seen.
        if (c.expectedCallee != nullptr && std::string(c.expectedCallee) == "extension") {
            // The library saw the call (its calls were counted before this case ran).
            EXPECT_EQ(library->argc, 1);
            EXPECT_EQ(library->first, 7.0);
            EXPECT_EQ(library->self, m_self);
            EXPECT_EQ(result.kind, VALUE_NUMBER);
            EXPECT_EQ(result.val, c.expectedResult);
        } else if (c.expectedCallee != nullptr && std::string(c.expectedCallee) == "nothing") {
            EXPECT_EQ(result.kind, VALUE_NUMBER) << "a record that cannot be called answers 0";
            EXPECT_EQ(result.val, 0);
        } else if (c.expectedCallee) {
            EXPECT_EQ(g_seen.who, c.expectedCallee);
            EXPECT_EQ(g_seen.self, m_self);
            EXPECT_EQ(g_seen.argc, 1);
            EXPECT_EQ(g_seen.first, 7.0);
            EXPECT_EQ(result.kind, VALUE_NUMBER);
            EXPECT_EQ(result.val, c.expectedResult);
        } else {
            EXPECT_EQ(g_seen.who, "") << "nothing was called";
            EXPECT_EQ(result.kind, VALUE_UNDEFINED);
            EXPECT_EQ(library->builtinCalls, libraryCalls);
        }
    }
}

TEST_F(FunctionCallsTest, SuppressedErrorForABadIndexLeavesResultUndefined) {
    // With errors suppressed the call returns normally, so nothing needs to be caught here; the
    // failure can be seen in the error flag and in the result, which no longer holds 3.
    g_Errors.suppressErrors = true;
    ZVRValue result(3.0);
    ZVVQL_CallLegacyFunction(m_self, m_other, result, 0, -1, nullptr, "unbound");
    EXPECT_TRUE(g_Errors.Code_Error_Occured);
    EXPECT_EQ(result.kind, VALUE_UNDEFINED);
}

TEST_F(FunctionCallsTest, ScriptCallsByIdOrIndex) {
    ZVRValue argument(5.0);
    ZVRValue* args[] = {&argument};
    // Ids from 100000 up have the base taken off, and smaller ones are used as the index itself.
    // So 100000 and 0 both reach script 0, 100002 is past the two registered scripts, and 99999 is
    // looked up as an index that no script has.
    struct Case {
        int32_t id;
        bool runs;
    } cases[] = {
        {SCRIPT_ID_BASE + 0, true},  // 100000 calls script 0
        {0, true},                   // an index below 100000 is taken as it is
        {SCRIPT_ID_BASE + 2, false},
        {-1, false},
        {SCRIPT_ID_BASE - 1, false},
    };
    for (const Case& c : cases) {
        g_seen = {};
        // A script number that finds nothing is passed over in silence and the old result
        // survives, whereas ZVVQL_CallLegacyFunction raises an error for a bad number and leaves
        // the result undefined.
        ZVRValue result = test_values::Str("unchanged");
        ZVVQL_CallScriptFunction(m_self, m_other, result, 1, c.id, args);
        if (c.runs) {
            EXPECT_EQ(g_seen.who, "script") << c.id;
            EXPECT_EQ(result.val, 22) << c.id;
        } else {
            EXPECT_EQ(g_seen.who, "") << c.id;
            EXPECT_EQ(TextOf(result), "unchanged") << c.id;
        }
    }
    ZVRValue result = test_values::Str("replaced");
    ZVVQL_CallScriptFunction(m_self, m_other, result, 0, SCRIPT_ID_BASE + m_silent, nullptr);
    EXPECT_EQ(result.kind, VALUE_NUMBER);
    EXPECT_EQ(result.val, 0.0) << "a script that sets nothing answers 0";
}

TEST_F(FunctionCallsTest, ScriptCacheFollowsTheIndexWord) {
    // A script whose index word carries the flag bit is still cached at its index.
    static SZVCodeFunc flagged = {"vql_Script_flagged", vql_Script_record};
    // Script_Add answers with an index that can be used as it is, so the id below is formed as for
    // a script without the flag.
    int32_t index = Script_Add(&flagged, nullptr, SCRIPT_INDEX_FLAG);
    ZVRValue result;
    ZVVQL_CallScriptFunction(m_self, m_other, result, 0, SCRIPT_ID_BASE + index, nullptr);
    EXPECT_EQ(g_seen.who, "script");
    ASSERT_NE(g_FunctionCalls.ppScriptArray, nullptr);
    // The cache is indexed by the plain script index. If the flag bit stayed in the number, the
    // record would not be found in this slot.
    EXPECT_EQ(g_FunctionCalls.ppScriptArray[index], Script_Data(index));
}

// A number no package binds calls nothing and leaves the result; a bound one whose library is
// missing answers 0.
TEST_F(FunctionCallsTest, ExtensionCallsOfUnboundNumbersCallNothing) {
    ZVRValue argument(1.0);
    ZVRValue* args[] = {&argument};
    // Starting from 9 keeps the two outcomes apart: the unbound number leaves the 9, and the
    // missing library turns it into 0.
    ZVRValue result(9.0);
    ZVVQL_CallExtensionFunction(m_self, m_other, result, 1, EXTENSION_ID_BASE + 40, args);
    EXPECT_EQ(result.val, 9.0);
    ZVVQL_CallExtensionFunction(m_self, m_other, result, 1, EXTENSION_ID_BASE + m_none, args);
    EXPECT_EQ(result.kind, VALUE_NUMBER);
    EXPECT_EQ(result.val, 0.0);
}

TEST_F(FunctionCallsTest, CallableValues) {
    ZVRValue method;
    // Made without any function. It still counts as callable below, because the test goes by the
    // kind of the value and not by whether there is something to run.
    ZVSetScriptRef(&method);
    // Numbers of every kind shown are read as function ids, so a double, an int32, an int64 and a
    // bool all work, and true means 1. Text is not converted: "0" is refused although builtin 0
    // exists.
    struct Case {
        const char* label;
        ZVRValue value;
        bool callable;
    } cases[] = {
        {"builtin index", ZVRValue(0), true},
        {"last builtin", ZVRValue(2), true},
        {"past the builtins", ZVRValue(3), false},
        {"script 0", ZVRValue(100000), true},
        {"script 1 as int32", test_values::Int32(100001), true},
        {"no script 2", ZVRValue(100002), false},
        {"minus one", ZVRValue(-1), false},
        {"bool true names builtin 1", ZVRValue(true), true},
        {"int64", test_values::Int64(100000), true},
        {"method value", method, true},
        {"plain struct", StructOf(m_self), false},
        {"struct without object", StructOf(nullptr), false},
        {"string", test_values::Str("0"), false},
        {"undefined", ZVRValue(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(RValue_IsCallable(&c.value), c.callable) << c.label;
    EXPECT_FALSE(RValue_IsCallable(nullptr));
}

TEST_F(FunctionCallsTest, MethodCallOfAFunctionIdRunsThroughAMadeMethod) {
    ZVRValue argument(6.0);
    ZVRValue* args[] = {&argument};
    ZVRValue result;

    ZVVQL_CallMethod(m_self, m_other, result, 1, ZVRValue(0), args);  // builtin "record"
    EXPECT_EQ(g_seen.who, "builtin");
    EXPECT_EQ(g_seen.self, m_self) << "the made method has no bound self";
    EXPECT_EQ(g_seen.other, m_other);
    EXPECT_EQ(g_seen.first, 6.0);
    EXPECT_EQ(result.val, 11);

    // A script id takes the same route as the builtin index above: the number is wrapped in a
    // method without a bound self, so the caller's self reaches the script.
    ZVVQL_CallMethod(m_self, m_other, result, 1, ZVRValue(SCRIPT_ID_BASE + m_record), args);
    EXPECT_EQ(g_seen.who, "script");
    EXPECT_EQ(g_seen.self, m_self);
    EXPECT_EQ(result.val, 22);
}

TEST_F(FunctionCallsTest, MethodCallErrors) {
    // There are two kinds of failure. A number that names no function is reported with that
    // number, and a value that is neither a number nor a method gets the general message. The
    // string "record" falls in the second group, as builtin names are not looked up.
    struct Case {
        ZVRValue method;
        std::string error;
    } cases[] = {
        {ZVRValue(77), "attempting to call invalid function with script index 77"},
        {ZVRValue(100009), "attempting to call invalid function with script index 100009"},
        {ZVRValue(-1), "attempting to call invalid function with script index -1"},
        {test_values::Str("record"), "argument is not a method, unable to call"},
        {StructOf(m_self), "argument is not a method, unable to call"},
        {StructOf(nullptr), "argument is not a method, unable to call"},
        {ZVRValue(), "argument is not a method, unable to call"},
    };
    for (const Case& c : cases) {
        // The 1 must outlast the error, since a method call that cannot start does not touch the
        // result.
        ZVRValue result(1.0);
        EXPECT_EQ(
            CaptureScriptError([&] { ZVVQL_CallMethod(m_self, m_other, result, 0, c.method, nullptr); }),
            c.error);
        EXPECT_EQ(result.val, 1.0) << "the result is left as it was";
    }
}

TEST_F(FunctionCallsTest, BoundMethodRunsWithItsBoundSelf) {
    ZVObjectBase* bound = test_values::NewStruct();
    ZVRValue method;
    // The function pointer is matched against the registered scripts. It belongs to m_record,
    // which is where the static struct checked below comes from.
    ZVSetScriptRef(&method, vql_Script_record, bound);
    CScriptRef* ref = static_cast<CScriptRef*>(method.pObj);
    EXPECT_EQ(ref->m_boundThis.Kind(), VALUE_STRUCT);
    EXPECT_EQ(ref->m_boundThis.pObj, bound);
    ASSERT_NE(ref->m_pStatic, nullptr) << "a game script's method carries its static struct";
    EXPECT_EQ(ref->m_pStatic, Script_Data(m_record)->s_pStaticObject);

    ZVRValue result;
    // The caller passes m_self but the callee sees the bound struct: binding replaces self, while
    // other goes through unchanged.
    ZVVQL_CallMethod(m_self, m_other, result, 0, method, nullptr);
    EXPECT_EQ(g_seen.self, bound);
    EXPECT_EQ(g_seen.other, m_other);

    // A native function object bound to a struct runs through Call_ScriptRef with that self.
    ZVRValue builtinMethod;
    ZVSetScriptRef(&builtinMethod);
    CScriptRef* native = static_cast<CScriptRef*>(builtinMethod.pObj);
    // The method was made empty, so setting this field is what gives it something to run.
    native->m_callBuiltin = F_Record;
    native->m_boundThis = StructOf(bound);
    ZVVQL_CallMethod(m_self, m_other, result, 0, builtinMethod, nullptr);
    EXPECT_EQ(g_seen.who, "builtin");
    EXPECT_EQ(g_seen.self, bound);
}

TEST_F(FunctionCallsTest, MethodOfAFlaggedScriptIsAConstructor) {
    static SZVCodeFunc flagged = {"vql_Script_ctor", vql_Script_silent};
    Script_Add(&flagged, nullptr, SCRIPT_INDEX_FLAG);
    ZVRValue method;
    // This function is now registered twice, unflagged by the fixture and flagged just above. The
    // lookup by function pointer stops at the first match, so the method is not a constructor.
    ZVSetScriptRef(&method, vql_Script_silent, nullptr);
    EXPECT_EQ(method.pObj->m_flags & OBJECT_FLAG_CONSTRUCTOR, 0u)
        << "found the first script with the function";
    ZVRValue ctor;
    static SZVCodeFunc onlyFlagged = {"vql_Script_ctor2", vql_Script_record};
    // Emptying the table removes the fixture's unflagged entry for vql_Script_record, leaving the
    // flagged one below as the only match.
    Script_Free();
    Script_Add(&onlyFlagged, nullptr, SCRIPT_INDEX_FLAG);
    ZVSetScriptRef(&ctor, vql_Script_record, nullptr);
    EXPECT_NE(ctor.pObj->m_flags & OBJECT_FLAG_CONSTRUCTOR, 0u);
    EXPECT_EQ(static_cast<CScriptRef*>(ctor.pObj)->m_boundThis.Kind(), VALUE_UNSET) << "unbound";
}

TEST_F(FunctionCallsTest, SetInstanceMakesAnEmptyStruct) {
    RValue value;
    value.val = 1.0;
    // An arbitrary marker, there to show that making the struct replaces the kind and the object
    // but not the flags.
    value.flags = 7;
    value.kind = VALUE_NUMBER;
    ZVSetInstance(&value);
    EXPECT_EQ(value.kind, VALUE_STRUCT);
    EXPECT_EQ(value.flags, 7u) << "flags untouched";
    ASSERT_NE(value.pObj, nullptr);
    EXPECT_EQ(value.pObj->m_kind, OBJECT_KIND_STRUCT);
    EXPECT_EQ(value.pObj->m_newCellKind, VALUE_UNSET);
}

TEST_F(FunctionCallsTest, MethodTextForm) {
    ZVRValue named;
    ZVSetScriptRef(&named, vql_Script_record, nullptr);
    ZVRValue anonymous;
    ZVSetScriptRef(&anonymous);
    // The name follows "function" only when self is a method made from a named script. A method
    // without one, a null self and a plain struct all fall back to the bare word.
    struct Case {
        ZVObjectBase* self;
        const char* text;
    } cases[] = {
        {named.pObj, "function vql_Script_record"},
        {anonymous.pObj, "function"},
        {nullptr, "function"},
        {m_self, "function"},
    };
    for (const Case& c : cases) {
        ZVRValue result;
        // The method being printed arrives as self, so the call needs no arguments.
        F_VQL_Method_toString(result, c.self, nullptr, 0, nullptr);
        EXPECT_EQ(TextOf(result), c.text);
    }
}

// What a compiled function run through Call_ScriptRef sees.
ZVObjectBase* g_contextTop = nullptr;
ZVRValue* g_secondArgument = nullptr;
ZVRValue& vql_Script_context(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int argc, ZVRValue** args) {
    // Read while the call is running, because the context pushed for it is gone by the time the
    // test can look.
    g_contextTop = GetContextStackTop();
    g_secondArgument = argc > 1 ? args[1] : nullptr;
    // Handing back the argument count lets the test check it through the result.
    result = ZVRValue(argc);
    return result;
}

TEST_F(FunctionCallsTest, ScriptRefCallRunsCompiledFunctionsWithSelfAsTheHolder) {
    ZVRValue method;
    ZVSetScriptRef(&method, vql_Script_context, nullptr);
    // The arguments lie side by side as values, while a compiled function expects pointers. The
    // call therefore has to make a pointer to each cell.
    RValue cells[2];
    cells[0] = ZVRValue(1.0);
    cells[1] = ZVRValue(2.0);
    ZVRValue result;
    // Compared after the call to show that each context pushed was also popped.
    int32_t depth = g_Contexts.top;
    EXPECT_EQ(Call_ScriptRef(m_self, m_other, &result, method.pObj, 2, cells), JS_STATUS_DONE);
    EXPECT_EQ(result.val, 2);
    EXPECT_EQ(g_contextTop, m_self);
    EXPECT_EQ(g_secondArgument, &cells[1]) << "pointers to the caller's cells";
    EXPECT_EQ(g_Contexts.top, depth);

    ZVRValue empty;
    ZVSetScriptRef(&empty);  // neither builtin nor compiled function: nothing to run here
    ZVRValue untouched(5.0);
    EXPECT_EQ(Call_ScriptRef(m_self, m_other, &untouched, empty.pObj, 0, nullptr), JS_STATUS_FAILED);
    EXPECT_EQ(untouched.val, 5.0);
    // An object that is not a method fails through the status alone, with no script error, and the
    // result keeps its 5.
    EXPECT_EQ(Call_ScriptRef(m_self, m_other, &untouched, m_self, 0, nullptr), JS_STATUS_FAILED);
}

// ---------------------------------------------------------------------------------------------
// A call whose result is also its argument: s = f(s). Each callee reads its argument after the
// call has reset the result; the argument must still hold the caller's text (the sanitizer
// reports a read of a released holder).

std::string UpperOf(const RValue* value) {
    // The text is copied out before anything is written. An argument that was reset too early
    // gives "<not a string>", which then fails the comparison instead of reading a null pointer.
    std::string text = value->Kind() == VALUE_STRING && RefString_Text(value->pRefString) != nullptr
                           ? RefString_Text(value->pRefString)
                           : "<not a string>";
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return text;
}

void F_Upper(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The upper-case text is a temporary that lives until the end of the statement, so it is
    // finished before the result is written, even if both are the same cell.
    ZVCreateString(&result, UpperOf(&args[0]).c_str());
}

ZVRValue& vql_Script_upper(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue** args) {
    std::string upper = UpperOf(args[0]);
    ZVCreateString(&result, upper.c_str());
    return result;
}

// One value for each way a call can reach its callee, as each prepares the result and the
// arguments on its own route.
enum class CallPath { kBuiltin, kScript, kCompiledMethod, kBuiltinMethod };

struct AliasCase {
    const char* name;
    CallPath path;
};

TEST_F(FunctionCallsTest, AResultThatIsAlsoTheArgumentKeepsItsValueThroughTheCall) {
    static SZVCodeFunc upperScript = {"vql_Script_upper", vql_Script_upper};
    // The count before adding is the index the new builtin will get: 3, after the fixture's three.
    int32_t builtinIndex = g_BuiltinRegistry.the_numb;
    Function_Add("upper", F_Upper, 1, false);
    int32_t scriptIndex = Script_Add(&upperScript);
    ZVRValue compiledMethod;
    ZVSetScriptRef(&compiledMethod, vql_Script_upper, nullptr);
    ZVRValue builtinMethod;
    ZVSetScriptRef(&builtinMethod);
    static_cast<CScriptRef*>(builtinMethod.pObj)->m_callBuiltin = F_Upper;

    const AliasCase cases[] = {
        {"builtin", CallPath::kBuiltin},
        {"script by id", CallPath::kScript},
        {"compiled method", CallPath::kCompiledMethod},
        {"builtin method", CallPath::kBuiltinMethod},
    };
    for (const AliasCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, since the row before has already turned its own into "SHADE".
        ZVRValue s;
        ZVCreateString(&s, "shade");  // one reference: releasing it first would free the text
        ZVRValue* args[] = {&s};
        switch (c.path) {
            case CallPath::kBuiltin:
                ZVVQL_CallLegacyFunction(m_self, m_other, s, 1, builtinIndex, args);
                break;
            case CallPath::kScript:
                ZVVQL_CallScriptFunction(m_self, m_other, s, 1, SCRIPT_ID_BASE + scriptIndex, args);
                break;
            case CallPath::kCompiledMethod:
                ZVVQL_CallMethod(m_self, m_other, s, 1, compiledMethod, args);
                break;
            case CallPath::kBuiltinMethod:
                ZVVQL_CallMethod(m_self, m_other, s, 1, builtinMethod, args);
                break;
        }
        EXPECT_EQ(TextOf(s), "SHADE");
    }
}

TEST_F(FunctionCallsTest, AScriptExceptionLeavesTheResultAsItWas) {
    static SZVCodeFunc raising = {
        "vql_Script_raising",
        [](ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) -> ZVRValue& {
            // Written before the error on purpose. The caller must still find "before", so what an
            // unfinished script puts in its result may not remain in the caller's value.
            ZVCreateString(&result, "partial");
            ZVError("raised by the script");
            return result;
        }};
    int32_t index = Script_Add(&raising);
    ZVRValue result = test_values::Str("before");
    EXPECT_EQ(CaptureScriptError([&] {
                  ZVVQL_CallScriptFunction(m_self, m_other, result, 0, SCRIPT_ID_BASE + index, nullptr);
              }),
              "raised by the script");
    EXPECT_EQ(TextOf(result), "before");
}

}  // namespace
