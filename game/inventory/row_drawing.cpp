// The rows of the run screen's four tabs, drawn every frame with their marks and names, each
// hosting the button whose press closes the open card and opens the row's own; the item names'
// special rules (small_card_item_translation).
#include "game/cards/cards.h"
#include "game/custommysteries/custommysteries.h"
#include "game/inventory/inventory.h"

namespace {
ZVLiteral L_button("button");
constexpr int32_t kRowFont = 4, kEastAsianFont = 5, kChainsawFont = 6;
constexpr int32_t kLongName = 20, kShortName = 17;
constexpr int32_t kInjuryFrame = 1, kNewMarkFrame = 4, kBlinkFrame = 3, kParasiteFrame = 5;
constexpr int32_t kMimisProject = 76, kSomethingTrulyEvil = 463;
// The custom mystery record's cells of the two custom cards' names.
constexpr int32_t kCardAName = 79, kCardBName = 93;

// Languages 1 to 4 (Japanese, Chinese, Korean) draw with the East Asian font.
bool EastAsian() {
    return ZVGlobal(g_VAR_language) >= 1 && ZVGlobal(g_VAR_language) <= 4;
}

void RowFrame(ZVObjectBase* self, const ZVRValue& frame) {
    ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), static_cast<float>(ZVReal(frame)),
                      static_cast<float>(ZVReal(VAR(x))), static_cast<float>(ZVReal(VAR(y))));
}

//> draw_text(x + dx, y + 2, text);
void RowText(ZVObjectBase* self, int32_t dx, const ZVRValue& text) {
    ZVVQL_draw_text(static_cast<float>(ZVReal(VAR(x) + dx)), static_cast<float>(ZVReal(VAR(y) + 2)),
                    ZVText(text));
}

//> if (string_length(spell_name) > 20) draw_text_zur(x + 61, y + 2, string_copy(spell_name, 1, 17) + "(…)", 1);
//> else draw_text(x + dx, y + 2, spell_name);
void NameWithLongRule(ZVObjectBase* self, ZVObjectBase* other, int32_t dx) {
    if (FUNC(string_length, VAR(spell_name)) > kLongName) {
        CALL(draw_text_zur, VAR(x) + 61, VAR(y) + 2,
             FUNC(string_copy, VAR(spell_name), 1, kShortName) + L_lparen_u2026_rparen, 1);
    } else {
        RowText(self, dx, VAR(spell_name));
    }
}

//> if (o_newgod.endscreen) exit;
//> (the row drawn)
//> if (visible && !shut) clickable(0, 0, width, height, "button", x, y);
//> if (thing_pressed == "button") {
//>     checked = true;   (item rows)
//>     thing();
//>     if (instance_exists(itm_161_mimislittleproject)) exit;
//>     with (o_item) instance_destroy(id); with (o_spell) instance_destroy(id); with (o_status_card) instance_destroy(id);
//>     itemsmall_show();   (item rows; the others: alarm[1] = 1)
//> }
template <typename DrawRow>
void RowDraw(ZVObjectBase* self, ZVObjectBase* other, bool itemRow, int32_t width, int32_t height,
             DrawRow draw) {
    if (ZVBool(ZVAt(game_objects::o_newgod, g_VAR_endscreen))) return;
    draw();
    if (ZVBool(VAR(visible)) && !ZVBool(VAR(shut)))
        CALL(clickable, 0, 0, width, height, L_button, VAR(x), VAR(y));
    if (VAR(thing_pressed) != L_button) return;
    if (itemRow) VAR(checked) = true;
    CALL(thing);
    if (ZVVQL_instance_exists(self, other, kMimisProject)) return;
    CloseOpenCards(self, other);
    if (itemRow) {
        CALL(itemsmall_show);
    } else {
        ZVAlarm(self, 1) = 1;
    }
}
}  // namespace

