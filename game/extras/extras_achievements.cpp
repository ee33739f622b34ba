// The extras screen's achievements page: the counter, one selection cell per achievement, the
// selected achievement's title and text (its reward too once recorded), the covers of the locked
// badges and the two pins that the run screen lists; and the list behind the texts
// (options_achievements, from achievement_list.tsv).
#include <string>

#include "game/extras/achievement_list.gen.h"
#include "game/extras/extras.h"

namespace {
ZVLiteral L_bb("bb");
ZVLiteral L_cc("cc");

constexpr int kPageFrame = 6, kPageLayer = 45;
constexpr int32_t kBadgeCover = 236, kFill = 75;
// The reward block's heading row of LOC_ui.
constexpr int kRewardHeading = 209;

// The page's cells: rows 1 to 8 from column 0, rows 9 to 11 from column 1.
int FirstColumn(int row) {
    return row <= 8 ? 0 : 1;
}
bool ContentUpdate() {
    return GVAR(tebrakol)[6] == edition_markers::kContentUpdate;
}
// The frame of the cover over a locked badge.
int CoverFrame(int row, int column) {
    if (column == 0) return row == 1 ? 2 : row + 2;
    return row + 2 * column + (row >= 10 && column >= 7 ? 2 : 0);
}

// A text of the list: element `at` of a record on the text holder, or row `at` of a text grid.
ZVRValue ListText(ZVObjectBase* self, ZVObjectBase* other, bool held, const SZVVar& source, int32_t at) {
    if (held) return ZVAt(game_objects::_transl, source)[at];
    return CALL(scrScript, at, ZVGlobal(source));
}
}  // namespace

//> achievement_display(<row>, <column>, <its code>, <title>, <condition>,
//>     scrScript(209, global.LOC_ui) + "#" + <reward> + <letter> + (<kind> ? "#" + scrScript(<kind>, global.LOC_ui) : ""));
//> (row 11 only while global.tebrakol[6] == <content update>)
// Only the selected entry's texts are built: every other call would change nothing.
void AchievementEntry(ZVObjectBase* self, ZVObjectBase* other, const AchievementRow& entry) {
    if (entry.row == 11 && !ContentUpdate()) return;
    if (VAR(achievx) != entry.row || VAR(achievy) != entry.column) return;
    ZVRValue block = CALL(scrScript, kRewardHeading, GVAR(LOC_ui)) + L_hash +
                     ListText(self, other, entry.rewardHeld, entry.reward, entry.rewardAt) + entry.letter;
    if (entry.kind != 0) block = block + L_hash + CALL(scrScript, entry.kind, GVAR(LOC_ui));
    CALL(achievement_display, entry.row, entry.column,
         ZVString(unlock_codes::Achievement(entry.row, entry.column).c_str()),
         ListText(self, other, entry.titleHeld, entry.title, entry.titleAt),
         ListText(self, other, entry.conditionHeld, entry.condition, entry.conditionAt), block);
}

//> function options_achievements() {
//>     achievement_display(<row>, <column>, <its code>, <title>, <condition>, <reward>);  // each row of achievement_list.tsv
//> }
ZVRValue& vql_Script_options_achievements(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    AchievementEntries(self, other);
    return result;
}

//> function achievement_display(row, column, code, title, description, reward) {
//>     if (achievx != row || achievy != column) exit;
//>     achiev_text[0] = title;
//>     if (global.achiev[row][column] == code) achiev_text[1] = string(description) + "\r\n\r\n\t" + string(reward);
//>     else achiev_text[1] = string(description);
//>     temp_text = description;
//> }
ZVRValue& vql_Script_achievement_display(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    if (VAR(achievx) != arg[0] || VAR(achievy) != arg[1]) return result;
    VAR(achiev_text)[0] = arg[3];
    if (GVAR(achiev)[arg[0]][arg[1]] == arg[2])
        VAR(achiev_text)[1] = FUNC(string, arg[4]) + L_crlf2_tab + FUNC(string, arg[5]);
    else
        VAR(achiev_text)[1] = FUNC(string, arg[4]);
    VAR(temp_text) = arg[4];
    return result;
}

//> function options_achievements_ext(id, row, column) {
//>     clickable(292 + 26 * column - 53, 48 + 26 * row - 53, 312 + 26 * column + 1 - 51, 68 + 26 * row + 1 - 51, id);
//>     if (thing_pressed == id) { thing_pressed = ""; achievx = row; achievy = column; }
//> }
ZVRValue& vql_Script_options_achievements_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    CALL(clickable, 292 + 26 * arg[2] - 53, 48 + 26 * arg[1] - 53, 312 + 26 * arg[2] + 1 - 51,
         68 + 26 * arg[1] + 1 - 51, arg[0]);
    if (VAR(thing_pressed) == arg[0]) {
        VAR(thing_pressed) = L_empty;
        VAR(achievx) = arg[1];
        VAR(achievy) = arg[2];
    }
    return result;
}

