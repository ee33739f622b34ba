// The status rows of the run screen's "STATUS" tab (o_status_small), one per status held: the row
// starts the status's effects at its first alarm pass and ends them when it is destroyed, keeps the
// column stacked and closed up, follows the tab, opens the status's card when selected, and runs
// the standing rules of the nicotine swap and the mayhem milestones.
#include "game/cards/cards.h"
#include "game/inventory/inventory.h"

namespace {
ZVLiteral L_NAMIE_OSAWA("NAMIE OSAWA");
ZVLiteral L_IKUMI("IKUMI");
ZVLiteral L_onetime_doom("onetime_doom");
ZVLiteral L_onetime_exp("onetime_exp");
ZVLiteral L_onetime_stamina("onetime_stamina");
ZVLiteral L_onetime_reason("onetime_reason");
ZVLiteral L_damage_deal("damage_deal");
ZVLiteral L_damage_receive("damage_receive");
ZVLiteral L_lbracket_modding_rbracket_colon_sp("[modding]: ");
ZVLiteral L_sp_doom_trigger(" doom trigger");
ZVLiteral L_sp_exp_trigger(" exp trigger");
ZVLiteral L_sp_stamina_trigger(" stamina trigger");
ZVLiteral L_sp_reason_trigger(" reason trigger");
ZVLiteral L_AAA("AAA");
ZVLiteral L_BBB("BBB");

constexpr int32_t kSlot = 18;
constexpr int32_t kNoone = -4;
constexpr int32_t kBasicTutorial = 881, kOldGodIntro = 192;
constexpr int32_t kStackingSteps = 5;
constexpr int32_t kNicotineRush = 755, kNicotineWithdrawal = 756;
constexpr int32_t kCustomCardA = 895, kCustomCardB = 733;
// The record cells of the custom status cards' effects: card A's first kind and amount, its second;
// card B's at 88.
constexpr int32_t kCardASlot = 84, kCardBSlot = 88;
// The companions' portraits, in the order the Destroy event clears them.
const struct {
    const SZVVar& name;
    int32_t portrait;
} kPortraits[] = {{g_VAR_ally01, 8},  {g_VAR_ally02, 23}, {g_VAR_ally03, 24}, {g_VAR_ally04, 25},
                  {g_VAR_ally05, 26}, {g_VAR_ally06, 27}, {g_VAR_ally19, 21}, {g_VAR_ally21, 46},
                  {g_VAR_ally24, 30}, {g_VAR_ally25, 40}, {g_VAR_ally26, 20}, {g_VAR_ally27, 44}};
const char* const kStudentSuffixes[6] = {" A", " B", " C", " D", " E", " F"};
constexpr int32_t kIkumiPortrait = 21;
// The mayhem milestones: doom above each threshold pays once.
constexpr int32_t kMayhemThresholds[4] = {19, 39, 59, 79};

bool StatusRowAt(ZVObjectBase* self, ZVObjectBase* other, int32_t dx, int32_t dy) {
    return FUNC(collision_point, VAR(x) + dx, VAR(y) + dy, game_objects::o_status_small, false, true) !=
           kNoone;
}

// One effect of a custom status card (kind, amount) at the start or the end of the status; `card`
// names the card in the console lines.
void CustomEffect(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& kind, const ZVRValue& amount,
                  bool start, const ZVRValue& card) {
    ZVRValue v = start ? amount : ZVRValue(0 - amount);
    if (start && kind == L_onetime_doom) {
        //> doom_add(v); show_debug_message("[modding]: AAA doom trigger");
        CALL(doom_add, v);
        ZVVQL_show_debug_message(L_lbracket_modding_rbracket_colon_sp + card + L_sp_doom_trigger);
    }
    if (start && kind == L_onetime_exp) {
        //> global.experience += v; show_debug_message("[modding]: AAA exp trigger");
        GVAR(experience) += v;
        ZVVQL_show_debug_message(L_lbracket_modding_rbracket_colon_sp + card + L_sp_exp_trigger);
    }
    if (start && kind == L_onetime_stamina) {
        //> event_stamina_loss(-v); show_debug_message("[modding]: AAA stamina trigger");
        CALL(event_stamina_loss, 0 - v);
        ZVVQL_show_debug_message(L_lbracket_modding_rbracket_colon_sp + card + L_sp_stamina_trigger);
    }
    if (start && kind == L_onetime_reason) {
        //> event_reason_loss(-v); show_debug_message("[modding]: AAA reason trigger");
        CALL(event_reason_loss, 0 - v);
        ZVVQL_show_debug_message(L_lbracket_modding_rbracket_colon_sp + card + L_sp_reason_trigger);
    }
    //> if (kind == "damage_deal") global.custMys_damagedealt += v;   (at the end: -= v)
    //> if (kind == "damage_receive") global.custMys_damagereceive += v;
    //> if (kind == <stat>) global.<stat> += v;  // stat = strength, dexterity, perception, charisma, knowledge, luck
    if (kind == L_damage_deal) GVAR(custMys_damagedealt) += v;
    if (kind == L_damage_receive) GVAR(custMys_damagereceive) += v;
    if (kind == L_strength) GVAR(strength) += v;
    if (kind == L_dexterity) GVAR(dexterity) += v;
    if (kind == L_perception) GVAR(perception) += v;
    if (kind == L_charisma) GVAR(charisma) += v;
    if (kind == L_knowledge) GVAR(knowledge) += v;
    if (kind == L_luck) GVAR(luck) += v;
}

// The two effects of a custom status card, from the running custom mystery's record.
void CustomCard(ZVObjectBase* self, ZVObjectBase* other, int32_t slot, bool start, const ZVRValue& card) {
    ZVRValue record = GVAR(custom_mystery)[GVAR(cusMys_id)];
    CustomEffect(self, other, record[slot], record[slot + 1], start, card);
    CustomEffect(self, other, record[slot + 2], record[slot + 3], start, card);
}

}  // namespace

