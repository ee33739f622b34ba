/*
 * Calls the built-ins behind script syntax such as new, instanceof and delete directly, with
 * hand-made argument arrays, and checks the result value or the text of the raised error. Function
 * objects come from JS_SetupFunction or ZVSetScriptRef; where compiled script code has to run,
 * vql_Script_recorder is the target and leaves what it saw in two globals that the test reads
 * afterwards. CaptureScriptError runs a call and returns its error text, or "<no error>". Scripts,
 * the script cache and prototypes are process-wide, so the fixture clears them around the tests.
 */
#include "runner/core/js_builtins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/function_calls.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_function.h"
#include "runner/core/js_object.h"
#include "runner/core/script_array.h"
#include "runner/core/script_ref.h"
#include "runner/core/script_ref_call.h"
#include "runner/core/scripts.h"
#include "runner/core/statics.h"
#include "runner/core/vars_table.h"
#include "runner/core/zv_rvalue.h"
#include "runner/platform/hash_map.h"
#include "tests/support/object_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::Num;
using test_values::Str;
using test_values::StructOf;
using test_values::TextOf;

class JSBuiltinsTest : public NamedVariablesRuntimeTest {
protected:
    // Unloading first gives a test an empty script table, so the first script it adds is the one
    // that SCRIPT_ID_BASE names.
    void SetUp() override {
        NamedVariablesRuntimeTest::SetUp();
        Script_Unload();
    }
    // The script state and the prototypes are dropped before the base class takes down the runtime
    // they were made in.
    void TearDown() override {
        Script_Unload();
        ZVVQL_ResetScriptCache();
        JS_ForgetPrototypes();
        NamedVariablesRuntimeTest::TearDown();
    }

    // An object without a variable table yields null here instead of a read through a null
    // pointer. Tests that expect a variable either assert the result or dereference it straight
    // away.
    static RValue* Own(ZVObjectBase* object, const char* name) {
        return object->m_pNamedVars != nullptr ? object->InternalReadZVVar(VarId(name)) : nullptr;
    }
    // A function object with the given own "length".
    static CScriptRef* FunctionWithLength(double length) {
        // No callback is needed: callers use the object for its declared length, or attach a
        // script to it themselves.
        CScriptRef* function = static_cast<CScriptRef*>(JS_SetupFunction(nullptr, 0, false));
        function->Add("length", length, 0);
        return function;
    }
};

// What the compiled functions of these tests saw.
ZVObjectBase* g_seenSelf = nullptr;
std::vector<uint32_t> g_seenKinds;
// Replaces the kinds of the previous call, so a test sees just the latest one. Setting "built" on
// self leaves a trace on the object itself, which shows that a constructor ran on the struct
// handed back. The result is the argument count.
ZVRValue& vql_Script_recorder(ZVObjectBase* self, ZVObjectBase*, ZVRValue& result, int argc,
                              ZVRValue** args) {
    g_seenSelf = self;
    g_seenKinds.clear();
    for (int i = 0; i < argc; ++i) g_seenKinds.push_back(args[i]->Kind());
    if (self != nullptr) self->SetVar(VarId("built"), ZVRValue(1.0));
    result = ZVRValue(static_cast<double>(argc));
    return result;
}

