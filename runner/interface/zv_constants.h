// The script language's named colours and text alignments, as game code writes them:
//
//     CALL(text_init, 2, c_black, fa_center, fa_top);    // text_init(2, c_black, fa_center, fa_top)
//     ZVVQL_draw_set_colour(c_white);
//
// A colour is the drawing builtins' 24-bit number, red in the low byte, blue in the high one
// (make_colour_rgb(r, g, b) = r + g * 256 + b * 65536). An alignment is the number
// draw_set_halign and draw_set_valign take: 0 left or top, 1 centre or middle, 2 right or bottom.
#pragma once

#include <cstdint>

// Colours.
constexpr int32_t c_aqua = 16776960;
constexpr int32_t c_black = 0;
constexpr int32_t c_blue = 16711680;
constexpr int32_t c_dkgray = 4210752;
constexpr int32_t c_dkgrey = 4210752;  // c_dkgray
constexpr int32_t c_fuchsia = 16711935;
constexpr int32_t c_gray = 8421504;
constexpr int32_t c_grey = 8421504;  // c_gray
constexpr int32_t c_green = 32768;
constexpr int32_t c_lime = 65280;
constexpr int32_t c_ltgray = 12632256;
constexpr int32_t c_ltgrey = 12632256;  // c_ltgray
constexpr int32_t c_maroon = 128;
constexpr int32_t c_navy = 8388608;
constexpr int32_t c_olive = 32896;
constexpr int32_t c_orange = 4235519;
constexpr int32_t c_purple = 8388736;
constexpr int32_t c_red = 255;
constexpr int32_t c_silver = 12632256;
constexpr int32_t c_teal = 8421376;
constexpr int32_t c_white = 16777215;
constexpr int32_t c_yellow = 65535;

// Horizontal alignments.
constexpr int32_t fa_left = 0;
constexpr int32_t fa_center = 1;
constexpr int32_t fa_right = 2;

// Vertical alignments.
constexpr int32_t fa_top = 0;
constexpr int32_t fa_middle = 1;
constexpr int32_t fa_bottom = 2;
