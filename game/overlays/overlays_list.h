// Names of the overlays and effects: the investigation overlay.
#pragma once

// clang-format off
#define ZV_LIST_overlays(V, F, S, R, C, E, N) \
    V(cigarettes) V(status_nicotinerush) V(item_cigarettecase) V(roll) V(trnsl_cigarettes) \
    V(trnsl_cigarettecase) V(item_cookbook) V(trnsl_cookbook) V(location) V(townstatus_flood) \
    V(miniroll) V(status_drenched) V(trnsl_townstatus_extra) V(status_insmasulook) V(my_effect) \
    V(LOC_perk) V(xx) V(school_img) V(mansion_img) V(lighthouse_img) V(otherworld_img) V(a) \
    V(image_speed) V(alfa1) V(alfa2) V(alfa3) V(alfa4) V(my_loc) V(townstatus_roadsclosed) \
    V(special_location) V(LOC_home) V(spell_name) V(custom_mystery) V(cusMys_id) V(experience) \
    V(image) V(chibi) V(isCharacter_custom) V(char_portrait) V(status_meme) V(custom_character) \
    V(ally) V(language) V(trn_mystery21) V(sprite_index) \
    F(string) F(string_hash_to_newline) F(sprite_exists) F(draw_text) \
    E(o_investigating_Create_0) E(o_investigating_Step_0) E(o_investigating_Alarm_0) \
    E(o_investigating_Draw_0)
// clang-format on
