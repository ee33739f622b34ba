// The town page the hub draws in three layers: the town's picture with the town statuses' layers,
// the burned town's overlay, and the interface (the hub's frame, the save confirmation, the
// backstory and mechanics reminders).
#include "game/townmap/townmap.h"

namespace {
ZVLiteral L_Left_behind_home_storage_e7bfb899("Left behind, home storage is full: ");
ZVLiteral L_ui("ui");
ZVLiteral L_confirmsave("confirmsave");
ZVLiteral L_nosave("nosave");
ZVLiteral L_saveback("saveback");
ZVLiteral L_hidebackstory("hidebackstory");
ZVLiteral L_hidemech("hidemech");

constexpr int32_t kFooter = 130;
constexpr int32_t kReminders = 173;
constexpr int32_t kBackgrounds = 249;
constexpr int32_t kNotice = 84;
constexpr int32_t kTownMusic = 56;
constexpr int32_t kPriestPortrait = 154;

void Frame(ZVObjectBase* self, int frame, double x, double y) {
    ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), static_cast<float>(frame), static_cast<float>(x),
                      static_cast<float>(y));
}
void Wave(ZVObjectBase* self, ZVObjectBase* other, int frame, double x, double y, double amplitude,
          double step, const ZVRValue& phase) {
    CALL(draw_wavy, x, y, VAR(sprite_index), frame, amplitude, step, phase);
}

void TownLayer(ZVObjectBase* self, ZVObjectBase* other) {
    //> draw_sprite(sprite_index, 19, 0, 0);
    Frame(self, 19, 0, 0);
    //> draw_sprite(sprite_index, 18, 0, parallax[0]);
    Frame(self, 18, 0, ZVReal(VAR(parallax)[0]));
    //> if (global.townstatus_arcane == 1) draw_wavy(0, -40, sprite_index, 32, 5, 0.1, -sinus / 4);
    if (GVAR(townstatus_arcane) == 1) Wave(self, other, 32, 0, -40, 5, 0.1, 0 - VAR(sinus) / 4);
    //> draw_sprite(sprite_index, global.townstatus_fumes == 0 ? 17 : 22, 0, parallax[1]);
    Frame(self, GVAR(townstatus_fumes) == 0 ? 17 : 22, 0, ZVReal(VAR(parallax)[1]));
    //> if (weather == 2) draw_sprite(sprite_index, 9, 0, 0);
    if (VAR(weather) == 2) Frame(self, 9, 0, 0);
    //> draw_wavy(0, parallax[2], sprite_index, 4, 1, 0.5, -sinus / 2);
    Wave(self, other, 4, 0, ZVReal(VAR(parallax)[2]), 1, 0.5, 0 - VAR(sinus) / 2);
    //> if (global.townstatus_roadsclosed == 1) draw_sprite(sprite_index, 24, 0, parallax[2]);
    if (GVAR(townstatus_roadsclosed) == 1) Frame(self, 24, 0, ZVReal(VAR(parallax)[2]));
    //> if (global.townstatus_riots == 1) draw_wavy(0, 0, sprite_index, 23, 1, 0.5, -sinus / 2);
    if (GVAR(townstatus_riots) == 1) Wave(self, other, 23, 0, 0, 1, 0.5, 0 - VAR(sinus) / 2);
    //> draw_sprite(spr_footer, 10, 0, 288);
    ZVVQL_draw_sprite(self, kFooter, 10, 0, 288);
}