TEST_F(JSBuiltinsTest, ArgumentsObjectsHoldTheArgumentsAndTheDeclaredParameters) {
    CScriptRef* callee = FunctionWithLength(3);
    ZVRValue given = Str("first");
    // Both modes must build the same cells; the difference checked below is whether "callee" can
    // be read.
    for (bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "strict" : "not strict");
        ZVRValue arguments;
        CreateArgumentsObject(&arguments, callee, 1, &given, strict);
        ASSERT_EQ(arguments.Kind(), VALUE_STRUCT);
        ZVObjectBase* object = arguments.pObj;
        EXPECT_STREQ(object->m_className, "Arguments");
        ASSERT_NE(Own(object, "length"), nullptr);
        EXPECT_EQ(Own(object, "length")->val, 1);
        EXPECT_EQ(Own(object, "length")->flags, 6u);
        ZVObjectBase* store = JS_ElementStore(object);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->m_numSlots, 3) << "as many cells as the callee declares";
        // One argument against a declared length of 3: cell 0 holds "first", and cells 1 and 2 are
        // filled with undefined rather than left unset.
        EXPECT_EQ(TextOf(store->m_slotArray[0]), "first");
        EXPECT_EQ(store->m_slotArray[0].flags, JS_ATTRIBUTES_PUT);
        EXPECT_EQ(store->m_slotArray[1].Kind(), VALUE_UNDEFINED);
        EXPECT_EQ(store->m_slotArray[2].Kind(), VALUE_UNDEFINED);

        ZVRValue read;
        JS_GetProperty(object, &read, "0");
        EXPECT_EQ(TextOf(read), "first");
        JS_GetProperty(object, &read, "5");
        EXPECT_EQ(read.Kind(), VALUE_UNSET) << "beyond the cells: the own named property, absent";
        JS_GetProperty(object, &read, "callee");
        if (strict) {
            // A strict arguments object does not expose its function, so the read comes back unset
            // as it does for an absent property.
            EXPECT_EQ(read.Kind(), VALUE_UNSET);
        } else {
            EXPECT_EQ(read.pObj, callee);
        }

        // Writing an index inside the cells changes the element; beyond them, a named property.
        ZVRValue two = Num(2);
        JS_Object_Put(object, &two, "2", false);
        EXPECT_EQ(store->m_slotArray[2].val, 2);
        JS_Object_Put(object, &two, "7", false);
        EXPECT_EQ(Own(object, "7")->val, 2);
    }
}

// The bodies are empty because the tests compare the function objects or need some callable; none
// depends on an effect of the call.
void Getter(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}
void Setter(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}

TEST_F(JSBuiltinsTest, NewPropertyTakesTheSetterFirst) {
    ZVObjectBase* setter = JS_SetupFunction(Setter, 1, false);
    ZVObjectBase* getter = JS_SetupFunction(Getter, 0, false);
    // The arguments arrive in the opposite order to the slots: args[0], the setter, must end up in
    // slot 1, and args[1], the getter, in slot 0.
    RValue args[2] = {StructOf(setter), StructOf(getter)};
    ZVRValue accessor;
    F_JSNewProperty(accessor, nullptr, nullptr, 2, args);
    ASSERT_TRUE(JS_IsAccessorValue(&accessor));
    EXPECT_EQ(accessor.pObj->m_slotArray[0].pObj, getter);
    EXPECT_EQ(accessor.pObj->m_slotArray[0].Kind(), VALUE_ACCESSOR);
    EXPECT_EQ(accessor.pObj->m_slotArray[1].pObj, setter);
    EXPECT_EQ(accessor.pObj->m_slotArray[1].Kind(), VALUE_ACCESSOR);
}

