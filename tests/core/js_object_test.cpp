/*
 * Checks how script objects keep their properties: putting, defining, reading and deleting them,
 * array elements, property descriptors, and the prototype that generic structs share. A property
 * is an RValue cell whose flags hold its attributes, so the tests define values with chosen flags,
 * act on them through the JS_ functions and then look at the raw cell. An accessor is a struct
 * value with the getter in slot 0 and the setter in slot 1, and two native functions record how
 * they were called. Arrays keep their elements in the slots of a separate store object.
 */
#include "runner/core/js_object.h"

#include <gtest/gtest.h>

#include <string>

#include "runner/core/js_function.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_ref.h"
#include "runner/core/script_ref_call.h"
#include "runner/core/struct_text.h"
#include "runner/core/zv_rvalue.h"
#include "runner/platform/hash_map.h"
#include "tests/support/object_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::Num;
using test_values::Str;
using test_values::StructOf;
using test_values::TextOf;

class JSObjectTest : public NamedVariablesRuntimeTest {
protected:
    // The shared prototypes are kept in globals, so they are forgotten before the runtime goes
    // down; otherwise the next test could link its objects to a prototype of this one.
    void TearDown() override {
        JS_ForgetPrototypes();
        NamedVariablesRuntimeTest::TearDown();
    }

    // The object's own cell of a name, or null.
    static RValue* Own(ZVObjectBase* object, const char* name) {
        // An object without named members may have no table to search, hence the null check. The
        // cell is read raw: no prototype is searched and no getter runs. A cell of kind
        // VALUE_UNSET also means that the property does not exist, so callers test for both.
        return object->m_pNamedVars != nullptr ? object->InternalReadZVVar(VarId(name)) : nullptr;
    }
    // Works on its own copy of the value, so the flags of the caller's value stay as they were.
    static ZVRValue WithFlags(ZVRValue value, uint32_t flags) {
        value.flags = flags;
        return value;
    }
    static std::string Text(const RValue* value) {
        return value != nullptr && value->Kind() == VALUE_STRING ? RefString_Text(value->pRefString)
                                                                 : "<none>";
    }
};

// What the accessor functions of these tests saw.
ZVObjectBase* g_setterSelf = nullptr;
double g_setterValue = 0;
ZVObjectBase* g_getterSelf = nullptr;
// Records -1 when called without an argument, so a missing value cannot be mistaken for the 5 that
// the test puts.
void RecordingSetter(RValue&, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    g_setterSelf = self;
    g_setterValue = argc > 0 ? args[0].val : -1;
}
void AnsweringGetter(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    g_getterSelf = self;
    ZVCreateString(&result, "from the getter");
}

TEST_F(JSObjectTest, PutMakesOrUpdatesDataPropertiesAndCallsInheritedSetters) {
    ZVObjectBase* object = JS_NewStandardObject();

    // A new name on an extensible object: attributes 7.
    ZVRValue one = Num(1);
    JS_Object_Put(object, &one, "fresh", false);
    ASSERT_NE(Own(object, "fresh"), nullptr);
    EXPECT_EQ(Own(object, "fresh")->val, 1);
    EXPECT_EQ(Own(object, "fresh")->flags, JS_ATTRIBUTES_PUT);

    // An existing data property keeps its attributes.
    ZVRValue defined = WithFlags(Num(2), RVFLAG_WRITABLE | RVFLAG_ENUMERABLE);
    ASSERT_EQ(JS_DefineOwnProperty(object, "kept", &defined, false), 1);
    ZVRValue three = Num(3);
    // Only the value moves into the cell. The property stays writable and enumerable and does not
    // gain the configurable bit that a newly put name gets.
    JS_Object_Put(object, &three, "kept", false);
    EXPECT_EQ(Own(object, "kept")->val, 3);
    EXPECT_EQ(Own(object, "kept")->flags, RVFLAG_WRITABLE | RVFLAG_ENUMERABLE);

    // A read-only property refuses; with the throw flag the refusal is an error.
    ZVRValue fixed = WithFlags(Num(4), RVFLAG_CONFIGURABLE);
    ASSERT_EQ(JS_DefineOwnProperty(object, "fixed", &fixed, false), 1);
    // Without the throw flag a refused put is silent, so the unchanged 4 is the only sign of it.
    JS_Object_Put(object, &three, "fixed", false);
    EXPECT_EQ(Own(object, "fixed")->val, 4);
    EXPECT_EQ(CaptureScriptError([&] { JS_Object_Put(object, &three, "fixed", true); }), "NoMessage");

    // An accessor on the prototype: its setter runs with the receiving object as self, and no
    // own property is made.
    ZVObjectBase* prototype = JS_NewStandardObject();
    ZVRValue accessor = StructOf(JS_SetupProperty(AnsweringGetter, RecordingSetter));
    accessor.flags = RVFLAG_CONFIGURABLE;
    ASSERT_EQ(JS_DefineOwnProperty(prototype, "size", &accessor, false), 1);
    object->m_pPrototype = prototype;
    g_setterSelf = nullptr;
    ZVRValue five = Num(5);
    JS_Object_Put(object, &five, "size", false);
    EXPECT_EQ(g_setterSelf, object);
    EXPECT_EQ(g_setterValue, 5);
    // A lookup may leave an unset cell behind, which still counts as no own property.
    RValue* own = Own(object, "size");
    EXPECT_TRUE(own == nullptr || own->Kind() == VALUE_UNSET);

    // Get reads the accessor through its getter, again with the receiver as self.
    ZVRValue read;
    EXPECT_TRUE(F_JS_Object_Get(object, &read, "size"));
    EXPECT_EQ(TextOf(read), "from the getter");
    EXPECT_EQ(g_getterSelf, object);

    // Not extensible: a new name is refused.
    ZVObjectBase* closed = JS_NewStandardObject();
    closed->m_flags &= ~OBJECT_FLAG_EXTENSIBLE;
    // JS_CanPut gives the same answer beforehand that the put below acts on.
    EXPECT_FALSE(JS_CanPut(closed, "fresh"));
    JS_Object_Put(closed, &one, "fresh", false);
    EXPECT_FALSE(JS_HasProperty(closed, "fresh"));
}