//> x -= 24;
//> click_init();
//> (the row's set-up: RowSetUp, alarm 2 and alarm 0 at 1, the "STATUS" tab)
void vql_Object_o_status_small_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(x) -= 24;
    CALL(click_init);
    RowSetUp(self, other, game_objects::o_status_small, 1, 1, L_STATUS);
}

//> if (collision_point(x, y, <row object>, false, true) != noone) y += 18;
//> alarm[2] = start;
//> spell_type = "nothing";
//> img_inx = 0;
//> thing_pressed = "";
//> alarm[0] = stacking;
//> o_newgod.tab = tab;
//> o_newgod.curtain_image = 0;
//> shut = true;
void RowSetUp(ZVObjectBase* self, ZVObjectBase* other, int32_t object, int32_t start, int32_t stacking,
              const ZVRValue& tab) {
    if (FUNC(collision_point, VAR(x), VAR(y), object, false, true) != kNoone) VAR(y) += kSlot;
    ZVAlarm(self, 2) = start;
    VAR(spell_type) = L_nothing;
    VAR(img_inx) = 0;
    VAR(thing_pressed) = L_empty;
    ZVAlarm(self, 0) = stacking;
    ZVAt(game_objects::o_newgod, g_VAR_tab) = tab;
    ZVAt(game_objects::o_newgod, g_VAR_curtain_image) = 0;
    VAR(shut) = true;
}

//> status_changes("start");
//> status_changes_upgrade("start");
//> status_changes_allies("start");
//> if (spell_name == "NAMIE OSAWA") global.charisma += 1;
//> if (spell_name == "ROT") global.status_rot += 1;
//> if (spell_name == "CARD_AAA") { <card A's two effects at the start> }
//> if (spell_name == "CARD_BBB") { <card B's two effects at the start> }
void vql_Object_o_status_small_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(status_changes, L_start);
    CALL(status_changes_upgrade, L_start);
    CALL(status_changes_allies, L_start);
    if (VAR(spell_name) == L_NAMIE_OSAWA) GVAR(charisma) += 1;
    if (VAR(spell_name) == L_ROT) GVAR(status_rot) += 1;
    if (VAR(spell_name) == L_CARD_AAA) CustomCard(self, other, kCardASlot, true, L_AAA);
    if (VAR(spell_name) == L_CARD_BBB) CustomCard(self, other, kCardBSlot, true, L_BBB);
}

//> alarm[0] = 5;
//> if (collision_point(x + 4, y + 4, o_status_small, false, true) != noone) y += 18;
void vql_Object_o_status_small_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 0) = kStackingSteps;
    if (StatusRowAt(self, other, 4, 4)) VAR(y) += kSlot;
}

//> with (o_item) instance_destroy(id); with (o_spell) instance_destroy(id); with (o_status_card) instance_destroy(id);
//> if (!instance_exists(o_status_card)) {
//>     statperk_show();
//>     if (spell_name == "CARD_AAA") instance_create(16, 16, stat_xxx_carda);
//>     if (spell_name == "CARD_BBB") instance_create(16, 16, stat_xxx_cardb);
//> }
void vql_Object_o_status_small_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CloseOpenCards(self, other);
    if (!ZVVQL_instance_exists(self, other, game_objects::o_status_card)) {
        CALL(statperk_show);
        if (VAR(spell_name) == L_CARD_AAA) CALL(instance_create, 16, 16, kCustomCardA);
        if (VAR(spell_name) == L_CARD_BBB) CALL(instance_create, 16, 16, kCustomCardB);
    }
}