TEST_F(JSBuiltinsTest, InstanceOfAnswersOrNamesWhatIsWrong) {
    // A function whose slot 0 is the prototype its instances carry.
    ZVObjectBase* prototype = JS_NewStandardObject();
    ZVObjectBase* constructor = JS_SetupFunction(Getter, 0, true);
    // The slot array needs room for index 0 before the prototype is written into it.
    JS_EnsureSlots(constructor, 1);
    constructor->m_slotArray[0] = StructOf(prototype);
    ZVObjectBase* instance = JS_NewStandardObject();
    instance->m_pPrototype = prototype;
    ZVObjectBase* stranger = JS_NewStandardObject();
    // Made with false as the last argument and given no slot 0 by hand, so it passes as a function
    // but has no prototype to compare with.
    ZVObjectBase* noSlot = JS_SetupFunction(Getter, 0, false);
    CScriptRef* noHook = static_cast<CScriptRef*>(JS_SetupFunction(Getter, 0, false));
    // Still a script function, but without the hook that answers instanceof. That gives the error
    // ending in (1), whereas a struct that is no function gives the one ending in (2).
    noHook->m_hasInstance = nullptr;

    // The right-hand operand decides whether there is an error: a number there raises one, yet a
    // struct value with a null object just answers false. A number on the left is also a plain
    // false.
    struct Case {
        const char* name;
        ZVRValue function;
        ZVRValue value;
        std::string error;  // empty: no error
        bool answer;
    } cases[] = {
        {"an instance", StructOf(constructor), StructOf(instance), "", true},
        {"another struct", StructOf(constructor), StructOf(stranger), "", false},
        {"a number on the left", StructOf(constructor), Num(3), "", false},
        {"a struct value without object", StructOf(nullptr), StructOf(instance), "", false},
        {"a number on the right", Num(3), StructOf(instance),
         "Trying to look for instances of something which isn't an object", false},
        {"a plain struct on the right", StructOf(stranger), StructOf(instance),
         "Trying to find instances of something which isn't a function (2)", false},
        {"a function without the test", StructOf(noHook), StructOf(instance),
         "Trying to find instances of something which isn't a function (1)", false},
        {"a function whose slot 0 is no struct", StructOf(noSlot), StructOf(instance),
         "Left-hand side of instanceof is not an object", false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The function comes first and the tested value second, the reverse of how "value
        // instanceof function" reads in a script.
        RValue args[2] = {c.function, c.value};
        ZVRValue result;
        std::string error = CaptureScriptError([&] { F_JSInstanceOf(result, nullptr, nullptr, 2, args); });
        if (c.error.empty()) {
            EXPECT_EQ(error, "<no error>");
            EXPECT_EQ(result.Kind(), VALUE_BOOL);
            EXPECT_EQ(result.val != 0, c.answer);
        } else {
            EXPECT_EQ(error, c.error);
        }
    }

    // Missing operands are reference errors, raised as their error objects.
    RValue missingLeft[2] = {StructOf(constructor), test_values::Unset()};
    ZVRValue result;
    // Only a part of the text is looked for, since a raised error object may add more around the
    // message.
    EXPECT_NE(CaptureScriptError([&] {
                  F_JSInstanceOf(result, nullptr, nullptr, 2, missingLeft);
              }).find("lhs of instanceof does not exist"),
              std::string::npos);
    RValue missingRight[2] = {test_values::Unset(), StructOf(instance)};
    EXPECT_NE(CaptureScriptError([&] {
                  F_JSInstanceOf(result, nullptr, nullptr, 2, missingRight);
              }).find("rhs of instanceof does not exist"),
              std::string::npos);
}

TEST_F(JSBuiltinsTest, NewVQLObjectRunsAConstructorOnANewStruct) {
    ZVRValue method;
    ZVSetScriptRef(&method, vql_Script_recorder, nullptr);
    CScriptRef* function = static_cast<CScriptRef*>(method.pObj);
    // This static object must turn up as the prototype of the struct that new makes.
    function->m_pStatic = Code_CreateStatic();

    // Not a constructor: the struct is made, then the error is raised.
    ZVRValue result;
    // args[0] names the constructor and the rest are its own arguments, so the recorder should see
    // a single number, the 4.
    RValue args[2] = {method, Num(4)};
    EXPECT_EQ(CaptureScriptError([&] { F_JSNewVQLObject(result, nullptr, nullptr, 2, args); }),
              "target function for 'new' must be a constructor");
    ASSERT_EQ(result.Kind(), VALUE_STRUCT);
    EXPECT_STREQ(result.pObj->m_className, "Object");

    // The flag is the one thing that changes between the failing call and this one; function and
    // arguments stay the same.
    function->m_flags |= OBJECT_FLAG_CONSTRUCTOR;
    // Cleared so that the comparison below can succeed only if this call reached the recorder.
    g_seenSelf = nullptr;
    F_JSNewVQLObject(result, nullptr, nullptr, 2, args);
    ASSERT_EQ(result.Kind(), VALUE_STRUCT);
    ZVObjectBase* made = result.pObj;
    EXPECT_EQ(g_seenSelf, made) << "the constructor runs on the new struct";
    EXPECT_EQ(g_seenKinds, std::vector<uint32_t>{VALUE_NUMBER});
    EXPECT_EQ(made->m_pPrototype, function->m_pStatic);
    EXPECT_EQ(made->InternalReadZVVar(VarId("built"))->val, 1);

    RValue notAFunction[1] = {StructOf(JS_NewStandardObject())};
    EXPECT_EQ(CaptureScriptError([&] { F_JSNewVQLObject(result, nullptr, nullptr, 1, notAFunction); }),
              "Trying to construct something that isn't a function");
    // An unset value gets a different error from a struct that is not a function: the first says
    // the constructor does not exist, the second that it cannot be constructed.
    RValue unset[1] = {test_values::Unset()};
    EXPECT_NE(CaptureScriptError([&] {
                  F_JSNewVQLObject(result, nullptr, nullptr, 1, unset);
              }).find("Trying to find a constructor which does not exist"),
              std::string::npos);
}

TEST_F(JSBuiltinsTest, NewVQLObjectFindsAScriptsConstructorByItsName) {
    // Static, so the record outlives the test body; the script table is given its address and is
    // unloaded later, in TearDown.
    static SZVCodeFunc functions[] = {{"vql_Script_Thing", vql_Script_recorder}};
    Script_Add(&functions[0], nullptr, SCRIPT_INDEX_FLAG);
    // Must come before CreateGlobalObjects, which replaces the roots this object saves.
    SavedGlobalRoots roots;
    CreateGlobalObjects(0);
    ZVRValue result;
    // A number in place of a function object is taken as a script id, here that of the script just
    // added.
    RValue args[1] = {Num(SCRIPT_ID_BASE)};
    F_JSNewVQLObject(result, nullptr, nullptr, 1, args);
    ASSERT_EQ(result.Kind(), VALUE_STRUCT);
    EXPECT_EQ(g_seenSelf, result.pObj);
    EXPECT_STREQ(result.pObj->m_className, "vql_Script_Thing");
    // The class name keeps the full "vql_Script_Thing", while the global variable drops the prefix
    // and is called "Thing".
    RValue* global = Own(g_GlobalObjects.global, "Thing");
    ASSERT_NE(global, nullptr) << "the method is kept under the script's name";
    EXPECT_EQ(global->Kind(), VALUE_STRUCT);
    EXPECT_EQ(global->pObj->m_kind, OBJECT_KIND_SCRIPTREF);
}

TEST_F(JSBuiltinsTest, NewRunsTheConstructorHookOrNamesWhatIsWrong) {
    ZVRValue result;
    // The last argument true gives the function a constructor hook; the first error case below
    // passes false and so lacks one.
    RValue constructor[1] = {StructOf(JS_SetupFunction(Getter, 0, true))};
    F_JSNew(result, nullptr, nullptr, 1, constructor);
    ASSERT_EQ(result.Kind(), VALUE_STRUCT);
    EXPECT_STREQ(result.pObj->m_className, "Object");

    struct Case {
        const char* name;
        ZVRValue argument;
        const char* error;
    } cases[] = {
        {"a function without a constructor", StructOf(JS_SetupFunction(Getter, 0, false)),
         "Trying to construct something that does not have a constructor"},
        {"a plain struct", StructOf(JS_NewStandardObject()),
         "Trying to construct something that isn't a function"},
        {"a number", Num(1), "Trying to construct something which isn't an object"},
    };
    // The three errors separate a function without the hook, an object that is no function, and a
    // value that is no object at all.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        RValue args[1] = {c.argument};
        EXPECT_EQ(CaptureScriptError([&] { F_JSNew(result, nullptr, nullptr, 1, args); }), c.error);
    }
}

