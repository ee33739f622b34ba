// The casting flow: opening a spell's card from its spells-tab entry (or casting it while the card
// is open), the step every cast shares, the end of the active ritual, the set-up of a card outside
// the common initialiser, the side buttons' handler with giving a spell up, and the warnings.
#include "game/equipment/equipment.h"
#include "game/spells/spells.h"

namespace {
ZVLiteral L_casting_spell("casting spell");
ZVLiteral L_destroying_spell("destroying spell");
ZVLiteral L_dash2_combat_only_dash2_hash("--combat only--#");
ZVLiteral L_dash2_SPELL_dash2_hash("--SPELL--#");
ZVLiteral L_dash2_events_only_dash2_hash("--events only--#");
ZVLiteral L_dash2_ritual_dash2_hash("--ritual--#");
ZVLiteral L_defeated("defeated");
ZVLiteral L_needed("needed");
ZVLiteral L_Target_enemy_is_already_defeated_dot("Target enemy is already defeated.");
ZVLiteral L_This_spell_needs_a_target_enemy_dot("This spell needs a target enemy.");
ZVLiteral L_You_need_an_event_card_dot("You need an event card.");

constexpr int32_t kCombat = 397, kItemCard = 212, kSpellCard = 214, kStatusCard = 215;
constexpr int32_t kPopup = 836, kMapCard = 831;
constexpr int32_t kCardFrameSprite = 179;
constexpr double kCardX = 16, kCardY = 16;

//> with (<object>) instance_destroy();
void DestroyAll(ZVObjectBase* self, ZVObjectBase* other, int32_t object) {
    ZVRValue target = object;
    ZVVQL_instance_destroy(self, other, 1, &target);
}

//> aaa = instance_create(0, 0, o_popup); aaa.my_text = <message>; new_card();
void Warn(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& message) {
    VAR(aaa) = CALL(instance_create, 0, 0, kPopup);
    ZVAt(VAR(aaa), g_VAR_my_text) = message;
    CALL(new_card);
}
}  // namespace

//> function smallcard_spellshow(object, number) {
//>     if (instance_exists(real(object))) { cast_spell(number); show_debug_message("casting spell"); }
//>     else {
//>         show_debug_message("destroying spell");
//>         with (o_item) instance_destroy(); with (o_spell) instance_destroy(); with (o_status_card) instance_destroy();
//>         instance_create(16, 16, object);
//>     }
//> }
ZVRValue& vql_Script_smallcard_spellshow(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    int32_t object = ZVInt(FUNC(real, arg[0]));
    if (ZVVQL_instance_exists(self, other, object)) {
        CALL(cast_spell, arg[1]);
        ZVVQL_show_debug_message(L_casting_spell);
    } else {
        ZVVQL_show_debug_message(L_destroying_spell);
        DestroyAll(self, other, kItemCard);
        DestroyAll(self, other, kSpellCard);
        DestroyAll(self, other, kStatusCard);
        CALL(instance_create, kCardX, kCardY, arg[0]);
    }
    return result;
}

//> function casting_spell(sound) {
//>     if (global.item_acc_name == _transl.trnsl_humanskull[0]) {
//>         if (instance_exists(parent_newcombat)) { parent_newcombat.enemy_health -= 1; log(_transl.trnsl_humanskull[4]); }
//>         else { global.sanity += 1; log(_transl.trnsl_humanskull[5]); log(_transl.trnsl_humanskull[6]); }
//>     }
//>     if (global.status_cursedsigns > 0) doom_add(1);
//>     audio_play_sound_ext(sound, 1, 0);
//>     new_card();
//> }
ZVRValue& vql_Script_casting_spell(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue skull = ZVAt(game_objects::_transl, g_VAR_trnsl_humanskull);
    if (GVAR(item_acc_name) == skull[0]) {
        if (ZVVQL_instance_exists(self, other, kCombat)) {
            ZVAt(kCombat, g_VAR_enemy_health) -= 1;
            CALL(log, skull[4]);
        } else {
            GVAR(sanity) += 1;
            CALL(log, skull[5]);
            CALL(log, skull[6]);
        }
    }
    if (GVAR(status_cursedsigns) > 0) CALL(doom_add, 1);
    CALL(audio_play_sound_ext, arg[0], 1, 0);
    CALL(new_card);
    return result;
}

//> function spell_script_ritual() {
//>     global.ritual_active = ""; global.ritual_combat_bonus = 0; global.ritual_knpha = 0; global.ritual_protectivecarvings = 0;
//> }
ZVRValue& vql_Script_spell_script_ritual(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(ritual_active) = L_empty;
    GVAR(ritual_combat_bonus) = 0;
    GVAR(ritual_knpha) = 0;
    GVAR(ritual_protectivecarvings) = 0;
    return result;
}

