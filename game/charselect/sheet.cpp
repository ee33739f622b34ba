// The main page's character sheet with its context panel, and the run-option buttons with the
// handlers of the four that change an option ("random" and "continue" start the run).
#include "game/charselect/charselect.h"
#include "game/options/options.h"

namespace {
ZVLiteral L_dash3("---");
ZVLiteral L_u300c("「");
ZVLiteral L_u300d("」");
ZVLiteral L_lparen("(");
ZVLiteral L_rparen_sp(") ");
ZVLiteral L_difficulty("difficulty");
ZVLiteral L_timeline("timeline");
ZVLiteral L_charactereq("charactereq");
ZVLiteral L_itemvary("itemvary");

// The languages whose names take the short name line (Japanese and the two Chinese tables).
bool ShortNameLine() {
    return GVAR(language) == 1 || GVAR(language) == 2 || GVAR(language) == 3;
}
}  // namespace

//> if (!global.skip_options) {
//>     pc88_image_draw(0);
//>     draw_sprite(134, 5, 336, 145); draw_sprite(134, 5, 344, 137); draw_sprite(134, 5, 352, 145); draw_sprite(134, 5, 344, 153);
//>     draw_sprite(134, global.difficulty, 344, 145);
//> }
//> if (global.language == 1 || global.language == 2 || global.language == 3) extray = 6; else extray = 0;
//> text_init(2, 0, 1, 0);
//> draw_text_hext(568, extray, string_hash_to_newline(char_name), 13, 512);
//> if (!(global.language == 1 || global.language == 2 || global.language == 3)) {
//>     text_init(2, 0, 1, 0);
//>     draw_text_hext(568, 12, string_hash_to_newline(char_japanese), 13, 512);
//> }
//> text_init(4, c_white, 1, 0);
//> var wrap = 198;
//> if (global.language == 2 || global.language == 3) { draw_set_font(5); wrap = 200; }
//> draw_text_hext(568, 30, string_hash_to_newline(char_type), sep, wrap);
//> draw_sprite(226, 0, 470, yy);
//> if (check_mousehover(268, 310, 364, 329)) { <"random" panel> }
//> else if (check_mousehover(167, 310, 263, 329)) { <"difficulty" panel> }
//> else if (check_mousehover(428, 286, 464, 303)) { <"timeline" panel> }
//> else if (check_mousehover(342, 286, 378, 303)) { <"itemvary" panel> }
//> else if (check_mousehover(385, 286, 421, 303)) { <"charactereq" panel> }
//> else { <the background> }
//> gamepad_anchor("triangle", 316, 319.5, 267, 291, 0);
//> gamepad_anchor("square", 420, 319.5, 368, 291, 1);
//> gamepad_anchor("cross", 215, 319.5, 166, 291, 2);
void CharacterSheet(ZVObjectBase* self, ZVObjectBase* other, const CharacterPageFrame& frame) {
    if (!ZVBool(GVAR(skip_options))) {
        CALL(pc88_image_draw, 0);
        ZVVQL_draw_sprite(self, 134, 5, 336, 145);
        ZVVQL_draw_sprite(self, 134, 5, 344, 137);
        ZVVQL_draw_sprite(self, 134, 5, 352, 145);
        ZVVQL_draw_sprite(self, 134, 5, 344, 153);
        ZVVQL_draw_sprite(self, 134, static_cast<float>(ZVReal(GVAR(difficulty))), 344, 145);
    }
    VAR(extray) = ShortNameLine() ? 6 : 0;
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 568, VAR(extray), FUNC(string_hash_to_newline, VAR(char_name)), 13, 512);
    if (!ShortNameLine()) {
        CALL(text_init, 2, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 568, 12, FUNC(string_hash_to_newline, VAR(char_japanese)), 13, 512);
    }
    CALL(text_init, 4, c_white, fa_center, fa_top);
    int wrap = 198;
    if (GVAR(language) == 2 || GVAR(language) == 3) {
        ZVVQL_draw_set_font(5);
        wrap = 200;
    }
    CALL(draw_text_hext, 568, 30, FUNC(string_hash_to_newline, VAR(char_type)), VAR(sep), wrap);
    ZVVQL_draw_sprite(self, 226, 0, 470, static_cast<float>(ZVReal(VAR(yy))));
    if (ZVBool(CALL(check_mousehover, 268, 310, 364, 329))) {
        //> draw_sprite(250, 0, 470, 208);
        //> text_init(7, 0, 1, 0); draw_text_hext(568, 210, scrScript(83, global.LOC_ui), sep, 228);
        //> text_init(4, c_white, 1, 0); draw_text_hext(568, 231, scrScript(103, global.LOC_ui), sep, 194);
        ZVVQL_draw_sprite(self, 250, 0, 470, 208);
        CALL(text_init, 7, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 568, 210, CALL(scrScript, 83, GVAR(LOC_ui)), VAR(sep), 228);
        CALL(text_init, 4, c_white, fa_center, fa_top);
        CALL(draw_text_hext, 568, 231, frame.ui[103], VAR(sep), 194);
    } else if (ZVBool(CALL(check_mousehover, 167, 310, 263, 329))) {
        //> draw_sprite(250, 0, 470, 208);
        //> text_init(7, 0, 1, 0); draw_text_hext(568, 211, difficulty_back, sep, 228);
        //> text_init(4, c_white, 1, 0);
        //> if (<short name line>) { draw_set_font(5); draw_set_halign(fa_left); draw_text_zur(478, 232, string_hash_to_newline(difficulty_backtext)); }
        //> else draw_text_hext(568, 231, difficulty_backtext, sep, 228);
        ZVVQL_draw_sprite(self, 250, 0, 470, 208);
        CALL(text_init, 7, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 568, 211, VAR(difficulty_back), VAR(sep), 228);
        CALL(text_init, 4, c_white, fa_center, fa_top);
        if (ShortNameLine()) {
            ZVVQL_draw_set_font(5);
            ZVVQL_draw_set_halign(fa_left);
            CALL(draw_text_zur, 478, 232, FUNC(string_hash_to_newline, VAR(difficulty_backtext)));
        } else {
            CALL(draw_text_hext, 568, 231, VAR(difficulty_backtext), VAR(sep), 228);
        }
    } else if (ZVBool(CALL(check_mousehover, 428, 286, 464, 303))) {
        //> if (global.timeline == 0) draw_text_hext(568, 212, scrScript(122, global.LOC_ui) + "##" + scrScript(136, global.LOC_ui), sep, 198);
        //> if (global.timeline == 1) draw_text_hext(568, 212, scrScript(123, global.LOC_ui) + "##" + scrScript(137, global.LOC_ui), sep, 198);
        //> if (global.timeline == 99) draw_text_hext(568, 212, scrScript(174, global.LOC_ni) + "##" + scrScript(179, global.LOC_ui), sep, 198);
        ZVRValue ui = GVAR(LOC_ui);
        if (GVAR(timeline) == 0)
            CALL(draw_text_hext, 568, 212, CALL(scrScript, 122, ui) + L_hash2 + CALL(scrScript, 136, ui),
                 VAR(sep), 198);
        if (GVAR(timeline) == 1)
            CALL(draw_text_hext, 568, 212, CALL(scrScript, 123, ui) + L_hash2 + CALL(scrScript, 137, ui),
                 VAR(sep), 198);
        if (GVAR(timeline) == 99)
            CALL(draw_text_hext, 568, 212,
                 CALL(scrScript, 174, GVAR(LOC_ni)) + L_hash2 + CALL(scrScript, 179, ui), VAR(sep), 198);
    } else if (ZVBool(CALL(check_mousehover, 342, 286, 378, 303))) {
        //> var prefix = (global.debug == 1) ? "(" + string(global.stat_vary) + ") " : "";
        //> if (global.stat_vary == 0) draw_text_hext(568, 212, prefix + scrScript(125, global.LOC_ui), sep, 185);
        //> if (global.stat_vary == 1) draw_text_hext(568, 212, prefix + scrScript(124, global.LOC_ui), sep, 185);
        ZVRValue prefix = GVAR(debug) == 1 ? L_lparen + FUNC(string, GVAR(stat_vary)) + L_rparen_sp : L_empty;
        if (GVAR(stat_vary) == 0)
            CALL(draw_text_hext, 568, 212, prefix + CALL(scrScript, 125, GVAR(LOC_ui)), VAR(sep), 185);
        if (GVAR(stat_vary) == 1)
            CALL(draw_text_hext, 568, 212, prefix + CALL(scrScript, 124, GVAR(LOC_ui)), VAR(sep), 185);
    } else if (ZVBool(CALL(check_mousehover, 385, 286, 421, 303))) {
        //> if (global.contentperks == false) draw_text_hext(568, 212, scrScript(135, global.LOC_ui), sep, 185);
        //> if (global.contentperks == true) draw_text_hext(568, 212, scrScript(134, global.LOC_ui), sep, 185);
        if (GVAR(contentperks) == false)
            CALL(draw_text_hext, 568, 212, CALL(scrScript, 135, GVAR(LOC_ui)), VAR(sep), 185);
        if (GVAR(contentperks) == true)
            CALL(draw_text_hext, 568, 212, CALL(scrScript, 134, GVAR(LOC_ui)), VAR(sep), 185);
    } else {
        //> var left = "---", right = "---";
        //> if (global.language == 1) { left = "「"; right = "」"; }
        //> draw_sprite(249, global.backstory, 482, 194);
        //> text_init(2, c_white, 1, 0);
        //> draw_text_hext(568, 233, left + char_back + right, sep, 201);
        //> draw_text_hext(567, 233, left + char_back + right, sep, 201);
        //> text_init(4, c_white, 1, 0);
        //> draw_text_hext(568, 245, string_hash_to_newline(char_backtext), sep, 201);
        bool japanese = GVAR(language) == 1;
        ZVRValue name = (japanese ? L_u300c : L_dash3) + VAR(char_back) + (japanese ? L_u300d : L_dash3);
        ZVVQL_draw_sprite(self, 249, static_cast<float>(ZVReal(GVAR(backstory))), 482, 194);
        CALL(text_init, 2, c_white, fa_center, fa_top);
        CALL(draw_text_hext, 568, 233, name, VAR(sep), 201);
        CALL(draw_text_hext, 567, 233, name, VAR(sep), 201);
        CALL(text_init, 4, c_white, fa_center, fa_top);
        CALL(draw_text_hext, 568, 245, FUNC(string_hash_to_newline, VAR(char_backtext)), VAR(sep), 201);
    }
    CALL(gamepad_anchor, L_triangle, 316, 319.5, 267, 291, 0);
    CALL(gamepad_anchor, L_square, 420, 319.5, 368, 291, 1);
    CALL(gamepad_anchor, L_cross, 215, 319.5, 166, 291, 2);
}