void SavePage(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(xx) = 0;
    CALL(mysteryboard_backs);
    //> draw_sprite(sprite_index, 31, 0, 0);
    Frame(self, 31, 0, 0);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    if (GVAR(home_check_save) == ZVRValue(true)) {
        CALL(draw_text_hext, 417, 6, CALL(scrScript, 154, GVAR(LOC_chl)) + CALL(scrScript, 173, GVAR(LOC_ni)),
             VAR(sep), 180);
    } else {
        CALL(draw_text_zur, 417, 6, CALL(scrScript, 155, GVAR(LOC_chl)) + CALL(scrScript, 173, GVAR(LOC_ni)),
             VAR(sep), 180);
    }
    // Before the save the player is told which carried items home storage has no room for.
    //> var left = playsave_leftbehind();
    //> if (global.home_check_save == true && left != "") draw_text_hext(417, 200, "Left behind, home storage is full: " + left, sep, 180);
    const ZVRValue left = CALL(playsave_leftbehind);
    if (GVAR(home_check_save) == ZVRValue(true) && !(left == L_empty))
        CALL(draw_text_hext, 417, 200, L_Left_behind_home_storage_e7bfb899 + left, VAR(sep), 180);
    //> text_init(4, c_black, 1, 1);
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    const bool ended = !(ZVAt(game_objects::o_newgod, g_VAR_endscreen) == ZVRValue(false));
    //> if (global.home_check_save == true && o_newgod.endscreen == false) clickable_text(326, 265, 414, 282, "confirmsave", 0, global.newvalign[2], scrScript(156, global.LOC_chl));
    if (GVAR(home_check_save) == ZVRValue(true) && !ended)
        CALL(clickable_text, 326, 265, 414, 282, L_confirmsave, 0, GVAR(newvalign)[2],
             CALL(scrScript, 156, GVAR(LOC_chl)));
    //> if (global.home_check_save == false && o_newgod.endscreen == false) clickable_text(326, 265, 414, 282, "nosave", 0, global.newvalign[2], scrScript(157, global.LOC_chl));
    if (GVAR(home_check_save) == ZVRValue(false) && !ended)
        CALL(clickable_text, 326, 265, 414, 282, L_nosave, 0, GVAR(newvalign)[2],
             CALL(scrScript, 157, GVAR(LOC_chl)));
    //> if (o_newgod.endscreen == false) clickable_text(420, 265, 508, 282, "saveback", 0, global.newvalign[2], scrScript(158, global.LOC_chl));
    if (!ended)
        CALL(clickable_text, 420, 265, 508, 282, L_saveback, 0, GVAR(newvalign)[2],
             CALL(scrScript, 158, GVAR(LOC_chl)));
    ZVRValue pressed = VAR(thing_pressed);
    if (pressed == L_confirmsave) {
        CALL(thing);
        CALL(playthrough_save);
    }
    if (pressed == L_saveback) {
        CALL(thing);
        VAR(pre_save) = false;
        CALL(instance_create, 0, 0, game_objects::o_curtain_square);
    }
}

void Reminders(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(backstory_reminder) == ZVRValue(true) && GVAR(backstory) > 0) {
        //>     draw_sprite(spr_backgrounds, global.backstory, 317, 96); draw_sprite(spr_reminders, 33, 0, 0);
        ZVVQL_draw_sprite(self, kBackgrounds, static_cast<float>(ZVReal(GVAR(backstory))), 317, 96);
        ZVVQL_draw_sprite(self, kReminders, 33, 0, 0);
        CALL(text_init, 2, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 403, 140, GVAR(backstory_saved)[0], VAR(sep), 125);
        //>     if (global.language == 1) { text_init(2, c_white, 0, 0); draw_text_hext(306, 166, global.backstory_saved[1], sep - 1, 195); }
        //>     else { text_init(4, c_white, 1, 0); draw_text_hext(403, 166, global.backstory_saved[1], sep - 1, 195); }
        const bool japanese = GVAR(language) == 1;
        CALL(text_init, japanese ? 2 : 4, c_white, japanese ? fa_left : fa_center, fa_top);
        CALL(draw_text_hext, japanese ? 306 : 403, 166, GVAR(backstory_saved)[1], VAR(sep) - 1, 195);
        CALL(clickable, 485, 253, 499, 267, L_hidebackstory);
        if (VAR(thing_pressed) == L_hidebackstory) {
            CALL(thing);
            GVAR(backstory_reminder) = false;
        }
    }
    //> if (global.mechanics_reminder == true && global.char_portrait == 154) {
    if (GVAR(mechanics_reminder) == ZVRValue(true) && GVAR(char_portrait) == kPriestPortrait) {
        //>     draw_sprite(spr_reminders, 35, 0, 0);
        ZVVQL_draw_sprite(self, kReminders, 35, 0, 0);
        //>     var e = (global.language >= 1 && global.language <= 4) ? 1 : 0;
        const int e = GVAR(language) >= 1 && GVAR(language) <= 4 ? 1 : 0;
        CALL(text_init, 2, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 142, 123, CALL(scrScript, 159, GVAR(LOC_chl)), VAR(sep), 200);
        //>     if (global.language == 1) { text_init(4, c_white, 0, 0); draw_text_hext(12, 151, scrScript(160, global.LOC_chl), sep - 1 + e, 260); }
        //>     else { text_init(4, c_white, 1, 0); draw_text_hext(142, 151, scrScript(160, global.LOC_chl), sep - 1 + e, 260); }
        const bool japanese = GVAR(language) == 1;
        CALL(text_init, 4, c_white, japanese ? fa_left : fa_center, fa_top);
        CALL(draw_text_hext, japanese ? 12 : 142, 151, CALL(scrScript, 160, GVAR(LOC_chl)), VAR(sep) - 1 + e,
             260);
        CALL(clickable, 258, 252, 274, 269, L_hidemech);
        if (VAR(thing_pressed) == L_hidemech) {
            CALL(thing);
            GVAR(mechanics_reminder) = false;
        }
    }
}