// Runs each rule on a fresh object, without and with the throw flag. A property with flags 0 and
// value 1 refuses the value 2 but accepts 1, since nothing would change. Being writable is enough
// to change the value from 1 to 2, even when the property is not configurable. A configurable one
// may change both its value and its attributes.
TEST_F(JSObjectTest, DefineFollowsTheAttributeRules) {
    constexpr uint32_t kAll = JS_ATTRIBUTES_PUT;
    constexpr uint32_t kReadOnly = 0;  // neither configurable nor writable nor enumerable
    struct Case {
        const char* name;
        bool hasCurrent;
        uint32_t currentFlags;
        double currentValue;
        bool extensible;
        uint32_t newFlags;
        double newValue;
        int answer;  // without the throw flag; with it a refusal answers 2
        // -1 marks a case where the property must not exist afterwards.
        double valueAfter;
    } cases[] = {
        {"new name", false, 0, 0, true, kAll, 1, 1, 1},
        {"new name, not extensible", false, 0, 0, false, kAll, 1, 0, -1},
        {"identical", true, kAll, 1, true, kAll, 1, 1, 1},
        {"configurable redefined", true, kAll, 1, true, RVFLAG_WRITABLE, 2, 1, 2},
        {"non-configurable made configurable", true, kReadOnly, 1, true, RVFLAG_CONFIGURABLE, 1, 0, 1},
        {"non-configurable made enumerable", true, kReadOnly, 1, true, RVFLAG_ENUMERABLE, 1, 0, 1},
        {"read-only made writable", true, kReadOnly, 1, true, RVFLAG_WRITABLE, 1, 0, 1},
        {"read-only given another value", true, kReadOnly, 1, true, kReadOnly, 2, 0, 1},
        {"read-only given the same value", true, kReadOnly, 1, true, kReadOnly, 1, 1, 1},
        {"non-configurable but writable", true, RVFLAG_WRITABLE, 1, true, RVFLAG_WRITABLE, 2, 1, 2},
    };
    for (bool raise : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (raise ? " (throw)" : ""));
            ZVObjectBase* object = JS_NewStandardObject();
            if (c.hasCurrent) {
                ZVRValue current = WithFlags(Num(c.currentValue), c.currentFlags);
                ASSERT_EQ(JS_DefineOwnProperty(object, "p", &current, false), 1);
            }
            // The object is closed only after the current property is in, because a closed object
            // refuses new names.
            if (!c.extensible) object->m_flags &= ~OBJECT_FLAG_EXTENSIBLE;
            RValue* before = Own(object, "p");
            ZVRValue descriptor = WithFlags(Num(c.newValue), c.newFlags);
            // The throw flag changes only a refusal, from 0 to 2; a definition that succeeds
            // answers 1 either way.
            int expected = c.answer == 0 && raise ? 2 : c.answer;
            EXPECT_EQ(JS_DefineOwnProperty(object, "p", &descriptor, raise), expected);
            RValue* after = Own(object, "p");
            if (c.valueAfter < 0) {
                EXPECT_TRUE(after == nullptr || after->Kind() == VALUE_UNSET);
                continue;
            }
            ASSERT_NE(after, nullptr);
            EXPECT_EQ(after->val, c.valueAfter);
            if (c.hasCurrent) {
                // A redefinition writes into the existing cell, so a pointer taken before it still
                // points at the property.
                EXPECT_EQ(after, before) << "the same cell";
            }
        }
    }
}

