// The documents that print their pages on the card: the friend's diary (its pages, the timeline's
// picture with the two ritual boxes, and the answer to the ring puzzle), the vigil pamphlet (its
// right page built every frame from the mystery's hidden ritual and answers) and the forest note.
#include <array>

#include "game/readables/readables.h"

namespace {
ZVLiteral L_FRIEND_apos_S_DIARY("FRIEND'S DIARY");
ZVLiteral L_sp_dash_sp(" - ");
ZVLiteral L_rparen_crlf(")\r\n");

constexpr int32_t kBackdrop = 72;
constexpr int32_t kPictures = 179;
constexpr int32_t kBoxes = 25;
constexpr int32_t kRings = 193;
constexpr int kJapanese = 1;
constexpr int kPageWidth = 158;
// The languages whose pamphlet page is widened over a blanked strip: German, Japanese, French,
// Korean.
constexpr std::array<int, 4> kWideLanguages = {6, 1, 5, 4};
constexpr int kWideShift = 5, kWideExtra = 120;

ZVRValue Element(const SZVVar& record, int i) {
    return ZVAt(game_objects::_transl, record)[i];
}

void Block(ZVObjectBase* self, ZVObjectBase* other, double dx, double dy, const ZVRValue& text, int width) {
    CALL(draw_text_hext, ZVX(self) + dx, ZVY(self) + dy, text, VAR(sep), width);
}

// A ritual box of the diary: empty for 0, ticked for 1, none for anything else.
void Box(ZVObjectBase* self, const ZVRValue& done, double dy) {
    if (done == 0) ZVVQL_draw_sprite(self, kBoxes, 25, ZVX(self) + 22, ZVY(self) + dy);
    if (done == 1) ZVVQL_draw_sprite(self, kBoxes, 26, ZVX(self) + 22, ZVY(self) + dy);
}

// "(" + the four words of sequence `row` of q18ritual joined by " - " + ")".
ZVRValue Sequence(int row) {
    const ZVRValue ritual = ZVGlobal(g_VAR_q18ritual);
    return L_crlf_lparen + ritual[row][0] + L_sp_dash_sp + ritual[row][1] + L_sp_dash_sp + ritual[row][2] +
           L_sp_dash_sp + ritual[row][3] + L_rparen_crlf;
}
}  // namespace

//> (itm_070_friendsdiary: Create)
void vql_Object_itm_070_friendsdiary_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(ring1) = GVAR(mystery_diary1);
    VAR(ring2) = GVAR(mystery_diary2);
    DocumentFields(self, other, L_FRIEND_apos_S_DIARY, g_VAR_trnsl_friendsdiary, g_VAR_trnsl_friendsdiary);
}

//> (itm_070_friendsdiary: Draw)
void vql_Object_itm_070_friendsdiary_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kBackdrop, 0, 0, 0);
    CALL(small_card_ext);
    if (GVAR(my_timeline) == 0) ZVVQL_draw_sprite(self, kPictures, 4, CardX(self), CardY(self));
    if (GVAR(my_timeline) == 1) {
        ZVVQL_draw_sprite(self, kPictures, 24, CardX(self), CardY(self));
        Box(self, GVAR(ritual)[0][1], 26);
        Box(self, GVAR(ritual)[0][2], 45);
    }
    CALL(newscript_asset, VAR(asset));
    //> if (global.language == 1) { text_init(4, c_black, fa_left, fa_top); <blocks 4, 5, 6 at x + 207, 207, 42> } else { text_init(4, c_black, fa_center, fa_top); <at x + 285, 285, 120> }
    const double shift = GVAR(language) == kJapanese ? 78 : 0;
    CALL(text_init, 4, c_black, GVAR(language) == kJapanese ? fa_left : fa_center, fa_top);
    Block(self, other, 285 - shift, 21, Element(g_VAR_trnsl_friendsdiary, 4), kPageWidth);
    Block(self, other, 285 - shift, 92, Element(g_VAR_trnsl_friendsdiary, 5), kPageWidth);
    Block(self, other, 120 - shift, 28, Element(g_VAR_trnsl_friendsdiary, 6), kPageWidth);
    CALL(text_init, 4, c_black, fa_left, fa_top);
    Block(self, other, 44, 98, Element(g_VAR_trnsl_friendsdiary, 7), kPageWidth);
    ZVVQL_draw_sprite(self, kRings, 0, ZVX(self) + 157, ZVY(self) + 106);
    ZVVQL_draw_sprite(self, kRings, static_cast<float>(ZVReal(VAR(ring1))), ZVX(self) + 157, ZVY(self) + 106);
    ZVVQL_draw_sprite(self, kRings, static_cast<float>(ZVReal(VAR(ring2))), ZVX(self) + 157, ZVY(self) + 106);
    CALL(small_card_genericoptions);
}

