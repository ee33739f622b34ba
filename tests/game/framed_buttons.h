// Test support: whether a button shows its face where it takes presses. On the development data a
// button's face (data/devdata/button_faces.tsv) is a light line just outside the rectangle in
// which the screen takes the button's presses and a dark line just inside it; a picture of the
// window shows both all the way round (the corners aside).
#pragma once

#include <cstdint>

#include "tests/game/run_fixture.h"

namespace framed_buttons {

// The brightness of the pixel that shows room position (x, y): 0 to 765; -1 off the picture.
inline int32_t Light(const PlayHarness::Picture& picture, int32_t x, int32_t y) {
    auto [wx, wy] = PlayHarness::WindowPositionInRoom(x, y);
    const int32_t rgb = picture.Pixel(wx, wy);
    return rgb < 0 ? -1 : ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF);
}

// The pixels of the two lines round `button` that do not show as a face: of the outer line those
// that are not light, of the inner line those that are not dark; the bottom lines only `withBottom`
// (a button whose own label the screen draws across them).
inline int Unframed(const PlayHarness::Picture& picture, const RunPlayer::Rect& button,
                    bool withBottom = true) {
    const auto left = static_cast<int32_t>(button.left), top = static_cast<int32_t>(button.top);
    const auto right = static_cast<int32_t>(button.right), bottom = static_cast<int32_t>(button.bottom);
    int missing = 0;
    auto line = [&](int32_t x, int32_t y, int32_t insideX, int32_t insideY) {
        missing += Light(picture, x, y) > 3 * 160 ? 0 : 1;
        missing += Light(picture, insideX, insideY) < 3 * 96 ? 0 : 1;
    };
    for (int32_t x = left + 2; x < right - 1; ++x) {
        line(x, top, x, top + 1);
        if (withBottom) line(x, bottom, x, bottom - 1);
    }
    for (int32_t y = top + 2; y < bottom - 1; ++y) {
        line(left, y, left + 1, y);
        line(right, y, right - 1, y);
    }
    return missing;
}

// The pixels of a label's own line of `letters` letters from room position (left, top) that do
// not show the label whole: the line is 7 pixels high and 4 pixels a letter (and one) wide, dark
// but for the letters' 3 x 5 cells one pixel in from its edge; a cell's pixels are dark or light,
// and a cell with no light pixel counts as one.
inline int LabelUnshown(const PlayHarness::Picture& picture, int32_t left, int32_t top, int letters) {
    int missing = 0;
    for (int32_t y = top; y < top + 7; ++y)
        for (int32_t x = left; x <= left + 4 * letters; ++x) {
            const bool cell = y > top && y < top + 6 && (x - left) % 4 != 0;
            const int32_t light = Light(picture, x, y);
            missing += light < 3 * 96 || (cell && light > 3 * 160) ? 0 : 1;
        }
    for (int letter = 0; letter < letters; ++letter) {
        bool lit = false;
        for (int32_t y = top + 1; y < top + 6; ++y)
            for (int32_t x = left + 1 + 4 * letter; x < left + 4 + 4 * letter; ++x)
                lit = lit || Light(picture, x, y) > 3 * 160;
        missing += lit ? 0 : 1;
    }
    return missing;
}

}  // namespace framed_buttons
