// The three equipment slots: weapon (A), accessory (B) and small item (C). A slot is a record of
// globals (item_eq_*, item_acc_*, item_sml_*); the slot-in operations move the selected item row
// into the slot and give the row that was there back to the hand, the slot-clear operations take
// back what the slot recorded and put the empty values back, and the slot tests compare a slot's
// name.
#include "game/equipment/equipment.h"

namespace {
ZVLiteral L_u3002("\u3002");
ZVLiteral L_my_doom_after_item_script_sml_colon_sp("my doom after item_script_sml: ");

constexpr int32_t kCombat = 397;
constexpr int32_t kFacelessCard = 760;  // stat_038_faceless
constexpr int32_t kStatusRow = 220;     // o_status_small
constexpr int32_t kMark = 858;          // o_mark
constexpr int32_t kEquipMessageRow = 555;
constexpr int32_t kJapanese = 1;
constexpr double kMarkX = 607, kMarkY = 134;
constexpr double kHiddenOff = 500;  // accessory and small item rows leave the screen by this much
constexpr double kWeaponOff = 554;  // the weapon row by this much
constexpr double kStatusRowOffset = 57;

// What a slot-in works on, per slot.
struct SlotIn {
    const SZVVar& card;
    const SZVVar& name;
    const ZVRValue& emptyName;
    const SZVVar& marker;
    const SZVVar& hidden;
    bool tutorialStep;
    bool restoreBySetting;  // the restored row's y is set to 0 (else raised by kHiddenOff)
    double hideBy;
    bool japaneseStop;
    bool clearsPress;
};

//> function item_script_<slot>uip() {
//>     var msg = scrScript(555, LOC_small);
//>     if (<tutorial step> && instance_exists(parent_newcombat) && parent_newcombat.combat_tutorial == 3) parent_newcombat.combat_tutorial = 4;
//>     if (global.<card> == "" || global.<name> == <empty name>) global.items -= 1;
//>     if (global.<card> != "" && global.<marker> != o_newgod.id) {
//>         with (global.<hidden>) { hidden = 0; visible = true; y = 0; (or y += 500) alarm[0] = 1; }
//>     }
//>     global.<card> = global.<marker>;
//>     if (global.<marker> != o_newgod.id) {
//>         with (global.<marker>) { hidden = 1; visible = false; y -= <554 or 500>; global.<hidden> = id; }
//>     } else {
//>         var stop = "."; if (<Japanese stop> && global.language == 1) stop = "。";
//>         log(msg + " " + string(item_name) + stop);
//>         (slot C: thing_pressed = "";)
//>     }
//> }
void RunSlotIn(ZVObjectBase* self, ZVObjectBase* other, const SlotIn& slot) {
    ZVRValue msg = CALL(scrScript, kEquipMessageRow, GVAR(LOC_small));
    if (slot.tutorialStep && ZVVQL_instance_exists(self, other, kCombat) &&
        ZVAt(kCombat, g_VAR_combat_tutorial) == 3)
        ZVAt(kCombat, g_VAR_combat_tutorial) = 4;
    if (ZVGlobal(slot.card) == L_empty || ZVGlobal(slot.name) == slot.emptyName) GVAR(items) -= 1;
    const bool fromSlot = MarksRunScreen(self, other, ZVGlobal(slot.marker));
    if (ZVGlobal(slot.card) != L_empty && !fromSlot) {
        ZVRValue back = ZVGlobal(slot.hidden);
        if (IsLiveInstance(self, other, back)) {
            WITH(ZVInt(back)) {
                VAR(hidden) = 0;
                ZVVisible(self) = true;
                if (slot.restoreBySetting)
                    ZVY(self) = 0;
                else
                    ZVY(self) += kHiddenOff;
                ZVAlarm(self, 0) = 1;
            }
        }
    }
    ZVGlobal(slot.card) = ZVGlobal(slot.marker);
    if (!fromSlot) {
        ZVRValue chosen = ZVGlobal(slot.marker);
        if (!IsLiveInstance(self, other, chosen)) return;
        WITH(ZVInt(chosen)) {
            VAR(hidden) = 1;
            ZVVisible(self) = false;
            ZVY(self) -= slot.hideBy;
            ZVGlobal(slot.hidden) = VAR(id);
        }
    } else {
        ZVRValue stop = L_dot;
        if (slot.japaneseStop && GVAR(language) == kJapanese) stop = L_u3002;
        CALL(log, msg + L_sp + FUNC(string, VAR(item_name)) + stop);
        if (slot.clearsPress) VAR(thing_pressed) = L_empty;
    }
}
}  // namespace