TEST_F(JSObjectTest, DefineSwitchesBetweenDataAndAccessorOnlyWhenConfigurable) {
    ZVObjectBase* object = JS_NewStandardObject();
    ZVRValue data = WithFlags(Num(1), RVFLAG_CONFIGURABLE);
    ASSERT_EQ(JS_DefineOwnProperty(object, "p", &data, false), 1);
    // The new enumerable bit is dropped: the current property is not enumerable.
    ZVRValue accessor = StructOf(JS_SetupProperty(AnsweringGetter, RecordingSetter));
    accessor.flags = RVFLAG_CONFIGURABLE | RVFLAG_ENUMERABLE | RVFLAG_WRITABLE;
    // The current property is configurable only and the request has all three bits. Writable is
    // taken from the request, while enumerable is not, which leaves configurable and writable.
    EXPECT_EQ(JS_DefineOwnProperty(object, "p", &accessor, false), 1);
    EXPECT_TRUE(JS_IsAccessorValue(Own(object, "p")));
    EXPECT_EQ(Own(object, "p")->flags, RVFLAG_CONFIGURABLE | RVFLAG_WRITABLE);

    ZVRValue another = StructOf(JS_SetupProperty(AnsweringGetter, RecordingSetter));
    another.flags = RVFLAG_CONFIGURABLE;
    EXPECT_EQ(CaptureScriptError([&] { JS_DefineOwnProperty(object, "p", &another, false); }),
              "these are both accessors i guess??");

    ZVObjectBase* locked = JS_NewStandardObject();
    ZVRValue fixed = WithFlags(Num(1), 0);
    ASSERT_EQ(JS_DefineOwnProperty(locked, "p", &fixed, false), 1);
    // The property has no attributes at all, so it cannot turn into an accessor. This refusal is
    // answered with 2 and not raised, even though the throw flag is set.
    EXPECT_EQ(JS_DefineOwnProperty(locked, "p", &accessor, true), 2);
    EXPECT_FALSE(JS_IsAccessorValue(Own(locked, "p")));
}

TEST_F(JSObjectTest, DeleteRemovesConfigurablePropertiesOnly) {
    ZVObjectBase* object = JS_NewStandardObject();
    ZVRValue loose = WithFlags(Str("loose"), RVFLAG_CONFIGURABLE);
    ZVRValue fixed = WithFlags(Num(1), RVFLAG_WRITABLE);
    JS_DefineOwnProperty(object, "loose", &loose, false);
    JS_DefineOwnProperty(object, "fixed", &fixed, false);
    ZVRValue out;
    EXPECT_TRUE(JS_DeleteProperty(object, &out, "loose", false));
    EXPECT_EQ(out.Kind(), VALUE_BOOL);
    EXPECT_FALSE(JS_HasProperty(object, "loose"));
    // Deleting a name that does not exist counts as success.
    EXPECT_TRUE(JS_DeleteProperty(object, &out, "never there", false));
    EXPECT_FALSE(JS_DeleteProperty(object, &out, "fixed", false));
    // The result cell repeats the return value as a bool, here 0 for the refusal.
    EXPECT_EQ(out.val, 0.0);
    EXPECT_TRUE(JS_HasProperty(object, "fixed"));
    // With the last argument set the refusal is raised as an error, and the property still has to
    // survive it.
    EXPECT_EQ(CaptureScriptError([&] { JS_DeleteProperty(object, &out, "fixed", true); }),
              "Trying to delete a non-configurable variable in a strict mode script.");
    EXPECT_TRUE(JS_HasProperty(object, "fixed"));
}