void InterfaceLayer(ZVObjectBase* self, ZVObjectBase* other) {
    //> var saving = pre_save;
    const bool saving = VAR(pre_save) == ZVRValue(true);
    //> if (saving == false) {
    if (VAR(pre_save) == ZVRValue(false)) {
        //>     if (global.paxdemo == 0) draw_sprite(sprite_index, 3, 0, 0);
        if (GVAR(paxdemo) == 0) Frame(self, 3, 0, 0);
        //>     if (global.paxdemo == 1) draw_sprite(sprite_index, 20, 0, 0);
        if (GVAR(paxdemo) == 1) Frame(self, 20, 0, 0);
        //>     if (global.paxdemo == 1 && check_visible == true) draw_sprite(sprite_index, 29, 0, 0);
        if (GVAR(paxdemo) == 1 && VAR(check_visible) == ZVRValue(true)) Frame(self, 29, 0, 0);
        if (GVAR(unread_status) > 0) {
            //>         draw_sprite(sprite_index, 21, 0, 0);
            Frame(self, 21, 0, 0);
            //>         draw_sprite_tiled_area(spr_tabmark, 0, 0, 0, 6, 6, 170, 29);
            CALL(draw_sprite_tiled_area, kNotice, 0, 0, 0, 6, 6, 170, 29);
            //>         draw_sprite_tiled_area(spr_tabmark, 0, 0, 0, 338, 6, 502, 29);
            CALL(draw_sprite_tiled_area, kNotice, 0, 0, 0, 338, 6, 502, 29);
            //>         audio_sound_gain(snd_town, global.volume_ini * 0.3, 0);
            FUNC(audio_sound_gain, kTownMusic, GVAR(volume_ini) * 0.3, 0);
        }
        //>     if (global.general_tutorial[0] == true && global.paxdemo == 0) draw_sprite(sprite_index, 28, 0, 0);
        if (GVAR(general_tutorial)[0] == ZVRValue(true) && GVAR(paxdemo) == 0) Frame(self, 28, 0, 0);
    }
    //> if (saving == true) <the save confirmation page>
    if (saving) SavePage(self, other);
    //> <the reminders>
    Reminders(self, other);
    if (GVAR(debug) == 1) {
        CALL(text_init, 2, c_black, fa_left, fa_top);
        FUNC(draw_text, 70, 70,
             FUNC(string, GVAR(backstory_reminder)) + L_slash + FUNC(string, GVAR(backstory)));
    }
}
}  // namespace

//> function towndraw(part) {
ZVRValue& vql_Script_towndraw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    //>     if (part == "ui") <the interface layer>
    if (arg[0] == L_ui) {
        InterfaceLayer(self, other);
        //>     else if (part == "status") { if (global.town_burned == 1) draw_wavy(0, 0, sprite_index, 16, 1, 0.5, -sinus / 2); }
    } else if (arg[0] == L_status) {
        if (GVAR(town_burned) == 1) Wave(self, other, 16, 0, 0, 1, 0.5, 0 - VAR(sinus) / 2);
        //>     else if (part == "town") <the town layer>
    } else if (arg[0] == L_town) {
        TownLayer(self, other);
    }
    //> }
    return result;
}
