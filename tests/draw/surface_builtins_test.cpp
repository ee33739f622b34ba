// The surface builtins through the builtin table, on the offscreen context: their refusals, the
// pending application-surface size, pixel reads and copies probed on the surfaces, and the
// clipping of a window capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runner/builtins/graphic_builtins.h"
#include "runner/builtins/surface_builtins.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/run_globals.h"
#include "runner/core/variable_registry.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/room.h"
#include "runner/render/gl_states.h"
#include "runner/render/graphics_display.h"
#include "runner/render/surface_table.h"
#include "runner/render/vertex_batch.h"
#include "tests/support/file_areas.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

// These tests call the surface builtins by script name, as compiled script would, and check both
// what they return and the state they leave. Code_Function_Find turns a name into a table index,
// Call or ErrorOf runs that entry, and Fill and surface_getpixel write and probe the pixels. Setup
// has to fill the function table before any lookup. The tests share the runner's global surface
// stack, target slots and application-surface fields, so teardown unwinds the stack before it
// frees what Make recorded.
class SurfaceBuiltinsTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Code_Variable_Init(0, 0, 0);
        FINALIZE_Code_Function();
        // Registration comes last, after the function table has been finalized, because every name
        // passed to Code_Function_Find must be in the table by the time a test body runs.
        InitGraphicFunctions();
    }
    void TearDown() override {
        while (g_Surfaces.stackSP > 0) ZVVQL_surface_reset_target();
        // Runs only once the stack is empty, since a bound surface resists freeing. The force flag
        // matters too: an unforced free leaves the application surface alive, and one test makes a
        // recorded surface exactly that.
        for (int32_t id : m_made) GR_Surface_Free(id, true);
        FINALIZE_Code_Function();
        Code_Variable_Free();
        RenderTest::TearDown();
    }
    // Passing -1 asks for a fresh id. A failed creation returns a negative id and is not recorded,
    // so teardown frees only real ids.
    int32_t Make(int32_t w, int32_t h) {
        int32_t id = GR_Surface_Create(w, h, -1);
        if (id >= 0) m_made.push_back(id);
        return id;
    }
    // Calls a builtin with numeric arguments; the result's number, or -1000 when it is not one.
    static double Call(const char* name, std::vector<double> arguments) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
        // The failed expectation above does not stop the function, so this return keeps a negative
        // index away from the table.
        if (id < 0) return -1;
        std::vector<RValue> args;
        for (double a : arguments) {
            RValue v{};
            v.val = a;
            v.kind = VALUE_NUMBER;
            args.push_back(v);
        }
        RValue result{};
        // Starting as undefined means a builtin that writes no number comes back as -1000, a value
        // no expectation here uses, instead of passing as 0.
        result.kind = VALUE_UNDEFINED;
        g_BuiltinRegistry.function = &g_BuiltinRegistry.the_functions[id];
        g_BuiltinRegistry.the_functions[id].f_routine(result, nullptr, nullptr, static_cast<int>(args.size()),
                                                      args.data());
        return result.Kind() == VALUE_NUMBER ? result.val : -1000;
    }
    // The builtin's number is discarded here, so a test that needs both the message and the number
    // calls the builtin twice. A call that raises nothing gives "<no error>".
    static std::string ErrorOf(const char* name, std::vector<double> arguments) {
        return CaptureScriptError([&] { Call(name, arguments); });
    }
    // Fills the surface with the colour (0xAABBGGRR).
    static void Fill(int32_t id, uint32_t colour) {
        ZVVQL_surface_set_target(id);
        // The flush comes before the clear so that geometry still waiting in the batch is not
        // drawn over the fresh colour later. Set and reset are paired, so the stack ends as deep
        // as it began.
        Graphics::Flush();
        Graphics::Clear(colour, 1.0f, 0, 1);
        ZVVQL_surface_reset_target();
    }

    std::vector<int32_t> m_made;
    // With no application surface, a resize is carried out at once and an unforced free works. A
    // test that wants the special handling assigns an id itself.
    ScopedValue<int32_t> m_app{g_RunGlobals.applicationSurface, kNoApplicationSurface};
    // The pending size starts as false, 0 and 0, so whatever a test finds in these fields was put
    // there by its own resize.
    ScopedValue<bool> m_newSize{g_RunGlobals.newApplicationSize, false};
    ScopedValue<int32_t> m_newW{g_RunGlobals.newApplicationWidth, 0},
        m_newH{g_RunGlobals.newApplicationHeight, 0};
};