bool IsNumberValue(const ZVRValue& v) {
    return v.Kind() == VALUE_NUMBER || v.Kind() == VALUE_INT32 || v.Kind() == VALUE_INT64;
}

bool IsLiveInstance(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& marker) {
    const int kind = marker.Kind();
    if (kind != VALUE_NUMBER && kind != VALUE_INT32 && kind != VALUE_INT64 && kind != VALUE_REF) return false;
    return marker != 0 && ZVVQL_instance_exists(self, other, ZVInt(marker));
}

void DestroyMarked(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& marker) {
    if (!IsLiveInstance(self, other, marker)) return;
    ZVRValue target = marker;
    ZVVQL_instance_destroy(self, other, 1, &target);
}

bool MarksRunScreen(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& marker) {
    if (!ZVVQL_instance_exists(self, other, game_objects::o_newgod)) return false;
    return marker == ZVAt(game_objects::o_newgod, g_VAR_id);
}

ZVRValue& vql_Script_item_script_equip(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    RunSlotIn(self, other,
              {g_VAR_item_eq_card, g_VAR_item_eq_name, L_No_Weapon, g_VAR_item_taken, g_VAR_item_hidden, true,
               true, kWeaponOff, true, false});
    return result;
}

ZVRValue& vql_Script_item_script_accuip(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    RunSlotIn(self, other,
              {g_VAR_item_acc_card, g_VAR_item_acc_name, L_Nothing, g_VAR_item_taken_acc,
               g_VAR_item_hidden_acc, false, false, kHiddenOff, false, false});
    return result;
}

ZVRValue& vql_Script_item_script_smluip(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    RunSlotIn(self, other,
              {g_VAR_item_sml_card, g_VAR_item_sml_name, L_Nothing, g_VAR_item_taken_sml,
               g_VAR_item_hidden_sml, false, true, kHiddenOff, false, true});
    return result;
}

//> function item_script_eq() {
//>     global.item_eq_result = 0; global.item_eq_enemy_roll = 0; global.item_eq_run_roll = 0;
//>     global.item_eq_name = "No Weapon"; global.item_eq_attack[1] = "PUNCH"; global.item_eq_attack[2] = "KICK";
//>     global.item_eq_firearm[0] = 0; global.item_eq_firearm[1] = 0;
//>     global.item_eq_type = "blunt";
//>     if (global.item_eq_strength < 0) { global.strength -= global.item_eq_strength; global.item_eq_strength = 0; }
//>     if (global.item_eq_luck < 0) { global.luck -= global.item_eq_luck; global.item_eq_luck = 0; }
//>     alarm[3] = 1;
//>     iu = instance_create(607, 134, o_mark);
//>     iu.image_index = 0;
//> }
ZVRValue& vql_Script_item_script_eq(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(item_eq_result) = 0;
    GVAR(item_eq_enemy_roll) = 0;
    GVAR(item_eq_run_roll) = 0;
    GVAR(item_eq_name) = L_No_Weapon;
    GVAR(item_eq_attack)[1] = L_PUNCH;
    GVAR(item_eq_attack)[2] = L_KICK;
    GVAR(item_eq_firearm)[0] = 0;
    GVAR(item_eq_firearm)[1] = 0;
    GVAR(item_eq_type) = L_blunt;
    if (GVAR(item_eq_strength) < 0) {
        GVAR(strength) -= GVAR(item_eq_strength);
        GVAR(item_eq_strength) = 0;
    }
    if (GVAR(item_eq_luck) < 0) {
        GVAR(luck) -= GVAR(item_eq_luck);
        GVAR(item_eq_luck) = 0;
    }
    ZVAlarm(self, 3) = 1;
    VAR(iu) = CALL(instance_create, kMarkX, kMarkY, kMark);
    ZVImageIndex(ZVFind(ZVInt(VAR(iu)))) = 0;
    return result;
}

