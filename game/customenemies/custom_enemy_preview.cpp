// The mods tab's enemy preview: the custom enemy file read into the caller (the title menu) with
// its pictures, and the caller put into the state of a combat about to open against the enemy, so
// that the preview page draws the backdrop, the enemy and its numbers. No fight runs.
#include "game/customenemies/customenemies.h"

namespace {
ZVLiteral L_status_weirdlump("status_weirdlump");
ZVLiteral L_status_collapsedlung("status_collapsedlung");

constexpr int kRow = 999;
// Row 999's columns the preview reads.
constexpr int kLocation = 2, kDamage = 8;
// The turn's length, less 20 for each of the two statuses that shorten it.
constexpr int kTurn = 200, kStatusCut = 20;

// A status's level; before any run (the title menu's preview) the statuses are not set yet and
// count as 0.
ZVRValue StatusLevel(ZVObjectBase* self, ZVObjectBase* other, const ZVLiteral& name, const SZVVar& status) {
    return ZVBool(FUNC(variable_global_exists, name)) ? ZVRValue(ZVGlobal(status)) : ZVRValue(0);
}
}  // namespace

//> active = 1; custom = true; my_background = 0;
//> <the custom enemy file read from working_directory + global.mod_folder + "\" + argument0, without its weakness>
//> <the enemy's fields from row 999, its damage as the file gives it>; temp_health = 0; temp_attack = 0;
//> <the combat screen's and the turn queue's state, value by value>
//> my_background = <the backdrop of custom_fanevent[999][2], or 0>;
//> newcombat_move(0, 0, 30); newcombat_move_layer2(0, 0, 30);
ZVRValue& vql_Script_customenemy_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(active) = 1;
    VAR(custom) = true;
    VAR(my_background) = 0;
    ReadCustomEnemyFile(self, other, VAR(working_directory) + GVAR(mod_folder) + L_backslash, arg[0],
                        CustomEnemyReader::kPreview);
    auto cell = [&](int column) { return ZVRValue(VAR(custom_fanevent)[kRow][column]); };
    CustomEnemyFields(self, cell(kDamage));
    VAR(temp_health) = 0;
    VAR(temp_attack) = 0;
    CALL(click_init);
    CALL(combatsequence_init);
    VAR(patient_killed) = false;
    VAR(subtitle) = L_empty;
    VAR(attack_timer) = 100;
    VAR(desperate_check) = false;
    VAR(desp_done) = false;
    VAR(desp_mod) = 1;
    VAR(boost_chance) = 0;
    VAR(move_brace) = 0;
    VAR(move_dodge) = 0;
    VAR(unik) = 0;
    VAR(event_name) = L_empty;
    VAR(enemy_normal) = true;
    VAR(tick) = 30;
    VAR(extra_show) = 0;
    VAR(phase) = 0;
    VAR(phase_step) = 15;
    VAR(combat_tutorial) = 0;
    VAR(temp_ritual_effect) = 0;
    VAR(tutorial_improv) = 0;
    VAR(tutorial_kick) = 0;
    VAR(character_dead) = false;
    VAR(bxa) = 444;
    VAR(bya) = 207;
    VAR(bxb) = 461;
    VAR(byb) = 224;
    VAR(story_combat) = 0;
    for (int i = 1; i <= 3; ++i) VAR(wave)[i] = false;
    VAR(enemy_damage_multi) = 1;
    VAR(combat_specialmoves)[0] = 0;
    VAR(combat_specialmoves)[1] = 0;
    CALL(instance_create, 0, 0, game_objects::o_curtain);
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    VAR(attacked_this_turn) = 0;
    VAR(trig) = 0;
    VAR(alfa) = 1;
    VAR(num) = 0;
    VAR(sinus) = 0;
    VAR(death) = 0;
    VAR(fadein) = 0;
    VAR(intro) = 0;
    VAR(wonindex) = 2;
    VAR(won) = 0;
    VAR(enemy_run) = 0;
    VAR(thing_pressed) = 0;
    VAR(shown) = 0;
    VAR(shown_double) = L_empty;
    VAR(eye_display) = false;
    VAR(enemy_strongattack) = 0;
    VAR(height) = 4;
    VAR(style) = 0;
    VAR(modifier_attack) = 0;
    VAR(prepared) = false;
    VAR(slot_max) = kTurn -
                    kStatusCut * StatusLevel(self, other, L_status_weirdlump, g_VAR_status_weirdlump) -
                    kStatusCut * StatusLevel(self, other, L_status_collapsedlung, g_VAR_status_collapsedlung);
    VAR(slot_taken) = 0;
    VAR(slot_now) = 1;
    VAR(runner) = 310;
    VAR(turn_active) = false;
    VAR(turn) = 1;
    VAR(turn_display) = false;
    VAR(turn_fade) = 0;
    VAR(subtitle) = VAR(custom_subtitle);
    // A location none of the eight names leaves the backdrop at 0.
    VAR(my_background) = CustomBackdrop(cell(kLocation), 0);
    CALL(newcombat_move, 0, 0, 30);
    CALL(newcombat_move_layer2, 0, 0, 30);
    return result;
}
