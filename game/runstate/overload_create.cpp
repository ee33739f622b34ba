// The run-state object's Create event: the defaults of a fresh run state.
#include "game/runstate/runstate.h"

//> hud_up[0, 1] = ""; hud_up[1, 1] = "";
//> june = false;
//> special_location[0] = 0; special_location[1] = 0;
//> fixx = 0; fixy = 0;
//> hud_sprite = 0;
//> global.game_start = 0;
//> xx = 0;
//> full = 1;
//> global.bright_ini = 1;
//> quest_name = ""; event_teraz = ""; event_max = "";
//> additional_quest_type = "nothing";
//> global.status_meme = 0; global.status_prescriptionrioter = 0;
//> click_init();
//> global.display_noise = false;
//> for (var i = 0; i <= 11; i++) mystery_array[i] = 0;
//> for (var i = 0; i <= 11; i++) { intro_visible[i, 0] = false; intro_visible[i, 1] = ""; }
void vql_Object_overload_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(hud_up)[0][1] = L_empty;
    VAR(hud_up)[1][1] = L_empty;
    VAR(june) = false;
    VAR(special_location)[0] = 0;
    VAR(special_location)[1] = 0;
    VAR(fixx) = 0;
    VAR(fixy) = 0;
    VAR(hud_sprite) = 0;
    GVAR(game_start) = 0;
    VAR(xx) = 0;
    VAR(full) = 1;
    GVAR(bright_ini) = 1;
    VAR(quest_name) = L_empty;
    VAR(event_teraz) = L_empty;
    VAR(event_max) = L_empty;
    VAR(additional_quest_type) = L_nothing;
    GVAR(status_meme) = 0;
    GVAR(status_prescriptionrioter) = 0;
    CALL(click_init);
    GVAR(display_noise) = false;
    for (int i = 0; i <= 11; ++i) VAR(mystery_array)[i] = 0;
    for (int i = 0; i <= 11; ++i) {
        VAR(intro_visible)[i][0] = false;
        VAR(intro_visible)[i][1] = L_empty;
    }
}
