// Names of the mysteries' climax cards and solved screens.
#pragma once

// clang-format off
#define ZV_LIST_climax(V, F, S, R, C, E, N) \
    V(achiev) V(additional_flavor) V(amp_mix) V(chosen_mystery) V(death_screen) V(debug) V(endscreen) \
    V(flavor) V(flavormax) V(freq) V(map_threat) V(music_mystery) V(mystery_end_choice) V(paxdemo) \
    V(quest_back) V(quest_button) V(quest_flavor) V(quest_image) V(quest_name) V(sidequest_completed) \
    V(sinus) V(special_location) V(spell_name) V(tebrakol) V(teraz) V(thing_pressed) V(trn_mystery13_end) \
    V(trn_mystery14_ending) V(trnsl_vigilpamphlet) V(volume_ini) F(audio_sound_gain) F(audio_sound_pitch) \
    F(audio_stop_all) F(io_clear) E(q004_coma_END_Alarm_2) E(q013_cave_Create_0) E(q013_cave_Draw_0) \
    E(q013_cave_Mouse_53) E(q013_cave_Step_0) E(q014_mortuary_Create_0) E(q014_mortuary_Draw_0) \
    E(q014_mortuary_Mouse_53) E(q014_mortuary_Step_0) E(q016_pax_END_Destroy_0) \
    E(q021_velda_END_Destroy_0)
// clang-format on
