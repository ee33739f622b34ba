// Names of the enemies: the encounter's state their own statements and events set, the run's
// globals and text records they read, and their events besides the Creates, which are named in
// the generated list of enemy_roster.tsv.
#pragma once

// clang-format off
#define ZV_LIST_enemies(V, F, S, R, C, E, N) \
    V(my_number) V(my_card) V(my_card_setup) V(my_card_telegraph) V(subtitle) V(wave) V(enemy_penalty) \
    V(allies) V(combat_specialmoves) V(story_combat) V(mystery_end_choice) V(status_stalker) V(ally_dog) \
    V(state_boxcutter) V(char_portrait) V(trnsl_switchblade) V(trnsl_boxcutter) V(seedcode) V(ex01) \
    V(ex01_setup) V(ex01_telegraph) V(e00_text) V(something_progressa) V(something_progressb) \
    V(enemy_normal) V(walked) V(braced) V(broken) V(enemy_health) V(db) V(style) V(xx31) V(xx32) \
    V(xx3time) V(xx3timemaks) V(priest_hp) V(s_enemy_name) V(second_enemy) V(s_enemy_health) \
    V(s_enemy_power) V(e73_setup) V(e74_setup) V(e87_setup) V(paxdemo) V(mystery_trigger) \
    V(sidequest_completed) V(kturufu_unlock) V(achiev) V(my_face) V(LOC_cha) V(LOC_ichi) V(LOC_san) \
    V(temp_damage) V(enemy_intro) V(enemy_name) V(enemy_run) V(my_background) V(enemy_sprite) V(alfa) \
    V(death) V(runner) V(turn_active) V(slot_max) V(slot_taken) V(won) V(combat) V(enemy_exp) \
    V(experience) V(music_combat) V(volume_ini) V(fadein) V(num) V(sinus) V(status_weirdlump) \
    V(status_collapsedlung) V(n) V(slot) V(slot_now) V(prepared) V(debug) V(body) V(sanity) \
    V(mystery_rested) V(flyaway) V(xx1time) V(xx1timemaks) V(xx1now) V(xx11) V(xx12) V(xx2time) \
    V(xx2timemaks) V(xx2now) V(xx21) V(xx22) \
    F(string) F(audio_play_sound) F(audio_sound_gain) F(audio_sound_pitch) F(io_clear) \
    E(nenm_009_scissorwoman_Destroy_0) E(nenm_015_janitorboss_Destroy_0) E(nenm_018_dreamdevourer_Destroy_0) \
    E(nenm_024_akamanto_Destroy_0) E(nenm_027_akamantotrueform_Destroy_0) \
    E(nenm_029_scissorwomanhalf_Destroy_0) E(nenm_044_scissorwomanburn_Destroy_0) \
    E(nenm_050_ootarutheinnercoil_Destroy_0) E(nenm_058_horribleoldman_Destroy_0) \
    E(nenm_062_shirothegardener_Destroy_0) E(nenm_063_together_Destroy_0) E(nenm_070_centcrawler_Destroy_0) \
    E(nenm_071_thessepingapostle_Destroy_0) E(nenm_072_namelesshorror_Destroy_0) \
    E(nenm_075_youquestionmark_Destroy_0) E(nenm_080_ichirosan_Destroy_0) E(nenm_081_painting_Destroy_0) \
    E(nenm_082_meathorror_Destroy_0) E(nenm_083_kabukikiller_Destroy_0) E(nenm_084_unfinishedchild_Destroy_0) \
    E(nenm_087_fertilitygoddess_Destroy_0) E(nenm_088_shiokawaschool_Destroy_0) \
    E(nenm_089_gorystudent_Destroy_0) E(nenm_097_roomate_Destroy_0) \
    E(nenm_031_magicianglitched_Step_0) E(nenm_051_timewarper_Step_0) \
    E(nenm_059_somethingtrulyevil_Alarm_2) E(nenm_059_somethingtrulyevil_Alarm_3) \
    E(nenm_088_shiokawaschool_Alarm_2) E(nenm_097_roomate_Alarm_2) \
    E(nenm_018_dreamdevourer_KeyPress_77) E(nenm_018_dreamdevourer_KeyPress_78) \
    E(nenm_062_shirothegardener_KeyPress_85)
// clang-format on
