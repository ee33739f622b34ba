// The character sheet the four sheet tabs draw, the items and spells tabs around it, and the basic
// panel with the level, the experience and the item and spell counts.
#include <array>
#include <tuple>

#include "game/runscreen/tab_sections.h"

namespace {
ZVLiteral L_slota("slota");
ZVLiteral L_slotb("slotb");
ZVLiteral L_slotc("slotc");
ZVLiteral L_itemlimit("itemlimit");
ZVLiteral L_spelllimit("spelllimit");
ZVLiteral L_charlevel("charlevel");
ZVLiteral L_experience("experience");
ZVLiteral L_upstop("upstop");

constexpr int32_t kSheetSprite = 284;
constexpr int32_t kDifficultyOverlay = 28;
constexpr int32_t kHeiressBox = 30;
constexpr int32_t kLevelUpFlag = 16;
constexpr int32_t kLevelUpPrompt = 19;
constexpr int32_t kHeiressBonus = 13;

void DrawSheet(ZVObjectBase* self, float frame, double dx = 0) {
    ZVVQL_draw_sprite(self, kSheetSprite, frame, static_cast<float>(ZVReal(VAR(x)) + dx),
                      static_cast<float>(ZVReal(VAR(y))));
}

// One copy of a stamina or reason value, jittered by the shake s.
void ShakenValue(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& value, double s, int dx, int y) {
    //> draw_text(x + dx + random(s) - random(s), random(s) + y - random(s), string(value));
    double px = ZVReal(VAR(x)) + dx + ZVVQL_random(s);
    px -= ZVVQL_random(s);
    double py = ZVVQL_random(s) + y;
    py -= ZVVQL_random(s);
    FUNC(draw_text, px, py, FUNC(string, value));
}

// The copies of one value: the bold copies at its maximum, then the plain ones.
struct Copies {
    std::array<std::pair<int, int>, 3> bold, plain;
    size_t count;
};
void ValueCopies(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& value, const ZVRValue& maximum,
                 double s, const Copies& copies) {
    if (value == maximum)
        for (size_t i = 0; i < copies.count; ++i)
            ShakenValue(self, other, value, s, copies.bold[i].first, copies.bold[i].second);
    for (size_t i = 0; i < copies.count; ++i)
        ShakenValue(self, other, value, s, copies.plain[i].first, copies.plain[i].second);
}

// The card of the item named in a slot, when the slot is pressed.
void SlotPress(ZVObjectBase* self, ZVObjectBase* other, const ZVLiteral& id, const ZVRValue& name) {
    //> if (thing_pressed == "slota") {
    if (VAR(thing_pressed) != id) return;
    VAR(thing_pressed) = L_empty;
    //>     spell_name = global.item_eq_name;
    VAR(spell_name) = name;
    //>     if (!instance_exists(itm_161_mimislittleproject)) {
    if (ZVVQL_instance_exists(self, other, game_objects::itm_161_mimislittleproject)) return;
    //>         with (o_item) instance_destroy(); with (o_spell) instance_destroy(); with (o_status_card) instance_destroy();
    for (int32_t card : {game_objects::o_item, game_objects::o_spell, game_objects::o_status_card}) {
        ZVRValue target(card);
        ZVVQL_instance_destroy(self, other, 1, &target);
    }
    CALL(itemsmall_show);
}

// One slot line: the slot's item, or the empty slot's text.
void SlotLine(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& name, const ZVLiteral& empty,
              const ZVRValue& emptyText, int y) {
    //> if (global.item_acc_name == "Nothing") draw_text_zur(x + 33, 124, _transl.transl_noitem[0], 0, 0, 1);
    if (name == empty) {
        CALL(draw_text_zur, VAR(x) + 33, y, emptyText, 0, 0, 1);
        //> else draw_text_zur(x + 33, 124, string(global.item_acc_name), 0, 0, 1);
    } else {
        CALL(draw_text_zur, VAR(x) + 33, y, FUNC(string, name), 0, 0, 1);
    }
}
}  // namespace

namespace runscreen {

void SheetBackdrop(ZVObjectBase* self, ZVObjectBase* other, int32_t sprite, int32_t under, int32_t over) {
    const float left = static_cast<float>(ZVReal(VAR(x))), top = static_cast<float>(ZVReal(VAR(y)));
    //> draw_sprite(spr_sheet, 2, x, y);
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(under), left, top);
    CALL(tab_curtain);
    //> draw_sprite(spr_sheet, 0, x, y);
    ZVVQL_draw_sprite(self, sprite, static_cast<float>(over), left, top);
    //> if (global.difficulty == 3) draw_sprite(spr_sheet, 28, x, y);
    if (GVAR(difficulty) == 3) DrawSheet(self, kDifficultyOverlay);
    CALL(tab_gary_display);
}

