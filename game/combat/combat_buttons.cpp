// The buttons of the combat screen that act on the turn's sequence or on the screen: launch and
// clear with their labels, the eye panel's exit, and saving and loading a sequence for the run.
#include "game/combat/combat.h"

namespace {
using namespace game_objects;

ZVLiteral L_launch("launch");
ZVLiteral L_clear("clear");
ZVLiteral L_eyeexit("eyeexit");
ZVLiteral L_seq_save("seq_save");
ZVLiteral L_seq_load("seq_load");
ZVLiteral L_loading_sequence_starting_with_sp("loading sequence starting with ");
// The disabled-button pattern, and the overlay sheet whose frame 7 covers the launch button while
// the tutorial's lesson is not done.
constexpr int32_t kDisabled = 84, kOverlays = 187, kTutorialCover = 7;
constexpr int32_t kEscortMode = 5;
constexpr int32_t kSlots = 8;

//> draw_sprite_tiled_area(84, 0, 0, 0, x1, y1, x2, y2);
void Disabled(ZVObjectBase* self, ZVObjectBase* other, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    CALL(draw_sprite_tiled_area, kDisabled, 0, 0, 0, x1, y1, x2, y2);
}
}  // namespace

//> if ((combat_tutorial == 1 && tutorial_kick < 2) || (combat_tutorial == 2 && tutorial_improv < 1)) draw_sprite(187, 7, 0, 0);
//> else if (slot_now > 1) {
//>     if (no_card_popup) clickable(260, 254, 374, 271, "launch");
//>     gamepad_anchor("triangle", 317, 262.5, 239, 251, 4);
//> } else draw_sprite_tiled_area(84, 0, 0, 0, 260, 254, 374, 271);
//> if (no_card_popup && turn_active == false) clickable(260, 272, 374, 285, "clear");
//> gamepad_anchor("square", 317, 278.5, 239, 269, 5);
//> combat_styles();
//> text_init(4, c_black, 1, 0);
//> draw_text_zur(317, 257, string_hash_to_newline(_transl.combat_new[0]), 0);
//> draw_text_zur(317, 274, string_hash_to_newline(_transl.combat_new[1]), 0);
void CombatLaunchAndClear(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame) {
    if ((VAR(combat_tutorial) == 1 && VAR(tutorial_kick) < 2) ||
        (VAR(combat_tutorial) == 2 && VAR(tutorial_improv) < 1)) {
        CombatSprite(self, kOverlays, kTutorialCover, 0, 0);
    } else if (VAR(slot_now) > 1) {
        if (frame.no_card_popup) CALL(clickable, 260, 254, 374, 271, L_launch);
        CALL(gamepad_anchor, L_triangle, 317, 262.5, 239, 251, 4);
    } else {
        Disabled(self, other, 260, 254, 374, 271);
    }
    if (frame.no_card_popup && VAR(turn_active) == false) CALL(clickable, 260, 272, 374, 285, L_clear);
    CALL(gamepad_anchor, L_square, 317, 278.5, 239, 269, 5);
    CALL(combat_styles);
    CALL(text_init, 4, c_black, fa_center, fa_top);
    CALL(draw_text_zur, 317, 257, FUNC(string_hash_to_newline, ZVAt(_transl, g_VAR_combat_new)[0]), 0);
    CALL(draw_text_zur, 317, 274, FUNC(string_hash_to_newline, ZVAt(_transl, g_VAR_combat_new)[1]), 0);
}

void CombatEyeExit(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(clickable, 277, 27, 293, 44, L_eyeexit);
    if (VAR(thing_pressed) == L_eyeexit) {
        VAR(eye_display) = false;
        VAR(thing_pressed) = L_empty;
    }
}

//> if (combat_specialmoves[0] != 5 && no_card_popup) clickable(353, 210, 368, 226, "seq_save");
//> else draw_sprite_tiled_area(84, 0, 0, 0, 353, 210, 368, 226);
//> if (global.com_seq[1] != "" && slot_taken == 0 && combat_specialmoves[0] != 5) {
//>     if (no_card_popup) clickable(353, 230, 368, 246, "seq_load");
//>     else draw_sprite_tiled_area(84, 0, 0, 0, 353, 230, 368, 246);
//> }
//> if (thing_pressed == "seq_save") {
//>     thing(); log(scrScript(11, global.LOC_cbt));
//>     for (var k = 1; k <= 8; k++) global.com_seq[k] = slot[k][1];
//> }
//> if (thing_pressed == "seq_load") {
//>     thing(); show_debug_message("loading sequence starting with " + string(global.com_seq[1]));
//>     for (var k = 1; k <= 8; k++) combat_loadactions(global.com_seq[k]);
//> }
//> if (thing_pressed == "launch") { thing_pressed = ""; turn_active = true; }
//> if (thing_pressed == "clear") combatsequence_clear();
void CombatSequenceButtons(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame) {
    bool escort = VAR(combat_specialmoves)[0] == kEscortMode;
    if (!escort && frame.no_card_popup)
        CALL(clickable, 353, 210, 368, 226, L_seq_save);
    else
        Disabled(self, other, 353, 210, 368, 226);
    if (!(GVAR(com_seq)[1] == L_empty) && VAR(slot_taken) == 0 && !escort) {
        if (frame.no_card_popup)
            CALL(clickable, 353, 230, 368, 246, L_seq_load);
        else
            Disabled(self, other, 353, 230, 368, 246);
    }
    if (VAR(thing_pressed) == L_seq_save) {
        CALL(thing);
        CALL(log, CALL(scrScript, 11, GVAR(LOC_cbt)));
        for (int32_t k = 1; k <= kSlots; ++k) GVAR(com_seq)[k] = VAR(slot)[k][1];
    }
    if (VAR(thing_pressed) == L_seq_load) {
        CALL(thing);
        ZVVQL_show_debug_message(L_loading_sequence_starting_with_sp + FUNC(string, GVAR(com_seq)[1]));
        for (int32_t k = 1; k <= kSlots; ++k) CALL(combat_loadactions, GVAR(com_seq)[k]);
    }
    if (VAR(thing_pressed) == L_launch) {
        VAR(thing_pressed) = L_empty;
        VAR(turn_active) = true;
    }
    if (VAR(thing_pressed) == L_clear) CALL(combatsequence_clear);
}