//> clickable(268, 310, 364, 329, "random");
//> clickable(369, 310, 465, 329, "continue");
//> clickable(167, 310, 263, 329, "difficulty");
//> clickable(428, 286, 464, 303, "timeline");
//> clickable(385, 286, 421, 303, "charactereq");
//> clickable(342, 286, 378, 303, "itemvary");
//> if (thing_pressed == "timeline") { thing(); if (global.timeline == 0) global.timeline = 1; else if (global.timeline == 1) global.timeline = 99; else global.timeline = 0; }
//> if (thing_pressed == "charactereq") { thing(); if (global.contentperks == true) global.contentperks = false; else global.contentperks = true; }
//> if (thing_pressed == "itemvary") { thing(); if (global.stat_vary == 0) global.stat_vary = 1; else global.stat_vary = 0; }
//> text_init(4, 0, 1, 0);
//> draw_text(416, 314, scrScript(12, global.LOC_ui)); draw_text(316, 314, scrScript(83, global.LOC_ui)); draw_text(215, 314, t76);
//> if (thing_pressed == "difficulty") {
//>     thing();
//>     global.body = 30; global.sanity = 30;
//>     if (global.difficulty == 0) global.difficulty = 1; else if (global.difficulty == 1) global.difficulty = 2;
//>     else if (global.difficulty == 2) global.difficulty = 3; else if (global.difficulty == 3) global.difficulty = 4;
//>     else if (global.difficulty == 4) global.difficulty = 0;
//>     <texts of the new difficulty, "-">
//> }
void RunOptionButtons(ZVObjectBase* self, ZVObjectBase* other, const CharacterPageFrame& frame) {
    CALL(clickable, 268, 310, 364, 329, L_random);
    CALL(clickable, 369, 310, 465, 329, L_continue);
    CALL(clickable, 167, 310, 263, 329, L_difficulty);
    CALL(clickable, 428, 286, 464, 303, L_timeline);
    CALL(clickable, 385, 286, 421, 303, L_charactereq);
    CALL(clickable, 342, 286, 378, 303, L_itemvary);
    if (VAR(thing_pressed) == L_timeline) {
        CALL(thing);
        if (GVAR(timeline) == 0)
            GVAR(timeline) = 1;
        else if (GVAR(timeline) == 1)
            GVAR(timeline) = 99;
        else
            GVAR(timeline) = 0;
    }
    if (VAR(thing_pressed) == L_charactereq) {
        CALL(thing);
        GVAR(contentperks) = !(GVAR(contentperks) == true);
    }
    if (VAR(thing_pressed) == L_itemvary) {
        CALL(thing);
        GVAR(stat_vary) = GVAR(stat_vary) == 0 ? 1 : 0;
    }
    CALL(text_init, 4, c_black, fa_center, fa_top);
    FUNC(draw_text, 416, 314, CALL(scrScript, 12, GVAR(LOC_ui)));
    FUNC(draw_text, 316, 314, CALL(scrScript, 83, GVAR(LOC_ui)));
    FUNC(draw_text, 215, 314, frame.ui[76]);
    if (VAR(thing_pressed) == L_difficulty) {
        CALL(thing);
        GVAR(body) = 30;
        GVAR(sanity) = 30;
        // The button's own cycle runs through all five difficulties.
        for (int d = 0; d < 5; ++d) {
            if (GVAR(difficulty) != d) continue;
            GVAR(difficulty) = (d + 1) % 5;
            DifficultyTexts(self, other, L_dash);
            break;
        }
    }
}