void SheetTitle(ZVObjectBase* self, ZVObjectBase* other, int32_t y) {
    CALL(text_init, 2, c_white, fa_left, fa_top);
    //> draw_text_hext(x + 8, 151, _transl.dec_misc[15], sep, 150);
    CALL(draw_text_hext, VAR(x) + 8, y, ZVAt(game_objects::_transl, g_VAR_dec_misc)[15], VAR(sep), 150);
    //> if (global.language != 1) draw_text_hext(x + 9, 151, _transl.dec_misc[15], sep, 150);
    if (GVAR(language) != 1)
        CALL(draw_text_hext, VAR(x) + 9, y, ZVAt(game_objects::_transl, g_VAR_dec_misc)[15], VAR(sep), 150);
}

void SheetLabels(ZVObjectBase* self, ZVObjectBase* other, bool white) {
    //> text_init(2, c_white, 0, 0);
    if (white) CALL(text_init, 2, c_white, fa_left, fa_top);
    CALL(text_init, 0, c_black, fa_right, fa_top);
    int d = 0;
    //> if (global.language == 6) { draw_set_font(6); d = -1; }
    if (GVAR(language) == 6) {
        ZVVQL_draw_set_font(6);
        d = -1;
    }
    ZVRValue left = ZVAt(game_objects::_transl, g_VAR_dec_misc)[16];
    ZVRValue right = ZVAt(game_objects::_transl, g_VAR_dec_misc)[17];
    //> draw_text_hext(x + 158, 212 + d, _transl.dec_misc[17], sep, 100);
    CALL(draw_text_hext, VAR(x) + 158, 212 + d, right, VAR(sep), 100);
    //> draw_text_hext(x + 157, 212 + d, _transl.dec_misc[17], sep, 100);
    CALL(draw_text_hext, VAR(x) + 157, 212 + d, right, VAR(sep), 100);
    ZVVQL_draw_set_halign(fa_left);
    //> draw_text_hext(x + 1, 212 + d, _transl.dec_misc[16], sep, 100);
    CALL(draw_text_hext, VAR(x) + 1, 212 + d, left, VAR(sep), 100);
    //> draw_text_hext(x + 2, 212 + d, _transl.dec_misc[16], sep, 100);
    CALL(draw_text_hext, VAR(x) + 2, 212 + d, left, VAR(sep), 100);
}

void SheetValues(ZVObjectBase* self, ZVObjectBase* other) {
    const double stamina = ZVReal(VAR(stamina_shake)), reason = ZVReal(VAR(reason_shake));
    CALL(text_init, 1, c_white, fa_left, fa_top);
    ZVVQL_draw_set_font(1);
    //> if (global.body == global.body_max) { <body at (12, 199), (13, 198), (11, 198)> }
    //> <body at (11, 199), (12, 198), (10, 198)>
    ValueCopies(self, other, GVAR(body), GVAR(body_max), stamina,
                {{{{12, 199}, {13, 198}, {11, 198}}}, {{{11, 199}, {12, 198}, {10, 198}}}, 3});
    ZVVQL_draw_set_halign(fa_right);
    //> if (global.sanity == global.sanity_max) { <sanity at (140, 199), (141, 198), (139, 198)> }
    //> <sanity at (141, 199), (142, 198), (140, 198)>
    ValueCopies(self, other, GVAR(sanity), GVAR(sanity_max), reason,
                {{{{140, 199}, {141, 198}, {139, 198}}}, {{{141, 199}, {142, 198}, {140, 198}}}, 3});
    CALL(text_init, 1, c_black, fa_left, fa_top);
    ZVVQL_draw_set_font(1);
    //> if (global.body == global.body_max) <body at (12, 198)>; <body at (11, 198)>
    ValueCopies(self, other, GVAR(body), GVAR(body_max), stamina, {{{{12, 198}}}, {{{11, 198}}}, 1});
    ZVVQL_draw_set_halign(fa_right);
    //> if (global.sanity == global.sanity_max) <sanity at (140, 198)>; <sanity at (141, 198)>
    ValueCopies(self, other, GVAR(sanity), GVAR(sanity_max), reason, {{{{140, 198}}}, {{{141, 198}}}, 1});
}

