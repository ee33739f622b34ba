// The matrix and light builtins: transform, projection and look-at matrices as arrays of 16,
// products in their order, points transformed without division, the device matrices set and
// read back, the matrix stack's ends, the lights as stored and read back, the flushes, and the
// errors of each as a table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/d3d_builtins.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/gamedata/game_header.h"
#include "runner/net/debug_tags.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/shader_resources.h"
#include "tests/support/builtin_call.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

class MatrixLightTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Code_Variable_Init(0, 0, 0);  // script errors are raised
        int32_t index = -1;
        // The builtin registry outlives a single test, so one known name is looked up first and
        // Init3DFunctions runs only if it is absent. The newRuntime flag is raised just for that
        // registration and falls back when the block ends.
        if (!Code_Function_Find("matrix_stack_push", &index)) {
            ScopedValue<bool> newRuntime(g_RunnerState.newRuntime, true);
            Init3DFunctions();
        }
        // The stack is global, so each test starts with a fresh one. Entry 0 is the base below the
        // pushed matrices and has to be the identity: it is what matrix_stack_top answers when
        // nothing has been pushed.
        g_MatrixStack = MatrixStack();
        zvMatrix::SetIdentity(g_MatrixStack.entries[0]);
    }
    void TearDown() override {
        // Device matrices are global as well. The three kinds go back to identity before the
        // render fixture is torn down, so a view or world matrix set by one test does not carry
        // over.
        zvMatrix identity;
        zvMatrix::SetIdentity(identity);
        for (eMatrix kind : {eMatrix_View, eMatrix_Projection, eMatrix_World})
            Graphics::SetMatrix(kind, identity.m);
        Code_Variable_Free();
        RenderTest::TearDown();
    }

    ZVRValue Call(const char* name, std::vector<ZVRValue> args) {
        return CallBuiltinKept(name, std::move(args));
    }
    // A result that is not an array becomes the single value -999, so the comparison that follows
    // fails with a readable message instead of dereferencing a null array.
    std::vector<double> Numbers(const char* name, std::vector<ZVRValue> args) {
        ZVRValue value = Call(name, std::move(args));
        if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr) return {-999};
        std::vector<double> numbers;
        for (int32_t i = 0; i < Array_GetLength(value.pRefArray); ++i)
            numbers.push_back(Array_GetEntry(value.pRefArray, i)->val);
        return numbers;
    }
    static ZVRValue N(double value) { return test_values::Num(value); }
    // Takes any number of values, not just 16, so that the refusal tests can build matrices of the
    // wrong size.
    static ZVRValue Matrix(const std::vector<double>& values) {
        ZVRValue array = test_values::NewArray();
        array.pRefArray->SetLength(static_cast<int32_t>(values.size()));
        for (size_t i = 0; i < values.size(); ++i) array.pRefArray->m_Array[i].val = values[i];
        return array;
    }
    static std::vector<double> Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
    // The offset sits in the last row, elements 12 to 14, because points are row vectors
    // multiplied from the left: (px, py, pz, 1) times this matrix gives (px + x, py + y, pz + z,
    // 1).
    static std::vector<double> Translation(double x, double y, double z) {
        return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    }
    static std::vector<double> Scale(double s) { return {s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1}; }
    static void ExpectNear(const std::vector<double>& got, const std::vector<double>& want,
                           const char* what) {
        // The sizes must agree before the loop indexes want. A failed ASSERT leaves only this
        // helper, so the calling test goes on to its next check.
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-5) << what << " element " << i;
    }

    // Swaps in default lights for the whole test and puts the former ones back afterwards. As a
    // member it is built before SetUp and destroyed after TearDown.
    ScopedValue<LightDefinitions> m_lights{g_LightDefinitions, LightDefinitions()};
};

