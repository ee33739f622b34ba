// The game's text drawers: a paragraph wrapped to a column (draw_text_hext), black or white text
// with a one-pixel outline in the other colour (draw_text_outline), and the styled text drawers
// (draw_text_zur, draw_text_event, draw_text_mapbook, draw_text_ending), which draw plain or
// outlined text, wrapped to a column with the alternative fonts 5 and 6 and unwrapped with any
// other font.
#include "game/drawing/drawing.h"

namespace {
// Draws the four one-pixel outline passes and the text on top, by the caller's `draw_color`: a
// white outline around black text, a black outline around white text; any other colour draws
// nothing. `pass(dx, dy)` draws the text moved by (dx, dy).
template <typename Pass>
void Outlined(ZVObjectBase* self, const Pass& pass) {
    for (auto [text, outline] : {std::pair{c_black, c_white}, std::pair{c_white, c_black}}) {
        if (!(VAR(draw_color) == text)) continue;
        ZVVQL_draw_set_colour(outline);
        pass(-1, 0);
        pass(1, 0);
        pass(0, -1);
        pass(0, 1);
        ZVVQL_draw_set_colour(text);
        pass(0, 0);
    }
}

// How a styled text drawer differs from the others: the wrap width of fonts 5 and 6, the
// languages that take one more pixel between lines, and whether those fonts draw through the
// game's wrapping (draw_text_hext) or the engine's (draw_text_ext).
struct StyledText {
    int32_t width;
    bool (*extraPixel)(const ZVRValue& language);
    bool gameWrap;
};

// The styled text drawers' common body (their arguments: x, y, text, style, yoffset, xoffset).
void DrawStyled(ZVObjectBase* self, ZVObjectBase* other, int argc, ZVLocalArgs& arg,
                const StyledText& style) {
    //> font_chosen = draw_get_font();
    //> xtext = x;
    //> ytext = y;
    //> sep = <one more pixel for the language> ? 1 : 0;
    //> if (argument_count >= 6) { xoffset = argument5; yoffset = argument4; }
    //> else if (argument_count == 5) { xoffset = 0; yoffset = argument4; }
    //> else { xoffset = 0; yoffset = 0; }
    VAR(font_chosen) = FUNC(draw_get_font);
    VAR(xtext) = arg[0];
    VAR(ytext) = arg[1];
    VAR(sep) = style.extraPixel(GVAR(language)) ? 1 : 0;
    if (argc >= 6) {
        VAR(xoffset) = arg[5];
        VAR(yoffset) = arg[4];
    } else if (argc == 5) {
        VAR(xoffset) = 0;
        VAR(yoffset) = arg[4];
    } else {
        VAR(xoffset) = 0;
        VAR(yoffset) = 0;
    }
    const ZVRValue& text = arg[2];
    bool wrapped = VAR(font_chosen) == 5 || VAR(font_chosen) == 6;
    //> var spacing = global.line_separation[font_chosen == 5 ? 0 : 1] + sep;
    //> draw at (xtext + a + xoffset, ytext + b + yoffset) through the column wrap, or at (xtext + a, ytext + b) unwrapped
    auto columnPass = [&](int32_t a, int32_t b) {
        ZVRValue spacing = GVAR(line_separation)[VAR(font_chosen) == 5 ? 0 : 1] + VAR(sep);
        ZVRValue x = VAR(xtext) + a + VAR(xoffset), y = VAR(ytext) + b + VAR(yoffset);
        if (style.gameWrap)
            CALL(draw_text_hext, x, y, text, spacing, style.width);
        else
            FUNC(draw_text_ext, x, y, text, spacing, style.width);
    };
    if (arg[3] == 0) {
        //> if (style == 0) { if (font 5 or 6) <column pass>(0, 0); else draw_text(xtext, ytext, text); }
        if (wrapped)
            columnPass(0, 0);
        else
            FUNC(draw_text, VAR(xtext), VAR(ytext), text);
        return;
    }
    //> else <the four outline passes and the text, by draw_color>
    if (wrapped) {
        Outlined(self, columnPass);
    } else {
        ZVRValue lines = FUNC(string_hash_to_newline, text);
        Outlined(self, [&](int32_t a, int32_t b) { FUNC(draw_text, VAR(xtext) + a, VAR(ytext) + b, lines); });
    }
}

bool OneToFour(const ZVRValue& language) {
    return language == 1 || language == 2 || language == 3 || language == 4;
}
bool Korean(const ZVRValue& language) {
    return language == 4;
}
bool ChineseOrKorean(const ZVRValue& language) {
    return language == 2 || language == 3 || language == 4;
}
bool Japanese(const ZVRValue& language) {
    return language == 1;
}
}  // namespace