// A trembling copy: draw_text_zur(x + dx + random(a) - random(a), y + dy + random(a) - random(a), name, 1).
//> function small_card_item_translation(dx, dy) {
//>     var name = instance_exists(nenm_059_somethingtrulyevil) ? scrScript(19, global.LOC_enm) : spell_name;
//>     if (name == _transl.trnsl_heavydutyflashlight[0] && global.language == 0) draw_text_zur(x + dx, y + dy, "H. DUTY FLASHLIGHT", 1);
//>     else if (string_length(spell_name) > 20) draw_text_zur(x + dx, y + dy, string_copy(spell_name, 1, 17) + "(…)", 1);
//>     else if (name != _transl.trnsl_bluegem[0]) draw_text_zur(x + dx, y + dy, string_hash_to_newline(name), 1);
//>     else if (instance_exists(o_event)) {
//>         if (global.ending_ufo == 1 && o_event.event_location == "seaside") <trembling copy, amplitude 1> else <plain copy>;
//>         if (global.ending_ufo == 2 && o_event.event_location == "school") <trembling copy, amplitude 2> else <plain copy>;
//>         if (global.ending_ufo == 3 && o_event.event_location == "forest") <trembling copy, amplitude 3> else <plain copy>;
//>     } else draw_text_zur(x + dx, y + dy, name, 1);
//> }
ZVRValue& vql_Script_small_card_item_translation(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    ZVRValue px = VAR(x) + arg[0], py = VAR(y) + arg[1];
    ZVRValue name = VAR(spell_name);
    if (ZVVQL_instance_exists(self, other, kSomethingTrulyEvil)) name = CALL(scrScript, 19, GVAR(LOC_enm));
    if (name == ZVAt(game_objects::_transl, g_VAR_trnsl_heavydutyflashlight)[0] && GVAR(language) == 0) {
        CALL(draw_text_zur, px, py, L_H_dot_sp_DUTY_FLASHLIGHT, 1);
    } else if (FUNC(string_length, VAR(spell_name)) > kLongName) {
        CALL(draw_text_zur, px, py, FUNC(string_copy, VAR(spell_name), 1, kShortName) + L_lparen_u2026_rparen,
             1);
    } else if (name != ZVAt(game_objects::_transl, g_VAR_trnsl_bluegem)[0]) {
        CALL(draw_text_zur, px, py, FUNC(string_hash_to_newline, name), 1);
    } else if (ZVVQL_instance_exists(self, other, game_objects::o_event)) {
        const struct {
            int32_t stage;
            const ZVRValue& place;
        } copies[] = {{1, L_seaside}, {2, L_school}, {3, L_forest}};
        for (const auto& copy : copies) {
            if (GVAR(ending_ufo) == copy.stage &&
                ZVAt(game_objects::o_event, g_VAR_event_location) == copy.place) {
                double a = copy.stage;
                double first = ZVVQL_random(a);
                ZVRValue tx = px + (first - ZVVQL_random(a));
                first = ZVVQL_random(a);
                ZVRValue ty = py + (first - ZVVQL_random(a));
                CALL(draw_text_zur, tx, ty, name, 1);
            } else {
                CALL(draw_text_zur, px, py, name, 1);
            }
        }
    } else {
        CALL(draw_text_zur, px, py, name, 1);
    }
    return result;
}

//> draw_sprite(sprite_index, image_index, x, y);
//> if (!checked) draw_sprite(sprite_index, 4, x, y);
//> if (check_visible && !checked) draw_sprite(sprite_index, 3, x, y);
//> text_init(4, 0, 1, 0);
//> if (global.language >= 1 && global.language <= 4) draw_set_font(5);
//> if (spell_name == _transl.trnsl_chainsawnofuel[0] && global.language == 1) draw_set_font(6);
//> small_card_item_translation(64, 2);
void vql_Object_o_item_small_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    RowDraw(self, other, true, 121, 15, [&] {
        RowFrame(self, ZVImageIndex(self));
        if (!ZVBool(VAR(checked))) RowFrame(self, kNewMarkFrame);
        if (ZVBool(VAR(check_visible)) && !ZVBool(VAR(checked))) RowFrame(self, kBlinkFrame);
        CALL(text_init, kRowFont, c_black, fa_center, fa_top);
        if (EastAsian()) ZVVQL_draw_set_font(kEastAsianFont);
        if (VAR(spell_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_chainsawnofuel)[0] &&
            GVAR(language) == 1) {
            ZVVQL_draw_set_font(kChainsawFont);
        }
        CALL(small_card_item_translation, 64, 2);
    });
}

