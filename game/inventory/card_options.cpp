// The options of an open card that close it or take it away: hide, discard (an item with its row
// and its slot, a status or a treatment with its row), sell for half the price, and store in the
// home storage.
#include "game/achievements/achievements.h"
#include "game/cards/cards.h"
#include "game/inventory/inventory.h"
#include "game/standins/standins.h"
#include "game/utilities/utilities.h"

namespace {
ZVLiteral L_empty("");
ZVLiteral L_A("A");
ZVLiteral L_B("B");
ZVLiteral L_C("C");
ZVLiteral L_D("D");
ZVLiteral L_item("item");
ZVLiteral L_book("book");

constexpr int32_t kDiscardSound = 26, kHideSound = 42;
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
//>     if (item_equip_type == "D" || item_equip_type == "A") {
//>         if (global.item_taken == o_newgod.id) { with (global.item_hidden) instance_destroy(); global.items += 1; item_script_eq(); }
//>         else if (global.item_taken != "") with (global.item_taken) instance_destroy();
//>     }
//>     ... "B" with item_taken_acc, item_hidden_acc and item_script_acc; "C" with item_taken_sml, item_hidden_sml and item_script_sml
//>     instance_destroy();
//>     if (overload.additional_quest_type == "item" && !instance_exists(parent_newcombat)) overload.additional_quest_progress += 1;
//>     if (is_book == "book") global.achiev_books += 1;
//>     if (global.achiev_books > 2 && global.achiev[2][7] == "") achievement_unlock(2, 7);
//> }
ZVRValue& vql_Script_small_card_discard(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(audio_play_sound_ext, kDiscardSound, 1, 0);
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
            GVAR(items) += 1;
            ZVCall(self, other, family.unequip);
        } else {
            DestroyNamed(self, other, ZVGlobal(family.marker));
        }
        break;
    }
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
//>     else if (global.item_taken_acc == o_newgod.id) { ... item_hidden_acc, "B", item_script_acc }
//>     else if (global.item_taken_sml == o_newgod.id) { ... item_hidden_sml, "C", item_script_sml }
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