//> function item_script_acc() {
//>     global.item_acc_name = "Nothing"; global.item_acc_result = 0; global.item_acc_enemy_roll = 0;
//>     global.item_acc_run_roll = 0; global.item_acc_extradamage = 0; global.timemod_spiritual_slotb = 1;
//>     global.item_acc_maxstamina = 0;
//>     if (global.item_acc_stamina > 0) { event_stamina_loss(global.item_acc_stamina); global.item_acc_stamina = 0; }
//>     if (global.item_acc_knowledge > 0) { global.knowledge -= global.item_acc_knowledge; global.item_acc_knowledge = 0; }
//>     if (global.item_acc_perception > 0) { global.perception -= global.item_acc_perception; global.item_acc_perception = 0; }
//>     if (global.item_acc_reason > 0) { event_reason_loss(global.item_acc_reason); global.item_acc_reason = 0; }
//>     alarm[3] = 1;
//> }
ZVRValue& vql_Script_item_script_acc(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(item_acc_name) = L_Nothing;
    GVAR(item_acc_result) = 0;
    GVAR(item_acc_enemy_roll) = 0;
    GVAR(item_acc_run_roll) = 0;
    GVAR(item_acc_extradamage) = 0;
    GVAR(timemod_spiritual_slotb) = 1;
    GVAR(item_acc_maxstamina) = 0;
    if (GVAR(item_acc_stamina) > 0) {
        CALL(event_stamina_loss, GVAR(item_acc_stamina));
        GVAR(item_acc_stamina) = 0;
    }
    if (GVAR(item_acc_knowledge) > 0) {
        GVAR(knowledge) -= GVAR(item_acc_knowledge);
        GVAR(item_acc_knowledge) = 0;
    }
    if (GVAR(item_acc_perception) > 0) {
        GVAR(perception) -= GVAR(item_acc_perception);
        GVAR(item_acc_perception) = 0;
    }
    if (GVAR(item_acc_reason) > 0) {
        CALL(event_reason_loss, GVAR(item_acc_reason));
        GVAR(item_acc_reason) = 0;
    }
    ZVAlarm(self, 3) = 1;
    return result;
}

namespace {
// A small-item record taken back: `both` takes back a change of either sign, else only a gain.
struct SmallRecord {
    const SZVVar& record;
    const SZVVar* stat;  // null: through the record's own script
    bool both;
};
}  // namespace

