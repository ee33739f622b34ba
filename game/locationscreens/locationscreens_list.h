// Names of the location screens: the town planner.
#pragma once

// clang-format off
#define ZV_LIST_locationscreens(V, F, S, R, C, E, N) \
    V(achiev) V(townaction) V(townaction_selected) V(townaction_quene) V(cityaction) V(debug) \
    V(backstory) V(thing_pressed) V(sinus) V(yy) V(base_xx) V(base_yy) V(game_loaded) V(my_tab) \
    V(challenge) V(trnsl_add_city) V(transl_shops) V(trnsl_police) V(trnsl_tree) V(trnsl_add_library) \
    V(trnsl_add_nurse) V(trnsl_add_history) V(LOC_hal) V(language) V(newvalign) V(sep) \
    F(ds_list_create) F(ds_list_add) F(ds_list_shuffle) F(ds_list_find_value) F(ds_list_size) \
    F(ds_list_destroy) F(draw_text) \
    E(o_cityplanning_Create_0) E(o_cityplanning_Step_0) E(o_cityplanning_Mouse_53) E(o_cityplanning_Draw_0)
// clang-format on
