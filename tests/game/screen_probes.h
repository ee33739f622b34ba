// What the game's first screens show on the development data set, and where, as probes over a
// picture of the window: the start room's status text, and in the menu room the cursor sprite at
// the mouse (the cursor object itself stands parked outside the room while the mouse is in use). The places
// come from the running game (its instances, their sprites, the text and font the boot object draws with) and
// from how the runner presents the room in the window, so a picture from the X server and the renderer's own
// surface are held to the same places.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "game/game.h"
#include "runner/core/builtin_args.h"
#include "runner/core/run_globals.h"
#include "runner/draw/text_layout.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/platform/graphics_view.h"
#include "runner/render/window_views.h"
#include "runner/sprite/sprite_table.h"
#include "tests/support/play_harness.h"

namespace screen_probes {

constexpr int32_t kBlack = 0x000000;             // placeholders' number fields
constexpr int32_t kBackdrop = 0x707070;          // the rooms' colour, which no palette changes
constexpr int32_t kWhite = 0xFFFFFF;             // placeholder borders and digits, the boot text
constexpr int32_t kMouseX = 300, kMouseY = 200;  // where the menu test puts the mouse (window pixels)

// The colour (0xRRGGBB) at (x, y) of a picture of the window; -1 outside it.
using Picture = std::function<int32_t(int32_t x, int32_t y)>;

// A rectangle of window pixels, right and bottom excluded.
struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

// Where the window shows a point of the current room: the default camera puts the room on the
// whole application surface, which is shown in the letterbox rectangle of the window.
struct Presentation {
    float left = 0, top = 0, scaleX = 1, scaleY = 1;
    int32_t X(float roomX) const { return static_cast<int32_t>(std::floor(left + roomX * scaleX)); }
    int32_t Y(float roomY) const { return static_cast<int32_t>(std::floor(top + roomY * scaleY)); }
    Box RoomBox(float x, float y, float width, float height) const {
        return {X(x), Y(y), X(x + width), Y(y + height)};
    }
};

inline Presentation CurrentPresentation() {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    Get_FullScreenOffset(left, top, right, bottom);
    Presentation p;
    p.left = static_cast<float>(left);
    p.top = static_cast<float>(top);
    if (g_RunnerState.runRoom != nullptr && g_RunnerState.runRoom->m_width > 0 &&
        g_RunnerState.runRoom->m_height > 0) {
        p.scaleX = static_cast<float>(right - left) / static_cast<float>(g_RunnerState.runRoom->m_width);
        p.scaleY = static_cast<float>(bottom - top) / static_cast<float>(g_RunnerState.runRoom->m_height);
    }
    return p;
}

// The frame of a sprite drawn unscaled with its origin at (x, y), in the coordinates of (x, y).
inline Box SpriteBox(int32_t spriteIndex, float x, float y) {
    CSprite* sprite = Sprite_Data(spriteIndex);
    if (sprite == nullptr) return {};
    float left = x - static_cast<float>(sprite->m_xOrigin), top = y - static_cast<float>(sprite->m_yOrigin);
    auto l = static_cast<int32_t>(left), t = static_cast<int32_t>(top);
    return {l, t, l + sprite->m_width, t + sprite->m_height};
}

// What the menu room shows: the cursor sprite at the mouse (drawn over the whole window, in window
// pixels), and, in the given colour, nothing else; the cursor object stands parked outside the
// room (the mouse is in use).
struct MenuLayout {
    Box cursorSprite;
    int32_t windowWidth = 0, windowHeight = 0;
};

// The menu room as these probes read it, with only the cursor sprite drawn: the title menu and the
// run-state object's strip are hidden.
inline void HideMenuAndStrip(const PlayHarness& play) {
    for (int32_t object : {game_objects::omenu_front, game_objects::overload})
        for (CInstance* instance : play.Instances(object)) ZVVisible(instance) = false;
}

inline MenuLayout MenuLayoutNow(const PlayHarness& play, int32_t mouseX, int32_t mouseY) {
    MenuLayout layout;
    CInstance* cursor = play.Find(Object_Find("o_cursor"));
    EXPECT_NE(cursor, nullptr) << "the menu room places the cursor object";
    if (cursor != nullptr) {
        EXPECT_GE(cursor->i_x, static_cast<float>(g_RunnerState.runRoom->m_width))
            << "parked right of the room";
        EXPECT_GE(cursor->i_y, static_cast<float>(g_RunnerState.runRoom->m_height)) << "and below it";
    }
    EXPECT_GE(g_RunGlobals.cursorSprite, 0) << "the game sets a cursor sprite";
    layout.cursorSprite =
        SpriteBox(g_RunGlobals.cursorSprite, static_cast<float>(mouseX), static_cast<float>(mouseY));
    layout.windowWidth = g_GraphicsView.deviceWidth;
    layout.windowHeight = g_GraphicsView.deviceHeight;
    return layout;
}

// Where the start room's boot object writes its status after a step: from (4, 4) of the room (its
// Draw event), as wide and tall as the font it draws with measures the text.
inline Box BootTextBox(const PlayHarness& play) {
    CInstance* console = play.Find(game_objects::oGod_console);
    EXPECT_NE(console, nullptr);
    if (console == nullptr) return {};
    ZVRValue shown = play.Var(console, "shown");
    std::string text = ZVGetString(&shown, 0);
    int32_t font = GR_Text_Get_Font();
    GR_Text_Set_Font(2);
    int32_t width = GR_Text_Width(text.c_str(), -1, -1), height = GR_Text_Height(text.c_str(), -1, -1);
    GR_Text_Set_Font(font);
    EXPECT_GT(width, 0) << text;
    return CurrentPresentation().RoomBox(4, 4, static_cast<float>(width), static_cast<float>(height));
}

inline int32_t CountOtherThan(const Picture& picture, int32_t colour, const Box& box) {
    int32_t count = 0;
    for (int32_t y = box.top; y < box.bottom; ++y) {
        for (int32_t x = box.left; x < box.right; ++x) count += picture(x, y) != colour ? 1 : 0;
    }
    return count;
}

// The start room after its first step: the boot object's status line in white on the backdrop, inside
// the box its font measures and filling most of its width; one-bit glyphs; nothing else drawn.
inline void ExpectBootText(const Picture& picture, const Box& text, int32_t windowWidth,
                           int32_t windowHeight) {
    int32_t left = windowWidth, top = windowHeight, right = -1, bottom = -1, other = 0, outside = 0;
    for (int32_t y = 0; y < windowHeight; ++y) {
        for (int32_t x = 0; x < windowWidth; ++x) {
            int32_t colour = picture(x, y);
            if (colour == kBackdrop) continue;
            if (colour != kWhite) ++other;
            if (x < text.left || x >= text.right || y < text.top || y >= text.bottom) ++outside;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    EXPECT_EQ(other, 0) << "glyph edges are one bit: white or nothing";
    EXPECT_EQ(outside, 0) << "ink outside the text's box (" << text.left << ", " << text.top << ") to ("
                          << text.right << ", " << text.bottom << ")";
    ASSERT_GE(right, 0) << "no text drawn";
    EXPECT_LE(left - text.left, 2) << "the text starts at the box's left";
    EXPECT_LE(top - text.top, 4) << "and near its top";
    EXPECT_GE(right - left, text.Width() * 3 / 4) << "the ink spans the measured width";
}

// The menu room with the mouse in the window: the cursor sprite's placeholder frame, bordered in
// `ink` (white) with the sprite and frame numbers inside a `field` (black), where the layout puts
// it; the rooms' backdrop everywhere else. Through a palette ink and field are the palette's
// lightest and darkest colours.
inline void ExpectMenuSprites(const Picture& picture, const MenuLayout& layout, int32_t ink = kWhite,
                              int32_t field = kBlack) {
    const int32_t paper = kBackdrop;
    const Box& box = layout.cursorSprite;
    ASSERT_GT(box.Width(), 2) << "the cursor sprite's frame";
    ASSERT_GT(box.Height(), 2) << "the cursor sprite's frame";
    int32_t r = box.right - 1, b = box.bottom - 1;
    struct Probe {
        int32_t x, y, colour;
        const char* where;
    };
    const Probe probes[] = {
        {box.left, box.top, ink, "top left"},
        {r, box.top, ink, "top right"},
        {box.left, b, ink, "bottom left"},
        {r, b, ink, "bottom right"},
        {(box.left + r) / 2, b, ink, "bottom edge"},
        {r + 1, b + 1, paper, "below and right of it"},
        {r + 1, (box.top + b) / 2, paper, "right of it"},
        {box.left + 1, box.top + 1, field, "the number field's corner"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(picture(p.x, p.y), p.colour)
            << "the cursor sprite's frame, " << p.where << " (" << p.x << ", " << p.y << ")";
    }
    if (box.left > 0 && box.top > 0) {
        EXPECT_EQ(picture(box.left - 1, box.top - 1), paper) << "above and left of the frame";
    }
    // The digits of the sprite and frame numbers, in the dark field inside the border.
    EXPECT_GT(CountOtherThan(picture, field, {box.left + 1, box.top + 1, r, b}), 8);
    // Nothing else in the window.
    int32_t stray = 0;
    for (int32_t y = 0; y < layout.windowHeight; ++y) {
        for (int32_t x = 0; x < layout.windowWidth; ++x) {
            bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            if (!inside && picture(x, y) != paper) ++stray;
        }
    }
    EXPECT_EQ(stray, 0) << "pixels drawn outside the cursor sprite's frame";
    EXPECT_EQ(picture(layout.windowWidth - 1, layout.windowHeight - 1), paper) << "the far corner";
}

}  // namespace screen_probes
