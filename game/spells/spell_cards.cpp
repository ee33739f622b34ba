// The spell card objects: the standard Create every numbered card makes from its row of
// spell_cards.tsv, the holiday cards' own Creates, and the three cards with a Draw of their own
// (the seal of Bramel, the brain worms' forget that costs reason, the turn-beast card's look).
#include "game/equipment/equipment.h"
#include "game/spells/spells.h"

namespace {
ZVLiteral L_small("small");
ZVLiteral L_CLEANSING_RITUAL("CLEANSING RITUAL");
ZVLiteral L_TURN_BEAST("TURN BEAST");
ZVLiteral L_deal_2_damage_to_a_9cd46789("deal 2 damage to a\r\nMONSTER type enemy\r\n[COST: 2 REASON]");
ZVLiteral L_forget("forget");
ZVLiteral L_cast("cast");

constexpr int32_t kCastSound = 28, kBackground = 180, kCardType = 2, kPlainCardType = 6;
constexpr int32_t kBeastPicture = 151, kCleansingNumber = 23, kBeastNumber = 24, kBeastSound = 39;
constexpr int32_t kForgetReason = 2;
}  // namespace

//> card = _transl.<record>;
//> script_item_init(card, <kind>, <number>, <picture>, "dedez", 2);   (or small_card_item_init)
//> spell_sound = 28;
//> spell_background = 180;
//> spell_name = _transl.<record>[0]; spell_flavor = _transl.<record>[1]; spell_tags = _transl.<record>[2];
void SpellCardCreate(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& record, const ZVRValue& kind,
                     int32_t number, int32_t picture, const ZVRValue& setup) {
    ZVRValue card = ZVAt(game_objects::_transl, record);
    if (setup == L_small)
        CALL(small_card_item_init, card, kind, number, picture, L_dedez, kCardType);
    else
        CALL(script_item_init, card, kind, number, picture, L_dedez, kCardType);
    VAR(spell_sound) = kCastSound;
    VAR(spell_background) = kBackground;
    VAR(spell_name) = ZVAt(game_objects::_transl, record)[0];
    VAR(spell_flavor) = ZVAt(game_objects::_transl, record)[1];
    VAR(spell_tags) = ZVAt(game_objects::_transl, record)[2];
}

// The cleansing ritual's set-up gets its plain name where a record is expected; the card is never
// handed out. Its name stays the plain text, so the card shows something readable if made.
//> small_card_item_init("CLEANSING RITUAL", "spell", 23, 151, "dedez", 6);
void vql_Object_spl_h04_cleansingritual_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(small_card_item_init, L_CLEANSING_RITUAL, L_spell, kCleansingNumber, kBeastPicture, L_dedez,
         kPlainCardType);
}

//> spell_init("TURN BEAST", "combat", "deal 2 damage to a\r\nMONSTER type enemy\r\n[COST: 2 REASON]", 151, 24, "dedez", 39);
void vql_Object_spl_h05_turnbeast_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(spell_init, L_TURN_BEAST, L_combat, L_deal_2_damage_to_a_9cd46789, kBeastPicture, kBeastNumber,
         L_dedez, kBeastSound);
}

//> newlook_spell();
void vql_Object_spl_h05_turnbeast_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(newlook_spell);
}

//> newlook_spell();
//> newscript_asset(asset);
//> if (thing_pressed == "cast") cast_spell(numer);
//> small_card_genericoptions();
void vql_Object_spl_012_sealofbramel_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(newlook_spell);
    CALL(newscript_asset, VAR(asset));
    if (VAR(thing_pressed) == L_cast) CALL(cast_spell, VAR(numer));
    CALL(small_card_genericoptions);
}

//> newlook_spell();
//> newscript_asset(asset);
//> if (thing_pressed == "cast") cast_spell(numer);
//> if (thing_pressed == "forget") {
//>     thing();
//>     with (global.item_taken) instance_destroy();
//>     instance_destroy();
//>     log(_transl.trnsl_brainworms[3]);
//>     event_reason_loss(2);
//> } else small_card_genericoptions();
void vql_Object_spl_029_brainworms_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(newlook_spell);
    CALL(newscript_asset, VAR(asset));
    if (VAR(thing_pressed) == L_cast) CALL(cast_spell, VAR(numer));
    if (VAR(thing_pressed) == L_forget) {
        CALL(thing);
        DestroyMarked(self, other, GVAR(item_taken));
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_brainworms)[3]);
        CALL(event_reason_loss, kForgetReason);
    } else {
        CALL(small_card_genericoptions);
    }
}
