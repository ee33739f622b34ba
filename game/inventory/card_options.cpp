// The options of an open card: hide, discard (an item with its row and its slot, a status or a
// treatment with its row), sell for half the price, store in the home storage, throw at the enemy,
// and an ally's talk and letting go.
#include "game/inventory/inventory.h"

#include <cmath>

namespace {
ZVLiteral L_sp_dash_gt_sp(" -> ");
ZVLiteral L_cha("cha");

constexpr int32_t kDiscardSound = 26, kHideSound = 42, kThrowSound = 38;
constexpr int32_t kThrownImage = 864, kWhiteCurtain = 850, kArtSprite = 94;
constexpr int32_t kCombat = 397;
constexpr int32_t kStorageCells = 11;

// The instance a marker names, destroyed if it still exists; an empty marker names none.
void DestroyNamed(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& marker) {
    if (marker == L_empty) return;
    if (!ZVVQL_instance_exists(self, other, ZVInt(marker))) return;
    ZVRValue target = marker;
    ZVVQL_instance_destroy(self, other, 1, &target);
}

// The card opened from the character sheet's slot: the marker names the run screen.
bool FromSheet(const ZVRValue& marker) {
    return marker != L_empty && marker == ZVAt(game_objects::o_newgod, g_VAR_id);
}

//> instance_destroy();   (the card)
void DestroyCard(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

// A throw does not count the hidden row back (`countBack` false): it counted the item by its name.
//> if (item_equip_type == "D" || item_equip_type == "A") {
//>     if (global.item_taken == o_newgod.id) { with (global.item_hidden) instance_destroy(); global.items += 1; item_script_eq(); }
//>     else if (global.item_taken != "") with (global.item_taken) instance_destroy();
//> }
//> if (item_equip_type == "B") {
//>     if (global.item_taken_acc == o_newgod.id) { with (global.item_hidden_acc) instance_destroy(); global.items += 1; item_script_acc(); }
//>     else if (global.item_taken_acc != "") with (global.item_taken_acc) instance_destroy();
//> }
//> if (item_equip_type == "C") {
//>     if (global.item_taken_sml == o_newgod.id) { with (global.item_hidden_sml) instance_destroy(); global.items += 1; item_script_sml(); }
//>     else if (global.item_taken_sml != "") with (global.item_taken_sml) instance_destroy();
//> }
void SlotBookkeeping(ZVObjectBase* self, ZVObjectBase* other, bool countBack) {
    const struct {
        const ZVRValue& kind;
        const SZVVar& marker;
        const SZVVar& hidden;
        PFUNC_ZVC_SCRIPT unequip;
    } families[] = {{L_D, g_VAR_item_taken, g_VAR_item_hidden, vql_Script_item_script_eq},
                    {L_A, g_VAR_item_taken, g_VAR_item_hidden, vql_Script_item_script_eq},
                    {L_B, g_VAR_item_taken_acc, g_VAR_item_hidden_acc, vql_Script_item_script_acc},
                    {L_C, g_VAR_item_taken_sml, g_VAR_item_hidden_sml, vql_Script_item_script_sml}};
    for (const auto& family : families) {
        if (VAR(item_equip_type) != family.kind) continue;
        if (FromSheet(ZVGlobal(family.marker))) {
            DestroyNamed(self, other, ZVGlobal(family.hidden));
            if (countBack) GVAR(items) += 1;
            ZVCall(self, other, family.unequip);
        } else {
            DestroyNamed(self, other, ZVGlobal(family.marker));
        }
        return;
    }
}
}  // namespace

//> function small_card_hide() {
//>     audio_play_sound_ext(42, 1, 0);
//>     instance_destroy();
//> }
ZVRValue& vql_Script_small_card_hide(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(audio_play_sound_ext, kHideSound, 1, 0);
    DestroyCard(self, other);
    return result;
}

//> function small_card_discardtreatment() {
//>     thing();
//>     audio_play_sound_ext(26, 1, 0);
//>     with (global.item_taken) instance_destroy();
//>     instance_destroy();
//> }
ZVRValue& vql_Script_small_card_discardtreatment(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(thing);
    CALL(audio_play_sound_ext, kDiscardSound, 1, 0);
    DestroyNamed(self, other, GVAR(item_taken));
    DestroyCard(self, other);
    return result;
}

//> function small_card_discardcurse() { (as small_card_discardtreatment) }
ZVRValue& vql_Script_small_card_discardcurse(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(small_card_discardtreatment);
    return result;
}

//> function small_card_discard() {
//>     audio_play_sound_ext(26, 1, 0);
//>     (the slot bookkeeping: SlotBookkeeping, the hidden row counted back)
//>     instance_destroy();
//>     if (overload.additional_quest_type == "item" && !instance_exists(parent_newcombat)) overload.additional_quest_progress += 1;
//>     if (is_book == "book") global.achiev_books += 1;
//>     if (global.achiev_books > 2 && global.achiev[2][7] == "") achievement_unlock(2, 7);
//> }
ZVRValue& vql_Script_small_card_discard(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(audio_play_sound_ext, kDiscardSound, 1, 0);
    SlotBookkeeping(self, other, true);
    DestroyCard(self, other);
    if (ZVAt(game_objects::overload, g_VAR_additional_quest_type) == L_item &&
        !ZVVQL_instance_exists(self, other, kCombat)) {
        ZVAt(game_objects::overload, g_VAR_additional_quest_progress) += 1;
    }
    if (VAR(is_book) == L_book) GVAR(achiev_books) += 1;
    if (GVAR(achiev_books) > 2 && GVAR(achiev)[2][7] == L_empty) CALL(achievement_unlock, 2, 7);
    return result;
}

//> function small_card_sell() {
//>     global.funds += floor(price / 2);
//>     audio_play_sound_ext(26, 1, 0);
//>     if (global.item_taken == o_newgod.id) { with (global.item_hidden) instance_destroy(); global.items += 1; if (item_equip_type == "A") item_script_eq(); }
//>     else if (global.item_taken_acc == o_newgod.id) { with (global.item_hidden_acc) instance_destroy(); global.items += 1; if (item_equip_type == "B") item_script_acc(); }
//>     else if (global.item_taken_sml == o_newgod.id) { with (global.item_hidden_sml) instance_destroy(); global.items += 1; if (item_equip_type == "C") item_script_sml(); }
//>     else { with (global.item_taken) instance_destroy(); with (global.item_taken_acc) instance_destroy(); with (global.item_taken_sml) instance_destroy(); }
//>     instance_destroy();
//> }
ZVRValue& vql_Script_small_card_sell(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(funds) += std::floor(ZVReal(VAR(price) / 2));
    CALL(audio_play_sound_ext, kDiscardSound, 1, 0);
    if (FromSheet(GVAR(item_taken))) {
        DestroyNamed(self, other, GVAR(item_hidden));
        GVAR(items) += 1;
        if (VAR(item_equip_type) == L_A) CALL(item_script_eq);
    } else if (FromSheet(GVAR(item_taken_acc))) {
        DestroyNamed(self, other, GVAR(item_hidden_acc));
        GVAR(items) += 1;
        if (VAR(item_equip_type) == L_B) CALL(item_script_acc);
    } else if (FromSheet(GVAR(item_taken_sml))) {
        DestroyNamed(self, other, GVAR(item_hidden_sml));
        GVAR(items) += 1;
        if (VAR(item_equip_type) == L_C) CALL(item_script_sml);
    } else {
        DestroyNamed(self, other, GVAR(item_taken));
        DestroyNamed(self, other, GVAR(item_taken_acc));
        DestroyNamed(self, other, GVAR(item_taken_sml));
    }
    DestroyCard(self, other);
    return result;
}

// A full storage refuses the item and keeps it, with the refusal line: storing it would lose the
// item while the log says it was stored.
//> function small_card_storage() {
//>     var stored = _transl.trnsl_asset[24], refused = _transl.trnsl_asset[25];
//>     audio_play_sound_ext(26, 1, 0);
//>     if (global.item_taken != o_newgod.id && global.item_taken_acc != o_newgod.id && global.item_taken_sml != o_newgod.id
//>         && <a storage cell is empty>) {
//>         script_storage_fromequip(stored);
//>         if (global.item_taken != "") with (global.item_taken) instance_destroy();
//>         else if (global.item_taken_acc != "") with (global.item_taken_acc) instance_destroy();
//>         else if (global.item_taken_sml != "") with (global.item_taken_sml) instance_destroy();
//>         alarm[3] = 1;
//>     } else log(refused);
//> }
ZVRValue& vql_Script_small_card_storage(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue stored = ZVAt(game_objects::_transl, g_VAR_trnsl_asset)[24];
    ZVRValue refused = ZVAt(game_objects::_transl, g_VAR_trnsl_asset)[25];
    CALL(audio_play_sound_ext, kDiscardSound, 1, 0);
    bool cellFree = false;
    for (int32_t cell = 0; cell < kStorageCells; ++cell)
        cellFree = cellFree || GVAR(storage)[cell] == L_empty;
    if (!FromSheet(GVAR(item_taken)) && !FromSheet(GVAR(item_taken_acc)) &&
        !FromSheet(GVAR(item_taken_sml)) && cellFree) {
        CALL(script_storage_fromequip, stored);
        if (GVAR(item_taken) != L_empty) {
            DestroyNamed(self, other, GVAR(item_taken));
        } else if (GVAR(item_taken_acc) != L_empty) {
            DestroyNamed(self, other, GVAR(item_taken_acc));
        } else if (GVAR(item_taken_sml) != L_empty) {
            DestroyNamed(self, other, GVAR(item_taken_sml));
        }
        ZVAlarm(self, 3) = 1;
    } else {
        CALL(log, refused);
    }
    return result;
}

//> function small_card_throw() {
//>     var line = _transl.trnsl_asset[26];
//>     if (instance_exists(parent_newcombat)) {
//>         cc = instance_create(39, 67, o_degradableimage);
//>         cc.sprite_index = 94; cc.image_index = item_image; cc.image_speed = 0;
//>         audio_play_sound_ext(38, 1, 0);
//>         alarm[3] = 1;
//>         if (spell_name == global.item_eq_name) global.items += 1;
//>         else if (spell_name == global.item_acc_name) global.items += 1;
//>         else if (spell_name == global.item_sml_name) global.items += 1;
//>         temp_throwdamage = 0;
//>         if (global.upgrade_improvise > 0) temp_throwdamage += 2;
//>         if (global.item_sml_name == _transl.trnsl_cursedcartridge[0]) temp_throwdamage += 2;
//>         instance_create(0, 0, o_curtain_white);
//>         var damage = item_weight + temp_throwdamage;
//>         if (parent_newcombat.enemy_health > 0) parent_newcombat.enemy_health -= damage;
//>         else if (parent_newcombat.s_enemy_health > 0) parent_newcombat.s_enemy_health -= damage;
//>         log(line + " (-" + string(damage) + ")");
//>     }
//>     audio_play_sound_ext(26, 1, 0);
//>     (the slot bookkeeping: SlotBookkeeping, the hidden row not counted back)
//> }
ZVRValue& vql_Script_small_card_throw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue line = ZVAt(game_objects::_transl, g_VAR_trnsl_asset)[26];
    if (ZVVQL_instance_exists(self, other, kCombat)) {
        VAR(cc) = CALL(instance_create, 39, 67, kThrownImage);
        ZVAt(VAR(cc), g_VAR_sprite_index) = kArtSprite;
        ZVAt(VAR(cc), g_VAR_image_index) = VAR(item_image);
        ZVAt(VAR(cc), g_VAR_image_speed) = 0;
        CALL(audio_play_sound_ext, kThrowSound, 1, 0);
        ZVAlarm(self, 3) = 1;
        if (VAR(spell_name) == GVAR(item_eq_name)) {
            GVAR(items) += 1;
        } else if (VAR(spell_name) == GVAR(item_acc_name)) {
            GVAR(items) += 1;
        } else if (VAR(spell_name) == GVAR(item_sml_name)) {
            GVAR(items) += 1;
        }
        VAR(temp_throwdamage) = 0;
        if (GVAR(upgrade_improvise) > 0) VAR(temp_throwdamage) += 2;
        if (GVAR(item_sml_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_cursedcartridge)[0])
            VAR(temp_throwdamage) += 2;
        CALL(instance_create, 0, 0, kWhiteCurtain);
        ZVRValue damage = VAR(item_weight) + VAR(temp_throwdamage);
        if (ZVAt(kCombat, g_VAR_enemy_health) > 0) {
            ZVAt(kCombat, g_VAR_enemy_health) -= damage;
        } else if (ZVAt(kCombat, g_VAR_s_enemy_health) > 0) {
            ZVAt(kCombat, g_VAR_s_enemy_health) -= damage;
        }
        CALL(log, line + L_sp_lparen_dash + FUNC(string, damage) + L_rparen);
    }
    CALL(audio_play_sound_ext, kDiscardSound, 1, 0);
    SlotBookkeeping(self, other, false);
    return result;
}