TEST_F(JSObjectTest, ArrayElementsGrowWithUndefinedGapsAndDeleteByIndex) {
    ZVObjectBase* array = JS_NewArrayObject();
    ZVRValue value = StructOf(array);
    for (int i = 0; i < 2; ++i) {
        // The elements are 10 and 11, so a value can't be confused with its index.
        ZVRValue element = Num(i + 10);
        ZVRValue index = Num(i);
        ASSERT_EQ(JSArrayPut(&value, &index, &element), 1);
    }
    ZVRValue five = Num(5);
    ZVRValue text = Str("fifth");
    // The array has two elements, so writing index 5 stretches it to six and leaves slots 2, 3 and
    // 4 to be filled with undefined.
    ASSERT_EQ(JSArrayPut(&value, &five, &text), 1);
    ZVObjectBase* store = JS_ElementStore(array);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->m_numSlots, 6);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(store->m_slotArray[i].Kind(), VALUE_UNDEFINED) << i;
    EXPECT_EQ(store->m_slotArray[5].flags, JS_ATTRIBUTES_ELEMENT);

    ZVRValue length;
    F_JS_Array_getLength(length, array, nullptr, 0, nullptr);
    EXPECT_EQ(length.val, 6);
    ZVRValue out;
    EXPECT_EQ(JSArrayGet(&value, &five, &out), 1);
    EXPECT_EQ(TextOf(out), "fifth");
    ZVRValue beyond = Num(9);
    // Reading past the end is no failure: index 9 in an array of six answers 1 and gives
    // undefined.
    EXPECT_EQ(JSArrayGet(&value, &beyond, &out), 1);
    EXPECT_EQ(out.Kind(), VALUE_UNDEFINED);

    // Reading and writing by index name through the hooks.
    ZVRValue found;
    // The name "1" is taken as an index, so this finds the element 11 in the store and not a named
    // member.
    JS_GetProperty(array, &found, "1");
    EXPECT_EQ(found.val, 11);
    ZVRValue seven = Num(7);
    JS_Object_Put(array, &seven, "1", false);
    EXPECT_EQ(store->m_slotArray[1].val, 7);

    ZVRValue deleted;
    // The slot stays in place and only its value becomes undefined. Index 8 lies past the end and
    // is refused, unlike an unknown name on a plain object, whose deletion succeeds.
    EXPECT_TRUE(JS_DeleteProperty(array, &deleted, "5", false));
    EXPECT_EQ(store->m_slotArray[5].Kind(), VALUE_UNDEFINED);
    EXPECT_FALSE(JS_DeleteProperty(array, &deleted, "8", false));

    ZVRValue isArray;
    // The value to test is the argument; self is not needed and is null here.
    F_JS_Array_isArray(isArray, nullptr, nullptr, 1, &value);
    EXPECT_EQ(isArray.val, 1.0);
    ZVRValue plain = StructOf(JS_NewStandardObject());
    F_JS_Array_isArray(isArray, nullptr, nullptr, 1, &plain);
    EXPECT_EQ(isArray.val, 0.0);

    // Shrinking releases the cells cut off; growing adds undefined capacity, keeping the length.
    ZVRValue three = Num(3);
    // Cutting the length from 6 to 3 lowers the capacity too, while asking for 10 afterwards
    // raises only the capacity. Slot 9 can be read then because its cell exists, although it lies
    // beyond the length of 3.
    F_JS_Array_setLength(out, array, nullptr, 1, &three);
    EXPECT_EQ(store->m_numSlots, 3);
    EXPECT_EQ(store->m_slotCapacity, 3);
    ZVRValue ten = Num(10);
    F_JS_Array_setLength(out, array, nullptr, 1, &ten);
    EXPECT_EQ(store->m_numSlots, 3);
    EXPECT_EQ(store->m_slotCapacity, 10);
    EXPECT_EQ(store->m_slotArray[9].Kind(), VALUE_UNDEFINED);
}

