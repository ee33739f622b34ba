// Stand-ins for game subsystems not built yet.
#include "game/standins/standins.h"

#include "game/cardhelpers/cardhelpers.h"
#include "game/drawing/drawing.h"
#include "game/startup/startup.h"
#include "game/utilities/utilities.h"

// Minimal form: the apartment's decoration (geminit_house): no variants are picked; cell 0 of
// `house` and `house_statue` is 0.
ZVRValue& vql_Script_geminit_house(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(house)[0] = 0;
    GVAR(house_statue)[0] = 0;
    return result;
}

// Minimal form: the panned pictures (pc88_image_init(slot, sprite, frame, ...)): only the slot's
// sprite and frame are kept, in the caller's `pc88_sprite` and `pc88_image`.
ZVRValue& vql_Script_pc88_image_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(9);
    result = ZVRValue();
    int32_t slot = ZVInt(arg[0]);
    VAR(pc88_sprite)[slot] = arg[1];
    VAR(pc88_image)[slot] = arg[2];
    return result;
}

// Minimal form: the doom counter's rise (doom_add(n)): doom grows by n, without bounds; a rise
// while the character is on the run also goes to cell 0 of `heiress`.
ZVRValue& vql_Script_doom_add(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    GVAR(doom) += arg[0];
    if (arg[0] > 0 && GVAR(status_ontherun) == 1) GVAR(heiress)[0] += arg[0];
    return result;
}

// Minimal form: a button's hover look (script_button(x1, y1, x2, y2)): while the pointer (the
// mouse, or the gamepad cursor's pointer) is inside the rectangle relative to the caller, the
// hover sprite is tiled over it; the highlight marks are not drawn.
ZVRValue& vql_Script_script_button(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    if (!ZVBool(CALL(check_mousehover, arg[0], arg[1], arg[2], arg[3]))) return result;
    ZVRValue left = VAR(x) + arg[0], top = VAR(y) + arg[1];
    CALL(draw_sprite_tiled_area, 86, 0, left, top, left, top, VAR(x) + arg[2], VAR(y) + arg[3]);
    return result;
}

// Minimal form: the start-of-menu recount of the achievements and galleries
// (achievement_init): nothing is recounted; `achievements`[0] keeps the value the menu gave it.
ZVRValue& vql_Script_achievement_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: the scan for custom mysteries (mod_lookformystery): finds none.
ZVRValue& vql_Script_mod_lookformystery(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: the title menu's tab pages (option_tab_achievements, option_tab_mods,
// option_tab_eventedit): each page draws nothing and closes at once (`tab` 0).
ZVRValue& vql_Script_option_tab_achievements(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(tab) = 0;
    return result;
}
ZVRValue& vql_Script_option_tab_mods(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(tab) = 0;
    return result;
}
ZVRValue& vql_Script_option_tab_eventedit(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(tab) = 0;
    return result;
}

// Minimal form: the trade-show demo menu of the title menu (paxdemo_omenufront): draws and
// registers nothing.
ZVRValue& vql_Script_paxdemo_omenufront(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: the run builder (roguelite_main): builds no run; it leaves an empty list of the
// students' looks in the caller's `student_look`, which the run-state object appends to.
ZVRValue& vql_Script_roguelite_main(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(student_look) = FUNC(ds_list_create);
    return result;
}

// Minimal form: the suitcase's dial letters (suitcase_codedraw): draws nothing.
ZVRValue& vql_Script_suitcase_codedraw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: the seed word's meaning (suitcase_seedword): no word is special; `message` is
// empty, `seedcode` 0, and the caller's `word` becomes `seedword`.
ZVRValue& vql_Script_suitcase_seedword(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(message) = ZVString("");
    GVAR(seedcode) = 0;
    GVAR(seedword) = VAR(word);
    return result;
}

// Minimal form: the trade-show demo's investigator panel (paxdemo_characterselect) on the
// character screen; it draws nothing and picks no investigator.
ZVRValue& vql_Script_paxdemo_characterselect(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: drawing a panned picture (pc88_image_draw(slot)): the slot's sprite and frame at
// the caller's position, not panned.
ZVRValue& vql_Script_pc88_image_draw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    int32_t slot = ZVInt(arg[0]);
    ZVVQL_draw_sprite(self, ZVInt(VAR(pc88_sprite)[slot]), static_cast<float>(ZVReal(VAR(pc88_image)[slot])),
                      static_cast<float>(ZVReal(VAR(x))), static_cast<float>(ZVReal(VAR(y))));
    return result;
}

// Minimal form: the start of the run from the old-god screen (summon_end): the press is
// acknowledged, the screen's `god` becomes the run's (`chosen_god`, `god_name`, the run screen's
// `god`), its card comes, the screen goes, the music turns to the run's and the town hub shows; no
// start bonus yet.
ZVRValue& vql_Script_summon_end(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(thing);
    if (GVAR(paxdemo) == 0 && VAR(god) != 0) {
        constexpr int32_t kCards[][2] = {{1, 503}, {2, 504}, {3, 500}, {4, 505},  {5, 502},
                                         {6, 497}, {7, 554}, {9, 594}, {10, 113}, {99, 498}};
        for (const auto& [god, card] : kCards)
            if (VAR(god) == god) CALL(instance_create, 0, 0, card);
        GVAR(chosen_god) = VAR(god);
        if (VAR(god) != 99)
            GVAR(god_name) = ZVRValue(ZVAt(game_objects::_transl, g_VAR_oldgod_extra)[VAR(god)]);
    }
    ZVAt(game_objects::o_newgod, g_VAR_god) = VAR(god);
    WITH(game_objects::cardgod_godselect) ZVVQL_instance_destroy(self, other, 0, nullptr);
    FUNC(audio_stop_sound, 5);
    FUNC(audio_sound_gain, 6, 0.5 * GVAR(volume_ini), 0);
    ZVAt(game_objects::mac_town, g_VAR_visible) = true;
    return result;
}

// Minimal form: the saved run's restore (playthrough_load): only the old god and the backstory
// come back from `continue_data`.
ZVRValue& vql_Script_playthrough_load(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(chosen_god) = GVAR(continue_data)[4][1];
    GVAR(backstory) = GVAR(continue_data)[8][11];
    return result;
}
