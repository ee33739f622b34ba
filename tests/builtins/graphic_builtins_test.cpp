// The colour builtins: their script names in pairs on one function, the argument counts, and
// what they answer through the builtin signature.
#include <gtest/gtest.h>

#include "runner/builtins/graphic_builtins.h"
#include "runner/core/builtin_registry.h"
#include "runner/render/colours.h"
#include "tests/support/scoped_value.h"

namespace {

// Empties the registry before registering the graphic builtins, so that ids and the total count
// depend on this group alone and not on what another test left behind. It is emptied again
// afterwards.
class GraphicBuiltinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FINALIZE_Code_Function();
        InitGraphicFunctions();
    }
    void TearDown() override { FINALIZE_Code_Function(); }

    // A new fixture object is made for each test, so the colour and alpha set by one test do not
    // carry over into the next.
    ScopedValue<DrawColourState> m_colour{g_DrawColour, DrawColourState()};
};

RValue Number(double value) {
    RValue v{};
    v.val = value;
    v.kind = VALUE_NUMBER;
    return v;
}

// Runs a builtin the way a script call does: find the id by name, make it the current function,
// then call its routine with no self or other. It answers -1 for an unregistered name and -1000
// when the result is not a number, so either shows up against the expected values.
double Call(const char* name, std::vector<double> arguments) {
    int32_t id = -1;
    EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
    // A failed EXPECT does not stop the function, so this return keeps the id -1 from being used
    // as an index below.
    if (id < 0) return -1;
    std::vector<RValue> args;
    for (double a : arguments) args.push_back(Number(a));
    RValue result{};
    // Set beforehand so that a routine that stores no result is reported as -1000 and not as the
    // number 0.
    result.kind = VALUE_UNDEFINED;
    g_BuiltinRegistry.function = &g_BuiltinRegistry.the_functions[id];
    g_BuiltinRegistry.the_functions[id].f_routine(result, nullptr, nullptr, static_cast<int>(args.size()),
                                                  args.data());
    return result.Kind() == VALUE_NUMBER ? result.val : -1000;
}

TEST_F(GraphicBuiltinsTest, BothSpellingsReachOneFunctionWithItsCount) {
    struct Case {
        const char* british;
        const char* american;
        int32_t count;
    };
    const Case cases[] = {{"draw_set_colour", "draw_set_color", 1},
                          {"draw_get_colour", "draw_get_color", 0},
                          {"make_colour_rgb", "make_color_rgb", 3},
                          {"make_colour_hsv", "make_color_hsv", 3},
                          {"colour_get_red", "color_get_red", 1},
                          {"colour_get_hue", "color_get_hue", 1},
                          {"colour_get_value", "color_get_value", 1},
                          {"merge_colour", "merge_color", 3},
                          {"window_set_colour", "window_set_color", 1},
                          {"window_get_colour", "window_get_color", 0},
                          {"draw_point_colour", "draw_point_color", 3},
                          {"draw_roundrect_colour_ext", "draw_roundrect_color_ext", 9},
                          {"draw_vertex_texture_colour", "draw_vertex_texture_color", 6},
                          {"draw_vertex_colour", "draw_vertex_color", 4},
                          {"draw_text_colour", "draw_text_color", 8},
                          {"draw_text_ext_transformed_colour", "draw_text_ext_transformed_color", 13},
                          {"skeleton_attachment_create_colour", "skeleton_attachment_create_color", 10},
                          {"skeleton_slot_colour_set", "skeleton_slot_color_set", 3},
                          {"skeleton_slot_colour_get", "skeleton_slot_color_get", 1}};
    // ASSERT is used for the lookups because the ids index the table right after. Comparing the
    // routine pointers proves that both spellings share one function, and the ids must be
    // neighbours.
    for (const Case& c : cases) {
        int32_t british = -1, american = -1;
        ASSERT_TRUE(Code_Function_Find(c.british, &british)) << c.british;
        ASSERT_TRUE(Code_Function_Find(c.american, &american)) << c.american;
        EXPECT_EQ(g_BuiltinRegistry.the_functions[british].f_routine,
                  g_BuiltinRegistry.the_functions[american].f_routine)
            << c.british;
        EXPECT_EQ(g_BuiltinRegistry.the_functions[british].f_argnumb, c.count) << c.british;
        EXPECT_EQ(american + 1, british) << "the American spelling is registered first";
    }
    // Display and window 58, screen capture 4, colours 24, primitives 42, the resource texture
    // queries 11, the sprite texture builtins 2, text 22, sprite drawing 12, surfaces 30,
    // skeletons 49, the vector-sprite antialias switches 3, the vertex colour pair 2.
    EXPECT_EQ(g_BuiltinRegistry.the_numb, 259);
}

TEST_F(GraphicBuiltinsTest, TheyAnswerThroughTheBuiltinSignature) {
    Call("draw_set_alpha", {0.5});
    Call("draw_set_colour", {255});
    // Alpha sits in the top byte and red in the lowest. 0.5 times 255 is 127.5, cut down to 127 or
    // 0x7F, and setting the colour afterwards leaves that byte alone. Reading alpha therefore
    // gives 127/255, not 0.5.
    EXPECT_EQ(g_DrawColour.drawColour, 0x7F0000FFu);
    EXPECT_EQ(Call("draw_get_colour", {}), 255) << "never the alpha byte";
    EXPECT_FLOAT_EQ(static_cast<float>(Call("draw_get_alpha", {})), 127.0f / 255.0f);
    // Channels are not limited to 255: a red of 256 runs over into the green byte and gives 256.
    EXPECT_EQ(Call("make_colour_rgb", {256, 0, 0}), 256);
    // Hue runs from 0 to 255, so 85 is a third of the circle, pure green, 0x00FF00 or 65280. In
    // the same way blue, 0xFF0000 or 16711680, has hue 170.
    EXPECT_EQ(Call("make_colour_hsv", {85, 255, 255}), 65280);
    EXPECT_EQ(Call("colour_get_blue", {16711680}), 255);
    EXPECT_EQ(Call("colour_get_hue", {16711680}), 170);
    // Halfway between 0 and 255 is 127.5, which is rounded up here, while the alpha above was cut
    // down.
    EXPECT_EQ(Call("merge_colour", {0, 255, 0.5}), 128);
}

}  // namespace
