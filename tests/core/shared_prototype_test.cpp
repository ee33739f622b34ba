/*
 * Checks that objects built by one constructor share a prototype, and how such objects turn into
 * text. The constructor takes the address of the caller's prototype pointer, fills it on the first
 * call and links later objects to the same prototype. Properties published there are getters that
 * run on the object being read, which both tests observe through a getter that depends on the
 * reader's own "size".
 */
#include "runner/core/shared_prototype.h"

#include <gtest/gtest.h>

#include <string>

#include "runner/core/variable_registry.h"
#include "runner/core/zv_rvalue.h"
#include "tests/support/object_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::NewStruct;
using test_values::TextOf;

using SharedPrototypeTest = NamedVariablesRuntimeTest;

// A published property: the reading object's "size" doubled.
void DoubledSize(ZVObjectBase* self, ZVObjectBase*, RValue& result, int, RValue**) {
    RValue* size = self->FindValue("size");
    // The old content of result is released before its fields are overwritten directly.
    FREE_RValue(&result);
    // A size of 4 gives 8; a missing or non-number size gives -1, so a getter run on the wrong
    // object shows up in the result.
    result.val = size != nullptr && size->Kind() == VALUE_NUMBER ? size->val * 2 : -1;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}

std::string SharedTextForm(ZVObjectBase* object) {
    ZVRValue text;
    F_Shared_prototype_toString(text, object, object, 0, nullptr);
    return TextOf(text);
}

TEST_F(SharedPrototypeTest, ObjectsOfAClassShareOnePrototype) {
    ZVObjectBase* prototype = nullptr;
    const PropListEntry properties[] = {{"doubled", DoubledSize, nullptr}};
    ZVObjectBase* first = NewStruct();
    ZVObjectBase* second = NewStruct();
    JS_SharedPrototypeObjectConstructor(first, &prototype, "Thing", "ThingPrototype", properties, 1);
    // Kept so that the second constructor call can be shown to leave the pointer unchanged.
    ZVObjectBase* made = prototype;
    JS_SharedPrototypeObjectConstructor(second, &prototype, "Thing", "ThingPrototype", properties, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(prototype, made) << "made once, on first use";
    EXPECT_EQ(first->m_pPrototype, made);
    EXPECT_EQ(second->m_pPrototype, made);
    EXPECT_STREQ(first->m_className, "Thing");
    EXPECT_STREQ(made->m_className, "ThingPrototype");
    EXPECT_TRUE(made->HasValue("toString"));
    EXPECT_EQ(made->FindValue("toString")->flags, 6u);

    first->Add("size", 4.0, 7);
    EXPECT_EQ(first->InternalGetZVVarRef(VarId("doubled"))->val, 8.0) << "the getter runs on the reader";
}

TEST_F(SharedPrototypeTest, TextFormWalksTheObjectThenEachPrototype) {
    ZVObjectBase* bare = NewStruct();
    EXPECT_EQ(SharedTextForm(bare), "{  }");

    ZVObjectBase* prototype = nullptr;
    const PropListEntry properties[] = {{"doubled", DoubledSize, nullptr}};
    ZVObjectBase* object = NewStruct();
    JS_SharedPrototypeObjectConstructor(object, &prototype, "Thing", "ThingPrototype", properties, 1);
    std::string empty = SharedTextForm(object);
    // The object has no members of its own, yet the prototype's first member still gets its
    // separator, hence the comma right after the brace. Only the start is compared, as the text of
    // the method itself is not fixed here.
    EXPECT_EQ(empty.rfind("{ , toString : ", 0), 0u) << empty;

    object->Add("size", 4.0, 7);
    object->Add("name", "box", 7);
    std::string text = SharedTextForm(object);
    EXPECT_EQ(text.rfind("{ size : 4, name : box, toString : ", 0), 0u) << text;
    EXPECT_NE(text.find("doubled : 8"), std::string::npos) << "getters run with the object as self: " << text;
    EXPECT_EQ(text.substr(text.size() - 2), " }");
}

}  // namespace