void SheetAttributes(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(text_init, 4, c_black, fa_left, fa_top);
    //> draw_text_zur(x + 22, 224, string(global.strength), 0, -1, 1); (dexterity at 235, perception at 246)
    const std::array<std::pair<SZVVar*, int>, 3> left = {
        {{&g_VAR_strength, 224}, {&g_VAR_dexterity, 235}, {&g_VAR_perception, 246}}};
    for (const auto& [value, y] : left)
        CALL(draw_text_zur, VAR(x) + 22, y, FUNC(string, ZVGlobal(*value)), 0, -1, 1);
    ZVVQL_draw_set_halign(fa_right);
    //> draw_text_zur(x + 133, 224, string(global.knowledge), 0, -1, 1); (charisma at 235, funds at 246)
    const std::array<std::pair<SZVVar*, int>, 3> right = {
        {{&g_VAR_knowledge, 224}, {&g_VAR_charisma, 235}, {&g_VAR_funds, 246}}};
    for (const auto& [value, y] : right)
        CALL(draw_text_zur, VAR(x) + 133, y, FUNC(string, ZVGlobal(*value)), 0, -1, 1);
}

void RitualLine(ZVObjectBase* self, ZVObjectBase* other, int32_t y) {
    CALL(text_init, 4, c_black, fa_left, fa_top);
    //> if (global.ritual_active != "") draw_text_hext(x + 9, 165, string(global.ritual_active), sep, 148);
    if (GVAR(ritual_active) != L_empty) {
        CALL(draw_text_hext, VAR(x) + 9, y, FUNC(string, GVAR(ritual_active)), VAR(sep), 148);
        //> else draw_text_hext(x + 9, 165, "-" + _transl.transl_ritual[0] + "-", sep, 148);
    } else {
        CALL(draw_text_hext, VAR(x) + 9, y,
             L_dash + ZVAt(game_objects::_transl, g_VAR_transl_ritual)[0] + L_dash, VAR(sep), 148);
    }
}

void BasicPanelButtons(ZVObjectBase* self, ZVObjectBase* other, int32_t left, int32_t gx, int32_t gy) {
    //> if (!shut) clickable(125, 97, 157, 107, "itemlimit", gx, gy);
    //> if (!shut) clickable(125, 86, 157, 96, "spelllimit", gx, gy);
    //> if (!shut) clickable(125, 1, 157, 16, "charlevel", gx, gy);
    //> if (!shut) clickable(125, 20, 157, 35, "experience", gx, gy);
    const std::array<std::tuple<int, int, const ZVLiteral*>, 4> buttons = {
        {{97, 107, &L_itemlimit}, {86, 96, &L_spelllimit}, {1, 16, &L_charlevel}, {20, 35, &L_experience}}};
    for (const auto& [top, bottom, id] : buttons)
        if (!ZVBool(VAR(shut))) CALL(clickable, left, top, 157, bottom, *id, gx, gy);
}

void ItemsTab(ZVObjectBase* self, ZVObjectBase* other, int32_t gx, int32_t gy) {
    //> <the sheet's backdrop, faith panel, title and stat labels>
    SheetBackdrop(self, other, kSheetSprite, 2, 0);
    SheetTitle(self, other, 151);
    SheetLabels(self, other, true);
    CALL(text_init, 4, c_black, fa_left, fa_top);
    if (GVAR(language) == 1) ZVVQL_draw_set_font(5);
    if (GVAR(item_eq_name) == L_No_Weapon) {
        CALL(draw_text_zur, VAR(x) + 33, 110, ZVAt(game_objects::_transl, g_VAR_transl_noweapon)[0], 0, 0, 1);
    } else if (GVAR(item_eq_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_heavydutyflashlight)[0] &&
               GVAR(language) == 0) {
        CALL(draw_text_zur, VAR(x) + 49, 110, L_H_dot_sp_DUTY_FLASHLIGHT, 0, 0, 1);
    } else {
        CALL(draw_text_zur, VAR(x) + 33, 110, FUNC(string, GVAR(item_eq_name)), 0, 0, 1);
    }
    //> <the accessory line at 124, the small item's at 138>
    ZVRValue noItem = ZVAt(game_objects::_transl, g_VAR_transl_noitem)[0];
    SlotLine(self, other, GVAR(item_acc_name), L_Nothing, noItem, 124);
    SlotLine(self, other, GVAR(item_sml_name), L_Nothing, noItem, 138);
    //> if (global.start_bonus != 13 || check_mousehover(7, 151, 158, 189)) <the ritual line at 165>
    if (GVAR(start_bonus) != kHeiressBonus || ZVBool(CALL(check_mousehover, 7, 151, 158, 189))) {
        RitualLine(self, other, 165);
    } else {
        //>     draw_sprite(spr_sheet, 30, x, y);
        DrawSheet(self, kHeiressBox);
        CALL(text_init, 4, c_white, fa_left, fa_top);
        if (GVAR(heiress)[1] == 0) {
            CALL(draw_text_hext, VAR(x) + 36, 152,
                 CALL(scrScript, 11, GVAR(LOC_san)) + L_colon_sp + FUNC(string, GVAR(heiress)[0] * 2) +
                     GVAR(ouioui) + L_percent,
                 VAR(sep), 120);
        } else {
            CALL(draw_text_hext, VAR(x) + 36, 152, CALL(scrScript, 12, GVAR(LOC_san)), VAR(sep), 120);
        }
    }
    CALL(script_draw_character);
    //> <the stamina and reason values, the attribute values>
    SheetValues(self, other);
    SheetAttributes(self, other);
    //> if (!shut) clickable(32, 110, 158, 122, "slota", gx, gy); (slotb at 124, slotc at 138)
    const std::array<std::pair<int, const ZVLiteral*>, 3> slots = {
        {{110, &L_slota}, {124, &L_slotb}, {138, &L_slotc}}};
    for (const auto& [top, id] : slots)
        if (!ZVBool(VAR(shut))) CALL(clickable, 32, top, 158, top + 12, *id, gx, gy);
    //> <the basic panel's buttons>
    BasicPanelButtons(self, other, 125, gx, gy);
    //> <a press on slota, slotb or slotc>
    SlotPress(self, other, L_slota, GVAR(item_eq_name));
    SlotPress(self, other, L_slotb, GVAR(item_acc_name));
    SlotPress(self, other, L_slotc, GVAR(item_sml_name));
    CALL(newgod_drawbasicoptions);
}

