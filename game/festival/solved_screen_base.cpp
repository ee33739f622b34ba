// The solved screen every mystery ends in, as the festival's solved screen `q010_END` defines it
// for itself and its children: the ending's pages beside the mystery's picture, the reward summary
// on the last page, and the close that books the mystery as solved and shows the town again (in
// the trade-show demo, leaves the run).
#include "game/festival/festival.h"

namespace {
ZVLiteral L_colon_sp_plussign(": +");
ZVLiteral L_crlf2_dash3("\r\n\r\n---");
ZVLiteral L_dash3_crlf("---\r\n");

constexpr int32_t kPictures = 95;
constexpr int32_t kFrame = 113;
constexpr int32_t kPagesFrame = 5;
constexpr int32_t kLastPageFrame = 1;
constexpr int32_t kSolvedMusic = 31;
constexpr int32_t kStartSound = 30;
constexpr int32_t kTownMusic = 56;
constexpr int32_t kMenuRoom = 2;
constexpr int32_t kHeraldGod = 9;
constexpr int32_t kSidequestExperience = 15;
constexpr int32_t kHeadSlide = 32;
constexpr int32_t kJapanese = 1;

// The reward summary's lines after the experience line, in their order.
const SZVVar* const kSummary[] = {&g_VAR_aa_side,
                                  &g_VAR_diff,
                                  &g_VAR_aa_rested,
                                  &g_VAR_aa_time,
                                  &g_VAR_aa_vavuvoeffect,
                                  &g_VAR_hole,
                                  &g_VAR_temp_ghostconnection,
                                  &g_VAR_vavuvo_contract,
                                  &g_VAR_temp_ammostash,
                                  &g_VAR_temp_daddysgirl,
                                  &g_VAR_temp_hauntingdreams,
                                  &g_VAR_temp_freshmeat,
                                  &g_VAR_temp_survivorsguilt,
                                  &g_VAR_temp_insomnia,
                                  &g_VAR_aa_eimi,
                                  &g_VAR_aa_hiroyuki,
                                  &g_VAR_aa_effi,
                                  &g_VAR_aa_reiko};

ZVRValue Ending(int element) {
    return ZVAt(game_objects::_transl, g_VAR_trnsl_ending)[element];
}

// The mystery booked as solved, and the town shown again.
void Close(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(thing_pressed) = L_empty;
    ZVAt(game_objects::overload, g_VAR_quest_name) = L_empty;
    //> global.experience += temp_exp; if (global.sidequest == 1) global.experience += 15;
    GVAR(experience) += VAR(temp_exp);
    if (GVAR(sidequest) == 1) GVAR(experience) += kSidequestExperience;
    GVAR(mysteries) += 1;
    GVAR(mystery_solved)[GVAR(chosen_mystery)] = 1;
    WITH(game_objects::o_card) ZVVQL_instance_destroy(self, other, 0, nullptr);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    //> audio_stop_sound(31); audio_play_sound_ext(30, 1, 0); audio_play_sound(56, 1, true); audio_sound_pitch(56, 0.8); audio_sound_gain(56, global.volume_ini, 0);
    FUNC(audio_stop_sound, kSolvedMusic);
    CALL(audio_play_sound_ext, kStartSound, 1, 0);
    FUNC(audio_play_sound, kTownMusic, 1, true);
    FUNC(audio_sound_pitch, kTownMusic, 0.8);
    FUNC(audio_sound_gain, kTownMusic, GVAR(volume_ini), 0);
    ZVAt(game_objects::mac_town, g_VAR_xxx) = 0;
    ZVAt(game_objects::mac_town, g_VAR_visible) = true;
    ZVAt(game_objects::mac_town, g_VAR_weather) = ZVChoose(0, 1, 2, 4, 6);
    //> global.unread_status += 1; if (global.chosen_god == 9) global.unread_status += 1;
    GVAR(unread_status) += 1;
    if (GVAR(chosen_god) == kHeraldGod) GVAR(unread_status) += 1;
}

}  // namespace

namespace festival {

// The trade-show demo's close: the run is left for the menu (or restarted in developer mode).
void LeaveDemo(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(thing);
    FUNC(audio_stop_all);
    //> if (global.target_platform == 1) room_goto(2);
    if (GVAR(target_platform) == 1) FUNC(room_goto, kMenuRoom);
    //> if (global.target_platform == 0) { if (global.debug == 1) game_restart(); else room_goto(2); }
    if (GVAR(target_platform) == 0) {
        if (GVAR(debug) == 1)
            ZVVQL_game_restart();
        else
            FUNC(room_goto, kMenuRoom);
    }
}

}  // namespace festival

//> (q010_END: Alarm 0) xx = 0; yy = 0; global.endmystery_removal = 0;
void vql_Object_q010_END_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(xx) = 0;
    VAR(yy) = 0;
    GVAR(endmystery_removal) = 0;
}

//> (q010_END: Step) if (hh > 0) hh -= 32;
void vql_Object_q010_END_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(hh) > 0) VAR(hh) -= kHeadSlide;
}

