// The illegal den `card_actionillegalden`: its black-market shelf (with the hospital pass in the
// first row while the run needs one) at a surcharge, the ally for hire at the queue's place
// ally_queue + 2 for 5 doom (three hires a run), and the prescription page that replaces the shop
// while the investigator carries the prescription status.
#include "game/shops/den_allies.gen.h"
#include "game/shops/shops.h"

namespace {
ZVLiteral L_hire("hire");
ZVLiteral L_drug("drug");

constexpr int32_t kHospitalPass = 607;
// The key of the hospital mystery (mystery 8): among the first five of the run's mysteries, the
// run needs the hospital pass.
constexpr double kHospitalMysteryKey = 7;
constexpr int kMysteriesSearched = 5;
constexpr int kMostHires = 3;
constexpr double kHireDoom = 5;
constexpr int32_t kCover = 84;
constexpr int32_t kPortraits = 97;
constexpr int kPortraitFrame = 64;
constexpr int kPrescriptionFrame = 11;
constexpr int kPrescriptionRow = 8, kPrescriptionColumn = 1;
// Where the preview's ally card is made for a moment.
constexpr double kPreviewX = -100, kPreviewY = -100;

ZVRValue Shops(int entry) {
    return ZVAt(game_objects::_transl, g_VAR_transl_shops)[entry];
}

// The queue's entry at the den's place, ally_queue + 2; undefined when the queue has none there.
ZVRValue DenAlly(ZVObjectBase* self, ZVObjectBase* other) {
    const ZVRValue queue = ZVAt(game_objects::overload, g_VAR_random_allies);
    const double place = ZVReal(GVAR(ally_queue)) + 2;
    if (place < 0 || place >= ZVReal(FUNC(ds_list_size, queue))) return ZVRValue();
    return FUNC(ds_list_find_value, queue, place);
}

// Whether a hire is offered: fewer than three hires this run, and an ally at the den's place (a
// used-up queue offers none, rather than taking 5 doom for nobody).
bool HireOffered(ZVObjectBase* self, ZVObjectBase* other) {
    return GVAR(illegalden_hired) < kMostHires && !ZVBool(FUNC(is_undefined, DenAlly(self, other)));
}

void Hire(ZVObjectBase* self, ZVObjectBase* other) {
    //> draw_card(0); global.illegalden_hired += 1; doom_add(5);
    CALL(draw_card, 0);
    GVAR(illegalden_hired) += 1;
    CALL(doom_add, kHireDoom);
    //> script_newally_ext(global.ally_queue + 2); global.ally_queue -= 1;
    CALL(script_newally_ext, GVAR(ally_queue) + 2);
    GVAR(ally_queue) -= 1;
    //> ds_list_delete(overload.random_allies, global.ally_queue + 2);
    FUNC(ds_list_delete, ZVAt(game_objects::overload, g_VAR_random_allies), GVAR(ally_queue) + 2);
}

// The preview of the ally for hire, while the pointer rests on the hire button.
void Preview(ZVObjectBase* self, ZVObjectBase* other) {
    const bool bold = !(GVAR(language) == 1 || GVAR(language) == 2 || GVAR(language) == 3);
    const ZVRValue separation = GVAR(line_separation)[1];
    //> text_init(4, c_white, fa_center, fa_top); draw_text_zur(227, 157, tName, 0); (again at 228)
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_zur, 227, 157, VAR(tName), 0);
    if (bold) CALL(draw_text_zur, 228, 157, VAR(tName), 0);
    //> draw_text_zur(227, 157 + 2 * global.line_separation[1], tFlav, 0); (again at 228)
    CALL(draw_text_zur, 227, 157 + 2 * ZVReal(separation), VAR(tFlav), 0);
    if (bold) CALL(draw_text_zur, 228, 157 + 2 * ZVReal(separation), VAR(tFlav), 0);
    //> draw_text_hext(227, 157 + global.line_separation[1], tOpis, global.line_separation[1], 185);
    CALL(draw_text_hext, 227, 157 + ZVReal(separation), VAR(tOpis), separation, 185);
    //> draw_sprite_part(97, 64, 20, 0, 170, 95, 132, 54 + hh); draw_sprite_part(97, tPort, 20, 5, 170, 95, 132, 54 + hh);
    const float artY = static_cast<float>(54 + ZVReal(VAR(hh)));
    ZVVQL_draw_sprite_part(self, kPortraits, kPortraitFrame, 20, 0, 170, 95, 132, artY);
    ZVVQL_draw_sprite_part(self, kPortraits, ZVInt(VAR(tPort)), 20, 5, 170, 95, 132, artY);
}
}  // namespace

