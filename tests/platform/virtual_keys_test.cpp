// Virtual keys: the hit test of the pressed pointer, the edges merged into the key and button
// arrays, every one of the 128 slots, and the rectangles drawn for the visible keys.
#include "runner/platform/virtual_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "runner/platform/input_state.h"
#include "runner/platform/view_input.h"
#include "tests/support/scoped_value.h"

namespace {

constexpr int32_t kKeyA = 65;

// The pointer, view, GUI and key state are globals, so they are reset both before and after each
// test; otherwise a button left pressed would reach the next one.
class VirtualKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_InputState = InputState{};
        View_Reset();
        g_GuiSpace = GuiSpace{};
        IO_Init();
    }
    void TearDown() override {
        IO_Quit();
        g_InputState = InputState{};
        View_Reset();
        g_GuiSpace = GuiSpace{};
    }
    // As virtual_key_add: the handle is the slot + 1.
    static SVirtualKey* Add(int32_t x, int32_t y, int32_t w, int32_t h, int32_t key) {
        // The whole slot is overwritten except for its index, which is read back from the slot
        // itself. The far edges are stored as x + w and y + h, next to the size.
        SVirtualKey* slot = AllocateVirtualKey();
        if (slot == nullptr) return nullptr;
        *slot = SVirtualKey{kVirtualKeyActive, slot->index, x, y, x + w, y + h, w, h, {0, 0}, key, 0};
        return slot;
    }
    // One step with the pointer pressed at (x, y), or released.
    static void Step(bool pressed, int32_t x = 0, int32_t y = 0) {
        View_SetMousePosition(x, y);
        // The button goes down or up only when its state changes, so repeated pressed steps are
        // one long press, and a new position during it is a drag.
        if (pressed && (g_ViewInput.mouseButtons & kMouseBitLeft) == 0) View_MouseDown(kMouseBitLeft);
        if (!pressed && (g_ViewInput.mouseButtons & kMouseBitLeft) != 0) View_MouseUp(kMouseBitLeft);
        // The mouse events are brought up to date before the step begins, so the flags a test
        // reads afterwards belong to the position and button given here.
        View_UpdateMouseEvents();
        IO_Start_Step();
    }
};

struct Flags {
    bool held, pressed, released;
    bool operator==(const Flags&) const = default;
};
// Lets a failed comparison print the three flags in the order held, pressed, released.
std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "{" << f.held << " " << f.pressed << " " << f.released << "}";
}
Flags KeyFlags(int32_t key) {
    return {IO_Key_Down(key), IO_Key_Pressed(key), IO_Key_Released(key)};
}

// The key starts at 10 and is 20 wide, so it covers 10 to 29; 30 is already outside on either
// axis.
TEST_F(VirtualKeysTest, HitTestEdgesAreExclusive) {
    Add(10, 10, 20, 20, kKeyA);
    const struct {
        int32_t x, y;
        bool hit;
    } points[] = {{10, 10, true}, {29, 29, true}, {30, 29, false}, {29, 30, false}, {9, 15, false}};
    for (const auto& p : points) {
        Step(true, p.x, p.y);
        EXPECT_EQ(IO_Key_Pressed(kKeyA), p.hit) << p.x << "," << p.y;
        // Releasing between the points makes each one a new press; a held pointer would give no
        // second pressed edge.
        Step(false);
    }
}

TEST_F(VirtualKeysTest, PressHoldAndRelease) {
    Add(0, 0, 50, 50, kKeyA);
    const struct {
        bool pressed;
        Flags flags;
    } steps[] = {
        {true, {false, true, false}},  // pressed only, not held on the first step
        {true, {true, false, false}},  // held from the second step on
        {true, {true, false, false}},   {false, {false, false, true}},  // released the step after
        {false, {false, false, false}},
    };
    int step = 0;
    for (const auto& s : steps) {
        Step(s.pressed, 25, 25);
        EXPECT_EQ(KeyFlags(kKeyA), s.flags) << "step " << step++;
    }
}

TEST_F(VirtualKeysTest, EverySlotDrivesItsKey) {
    // Fill all 128 slots, each on its own column; slots above 31 report hits too.
    for (int32_t i = 0; i < kVirtualKeySlots; ++i) ASSERT_NE(Add(i * 4, 0, 4, 4, 1 + i % 250), nullptr);
    EXPECT_EQ(AllocateVirtualKey(), nullptr) << "the table is full";
    // Slot i covers x from 4i to 4i + 3, so slot 127 is pressed at 509. The codes 1 to 128 are all
    // different, so a hit cannot be mistaken for another slot's. 31 and 32 lie on either side of a
    // 32-bit word's end.
    for (int32_t slot : {0, 31, 32, 100, 127}) {
        Step(true, slot * 4 + 1, 1);
        EXPECT_TRUE(IO_Key_Pressed(1 + slot % 250)) << "slot " << slot;
        Step(false);
        EXPECT_TRUE(IO_Key_Released(1 + slot % 250)) << "slot " << slot;
    }
}