void SpellsTab(ZVObjectBase* self, ZVObjectBase* other, int32_t gx, int32_t gy) {
    //> <the sheet's backdrop with frames 4 and 5, faith panel, title at 109 and stat labels>
    SheetBackdrop(self, other, kSheetSprite, 4, 5);
    SheetTitle(self, other, 109);
    SheetLabels(self, other, true);
    CALL(text_init, 4, c_black, fa_left, fa_top);
    //> <the ritual line at 123>
    RitualLine(self, other, 123);
    //> <the attribute values>
    SheetAttributes(self, other);
    CALL(script_draw_character);
    //> <the stamina and reason values>
    SheetValues(self, other);
    //> <the basic panel's buttons from 124>
    BasicPanelButtons(self, other, 124, gx, gy);
    CALL(newgod_drawbasicoptions);
}
}  // namespace runscreen

ZVRValue& vql_Script_newgod_drawbasicoptions(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue cost = 100 + 20 * GVAR(status_ominousletter) - 50 * GVAR(status_ontherun);
    CALL(text_init, 4, c_white, fa_right, fa_top);
    CALL(draw_text_zur, VAR(x) + 156, 96, FUNC(string, GVAR(items)) + L_slash + FUNC(string, GVAR(maxitems)),
         1, 0, 0);
    CALL(draw_text_zur, VAR(x) + 156, 85,
         FUNC(string, GVAR(number_of_spells)) + L_slash + FUNC(string, GVAR(maxspells)), 1, 0, 0);
    CALL(text_init, 4, c_black, fa_right, fa_top);
    FUNC(draw_text, VAR(x) + 156, 2 + GVAR(newvalign)[4], FUNC(string, GVAR(level)));
    FUNC(draw_text, VAR(x) + 156, 21 + GVAR(newvalign)[4], FUNC(string, GVAR(experience)));
    //>     if (trigger_timer == 1 && global.experience > cost - 1) draw_sprite(spr_sheet, 16, x, y);
    if (VAR(trigger_timer) == 1 && GVAR(experience) > cost - 1) DrawSheet(self, kLevelUpFlag);
    if (GVAR(experience) > cost - 1 && VAR(upgraded) == ZVRValue(true)) {
        CALL(text_init, 2, c_white, fa_left, fa_top);
        //>         draw_sprite(spr_sheet, 19, x - 163, y);
        DrawSheet(self, kLevelUpPrompt, -163);
        CALL(draw_text_hext, VAR(x) - 136, 4, ZVAt(game_objects::_transl, g_VAR_trnsl_add_other)[0], VAR(sep),
             117);
        //>         clickable(-17, 3, -4, 16, "upstop", x, y);  // the target where the press is read
        CALL(clickable, -17, 3, -4, 16, L_upstop, VAR(x), VAR(y));
        if (VAR(thing_pressed) == L_upstop) {
            CALL(thing);
            VAR(upgraded) = false;
        }
    }
    if (VAR(thing_pressed) == L_experience) {
        CALL(thing);
        if (GVAR(experience) < cost) {
            CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_add_other)[1]);
        } else if (!ZVVQL_instance_exists(self, other, game_objects::o_cardupgrade) &&
                   !ZVVQL_instance_exists(self, other, game_objects::itm_161_mimislittleproject)) {
            CALL(instance_create, 0, 0, game_objects::o_cardupgrade);
        }
    }
    //> }
    return result;
}