//> function item_script_sml() {
//>     var bang = "!"; if (global.language == 1) bang = "";
//>     global.item_sml_name = "Nothing"; global.item_sml_run_roll = 0; global.item_sml_throw = 0;
//>     global.timemod_spiritual_slotc = 1; global.timemod_offensive_slotc = 1;
//>     global.item_sml_maxstamina = 0; global.item_sml_maxreason = 0;
//>     if (global.item_sml_special == 1 && global.item_taken_sml != o_newgod.id) {
//>         if (global.status_faceless == 0) {
//>             zz = instance_create(500, 500, stat_038_faceless);
//>             a = instance_create(o_newgod.x + 57, 0, o_status_small);
//>             a.spell_name = zz.spell_name; a.spell_type = "injury";
//>             log(_transl.popup_newcard[1] + " " + a.spell_name + global.ouioui + bang);
//>             with (zz) instance_destroy();
//>         }
//>         global.item_sml_special = 0;
//>     }
//>     if (global.item_sml_<record> <sign>) { global.<stat> -= global.item_sml_<record>; global.item_sml_<record> = 0; }  // each of kRecords
//>     (item_sml_reason: event_reason_loss(record); item_sml_doom: doom_add(-record))
//>     show_debug_message("my doom after item_script_sml: " + string(global.item_sml_doom));
//>     alarm[3] = 1;
//> }
ZVRValue& vql_Script_item_script_sml(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue bang = L_bang;
    if (GVAR(language) == kJapanese) bang = L_empty;
    GVAR(item_sml_name) = L_Nothing;
    GVAR(item_sml_run_roll) = 0;
    GVAR(item_sml_throw) = 0;
    GVAR(timemod_spiritual_slotc) = 1;
    GVAR(timemod_offensive_slotc) = 1;
    GVAR(item_sml_maxstamina) = 0;
    GVAR(item_sml_maxreason) = 0;
    if (GVAR(item_sml_special) == 1 && !MarksRunScreen(self, other, GVAR(item_taken_sml))) {
        if (GVAR(status_faceless) == 0) {
            VAR(zz) = CALL(instance_create, 500, 500, kFacelessCard);
            double screenX = ZVVQL_instance_exists(self, other, game_objects::o_newgod)
                                 ? ZVReal(ZVAt(game_objects::o_newgod, g_VAR_x))
                                 : 0.0;
            VAR(a) = CALL(instance_create, screenX + kStatusRowOffset, 0, kStatusRow);
            ZVAt(VAR(a), g_VAR_spell_name) = ZVAt(VAR(zz), g_VAR_spell_name);
            ZVAt(VAR(a), g_VAR_spell_type) = L_injury;
            CALL(log, ZVAt(game_objects::_transl, g_VAR_popup_newcard)[1] + L_sp +
                          ZVAt(VAR(a), g_VAR_spell_name) + GVAR(ouioui) + bang);
            DestroyMarked(self, other, VAR(zz));
        }
        GVAR(item_sml_special) = 0;
    }
    const SmallRecord records[] = {{g_VAR_item_sml_faith, &g_VAR_gary_faith, false},
                                   {g_VAR_item_sml_reason, nullptr, false},
                                   {g_VAR_item_sml_luck, &g_VAR_luck, true},
                                   {g_VAR_item_sml_dexterity, &g_VAR_dexterity, false},
                                   {g_VAR_item_sml_charisma, &g_VAR_charisma, false},
                                   {g_VAR_item_sml_perception, &g_VAR_perception, true},
                                   {g_VAR_item_sml_strength, &g_VAR_strength, false},
                                   {g_VAR_item_sml_doom, nullptr, true}};
    for (const SmallRecord& r : records) {
        ZVRValue change = ZVGlobal(r.record);
        if (!(change > 0 || (r.both && change < 0))) continue;
        if (r.stat != nullptr)
            ZVGlobal(*r.stat) -= change;
        else if (&r.record == &g_VAR_item_sml_reason)
            CALL(event_reason_loss, change);
        else
            CALL(doom_add, -ZVReal(change));
        ZVGlobal(r.record) = 0;
    }
    ZVVQL_show_debug_message(L_my_doom_after_item_script_sml_colon_sp + FUNC(string, GVAR(item_sml_doom)));
    ZVAlarm(self, 3) = 1;
    return result;
}

//> function item_script_weapon(a1, a2) {
//>     global.item_eq_name = item_name; global.item_eq_attack[1] = a1; global.item_eq_attack[2] = a2;
//>     global.item_eq_damage = my_damage; global.item_eq_time = my_speed; global.item_eq_basechance = my_chance;
//>     global.item_eq_boost = my_boost; global.item_eq_type = type;
//> }
ZVRValue& vql_Script_item_script_weapon(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    GVAR(item_eq_name) = VAR(item_name);
    GVAR(item_eq_attack)[1] = arg[0];
    GVAR(item_eq_attack)[2] = arg[1];
    GVAR(item_eq_damage) = VAR(my_damage);
    GVAR(item_eq_time) = VAR(my_speed);
    GVAR(item_eq_basechance) = VAR(my_chance);
    GVAR(item_eq_boost) = VAR(my_boost);
    GVAR(item_eq_type) = VAR(type);
    return result;
}

//> function acc_check(name) { return global.item_acc_name == name; }
ZVRValue& vql_Script_acc_check(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = argc >= 1 && GVAR(item_acc_name) == arg[0];
    return result;
}

//> function eq_check(name) { return global.item_eq_name == name; }
ZVRValue& vql_Script_eq_check(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = argc >= 1 && GVAR(item_eq_name) == arg[0];
    return result;
}