//> (each row of the den's allies)
//> if (<entry> == _transl.<record>[0]) { z = instance_create(-100, -100, <object>);
//>     tName = z.spell_name; tPort = z.spell_image; tOpis = z.spell_flavor; tFlav = z.spell_flavor2; instance_destroy(z); }
void DenPreviewRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& entry, const SZVVar& record,
                   int32_t object) {
    if (entry != ZVAt(game_objects::_transl, record)[0]) return;
    VAR(z) = CALL(instance_create, kPreviewX, kPreviewY, object);
    VAR(tName) = ZVAt(VAR(z), g_VAR_spell_name);
    VAR(tPort) = ZVAt(VAR(z), g_VAR_spell_image);
    VAR(tOpis) = ZVAt(VAR(z), g_VAR_spell_flavor);
    VAR(tFlav) = ZVAt(VAR(z), g_VAR_spell_flavor2);
    WITH(VAR(z)) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
}

//> (card_actionillegalden: Create)
void vql_Object_card_actionillegalden_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> if (global.debug == 1) log(global.mystery_location);
    if (GVAR(debug) == 1) CALL(log, GVAR(mystery_location));
    //> doom_add(2);
    CALL(doom_add, 2);
    shops::DoomLimit(self, other);
    //> new_card(); event_location = ""; thing_pressed = ""; hh = 0; death = 0; mov = 0; tab = 0;
    CALL(new_card);
    VAR(event_location) = L_empty;
    shops::ResetCard(self, other);
    VAR(tab) = 0;
    //> ds_list_shuffle(overload.hideout_deck);
    const ZVRValue deck = ZVAt(game_objects::overload, g_VAR_hideout_deck);
    FUNC(ds_list_shuffle, deck);
    //> if (global.item_hospitalpass == 0 && <7 among global.mysteries[0..4]>) scriptshop_init_ext(607, 0, false);
    //> else scriptshop_init(overload.hideout_deck, 0, false);
    // (A run whose board has not dealt its mysteries yet holds no list: it needs no pass.)
    bool passNeeded = false;
    if (ZVBool(FUNC(variable_instance_exists, game_objects::overload, L_mysteries))) {
        const ZVRValue mysteries = ZVAt(game_objects::overload, g_VAR_mysteries);
        for (int k = 0; k < kMysteriesSearched; ++k)
            passNeeded = passNeeded || FUNC(ds_list_find_value, mysteries, k) == kHospitalMysteryKey;
    }
    if (GVAR(item_hospitalpass) == 0 && passNeeded)
        CALL(scriptshop_init_ext, kHospitalPass, 0, false);
    else
        CALL(scriptshop_init, deck, 0, false);
    //> for (k = 1; k <= 4; k++) scriptshop_init(overload.hideout_deck, k, false);
    for (int k = 1; k <= 4; ++k) CALL(scriptshop_init, deck, k, false);
    //> sep = global.line_separation[0];
    VAR(sep) = GVAR(line_separation)[0];
    //> for (k = 0; k < 5; k++) shop[k, 4] += 1; if (global.difficulty == 3) for (k = 0; k < 5; k++) shop[k, 4] += 1;
    shops::AddToPrices(self, 4, 1);
    if (GVAR(difficulty) == 3) shops::AddToPrices(self, 4, 1);
    //> <the shop tune, its pitch 0.8, then the white dissolve>
    FUNC(audio_sound_gain, GVAR(music_mystery), 0 * GVAR(volume_ini), 0);
    FUNC(audio_play_sound, shops::kShopTune, 1, true);
    FUNC(audio_sound_gain, shops::kShopTune, 1 * GVAR(volume_ini), 0);
    FUNC(audio_sound_pitch, shops::kShopTune, 0.8);
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
    //> if (global.status_prescriptionrioter > 0) tab = 1;
    if (GVAR(status_prescriptionrioter) > 0) VAR(tab) = 1;
    //> <the preview of the ally at ally_queue + 2: each row of the den's allies>
    const ZVRValue entry = DenAlly(self, other);
    if (!ZVBool(FUNC(is_undefined, entry))) DenPreviewRows(self, other, entry);
}

