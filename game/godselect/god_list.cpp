// The god page's lower part: the captions of its two header buttons, the row of old-god buttons
// and their picks, the hint panel and the picked god's description line.
#include "game/godselect/godselect.h"

namespace {
ZVLiteral L_lt_dash_sp("<- ");
ZVLiteral L_question("?");

struct GodButton {
    ZVLiteral id;
    int god;
    int x1;    // the rectangle runs to x1 + 17, from y 7 to 24
    int icon;  // frame of sprite 0 drawn under the button; 0 for none
    int candles, sigil;
};
// In drawing order.
const GodButton kGods[] = {
    {ZVLiteral("zhectast"), 1, 297, 155, 0, 5},  {ZVLiteral("zal"), 10, 317, 170, 1, 4},
    {ZVLiteral("herald"), 9, 177, 169, 2, 2},    {ZVLiteral("ygothaeg"), 5, 197, 160, 3, 4},
    {ZVLiteral("atorasu"), 6, 217, 0, 3, 2},     {ZVLiteral("ithotu"), 2, 237, 0, 1, 1},
    {ZVLiteral("athyolazsth"), 3, 257, 0, 3, 6}, {ZVLiteral("gozoo"), 4, 277, 0, 0, 1},
    {ZVLiteral("kturufu"), 7, 157, 48, 2, 3},
};
// The order the presses are tested in, by god number.
constexpr int kPressOrder[] = {6, 7, 4, 2, 3, 5, 1, 9, 10};

const GodButton& ButtonOf(int god) {
    for (const GodButton& b : kGods)
        if (b.god == god) return b;
    return kGods[0];
}
}  // namespace

//> text_init(4, 0, 1, 1);
//> if (global.language == 1) draw_set_font(5);
//> var k = (global.language >= 1 && global.language <= 4) ? 2 : 1;
//> if (god == 0) draw_text(539, y + 20 + k, "<- " + scrScript(107, global.LOC_hal));
//> else { draw_text(535, y + 20 + k, confirm); draw_text(536, y + 20 + k, confirm); }
//> draw_text(150, y + 20 + k, "?");
//> if (<god offered> || global.debug == 1) { draw_sprite(0, <icon>, x + <x1>, y + 7); clickable(<x1>, 7, <x1> + 17, 24, <id>, buttonoffx, buttonoffy); }
//>     // each row of kGods, in its order; a row of icon 0 draws no icon
//> if (thing_pressed == <id>) script_godsummon(<god>, <candles>, <sigil>);  // each god of kPressOrder, its row of kGods
//> <the summoning picture>
//> if (check_mousehover(2, 9, 128, 22)) {
//>     var h = (global.language == 5 || global.language == 6) ? 1 : 0;
//>     draw_sprite(68, 2, 0, 0);
//>     text_init(4, 0, 0, 0);
//>     draw_text_hext(8, 40, scrScript(125, global.LOC_chl), sep - h, 125);
//> }
//> text_init(2, c_white, 1, 0);
//> draw_text_zur(x + 256, y + 288 + hh, string_hash_to_newline(nmessage_draw), 0);
void GodPageLower(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& confirmLabel) {
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    if (GVAR(language) == 1) ZVVQL_draw_set_font(5);
    int k = GVAR(language) >= 1 && GVAR(language) <= 4 ? 2 : 1;
    ZVRValue captionY = VAR(y) + 20 + k;
    if (VAR(god) == 0) {
        FUNC(draw_text, 539, captionY, L_lt_dash_sp + CALL(scrScript, 107, GVAR(LOC_hal)));
    } else {
        FUNC(draw_text, 535, captionY, confirmLabel);
        FUNC(draw_text, 536, captionY, confirmLabel);
    }
    FUNC(draw_text, 150, captionY, L_question);
    for (const GodButton& b : kGods) {
        if (!GodUnlocked(b.god) && GVAR(debug) != 1) continue;
        if (b.icon != 0)
            ZVVQL_draw_sprite(self, 0, static_cast<float>(b.icon), static_cast<float>(ZVReal(VAR(x)) + b.x1),
                              static_cast<float>(ZVReal(VAR(y)) + 7));
        CALL(clickable, b.x1, 7, b.x1 + 17, 24, b.id, VAR(buttonoffx), VAR(buttonoffy));
    }
    // The pick does not ask for the unlock again: the developer key's "kturufu" summons it.
    for (int god : kPressOrder) {
        const GodButton& b = ButtonOf(god);
        if (VAR(thing_pressed) == b.id) CALL(script_godsummon, b.god, b.candles, b.sigil);
    }
    SummoningPicture(self, other);
    if (ZVBool(CALL(check_mousehover, 2, 9, 128, 22))) {
        int h = GVAR(language) == 5 || GVAR(language) == 6 ? 1 : 0;
        ZVVQL_draw_sprite(self, 68, 2, 0, 0);
        CALL(text_init, 4, c_black, fa_left, fa_top);
        CALL(draw_text_hext, 8, 40, CALL(scrScript, 125, GVAR(LOC_chl)), VAR(sep) - h, 125);
    }
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_zur, VAR(x) + 256, VAR(y) + 288 + VAR(hh),
         FUNC(string_hash_to_newline, VAR(nmessage_draw)), 0);
}