TEST_F(SurfaceBuiltinsTest, RefusalsRaiseTheirMessages) {
    int32_t id = Make(8, 8);
    ASSERT_GE(id, 0);
    const std::string kNone = "Trying to use non-existing surface.";
    struct Case {
        const char* name;
        std::vector<double> args;
        std::string message;
    };
    // Ids are handed out in ascending order and only one surface is made here, so id + 100 names
    // nothing. The limits are tested just past the edge: 8193 is refused, while the next test has
    // 8192 accepted. The two surface_copy rows swap the bad id between destination and source, as
    // each is checked separately.
    const std::vector<Case> cases = {
        {"surface_create",
         {0, 10},
         "Can't create a surface with either a width or height with a value less than or equal to zero"},
        {"surface_create",
         {10, -1},
         "Can't create a surface with either a width or height with a value less than or equal to zero"},
        {"surface_create_ext", {1, 1, 0}, "surface_create_ext() not supported"},
        {"surface_resize", {static_cast<double>(id), 8193, 10}, "Invalid surface dimensions"},
        {"surface_resize", {static_cast<double>(id), 10, 0}, "Invalid surface dimensions"},
        {"surface_resize", {static_cast<double>(id + 100), 10, 10}, "Surface does not exist"},
        {"draw_surface", {static_cast<double>(id + 100), 0, 0}, kNone},
        {"draw_surface_part", {static_cast<double>(id + 100), 0, 0, 1, 1, 0, 0}, kNone},
        {"surface_getpixel", {static_cast<double>(id + 100), 0, 0}, kNone},
        {"surface_copy", {static_cast<double>(id + 100), 0, 0, static_cast<double>(id)}, kNone},
        {"surface_copy", {static_cast<double>(id), 0, 0, static_cast<double>(id + 100)}, kNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.name, c.args), c.message) << c.name;
    }
    // A bound surface cannot be freed and stays.
    ZVVQL_surface_set_target(id);
    EXPECT_EQ(
        ErrorOf("surface_free", {static_cast<double>(id)}),
        "Surface in use via surface_set_target(). It can not be freed until it has been removed from the "
        "surface stack.");
    ZVVQL_surface_reset_target();
    EXPECT_EQ(Call("surface_exists", {static_cast<double>(id)}), 1);
    // Below 0 nothing happens, and outside a room the tiled draws check nothing.
    ScopedValue<CRoom*> room(g_RunnerState.runRoom, nullptr);
    EXPECT_EQ(ErrorOf("surface_free", {-1}), "<no error>");
    EXPECT_EQ(ErrorOf("draw_surface_tiled", {static_cast<double>(id + 100), 0, 0}), "<no error>");
}

TEST_F(SurfaceBuiltinsTest, TheApplicationSurfaceTakesItsNewSizeLater) {
    // The width of the application surface is read from the game header, not from its texture, so
    // the header has to say 16 for the "not yet" check below to mean anything.
    ScopedValue<int32_t> width(g_GameHeader.applicationWidth, 16);
    g_RunGlobals.applicationSurface = Make(16, 16);
    ASSERT_GE(g_RunGlobals.applicationSurface, 0);
    // For this surface the builtin returns 1 but only stores the request: the flag and both new
    // dimensions change, the current size does not.
    EXPECT_EQ(Call("surface_resize", {static_cast<double>(g_RunGlobals.applicationSurface), 8192, 100}), 1);
    EXPECT_TRUE(g_RunGlobals.newApplicationSize);
    EXPECT_EQ(g_RunGlobals.newApplicationWidth, 8192);
    EXPECT_EQ(g_RunGlobals.newApplicationHeight, 100);
    EXPECT_EQ(Call("surface_get_width", {static_cast<double>(g_RunGlobals.applicationSurface)}), 16)
        << "not yet";
    // No error is raised and nothing is freed; the surface goes away in TearDown, which forces the
    // free.
    Call("surface_free", {static_cast<double>(g_RunGlobals.applicationSurface)});
    EXPECT_EQ(Call("surface_exists", {static_cast<double>(g_RunGlobals.applicationSurface)}), 1);
}

