// The town hub's developer keys: cards into the inventory, a faked mystery state, counters reset.
// Every key does nothing unless the global debug is 1; the letter keys also need Control held.
#include "game/tables/card_objects.gen.h"
#include "game/townmap/townmap.h"

namespace {
ZVLiteral L_debug_my_timeline_88c161cd("[debug]: my timeline ");
ZVLiteral L_18("18");
ZVLiteral L_19("19");
ZVLiteral L_20("20");
ZVLiteral L_21("21");

constexpr int32_t kControl = 17;
constexpr int32_t kBotanyEnd = 183;  // q019_botany_END
constexpr double kPerkPanelOffset = 57;

// Only the value 1 switches the keys on; with 0 or 2, say, every handler below leaves the state as
// it was.
bool Debug() {
    return GVAR(debug) == 1;
}

// The letter handlers run on the press of their own key, so Control must already be down at that
// moment.
bool DebugWithControl() {
    return ZVVQL_keyboard_check(kControl) && Debug();
}

// Reads the holder's array at the time of the key press, so the state is built from the texts
// loaded then.
ZVRValue Pamphlet(int k) {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_trnsl_vigilpamphlet)[k]);
}
}  // namespace

// Left arrow. The two spells are requested by their name text from the holder, the other cards by
// object index.
void vql_Object_mac_town_KeyPress_37(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!Debug()) return;
    CALL(newcard_spell_fromname, ZVAt(game_objects::_transl, g_VAR_trnsl_cauterize)[0]);
    CALL(newcard_spell_fromname, ZVAt(game_objects::_transl, g_VAR_trnsl_unearthlysuture)[0]);
    CALL(newcard_status, card_objects::stat_006_hunger);
    CALL(newcard_status, card_objects::upg_010_irezumi);
    CALL(newcard_item, card_objects::itm_027_ritualmask);
    CALL(newcard_item, card_objects::itm_125_rustysickle);
}

// Up arrow. The new panel is kept in `a` because its name can only be written once the instance
// exists.
void vql_Object_mac_town_KeyPress_38(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!Debug()) return;
    VAR(a) = CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + kPerkPanelOffset, 0,
                  game_objects::o_perk_small);
    ZVAt(VAR(a), g_VAR_spell_name) = ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade)[44];
}

// The vigil's mystery set up as its controller leaves it, and its pamphlet.
void vql_Object_mac_town_KeyPress_39(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!Debug()) return;
    GVAR(q18ritual_drugipart) = false;
    GVAR(q18pamphletcopy) = false;
    GVAR(q18trigger)[0] = false;
    // Each of the four places draws on its own, so texts 7 and 6 can come in any of 16 patterns.
    for (int k = 0; k < 4; ++k) GVAR(q18ritual)[0][k] = ZVChoose(Pamphlet(7), Pamphlet(6));
    GVAR(q18ritual_success)[0] = false;
    for (int k = 0; k < 4; ++k) GVAR(q18ritual)[1][k] = ZVChoose(Pamphlet(7), Pamphlet(6));
    GVAR(q18ritual_success)[1] = false;
    GVAR(q18missing) = false;
    // The draw is stored first and then read back, so entry 1 agrees with entry 0: 0 takes
    // pamphlet text 8, and 1 takes text 9.
    GVAR(mystery_trigger)[0] = ZVChoose(0, 1);
    if (GVAR(mystery_trigger)[0] == 0) GVAR(mystery_trigger)[1] = Pamphlet(8);
    if (GVAR(mystery_trigger)[0] == 1) GVAR(mystery_trigger)[1] = Pamphlet(9);
    GVAR(mystery_trigger)[2] = 1;
    GVAR(mystery_trigger)[3] = ZVAt(game_objects::_transl, g_VAR_trn_mystery18)[39];
    GVAR(q18pamphletgot) = false;
    CALL(newcard_item, card_objects::itm_091_vigilpamphlet);
}

// The lighthouse and mystery state faked, and a solved screen opened.
void vql_Object_mac_town_KeyPress_40(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!Debug()) return;
    // These are strings, not numbers, and entry 0 is left as it was.
    GVAR(lighthouse_mystery)[1] = L_18;
    GVAR(lighthouse_mystery)[2] = L_19;
    GVAR(lighthouse_mystery)[3] = L_20;
    GVAR(lighthouse_mystery)[4] = L_21;
    GVAR(mystery_timer) = 8;
    GVAR(my_timeline) = 1;
    for (int k = 0; k < 3; ++k) GVAR(q07locker)[k] = false;
    GVAR(mystery_rested) = 1;
    GVAR(mystery_end_choice) = 1;
    GVAR(sidequest) = 1;
    // This overwrites the drawn value and text that the right arrow key stores in entries 0 and 1;
    // its entries 2 and 3 stay.
    GVAR(mystery_trigger)[1] = 0;
    GVAR(mystery_trigger)[0] = 0;
    CALL(instance_create, 0, 0, kBotanyEnd);
    // Set after the screen is created, so code run by that call still sees the former value.
    GVAR(mystery_numer) = 1;
}

// Control+U. Doom 0 is below the monument's threshold of 21, so the map shows its inert form
// unless the outer entity is angry.
void vql_Object_mac_town_KeyPress_85(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (DebugWithControl()) GVAR(doom) = 0;
}

// Control+I. The timeline goes through `string` because the message is joined as text.
void vql_Object_mac_town_KeyPress_73(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (DebugWithControl())
        ZVVQL_show_debug_message(L_debug_my_timeline_88c161cd + FUNC(string, GVAR(timeline)));
}

void vql_Object_mac_town_KeyPress_79(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (DebugWithControl()) GVAR(stat_doomcheck) = 0;
}