//> options_achievements();
//> draw_sprite(sprite_index, 6, 0, 0); draw_sprite(sprite_index, 45, 0, 0);
//> text_init(4, c_black, 0, 0);
//> draw_text_hext(491, 74, scrScript(386, global.LOC_ui) + "#" + string(global.achievements[0]) + " /" + string(global.achievements[1])
//>     + " (" + string(global.achievements[0] / global.achievements[1] * 100) + string(global.ouioui) + "%)", sep, 300);
//> options_achievements_ext(string(r) + "," + string(c), r, c);  // rows 1 to 8 from column 0, 9 and 10 from 1, 11 from 1 with the content update
//> clickable(636, 48, 655, 68, "back");
//> if (thing_pressed == "back") { subtab = "A"; thing_pressed = ""; }
//> text_init(2, c_black, 0, 0); draw_text_zur(506, 52, scrScript(393, global.LOC_ui), 0);
//> text_init(4, c_white, 1, 0); draw_text_hext(575, 199, string_hash_to_newline(achiev_text[0]), sep, 172);
//> text_init(4, c_black, 1, 0); draw_text_hext(575, 219, string_hash_to_newline(achiev_text[1]), sep, 172);
//> if (global.achiev[r][c] != <its code>) draw_sprite(236, <cover frame>, 240 + 26 * c, 26 * r - 4);  // every cell of the grid
//> text_init(4, c_black, 0, 0); draw_text_zur(482, 318, scrScript(384, global.LOC_ui), 0);
//> clickable(636, 316, 648, 329, "bb"); clickable(651, 316, 664, 329, "cc");
//> draw_set_colour(c_white);
//> if (global.achievement_track[1] != "") { draw_sprite_ext(75, 0, 636, 316, 13, 13, 0, c_white, 1); draw_text(639, 317, string_copy(global.achievement_track[1], 1, 1)); }
//> if (global.achievement_track[2] != "") { draw_sprite_ext(75, 0, 651, 316, 13, 13, 0, c_white, 1); draw_text(654, 317, string_copy(global.achievement_track[2], 1, 1)); }
//> if (thing_pressed == "bb") { thing(); if (global.achievement_track[1] != "") global.achievement_track[1] = ""; else global.achievement_track[1] = temp_text; }
//> if (thing_pressed == "cc") { thing(); if (global.achievement_track[2] != "") global.achievement_track[2] = ""; else global.achievement_track[2] = temp_text; }
void Extras_Achievements(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(options_achievements);
    Extras_Background(self, kPageFrame);
    Extras_Background(self, kPageLayer);
    CALL(text_init, 4, c_black, fa_left, fa_top);
    const ZVRValue percent = GVAR(achievements)[0] / GVAR(achievements)[1] * 100;
    CALL(draw_text_hext, 491, 74,
         Extras_Text(self, other, 386, GVAR(LOC_ui)) + L_hash + FUNC(string, GVAR(achievements)[0]) +
             L_sp_slash + FUNC(string, GVAR(achievements)[1]) + L_sp_lparen + FUNC(string, percent) +
             FUNC(string, GVAR(ouioui)) + L_percent_rparen,
         VAR(sep), 300);
    const int lastRow = ContentUpdate() ? 11 : 10;
    for (int row = 1; row <= lastRow; ++row) {
        for (int column = FirstColumn(row); column <= 8; ++column) {
            const std::string id = std::to_string(row) + "," + std::to_string(column);
            CALL(options_achievements_ext, ZVString(id.c_str()), row, column);
        }
    }
    CALL(clickable, 636, 48, 655, 68, L_back);
    if (Extras_Pressed(self, L_back)) {
        VAR(subtab) = L_A;
        VAR(thing_pressed) = L_empty;
    }

    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 506, 52, Extras_Text(self, other, 393, GVAR(LOC_ui)), 0);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 575, 199, FUNC(string_hash_to_newline, VAR(achiev_text)[0]), VAR(sep), 172);
    CALL(text_init, 4, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 575, 219, FUNC(string_hash_to_newline, VAR(achiev_text)[1]), VAR(sep), 172);
    for (int row = 1; row <= 11; ++row) {
        for (int column = FirstColumn(row); column <= 8; ++column) {
            if (GVAR(achiev)[row][column] != ZVString(unlock_codes::Achievement(row, column).c_str()))
                ZVVQL_draw_sprite(self, kBadgeCover, static_cast<float>(CoverFrame(row, column)),
                                  static_cast<float>(240 + 26 * column), static_cast<float>(26 * row - 4));
        }
    }
    CALL(text_init, 4, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 482, 318, Extras_Text(self, other, 384, GVAR(LOC_ui)), 0);
    CALL(clickable, 636, 316, 648, 329, L_bb);
    CALL(clickable, 651, 316, 664, 329, L_cc);
    ZVVQL_draw_set_colour(c_white);
    const struct Pin {
        int slot, x;
        const ZVLiteral& id;
    } pins[2] = {{1, 636, L_bb}, {2, 651, L_cc}};
    for (const Pin& pin : pins) {
        if (GVAR(achievement_track)[pin.slot] == L_empty) continue;
        ZVVQL_draw_sprite_ext(self, kFill, 0, static_cast<float>(pin.x), 316, 13, 13, 0, c_white, 1);
        ZVVQL_draw_text(static_cast<float>(pin.x + 3), 317,
                        ZVText(FUNC(string_copy, GVAR(achievement_track)[pin.slot], 1, 1)));
    }
    for (const Pin& pin : pins) {
        if (!Extras_Pressed(self, pin.id)) continue;
        CALL(thing);
        if (GVAR(achievement_track)[pin.slot] != L_empty)
            GVAR(achievement_track)[pin.slot] = L_empty;
        else
            GVAR(achievement_track)[pin.slot] = VAR(temp_text);
    }
}
