// Names of mystery 21's house map o_velda_map and mystery 20's pre-boss scene q020_bulletin_preboss.
#pragma once

// clang-format off
#define ZV_LIST_scenes_house(V, F, S, R, C, E, N) \
    V(characters) V(clicked) V(debug) V(frame) V(item_stuffedtoy) V(language) V(length) V(location) \
    V(LOC_add) V(LOC_ui) V(LOC_yon) V(music_mystery) V(mystery_end_choice) V(mystery_trigger) V(newvalign) \
    V(opis) V(reason_multiplier) V(sep) V(sidequest) V(sinus) V(special_location) V(spell_name) \
    V(stamina_multiplier) V(text) V(thing_pressed) V(timer) V(trnsl_stuffedtoy) V(trn_mystery20_end_normal) \
    V(trn_mystery20_sub) V(velda_allow) V(velda_effect) V(velda_local) V(velda_name) V(velda_peep) \
    V(velda_sear) V(velda_trnsl) V(volume_ini) F(audio_sound_gain) F(audio_sound_pitch) F(floor) F(string) \
    F(string_copy) F(string_length) E(o_velda_map_Create_0) E(o_velda_map_Step_0) E(o_velda_map_Alarm_0) \
    E(o_velda_map_Alarm_1) E(o_velda_map_Draw_0) E(q020_bulletin_preboss_Create_0) \
    E(q020_bulletin_preboss_Step_0) E(q020_bulletin_preboss_KeyPress_40) E(q020_bulletin_preboss_Draw_0)
// clang-format on
