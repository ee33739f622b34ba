// The title menu's version label, white on a black outline, with the changelog on hover.
#include "game/options/options.h"

namespace {
ZVLiteral L_myversion("myversion");
}  // namespace

//> function version_display() {
//>     clickable(582, 313, 683, 336, "myversion");
//>     text_init(4, c_black, 2, 0);
//>     draw_text_hext(664, 313, version, sep, 100);
//>     draw_text_hext(666, 313, version, sep, 100);
//>     draw_text_hext(665, 312, version, sep, 100);
//>     draw_text_hext(665, 314, version, sep, 100);
//>     text_init(4, c_white, 2, 0);
//>     draw_text_hext(665, 312, version, sep, 100);
//>     text_init(4, c_white, 0, 0);
//>     if (check_mousehover(582, 313, 683, 336) && tab == 0) {
//>         draw_sprite(130, 19, 0, 0);
//>         draw_text_hext(288, 3, version_new, 11, 380);
//>     }
//> }
ZVRValue& vql_Script_version_display(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(clickable, 582, 313, 683, 336, L_myversion);
    CALL(text_init, 4, c_black, fa_right, fa_top);
    CALL(draw_text_hext, 664, 313, VAR(version), VAR(sep), 100);
    CALL(draw_text_hext, 666, 313, VAR(version), VAR(sep), 100);
    CALL(draw_text_hext, 665, 312, VAR(version), VAR(sep), 100);
    CALL(draw_text_hext, 665, 314, VAR(version), VAR(sep), 100);
    CALL(text_init, 4, c_white, fa_right, fa_top);
    CALL(draw_text_hext, 665, 312, VAR(version), VAR(sep), 100);
    CALL(text_init, 4, c_white, fa_left, fa_top);
    if (ZVBool(CALL(check_mousehover, 582, 313, 683, 336)) && VAR(tab) == 0) {
        ZVVQL_draw_sprite(self, 130, 19, 0, 0);
        CALL(draw_text_hext, 288, 3, VAR(version_new), 11, 380);
    }
    return result;
}