//> (q010_END: Draw)
void vql_Object_q010_END_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue choice = GVAR(mystery_end_choice);
    const float hh = static_cast<float>(ZVReal(VAR(hh)));
    //> var live = !instance_exists(o_cardupgrade);
    const bool live = !ZVVQL_instance_exists(self, other, game_objects::o_cardupgrade);
    //> if (custom == false) draw_sprite_ext(spr_pictures, quest_image, 286, 10 + hh, 1, 1, 0, c_white, 1); else draw_sprite_ext(my_artt, 0, 286, 10 + hh, 1, 1, 0, c_white, 1);
    if (VAR(custom) == ZVRValue(false))
        ZVVQL_draw_sprite_ext(self, kPictures, static_cast<float>(ZVReal(VAR(quest_image))), 286, 10 + hh, 1,
                              1, 0, c_white, 1);
    else
        ZVVQL_draw_sprite_ext(self, ZVInt(VAR(my_artt)), 0, 286, 10 + hh, 1, 1, 0, c_white, 1);
    const bool lastPage = !(VAR(teraz) < VAR(flavormax)[choice]);
    const float frameX = static_cast<float>(ZVReal(VAR(xx)));
    const float frameY = static_cast<float>(ZVReal(VAR(yy))) + hh;
    //> if (teraz < flavormax[c]) { draw_sprite_ext(spr_frame, 5, xx, yy + hh, 1, 1, 0, c_white, 1); if (live) clickable(258, 258, 273, 274, "next"); }
    if (!lastPage) {
        ZVVQL_draw_sprite_ext(self, kFrame, kPagesFrame, frameX, frameY, 1, 1, 0, c_white, 1);
        if (live) CALL(clickable, 258, 258, 273, 274, L_next);
        //> else draw_sprite_ext(spr_frame, 1, xx, yy + hh, 1, 1, 0, c_white, 1);
    } else {
        ZVVQL_draw_sprite_ext(self, kFrame, kLastPageFrame, frameX, frameY, 1, 1, 0, c_white, 1);
    }
    CALL(text_init, 4, c_white, fa_center, fa_middle);
    //> var exp_line = _transl.trnsl_ending[53] + global.ouioui + ": +" + string(temp_exp) + " " + scrScript(37, global.LOC_ui);
    //> if (global.language == 1) exp_line = _transl.trnsl_ending[53] + global.ouioui + ": " + scrScript(37, global.LOC_ui) + "+" + string(temp_exp);
    const ZVRValue word = CALL(scrScript, 37, GVAR(LOC_ui));
    const ZVRValue amount = FUNC(string, VAR(temp_exp));
    const ZVRValue experienceLine =
        GVAR(language) == kJapanese
            ? ZVRValue(Ending(53) + GVAR(ouioui) + L_colon_sp + word + L_plussign + amount)
            : ZVRValue(Ending(53) + GVAR(ouioui) + L_colon_sp_plussign + amount + L_sp + word);
    //> if (global.paxdemo != 0 || teraz < flavormax[c]) draw_text_hext(144, 151 + hh, flavor[c][teraz], sep, 270);
    //> else draw_text_hext(144, 151 + hh, flavor[c][teraz] + "\r\n\r\n---" + _transl.trnsl_ending[52] + "---\r\n" + additional_flavor + "\r\n" + exp_line + <line>, sep, 270);  // <line>: each of kSummary in order
    ZVRValue text = VAR(flavor)[choice][VAR(teraz)];
    if (GVAR(paxdemo) == 0 && lastPage) {
        text = text + L_crlf2_dash3 + Ending(52) + L_dash3_crlf + VAR(additional_flavor) + L_crlf +
               experienceLine;
        for (const SZVVar* line : kSummary) text = text + ZVVar(self, *line);
    }
    CALL(draw_text_hext, 144, 151 + hh, text, VAR(sep), 270);
    if (VAR(thing_pressed) == L_next) {
        CALL(thing);
        VAR(teraz) += 1;
    }
    if (live) CALL(clickable, 287, 225, 502, 271, L_end);
    //> text_init(2, c_white, fa_center, fa_top); draw_text_hext(<x>, <y>, caption, sep, 205);  // (x, y) = (393, 242), (396, 242), (394, 241), (395, 243)
    const ZVRValue caption = CALL(scrScript, 169, GVAR(LOC_ni));
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 393, 242, caption, VAR(sep), 205);
    CALL(draw_text_hext, 396, 242, caption, VAR(sep), 205);
    CALL(draw_text_hext, 394, 241, caption, VAR(sep), 205);
    CALL(draw_text_hext, 395, 243, caption, VAR(sep), 205);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 394, 242, caption, VAR(sep), 205);
    CALL(draw_text_hext, 395, 242, caption, VAR(sep), 205);
    //> if (thing_pressed == "end" && global.paxdemo == 0) <close the mystery>
    if (VAR(thing_pressed) == L_end && GVAR(paxdemo) == 0) Close(self, other);
    if (VAR(can_i_click) > 0) VAR(can_i_click) -= 1;
    //> if (thing_pressed == "end" && global.paxdemo == 1 && can_i_click < 1) <leave the demo>
    if (VAR(thing_pressed) == L_end && GVAR(paxdemo) == 1 && VAR(can_i_click) < 1)
        festival::LeaveDemo(self, other);
}
