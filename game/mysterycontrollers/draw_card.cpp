// The location card draw `draw_card(deck)`: the run-ending checks, then the return to the visit's
// screen (deck 0) or the next card of a location's, the lighthouse's, the otherworld's or the
// mystery's special deck.
#include <array>

#include "game/mysterycontrollers/mysterycontrollers.h"

namespace {
ZVLiteral L_mystery_timer_colon("mystery timer:");
ZVLiteral L_Reshuffling_enemy_deck("Reshuffling enemy deck");
ZVLiteral L_event_sp("event ");
ZVLiteral L_mystery_08("mystery 08");
ZVLiteral L_mystery_16("mystery 16");
ZVLiteral L_mystery_11("mystery 11");
ZVLiteral L_mystery_18("mystery 18");
ZVLiteral L_mystery_21("mystery 21");

constexpr int32_t kLighthouseDeck = 20;
constexpr int32_t kOtherworldDeck = 30;
constexpr int32_t kSpecialDeck = 10;
constexpr int32_t kHospital = 3;

// A town location's decks on the run holder.
struct Stem {
    int code;
    SZVVar *deck, *current, *max, *enemies, *currentEnemy, *maxEnemy, *howoften;
};
const std::array<Stem, 8> kStems = {{
    {1, &g_VAR_downtown_deck, &g_VAR_currentcard_downtown, &g_VAR_maxcard_downtown,
     &g_VAR_downtown_deck_enemies, &g_VAR_currentcard_downtown_enemies, &g_VAR_maxcard_downtown_enemies,
     &g_VAR_howoften_downtown_enemies},
    {2, &g_VAR_school_deck, &g_VAR_currentcard_school, &g_VAR_maxcard_school, &g_VAR_school_deck_enemies,
     &g_VAR_currentcard_school_enemies, &g_VAR_maxcard_school_enemies, &g_VAR_howoften_school_enemies},
    {3, &g_VAR_hospital_deck, &g_VAR_currentcard_hospital, &g_VAR_maxcard_hospital,
     &g_VAR_hospital_deck_enemies, &g_VAR_currentcard_hospital_enemies, &g_VAR_maxcard_hospital_enemies,
     &g_VAR_howoften_hospital_enemies},
    {4, &g_VAR_seaside_deck, &g_VAR_currentcard_seaside, &g_VAR_maxcard_seaside, &g_VAR_seaside_deck_enemies,
     &g_VAR_currentcard_seaside_enemies, &g_VAR_maxcard_seaside_enemies, &g_VAR_howoften_seaside_enemies},
    {5, &g_VAR_forest_deck, &g_VAR_currentcard_forest, &g_VAR_maxcard_forest, &g_VAR_forest_deck_enemies,
     &g_VAR_currentcard_forest_enemies, &g_VAR_maxcard_forest_enemies, &g_VAR_howoften_forest_enemies},
    {6, &g_VAR_manor_deck, &g_VAR_currentcard_manor, &g_VAR_maxcard_manor, &g_VAR_manor_deck_enemies,
     &g_VAR_currentcard_manor_enemies, &g_VAR_maxcard_manor_enemies, &g_VAR_howoften_manor_enemies},
    {7, &g_VAR_village_deck, &g_VAR_currentcard_village, &g_VAR_maxcard_village, &g_VAR_village_deck_enemies,
     &g_VAR_currentcard_village_enemies, &g_VAR_maxcard_village_enemies, &g_VAR_howoften_village_enemies},
    {9, &g_VAR_apartments_deck, &g_VAR_currentcard_apartments, &g_VAR_maxcard_apartments,
     &g_VAR_apartments_deck_enemies, &g_VAR_currentcard_apartments_enemies, &g_VAR_maxcard_apartments_enemies,
     &g_VAR_howoften_apartments_enemies},
}};

ZVRValue Run(SZVVar& field) {
    return ZVAt(game_objects::overload, field);
}

// Every deal ends with the caller behind the new card and one more doom.
void Finish(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(death) = 1;
    ZVDepth(self) += 1;
    CALL(doom_add, 1);
}

// A deck entry dealt: a custom card's file name, or an event or enemy object.
void Deal(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& entry, int32_t custom) {
    //> if (is_string(entry)) { a = instance_create(0, 0, evt_xxx_custom); a.my_card = entry; show_debug_message(entry); }
    if (ZVBool(FUNC(is_string, entry))) {
        VAR(a) = CALL(instance_create, 0, 0, custom);
        ZVAt(VAR(a), g_VAR_my_card) = entry;
        ZVVQL_show_debug_message(entry);
    } else {
        VAR(aa) = CALL(instance_create, 0, 0, entry);
    }
}

void LocationDeal(ZVObjectBase* self, ZVObjectBase* other, const Stem& stem) {
    const int32_t run = game_objects::overload;
    CALL(deck_additional_cards);
    if (VAR(additional_card) == 0) {
        //>     overload.howoften_downtown_enemies -= 1;
        ZVAt(run, *stem.howoften) -= 1;
        //>     if (overload.howoften_downtown_enemies < 1) {
        if (Run(*stem.howoften) < 1) {
            //>         overload.howoften_downtown_enemies = overload.enemies_howoften + choose(-1, 1, 1);
            ZVAt(run, *stem.howoften) = Run(g_VAR_enemies_howoften) + ZVChoose(-1, 1, 1);
            //>         if (overload.currentcard_downtown_enemies > overload.maxcard_downtown_enemies) { overload.currentcard_downtown_enemies = 0; ds_list_shuffle(overload.downtown_deck_enemies); show_debug_message("Reshuffling enemy deck"); }
            if (Run(*stem.currentEnemy) > Run(*stem.maxEnemy)) {
                ZVAt(run, *stem.currentEnemy) = 0;
                FUNC(ds_list_shuffle, Run(*stem.enemies));
                ZVVQL_show_debug_message(L_Reshuffling_enemy_deck);
            }
            //>         <deal the entry at currentcard_downtown_enemies>
            Deal(self, other, FUNC(ds_list_find_value, Run(*stem.enemies), Run(*stem.currentEnemy)),
                 game_objects::nenm_xxx_custom);
            //>         overload.currentcard_downtown_enemies += 1;
            ZVAt(run, *stem.currentEnemy) += 1;
        } else {
            //>         if (overload.currentcard_downtown > overload.maxcard_downtown) { overload.currentcard_downtown = 0; ds_list_shuffle(overload.downtown_deck); show_debug_message("Reshuffling deck"); }
            if (Run(*stem.current) > Run(*stem.max)) {
                ZVAt(run, *stem.current) = 0;
                FUNC(ds_list_shuffle, Run(*stem.deck));
                ZVVQL_show_debug_message(L_Reshuffling_deck);
            }
            //>         <deal the entry at currentcard_downtown>
            Deal(self, other, FUNC(ds_list_find_value, Run(*stem.deck), Run(*stem.current)),
                 game_objects::evt_xxx_custom);
            //>         show_debug_message("event " + string(overload.currentcard_downtown) + "/" + string(overload.maxcard_downtown));
            ZVVQL_show_debug_message(L_event_sp + FUNC(string, Run(*stem.current)) + L_slash +
                                     FUNC(string, Run(*stem.max)));
            //>         overload.currentcard_downtown += 1;
            ZVAt(run, *stem.current) += 1;
        }
        //> }
    }
    Finish(self, other);
}

// The lighthouse's, the otherworld's and the special decks: one list each, object entries only.
void SingleDeal(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& list, SZVVar& current, SZVVar& max) {
    const int32_t run = game_objects::overload;
    //> if (overload.currentcard_lighthouse > overload.maxcard_lighthouse) { overload.currentcard_lighthouse = 0; ds_list_shuffle(overload.lighthouse_deck); if (global.debug == 1) log("Reshuffling deck"); }
    if (Run(current) > Run(max)) {
        ZVAt(run, current) = 0;
        FUNC(ds_list_shuffle, list);
        if (GVAR(debug) == 1) CALL(log, L_Reshuffling_deck);
    }
    //> aa = instance_create(0, 0, ds_list_find_value(overload.lighthouse_deck, overload.currentcard_lighthouse));
    VAR(aa) = CALL(instance_create, 0, 0, FUNC(ds_list_find_value, list, Run(current)));
    CALL(script_drawcardencounter);
    //> overload.currentcard_lighthouse += 1;
    ZVAt(run, current) += 1;
    Finish(self, other);
}

// Deck 0: back to the screen the visit started from.
void ReturnToVisit(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    VAR(death) = 1;
    ZVDepth(self) += 1;
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    //> io_clear();
    FUNC(io_clear);
    const ZVRValue where = GVAR(mystery_location);
    //> if (global.mystery_location == "lighthouse") {
    if (where == L_lighthouse) {
        if (GVAR(mystery_timer) != GVAR(townstatus_heart) + 5) {
            GVAR(mystery_timer) += 1;
            VAR(ii) = CALL(instance_create, 0, 0, game_objects::o_investigating);
            //>         global.location = 20; ii.location = 20;
            GVAR(location) = kLighthouseDeck;
            ZVAt(VAR(ii), g_VAR_location) = kLighthouseDeck;
        } else {
            CALL(instance_create, 0, 0, game_objects::card_lighthouseending);
        }
    }
    //> if (global.mystery_location == "home") instance_create(0, 0, card_home);
    if (where == L_home) CALL(instance_create, 0, 0, game_objects::card_home);
    //> if (global.mystery_location == "mystery 07") { if (global.mystery_timer == 7) <its end> else { timer += 1; <its map> } }
    if (where == L_mystery_07) {
        if (GVAR(mystery_timer) == 7) {
            CALL(instance_create, 0, 0, game_objects::o_quest_007_end);
        } else {
            GVAR(mystery_timer) += 1;
            CALL(instance_create, 0, 0, game_objects::q007_map);
        }
    }
    //> if (global.mystery_location == "mystery 08") { if (global.mystery_trigger[3] != false) { hh = <the treatment>; hh.location = 3; } else <its map> }
    if (where == L_mystery_08) {
        if (!(GVAR(mystery_trigger)[3] == ZVRValue(false))) {
            VAR(hh) = CALL(instance_create, 0, 0, game_objects::card_action_treatment);
            ZVAt(VAR(hh), g_VAR_location) = kHospital;
        } else {
            CALL(instance_create, 0, 0, game_objects::q008_map);
        }
    }
    //> if (global.mystery_location == "mystery 10") { global.mystery_timer += 1; instance_create(0, 0, q010_map); }
    if (where == L_mystery_10) {
        GVAR(mystery_timer) += 1;
        CALL(instance_create, 0, 0, game_objects::q010_map);
    }
    //> if (global.mystery_location == "mystery 16") { if (global.mystery_timer == 0) global.mystery_timer = 1; instance_create(0, 0, o_pax_map); }
    if (where == L_mystery_16) {
        if (GVAR(mystery_timer) == 0) GVAR(mystery_timer) = 1;
        CALL(instance_create, 0, 0, game_objects::o_pax_map);
    }
    //> if (global.mystery_location == "mystery 11") { global.mystery_timer += 1; instance_create(0, 0, q011_map); }
    if (where == L_mystery_11) {
        GVAR(mystery_timer) += 1;
        CALL(instance_create, 0, 0, game_objects::q011_map);
    }
    //> if (global.mystery_location == "mystery 17") instance_create(0, 0, q017_pax02_map);
    if (where == L_mystery_17) CALL(instance_create, 0, 0, game_objects::q017_pax02_map);
    //> if (global.mystery_location == "mystery 18") instance_create(0, 0, q018_map);
    if (where == L_mystery_18) CALL(instance_create, 0, 0, game_objects::q018_map);
    //> if (global.mystery_location == "mystery 21") instance_create(0, 0, o_velda_map);
    if (where == L_mystery_21) CALL(instance_create, 0, 0, game_objects::o_velda_map);
    //> if (global.mystery_location == "nothing") { if (global.endless_mode == 0) <the map card>; if (global.endless_mode == 1) <the endless map card> }
    if (where == L_nothing) {
        if (GVAR(endless_mode) == 0) CALL(instance_create, 0, 0, game_objects::o_card_map);
        if (GVAR(endless_mode) == 1) CALL(instance_create, 0, 0, game_objects::o_card_map_endless);
    }
}
}  // namespace

