// The status cards' common Create and Draw, with the set-up steps and the discard some cards add.
#include "game/achievements/unlock_codes.h"
#include "game/statuses/statuses.h"

namespace {
ZVLiteral L_prick("prick");
ZVLiteral L_lump("lump");
ZVLiteral L_mayhem("mayhem");
ZVLiteral L_curiosity("curiosity");
ZVLiteral L_marker("marker");
ZVLiteral L_parasite("parasite");
ZVLiteral L_background("background");
constexpr int32_t kStillBackdrop = 163;
constexpr int32_t kMilestones = 4;
// The misery parasite's kinds: the row of LOC_ichi that names kind 0, and the five slot lines.
constexpr int32_t kFirstKindRow = 85;
constexpr int32_t kKinds = 7;
const SZVVar* const kSlotLines[] = {&g_VAR_my_akta, &g_VAR_my_aktb, &g_VAR_my_aktc, &g_VAR_my_aktd,
                                    &g_VAR_my_akte};

// Element `k` of the card's record: a text, or on the holiday cards' records a row whose column 0
// holds the text.
ZVRValue Element(ZVObjectBase* self, int32_t k) {
    ZVRValue element = VAR(card)[k];
    if (element.Kind() == VALUE_ARRAY) return ZVRValue(element[0]);
    return element;
}

//> if (milestone_milestone[3] == true) spell_flavor = card[6];
//> else if (milestone_milestone[2] == true) spell_flavor = card[5];
//> else if (milestone_milestone[1] == true) spell_flavor = card[4];
//> else if (milestone_milestone[0] == true) spell_flavor = card[3];
void MayhemDescription(ZVObjectBase* self) {
    for (int32_t milestone = kMilestones - 1; milestone >= 0; --milestone) {
        if (GVAR(milestone_milestone)[milestone] == true) {
            VAR(spell_flavor) = VAR(card)[3 + milestone];
            return;
        }
    }
}

// What one slot of the parasite counts, by its kind: the weight times the value.
ZVRValue ParasiteShare(ZVObjectBase* self, ZVObjectBase* other, int32_t kind) {
    switch (kind) {
        case 0:
            return 2 * GVAR(allies);
        case 1:
            return 2 * GVAR(funds);
        case 2:
            return 2 * GVAR(items);
        case 3:
            return 2 * GVAR(number_of_spells);
        case 4:
            return FUNC(floor, GVAR(experience) / 10);
        case 5:
            return GVAR(active_injuries);
        default:
            return GVAR(active_curses);
    }
}

// The kind a parasite slot holds, or -1 when it holds none of the seven.
int32_t ParasiteKind(int32_t slot) {
    for (int32_t kind = 0; kind < kKinds; ++kind)
        if (GVAR(zal_active)[slot] == kind) return kind;
    return -1;
}

//> show_debug_message(string(global.zal_active[0]));
//> my_akt<slot> = ""; if (global.zal_active[<slot>] == <kind>) my_akt<slot> = "#" + scrScript(85 + <kind>, global.LOC_ichi);  // each slot 0 to 4, each kind 0 to 6
//> temp_doom = 0;
//> if (global.zal_active[<slot>] == <kind>) temp_doom += <weight> * <counted>;  // each slot 0 to 4, each kind of ParasiteShare
void ParasiteSetUp(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_show_debug_message(FUNC(string, GVAR(zal_active)[0]));
    for (int32_t slot = 0; slot < 5; ++slot) {
        int32_t kind = ParasiteKind(slot);
        ZVVar(self, *kSlotLines[slot]) =
            kind < 0 ? ZVRValue(L_empty) : L_hash + CALL(scrScript, kFirstKindRow + kind, GVAR(LOC_ichi));
    }
    VAR(temp_doom) = 0;
    for (int32_t slot = 0; slot < 5; ++slot) {
        int32_t kind = ParasiteKind(slot);
        if (kind >= 0) VAR(temp_doom) += ParasiteShare(self, other, kind);
    }
}
}  // namespace

//> card = _transl.<record>;
//> smallcard_status_init(number, card[0], image, kind, "dedez");
//> spell_name = card[0];
//> spell_flavor = card[1];
//> spell_flavor2 = card[2];
//> (then the card's own set-up)
void StatusCardCreate(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& number, const SZVVar& record,
                      const ZVRValue& image, const ZVRValue& kind, const ZVRValue& setup) {
    //> if (global.tebrakol[4] == <the content pack's marker>) { ... }
    if (setup == L_marker && GVAR(tebrakol)[4] != edition_markers::kStatusesSpells) return;
    VAR(card) = ZVRValue(ZVAt(game_objects::_transl, record));
    CALL(smallcard_status_init, number, Element(self, 0), image, kind, L_dedez);
    VAR(spell_name) = Element(self, 0);
    if (setup == L_parasite) {
        ParasiteSetUp(self, other);
        return;
    }
    VAR(spell_flavor) = Element(self, 1);
    //> spell_flavor = card[1] + " " + string(global.status_catscuriosity);
    if (setup == L_curiosity)
        VAR(spell_flavor) = Element(self, 1) + L_sp + FUNC(string, GVAR(status_catscuriosity));
    //> spell_flavor2 = "";
    VAR(spell_flavor2) = setup == L_lump ? ZVRValue(L_empty) : Element(self, 2);
    //> prickable = true;
    if (setup == L_prick || setup == L_lump) VAR(prickable) = true;
    if (setup == L_mayhem) MayhemDescription(self);
    //> spell_background = 163;
    if (setup == L_background) VAR(spell_background) = kStillBackdrop;
}

//> newlook_status();
//> newscript_asset(asset);
//> if (thing_pressed == "discard") {  // the cards with a price
//>     thing();
//>     event_stamina_loss(amount); / event_reason_loss(amount); / doom_add(amount);
//>     small_card_discardtreatment();
//> }
//> small_card_genericoptions();
void StatusCardDraw(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& price, const ZVRValue& amount) {
    CALL(newlook_status);
    CALL(newscript_asset, VAR(asset));
    if (price != L_empty && VAR(thing_pressed) == L_discard) {
        CALL(thing);
        if (price == L_stamina) CALL(event_stamina_loss, amount);
        if (price == L_reason) CALL(event_reason_loss, amount);
        if (price == L_doom) CALL(doom_add, amount);
        CALL(small_card_discardtreatment);
    }
    CALL(small_card_genericoptions);
}