TEST_F(MatrixLightTest, BuiltMatricesAndPointsTheyMove) {
    ExpectNear(Numbers("matrix_build_identity", {}), Identity(), "identity");
    std::vector<double> turn =
        Numbers("matrix_build", {N(0), N(0), N(0), N(0), N(0), N(90), N(1), N(1), N(1)});
    // Arguments run position, rotation, scale. A row vector (1, 0, 0) picks out the first row, so
    // a positive 90 degree turn about z takes it to (0, -1, 0), as the next check confirms through
    // the builtin.
    ExpectNear(turn, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "90 degrees about z");
    ExpectNear(Numbers("matrix_transform_vertex", {Matrix(turn), N(1), N(0), N(0)}), {0, -1, 0},
               "(1, 0, 0) turned");
    ExpectNear(Numbers("matrix_build", {N(5), N(6), N(7), N(0), N(0), N(0), N(2), N(3), N(4)}),
               {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1}, "scaled and moved");
    // About x then y: a point on y turns toward -z under x (row vectors: rows (0, c, s)).
    std::vector<double> tilt =
        Numbers("matrix_build", {N(0), N(0), N(0), N(90), N(0), N(0), N(1), N(1), N(1)});
    ExpectNear(Numbers("matrix_transform_vertex", {Matrix(tilt), N(0), N(1), N(0)}), {0, 0, -1}, "tilted");

    // A product applies its first matrix first: moved, then doubled.
    std::vector<double> product =
        Numbers("matrix_multiply", {Matrix(Translation(1, 2, 3)), Matrix(Scale(2))});
    // Point (1, 1, 1) moves to (2, 3, 4) and doubles to (4, 6, 8). The opposite order would double
    // first and give (3, 4, 5).
    ExpectNear(Numbers("matrix_transform_vertex", {Matrix(product), N(1), N(1), N(1)}), {4, 6, 8}, "product");

    // A perspective matrix moves points without dividing by w.
    std::vector<double> perspective =
        Numbers("matrix_build_projection_perspective", {N(2), N(2), N(1), N(11)});
    // The expected values come from the matrix's own elements. With z = 5 and element 11 at 1, w
    // would be 5, so a division would shrink the results to a fifth and fail here.
    ExpectNear(Numbers("matrix_transform_vertex", {Matrix(perspective), N(1), N(1), N(5)}),
               {perspective[0] * 1, perspective[5] * 1, perspective[10] * 5 + perspective[14]}, "undivided");
    EXPECT_NEAR(perspective[11], 1, 1e-6) << "left-handed: w takes z";
    // Element 5 is the cotangent of half the field of view: for 90 degrees, 1 / tan(45) = 1.
    std::vector<double> fov = Numbers("matrix_build_projection_perspective_fov", {N(90), N(1), N(1), N(11)});
    EXPECT_NEAR(fov[5], 1, 1e-5) << "a 90 degree field of view";
    std::vector<double> ortho = Numbers("matrix_build_projection_ortho", {N(640), N(480), N(0), N(100)});
    // The expected value is only 0.003125, so the tolerance is tighter than the 1e-5 used
    // elsewhere.
    EXPECT_NEAR(ortho[0], 2.0 / 640, 1e-7);
    std::vector<double> look =
        Numbers("matrix_build_lookat", {N(0), N(0), N(-10), N(0), N(0), N(0), N(0), N(1), N(0)});
    ExpectNear(Numbers("matrix_transform_vertex", {Matrix(look), N(0), N(0), N(0)}), {0, 0, 10}, "look-at");
}

TEST_F(MatrixLightTest, DeviceMatricesSetAndReadBack) {
    // Starts the flag at false so that a change can be traced to one call. The view matrix has to
    // be set before the world matrix, since nothing clears the flag between the two checks.
    ScopedValue<bool> dirty(g_DeviceState.transRoomExtentsDirty, false);
    Call("matrix_set", {N(eMatrix_View), Matrix(Translation(3, 4, 5))});
    EXPECT_FALSE(g_DeviceState.transRoomExtentsDirty);
    ExpectNear(Numbers("matrix_get", {N(eMatrix_View)}), Translation(3, 4, 5), "view");
    Call("matrix_set", {N(eMatrix_World), Matrix(Scale(3))});
    EXPECT_TRUE(g_DeviceState.transRoomExtentsDirty) << "the world matrix moves the room's extents";
    ExpectNear(Numbers("matrix_get", {N(eMatrix_World)}), Scale(3), "world");
    EXPECT_EQ(Call("draw_flush", {}).val, 0);
    Debug_ClearTags();
    ScopedValue<uint8_t> debugBuild(g_GameHeader.debugBuild, 0);
    EXPECT_EQ(Call("draw_texture_flush", {}).val, 0);
    ASSERT_EQ(Debug_TagCount(), 1u);
    EXPECT_EQ(Debug_Tag(0).text, "Flushed all textures");
    EXPECT_EQ(Debug_Tag(0).type, 4);
    Debug_ClearTags();
}