TEST_F(VirtualKeysTest, OverlappingHiddenDeletedAndInactiveKeys) {
    SVirtualKey* a = Add(0, 0, 40, 40, 65);
    // Covers 20 to 59 on both axes and the first key 0 to 39, so (30, 30) lies in both.
    SVirtualKey* b = Add(20, 20, 40, 40, 66);
    SVirtualKey* shown = Add(100, 100, 10, 10, 67);
    shown->flags = kVirtualKeyVisible;  // visible but not active: drawn, never hit
    Step(true, 30, 30);
    EXPECT_TRUE(IO_Key_Pressed(65)) << "both overlapping keys are hit";
    EXPECT_TRUE(IO_Key_Pressed(66));
    // The button stays down while the pointer moves away, and leaving a key's area releases it
    // like letting go.
    Step(true, 105, 105);
    EXPECT_FALSE(IO_Key_Pressed(67));
    EXPECT_TRUE(IO_Key_Released(65));
    // Presses both keys again, so the second one is deleted while it is held.
    Step(true, 30, 30);
    FreeVirtualKey(b);
    Step(true, 30, 30);
    EXPECT_FALSE(IO_Key_Released(66)) << "a deleted key reports no release";
    EXPECT_TRUE(IO_Key_Down(65)) << "a hidden (not visible) key still reacts";
    (void)a;
}

TEST_F(VirtualKeysTest, AKeyOfCodeZeroDrivesItsMouseButton) {
    SVirtualKey* key = Add(0, 0, 10, 10, 0);
    key->button = 2;
    SVirtualKey* none = Add(20, 0, 10, 10, 0);
    none->button = 9;  // outside 1 to 5: drives nothing
    Step(true, 5, 5);
    EXPECT_TRUE(IO_Button_Pressed(2, 0));
    // The pointer is still pressed, but on the key without a valid button, so button 2 sees a
    // release.
    Step(true, 25, 5);
    EXPECT_TRUE(IO_Button_Released(2, 0));
}

TEST_F(VirtualKeysTest, TheGuiTransformMapsThePointer) {
    Add(10, 10, 10, 10, kKeyA);
    // Elements 0 and 5 scale x and y, so the pointer's position is halved before the hit test. The
    // key covers 10 to 19 in GUI units.
    ScopedValue<float> scaleX(g_GuiSpace.screenToGUI.m[0], 0.5f);
    ScopedValue<float> scaleY(g_GuiSpace.screenToGUI.m[5], 0.5f);
    Step(true, 30, 30);  // GUI (15, 15)
    EXPECT_TRUE(IO_Key_Pressed(kKeyA));
    Step(false);
    Step(true, 15, 15);  // GUI (7, 7)
    EXPECT_FALSE(IO_Key_Pressed(kKeyA));
}

TEST_F(VirtualKeysTest, DeleteAllAndFreeByIndex) {
    for (int i = 0; i < 3; ++i) Add(0, 0, 1, 1, 65);
    FreeVirtualKey(1);
    // Slots from 3 up are free as well, so this shows that the lowest free slot is taken.
    EXPECT_EQ(AllocateVirtualKey(), &g_VirtualKeys.keys[1]);
    // Indices just outside the table, -1 and 128, have to be ignored.
    FreeVirtualKey(-1);
    FreeVirtualKey(kVirtualKeySlots);
    DeleteAllVirtualKeys();
    EXPECT_EQ(AllocateVirtualKey(), &g_VirtualKeys.keys[0]);
}

TEST_F(VirtualKeysTest, VisibleKeysBecomeTwoWhiteTrianglesEach) {
    SVirtualKey* key = Add(10, 20, 30, 40, kKeyA);
    key->flags |= kVirtualKeyVisible;
    Add(0, 0, 5, 5, kKeyA);  // not visible: not drawn
    VirtualKeyVertex vertices[12];
    // GUI 200 x 100 on a 400 x 300 device with a letterbox of (0, 50).
    g_GuiSpace.width = 200;
    g_GuiSpace.height = 100;
    // The letterbox takes 50 above and below, so 200 of the 300 rows are left for 100 GUI units,
    // and 400 columns for 200: a scale of 2 both ways. The key's left edge 10 becomes 20, and its
    // top 20 becomes 50 + 40 = 90.
    int32_t count = VirtualKeys_BuildVertices(vertices, 12, 400, 300, 0, 50);
    ASSERT_EQ(count, 6);
    const float expected[6][2] = {{20, 90}, {80, 90}, {80, 170}, {80, 170}, {20, 170}, {20, 90}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(vertices[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(vertices[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(vertices[i].z, 0.5f);
        EXPECT_EQ(vertices[i].colour, 0xFFFFFFFFu);
    }
    EXPECT_EQ(sizeof(VirtualKeyVertex), 24u);
    g_GuiSpace.width = g_GuiSpace.height = -1;  // unset: the device size
    count = VirtualKeys_BuildVertices(vertices, 12, 400, 300, 0, 0);
    // At a scale of 1 the second vertex is the right edge itself, 10 + 30.
    EXPECT_FLOAT_EQ(vertices[1].x, 40.0f);
}

// Global because the hook that fills it is a lambda without captures. It takes one entry, the
// vertex count, for each draw call.
std::vector<int32_t> g_drawn;

TEST_F(VirtualKeysTest, RenderDrawsNothingWithoutAVisibleKey) {
    ScopedValue<VirtualKeyRenderHooks> hooks(g_VirtualKeyRenderHooks);
    g_VirtualKeyRenderHooks.drawTriangles = [](const VirtualKeyVertex*, int32_t count) {
        g_drawn.push_back(count);
    };
    g_VirtualKeyRenderHooks.surfaceLayout = [](int32_t* w, int32_t* h, int32_t* x, int32_t* y) {
        *w = 640;
        *h = 480;
        *x = *y = 0;
    };
    g_drawn.clear();
    Add(0, 0, 10, 10, kKeyA);
    IO_Render();
    EXPECT_TRUE(g_drawn.empty());
    // The only key added took slot 0, as the table was empty.
    g_VirtualKeys.keys[0].flags |= kVirtualKeyVisible;
    IO_Render();
    EXPECT_EQ(g_drawn, (std::vector<int32_t>{6}));
}

}  // namespace