//> function draw_text_hext(x, y, text, sep, width) {
//>     var w = (global.language == 1) ? width - 4 : width;
//>     var wrapped = (global.short_ini == 1) ? string_wordwrap_width(text, w, "#", 1) : string_wordwrap_width(text, w, "", 0);
//>     draw_text_ext(x, y, string_hash_to_newline(wrapped), sep, w);
//> }
ZVRValue& vql_Script_draw_text_hext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(5);
    result = ZVRValue();
    ZVRValue width = GVAR(language) == 1 ? arg[4] - 4 : arg[4];
    ZVRValue wrapped = GVAR(short_ini) == 1 ? CALL(string_wordwrap_width, arg[2], width, L_hash, 1)
                                            : CALL(string_wordwrap_width, arg[2], width, L_empty, 0);
    FUNC(draw_text_ext, arg[0], arg[1], FUNC(string_hash_to_newline, wrapped), arg[3], width);
    return result;
}

//> function draw_text_hext_debug(x, y, text, sep, width) {
//>     var w = width - 4;
//>     draw_text_ext(x, y, string_hash_to_newline(string_wordwrap_width(text, w, "#", 1)), sep, w);
//> }
ZVRValue& vql_Script_draw_text_hext_debug(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(5);
    result = ZVRValue();
    ZVRValue width = arg[4] - 4;
    ZVRValue wrapped = CALL(string_wordwrap_width, arg[2], width, L_hash, 1);
    FUNC(draw_text_ext, arg[0], arg[1], FUNC(string_hash_to_newline, wrapped), arg[3], width);
    return result;
}

//> function draw_text_outline(x, y, text) {
//>     if (draw_color == c_black) {
//>         draw_set_colour(c_white);
//>         draw_text(x - 1, y, string_hash_to_newline(text));
//>         draw_text(x + 1, y, string_hash_to_newline(text));
//>         draw_text(x, y - 1, string_hash_to_newline(text));
//>         draw_text(x, y + 1, string_hash_to_newline(text));
//>         draw_set_colour(c_black);
//>         draw_text(x, y, string_hash_to_newline(text));
//>     }
//>     if (draw_color == c_white) {
//>         draw_set_colour(c_black);
//>         draw_text(x - 1, y, string_hash_to_newline(text));
//>         draw_text(x + 1, y, string_hash_to_newline(text));
//>         draw_text(x, y - 1, string_hash_to_newline(text));
//>         draw_text(x, y + 1, string_hash_to_newline(text));
//>         draw_set_colour(c_white);
//>         draw_text(x, y, string_hash_to_newline(text));
//>     }
//> }
ZVRValue& vql_Script_draw_text_outline(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    ZVRValue lines = FUNC(string_hash_to_newline, arg[2]);
    Outlined(self, [&](int32_t a, int32_t b) { FUNC(draw_text, arg[0] + a, arg[1] + b, lines); });
    return result;
}

//> function draw_text_zur(x, y, text, style, yoffset, xoffset) {
//>     <the styled text of DrawStyled: wrap width 660 through draw_text_ext, one more pixel for languages 1 to 4>
//> }
ZVRValue& vql_Script_draw_text_zur(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    DrawStyled(self, other, argc, arg, {660, OneToFour, false});
    return result;
}

//> function draw_text_event(x, y, text, style, yoffset, xoffset) {
//>     <the styled text of DrawStyled: wrap width 270 through draw_text_hext, one more pixel for Korean>
//> }
ZVRValue& vql_Script_draw_text_event(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    DrawStyled(self, other, argc, arg, {270, Korean, true});
    return result;
}

//> function draw_text_mapbook(x, y, text, style, yoffset, xoffset) {
//>     <the styled text of DrawStyled: wrap width 182 through draw_text_hext, one more pixel for languages 2 to 4>
//> }
ZVRValue& vql_Script_draw_text_mapbook(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    DrawStyled(self, other, argc, arg, {182, ChineseOrKorean, true});
    return result;
}

//> function draw_text_ending(x, y, text, style, yoffset, xoffset) {
//>     <the styled text of DrawStyled: wrap width 250 through draw_text_hext, one more pixel for Japanese>
//> }
ZVRValue& vql_Script_draw_text_ending(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    DrawStyled(self, other, argc, arg, {250, Japanese, true});
    return result;
}
