// Names of the stand-ins for game subsystems not built yet (screen set-up, house decoration,
// panned pictures, the doom counter, the buttons' hover look, the end of a run's bookkeeping and
// summary, the developer console, status grants, the level-up card's offers).
#pragma once

// clang-format off
#define ZV_LIST_standins(V, F, S, R, C, E, N) \
    V(house) V(house_statue) V(pc88_sprite) V(pc88_image) V(doom) V(status_ontherun) V(heiress) \
    V(x) V(y) F(audio_stop_all) \
    S(screen_check) S(geminit_house) S(pc88_image_init) S(doom_add) S(script_button) \
    S(endgame_check) S(endscreen_draw) S(newgod_debug) S(newcard_status) \
    S(script_upgrade_init) V(upgrade) V(available_upgrades) V(trnsl_upgrade) F(ds_list_find_value) \
    F(is_undefined) F(string)
// clang-format on
