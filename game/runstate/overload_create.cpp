// The run-state object's Create event: the defaults of a fresh run state.
#include "game/runstate/runstate.h"
#include "game/standins/standins.h"

namespace {
ZVLiteral L_empty("");
ZVLiteral L_nothing("nothing");
}  // namespace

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
    ZVVar(self, g_VAR_hud_up)[0][1] = L_empty;
    ZVVar(self, g_VAR_hud_up)[1][1] = L_empty;
    ZVVar(self, g_VAR_june) = false;
    ZVVar(self, g_VAR_special_location)[0] = 0;
    ZVVar(self, g_VAR_special_location)[1] = 0;
    ZVVar(self, g_VAR_fixx) = 0;
    ZVVar(self, g_VAR_fixy) = 0;
    ZVVar(self, g_VAR_hud_sprite) = 0;
    ZVGlobal(g_VAR_game_start) = 0;
    ZVVar(self, g_VAR_xx) = 0;
    ZVVar(self, g_VAR_full) = 1;
    ZVGlobal(g_VAR_bright_ini) = 1;
    ZVVar(self, g_VAR_quest_name) = L_empty;
    ZVVar(self, g_VAR_event_teraz) = L_empty;
    ZVVar(self, g_VAR_event_max) = L_empty;
    ZVVar(self, g_VAR_additional_quest_type) = L_nothing;
    ZVGlobal(g_VAR_status_meme) = 0;
    ZVGlobal(g_VAR_status_prescriptionrioter) = 0;
    ZVCall(self, other, vql_Script_click_init);
    ZVGlobal(g_VAR_display_noise) = false;
    for (int i = 0; i <= 11; ++i) ZVVar(self, g_VAR_mystery_array)[i] = 0;
    for (int i = 0; i <= 11; ++i) {
        ZVVar(self, g_VAR_intro_visible)[i][0] = false;
        ZVVar(self, g_VAR_intro_visible)[i][1] = L_empty;
    }
}
