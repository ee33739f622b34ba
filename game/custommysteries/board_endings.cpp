// The ending display of a mystery board slot (scr_mysteryboard_display(slot, name, mystery)): the
// mystery's name, a row of six ending markers, and the list of its endings, each named once seen
// and "??" before.
#include "game/custommysteries/custommysteries.h"

namespace {
constexpr int32_t kMarkers = 251;
constexpr int32_t kBox = 75;
constexpr int kMarkerCells = 6;
constexpr int kRows = 5;
constexpr int kCountCell = 99;

// The tall layout of the list (the Japanese, Chinese and Korean settings), else the short one.
bool Tall() {
    for (int language = 1; language <= 4; ++language)
        if (GVAR(language) == language) return true;
    return false;
}
}  // namespace

//> function scr_mysteryboard_display(slot, name, mystery) {
ZVRValue& vql_Script_scr_mysteryboard_display(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    const ZVRValue slot = arg[0];
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 359, 253, arg[1], VAR(sep), 280);
    //>     for (var p = 0; p < 6; p++) if (ending[slot][p] == false) draw_sprite(spr_markers, 1, 496 - 8 * p, 244);
    for (int p = 0; p < kMarkerCells; ++p)
        if (VAR(ending)[slot][p] == ZVRValue(false))
            ZVVQL_draw_sprite(self, kMarkers, 1, static_cast<float>(496 - 8 * p), 244);
    //>     for (var p = 0; p < 6; p++) if (ending_seen[slot][p] == true) draw_sprite(spr_markers, 0, 496 - 8 * p, 244);
    for (int p = 0; p < kMarkerCells; ++p)
        if (VAR(ending_seen)[slot][p] == ZVRValue(true))
            ZVVQL_draw_sprite(self, kMarkers, 0, static_cast<float>(496 - 8 * p), 244);
    //>     if (global.language is 1 to 4) { draw_sprite_ext(spr_box, 0, 10, 230, 190, 62, 0, c_white, 1); text_init(2, c_white, fa_left, fa_top); pitch = 12; }
    //>     else { draw_sprite_ext(spr_box, 0, 10, 230, 190, 52, 0, c_white, 1); text_init(4, c_white, fa_left, fa_top); pitch = 10; }
    const bool tall = Tall();
    ZVVQL_draw_sprite_ext(self, kBox, 0, 10, 230, 190, tall ? 62.0f : 52.0f, 0, c_white, 1);
    CALL(text_init, tall ? 2 : 4, c_white, fa_left, fa_top);
    const int pitch = tall ? 12 : 10;
    //>     for (var r = 0; r < 5; r++) if (ending[slot][99] > r) draw_text_zur(10, 230 + pitch * r, ending_seen[slot][r] == true ? string(global.mystery_endname[mystery][r + 1]) : "??", 1);
    for (int r = 0; r < kRows; ++r) {
        if (!(VAR(ending)[slot][kCountCell] > r)) continue;
        const ZVRValue text = VAR(ending_seen)[slot][r] == ZVRValue(true)
                                  ? FUNC(string, GVAR(mystery_endname)[arg[2]][r + 1])
                                  : ZVRValue(L_question2);
        CALL(draw_text_zur, 10, 230 + pitch * r, text, 1);
    }
    //> }
    return result;
}
