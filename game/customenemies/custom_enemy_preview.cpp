// The mods tab's enemy preview: the custom enemy file read into the caller (the title menu) with
// its pictures, and the caller put into the state of a combat about to open against the enemy, so
// that the preview page draws the backdrop, the enemy and its numbers. No fight runs.
#include "game/combat/combat.h"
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
//> <the combat screen's opening state, as a fight's start sets it; the turn queue's>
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
    CombatOpening(self, other);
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
