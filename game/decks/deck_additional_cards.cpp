// The extra card of a location deal (deck_additional_cards): a fixed special card whose condition
// holds, the next card of the old god's deck, or the next card of the global deck, each by chance.
#include "game/decks/decks.h"
#include "game/tables/card_objects.gen.h"

namespace {
using namespace card_objects;
ZVLiteral L_Reshuffling_global_deck("Reshuffling global deck");

// The roll bound of an old god's card; god 1 rolls one less.
constexpr int kGodRoll = 14;

// A fixed special card: when it is tried, its roll bound, and the card.
struct SpecialCard {
    bool (*holds)(ZVObjectBase* self);
    int roll;
    int32_t card;
};
const SpecialCard kSpecialCards[] = {
    {[](ZVObjectBase* self) { return VAR(deck) == 2 && GVAR(item_tinykey) > 0; }, 4, evt_028_trophycase},
    {[](ZVObjectBase* self) { return VAR(deck) == 2 && GVAR(item_goblet) > 0; }, 4, evt_072_halfopen},
    {[](ZVObjectBase*) { return GVAR(status_meme) > 3; }, 3, nenm_059_somethingtrulyevil},
    {[](ZVObjectBase*) { return GVAR(sanity) < 5 && GVAR(visited_priest) == ZVRValue(false); }, 4,
     evt_073_yasugi},
    {[](ZVObjectBase*) { return GVAR(funds) == 0; }, 9, evt_078_loanman},
    {[](ZVObjectBase* self) { return GVAR(ending_ufo) == 1 && VAR(deck) == 4; }, 9, evt_040_lighthouserumor},
    {[](ZVObjectBase* self) { return GVAR(ending_ufo) == 2 && VAR(deck) == 2; }, 9,
     evt_056_emptycorridororisit},
    {[](ZVObjectBase* self) { return GVAR(ending_ufo) == 3 && VAR(deck) == 5; }, 9, evt_057_strangelights},
};

// The old gods' decks in the order they are tried, with their positions.
struct GodDraw {
    int god;
    SZVVar* deck;
    SZVVar* currentcard;
    SZVVar* maxcard;
};
#define ZV_GOD_DRAW(n, G) \
    { n, &g_VAR_##G##_deck, &g_VAR_currentcard_##G, &g_VAR_maxcard_##G }
const GodDraw kGodDraws[] = {ZV_GOD_DRAW(7, kturufu),  ZV_GOD_DRAW(5, ygothaeg), ZV_GOD_DRAW(6, atorasu),
                             ZV_GOD_DRAW(1, zhectast), ZV_GOD_DRAW(3, athyola),  ZV_GOD_DRAW(4, goizu),
                             ZV_GOD_DRAW(9, herald),   ZV_GOD_DRAW(2, ithotu)};

// The entry dealt: a custom event's name becomes the custom event card holding it.
//> if (is_string(entry)) { a = instance_create(0, 0, evt_xxx_custom); if (global.debug == 1) show_message(entry); a.my_card = entry; }
bool DealCustom(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& entry) {
    if (!ZVBool(FUNC(is_string, entry))) return false;
    VAR(a) = CALL(instance_create, 0, 0, evt_xxx_custom);
    if (GVAR(debug) == 1) FUNC(show_message, entry);
    ZVAt(VAR(a), g_VAR_my_card) = entry;
    return true;
}

//> if (currentcard_kturufu > maxcard_kturufu) { currentcard_kturufu = 0; ds_list_shuffle(kturufu_deck); if (global.debug == 1) show_debug_message("Reshuffling deck"); }
//> var entry = ds_list_find_value(overload.kturufu_deck, overload.currentcard_kturufu);
//> if (is_string(entry)) { a = instance_create(0, 0, evt_xxx_custom); if (global.debug == 1) show_message(entry); a.my_card = entry; }
//> else { aa = instance_create(0, 0, entry); script_drawcardencounter(); }
//> overload.currentcard_kturufu += 1;
void DealGodCard(ZVObjectBase* self, ZVObjectBase* other, const GodDraw& draw) {
    const int32_t run = game_objects::overload;
    if (ZVAt(run, *draw.currentcard) > ZVAt(run, *draw.maxcard)) {
        ZVAt(run, *draw.currentcard) = 0;
        FUNC(ds_list_shuffle, ZVAt(run, *draw.deck));
        if (GVAR(debug) == 1) ZVVQL_show_debug_message(L_Reshuffling_deck);
    }
    ZVRValue entry = FUNC(ds_list_find_value, ZVAt(run, *draw.deck), ZVAt(run, *draw.currentcard));
    if (!DealCustom(self, other, entry)) {
        VAR(aa) = CALL(instance_create, 0, 0, entry);
        CALL(script_drawcardencounter);
    }
    ZVAt(run, *draw.currentcard) += 1;
}
}  // namespace

//> function deck_additional_cards() {
//>     global.investigating_deck = deck;
//>     additional_card = 0;
//>     special_additional = 0;
//>     if (global.paxdemo != 0) exit;
//>     if (<holds>) { card_roll = irandom(<roll>); if (card_roll == 0) { instance_create(0, 0, choose(<card>)); additional_card = 1; death = 1; depth += 1; special_additional = 1; } }
//>         // each row of kSpecialCards, as else-ifs; the priest's row sets global.visited_priest = true first
//>     else if (global.chosen_god == <god>) { card_roll = irandom(14); if (card_roll == 0) { additional_card = 1; special_additional = 1; <deal from its deck> } }
//>         // each row of kGodDraws, as else-ifs; god 1 rolls irandom(13)
//>     else if (global.cigarettes > 0) { card_roll = irandom(11); if (card_roll == 0) { global.cigarettes -= 1; instance_create(0, 0, evt_021_smokebreak); additional_card = 1; death = 1; depth += 1; special_additional = 1; } }
//>     if (special_additional == 0) {
//>         card_roll = irandom(11);
//>         if (card_roll == 0) {
//>             additional_card = 1; special_additional = 1;
//>             if (overload.currentcard_global > overload.maxcard_global) { overload.currentcard_global = 0; ds_list_shuffle(overload.global_deck); show_debug_message("Reshuffling global deck"); }
//>             else show_debug_message(string(ds_list_find_value(overload.global_deck, overload.currentcard_global)));
//>             var entry = ds_list_find_value(overload.global_deck, overload.currentcard_global);
//>             if (is_string(entry)) { a = instance_create(0, 0, evt_xxx_custom); if (global.debug == 1) show_message(entry); a.my_card = entry; }
//>             else instance_create(0, 0, entry);
//>             overload.currentcard_global += 1;
//>         }
//>     }
//> }
ZVRValue& vql_Script_deck_additional_cards(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(investigating_deck) = VAR(deck);
    VAR(additional_card) = 0;
    VAR(special_additional) = 0;
    if (GVAR(paxdemo) != 0) return result;
    // The special cards, one tried: the first whose condition holds.
    auto special_card = [&](int32_t card) {
        CALL(instance_create, 0, 0, card);
        VAR(additional_card) = 1;
        VAR(death) = 1;
        ZVDepth(self) += 1;
        VAR(special_additional) = 1;
    };
    bool tried = false;
    for (const SpecialCard& special : kSpecialCards) {
        if (!special.holds(self)) continue;
        tried = true;
        VAR(card_roll) = ZVVQL_irandom(special.roll);
        if (VAR(card_roll) == 0) {
            if (special.card == evt_073_yasugi) GVAR(visited_priest) = true;
            special_card(special.card == evt_028_trophycase ? ZVInt(ZVChoose(evt_028_trophycase))
                                                            : special.card);
        }
        break;
    }
    for (const GodDraw& draw : kGodDraws) {
        if (tried || GVAR(chosen_god) != draw.god) continue;
        tried = true;
        VAR(card_roll) = ZVVQL_irandom(draw.god == 1 ? kGodRoll - 1 : kGodRoll);
        if (VAR(card_roll) == 0) {
            VAR(additional_card) = 1;
            VAR(special_additional) = 1;
            DealGodCard(self, other, draw);
        }
    }
    if (!tried && GVAR(cigarettes) > 0) {
        VAR(card_roll) = ZVVQL_irandom(11);
        if (VAR(card_roll) == 0) {
            GVAR(cigarettes) -= 1;
            special_card(evt_021_smokebreak);
        }
    }
    if (VAR(special_additional) == 0) {
        VAR(card_roll) = ZVVQL_irandom(11);
        if (VAR(card_roll) == 0) {
            const int32_t run = game_objects::overload;
            VAR(additional_card) = 1;
            VAR(special_additional) = 1;
            if (ZVAt(run, g_VAR_currentcard_global) > ZVAt(run, g_VAR_maxcard_global)) {
                ZVAt(run, g_VAR_currentcard_global) = 0;
                FUNC(ds_list_shuffle, ZVAt(run, g_VAR_global_deck));
                ZVVQL_show_debug_message(L_Reshuffling_global_deck);
            } else {
                ZVVQL_show_debug_message(FUNC(string, FUNC(ds_list_find_value, ZVAt(run, g_VAR_global_deck),
                                                           ZVAt(run, g_VAR_currentcard_global))));
            }
            ZVRValue entry =
                FUNC(ds_list_find_value, ZVAt(run, g_VAR_global_deck), ZVAt(run, g_VAR_currentcard_global));
            if (!DealCustom(self, other, entry)) CALL(instance_create, 0, 0, entry);
            ZVAt(run, g_VAR_currentcard_global) += 1;
        }
    }
    return result;
}
