/*
 * Checks what happens to script exceptions that nothing catches, what the built-in error objects
 * contain, and how the handler for unhandled exceptions is swapped. The tests call the built-ins
 * directly with a result cell, self, other and an argument array, and then read both the result
 * and the global state in g_JSException and g_unhandledException. Errors that leave a call are
 * compared as text through CaptureScriptError. The global state outlives a single test, so the
 * fixture puts the handler, the scripts and the prototypes back before the base class takes the
 * runtime down.
 */
#include "runner/core/js_errors.h"

#include <gtest/gtest.h>

#include <string>

#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/gc_object_container.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_function.h"
#include "runner/core/js_object.h"
#include "runner/core/scripts.h"
#include "runner/core/vars_table.h"
#include "runner/core/zv_rvalue.h"
#include "tests/support/object_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::Num;
using test_values::Str;
using test_values::StructOf;
using test_values::TextOf;

class JSErrorsTest : public NamedVariablesRuntimeTest {
protected:
    // The handler cell is global and may still hold an object of this test, so it is released and
    // set to undefined while the runtime is still up. The base class has to come last.
    void TearDown() override {
        FREE_RValue(&g_unhandledException);
        RValue_SetUndefined(&g_unhandledException);
        Script_Unload();
        JS_ForgetPrototypes();
        NamedVariablesRuntimeTest::TearDown();
    }
    // Reads through F_JS_Object_Get, so a member found on the prototype answers as well as an own
    // one.
    static std::string Member(ZVObjectBase* object, const char* name) {
        ZVRValue value;
        F_JS_Object_Get(object, &value, name);
        return TextOf(value);
    }
};

// No try hook is set, so the throw has nowhere to go and becomes a script error: the number 42
// ends up as text at the end of the fixed message. The exception state must be clean afterwards,
// or a later throw would find a stale value.
TEST_F(JSErrorsTest, AThrownValueNobodyCatchesIsRaisedWithItsText) {
    RValue thrown[1] = {Num(42)};
    ZVRValue result;
    EXPECT_EQ(CaptureScriptError([&] { F_JSThrow(result, nullptr, nullptr, 1, thrown); }),
              "Unable to find a handler for exception 42\n");
    EXPECT_EQ(g_JSException.exceptionVar.Kind(), VALUE_UNDEFINED) << "the exception state does not keep it";
    EXPECT_FALSE(g_JSException.thrownExceptionUnwinding);
}

TEST_F(JSErrorsTest, ReferenceErrorsAreErrorObjectsRaisedWithTheirTextAndCallStack) {
    ZVRValue error;
    ZVRValue text = Str("no such thing");
    RValue message[1] = {text};
    F_JSReferenceErrorCall(error, nullptr, nullptr, 1, message);
    ASSERT_EQ(error.Kind(), VALUE_STRUCT);
    ZVObjectBase* object = error.pObj;
    EXPECT_STREQ(object->m_className, "Error");
    EXPECT_EQ(object->m_pPrototype, nullptr);
    EXPECT_EQ(Member(object, "name"), "ReferenceError");
    EXPECT_EQ(Member(object, "message"), "no such thing");
    EXPECT_EQ(Member(object, "callstack"), "");
    // The first slot holds a struct whose "constructor" member points back at the error object, so
    // the two refer to each other. The slot array and the cell are checked for null before they
    // are read.
    ASSERT_NE(object->m_slotArray, nullptr);
    ASSERT_EQ(object->m_slotArray[0].Kind(), VALUE_STRUCT);
    RValue* constructor = object->m_slotArray[0].pObj->InternalReadZVVar(VarId("constructor"));
    ASSERT_NE(constructor, nullptr);
    EXPECT_EQ(constructor->pObj, object);

    // Unhandled, the error object has no text of its own: its struct text is raised, with the
    // (empty) call stack after it.
    std::string raised = CaptureScriptError([] { JSThrowReferenceError("no such thing"); });
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text.
    EXPECT_EQ(raised.rfind("Unable to find a handler for exception ", 0), 0u) << raised;
    EXPECT_NE(raised.find("no such thing"), std::string::npos) << raised;
    EXPECT_NE(raised.find("ReferenceError"), std::string::npos) << raised;
    EXPECT_EQ(raised.substr(raised.size() - 2), "\n\n") << raised;

    // With no arguments the array pointer is null, and the message has to fall back to empty text.
    for (auto call : {F_JSSyntaxErrorCall, F_JSRangeErrorCall, F_JSTypeErrorCall, F_JSURIErrorCall}) {
        ZVRValue made;
        call(made, nullptr, nullptr, 0, nullptr);
        EXPECT_EQ(Member(made.pObj, "message"), "");
    }
    // Here the text is raised alone, without the "Unable to find a handler" line that the
    // reference error gets.
    EXPECT_EQ(CaptureScriptError([] { JSThrowTypeError("a type error"); }), "a type error");
}