TEST_F(SurfaceBuiltinsTest, PixelsTargetsAndCopies) {
    int32_t source = Make(4, 4), destination = Make(8, 8);
    ASSERT_GE(source, 0);
    ASSERT_GE(destination, 0);
    Fill(source, 0xFF0000FF);       // opaque red
    Fill(destination, 0xFF00FF00);  // opaque green
    auto s = static_cast<double>(source), d = static_cast<double>(destination);
    EXPECT_EQ(ErrorOf("surface_getpixel", {s, 1, 1}), "<no error>");
    // The plain read drops alpha and has red in the low byte, so 0xFF0000FF gives 0x0000FF, or
    // 255. The _ext read keeps the whole word, 4278190335.
    EXPECT_EQ(Call("surface_getpixel", {s, 1, 1}), 255);
    EXPECT_EQ(Call("surface_getpixel_ext", {s, 1, 1}), 4278190335.0);

    // Copying 4x4 pixels to (2, 3) covers columns 2 to 5 and rows 3 to 6. That makes (5, 6) the
    // last pixel written, and (6, 7) lies one step beyond it on both axes.
    EXPECT_EQ(ErrorOf("surface_copy", {d, 2, 3, s}), "<no error>");
    EXPECT_EQ(Call("surface_getpixel", {d, 2, 3}), 255) << "copied";
    EXPECT_EQ(Call("surface_getpixel", {d, 5, 6}), 255) << "the source's far corner";
    EXPECT_EQ(Call("surface_getpixel", {d, 6, 7}), 0x00FF00) << "outside the copy";
    EXPECT_EQ(Call("surface_get_target", {}), -1) << "the copy pops its target";

    Fill(source, 0xFFFF0000);  // opaque blue
    // Takes the single pixel at (1, 1) of the source and puts it at (0, 0). The neighbour at (1,
    // 0) is still green because the earlier copy started at column 2.
    Call("surface_copy_part", {d, 0, 0, s, 1, 1, 1, 1});
    EXPECT_EQ(Call("surface_getpixel", {d, 0, 0}), 0xFF0000);
    EXPECT_EQ(Call("surface_getpixel", {d, 1, 0}), 0x00FF00);

    EXPECT_EQ(Call("surface_set_target_ext", {1, d}), 1);
    EXPECT_EQ(Call("surface_get_target_ext", {1}), d);
    // Slots run from 0 to 3, so 4 is out of range and reads as -1, the same as an empty slot.
    EXPECT_EQ(Call("surface_get_target_ext", {4}), -1);
    // Binding an extra slot pushes no stack entry, and TearDown here only pops the stack, so the
    // slot is emptied by hand before its surface is freed.
    g_Surfaces.currentTargets[1] = -1;
    EXPECT_EQ(Call("surface_set_target", {d}), 1);
    EXPECT_EQ(Call("surface_get_target", {}), d);
    EXPECT_EQ(Call("surface_reset_target", {}), 1);

    // Given no new value, this only holds the flag's current state before the builtin changes it.
    // The sense is inverted: disabling with 1 makes createDepthBuffers false.
    ScopedValue<bool> depth(g_Surfaces.createDepthBuffers);
    Call("surface_depth_disable", {1});
    EXPECT_EQ(Call("surface_get_depth_disable", {}), 1);
    EXPECT_FALSE(g_Surfaces.createDepthBuffers);
}

