// Names of the perks: the investigator-dependent part of the run's perk offer list.
#pragma once

// clang-format off
#define ZV_LIST_perks(V, F, S, R, C, E, N) \
    S(script_checkperks) V(available_upgrades) V(game_loaded) V(contentperks) V(continue_data) \
    V(char_portrait) V(achiev) V(LOC_cha) V(LOC_ichi) V(LOC_san) F(ds_list_add) F(ds_list_shuffle) F(string) \
    S(scrScript)
// clang-format on
