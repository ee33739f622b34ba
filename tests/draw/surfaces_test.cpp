// Surfaces over the headless context: ids, the surface stack (its limit, a push of the surface
// already bound, resets that rebind only when needed), the extra target slots, resizing refused
// while a surface is stacked, freeing a bound surface, the application surface's protection and
// read-back of a rectangle partly outside a surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/core/run_globals.h"
#include "runner/core/variable_registry.h"
#include "runner/gamedata/game_header.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/graphics_display.h"
#include "runner/render/render_targets.h"
#include "runner/render/surface_table.h"
#include "runner/render/vertex_batch.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"

namespace {

// These tests drive the surface table directly and watch its ids, target stack and slots alongside
// the device state they control. A push saves the current targets and binds a surface to slot 0,
// and a reset puts the saved ones back; extra slots are bound without an entry of their own. Since
// all of this is global, teardown pops the stack, empties the extra slots and only then frees the
// surfaces, so that none is still bound when it goes. Script errors need the variable runtime,
// which setup starts first.
class SurfaceTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Code_Variable_Init(0, 0, 0);  // the loaded runtime: script errors are raised
    }
    void TearDown() override {
        while (g_Surfaces.stackSP > 0) ZVVQL_surface_reset_target();
        // Slots 1 to 3 may have been bound with no stack entry to undo them. Slot 0 is left out
        // because the resets above already restore it.
        for (int32_t slot = 1; slot < 4; ++slot) g_Surfaces.currentTargets[slot] = -1;
        // Forced, because a test may have made one of these the application surface. Ids a test
        // has already freed stay in the list and are passed again.
        for (int32_t id : m_made) GR_Surface_Free(id, true);
        Code_Variable_Free();
        RenderTest::TearDown();
    }
    int32_t Make(int32_t w, int32_t h) {
        int32_t id = GR_Surface_Create(w, h, -1);
        if (id >= 0) m_made.push_back(id);
        return id;
    }
    // Clears the current target to the colour (0xAABBGGRR).
    static void Fill(uint32_t colour) {
        // Pending batched geometry goes out first, so it cannot land on top of the cleared colour
        // afterwards.
        Graphics::Flush();
        Graphics::Clear(colour, 1.0f, 0, 1);
    }
    // Returns the rectangle row by row, one 32-bit word per pixel. The screenshot block belongs to
    // the caller, so it is copied and then released through MemoryManager. A null block becomes an
    // empty vector, which is how a missing surface shows.
    static std::vector<uint32_t> Read(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
        uint8_t* block = GR_Surface_Screenshot_Part(id, x, y, w, h);
        if (block == nullptr) return {};
        std::vector<uint32_t> words(static_cast<size_t>(w) * static_cast<size_t>(h));
        memcpy(words.data(), block, words.size() * 4);
        MemoryManager::Free(block);
        return words;
    }

    std::vector<int32_t> m_made;
    ScopedValue<int32_t> m_app{g_RunGlobals.applicationSurface, kNoApplicationSurface};
};

TEST_F(SurfaceTest, IdsOnlyMoveForwardAndFreedIdsAreNotHandedOutAgain) {
    int32_t a = Make(8, 8), b = Make(4, 2);
    ASSERT_GE(a, 0);
    // Ids are consecutive. Further down, the surface made after a is freed gets b + 1, not the gap
    // that a left, so a stale id held by a script cannot come to mean another surface.
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(GR_Surface_Get_Width(b), 4);
    EXPECT_EQ(GR_Surface_Get_Height(b), 2);
    GR_Surface_Free(a, false);
    EXPECT_FALSE(GR_Surface_Exists(a));
    // Lookups on a freed id answer -1 and raise no error.
    EXPECT_EQ(GR_Surface_Get_Width(a), -1);
    EXPECT_EQ(GR_Surface_Get_Texture(a), -1);
    EXPECT_EQ(Make(2, 2), b + 1);
    // Re-creating under an id that names no surface fails and makes nothing.
    EXPECT_EQ(GR_Surface_Create(2, 2, a), -1);
    EXPECT_FALSE(GR_Surface_Exists(a));
}

TEST_F(SurfaceTest, TheApplicationSurfaceIsFreedOnlyWhenForced) {
    int32_t id = Make(16, 8);
    g_RunGlobals.applicationSurface = id;
    // 100 by 50 differs from the real 16 by 8, so the width check shows which of the two is
    // reported.
    ScopedValue<int32_t> w(g_GameHeader.applicationWidth, 100), h(g_GameHeader.applicationHeight, 50);
    // Its size reads as the application size.
    EXPECT_EQ(GR_Surface_Get_Width(id), 100);
    GR_Surface_Free(id, false);
    EXPECT_TRUE(GR_Surface_Exists(id));
    GR_Surface_Free(id, true);
    EXPECT_FALSE(GR_Surface_Exists(id));
}