TEST_F(SurfaceBuiltinsTest, AWindowCaptureIsClippedToTheWindow) {
    struct Case {
        int32_t x, y, w, h;
        int32_t ex, ey, ew, eh;
    };
    // The right edge stays put when x is moved to 0: -10 + 50 leaves 40 columns, and -100 + 50
    // leaves -50. The negative width is not raised to 0, so code using the result must treat a
    // width below 1 as empty.
    const Case cases[] = {
        {-10, 0, 50, 20, 0, 0, 40, 20},          // 40 columns from column 0
        {600, 470, 100, 100, 600, 470, 40, 10},  // stops at the window's edges
        {-100, 0, 50, 10, 0, 0, -50, 10},        // nothing left: not captured
    };
    for (const Case& c : cases) {
        // ClipScreenRect changes its first four arguments in place, so it gets copies and the
        // table row stays intact.
        int32_t x = c.x, y = c.y, w = c.w, h = c.h;
        ClipScreenRect(x, y, w, h, 640, 480);
        EXPECT_EQ(std::vector<int32_t>({x, y, w, h}), std::vector<int32_t>({c.ex, c.ey, c.ew, c.eh})) << c.x;
    }
    uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Two pixels in one row: only the fourth byte of each, at index 3 and 7, becomes 255, and the
    // colour bytes stay.
    SetImageALPHA(pixels, 2, 1);
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 8), (std::vector<uint8_t>{1, 2, 3, 255, 5, 6, 7, 255}));
    // A width of 0 gives no pixel to touch; the call just has to return.
    SetImageALPHA(pixels, 0, 1);
}

// screen_save and screen_save_part write a PNG of the window's pixels at the size asked for
// (clipped to the window); a capture that was not read used to leave no file at all.
TEST_F(SurfaceBuiltinsTest, ScreenCapturesWriteTheirFiles) {
    struct Case {
        const char* builtin;
        std::vector<double> rectangle;
        uint32_t width, height;
    };
    // The 620 row asks for 50 columns but expects 20, what is left up to column 640. An empty
    // rectangle belongs to screen_save, which takes the whole window.
    const Case cases[] = {
        {"screen_save_part", {10, 20, 30, 40}, 30, 40},
        {"screen_save_part", {620, 0, 50, 8}, 20, 8},
        {"screen_save", {}, kWidth, kHeight},
    };
    // The captures land in the save area, under the name the script gives.
    FileAreas areas;
    for (const Case& c : cases) {
        std::string file = areas.save + "/shots/shot.png";
        // Every row writes the same name, so the old file is removed first; otherwise a capture
        // that wrote nothing could pass on the previous row's image.
        std::filesystem::remove(file);
        int32_t id = -1;
        ASSERT_TRUE(Code_Function_Find(c.builtin, &id)) << c.builtin;
        // The file name is a string argument, which Call cannot pass, so the lookup and the call
        // are spelled out here.
        std::vector<ZVRValue> args = {test_values::Str("shots/shot.png")};
        for (double value : c.rectangle) args.push_back(test_values::Num(value));
        RValue result{};
        result.kind = VALUE_UNDEFINED;
        g_BuiltinRegistry.the_functions[id].f_routine(result, nullptr, nullptr, static_cast<int>(args.size()),
                                                      args.data());
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator stop this line from being parsed as a
        // function declaration. A missing file gives an empty vector.
        std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A PNG starts with an 8-byte signature and the 8-byte length and type of its header
        // chunk, then width at 16 and height at 20. Those end at byte 24, so a shorter file must
        // stop the test before Big indexes it.
        ASSERT_GE(png.size(), 24u) << c.builtin << ": no file";
        // PNG stores integers with the high byte first: 00 00 00 1E reads as 30.
        auto Big = [&](size_t at) {
            return uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 | uint32_t{png[at + 2]} << 8 |
                   png[at + 3];
        };
        EXPECT_EQ(Big(16), c.width) << c.builtin;
        EXPECT_EQ(Big(20), c.height) << c.builtin;
    }
}

}  // namespace
