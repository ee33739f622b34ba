/*
 * Checks the text form of structs: members as "name : value" between braces, unset cells left out,
 * and a struct that contains itself cut short. The helper calls the conversion directly with the
 * object as self, while nested structs reach the same function through a toString member on their
 * prototype.
 */
#include "runner/core/struct_text.h"

#include <gtest/gtest.h>

#include <string>

#include "runner/core/js_function.h"
#include "runner/core/variable_registry.h"
#include "runner/core/zv_rvalue.h"
#include "tests/support/object_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::NewObjectStruct;
using test_values::NewStruct;
using test_values::TextOf;

using StructTextTest = NamedVariablesRuntimeTest;

std::string TextForm(ZVObjectBase* object) {
    ZVRValue text;
    F_VQL_Object_prototype_toString(text, object, object, 0, nullptr);
    return TextOf(text);
}

TEST_F(StructTextTest, OneMemberByKind) {
    struct Case {
        const char* label;
        ZVRValue value;
        const char* text;
    };
    const Case cases[] = {
        {"number", test_values::Num(3), "{ hp : 3 }"},
        {"undefined", test_values::Undefined(), "{ hp : undefined }"},
        {"string, outside a text conversion", test_values::Str("abc"), "{ hp : abc }"},
        {"unset cell: skipped", test_values::Unset(), "{  }"},
    };
    for (const Case& c : cases) {
        ZVObjectBase* object = NewStruct();
        object->Add("hp", static_cast<const RValue&>(c.value), 7);
        EXPECT_EQ(TextForm(object), c.text) << c.label;
    }
    EXPECT_EQ(TextForm(NewStruct()), "{  }");
    // A null object reads the same as an empty struct.
    EXPECT_EQ(TextForm(nullptr), "{  }");
}

TEST_F(StructTextTest, MembersInMapOrderSeparatedByCommas) {
    ZVObjectBase* object = NewStruct();
    object->Add("size", 4.0, 7);
    object->Add("name", "box", 7);
    std::string text = TextForm(object);
    // Either order is accepted, because the map decides it and not the order of the Add calls.
    EXPECT_TRUE(text == "{ size : 4, name : box }" || text == "{ name : box, size : 4 }") << text;
}

// A struct that holds itself: the inner conversion meets the outer struct on the visit list.
TEST_F(StructTextTest, RecursiveStructIsNamedNotFollowed) {
    ZVObjectBase* prototype = NewObjectStruct();
    // The method sits on the prototype, so the nested conversion can find it while the object's
    // own member list holds only "me".
    prototype->Add("toString", JS_SetupFunction(F_VQL_Object_prototype_toString, 0, false), 6);
    ZVObjectBase* object = NewObjectStruct();
    object->m_pPrototype = prototype;
    object->Add("me", object, 7);
    // The outer call converts "me" through toString, which opens the second brace; that inner call
    // finds the object already being visited and writes the warning in place of a third level.
    EXPECT_EQ(TextForm(object), "{ me : { me : \"Warning: recursive struct found\" } }");
}

}  // namespace