TEST_F(SurfaceTest, SettingTheBoundSurfaceAgainPushesWithoutRebindingAndItsResetPopsWithoutRestoring) {
    int32_t id = Make(8, 8);
    // Only the change from this starting depth is compared, so buffers already on the stack do not
    // matter.
    int32_t depth = countRenderBufferStack();
    ASSERT_TRUE(ZVVQL_surface_set_target(id));
    EXPECT_EQ(countRenderBufferStack(), depth + 1);
    EXPECT_EQ(g_DeviceState.viewPortW, 8);
    EXPECT_EQ(g_DeviceState.viewAreaW, 8.0f);
    ASSERT_TRUE(ZVVQL_surface_set_target(id));
    // The two counters part here: the surface stack has two entries, the render buffer stack only
    // one more than at the start. The first reset must therefore pop an entry without touching the
    // buffers, and the second restores them.
    EXPECT_EQ(g_Surfaces.stackSP, 2);
    EXPECT_EQ(countRenderBufferStack(), depth + 1);
    ASSERT_TRUE(ZVVQL_surface_reset_target());
    EXPECT_EQ(countRenderBufferStack(), depth + 1);
    EXPECT_EQ(ZVVQL_surface_get_target(), id);
    ASSERT_TRUE(ZVVQL_surface_reset_target());
    EXPECT_EQ(countRenderBufferStack(), depth);
    EXPECT_EQ(ZVVQL_surface_get_target(), -1);
    // The window's viewport and view area come back.
    EXPECT_EQ(g_DeviceState.viewPortW, kWidth);
    EXPECT_EQ(g_DeviceState.viewAreaW, static_cast<float>(kWidth));
    // With the stack empty, a further reset raises an error instead of taking the count below
    // zero.
    EXPECT_EQ(CaptureScriptError([] { ZVVQL_surface_reset_target(); }),
              "Unbalanced surface stack. you are trying to pop a surface that has not been set.");
}

TEST_F(SurfaceTest, TheStackHoldsSeventeenEntriesAndRefusesEverySlotBeyond) {
    int32_t a = Make(4, 4), b = Make(4, 4);
    // Alternating a and b makes every push a real change of target, not the cheaper repeat of the
    // bound surface.
    for (int32_t i = 0; i < kSurfaceStackDepth; ++i)
        ASSERT_TRUE(ZVVQL_surface_set_target(i % 2 == 0 ? a : b));
    EXPECT_EQ(g_Surfaces.stackSP, 17);
    const std::string full =
        "Surface stack is full - ensure surface_reset_target() is called for each surface_set_target().";
    EXPECT_EQ(CaptureScriptError([&] { ZVVQL_surface_set_target(b); }), full);
    // An extra slot takes no entry, yet it is refused as well while the stack is full.
    EXPECT_EQ(CaptureScriptError([&] { ZVVQL_surface_set_target_ext(2, b); }), full);
    EXPECT_EQ(g_Surfaces.stackSP, 17);
    // Exactly as many resets as accepted pushes bring back the window, so the refused calls left
    // nothing behind.
    for (int32_t i = 0; i < kSurfaceStackDepth; ++i) ASSERT_TRUE(ZVVQL_surface_reset_target());
    EXPECT_EQ(ZVVQL_surface_get_target(), -1);
}

TEST_F(SurfaceTest, ExtraSlotsBindWithoutAStackEntry) {
    int32_t a = Make(4, 4), b = Make(4, 4);
    ASSERT_TRUE(ZVVQL_surface_set_target(a));
    ASSERT_TRUE(ZVVQL_surface_set_target_ext(2, b));
    EXPECT_EQ(g_Surfaces.stackSP, 1);
    struct Case {
        int32_t slot, expected;
    };
    // Slot 0 is the target set through the stack. Slots 1 and 3 are valid but empty, while 4 and
    // -1 are out of range; all four read as -1.
    for (Case c : {Case{0, a}, Case{1, -1}, Case{2, b}, Case{3, -1}, Case{4, -1}, Case{-1, -1}})
        EXPECT_EQ(ZVVQL_surface_get_target_ext(c.slot), c.expected) << c.slot;
    // A slot out of range makes the call return false, whereas an unknown surface id raises a
    // script error.
    EXPECT_FALSE(ZVVQL_surface_set_target_ext(4, b));
    EXPECT_EQ(CaptureScriptError([] { ZVVQL_surface_set_target(987654); }),
              "Trying to set a surface target that does not exist.");
    // The reset sees slot 2 differ from what the push saved, so it rebinds, and slot 2 is clear.
    ASSERT_TRUE(ZVVQL_surface_reset_target());
    EXPECT_EQ(ZVVQL_surface_get_target_ext(2), -1);
}

