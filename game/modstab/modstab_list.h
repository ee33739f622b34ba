// Names of the title menu's mods tab: its list of custom files, pack buttons, counts, custom-only
// switch, row details and the pages that preview a listed file.
#pragma once

// clang-format off
#define ZV_LIST_modstab(V, F, S, R, C, E, N) \
    V(tab) V(mod_preview) V(new_y) V(newmouse_y) V(t_clicked) V(tyy) V(m) V(n) V(custom_event) \
    V(custom_fanevent) V(event_index) V(thing_pressed) V(mechanics_threat) V(justmods) V(debug) \
    V(mouse_x) V(mouse_y) V(mod_folder) V(dir) V(sep) V(language) V(newvalign) V(LOC_mod) V(shown) \
    V(downtown_fanlist) V(school_fanlist) V(hospital_fanlist) V(seaside_fanlist) V(forest_fanlist) \
    V(mansion_fanlist) V(village_fanlist) V(apartment_fanlist) V(schoolhospital_fanlist) \
    V(downtown_fanlist_enemy) V(school_fanlist_enemy) V(hospital_fanlist_enemy) \
    V(seaside_fanlist_enemy) V(forest_fanlist_enemy) V(mansion_fanlist_enemy) \
    V(village_fanlist_enemy) V(apartments_fanlist_enemy) V(atorasu_fanlist) V(ithotu_fanlist) \
    V(athyola_fanlist) V(goizu_fanlist) V(ygothaeg_fanlist) \
    V(vezad_downtown_fanlist) V(zazi_downtown_fanlist) V(dava_downtown_fanlist) \
    V(vavuvo_downtown_fanlist) V(vedid_downtown_fanlist) V(duvo_downtown_fanlist) \
    V(rioter_downtown_fanlist) V(ruduzi_downtown_fanlist) V(ravevad_downtown_fanlist) \
    V(zidev_downtown_fanlist) V(toshiaki_downtown_fanlist) V(juri_downtown_fanlist) \
    V(vezad_school_fanlist) V(zazi_school_fanlist) V(dava_school_fanlist) V(vavuvo_school_fanlist) \
    V(vedid_school_fanlist) V(duvo_school_fanlist) V(rioter_school_fanlist) \
    V(ruduzi_school_fanlist) V(ravevad_school_fanlist) V(zidev_school_fanlist) \
    V(toshiaki_school_fanlist) V(juri_school_fanlist) \
    F(mouse_check_button_pressed) F(mouse_check_button_released) F(mouse_check_button) \
    F(string) F(string_upper) F(string_hash_to_newline) F(draw_text) F(directory_exists) \
    F(ds_list_size) \
    S(option_tab_mods) S(text_init) S(clickable) S(clickable_text) S(check_mousehover) S(thing) \
    S(scrScript) S(draw_text_hext) S(draw_sprite_tiled_area) S(modevent_quickinit) \
    S(customevent_init) S(customenemy_init) S(scriptmod_display) \
    V(my_background) V(sinus) V(subtitle) V(enemy_name) V(enemy_health) V(enemy_penalty) V(enemy_power) \
    V(monster_hit01) V(monster_hit02) V(monster_hit03) V(LOC_ui) V(event_choices) V(event_flavor) V(event) \
    V(choice_img) V(map_threat) V(my_location) V(working_directory) \
    S(draw_wavy) S(combat_drawenemy) S(combat_enemytype) S(draw_text_zur) S(event_option) \
    S(draw_script_event_location) S(draw_cardpack) S(event_success) S(event_failure) S(instance_create)
// clang-format on
