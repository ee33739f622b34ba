// The tutorial combat's pages: over the fight screen, the page of the stage (one stage a turn) with
// the tutorial's heading and the stage's explanation, the first stage's blinking highlight bars,
// and the second stage's blinking pointer at the style buttons.
#include "game/combat/combat.h"

namespace {
using namespace game_objects;
constexpr int32_t kPages = 187, kBar = 75, kPointers = 186, kStagePointer = 5;
}  // namespace

//> function combat_draw_tutorial() {
//>     for (var s = 1; s <= 3; s++) if (combat_tutorial == s) {
//>         draw_sprite(187, s, -5, 0);
//>         text_init(2, c_black, 1, 0);
//>         draw_text_hext(167, 40 - global.newvalign[1], _transl.combat_tutrial[0], sep, 250);
//>         if (s == 1 && extra_show == 1) {
//>             draw_sprite_ext(75, 0, 219, 160, 5, 5, 0, c_white, 1);
//>             draw_sprite_ext(75, 0, 205, 140, 15, 5, 0, c_white, 1);
//>         }
//>         text_init(4, c_white, 0, 0);
//>         draw_text_hext(65, 56, _transl.combat_tutrial[s], sep, 205);
//>     }
//> }
ZVRValue& vql_Script_combat_draw_tutorial(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    for (int32_t s = 1; s <= 3; ++s) {
        if (!(VAR(combat_tutorial) == s)) continue;
        CombatSprite(self, kPages, s, -5, 0);
        CALL(text_init, 2, c_black, fa_center, fa_top);
        CALL(draw_text_hext, 167, 40 - GVAR(newvalign)[1], ZVAt(_transl, g_VAR_combat_tutrial)[0], VAR(sep),
             250);
        if (s == 1 && VAR(extra_show) == 1) {
            CombatSpriteExt(self, kBar, 0, 219, 160, 5, 5, 0, c_white, 1);
            CombatSpriteExt(self, kBar, 0, 205, 140, 15, 5, 0, c_white, 1);
        }
        CALL(text_init, 4, c_white, fa_left, fa_top);
        CALL(draw_text_hext, 65, 56, ZVAt(_transl, g_VAR_combat_tutrial)[s], VAR(sep), 205);
    }
    return result;
}

//> if (combat_tutorial == 2 && extra_show == 1) draw_sprite(186, 5, 306, 208);
void CombatTutorialPointer(ZVObjectBase* self, ZVObjectBase*) {
    if (VAR(combat_tutorial) == 2 && VAR(extra_show) == 1)
        CombatSprite(self, kPointers, kStagePointer, 306, 208);
}