//> function small_card_talk() {
//>     if (instance_exists(parent_newcombat)) generic_talk_combat(); else generic_talk();
//> }
ZVRValue& vql_Script_small_card_talk(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (ZVVQL_instance_exists(self, other, kCombat)) {
        CALL(generic_talk_combat);
    } else {
        CALL(generic_talk);
    }
    return result;
}

//> function small_card_letgo() {
//>     if (global.status_paranoia == 0) {
//>         var name = spell_name;
//>         log(string(name) + " " + string(_transl.ally00[1]));
//>         if (name == _transl.ally06[0]) {
//>             temp_fund = global.funds;
//>             global.funds = temp_fund * 2;
//>             log(string(name) + " " + _transl.e00_text[7] + " (" + string(temp_fund) + " -> " + string(global.funds) + ")");
//>         }
//>         if (name == _transl.ally07[0]) { log(_transl.ally07[4]); event_reason_loss(5); doom_add(-10); }
//>         if (name == _transl.ally04[0]) { log(_transl.ally04[4]); newcard_spell(); newcard_spell(); }
//>         if (global.upgrade_partinggift > 0) {
//>             asdf = choose("str", "per", "dex", "knw", "cha");
//>             if (asdf == "str") global.strength += 1;
//>             if (asdf == "per") global.perception += 1;
//>             if (asdf == "dex") global.dexterity += 1;
//>             if (asdf == "knw") global.knowledge += 1;
//>             if (asdf == "cha") global.charisma += 1;
//>             log(string(name) + " " + string(_transl.ally00[0]));
//>         }
//>     }
//>     if (global.status_paranoia == 1) {
//>         log(_transl.e00_text[5] + " " + string(spell_name) + " " + _transl.e00_text[6]);
//>         if (global.achiev[2][5] == "") achievement_unlock(2, 5);
//>         event_reason_loss(-1);
//>     }
//>     with (global.item_taken) instance_destroy();
//>     instance_destroy();
//> }
ZVRValue& vql_Script_small_card_letgo(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    using game_objects::_transl;
    if (GVAR(status_paranoia) == 0) {
        ZVRValue name = VAR(spell_name);
        CALL(log, FUNC(string, name) + L_sp + FUNC(string, ZVAt(_transl, g_VAR_ally00)[1]));
        if (name == ZVAt(_transl, g_VAR_ally06)[0]) {
            VAR(temp_fund) = GVAR(funds);
            GVAR(funds) = VAR(temp_fund) * 2;
            CALL(log, FUNC(string, name) + L_sp + ZVAt(_transl, g_VAR_e00_text)[7] + L_sp_lparen +
                          FUNC(string, VAR(temp_fund)) + L_sp_dash_gt_sp + FUNC(string, GVAR(funds)) +
                          L_rparen);
        }
        if (name == ZVAt(_transl, g_VAR_ally07)[0]) {
            CALL(log, ZVAt(_transl, g_VAR_ally07)[4]);
            CALL(event_reason_loss, 5);
            CALL(doom_add, -10);
        }
        if (name == ZVAt(_transl, g_VAR_ally04)[0]) {
            CALL(log, ZVAt(_transl, g_VAR_ally04)[4]);
            CALL(newcard_spell);
            CALL(newcard_spell);
        }
        if (GVAR(upgrade_partinggift) > 0) {
            VAR(asdf) = ZVChoose(L_str, L_per, L_dex, L_knw, L_cha);
            if (VAR(asdf) == L_str) GVAR(strength) += 1;
            if (VAR(asdf) == L_per) GVAR(perception) += 1;
            if (VAR(asdf) == L_dex) GVAR(dexterity) += 1;
            if (VAR(asdf) == L_knw) GVAR(knowledge) += 1;
            if (VAR(asdf) == L_cha) GVAR(charisma) += 1;
            CALL(log, FUNC(string, name) + L_sp + FUNC(string, ZVAt(_transl, g_VAR_ally00)[0]));
        }
    }
    if (GVAR(status_paranoia) == 1) {
        CALL(log, ZVAt(_transl, g_VAR_e00_text)[5] + L_sp + FUNC(string, VAR(spell_name)) + L_sp +
                      ZVAt(_transl, g_VAR_e00_text)[6]);
        if (GVAR(achiev)[2][5] == L_empty) CALL(achievement_unlock, 2, 5);
        CALL(event_reason_loss, -1);
    }
    DestroyNamed(self, other, GVAR(item_taken));
    DestroyCard(self, other);
    return result;
}