//> function spell_init(name, kind, text, image, number, set, sound) {
//>     spell_name = name;
//>     if (kind == "combat") spell_flavor = "--combat only--#" + string(text);
//>     if (kind == "spell") spell_flavor = "--SPELL--#" + string(text);
//>     if (kind == "event") spell_flavor = "--events only--#" + string(text);
//>     if (kind == "ritual") spell_flavor = "--ritual--#" + string(text);
//>     spell_image = image; numer = number; card_set = set; spell_sound = sound;
//>     alfa = 0; xx = 0; yy = 0; fire_image = 0; sprite_index = 179; button_pressed = 0;
//> }
ZVRValue& vql_Script_spell_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(7);
    result = ZVRValue();
    VAR(spell_name) = arg[0];
    const struct {
        const ZVRValue& kind;
        const ZVRValue& prefix;
    } prefixes[] = {{L_combat, L_dash2_combat_only_dash2_hash},
                    {L_spell, L_dash2_SPELL_dash2_hash},
                    {L_event, L_dash2_events_only_dash2_hash},
                    {L_ritual, L_dash2_ritual_dash2_hash}};
    for (const auto& p : prefixes)
        if (arg[1] == p.kind) VAR(spell_flavor) = p.prefix + FUNC(string, arg[2]);
    VAR(spell_image) = arg[3];
    VAR(numer) = arg[4];
    VAR(card_set) = arg[5];
    VAR(spell_sound) = arg[6];
    VAR(alfa) = 0;
    VAR(xx) = 0;
    VAR(yy) = 0;
    VAR(fire_image) = 0;
    ZVSpriteIndex(self) = kCardFrameSprite;
    VAR(button_pressed) = 0;
    return result;
}

//> function spell_generic(phase) {
//>     if (phase == 0) {
//>         if (button_pressed == 2) { button_pressed = 0; spell_discard(); }
//>         if (button_pressed == 3) { button_pressed = 0; instance_destroy(); }
//>     }
//> }
ZVRValue& vql_Script_spell_generic(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    const ZVRValue& phase = arg[0];
    const bool number = IsNumberValue(phase);
    if (!number || phase != 0) return result;
    if (VAR(button_pressed) == 2) {
        VAR(button_pressed) = 0;
        CALL(spell_discard);
    }
    if (VAR(button_pressed) == 3) {
        VAR(button_pressed) = 0;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
    return result;
}

//> function spell_discard() {
//>     event_reason_loss(-1);
//>     with (global.item_taken) instance_destroy();
//>     instance_destroy();
//>     if (overload.additional_quest_type == "spell" && global.sidequest == 0) {
//>         overload.additional_quest_progress += 1;
//>         if (instance_exists(o_card_map)) {
//>             o_card_map.additonal_quest_progress += 1; o_card_map.alarm[0] = 1;
//>             if (overload.additional_quest_progress >= overload.additional_quest_goal) global.sidequest = 1;
//>         }
//>         log(_transl.e00_text[4]);
//>     }
//> }
ZVRValue& vql_Script_spell_discard(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CALL(event_reason_loss, -1);
    DestroyMarked(self, other, GVAR(item_taken));
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    if (ZVAt(game_objects::overload, g_VAR_additional_quest_type) == L_spell && GVAR(sidequest) == 0) {
        ZVAt(game_objects::overload, g_VAR_additional_quest_progress) += 1;
        if (ZVVQL_instance_exists(self, other, kMapCard)) {
            ZVAt(kMapCard, g_VAR_additonal_quest_progress) += 1;
            WITH(kMapCard) ZVAlarm(self, 0) = 1;
            if (ZVAt(game_objects::overload, g_VAR_additional_quest_progress) >=
                ZVAt(game_objects::overload, g_VAR_additional_quest_goal))
                GVAR(sidequest) = 1;
        }
        CALL(log, ZVAt(game_objects::_transl, g_VAR_e00_text)[4]);
    }
    return result;
}

//> function spell_enemy(case) {
//>     if (case == "defeated") { <warn "Target enemy is already defeated."> }
//>     if (case == "needed") { <warn "This spell needs a target enemy."> }
//> }
ZVRValue& vql_Script_spell_enemy(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    if (arg[0] == L_defeated) Warn(self, other, L_Target_enemy_is_already_defeated_dot);
    if (arg[0] == L_needed) Warn(self, other, L_This_spell_needs_a_target_enemy_dot);
    return result;
}

//> function spell_event(case) { if (case == "needed") { <warn "You need an event card."> } }
ZVRValue& vql_Script_spell_event(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    if (arg[0] == L_needed) Warn(self, other, L_You_need_an_event_card_dot);
    return result;
}