TEST_F(SurfaceTest, ResizeIsRefusedWhileTheSurfaceIsStackedAnywhere) {
    int32_t a = Make(8, 8), b = Make(8, 8);
    ASSERT_TRUE(ZVVQL_surface_set_target(a));
    ASSERT_TRUE(ZVVQL_surface_set_target(b));
    // a is not a current target, but the entry pushed for b saved it.
    EXPECT_EQ(CaptureScriptError([&] { GR_Surface_Resize(a, 16, 4); }),
              "Surface in use via surface_set_target(). It can not be resized until it has been removed "
              "from the surface stack.");
    // The refusal comes before any change, so the old size still stands.
    EXPECT_EQ(GR_Surface_Get_Width(a), 8);
    // Two resets are needed: the first removes the entry that saved a, the second unbinds a
    // itself.
    ASSERT_TRUE(ZVVQL_surface_reset_target());
    ASSERT_TRUE(ZVVQL_surface_reset_target());
    ASSERT_TRUE(GR_Surface_Resize(a, 16, 4));
    EXPECT_EQ(GR_Surface_Get_Width(a), 16);
    EXPECT_EQ(GR_Surface_Get_Height(a), 4);
    int32_t w = 0, h = 0;
    Texture* texture = nullptr;
    // The size and texture come back through the reference arguments; the texture check shows that
    // the resized surface still has one.
    ASSERT_TRUE(GR_Surface_Describe(a, w, h, texture));
    EXPECT_NE(texture, nullptr);
}

TEST_F(SurfaceTest, FreeingABoundSurfacePopsTheStackOnceEvenWhenItIsInTwoSlots) {
    int32_t a = Make(4, 4), b = Make(4, 4);
    ASSERT_TRUE(ZVVQL_surface_set_target(a));
    ASSERT_TRUE(ZVVQL_surface_set_target(b));
    ASSERT_TRUE(ZVVQL_surface_set_target_ext(1, b));
    // b sits in slots 0 and 1 but was pushed once. A pop for each slot would take the stack from 2
    // to 0 and lose a; one pop leaves 1. The entry pushed for b saved slot 1 as empty, so that
    // slot is clear again too.
    GR_Surface_Free(b, false);
    EXPECT_EQ(g_Surfaces.stackSP, 1);
    EXPECT_EQ(ZVVQL_surface_get_target(), a);
    EXPECT_EQ(ZVVQL_surface_get_target_ext(1), -1);
    EXPECT_FALSE(GR_Surface_Exists(b));
}

TEST_F(SurfaceTest, DrawingGoesIntoTheSurfaceAndAPartlyOutsideReadIsZeroOutside) {
    int32_t id = Make(4, 4);
    ASSERT_TRUE(ZVVQL_surface_set_target(id));
    Fill(Rgba(10, 20, 30));
    ASSERT_TRUE(ZVVQL_surface_reset_target());
    // The window gets a different colour from the surface, so each probe tells which of them it
    // hit. Drawn at (10, 10), the 4x4 surface covers 10 to 13 on both axes: (11, 11) is inside,
    // (15, 15) is not.
    ClearScreen(Rgba(200, 0, 0));
    GR_Surface_DrawSimple(id, 10, 10);
    EXPECT_EQ(PixelAt(11, 11), Rgba(10, 20, 30));
    EXPECT_EQ(PixelAt(15, 15), Rgba(200, 0, 0));
    // Has to exist before the read, because the out-of-bounds message is printed during it.
    ConsoleCapture console;
    std::vector<uint32_t> part = Read(id, 2, -1, 4, 2);
    ASSERT_EQ(part.size(), 8u);
    // Row 0 is above the surface; of row 1 the columns 0 and 1 (surface x 2 and 3) are inside.
    EXPECT_EQ(part, (std::vector<uint32_t>{0, 0, 0, 0, Rgba(10, 20, 30), Rgba(10, 20, 30), 0, 0}));
    EXPECT_NE(console.console.text.find(
                  "Trying to grab data from outside surface bounds: x = 2, y = -1, w = 4, h = 2"),
              std::string::npos);
    EXPECT_EQ(Read(id, 0, 0, 4, 4), std::vector<uint32_t>(16, Rgba(10, 20, 30)));
    EXPECT_TRUE(Read(987654, 0, 0, 1, 1).empty());
}

TEST_F(SurfaceTest, FreeingAllEndsEverySurfaceAndTheApplicationSurface) {
    int32_t a = Make(4, 4);
    // Marked as the application surface to show that freeing everything ignores the protection an
    // unforced single free respects.
    g_RunGlobals.applicationSurface = a;
    int32_t b = Make(4, 4);
    ASSERT_TRUE(ZVVQL_surface_set_target(b));
    // Called with b still bound: the stack is emptied as well, and the application surface id goes
    // back to its "none" value.
    GR_Surface_FreeAll();
    EXPECT_FALSE(GR_Surface_Exists(a));
    EXPECT_FALSE(GR_Surface_Exists(b));
    EXPECT_EQ(g_Surfaces.stackSP, 0);
    EXPECT_EQ(g_RunGlobals.applicationSurface, kNoApplicationSurface);
    // These surfaces are already gone, so TearDown has nothing left to free.
    m_made.clear();
}

}  // namespace
