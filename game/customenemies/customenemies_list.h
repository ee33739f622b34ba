// Names of the custom enemies: the custom enemy file's reader, the two custom enemy objects' events
// and the mods tab's enemy preview; the custom mystery's two status cards.
#pragma once

// clang-format off
#define ZV_LIST_customenemies(V, F, S, R, C, E, N) \
    V(q) V(custom_fanevent) V(custom_event) V(custom_subtitle) V(enemy_exp) V(freq_saved) \
    V(custom_prize) V(my_weakness) V(my_art01) V(my_art02) V(custom_art) \
    F(string) F(file_exists) \
    N(file_ini_open) N(file_ini_create) N(file_ini_destroy) N(file_ini_read_string) N(file_ini_read_real) \
    S(customenemy_init) V(working_directory) V(mod_folder) V(active) V(custom) V(my_background) \
    V(enemy_name) V(enemy_type) V(enemy_intro) V(can_run) V(enemy_health) V(enemy_power) V(temp_damage) \
    V(enemy_penalty) V(monster_hit01) V(monster_hit02) V(monster_hit03) V(monster_hit04) V(monster_hit05) \
    V(monster_skill_name) V(enemy_bio) V(dealt_status) V(dealt_type) V(special) V(temp_health) \
    V(temp_attack) V(enemy_telegraph) V(enemy_telegraph_fake) V(flyaway) V(flyy) V(xx31) V(xx32) V(xx3now) \
    V(xx3time) V(xx3timemaks) V(enemy_reward) V(enemy_reward_type) V(enemy_reward_name) \
    V(enemy_reward_image) V(patient_killed) V(subtitle) V(attack_timer) V(desperate_check) V(desp_done) \
    V(desp_mod) V(boost_chance) V(move_brace) V(move_dodge) V(unik) V(event_name) V(enemy_normal) V(tick) \
    V(extra_show) V(phase) V(phase_step) V(combat_tutorial) V(temp_ritual_effect) V(tutorial_improv) \
    V(tutorial_kick) V(character_dead) V(bxa) V(bya) V(bxb) V(byb) V(story_combat) V(wave) \
    V(enemy_damage_multi) V(combat_specialmoves) V(attacked_this_turn) V(trig) V(alfa) V(num) V(sinus) \
    V(death) V(fadein) V(intro) V(wonindex) V(won) V(enemy_run) V(thing_pressed) V(shown) V(shown_double) \
    V(eye_display) V(enemy_strongattack) V(height) V(style) V(modifier_attack) V(prepared) V(slot_max) \
    V(slot_taken) V(slot_now) V(runner) V(turn_active) V(turn) V(turn_display) V(turn_fade) \
    V(status_weirdlump) V(status_collapsedlung) F(variable_global_exists) \
    S(click_init) S(combatsequence_init) S(newcombat_move) S(newcombat_move_layer2) \
    V(numb) V(my_card) V(spell_name) V(custom_mystery) V(cusMys_id) V(experience) V(mysteries) \
    V(custMys_damagereceive) V(chosen_god) V(status_burn) V(ally_kana) V(backstory) V(ritual) V(temp_ritual) \
    V(lighthouse_enemy) V(custom_subtitle) V(debug) \
    S(doom_add) S(event_stamina_loss) S(event_reason_loss) S(newcombat_init) S(log) \
    E(nenm_xxx_custom_Create_0) E(nenm_xxx_custom_ext_Create_0) E(nenm_xxx_custom_Alarm_2) \
    E(nenm_xxx_custom_ext_Alarm_2) E(nenm_xxx_custom_Destroy_0) E(nenm_xxx_custom_ext_Destroy_0) \
    V(card) V(trnsl_flashbacks) V(spell_flavor) V(spell_tags) V(LOC_ui) V(LOC_cbt) V(dec_misc) V(ui_strength) \
    V(ui_dexterity) V(ui_perception) V(ui_charisma) V(ui_knowledge) V(ui_luck) V(sinus) V(fade) V(sep) V(asset) V(x) V(y) \
    F(sprite_exists) F(draw_text) F(string_hash_to_newline) \
    S(smallcard_status_init) S(scrScript) S(draw_wavy) S(text_init) S(draw_text_hext) S(draw_sprite_tiled_area) \
    S(newscript_asset) S(small_card_genericoptions) \
    E(stat_xxx_carda_Create_0) E(stat_xxx_cardb_Create_0) E(stat_xxx_carda_Draw_0) E(stat_xxx_cardb_Draw_0)
// clang-format on