// The script path of a method pads the arguments to its declared "length".
TEST_F(JSBuiltinsTest, AMethodForAScriptReceivesItsDeclaredParameters) {
    static SZVCodeFunc function = {"vql_Script_padded", vql_Script_recorder};
    CScript script;
    script.s_pFunc = &function;
    CScriptRef* method = FunctionWithLength(2);
    // With no builtin callback and a script set, the call has to go through s_pFunc to the
    // recorder.
    method->m_callBuiltin = nullptr;
    method->m_callScript = &script;
    ZVObjectBase* bound = JS_NewStandardObject();
    method->m_boundThis = StructOf(bound);

    ZVRValue result;
    EXPECT_EQ(Call_ScriptRef(nullptr, nullptr, &result, method, 0, nullptr), 0);
    // No arguments against a declared length of 2: both missing ones are passed as undefined, so
    // the callee can read its parameters without checking the count.
    EXPECT_EQ(g_seenKinds, (std::vector<uint32_t>{VALUE_UNDEFINED, VALUE_UNDEFINED}));
    EXPECT_EQ(g_seenSelf, bound) << "a bound method runs on its struct";
    RValue three[3] = {Num(1), Num(2), Num(3)};
    EXPECT_EQ(Call_ScriptRef(nullptr, nullptr, &result, method, 3, three), 0);
    // Padding works in one direction: three arguments for a length of 2 all arrive, none cut off.
    EXPECT_EQ(g_seenKinds, (std::vector<uint32_t>{VALUE_NUMBER, VALUE_NUMBER, VALUE_NUMBER}));
    // Cleared before the local script is destroyed, so it no longer points at the static record by
    // then.
    script.s_pFunc = nullptr;
}

