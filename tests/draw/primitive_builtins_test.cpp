// The primitive drawing builtins through the builtin table, on the offscreen context: each draws
// exactly what the shape it stands for draws with the converted arguments (draw calls, vertices
// and pixels), the flag conversions of the outline arguments, the health bar's middle colour,
// the opaque clear, the circle precision, free-form primitives, the refusals, and a camera
// applied by its builtin placing the shapes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "runner/builtins/graphic_builtins.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/variable_registry.h"
#include "runner/draw/primitives.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/camera_manager.h"
#include "runner/render/colours.h"
#include "runner/render/graphics_display.h"
#include "runner/render/render_targets.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"

namespace {

// Large enough for the table of shapes in EachBuiltinDrawsWhatItsShapeDraws, whose largest
// coordinate is 110. A shape added there beyond 128 would still have its vertices compared, but
// not the pixels outside the square.
constexpr int32_t kProbed = 128;  // the probed square at the window's top-left

// What a drawing leaves: its draw calls (with the vertices of the 24-byte ones) and the pixels.
struct Drawn {
    // `modes`, `counts` and `vertexBytes` run in parallel: entry i of each belongs to the same
    // recorded draw call.
    std::vector<GLenum> modes;
    std::vector<GLsizei> counts;
    // Kept as raw bytes so that two drawings compare with a plain ==, which covers position,
    // colour and texture coordinates at once.
    std::vector<std::vector<uint8_t>> vertexBytes;
    // Four bytes per pixel, so 128 x 128 x 4 = 65536 bytes; stays empty when the screen grab
    // returns null.
    std::vector<uint8_t> pixels;

    // Sums over the draw calls, because a shape may be split into several, as an outlined
    // rectangle is into a line strip and points.
    size_t Vertices() const {
        size_t total = 0;
        for (GLsizei count : counts) total += static_cast<size_t>(count);
        return total;
    }
};

// Runs builtins the way a script reaches them, by name through the registry. `Call` makes one call
// with numeric arguments, `ErrorOf` wraps it to catch a script error, and `Draw` wraps a whole
// drawing to record its draw calls and pixels. Tests combine them, usually by passing `Draw` a
// lambda that uses `Call`.
class PrimitiveBuiltinsTest : public RenderTest {
protected:
    // The two registrations come last and supply the names that `Call` looks up, the drawing
    // builtins as well as the camera_ ones of the last test. Without them the lookup in `Call`
    // fails.
    void SetUp() override {
        RenderTest::SetUp();
        Code_Variable_Init(0, 0, 0);  // the loaded runtime: script errors are raised
        FINALIZE_Code_Function();
        InitGraphicFunctions();
        CCameraManager::SetupVQLFunctions();
    }
    // The render fixture goes down last because it came up first; the runtime and the cameras are
    // released while it still stands.
    void TearDown() override {
        FINALIZE_Code_Function();
        Code_Variable_Free();
        g_CM.Clean();
        RenderTest::TearDown();
    }

    // The value-initialised RValue leaves no field undefined; the kind has to be set with the
    // value, since readers such as `Call` test Kind() before they use val.
    static RValue Number(double value) {
        RValue v{};
        v.val = value;
        v.kind = VALUE_NUMBER;
        return v;
    }
    // Finds the builtin by name, turns the arguments into number RValues and calls its routine
    // directly, with null for the two pointers after the result. Returns the numeric result, or
    // -1000 when the name is unknown or the result is no number.
    static double Call(const char* name, const std::vector<double>& arguments) {
        int32_t id = -1;
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded here and the next line leaves before -1 can index the table.
        EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
        if (id < 0) return -1000;
        std::vector<RValue> args;
        for (double a : arguments) args.push_back(Number(a));
        RValue result{};
        // Starting as undefined is what lets a builtin that sets no result be told from one that
        // returns a number.
        result.kind = VALUE_UNDEFINED;
        // The registry's current function is pointed at the entry before the routine runs, so that
        // code reading it during the call finds the builtin being called and not an earlier one.
        g_BuiltinRegistry.function = &g_BuiltinRegistry.the_functions[id];
        g_BuiltinRegistry.the_functions[id].f_routine(result, nullptr, nullptr, static_cast<int>(args.size()),
                                                      args.data());
        // -1000 stands for "no number", so a builtin whose real result is -1000 could not be told
        // apart here.
        return result.Kind() == VALUE_NUMBER ? result.val : -1000;
    }
    // Drops the result of the call and gives back the text of the script error it raised.
    static std::string ErrorOf(const char* name, const std::vector<double>& arguments) {
        return CaptureScriptError([&] { Call(name, arguments); });
    }

