// Opening a small card known only by its translated name: an item's (itemsmall_show), compared with
// every item's name in a fixed order (item_lookup.tsv), every match opening its card with the slot
// markers its row names; a status's, treatment's, perk's or ally's (statperk_show, status_lookup.tsv),
// some rows only under a content switch or out of combat.
#include "game/achievements/unlock_codes.h"
#include "game/cards/cards.h"
#include "game/cards/item_lookup.gen.h"
#include "game/cards/status_lookup.gen.h"

//> if (spell_name == _transl.<key>[element])
//>     scripted_item_ext(object, <taken> ? id : "", <taken_acc> ? id : "", <taken_sml> ? id : "");
void ItemLookupRow(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& key, int32_t element,
                   int32_t object, bool taken, bool takenAcc, bool takenSml) {
    if (VAR(spell_name) != ZVAt(game_objects::_transl, key)[element]) return;
    ZVRValue marker = VAR(id);
    CALL(scripted_item_ext, object, taken ? marker : ZVRValue(L_empty), takenAcc ? marker : ZVRValue(L_empty),
         takenSml ? marker : ZVRValue(L_empty));
}

//> function itemsmall_show() {
//>     if (spell_name == _transl.<key>[<element>]) scripted_item_ext(<object>, <taken>, <taken_acc>, <taken_sml>);  // each row of item_lookup.tsv
//> }
ZVRValue& vql_Script_itemsmall_show(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ItemLookupRows(self, other);
    return result;
}

namespace {
ZVLiteral L_tebrakol4("tebrakol4");
ZVLiteral L_tebrakol3("tebrakol3");
ZVLiteral L_heiress("heiress");
ZVLiteral L_nocombat("nocombat");
constexpr int32_t kCombat = 397;

// Whether a look-up row's gate holds: a content switch holding its marker, or no combat running.
bool GateHolds(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& gate) {
    if (gate == L_tebrakol4) return GVAR(tebrakol)[4] == edition_markers::kStatusesSpells;
    if (gate == L_tebrakol3) return GVAR(tebrakol)[3] == edition_markers::kCell3;
    if (gate == L_heiress) return GVAR(content_heiress) == edition_markers::kContentHeiress;
    if (gate == L_nocombat) return !ZVVQL_instance_exists(self, other, kCombat);
    return true;
}
}  // namespace

namespace {
// The card whose name a look-up table is asked for, while it is asked.
struct CardNameQuestion {
    ZVObjectBase* card;
    ZVRValue name;
    bool answered = false;
};
CardNameQuestion* g_question = nullptr;
}  // namespace

bool CardNameAsked() {
    return g_question != nullptr;
}

void AnswerCardName(ZVObjectBase* self, ZVObjectBase* other, int32_t object, const ZVRValue& name) {
    if (g_question->answered || !IsInstanceOf(self, other, g_question->card, object)) return;
    g_question->name = name;
    g_question->answered = true;
}

ZVRValue AskCardName(ZVObjectBase* self, ZVObjectBase* other, ZVObjectBase* card,
                     void (*rows)(ZVObjectBase*, ZVObjectBase*)) {
    CardNameQuestion question{card, ZVString("")};
    g_question = &question;
    rows(self, other);
    g_question = nullptr;
    return question.name;
}

//> if (<gate>) { if (spell_name == _transl.<key>[element]) instance_create(16, 16, object); }
void StatusLookupRow(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& key, int32_t element,
                     int32_t object, const ZVRValue& gate) {
    if (CardNameAsked()) {
        AnswerCardName(self, other, object, ZVAt(game_objects::_transl, key)[element]);
        return;
    }
    if (!GateHolds(self, other, gate)) return;
    if (VAR(spell_name) == ZVAt(game_objects::_transl, key)[element]) CALL(instance_create, 16, 16, object);
}

void StudentLookupRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& suffix, int32_t object) {
    if (VAR(spell_name) == CALL(scrScript, 196, GVAR(LOC_cha)) + suffix)
        CALL(instance_create, 16, 16, object);
}

ZVRValue StatusCardTitle(ZVObjectBase* self, ZVObjectBase* other, ZVObjectBase* card) {
    return AskCardName(self, other, card, StatusLookupRows);
}

//> function statperk_show() {
//>     if (<gate> && spell_name == _transl.<key>[<element>]) instance_create(16, 16, <object>);  // each row of status_lookup.tsv
//>     global.item_taken = id;
//>     global.item_taken_acc = "";
//>     global.item_taken_sml = "";
//> }
ZVRValue& vql_Script_statperk_show(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    StatusLookupRows(self, other);
    StudentLookupRows(self, other);
    FurtherAllyLookupRows(self, other);
    GVAR(item_taken) = VAR(id);
    GVAR(item_taken_acc) = L_empty;
    GVAR(item_taken_sml) = L_empty;
    return result;
}

//> with (o_item) instance_destroy(id);
//> with (o_spell) instance_destroy(id);
//> with (o_status_card) instance_destroy(id);
bool IsInstanceOf(ZVObjectBase* self, ZVObjectBase* other, ZVObjectBase* instance, int32_t object) {
    for (ZVObjectBase* target : ZVWith(self, other, ZVRValue(object)))
        if (target == instance) return true;
    return false;
}

void CloseOpenCards(ZVObjectBase* self, ZVObjectBase* other) {
    for (int32_t open : {game_objects::o_item, game_objects::o_spell, game_objects::o_status_card}) {
        WITH(open) {
            ZVRValue target = VAR(id);
            ZVVQL_instance_destroy(self, other, 1, &target);
        }
    }
}

//> function smallcard_showdestroy(object) {
//>     with (o_item) instance_destroy(id);
//>     with (o_spell) instance_destroy(id);
//>     with (o_status_card) instance_destroy(id);
//>     instance_create(16, 16, argument0);
//> }
ZVRValue& vql_Script_smallcard_showdestroy(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CloseOpenCards(self, other);
    CALL(instance_create, 16, 16, arg[0]);
    return result;
}
