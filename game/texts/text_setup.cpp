// Text set-up by language (text_init and its two variants) and wrapping a text to a pixel width
// (string_wordwrap_width).
#include "game/texts/texts.h"

namespace {
ZVLiteral L_tamsk_test("tamsk_test");
ZVLiteral L_line_separation("line_separation");

// Japanese, both Chinese and Korean texts take one more pixel between lines.
int32_t LanguagePixel() {
    const ZVRValue& language = GVAR(language);
    return language == 1 || language == 2 || language == 3 || language == 4 ? 1 : 0;
}
}  // namespace

// Before the title menu has made the font switch and the line separations, the font is set as
// passed and `sep` keeps its value.
//> function text_init(font, colour, halign, valign) {
//>     var chosen = font;
//>     if (global.tamsk_test) {
//>         switch (font) { case 2: chosen = 5; break; case 4: chosen = 6; break; case 7: chosen = 5; break; }
//>     }
//>     draw_set_font(chosen);
//>     draw_set_colour(colour);
//>     draw_set_halign(halign);
//>     draw_set_valign(valign);
//>     var extra = (global.language == 1 || global.language == 2 || global.language == 3 || global.language == 4);
//>     draw_color = colour;
//>     if (font == 2) sep = global.line_separation[0] + extra;
//>     if (font == 4) sep = global.line_separation[1] + extra;
//> }
ZVRValue& vql_Script_text_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    ZVRValue chosen = arg[0];
    if (ZVBool(FUNC(variable_global_exists, L_tamsk_test)) && ZVBool(GVAR(tamsk_test))) {
        if (arg[0] == 2)
            chosen = 5;
        else if (arg[0] == 4)
            chosen = 6;
        else if (arg[0] == 7)
            chosen = 5;
    }
    ZVVQL_draw_set_font(ZVInt(chosen));
    ZVVQL_draw_set_colour(ZVInt(arg[1]));
    ZVVQL_draw_set_halign(ZVInt(arg[2]));
    ZVVQL_draw_set_valign(ZVInt(arg[3]));
    int32_t extra = LanguagePixel();
    VAR(draw_color) = arg[1];
    if (!ZVBool(FUNC(variable_global_exists, L_line_separation))) return result;
    if (arg[0] == 2) VAR(sep) = GVAR(line_separation)[0] + extra;
    if (arg[0] == 4) VAR(sep) = GVAR(line_separation)[1] + extra;
    return result;
}

//> function text_init_japanbig(font, colour, halign, valign) {
//>     if (global.language == 4) draw_set_font(5); else draw_set_font(font);
//>     draw_set_colour(colour);
//>     draw_set_halign(halign);
//>     draw_set_valign(valign);
//> }
ZVRValue& vql_Script_text_init_japanbig(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    ZVVQL_draw_set_font(GVAR(language) == 4 ? 5 : ZVInt(arg[0]));
    ZVVQL_draw_set_colour(ZVInt(arg[1]));
    ZVVQL_draw_set_halign(ZVInt(arg[2]));
    ZVVQL_draw_set_valign(ZVInt(arg[3]));
    return result;
}

//> function text_init_lang(font, colour, halign, valign) {
//>     draw_set_font(font);
//>     draw_set_colour(colour);
//>     draw_set_halign(halign);
//>     draw_set_valign(valign);
//>     draw_color = colour;
//> }
ZVRValue& vql_Script_text_init_lang(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    ZVVQL_draw_set_font(ZVInt(arg[0]));
    ZVVQL_draw_set_colour(ZVInt(arg[1]));
    ZVVQL_draw_set_halign(ZVInt(arg[2]));
    ZVVQL_draw_set_valign(ZVInt(arg[3]));
    VAR(draw_color) = arg[1];
    return result;
}

//> function string_wordwrap_width(text, width, brk, split) {
//>     if (is_real(brk)) brk = "#";
//>     var out = "", rest = text, pos = 1, space = 0;
//>     while (string_length(rest) >= pos) {
//>         if (global.short_ini == 1 && string_char_at(rest, pos) == "#") {
//>             out += string_copy(rest, 1, pos);
//>             rest = string_delete(rest, 1, pos);
//>             pos = 1;
//>         } else if (string_width(string_copy(rest, 1, pos)) > width) {
//>             if (global.short_ini != 0 || space == 0) {
//>                 if (split) {
//>                     out += string_copy(rest, 1, pos - 1) + string(brk);
//>                     rest = string_delete(rest, 1, pos - 1);
//>                     pos = 1;
//>                     space = 0;
//>                 }
//>             } else {
//>                 out += string_copy(rest, 1, space) + string(brk);
//>                 rest = string_delete(rest, 1, space);
//>                 pos = 1;
//>                 space = 0;
//>             }
//>         }
//>         pos += 1;
//>         if (string_char_at(rest, pos) == " ") space = pos;
//>     }
//>     if (rest != "") out += rest;
//>     return out;
//> }
ZVRValue& vql_Script_string_wordwrap_width(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    ZVRValue& brk = arg[2];
    if (ZVBool(FUNC(is_real, brk))) brk = L_hash;
    ZVRValue out = L_empty, rest = arg[0];
    int32_t pos = 1, space = 0;
    while (FUNC(string_length, rest) >= pos) {
        if (GVAR(short_ini) == 1 && FUNC(string_char_at, rest, pos) == L_hash) {
            out += FUNC(string_copy, rest, 1, pos);
            rest = FUNC(string_delete, rest, 1, pos);
            pos = 1;
        } else if (FUNC(string_width, FUNC(string_copy, rest, 1, pos)) > arg[1]) {
            if (!(GVAR(short_ini) == 0) || space == 0) {
                if (ZVBool(arg[3])) {
                    out += FUNC(string_copy, rest, 1, pos - 1) + FUNC(string, brk);
                    rest = FUNC(string_delete, rest, 1, pos - 1);
                    pos = 1;
                    space = 0;
                }
            } else {
                out += FUNC(string_copy, rest, 1, space) + FUNC(string, brk);
                rest = FUNC(string_delete, rest, 1, space);
                pos = 1;
                space = 0;
            }
        }
        pos += 1;
        if (FUNC(string_char_at, rest, pos) == L_sp) space = pos;
    }
    if (rest != L_empty) out += rest;
    result = out;
    return result;
}