TEST_F(MatrixLightTest, TheStacksEnds) {
    EXPECT_EQ(Call("matrix_stack_is_empty", {}).val, 1);
    Call("matrix_stack_push", {Matrix(Translation(1, 0, 0))});
    // The new entry is the pushed matrix times the old top: doubled first, then moved by 1. The
    // offset in element 12 therefore stays 1; the other order would have made it 2.
    Call("matrix_stack_push", {Matrix(Scale(2))});
    // The pushed transform applies before the ones below it.
    ExpectNear(Numbers("matrix_stack_top", {}), {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1}, "top");
    Call("matrix_stack_push", {});
    EXPECT_EQ(g_MatrixStack.top, 3);
    ExpectNear(Numbers("matrix_stack_top", {}), {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1}, "copied");
    // Replaces the top outright; it is not multiplied with the entry below, so the translation
    // reads back unchanged.
    Call("matrix_stack_set", {Matrix(Translation(9, 9, 9))});
    ExpectNear(Numbers("matrix_stack_top", {}), Translation(9, 9, 9), "set");
    Call("matrix_stack_clear", {});
    EXPECT_EQ(Call("matrix_stack_is_empty", {}).val, 1);

    // Fifty pushes fill the stack. The next one raises an error and leaves top where it was.
    for (int32_t i = 0; i < 50; ++i) Call("matrix_stack_push", {});
    EXPECT_EQ(g_MatrixStack.top, 50);
    EXPECT_EQ(CaptureScriptError([&] { Call("matrix_stack_push", {}); }),
              "matrix_stack_push() - stack is full");
    EXPECT_EQ(g_MatrixStack.top, 50);
    // Ten pops more than there are entries: the surplus ones raise nothing and leave the stack
    // empty, not below its base.
    for (int32_t i = 0; i < 60; ++i) Call("matrix_stack_pop", {});
    EXPECT_EQ(Call("matrix_stack_is_empty", {}).val, 1);
    ExpectNear(Numbers("matrix_stack_top", {}), Identity(), "an empty stack's top");

    // A push whose matrix is refused still leaves the stack one entry deeper.
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("matrix_stack_push", {Matrix({1, 2, 3})});
              }),
              "matrix_stack_push() - matrix not valid");
    // Unlike the push onto a full stack, this one has already moved top from 0 to 1 when the error
    // is raised, so it still takes a pop to undo.
    EXPECT_EQ(g_MatrixStack.top, 1);
}

TEST_F(MatrixLightTest, LightsAsStoredAndReadBack) {
    // Default ambient is 0xFFFFFFFF, returned as an unsigned number and not as -1. A defined
    // ambient reads back exactly as given, while draw_light_get below returns colours with alpha
    // 0xFF added.
    EXPECT_EQ(Call("draw_light_get_ambient", {}).val, 4294967295.0);
    Call("draw_light_define_ambient", {N(0x102030)});
    EXPECT_EQ(Call("draw_light_get_ambient", {}).val, 0x102030);

    Call("draw_light_define_direction", {N(0), N(0), N(0), N(2), N(0x0080FF)});
    // Direction (0, 0, 2) has length 2, so it is scaled to (0, 0, 1) and stored negated.
    EXPECT_EQ(g_LightDefinitions.direction[0][2], -1.0f) << "the negated unit direction";
    // The seven values are enabled, type (0 directional, 1 point), x, y, z, range and colour.
    // Light 0 was defined but not enabled, so it starts with 0, and a directional light reports 1
    // in the range place.
    EXPECT_EQ(Numbers("draw_light_get", {N(0)}), (std::vector<double>{0, 0, 0, 0, -1, 1, 0xFF0080FF}));
    Call("draw_light_define_point", {N(7), N(10), N(20), N(30), N(100), N(0x00FF00)});
    Call("draw_light_enable", {N(7), N(1)});
    EXPECT_EQ(Numbers("draw_light_get", {N(7)}), (std::vector<double>{1, 1, 10, 20, 30, 100, 0xFF00FF00}));
    EXPECT_EQ(g_LightDefinitions.enable[7], 1.0f);
    // Redefining a point light as directional clears its point.
    Call("draw_light_define_direction", {N(7), N(1), N(0), N(0), N(0)});
    // Element 3 held the range of 100 given when light 7 was a point light.
    EXPECT_EQ(g_LightDefinitions.point[7][3], 0.0f);
    EXPECT_EQ(g_LightDefinitions.type[7], 0);
    // A direction of length 0 has no unit direction: zeros, never NaN.
    Call("draw_light_define_direction", {N(1), N(0), N(0), N(0), N(0xFFFFFF)});
    // Scaling by the length would divide 0 by 0. A NaN equals nothing, itself included, so this
    // exact comparison would fail if one got through.
    EXPECT_EQ(Numbers("draw_light_get", {N(1)}), (std::vector<double>{0, 0, 0, 0, 0, 1, 0xFFFFFFFF}));

    EXPECT_EQ(Call("draw_get_lighting", {}).val, 0);
    Call("draw_set_lighting", {N(1)});
    EXPECT_EQ(Call("draw_get_lighting", {}).val, 1);
    EXPECT_TRUE(g_LightDefinitions.lightingEnabled);
    Call("draw_set_lighting", {N(0)});
}

