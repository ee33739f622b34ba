// Names of the village festival's mystery: the solved screens' common events.
#pragma once

// clang-format off
#define ZV_LIST_festival(V, F, S, R, C, E, N) \
    V(aa_effi) V(aa_eimi) V(aa_hiroyuki) V(aa_reiko) V(aa_rested) V(aa_side) V(aa_time) \
    V(aa_vavuvoeffect) V(additional_flavor) V(can_i_click) V(chosen_god) V(chosen_mystery) V(custom) \
    V(debug) V(diff) V(endmystery_removal) V(experience) V(flavor) V(flavormax) V(hh) V(hole) V(language) \
    V(LOC_ni) V(LOC_ui) V(my_artt) V(mysteries) V(mystery_end_choice) V(mystery_solved) V(ouioui) \
    V(paxdemo) V(quest_image) V(quest_name) V(sep) V(sidequest) V(target_platform) V(temp_ammostash) \
    V(temp_daddysgirl) V(temp_exp) V(temp_freshmeat) V(temp_ghostconnection) V(temp_hauntingdreams) \
    V(temp_insomnia) V(temp_survivorsguilt) V(teraz) V(thing_pressed) V(trnsl_ending) V(unread_status) \
    V(vavuvo_contract) V(visible) V(volume_ini) V(weather) V(xx) V(xxx) V(yy) F(audio_play_sound) \
    F(audio_sound_gain) F(audio_sound_pitch) F(audio_stop_all) F(audio_stop_sound) F(room_goto) F(string) \
    E(q010_END_Alarm_0) E(q010_END_Draw_0) E(q010_END_Step_0)
// clang-format on
