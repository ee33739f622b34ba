// The priest's faith badge on the run screen and, while the pointer rests on it, the panel that
// explains the faith bonus.
#include "game/options/options.h"

namespace {
// The priest's portrait.
constexpr int kPriest = 154;

}  // namespace

//> function tab_gary_display() {
//>     var title = scrScript(165, global.LOC_cha), far_below = scrScript(166, global.LOC_cha);
//>     var below = scrScript(167, global.LOC_cha), far_above = scrScript(168, global.LOC_cha);
//>     var above = scrScript(169, global.LOC_cha), label = scrScript(170, global.LOC_cha);
//>     var between = scrScript(171, global.LOC_cha);
//>     if (global.char_portrait != 154) exit;
//>     if (global.language == 5) draw_sprite(284, 35, x, y);
//>     else if (global.language == 6) draw_sprite(284, 36, x, y);
//>     else draw_sprite(284, 29, x, y);
//>     text_init(4, c_black, 0, 0);
//>     draw_text_zur(x + 22, y + 257, string(global.gary_faith), 0, -1, 1);
//>     display_priest = check_mousehover(0, 255, 21, 267);
//>     if (!display_priest) exit;
//>     draw_sprite(173, 36, 0, 0);
//>     text_init(2, c_black, 1, 0);
//>     draw_text(404, 107, title);
//>     text_init(4, c_white, 1, 0);
//>     if (global.gary_faith < -5) gary_bonus = far_below;
//>     else if (global.gary_faith < 0) gary_bonus = below;
//>     else if (global.gary_faith == 0) gary_bonus = "";
//>     else if (global.gary_faith > 5) gary_bonus = far_above;
//>     else if (global.gary_faith > 0) gary_bonus = above;
//>     var text = label + ": " + string(global.gary_faith) + between + gary_bonus;
//>     if (global.language == 1) { text_init(4, c_white, 0, 0); draw_text_hext(309, 132, text, sep, 190); }
//>     else draw_text_hext(404, 123, text, sep, 190);
//> }
ZVRValue& vql_Script_tab_gary_display(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue title = CALL(scrScript, 165, GVAR(LOC_cha)), far_below = CALL(scrScript, 166, GVAR(LOC_cha));
    ZVRValue below = CALL(scrScript, 167, GVAR(LOC_cha)), far_above = CALL(scrScript, 168, GVAR(LOC_cha));
    ZVRValue above = CALL(scrScript, 169, GVAR(LOC_cha)), label = CALL(scrScript, 170, GVAR(LOC_cha));
    ZVRValue between = CALL(scrScript, 171, GVAR(LOC_cha));
    if (GVAR(char_portrait) != kPriest) return result;
    float frame = GVAR(language) == 5 ? 35.0f : GVAR(language) == 6 ? 36.0f : 29.0f;
    ZVVQL_draw_sprite(self, 284, frame, static_cast<float>(ZVReal(VAR(x))),
                      static_cast<float>(ZVReal(VAR(y))));
    CALL(text_init, 4, c_black, fa_left, fa_top);
    CALL(draw_text_zur, VAR(x) + 22, VAR(y) + 257, FUNC(string, GVAR(gary_faith)), 0, -1, 1);
    VAR(display_priest) = ZVBool(CALL(check_mousehover, 0, 255, 21, 267));
    if (!ZVBool(VAR(display_priest))) return result;
    ZVVQL_draw_sprite(self, 173, 36, 0, 0);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    ZVVQL_draw_text(404, 107, ZVText(title));
    CALL(text_init, 4, c_white, fa_center, fa_top);
    if (GVAR(gary_faith) < -5) {
        VAR(gary_bonus) = far_below;
    } else if (GVAR(gary_faith) < 0) {
        VAR(gary_bonus) = below;
    } else if (GVAR(gary_faith) == 0) {
        VAR(gary_bonus) = L_empty;
    } else if (GVAR(gary_faith) > 5) {
        VAR(gary_bonus) = far_above;
    } else if (GVAR(gary_faith) > 0) {
        VAR(gary_bonus) = above;
    }
    ZVRValue text = label + L_colon_sp + FUNC(string, GVAR(gary_faith)) + between + VAR(gary_bonus);
    if (GVAR(language) == 1) {
        CALL(text_init, 4, c_white, fa_left, fa_top);
        CALL(draw_text_hext, 309, 132, text, VAR(sep), 190);
    } else {
        CALL(draw_text_hext, 404, 123, text, VAR(sep), 190);
    }
    return result;
}