TEST_F(JSBuiltinsTest, NewVQLArrayFillsAnArrayInOrder) {
    ZVRValue two = Str("two");
    RValue args[3] = {Num(1), two, Num(3)};
    ZVRValue result;
    F_NewVQLArray(result, nullptr, nullptr, 3, args);
    ASSERT_EQ(result.Kind(), VALUE_ARRAY);
    ASSERT_EQ(result.pRefArray->length, 3);
    EXPECT_EQ(result.pRefArray->m_Array[0].val, 1);
    EXPECT_EQ(TextOf(result.pRefArray->m_Array[1]), "two");
    EXPECT_EQ(result.pRefArray->m_Array[2].val, 3);
    // The result is the array's sole owner; a higher count would keep the array alive after the
    // result is released.
    EXPECT_EQ(result.pRefArray->m_refCount, 1);
}

TEST_F(JSBuiltinsTest, NewObjectTakesNameValuePairs) {
    ZVRValue a = Str("a");
    ZVRValue b = Str("b");
    ZVRValue bee = Str("bee");
    // Names and values alternate, so four arguments make two properties: "a" is 1 and "b" is
    // "bee".
    RValue args[4] = {a, Num(1), b, bee};
    ZVRValue result;
    F_JSNewObject(result, nullptr, nullptr, 4, args);
    ASSERT_EQ(result.Kind(), VALUE_STRUCT);
    EXPECT_EQ(Own(result.pObj, "a")->val, 1);
    EXPECT_EQ(Own(result.pObj, "a")->flags, JS_ATTRIBUTES_PUT);
    EXPECT_EQ(TextOf(*Own(result.pObj, "b")), "bee");
}

TEST_F(JSBuiltinsTest, CopyStaticCopiesEveryVariableButTheMarker) {
    ZVObjectBase* source = Code_CreateStatic();
    source->Add("count", 3.0, 7);
    // The marker belongs to the source itself; copying it along would make the target look already
    // marked.
    source->Add("@@static@@", 1.0, 7);
    ZVObjectBase* target = Code_CreateStatic();
    ZVObjectBase* instance = JS_NewStandardObject();
    // The order is instance, target, source: variables go from the last argument to the second,
    // and the target also becomes the static object of the instance.
    ZVVQL_CopyStatic(instance, target, source);
    EXPECT_EQ(Own(target, "count")->val, 3);
    RValue* marker = Own(target, "@@static@@");
    // A missing variable may show up as a null pointer or as an unset value, so either counts as
    // not copied.
    EXPECT_TRUE(marker == nullptr || marker->Kind() == VALUE_UNSET);
    EXPECT_EQ(ZVVQL_GetStaticObject(instance), target);
}