//> draw_sprite(sprite_index, image_index, x, y);
//> text_init(4, 0, 1, 0);
//> if (global.language >= 1 && global.language <= 4) draw_set_font(5);
//> (the long-name rule; a shorter name: draw_text(x + 60, y + 2, spell_name))
void vql_Object_o_spell_small_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    RowDraw(self, other, false, 122, 17, [&] {
        RowFrame(self, ZVImageIndex(self));
        CALL(text_init, kRowFont, c_black, fa_center, fa_top);
        if (EastAsian()) ZVVQL_draw_set_font(kEastAsianFont);
        NameWithLongRule(self, other, 60);
    });
}

//> if (spell_type == "injury" || spell_name == _transl.trnsl_stat_ontherun[0]) {
//>     draw_sprite(sprite_index, 1, x, y); text_init(4, c_white, 1, 0); draw_text(x + 60, y + 2, spell_name);
//> } else if (spell_name == _transl.trnsl_stat_miseryparasite[0]) {
//>     draw_sprite(sprite_index, 5, x, y); text_init(4, 0, 1, 0);
//>     draw_text(x + 61, y + 2, spell_name); draw_text(x + 60, y + 2, spell_name);
//> } else if (spell_name == "CARD_AAA" || spell_name == "CARD_BBB") {
//>     draw_sprite(sprite_index, img_inx, x, y); text_init(4, 0, 1, 0);
//>     var card = global.custom_mystery[global.cusMys_id][(spell_name == "CARD_AAA") ? 79 : 93];
//>     draw_text(x + 59, y + 2, card); draw_text(x + 60, y + 2, card);
//> } else {
//>     draw_sprite(sprite_index, img_inx, x, y); text_init(4, 0, 1, 0);
//>     if (global.language >= 1 && global.language <= 4) draw_set_font(5);
//>     (the long-name rule; a shorter name: draw_text(x + 61, y + 2, spell_name))
//> }
void vql_Object_o_status_small_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    RowDraw(self, other, false, 122, 17, [&] {
        using game_objects::_transl;
        if (VAR(spell_type) == L_injury || VAR(spell_name) == ZVAt(_transl, g_VAR_trnsl_stat_ontherun)[0]) {
            RowFrame(self, kInjuryFrame);
            CALL(text_init, kRowFont, c_white, fa_center, fa_top);
            RowText(self, 60, VAR(spell_name));
        } else if (VAR(spell_name) == ZVAt(_transl, g_VAR_trnsl_stat_miseryparasite)[0]) {
            RowFrame(self, kParasiteFrame);
            CALL(text_init, kRowFont, c_black, fa_center, fa_top);
            RowText(self, 61, VAR(spell_name));
            RowText(self, 60, VAR(spell_name));
        } else if (VAR(spell_name) == L_CARD_AAA || VAR(spell_name) == L_CARD_BBB) {
            RowFrame(self, VAR(img_inx));
            CALL(text_init, kRowFont, c_black, fa_center, fa_top);
            int32_t cell = VAR(spell_name) == L_CARD_AAA ? kCardAName : kCardBName;
            ZVRValue card = CustomMysteryCell(self, other, GVAR(cusMys_id), cell);
            RowText(self, 59, card);
            RowText(self, 60, card);
        } else {
            RowFrame(self, VAR(img_inx));
            CALL(text_init, kRowFont, c_black, fa_center, fa_top);
            if (EastAsian()) ZVVQL_draw_set_font(kEastAsianFont);
            NameWithLongRule(self, other, 61);
        }
    });
}

//> draw_sprite(sprite_index, (spell_type == "injury") ? 1 : img_inx, x, y);
//> text_init(4, (spell_type == "injury") ? c_white : 0, 1, 0);
//> draw_text(x + 60, y + 2, spell_name);
void vql_Object_o_perk_small_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    RowDraw(self, other, false, 122, 17, [&] {
        bool injury = VAR(spell_type) == L_injury;
        RowFrame(self, injury ? ZVRValue(kInjuryFrame) : ZVRValue(VAR(img_inx)));
        CALL(text_init, kRowFont, injury ? c_white : c_black, fa_center, fa_top);
        RowText(self, 60, VAR(spell_name));
    });
}