//> if (global.cigarettes == 0 && global.status_nicotinerush > 0 && global.status_nicotinewithdrawal == 0) {
//>     with (o_status_small) if (spell_name == _transl.trnsl_stat_nicotinerush[0]) instance_destroy();
//>     newcard_status(stat_035_nicotinewithdrawal);
//> }
//> if (global.cigarettes > 0 && global.status_nicotinewithdrawal > 0 && global.status_nicotinerush == 0) {
//>     with (o_status_small) if (spell_name == _transl.trnsl_stat_nicotinewithdrawal[0]) instance_destroy();
//>     newcard_status(stat_034_nicotinerush);
//> }
void NicotineRules(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(cigarettes) == 0 && GVAR(status_nicotinerush) > 0 && GVAR(status_nicotinewithdrawal) == 0) {
        ZVRValue name = ZVAt(game_objects::_transl, g_VAR_trnsl_stat_nicotinerush)[0];
        WITH(game_objects::o_status_small) {
            if (VAR(spell_name) == name) ZVVQL_instance_destroy(self, other, 0, nullptr);
        }
        CALL(newcard_status, kNicotineWithdrawal);
    }
    if (GVAR(cigarettes) > 0 && GVAR(status_nicotinewithdrawal) > 0 && GVAR(status_nicotinerush) == 0) {
        ZVRValue name = ZVAt(game_objects::_transl, g_VAR_trnsl_stat_nicotinewithdrawal)[0];
        WITH(game_objects::o_status_small) {
            if (VAR(spell_name) == name) ZVVQL_instance_destroy(self, other, 0, nullptr);
        }
        CALL(newcard_status, kNicotineRush);
    }
}

//> shut = instance_exists(obj_basictutorial) || instance_exists(cardgod_intro);
//> click_load();
//> if (y > 8 && collision_point(x + 4, y - 10, o_status_small, false, true) == noone) y -= 18;
//> visible = (o_newgod.tab == "STATUS");
//> (the nicotine rules: NicotineRules)
//> if (spell_name == _transl.trnsl_stat_mayhem[0]) {
//>     if (global.doom > 19 && global.milestone_milestone[0] == false) {
//>         global.milestone_milestone[0] = true;
//>         log(scrScript(314, global.LOC_perk));
//>         global.strength += 1; global.dexterity += 1; global.perception += 1; global.knowledge += 1; global.charisma += 1;
//>     }
//>     // the same for the milestones 1 to 3 at doom 39, 59 and 79: k = 0 to 3 of kMayhemThresholds
//> }
void vql_Object_o_status_small_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(shut) = ZVVQL_instance_exists(self, other, kBasicTutorial) ||
                ZVVQL_instance_exists(self, other, kOldGodIntro);
    CALL(click_load);
    if (VAR(y) > 8 && !StatusRowAt(self, other, 4, -10)) VAR(y) -= kSlot;
    VAR(visible) = ZVAt(game_objects::o_newgod, g_VAR_tab) == L_STATUS;
    NicotineRules(self, other);
    if (VAR(spell_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_stat_mayhem)[0]) {
        for (int32_t k = 0; k < 4; ++k) {
            if (GVAR(doom) > kMayhemThresholds[k] && GVAR(milestone_milestone)[k] == false) {
                GVAR(milestone_milestone)[k] = true;
                CALL(log, CALL(scrScript, 314, GVAR(LOC_perk)));
                GVAR(strength) += 1;
                GVAR(dexterity) += 1;
                GVAR(perception) += 1;
                GVAR(knowledge) += 1;
                GVAR(charisma) += 1;
            }
        }
    }
}

//> status_changes("end");
//> status_changes_upgrade("end");
//> status_changes_allies("end");
//> status_removechibi(_transl.<ally>[0], <portrait>);  // each row of kPortraits, in order
//> for (var k = 0; k < 6; k++) status_removechibi(scrScript(196, global.LOC_cha) + <" A" .. " F">, ds_list_find_value(overload.student_look, k) - 20);
//> if (spell_name == "IKUMI") <portrait 21 removed from the slots>;
//> if (spell_name == "CARD_AAA") { <card A's two effects at the end> }
//> if (spell_name == "CARD_BBB") { <card B's two effects at the end> }
void vql_Object_o_status_small_Destroy_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(status_changes, L_end);
    CALL(status_changes_upgrade, L_end);
    CALL(status_changes_allies, L_end);
    for (const auto& companion : kPortraits) {
        CALL(status_removechibi, ZVAt(game_objects::_transl, companion.name)[0], companion.portrait);
    }
    for (int32_t k = 0; k < 6; ++k) {
        ZVRValue look = FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_student_look), k);
        CALL(status_removechibi, CALL(scrScript, 196, GVAR(LOC_cha)) + ZVString(kStudentSuffixes[k]),
             look - 20);
    }
    if (VAR(spell_name) == L_IKUMI) CALL(status_removechibi, L_IKUMI, kIkumiPortrait);
    if (VAR(spell_name) == L_CARD_AAA) CustomCard(self, other, kCardASlot, false, L_AAA);
    if (VAR(spell_name) == L_CARD_BBB) CustomCard(self, other, kCardBSlot, false, L_BBB);
}

void vql_Object_o_status_small_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}