TEST_F(JSObjectTest, DescriptorsConvertFromStructsAndBack) {
    ZVObjectBase* source = JS_NewStandardObject();
    source->Add("value", 8.0, 7);
    source->Add("writable", true, 7);
    // The attributes may be bools or numbers: true sets writable, 0.0 leaves enumerable off, and
    // the absent "configurable" counts as off. Only the writable flag remains.
    source->Add("enumerable", 0.0, 7);
    ZVRValue sourceValue = StructOf(source);
    ZVRValue descriptor;
    // 0 means success here and 1 failure, the reverse of JS_DefineOwnProperty, where 1 is success.
    ASSERT_EQ(F_JS_ToPropertyDescriptor(&descriptor, &sourceValue), 0);
    EXPECT_TRUE(JS_IsDataDescriptor(&descriptor));
    EXPECT_EQ(descriptor.val, 8);
    EXPECT_EQ(descriptor.flags, RVFLAG_WRITABLE);

    ZVObjectBase* getterSource = JS_NewStandardObject();
    getterSource->Add("get", JS_SetupFunction(AnsweringGetter, 0, false), 7);
    getterSource->Add("configurable", true, 7);
    ZVRValue getterValue = StructOf(getterSource);
    ZVRValue accessor;
    ASSERT_EQ(F_JS_ToPropertyDescriptor(&accessor, &getterValue), 0);
    EXPECT_TRUE(JS_IsAccessorDescriptor(&accessor));
    EXPECT_EQ(accessor.flags, RVFLAG_CONFIGURABLE);
    EXPECT_EQ(accessor.pObj->m_slotArray[0].Kind(), VALUE_ACCESSOR);
    // With no "set" member the setter slot stays unset, which keeps a getter-only accessor apart
    // from a full one.
    EXPECT_EQ(accessor.pObj->m_slotArray[1].Kind(), VALUE_UNSET);

    // A descriptor both data and accessor, and a value that is no struct, describe nothing.
    source->Add("get", JS_SetupFunction(AnsweringGetter, 0, false), 7);
    ZVRValue mixed;
    EXPECT_EQ(F_JS_ToPropertyDescriptor(&mixed, &sourceValue), 1);
    ZVRValue number = Num(1);
    EXPECT_EQ(F_JS_ToPropertyDescriptor(&mixed, &number), 1);
    ZVRValue unset;
    // An unset value is neither data nor accessor, which makes it a generic descriptor.
    unset.kind = VALUE_UNSET;
    EXPECT_TRUE(JS_IsGenericDescriptor(&unset));

    ZVRValue back;
    // Converting back writes the attributes out as members, also those that are off: enumerable
    // comes back as 0 and is not left out.
    F_JS_FromPropertyDescriptor(&back, &descriptor);
    ASSERT_EQ(back.Kind(), VALUE_STRUCT);
    ZVRValue member;
    EXPECT_TRUE(F_JS_Object_Get(back.pObj, &member, "value"));
    EXPECT_EQ(member.val, 8);
    EXPECT_TRUE(F_JS_Object_Get(back.pObj, &member, "writable"));
    EXPECT_EQ(member.val, 1.0);
    EXPECT_TRUE(F_JS_Object_Get(back.pObj, &member, "enumerable"));
    EXPECT_EQ(member.val, 0.0);
    ZVRValue none;
    // A generic descriptor gives undefined, not an empty struct.
    F_JS_FromPropertyDescriptor(&none, &unset);
    EXPECT_EQ(none.Kind(), VALUE_UNDEFINED);
}

TEST_F(JSObjectTest, GenericStructsShareThePrototypeThatPrintsThem) {
    ZVRValue value;
    // The constructor works on a struct that the result cell already holds, so a bare one with no
    // slots is allocated first.
    value.pObj = ZVObjectBase::Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    value.kind = VALUE_STRUCT;
    JS_GenericObjectConstructor(value, nullptr, nullptr, 0, nullptr);
    ZVObjectBase* object = value.pObj;
    EXPECT_STREQ(object->m_className, "Object");
    ASSERT_NE(g_JsObject.VQLPrototype, nullptr);
    EXPECT_EQ(object->m_pPrototype, g_JsObject.VQLPrototype);
    EXPECT_STREQ(g_JsObject.VQLPrototype->m_className, "[[Object]]");

    ZVRValue other;
    other.pObj = ZVObjectBase::Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    other.kind = VALUE_STRUCT;
    JS_GenericObjectConstructor(other, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(other.pObj->m_pPrototype, g_JsObject.VQLPrototype) << "one prototype for all";

    // The object has no toString of its own, so the lookup finds the one on the shared prototype.
    // Calling it with the target as self makes it print that target.
    auto print = [](ZVObjectBase* target) {
        ZVRValue method;
        EXPECT_TRUE(F_JS_Object_Get(target, &method, "toString"));
        ZVRValue result;
        Call_ScriptRef(target, target, &result, method.pObj, 0, nullptr);
        return TextOf(result);
    };
    EXPECT_EQ(print(object), "{  }");
    // The struct now contains itself. Printing goes one level into "me", meets the same object
    // again and writes the warning in its place, so it ends instead of recursing forever.
    object->Add("me", object, 7);
    EXPECT_EQ(print(object), "{ me : { me : \"Warning: recursive struct found\" } }");
}

}  // namespace
