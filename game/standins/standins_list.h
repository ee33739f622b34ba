// Names of the stand-ins for game subsystems not built yet (screen set-up, house decoration,
// panned pictures, the doom counter, the buttons' hover look, the new cards a fight hands out, the
// enemy table).
#pragma once

// clang-format off
#define ZV_LIST_standins(V, F, S, R, C, E, N) \
    V(house) V(house_statue) V(pc88_sprite) V(pc88_image) V(doom) V(status_ontherun) V(heiress) \
    V(x) V(y) \
    V(db) \
    S(screen_check) S(geminit_house) S(pc88_image_init) S(doom_add) S(script_button) S(newcard_injury) \
    S(newcard_random) S(newcard_status) S(newcard_item) S(newcard_spell) \
    E(dtb_Create_0)
// clang-format on
