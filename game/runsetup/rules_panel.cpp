// The rules panel of the newspaper page: death rule, difficulty and timeline, each a row of
// boxes that store their code at once, with a check mark, the chosen value's name and a
// description while the pointer rests on a box.
#include "game/runsetup/runsetup.h"

namespace {
ZVLiteral L_sp_lbracket(" [");
ZVLiteral L_rbracket_hash("]#");
ZVLiteral L_timelinerandom("timelinerandom");
ZVLiteral L_timelinea("timelinea");
ZVLiteral L_timelineb("timelineb");
ZVLiteral L_deathrandom("deathrandom");
ZVLiteral L_deathstand("deathstand");
ZVLiteral L_deathsudden("deathsudden");
ZVLiteral L_diffrandom("diffrandom");
ZVLiteral L_diffstory("diffstory");
ZVLiteral L_diffeasy("diffeasy");
ZVLiteral L_diffnormal("diffnormal");
ZVLiteral L_diffhard("diffhard");
ZVLiteral L_diffvhard("diffvhard");

// A box of the panel: its id, its code, its top-left corner (17 by 17 pixels), the row of its
// label and, for a difficulty, the rows of its name and its text (0 for the random box).
struct RuleBox {
    ZVLiteral* id;
    int code;
    int x, y;
    int label;
    int title, text;
};
const RuleBox kTimeline[] = {{&L_timelinerandom, 99, 594, 298, 174, 0, 0},
                             {&L_timelinea, 0, 615, 298, 175, 0, 0},
                             {&L_timelineb, 1, 636, 298, 176, 0, 0}};
const int kTimelineDescriptions[] = {179, 180, 181};
const RuleBox kDeath[] = {{&L_deathrandom, 99, 594, 167, 174, 0, 0},
                          {&L_deathstand, 0, 615, 167, 177, 0, 0},
                          {&L_deathsudden, 1, 636, 167, 178, 0, 0}};
const RuleBox kDifficulty[] = {
    {&L_diffrandom, 99, 584, 221, 174, 0, 187}, {&L_diffstory, 4, 605, 221, 182, 120, 188},
    {&L_diffeasy, 0, 626, 221, 183, 118, 189},  {&L_diffnormal, 1, 647, 221, 184, 105, 190},
    {&L_diffhard, 2, 605, 243, 185, 117, 191},  {&L_diffvhard, 3, 626, 243, 186, 119, 192},
};

bool Hover(ZVObjectBase* self, ZVObjectBase* other, const RuleBox& box) {
    return ZVBool(
        CALL(check_mousehover, box.x - VAR(x), box.y - VAR(y), box.x + 17 - VAR(x), box.y + 17 - VAR(y)));
}

//> <each box: clickable(left - x, top - y, right - x, bottom - y, id)>;
//> <each box: if (thing_pressed == id) { thing(); audio_play_sound_ext(27, 1, false); <the global> = code; }>
//> <the box whose code is the global's: draw_sprite(0, 143, left, top); shown = scrScript(label, global.LOC_ui)>
//> text_init(4, c_black, 1, 0);
//> draw_text_zur(x, y, shown, 0);
template <size_t N>
void RuleRow(ZVObjectBase* self, ZVObjectBase* other, const RuleBox (&boxes)[N], SZVVar& rule, SZVVar& shown,
             int text_x, int text_y) {
    for (const RuleBox& box : boxes)
        CALL(clickable, box.x - VAR(x), box.y - VAR(y), box.x + 17 - VAR(x), box.y + 17 - VAR(y), *box.id);
    for (const RuleBox& box : boxes) {
        if (VAR(thing_pressed) == *box.id) {
            CALL(thing);
            CALL(audio_play_sound_ext, 27, 1, false);
            ZVGlobal(rule) = box.code;
        }
    }
    for (const RuleBox& box : boxes) {
        if (ZVGlobal(rule) == box.code) {
            ZVVQL_draw_sprite(self, 0, 143, static_cast<float>(box.x), static_cast<float>(box.y));
            ZVVar(self, shown) = CALL(scrScript, box.label, GVAR(LOC_ui));
        }
    }
    CALL(text_init, 4, c_black, fa_center, fa_top);
    CALL(draw_text_zur, text_x, text_y, ZVVar(self, shown), 0);
}
}  // namespace

//> <the timeline row: timeline, shown_time at (624, 320)>
//> <the death-rule row: temp_death, shown_diffa at (624, 189)>
//> textlola = "";
//> if (check_mousehover(<random timeline box>)) textlola = scrScript(179, global.LOC_ui);
//> else if (check_mousehover(<timeline A box>)) textlola = scrScript(180, global.LOC_ui);
//> else if (check_mousehover(<timeline B box>)) textlola = scrScript(181, global.LOC_ui);
//> text_init(2, c_white, 1, 0);
//> draw_text_hext(405, 264, textlola, sep, 328);
//> <the difficulty rows: temp_difficulty, shown_diff at (624, 266)>
//> textlol = "";
//> <the first difficulty box under the pointer: row 187 for random, else
//>     scrScript(6, global.LOC_ui) + " [" + scrScript(title, global.LOC_ui) + "]#" + scrScript(text, global.LOC_ui)>
//> text_init(2, c_white, 1, 0);
//> draw_text_hext(405, 264, textlol, sep, 328);
void SetupRulesPanel(ZVObjectBase* self, ZVObjectBase* other) {
    RuleRow(self, other, kTimeline, g_VAR_timeline, g_VAR_shown_time, 624, 320);
    RuleRow(self, other, kDeath, g_VAR_temp_death, g_VAR_shown_diffa, 624, 189);
    VAR(textlola) = L_empty;
    for (size_t k = 0; k < std::size(kTimeline); ++k) {
        if (Hover(self, other, kTimeline[k])) {
            VAR(textlola) = CALL(scrScript, kTimelineDescriptions[k], GVAR(LOC_ui));
            break;
        }
    }
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 405, 264, VAR(textlola), VAR(sep), 328);
    RuleRow(self, other, kDifficulty, g_VAR_temp_difficulty, g_VAR_shown_diff, 624, 266);
    VAR(textlol) = L_empty;
    for (const RuleBox& box : kDifficulty) {
        if (Hover(self, other, box)) {
            if (box.title == 0) {
                VAR(textlol) = CALL(scrScript, box.text, GVAR(LOC_ui));
            } else {
                VAR(textlol) = CALL(scrScript, 6, GVAR(LOC_ui)) + L_sp_lbracket +
                               CALL(scrScript, box.title, GVAR(LOC_ui)) + L_rbracket_hash +
                               CALL(scrScript, box.text, GVAR(LOC_ui));
            }
            break;
        }
    }
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 405, 264, VAR(textlol), VAR(sep), 328);
}
