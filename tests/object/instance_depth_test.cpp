/*
 * Checks which depth GetInstanceDepth picks and how it becomes an integer: an instance gives its
 * own i_depth, while a struct or null falls back on the global drawing depth, which the fixture
 * restores after each test.
 */
#include "runner/object/instance_depth.h"

#include <cmath>

#include "runner/render/transform_3d.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/scoped_value.h"
#include "tests/support/test_values.h"

namespace instance_test {
namespace {

class InstanceDepthTest : public InstanceTest {
protected:
    ScopedValue<float> m_drawingDepth{g_Transform3D.depth};
};

TEST_F(InstanceDepthTest, InstancesGiveTheirDepthOthersTheDrawingDepth) {
    CInstance* instance = Place(AddObject("oTest"));
    ZVObjectBase* structure = test_values::NewStruct();
    g_Transform3D.depth = 15.9f;
    struct Case {
        const char* name;
        ZVObjectBase* object;
        float instanceDepth;
        int32_t expected;
    };
    // Casting NaN or an out-of-range float to int is undefined in C++, so the INT32_MIN results
    // pin down a defined answer.
    const Case cases[] = {
        {"negative instance depth truncates toward zero", instance, -20.7f, -20},
        {"positive instance depth", instance, 300.99f, 300},
        {"out-of-range instance depth", instance, 1e20f, INT32_MIN},
        {"NaN instance depth", instance, std::nanf(""), INT32_MIN},
        {"a struct", structure, 0.0f, 15},
        {"no object", nullptr, 0.0f, 15},
    };
    for (const Case& c : cases) {
        // Written for the struct and null cases too, where 0 differs from the expected 15.
        instance->i_depth = c.instanceDepth;
        EXPECT_EQ(GetInstanceDepth(c.object), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace instance_test