TEST_F(JSErrorsTest, AThrownScriptExceptionStructTravelsOnAsAScriptException) {
    ZVObjectBase* object = JS_StandardBuiltInObjectConstructor("ZVVQLException", nullptr);
    object->Add("message", "from a script", 0);
    ZVRValue value = StructOf(object);
    try {
        // The struct is carried by a C++ exception of its own type and not wrapped in another
        // object: the catch below must see the same pointer.
        ZVThrow(value);
        // Without this, a ZVThrow that simply returned would let the test pass.
        ADD_FAILURE() << "nothing was thrown";
    } catch (const ZVVQLException& exception) {
        EXPECT_EQ(exception.Value().pObj, object);
    }
}

TEST_F(JSErrorsTest, TryHooksOutsideBytecodeDoNothingAndACatchEndsTheUnwinding) {
    ZVRValue result;
    RValue targets[2] = {Num(10), Num(20)};
    F_JSTryHook(result, nullptr, nullptr, 2, targets);
    F_JSTryUnHook(result, nullptr, nullptr, 0, nullptr);
    // Set by hand to stand for a throw in progress; F_JSFinishCatch has to clear it, so that
    // F_JSFinishFinally afterwards has nothing to throw on.
    g_JSException.thrownExceptionUnwinding = true;
    F_JSFinishCatch(result, nullptr, nullptr, 0, nullptr);
    EXPECT_FALSE(g_JSException.thrownExceptionUnwinding);
    EXPECT_EQ(g_JSException.caughtExec, nullptr);
    F_JSFinishFinally(result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(result.Kind(), VALUE_UNDEFINED) << "nothing pending";
}

ZVRValue& vql_Script_handler(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    return result;
}

TEST_F(JSErrorsTest, TheUnhandledExceptionHandlerIsInstalledAndTheOldOneAnswered) {
    // Static because Script_Add gets the address of the entry, and the scripts are unloaded only
    // in TearDown, after this function has returned.
    static SZVCodeFunc functions[] = {{"vql_Script_handler", vql_Script_handler}};
    Script_Add(&functions[0]);
    SavedGlobalRoots roots;
    CreateGlobalObjects(0);

    ZVRValue previous;
    // The first script added is named by SCRIPT_ID_BASE. The built-in turns that number into a
    // script reference object and puts it in the global container as well as in
    // g_unhandledException.
    RValue script[1] = {Num(SCRIPT_ID_BASE)};
    F_ExceptionUnhandledHandler(previous, nullptr, nullptr, 1, script);
    EXPECT_EQ(previous.Kind(), VALUE_UNDEFINED);
    ASSERT_EQ(g_unhandledException.Kind(), VALUE_STRUCT);
    ZVObjectBase* installed = g_unhandledException.pObj;
    EXPECT_EQ(installed->m_kind, OBJECT_KIND_SCRIPTREF);
    EXPECT_TRUE(g_GlobalObjects.container->Contains(installed)) << "kept alive while installed";

    RValue none[1] = {test_values::Undefined()};
    // Undefined uninstalls the handler: the old one is handed back in the result and leaves the
    // container.
    F_ExceptionUnhandledHandler(previous, nullptr, nullptr, 1, none);
    EXPECT_EQ(previous.pObj, installed);
    EXPECT_EQ(g_unhandledException.Kind(), VALUE_UNDEFINED);
    EXPECT_FALSE(g_GlobalObjects.container->Contains(installed));

    struct Case {
        const char* name;
        ZVRValue handler;
        const char* error;
    } cases[] = {
        {"an index naming nothing", Num(-1), "attempting to call invalid function with script index -1"},
        {"a string", Str("handler"), "argument needs to be callable"},
        {"a plain struct", StructOf(JS_NewStandardObject()), "argument needs to be callable"},
        {"null", test_values::Cell(VALUE_NULL), "argument needs to be callable"},
    };
    // No handler is installed at this point, and each refused argument must leave it so. A number
    // is looked up as a script index and gets its own message; the other kinds fail as not
    // callable.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        RValue args[1] = {c.handler};
        EXPECT_EQ(
            CaptureScriptError([&] { F_ExceptionUnhandledHandler(previous, nullptr, nullptr, 1, args); }),
            c.error);
        EXPECT_EQ(g_unhandledException.Kind(), VALUE_UNDEFINED) << "the handler is unchanged";
    }
}

}  // namespace