namespace shops {
void DenContent(ZVObjectBase* self, ZVObjectBase* other, Stage stage) {
    if (stage == Stage::kNames) {
        //> draw_text_hext(67, 218 + global.newvalign[2], trnsl_december[23], global.line_separation[1], 110);
        CALL(draw_text_hext, 67, 218 + GVAR(newvalign)[2],
             ZVAt(game_objects::_transl, g_VAR_trnsl_december)[23], GVAR(line_separation)[1], 110);
    } else if (stage == Stage::kRows) {
        const bool panel = ZVBool(CALL(checkfor_smallcards));
        //> if (global.illegalden_hired < 3) { if (!checkfor_smallcards()) clickable(9, 200, 126, 236, "hire"); }
        //> else draw_sprite_tiled_area(84, 0, 0, 0, 10, 202, 124, 234);
        if (HireOffered(self, other)) {
            if (!panel) CALL(clickable, 9, 200, 126, 236, L_hire);
        } else {
            CALL(draw_sprite_tiled_area, kCover, 0, 0, 0, 10, 202, 124, 234);
        }
        //> if (!checkfor_smallcards() && check_mousehover(9, 200, 126, 236)) <the preview>
        const bool named = !ZVBool(FUNC(is_undefined, DenAlly(self, other)));
        if (!panel && named && ZVBool(CALL(check_mousehover, 9, 200, 126, 236))) Preview(self, other);
    } else if (stage == Stage::kHandlers) {
        //> if (thing_pressed == "hire") <the hire>
        if (VAR(thing_pressed) == L_hire && HireOffered(self, other)) Hire(self, other);
    }
}

bool DenPage(ZVObjectBase* self, ZVObjectBase* other) {
    //> if (tab == 1) {
    if (VAR(tab) != 1) return false;
    //>     draw_sprite_ext(sprite_index, 11, 0, 0, 1, 1, 0, c_white, 1);
    ZVVQL_draw_sprite_ext(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), kPrescriptionFrame, 0, 0, 1, 1, 0,
                          c_white, 1);
    //>     text_init(7, c_black, fa_left, fa_top); draw_text_zur(37, 11, trnsl_add_city[33], 0, 2, 0);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, ZVAt(game_objects::_transl, g_VAR_trnsl_add_city)[33], 0, 2, 0);
    //>     text_init(2, c_white, fa_center, fa_top); draw_text_hext(373, 52, transl_shops[21], sep, 250);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 373, 52, Shops(21), VAR(sep), 250);
    //>     text_init(4, c_black, fa_center, fa_middle); clickable_text(246, 198, 498, 213, "drug", 0, global.newvalign[2], transl_shops[22]);
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    CALL(clickable_text, 246, 198, 498, 213, L_drug, 0, GVAR(newvalign)[2], Shops(22));
    //>     if (thing_pressed == "drug") { thing(); instance_destroy(); global.status_prescriptionrioter = 0; draw_card(0);
    //>         log(transl_shops[23]); log(transl_shops[24]); if (global.achiev[8][1] == "") achievement_unlock(8, 1); }
    if (VAR(thing_pressed) == L_drug) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        GVAR(status_prescriptionrioter) = 0;
        CALL(draw_card, 0);
        CALL(log, Shops(23));
        CALL(log, Shops(24));
        if (GVAR(achiev)[kPrescriptionRow][kPrescriptionColumn] == L_empty)
            CALL(achievement_unlock, kPrescriptionRow, kPrescriptionColumn);
    }
    //> }
    return true;
}
}  // namespace shops