TEST_F(MatrixLightTest, RefusedCalls) {
    struct Case {
        const char* builtin;
        std::vector<ZVRValue> args;
        // Holds "<no error>" for calls that must be accepted, which is what CaptureScriptError
        // yields when nothing is raised.
        const char* error;
    };
    // Light indices 8, 9 and -1 lie just outside 0 to 7, and draw_light_get has its own wording
    // for them. Two rows are accepted calls: an orthographic projection of size 0, and a point
    // transformed by a matrix of two elements. Their results are checked after the loop.
    const std::vector<Case> cases = {
        {"matrix_get", {N(3)}, "Illegal matrix type"},
        {"matrix_get", {N(-1)}, "Illegal matrix type"},
        {"matrix_set", {N(0), N(5)}, "Illegal argument type, expecting matrix"},
        {"matrix_set", {N(0)}, "Illegal argument type, expecting matrix"},
        {"matrix_set", {N(1), Matrix({1, 2})}, "Illegal matrix"},
        {"matrix_build", {N(0), N(0), N(0)}, "Illegal argument count or type"},
        {"matrix_build_projection_perspective",
         {N(0), N(2), N(1), N(2)},
         "matrix_build_projection_perspective() - can't have width or height of zero"},
        {"matrix_build_projection_perspective_fov",
         {N(60), N(0), N(1), N(2)},
         "matrix_build_projection_perspective_fov() - can't have fov or aspect of zero"},
        {"matrix_build_projection_ortho", {N(0), N(0), N(1), N(1)}, "<no error>"},
        {"matrix_multiply", {Matrix(Identity())}, "Illegal argument count expected 2 got 1"},
        {"matrix_multiply", {Matrix(Identity()), N(1)}, "Illegal argument type expected array"},
        {"matrix_multiply",
         {Matrix(Identity()), Matrix({1})},
         "Illegal matrix expected array with 16 elements"},
        {"matrix_transform_vertex", {N(1), N(0), N(0), N(0)}, "Illegal argument type"},
        {"matrix_transform_vertex", {Matrix({1, 2}), N(1), N(1), N(1)}, "<no error>"},
        {"matrix_stack_set", {}, "matrix_stack_set() - expects matrix"},
        {"matrix_stack_set", {N(2)}, "matrix_stack_set() - expects matrix"},
        {"matrix_stack_set", {Matrix({1, 2, 3})}, "matrix_stack_set() - Illegal matrix"},
        {"matrix_stack_push", {N(2)}, "matrix_stack_push() - argument must be matrix"},
        {"draw_light_define_direction",
         {N(8), N(0), N(0), N(1), N(0)},
         "Light index out of range - must be between 0 and 7 (inclusive)"},
        {"draw_light_define_point",
         {N(-1), N(0), N(0), N(0), N(1), N(0)},
         "Light index out of range - must be between 0 and 7 (inclusive)"},
        {"draw_light_enable", {N(9), N(1)}, "Light index out of range - must be between 0 and 7 (inclusive)"},
        {"draw_light_get", {}, "draw_light_get() - wrong number of arguments - should take light index"},
        {"draw_light_get", {N(8)}, "draw_light_get() - light index out of range"},
    };
    for (const Case& c : cases) {
        std::vector<ZVRValue> args = c.args;
        EXPECT_EQ(CaptureScriptError([&] { Call(c.builtin, args); }), c.error) << c.builtin;
    }
    // A matrix shorter than 16 reads its missing elements as 0.
    ExpectNear(Numbers("matrix_transform_vertex", {Matrix({1, 2}), N(1), N(1), N(1)}), {1, 2, 0}, "short");
    // Width and height of 0 with near equal to far would mean dividing by zero; the builtin
    // answers with the identity instead.
    ExpectNear(Numbers("matrix_build_projection_ortho", {N(0), N(0), N(1), N(1)}), Identity(), "degenerate");
}

}  // namespace
