// What the game's first screens show on the development data set, and where, as probes over a
// picture of the window: the start room's text in its top-left corner, and in the menu room the
// cursor object's placeholder sprite at the room's origin and the cursor sprite at the mouse.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace screen_probes {

constexpr int32_t kBlack = 0x000000;  // the rooms' colour
constexpr int32_t kWhite = 0xFFFFFF;  // placeholder borders and digits, the boot text
constexpr int32_t kRoomWidth = 668;
constexpr int32_t kRoomHeight = 356;
constexpr int32_t kMouseX = 300, kMouseY = 200;  // where the menu test puts the mouse
constexpr int32_t kCursorSprite = 16;            // sprite 135: 16 x 16, origin at its top left

// The colour (0xRRGGBB) at (x, y) of a picture of the room; -1 outside it.
using Picture = std::function<int32_t(int32_t x, int32_t y)>;

inline int32_t CountOtherThan(const Picture& picture, int32_t colour, int32_t x0, int32_t y0, int32_t x1,
                              int32_t y1) {
    int32_t count = 0;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) count += picture(x, y) != colour ? 1 : 0;
    }
    return count;
}

// The start room after its first step: the boot object's status line, white on black from
// (4, 4), and nothing else.
inline void ExpectBootText(const Picture& picture) {
    int32_t left = kRoomWidth, top = kRoomHeight, right = -1, bottom = -1, other = 0;
    for (int32_t y = 0; y < 60; ++y) {
        for (int32_t x = 0; x < 240; ++x) {
            int32_t colour = picture(x, y);
            if (colour == kBlack) continue;
            if (colour != kWhite) ++other;  // glyph edges are one bit: white or nothing
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_EQ(other, 0);
    EXPECT_GE(left, 4) << "the text starts at x 4";
    EXPECT_LT(left, 8);
    EXPECT_GE(top, 4) << "and at y 4";
    EXPECT_LT(top, 10);
    EXPECT_GT(right - left, 40) << "\"Logging in...\" in a font of 10 pixels";
    EXPECT_LT(bottom - top, 40) << "at most two lines";
    EXPECT_EQ(CountOtherThan(picture, kBlack, 0, 60, kRoomWidth, kRoomHeight), 0) << "the rest is the room";
    EXPECT_EQ(CountOtherThan(picture, kBlack, 240, 0, kRoomWidth, 60), 0);
}

// The menu room with the mouse at (kMouseX, kMouseY): two 16 x 16 placeholder frames of sprite
// 135, white-bordered, one at the origin (the cursor object), one at the mouse (the cursor
// sprite); black around them.
inline void ExpectMenuSprites(const Picture& picture) {
    struct Probe {
        int32_t x, y, colour;
        const char* what;
    };
    constexpr int32_t s = kCursorSprite - 1;
    const Probe probes[] = {
        {0, 0, kWhite, "the cursor object's frame: top left"},
        {s, 0, kWhite, "top right"},
        {0, s, kWhite, "bottom left"},
        {s, s, kWhite, "bottom right"},
        {s + 1, s + 1, kBlack, "outside it"},
        {kMouseX, kMouseY, kWhite, "the cursor sprite's frame at the mouse: top left"},
        {kMouseX + s, kMouseY + s, kWhite, "its bottom right"},
        {kMouseX + s / 2, kMouseY + s, kWhite, "its bottom edge"},
        {kMouseX - 1, kMouseY - 1, kBlack, "above and left of it"},
        {kMouseX + s + 1, kMouseY + s / 2, kBlack, "right of it"},
        {kRoomWidth - 1, kRoomHeight - 1, kBlack, "the far corner"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(picture(p.x, p.y), p.colour) << p.what << " (" << p.x << ", " << p.y << ")";
    // The digits "135" and "0" of the frame, white in the black field inside the border.
    EXPECT_GT(CountOtherThan(picture, kBlack, kMouseX + 1, kMouseY + 1, kMouseX + s, kMouseY + s), 8);
    // Nothing else in the room.
    EXPECT_EQ(CountOtherThan(picture, kBlack, 0, kCursorSprite, kMouseX, kRoomHeight), 0);
    EXPECT_EQ(CountOtherThan(picture, kBlack, kMouseX + kCursorSprite, 0, kRoomWidth, kRoomHeight), 0);
}

}  // namespace screen_probes