//> (itm_091_vigilpamphlet: Draw)
void vql_Object_itm_091_vigilpamphlet_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kBackdrop, 0, 0, 0);
    CALL(small_card_ext);
    if (GVAR(q18pamphletcopy) == false) ZVVQL_draw_sprite(self, kPictures, 17, CardX(self), CardY(self));
    if (GVAR(q18pamphletcopy) == true) ZVVQL_draw_sprite(self, kPictures, 18, CardX(self), CardY(self));
    int shift = 0, extra = 0;
    //> if (global.language == 6 || global.language == 1 || global.language == 5 || global.language == 4) { shift = 5; extra = 120;
    //>     draw_sprite(179, 29, x, y); draw_sprite(179, 29, x + 30, y); draw_sprite(179, 29, x + 60, y); }
    for (int language : kWideLanguages) {
        if (GVAR(language) != language) continue;
        shift = kWideShift;
        extra = kWideExtra;
        for (int dx : {0, 30, 60}) ZVVQL_draw_sprite(self, kPictures, 29, ZVX(self) + dx, CardY(self));
    }
    CALL(newscript_asset, VAR(asset));
    CALL(text_init, 4, c_black, fa_left, fa_top);
    Block(self, other, 45, 43, Element(g_VAR_trnsl_vigilpamphlet, 4), 155);
    //> var page = e[5] + <sequence 0> + e[10] + " - " + global.mystery_trigger[1] + "\r\n" + e[11] + <sequence 1> + e[12] + " - " + global.mystery_trigger[3] + "\r\n" + e[13];
    const ZVRValue page = Element(g_VAR_trnsl_vigilpamphlet, 5) + Sequence(0) +
                          Element(g_VAR_trnsl_vigilpamphlet, 10) + L_sp_dash_sp + GVAR(mystery_trigger)[1] +
                          L_crlf + Element(g_VAR_trnsl_vigilpamphlet, 11) + Sequence(1) +
                          Element(g_VAR_trnsl_vigilpamphlet, 12) + L_sp_dash_sp + GVAR(mystery_trigger)[3] +
                          L_crlf + Element(g_VAR_trnsl_vigilpamphlet, 13);
    Block(self, other, 214 - shift, 7, page, 150 + extra);
    Block(self, other, 215 - shift, 7, Element(g_VAR_trnsl_vigilpamphlet, 14), 150 + extra);
    CALL(small_card_genericoptions);
}

//> (itm_126_forestnote: Draw)
void vql_Object_itm_126_forestnote_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kBackdrop, 0, 0, 0);
    CALL(small_card_ext);
    ZVVQL_draw_sprite(self, kPictures, 23, CardX(self), CardY(self));
    CALL(newscript_asset, VAR(asset));
    CALL(text_init, 4, c_black, fa_left, fa_top);
    Block(self, other, 47, 13, FUNC(string_hash_to_newline, Element(g_VAR_trnsl_forestnote, 3)), 150);
    Block(self, other, 212, 13, FUNC(string_hash_to_newline, Element(g_VAR_trnsl_forestnote, 4)), 150);
    CALL(small_card_genericoptions);
}