//> function draw_card(deck) {
ZVRValue& vql_Script_draw_card(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    if (GVAR(debug_extra) == 1) CALL(log, L_mystery_timer_colon + FUNC(string, GVAR(mystery_timer)));
    //>     with (o_combat_message) instance_destroy();
    ZVRValue messages(game_objects::o_combat_message);
    ZVVQL_instance_destroy(self, other, 1, &messages);
    //>     if (o_newgod.endscreen != false) exit;
    if (!(ZVAt(game_objects::o_newgod, g_VAR_endscreen) == ZVRValue(false))) return result;
    if (GVAR(sanity) < 1 && !ZVVQL_instance_exists(self, other, game_objects::ending_reason)) {
        CALL(instance_create, 0, 0, game_objects::ending_reason);
        return result;
    }
    if (GVAR(body) < 1 && !ZVVQL_instance_exists(self, other, game_objects::ending_stamina)) {
        CALL(instance_create, 0, 0, game_objects::ending_stamina);
        return result;
    }
    if (GVAR(doom) > 99 && !ZVVQL_instance_exists(self, other, game_objects::ending_doom)) {
        CALL(drawcard_doomending);
        return result;
    }
    //>     if (overload.event_teraz == overload.event_max) exit;
    if (Run(g_VAR_event_teraz) == Run(g_VAR_event_max)) return result;
    //>     deck = argument0;
    VAR(deck) = argc > 0 ? ZVRValue(arg[0]) : ZVRValue();
    GVAR(time_hour) += 1;
    //>     if (deck == 0) <return to the visit's screen>
    if (VAR(deck) == 0) ReturnToVisit(self, other);
    //>     if (deck == <deck>) <deal from its location's decks>  // each row of kStems: decks 1 to 7 and 9
    for (const Stem& stem : kStems)
        if (VAR(deck) == stem.code) LocationDeal(self, other, stem);
    //>     if (deck == 20) <deal the lighthouse>
    if (VAR(deck) == kLighthouseDeck)
        SingleDeal(self, other, Run(g_VAR_lighthouse_deck), g_VAR_currentcard_lighthouse,
                   g_VAR_maxcard_lighthouse);
    //>     if (deck == 30) <deal the otherworld>
    if (VAR(deck) == kOtherworldDeck)
        SingleDeal(self, other, Run(g_VAR_otherworld_deck), g_VAR_currentcard_otherworld,
                   g_VAR_maxcard_otherworld);
    //>     if (deck == 10) {
    if (VAR(deck) == kSpecialDeck) {
        //>         switch (overload.special_location[1]) { case 91: ddeck = overload.special_morbidschool; break;
        //>             case 151: ddeck = overload.special_killerencounter; break; case 1408: ddeck = overload.special_lockedapartment; }
        const ZVRValue which = Run(g_VAR_special_location)[1];
        if (which == 91) VAR(ddeck) = Run(g_VAR_special_morbidschool);
        if (which == 151) VAR(ddeck) = Run(g_VAR_special_killerencounter);
        if (which == 1408) VAR(ddeck) = Run(g_VAR_special_lockedapartment);
        // With no special deck chosen by the mystery nothing is dealt and the caller stays as it was.
        //>         <deal from ddeck>
        const bool chosen = which == 91 || which == 151 || which == 1408;
        if (chosen) SingleDeal(self, other, VAR(ddeck), g_VAR_currentcard_special, g_VAR_maxcard_special);
    }
    //> }
    return result;
}