TEST_F(JSBuiltinsTest, SmallBuiltinsAnswerTheirValues) {
    ZVObjectBase* self = JS_NewStandardObject();
    ZVObjectBase* other = JS_NewStandardObject();
    ZVRValue result;
    F_JSThis(result, self, other, 0, nullptr);
    EXPECT_EQ(result.pObj, self);
    F_JSOther(result, self, other, 0, nullptr);
    EXPECT_EQ(result.pObj, other);
    F_JSNull(result, self, other, 0, nullptr);
    EXPECT_EQ(result.Kind(), VALUE_NULL);
    // Unlike the value of kind null above, this one has the struct kind with a null object
    // pointer, so code that checks the kind must still check the pointer.
    F_JSNullObject(result, self, other, 0, nullptr);
    EXPECT_EQ(result.Kind(), VALUE_STRUCT);
    EXPECT_EQ(result.pObj, nullptr);
    ZVRValue gone = Str("gone");
    RValue doomed[1] = {gone};
    doomed[0].pRefString->inc();  // the reference the deleted cell holds
    F_JSDelete(result, self, other, 1, doomed);
    EXPECT_EQ(doomed[0].Kind(), VALUE_UNDEFINED);
    // The string had two references, one of gone and one of the cell; the delete gave up the
    // cell's, leaving one.
    EXPECT_EQ(gone.pRefString->m_refCount, 1);
    ZVRValue failed = Str("failed here");
    RValue text[1] = {failed};
    EXPECT_EQ(CaptureScriptError([&] { F_JSError(result, self, other, 1, text); }), "failed here");
}

TEST_F(JSBuiltinsTest, TheInternalBuiltinsAreRegisteredInTheirOrder) {
    // Emptying the registry first makes the entries start at index 0, so that both the count and
    // the positions can be compared.
    FINALIZE_Code_Function();
    InitJavaScriptFunctions();
    const char* const expected[] = {
        "@@NewVQLObject@@",
        "@@NewVQLArray@@",
        "@@This@@",
        "@@Global@@",
        "@@try_hook@@",
        "@@try_unhook@@",
        "@@throw@@",
        "@@finish_catch@@",
        "@@finish_finally@@",
        "$PRINT",
        "$FAIL",
        "$ERROR",
        "ERROR",
        "testFailed",
        "@@typeof@@",
        "@@new@@",
        "@@delete@@",
        "exception_unhandled_handler",
        "@@instanceof@@",
        "@@Null@@",
        "@@NullObject@@",
        "@@Other@@",
        "@@GetInstance@@",
        "@@GlobalScope@@",
        "@@NewObject@@",
        "@@NewProperty@@",
        "@@CopyStatic@@",
    };
    // An assert rather than an expect: the loop below runs to the registry's count and would read
    // past the expected names if it were larger.
    ASSERT_EQ(g_BuiltinRegistry.the_numb, static_cast<int32_t>(std::size(expected)));
    for (int32_t i = 0; i < g_BuiltinRegistry.the_numb; ++i)
        EXPECT_STREQ(g_BuiltinRegistry.the_functions[i].f_name, expected[i]) << i;
    // Index 4 is "@@try_hook@@" in the list above, so this index has to move if an entry is
    // inserted before it.
    EXPECT_EQ(g_BuiltinRegistry.the_functions[4].f_argnumb, 2);
    // Emptied again so that these entries do not stay behind for tests that run later in the same
    // process.
    FINALIZE_Code_Function();
}

}  // namespace
