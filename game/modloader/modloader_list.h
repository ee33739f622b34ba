// Names of the custom-content loader: the custom folder, the event editor's starting fields, the
// custom-content lists and the summaries of the custom event and enemy files.
#pragma once

// clang-format off
#define ZV_LIST_modloader(V, F, S, R, C, E, N) \
    V(apartment_fanlist) V(apartments_fanlist_enemy) V(athyola_fanlist) V(athyola_fanlist_enemy) \
    V(atorasu_fanlist) V(atorasu_fanlist_enemy) V(cursorPos) V(custom_event) V(custom_fanevent) \
    V(dava_apartment_fanlist) V(dava_downtown_fanlist) V(dava_forest_fanlist) \
    V(dava_hospital_fanlist) V(dava_mansion_fanlist) V(dava_school_fanlist) V(dava_seaside_fanlist) \
    V(dava_village_fanlist) V(dir) V(downtown_fanlist) V(downtown_fanlist_enemy) \
    V(duvo_apartment_fanlist) V(duvo_downtown_fanlist) V(duvo_forest_fanlist) \
    V(duvo_hospital_fanlist) V(duvo_mansion_fanlist) V(duvo_school_fanlist) V(duvo_seaside_fanlist) \
    V(duvo_village_fanlist) V(event_image) V(event_location) V(filename) V(forest_fanlist) \
    V(forest_fanlist_enemy) V(goizu_fanlist) V(goizu_fanlist_enemy) \
    V(harbringerofdoom_apartment_fanlist) V(harbringerofdoom_downtown_fanlist) \
    V(harbringerofdoom_forest_fanlist) V(harbringerofdoom_hospital_fanlist) \
    V(harbringerofdoom_mansion_fanlist) V(harbringerofdoom_school_fanlist) \
    V(harbringerofdoom_seaside_fanlist) V(harbringerofdoom_village_fanlist) V(herald_fanlist) \
    V(herald_fanlist_enemy) V(hospital_fanlist) V(hospital_fanlist_enemy) V(inputText) \
    V(ithotu_fanlist) V(ithotu_fanlist_enemy) V(juri_apartment_fanlist) V(juri_downtown_fanlist) \
    V(juri_forest_fanlist) V(juri_hospital_fanlist) V(juri_mansion_fanlist) V(juri_school_fanlist) \
    V(juri_seaside_fanlist) V(juri_village_fanlist) V(kturufu_fanlist) V(location_icon) \
    V(mansion_fanlist) V(mansion_fanlist_enemy) V(mod_folder) V(mod_preview) V(n) \
    V(ravevad_apartment_fanlist) V(ravevad_downtown_fanlist) V(ravevad_forest_fanlist) \
    V(ravevad_hospital_fanlist) V(ravevad_mansion_fanlist) V(ravevad_school_fanlist) \
    V(ravevad_seaside_fanlist) V(ravevad_village_fanlist) V(rioter_apartment_fanlist) \
    V(rioter_downtown_fanlist) V(rioter_forest_fanlist) V(rioter_hospital_fanlist) \
    V(rioter_mansion_fanlist) V(rioter_school_fanlist) V(rioter_seaside_fanlist) \
    V(rioter_village_fanlist) V(ruduzi_apartment_fanlist) V(ruduzi_downtown_fanlist) \
    V(ruduzi_forest_fanlist) V(ruduzi_hospital_fanlist) V(ruduzi_mansion_fanlist) \
    V(ruduzi_school_fanlist) V(ruduzi_seaside_fanlist) V(ruduzi_village_fanlist) V(school_fanlist) \
    V(school_fanlist_enemy) V(schoolhospital_fanlist) V(seaside_fanlist) V(seaside_fanlist_enemy) \
    V(seasideforest_fanlist) V(shown) V(skeptic_apartment_fanlist) V(skeptic_downtown_fanlist) \
    V(skeptic_forest_fanlist) V(skeptic_hospital_fanlist) V(skeptic_mansion_fanlist) \
    V(skeptic_school_fanlist) V(skeptic_seaside_fanlist) V(skeptic_village_fanlist) V(state) \
    V(temp_author) V(temp_contact) V(temp_failnumbera) V(temp_failnumberb) V(temp_failprizea) \
    V(temp_failprizeb) V(temp_failurea) V(temp_failureb) V(temp_filename) V(temp_flavor) \
    V(temp_image) V(temp_location) V(temp_name) V(temp_optiona) V(temp_optionb) V(temp_premise) \
    V(temp_set) V(temp_successa) V(temp_successb) V(temp_testa) V(temp_testb) V(temp_winnumbera) \
    V(temp_winnumberb) V(temp_winprizea) V(temp_winprizeb) V(thing_pressed) \
    V(toshiaki_apartment_fanlist) V(toshiaki_downtown_fanlist) V(toshiaki_forest_fanlist) \
    V(toshiaki_hospital_fanlist) V(toshiaki_mansion_fanlist) V(toshiaki_school_fanlist) \
    V(toshiaki_seaside_fanlist) V(toshiaki_village_fanlist) V(typing) V(typing_what) \
    V(vavuvo_apartment_fanlist) V(vavuvo_downtown_fanlist) V(vavuvo_forest_fanlist) \
    V(vavuvo_hospital_fanlist) V(vavuvo_mansion_fanlist) V(vavuvo_school_fanlist) \
    V(vavuvo_seaside_fanlist) V(vavuvo_village_fanlist) V(vedid_apartment_fanlist) \
    V(vedid_downtown_fanlist) V(vedid_forest_fanlist) V(vedid_hospital_fanlist) \
    V(vedid_mansion_fanlist) V(vedid_school_fanlist) V(vedid_seaside_fanlist) \
    V(vedid_village_fanlist) V(vezad_apartment_fanlist) V(vezad_downtown_fanlist) \
    V(vezad_forest_fanlist) V(vezad_hospital_fanlist) V(vezad_mansion_fanlist) \
    V(vezad_school_fanlist) V(vezad_seaside_fanlist) V(vezad_village_fanlist) V(village_fanlist) \
    V(village_fanlist_enemy) V(working_directory) V(ygothaeg_fanlist) V(ygothaeg_fanlist_enemy) \
    V(zazi_apartment_fanlist) V(zazi_downtown_fanlist) V(zazi_forest_fanlist) \
    V(zazi_hospital_fanlist) V(zazi_mansion_fanlist) V(zazi_school_fanlist) V(zazi_seaside_fanlist) \
    V(zazi_village_fanlist) V(zhectast_fanlist) V(zhectast_fanlist_enemy) V(zidev_apartment_fanlist) \
    V(zidev_downtown_fanlist) V(zidev_forest_fanlist) V(zidev_hospital_fanlist) \
    V(zidev_mansion_fanlist) V(zidev_school_fanlist) V(zidev_seaside_fanlist) \
    V(zidev_village_fanlist) V(custom_character) V(custom_pictures_held) V(s) \
    F(directory_exists) F(ds_list_add) F(ds_list_clear) F(ds_list_create) F(ds_list_destroy) F(file_find_first) \
    F(file_find_next) F(ini_read_string) F(string) F(variable_global_exists) \
    F(ds_list_size) F(ds_list_find_value) \
    S(mod_init) S(mod_lookformystery) S(scr_closeini) S(scr_openini)
// clang-format on
