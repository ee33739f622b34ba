// The close of the combat screen's fight section: the wheel's press handed to the queue with the
// queue's counter, the tutorial's page, the turn banner, the tooltip text, the style-change
// overlay, the playing turn's cover and cursor, the budget the statuses took and the time counter.
#include "game/combat/combat.h"

namespace {
using namespace game_objects;

ZVLiteral L_slash_8("/8");
constexpr int32_t kBar = 75, kLine = 76, kWheelCover = 84, kBanner = 188, kStyleChange = 189;
// What each of the two breathing statuses takes from the turn's budget.
constexpr int32_t kStatusCut = 20;
constexpr int32_t kRowTop = 186;

bool Western(const ZVRValue& language) {
    return language == 0 || language == 4 || language == 5 || language == 6;
}
}  // namespace

//> if (no_card_popup) combat_clickactions();
//> draw_sprite_ext(75, 0, 285, 182, 3 * (slot_now - 1), 3, 0, c_white, 1);
//> text_init(0, c_white, 2, 0);
//> draw_text(308, 185, string(slot_now - 1) + "/8");
void CombatActionClicks(ZVObjectBase* self, ZVObjectBase* other, const CombatFrame& frame) {
    if (frame.no_card_popup) CALL(combat_clickactions);
    CombatSpriteExt(self, kBar, 0, 285, 182, 3 * (VAR(slot_now) - 1), 3, 0, c_white, 1);
    CALL(text_init, 0, c_white, fa_right, fa_top);
    FUNC(draw_text, 308, 185, FUNC(string, VAR(slot_now) - 1) + L_slash_8);
}

//> combat_draw_tutorial();
//> if (turn_display == true) {
//>     draw_sprite(188, turn_fade, 155, 98);
//>     text_init(7, c_black, 1, 0);
//>     draw_text_hext(255, 97 + global.newvalign[2], _transl.combat_new[2] + " " + string(turn) + " " + _transl.combat_new[3], sep, 240);
//> }
//> text_init(2, c_white, 0, 0);
//> if (global.language == 0 || global.language == 4 || global.language == 5 || global.language == 6) {
//>     draw_text_hext(9, 200, string_hash_to_newline(shown), sep, 240);
//>     if (global.show_jp_combat == true) draw_text_hext(9, 188, string_hash_to_newline(shown_jp), sep, 240);
//>     draw_text_hext(10, 200, string_hash_to_newline(shown_double), sep, 240);
//> } else {
//>     draw_text_hext(9, 195, string_hash_to_newline(shown), sep, 240);
//>     draw_text_hext(10, 195, string_hash_to_newline(shown_double), sep, 240);
//> }
//> draw_sprite_tiled_area(189, num, 0, 0, bxa - 23, bya, bxa + 84, bya + 63);
//> if (turn_active == true) {
//>     draw_sprite_tiled_area(84, 0, 0, 0, 383, 207, 511, 287);
//>     draw_sprite_ext(76, 0, runner - 1, 186 - height, 1, 6, 0, c_black, 1);
//>     draw_sprite_ext(76, 0, runner, 186 - height, 2, 6, 0, c_white, 1);
//> }
//> var lost = 20 * (global.status_weirdlump + global.status_collapsedlung);
//> draw_sprite_ext(76, 0, 512 - lost, 186 - height, lost, 6, 0, c_black, 1);
//> <the time counter>
void CombatTurnDisplay(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(combat_draw_tutorial);
    if (VAR(turn_display) == true) {
        CombatSprite(self, kBanner, VAR(turn_fade), 155, 98);
        CALL(text_init, 7, c_black, fa_center, fa_top);
        ZVRValue words = ZVAt(_transl, g_VAR_combat_new)[2] + L_sp + FUNC(string, VAR(turn)) + L_sp +
                         ZVAt(_transl, g_VAR_combat_new)[3];
        CALL(draw_text_hext, 255, 97 + GVAR(newvalign)[2], words, VAR(sep), 240);
    }
    CALL(text_init, 2, c_white, fa_left, fa_top);
    auto lines = [&](const ZVRValue& text) { return FUNC(string_hash_to_newline, text); };
    if (Western(GVAR(language))) {
        CALL(draw_text_hext, 9, 200, lines(VAR(shown)), VAR(sep), 240);
        if (GVAR(show_jp_combat) == true) CALL(draw_text_hext, 9, 188, lines(VAR(shown_jp)), VAR(sep), 240);
        CALL(draw_text_hext, 10, 200, lines(VAR(shown_double)), VAR(sep), 240);
    } else {
        CALL(draw_text_hext, 9, 195, lines(VAR(shown)), VAR(sep), 240);
        CALL(draw_text_hext, 10, 195, lines(VAR(shown_double)), VAR(sep), 240);
    }
    CALL(draw_sprite_tiled_area, kStyleChange, VAR(num), 0, 0, VAR(bxa) - 23, VAR(bya), VAR(bxa) + 84,
         VAR(bya) + 63);
    if (VAR(turn_active) == true) {
        CALL(draw_sprite_tiled_area, kWheelCover, 0, 0, 0, 383, 207, 511, 287);
        CombatSpriteExt(self, kLine, 0, VAR(runner) - 1, kRowTop - VAR(height), 1, 6, 0, c_black, 1);
        CombatSpriteExt(self, kLine, 0, VAR(runner), kRowTop - VAR(height), 2, 6, 0, c_white, 1);
    }
    ZVRValue lost = kStatusCut * (GVAR(status_weirdlump) + GVAR(status_collapsedlung));
    CombatSpriteExt(self, kLine, 0, 512 - lost, kRowTop - VAR(height), lost, 6, 0, c_black, 1);
    CombatTimeCounter(self, other);
}
