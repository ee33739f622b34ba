// The turn's timeline: a box per queued action, one pixel per time unit from x 312, its code under
// the middle of the box, and the time used against the turn's budget at the right end.
#include "game/combat/combat.h"

namespace {
constexpr int32_t kBox = 75, kSeparator = 76;
// Where slot 1 starts, the row's top and the labels' top before the encounter's `height`, the
// row's height, and the counter's right end and top.
constexpr int32_t kOrigin = 312, kRowTop = 186, kLabelTop = 192, kRowHeight = 6, kCounterX = 510,
                  kCounterY = 182;
// The turn's budget, and what each of the two breathing statuses takes from it.
constexpr int32_t kBudget = 200, kStatusCut = 20;
}  // namespace

//> function newcombat_slots() {
//>     text_init(4, c_black, 1, 0);
//>     var xx = 312;
//>     for (var k = 1; k <= 8; k++) {
//>         if (slot[k][0] > 0) {
//>             draw_sprite_ext(75, 0, xx, 186 - height, slot[k][0], 6, 0, c_white, 1);
//>             draw_sprite_ext(76, 0, xx, 186 - height, 1, 6, 0, c_white, 1);
//>             draw_text(round(xx + slot[k][0] / 2), 192 - height, string_hash_to_newline(string(slot[k][1])));
//>         }
//>         xx += slot[k][0];
//>     }
//>     <the time counter>
//> }
ZVRValue& vql_Script_newcombat_slots(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(text_init, 4, c_black, fa_center, fa_top);
    ZVRValue xx = kOrigin;
    for (int32_t k = 1; k <= 8; ++k) {
        ZVRValue width = VAR(slot)[k][0];
        if (width > 0) {
            CombatSpriteExt(self, kBox, 0, xx, kRowTop - VAR(height), width, kRowHeight, 0, c_white, 1);
            CombatSpriteExt(self, kSeparator, 0, xx, kRowTop - VAR(height), 1, kRowHeight, 0, c_white, 1);
            FUNC(draw_text, FUNC(round, xx + width / 2), kLabelTop - VAR(height),
                 FUNC(string_hash_to_newline, FUNC(string, VAR(slot)[k][1])));
        }
        xx += width;
    }
    CombatTimeCounter(self, other);
    return result;
}

//> text_init(4, c_black, 2, 0);
//> draw_text_outline(510, 182, string(slot[1][0] + slot[2][0] + slot[3][0] + slot[4][0] + slot[5][0] + slot[6][0] + slot[7][0] + slot[8][0]) + " /" + string(200 - 20 * global.status_weirdlump - 20 * global.status_collapsedlung));
void CombatTimeCounter(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(text_init, 4, c_black, fa_right, fa_top);
    ZVRValue used = 0;
    for (int32_t k = 1; k <= 8; ++k) used += VAR(slot)[k][0];
    ZVRValue budget = kBudget - kStatusCut * GVAR(status_weirdlump) - kStatusCut * GVAR(status_collapsedlung);
    CALL(draw_text_outline, kCounterX, kCounterY, FUNC(string, used) + L_sp_slash + FUNC(string, budget));
}