    // Draws on a cleared window in a known colour and alpha and records what reached OpenGL.
    Drawn Draw(const std::function<void()>& draw) {
        // The clear, colour and alpha are fixed before each recording, so two drawings differ just
        // by what their callbacks do. The flush that follows sends off vertices still waiting from
        // earlier work, which would otherwise be counted in this drawing.
        ClearScreen(Rgba(0, 0, 0));
        ZVVQL_draw_set_colour(0x3080F0);
        ZVVQL_draw_set_alpha(1.0f);
        Graphics::Flush();
        Drawn drawn;
        {
            // The recorder lives in its own block, so it is gone before the pixels are read back.
            DrawCallRecorder recorder;
            draw();
            // Shapes gather in the batch and reach OpenGL on a flush; without this one the
            // recorder could miss the end of the drawing.
            Graphics::Flush();
            for (const DrawCall& call : recorder.Calls()) {
                drawn.modes.push_back(call.mode);
                drawn.counts.push_back(call.count);
                // Copied out here because the recorded vertices belong to the recorder, which ends
                // with the block.
                const auto* bytes = reinterpret_cast<const uint8_t*>(call.vertices.data());
                drawn.vertexBytes.emplace_back(bytes, bytes + call.vertices.size() * sizeof(Vertex24));
            }
        }
        // Passed by pointer, and the copy below is sized by what they hold after the call, not by
        // kProbed.
        int32_t w = kProbed, h = kProbed;
        uint8_t* block = Graphics::GrabScreenRect(kWidth, kHeight, 0, 0, &w, &h);
        if (block != nullptr) {
            drawn.pixels.assign(block, block + static_cast<size_t>(w) * h * 4);
            // The grabbed block belongs to the caller and goes back to the memory manager once
            // copied.
            MemoryManager::Free(block);
        }
        return drawn;
    }
    // The first vertex colour of the recorded 24-byte vertices, without its alpha.
    static uint32_t FirstColour(const Drawn& drawn) {
        for (const std::vector<uint8_t>& bytes : drawn.vertexBytes) {
            // Draw calls without a full 24-byte vertex have no colour to read at this layout, so
            // the search goes on to the next one.
            if (bytes.size() < sizeof(Vertex24)) continue;
            Vertex24 vertex;
            // Copying the bytes avoids reading a Vertex24 through a byte pointer that need not be
            // aligned for it.
            memcpy(&vertex, bytes.data(), sizeof vertex);
            return vertex.colour & 0xFFFFFF;
        }
        // Cannot be mistaken for a colour: real results are masked to 24 bits, and this value has
        // its top byte set.
        return 0xDEADBEEF;
    }

    // Puts the circle step count back after each test, since TheCirclePrecisionIsSetAndReadBack
    // changes it globally.
    ScopedValue<int32_t> m_steps{g_Primitives.circleSteps};
};

// Draws each case twice on the same cleared window, once through the builtin and once by calling
// the shape, and compares the two. The outline arguments are plain 0 or 1 here; values in between
// are the subject of the next test.
TEST_F(PrimitiveBuiltinsTest, EachBuiltinDrawsWhatItsShapeDraws) {
    struct Case {
        const char* name;
        std::vector<double> args;
        std::function<void()> shape;
    };
    // Colours are script colours (blue in the high byte); 16777215 is white.
    const Case cases[] = {
        {"draw_point", {10.7, 20.2}, [] { ZVVQL_draw_point(10.7f, 20.2f); }},
        {"draw_point_colour", {10, 20, 255}, [] { ZVVQL_draw_point_ext(10, 20, 255); }},
        {"draw_line", {5, 5, 100, 60}, [] { GR_Draw_Line(5, 5, 100, 60); }},
        {"draw_line_colour",
         {5, 5, 100, 60, 255, 65280},
         [] { GR_Draw_Line_Ext(5, 5, 100, 60, 255, 65280); }},
        {"draw_line_width", {5, 5, 100, 60, 4}, [] { GR_Draw_Line_Width(5, 5, 100, 60, 4); }},
        {"draw_line_width_colour",
         {5, 5, 100, 60, 4, 255, 65280},
         [] { GR_Draw_Line_Width_Ext(5, 5, 100, 60, 4, 255, 65280); }},
        {"draw_rectangle", {10, 10, 50, 40, 0}, [] { ZVVQL_draw_rectangle(10, 10, 50, 40, false); }},
        {"draw_rectangle_colour",
         {10, 10, 50, 40, 255, 65280, 16711680, 16777215, 0},
         [] { GR_Draw_Rectangle_Ext(10, 10, 50, 40, 255, 65280, 16711680, 16777215, false); }},
        {"draw_roundrect", {10, 10, 90, 60, 1}, [] { GR_Draw_RoundRect(10, 10, 90, 60, 10, 10, true); }},
        {"draw_roundrect_ext",
         {10, 10, 90, 60, 30, 20, 0},
         [] { GR_Draw_RoundRect(10, 10, 90, 60, 30, 20, false); }},
        {"draw_roundrect_colour",
         {10, 10, 90, 60, 255, 65280, 0},
         [] { GR_Draw_RoundRect_Ext(10, 10, 90, 60, 10, 10, 255, 65280, false); }},
        {"draw_roundrect_colour_ext",
         {10, 10, 90, 60, 30, 20, 255, 65280, 1},
         [] { GR_Draw_RoundRect_Ext(10, 10, 90, 60, 30, 20, 255, 65280, true); }},
        {"draw_triangle",
         {10, 10, 100, 20, 40, 90, 0},
         [] { GR_Draw_Triangle(10, 10, 100, 20, 40, 90, false); }},
        {"draw_triangle_colour",
         {10, 10, 100, 20, 40, 90, 255, 65280, 16711680, 0},
         [] { GR_Draw_Triangle_Ext(10, 10, 100, 20, 40, 90, 255, 65280, 16711680, false); }},
        {"draw_circle", {60, 60, 30, 0}, [] { GR_Draw_Circle(60, 60, 30, false); }},
        {"draw_circle_colour",
         {60, 60, 30, 255, 65280, 0},
         [] { GR_Draw_Circle_Ext(60, 60, 30, 255, 65280, false); }},
        {"draw_ellipse", {10, 20, 110, 70, 1}, [] { GR_Draw_Ellipse(10, 20, 110, 70, true); }},
        {"draw_ellipse_colour",
         {10, 20, 110, 70, 255, 65280, 0},
         [] { GR_Draw_Ellipse_Ext(10, 20, 110, 70, 255, 65280, false); }},
        {"draw_arrow", {10, 10, 100, 80, 20}, [] { GR_Draw_Arrow(10, 10, 100, 80, 20); }},
        {"draw_button", {10, 10, 90, 50, 0}, [] { GR_Draw_Button(10, 10, 90, 50, false); }},
        {"draw_healthbar",
         {10, 10, 110, 30, 70, 8421504, 255, 65280, 2, 1, 1},
         [] {
             // The builtin is given just the two end colours, while the shape takes a middle one
             // between them. The direct call therefore merges red (255) and green (65280) half-way
             // itself.
             GR_Draw_Healthbar(10, 10, 110, 30, 70, 8421504, 255, Color_Merge(255, 65280, 0.5f), 65280, 2,
                               true, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // -1000 is how `Call` reports a result that is no number, so this also checks that the
        // drawing builtins return nothing.
        Drawn byBuiltin = Draw([&] { EXPECT_EQ(Call(c.name, c.args), -1000) << "no result"; });
        Drawn byShape = Draw(c.shape);
        // Guards the comparisons below: two drawings that both produced nothing would compare
        // equal.
        EXPECT_GT(byBuiltin.Vertices(), 0u);
        EXPECT_EQ(byBuiltin.modes, byShape.modes);
        EXPECT_EQ(byBuiltin.counts, byShape.counts);
        EXPECT_EQ(byBuiltin.vertexBytes, byShape.vertexBytes);
        // EXPECT_TRUE instead of EXPECT_EQ keeps a mismatch from printing two vectors of 65536
        // bytes.
        EXPECT_TRUE(byBuiltin.pixels == byShape.pixels) << "the pixels differ";
    }
}

TEST_F(PrimitiveBuiltinsTest, OutlineArgumentsConvertByTheirOwnRules) {
    // The triangle and the rounded rectangle with corners take a number above 0; the others a
    // number above 0.5. A filled shape starts with triangles, an outline with a line strip.
    struct Case {
        const char* name;
        std::vector<double> args;
        bool outline;
    };
    // 0.4 separates the rules: it outlines draw_triangle but fills draw_triangle_colour and
    // draw_rectangle. The circle pair at 0.5 and 0.51 fixes the upper limit as exclusive.
    const Case cases[] = {
        {"draw_triangle", {10, 10, 100, 20, 40, 90, 0.4}, true},
        {"draw_triangle", {10, 10, 100, 20, 40, 90, 0.1}, true},
        {"draw_triangle", {10, 10, 100, 20, 40, 90, 0}, false},
        {"draw_triangle_colour", {10, 10, 100, 20, 40, 90, 255, 255, 255, 0.4}, false},
        {"draw_rectangle", {10, 10, 50, 40, 0.4}, false},
        {"draw_rectangle", {10, 10, 50, 40, 0.6}, true},
        {"draw_roundrect_ext", {10, 10, 90, 60, 30, 20, 0.2}, true},
        {"draw_roundrect", {10, 10, 90, 60, 0.2}, false},
        {"draw_circle", {60, 60, 30, 0.5}, false},
        {"draw_circle", {60, 60, 30, 0.51}, true},
    };
    for (const Case& c : cases) {
        Drawn drawn = Draw([&] { Call(c.name, c.args); });
        // Fatal on purpose, since the next line reads modes[0].
        ASSERT_FALSE(drawn.modes.empty()) << c.name;
        // The first draw call is enough to decide, and later ones could mislead: an outlined
        // rectangle follows its line strip with points.
        EXPECT_EQ(drawn.modes[0] == GL_LINE_STRIP, c.outline) << c.name << " " << c.args.back();
    }
}

TEST_F(PrimitiveBuiltinsTest, TheHealthBarsMiddleIsHalfWayRoundedToEven) {
    // Red to green at 50: each channel 127.5, rounded to the even 128.
    Drawn drawn = Draw([&] { Call("draw_healthbar", {0, 0, 99, 9, 50, 0, 255, 65280, 0, 0, 0}); });
    // 32896 is 0x008080: red and green at 128 each, blue at 0.
    EXPECT_EQ(FirstColour(drawn), 32896u);
    EXPECT_EQ(drawn.Vertices(), 5u) << "neither back nor border";
    // At 0 only the back and its border.
    drawn = Draw([&] { Call("draw_healthbar", {0, 0, 99, 9, 0, 8421504, 255, 65280, 0, 1, 1}); });
    // 8421504 is 0x808080, the back colour passed in. With amount 0 there is no bar, so the first
    // vertex belongs to the back.
    EXPECT_EQ(FirstColour(drawn), 8421504u);
}

TEST_F(PrimitiveBuiltinsTest, TheClearIsOpaqueUnlessAnAlphaIsGiven) {
    Call("draw_clear", {0x405060});
    // Script colours keep red in the low byte, so 0x405060 reads back as red 0x60, green 0x50,
    // blue 0x40.
    EXPECT_EQ(PixelAt(5, 5), Rgba(0x60, 0x50, 0x40, 255));
    Call("draw_clear_alpha", {0x405060, 0});
    // Alpha 0 still writes the colour: the clear replaces the pixel and does not blend with it.
    EXPECT_EQ(PixelAt(5, 5), Rgba(0x60, 0x50, 0x40, 0));
    Call("draw_clear_alpha", {0xFF, 1});
    // Probes near the far corner of the 640 x 480 window, to show that the clear reaches beyond
    // the area around the origin.
    EXPECT_EQ(PixelAt(600, 470), Rgba(255, 0, 0, 255));
}

TEST_F(PrimitiveBuiltinsTest, TheCirclePrecisionIsSetAndReadBack) {
    struct Case {
        double asked, steps;
    };
    // Values are rounded down to a multiple of four and kept within 4 and 64: 33 gives 32, 65
    // gives 64, and -2 is raised to 4.
    for (const Case& c : {Case{33, 32}, Case{5, 4}, Case{65, 64}, Case{-2, 4}}) {
        Call("draw_set_circle_precision", {c.asked});
        EXPECT_EQ(Call("draw_get_circle_precision", {}), c.steps) << c.asked;
    }
    Call("draw_set_circle_precision", {24});
    Drawn drawn = Draw([&] { Call("draw_circle", {60, 60, 10, 0}); });
    // A filled circle is a list of one triangle per step: 24 steps x 3 vertices = 72.
    EXPECT_EQ(drawn.Vertices(), 72u);
}

TEST_F(PrimitiveBuiltinsTest, FreeFormPrimitivesBuiltVertexByVertex) {
    // A red triangle list of one triangle over a white vertex: the vertex colours are drawn.
    Drawn drawn = Draw([&] {
        // The vertices are collected between begin and end, and it is the end call that hands them
        // to the batch. The two spellings, colour and color, are mixed to cover both registered
        // names.
        Call("draw_primitive_begin", {ePrimType_TriangleList});
        Call("draw_vertex_colour", {10, 10, 255, 1});
        Call("draw_vertex_color", {100, 10, 255, 1});
        Call("draw_vertex_colour", {10, 100, 255, 1});
        Call("draw_primitive_end", {});
    });
    EXPECT_EQ(drawn.counts, std::vector<GLsizei>{3});
    // `Draw` set the colour 0x3080F0 beforehand, so 255 shows that the colour given with the
    // vertex wins over the current one.
    EXPECT_EQ(FirstColour(drawn), 255u);
    // The long side of the triangle is the line x + y = 110. (20, 20) lies inside it with a sum of
    // 40, (90, 90) outside with 180.
    EXPECT_EQ(PixelAt(20, 20), Rgba(255, 0, 0));
    EXPECT_EQ(PixelAt(90, 90), Rgba(0, 0, 0));
    // One vertex of a line strip is no primitive.
    drawn = Draw([&] {
        Call("draw_primitive_begin", {ePrimType_LineStrip});
        Call("draw_vertex", {10, 10});
        Call("draw_primitive_end", {});
    });
    EXPECT_TRUE(drawn.counts.empty());
    // A texture page by index, with coordinates as given.
    std::vector<uint32_t> pixels(16, Rgba(0, 255, 0));
    // The page index doubles as the texture argument of the builtin. The page is solid green, so
    // the colour drawn does not depend on the exact texel sampled.
    int32_t page = MakePage(pixels, 4, 4);
    drawn = Draw([&] {
        Call("draw_primitive_begin_texture", {ePrimType_TriangleStrip, static_cast<double>(page)});
        Call("draw_vertex_texture", {0, 0, 0, 0});
        Call("draw_vertex_texture_colour", {50, 0, 1, 0, 16777215, 1});
        Call("draw_vertex_texture", {0, 50, 0, 1});
        Call("draw_vertex_texture_color", {50, 50, 1, 1, 16777215, 1});
        Call("draw_primitive_end", {});
    });
    // Four vertices of a strip make two triangles and go out as a single draw call.
    EXPECT_EQ(drawn.counts, std::vector<GLsizei>{4});
    // draw_vertex_texture takes no colour of its own, so the current one tints the texture. White
    // leaves the green unchanged, where the colour set by `Draw` would not; hence this second
    // drawing is made outside `Draw`.
    ZVVQL_draw_set_colour(0xFFFFFF);
    Call("draw_primitive_begin_texture", {ePrimType_TriangleStrip, static_cast<double>(page)});
    Call("draw_vertex_texture", {0, 0, 0, 0});
    Call("draw_vertex_texture", {50, 0, 1, 0});
    Call("draw_vertex_texture", {0, 50, 0, 1});
    Call("draw_vertex_texture", {50, 50, 1, 1});
    Call("draw_primitive_end", {});
    EXPECT_EQ(PixelAt(25, 25), Rgba(0, 255, 0));
}

TEST_F(PrimitiveBuiltinsTest, UnknownPathsAndTexturesAreRefused) {
    // Compared word for word, so the message has to stay exactly as it is spelled here.
    EXPECT_EQ(ErrorOf("draw_path", {12345, 0, 0, 0}), "Trying to drawn non-existing path.");
    EXPECT_EQ(ErrorOf("draw_path", {-1, 0, 0, 1}), "Trying to drawn non-existing path.");
    std::string error = ErrorOf("draw_primitive_begin_texture", {ePrimType_TriangleList, 987654321});
    EXPECT_NE(error.find("Illegal texture supplied."), std::string::npos) << error;
    // A refused texture leaves none selected, so a later primitive cannot pick up the handle that
    // failed.
    EXPECT_EQ(g_Primitives.primTexture, -1);
}

TEST_F(PrimitiveBuiltinsTest, AnAppliedCameraPlacesTheShapesOfTheRoom) {
    // The room area (100, 50) to (420, 290) seen at twice the size on the 640 x 480 window.
    double camera = Call("camera_create_view", {100, 50, 320, 240});
    // -1 is a real numeric result of the builtin; -1000 would mean that it returned none.
    EXPECT_EQ(Call("camera_apply", {camera}), -1);
    ClearScreen(Rgba(0, 0, 0));
    ZVVQL_draw_set_colour(0xFFFFFF);
    // Corners are inclusive, so the rectangle covers room x 110 to 120 exclusive. In the window
    // that is (110 - 100) x 2 = 20 up to (120 - 100) x 2 = 40, so pixel 39 is the last one drawn.
    Call("draw_rectangle", {110, 60, 119, 69, 0});
    EXPECT_EQ(PixelAt(20, 20), Rgba(255, 255, 255)) << "room (110, 60) is window (20, 20)";
    EXPECT_EQ(PixelAt(39, 39), Rgba(255, 255, 255));
    // (41, 41) and (18, 18) lie just past the two opposite corners, which catches a wrong scale as
    // well as a wrong offset.
    EXPECT_EQ(PixelAt(41, 41), Rgba(0, 0, 0));
    EXPECT_EQ(PixelAt(18, 18), Rgba(0, 0, 0));
}

}  // namespace
