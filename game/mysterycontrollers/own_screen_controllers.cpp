// The controllers of the mysteries played on screens of their own, with no step table: the
// festival (10), the painting (11), the two train mysteries (16, 17) and the vigil (18). Each
// sets up what its screen reads: trigger slots, tables, the vigil's relatives and rituals.
#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_FAR_dash_OUT_FABLE("FAR-OUT FABLE");
ZVLiteral L_VICIOUS_VERSION_OF_A_VIOLENT_VIGIL("VICIOUS VERSION OF A VIOLENT VIGIL");
ZVLiteral L_mystery_11("mystery 11");
ZVLiteral L_mystery_16("mystery 16");
ZVLiteral L_mystery_18("mystery 18");

// Looks up entry k of a text record held by game_objects::_transl, reading the record afresh on
// each call. The Create events below pass the result straight into their set-up calls.
ZVRValue Text(const SZVVar& record, int k) {
    return ZVRValue(ZVAt(game_objects::_transl, record)[k]);
}

// Where the painting's Eimi stands, by the painting's stage (slots 1 to 14; 99 is nowhere).
constexpr int kEimiLocations[] = {99, 99, 1, 0, 0, 4, 5, 5, 99, 99, 99, 99, 99, 99};
// The vigil's relatives' pictures, by relative.
constexpr int kRelativePictures[] = {7, 8, 12};
}  // namespace

// Runs the set-up calls first, then writes the slots of its own screen. No side quest, solution or
// gossip is set here, unlike the painting's Create.
void vql_Object_o_quest_010_festival_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const int32_t run = game_objects::overload;
    CALL(mystery_init, Text(g_VAR_trn_mystery10_name, 0), L_FAR_dash_OUT_FABLE, 10, 12, L_grevo, 2);
    CALL(mystery_soundtrack, 13, 14);
    // Does nothing unless item_onyxmedallion is above 0. Otherwise it deals two random curse cards
    // and raises free_curse by 1 between them, so the counter is already up when the second card
    // is dealt.
    quest::OnyxMedallion(self, other);
    // Pages 0, 1 and 2 take entries 1, 2 and 3 of trn_mystery10, because this record is read from
    // entry 1 while the intro records used further down start at 0.
    for (int page = 0; page < 3; ++page) CALL(mystery_text, page, 12, Text(g_VAR_trn_mystery10, 1 + page));
    GVAR(mystery_timer) = 0;
    GVAR(mystery_location) = L_mystery_10;
    for (int k = 0; k <= 4; ++k) GVAR(mystery_trigger)[k] = 0;
    GVAR(mystery_trigger)[5] = 1;
    // Copies global.timeline into my_timeline, except that 99 draws 0 or 1 at random.
    quest::DrawTimeline(self, other);
    // Only entries 1 (deck) and 2 (marker) are cleared. The name, label and picture in entries 0,
    // 3 and 4 keep whatever they held before.
    ZVAt(run, g_VAR_special_location)[1] = 0;
    ZVAt(run, g_VAR_special_location)[2] = 0;
}

void vql_Object_o_quest_011_painting_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const int32_t run = game_objects::overload;
    CALL(mystery_init_ext, 11, Text(g_VAR_trn_mystery11_name, 0), 16, L_grevo);
    CALL(mystery_length, 8, L_mystery_11);
    CALL(mystery_soundtrack, 22, 23);
    // Slots 2 to 4 are the ones given a starting value here; slots 0 and 1 are not touched by this
    // event.
    GVAR(mystery_trigger)[2] = 2;
    GVAR(mystery_trigger)[3] = false;
    GVAR(mystery_trigger)[4] = 1;
    //> global.eimi_location[k] = <the table's slot k>;  (k = 1 to 14)
    for (int k = 1; k <= 14; ++k) GVAR(eimi_location)[k] = kEimiLocations[k - 1];
    for (int page = 0; page < 3; ++page) CALL(mystery_text, page, 16, Text(g_VAR_trn_mystery11_intro, page));
    GVAR(gossip_mystery) = L_empty;
    CALL(sidequest_init, L_empty, L_investigate, L_seaside, 2, L_empty);
    CALL(sidequest_reward, L_empty, L_nothing, 0);
    // Solution copies this instance's quest_name into quest_short_name, so quest_name must be set
    // before this call. The place is left empty, and 203 becomes the progress picture.
    quest::Solution(self, other, ZVRValue(L_empty), card_objects::q001_janitor_end_normal, 203);
    // The five entries are written directly because SpecialPlace would build entry 3 as L_hash
    // followed by the name, while here the label has to stay L_empty.
    ZVAt(run, g_VAR_special_location)[0] = L_empty;
    ZVAt(run, g_VAR_special_location)[1] = 0;
    ZVAt(run, g_VAR_special_location)[2] = 0;
    ZVAt(run, g_VAR_special_location)[3] = L_empty;
    ZVAt(run, g_VAR_special_location)[4] = 0;
}

void vql_Object_o_quest_016_pax_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const int32_t run = game_objects::overload;
    // Mystery 16 starts under mystery 17's number.
    CALL(mystery_init_ext, 17, Text(g_VAR_trn_mystery16_name, 0), 21, L_grevo);
    // The length call still gets mystery 16's own key, although the number given to
    // mystery_init_ext is 17. Keep the two apart when changing either.
    CALL(mystery_length, 99, L_mystery_16);
    CALL(mystery_soundtrack, 7, 8);
    // Two scratch lists dealt in a random order: the carriages (2, 2, 3) and the seats (0, 1, 2);
    // they are freed once read.
    ZVRValue carriages = FUNC(ds_list_create);
    ZVRValue seats = FUNC(ds_list_create);
    // The 2 is in the list twice, so exactly two of the three carriage slots end up equal,
    // whatever the shuffle does. The seats are all different.
    FUNC(ds_list_add, carriages, 2, 2, 3);
    FUNC(ds_list_add, seats, 0, 1, 2);
    FUNC(ds_list_shuffle, carriages);
    FUNC(ds_list_shuffle, seats);
    GVAR(mystery_trigger)[0] = 0;
    for (int k = 0; k < 3; ++k) {
        // Slots 1 to 3 take the carriages and slots 4 to 6 the seats, matched by position. With
        // carriages dealt as 3, 2, 2 and seats as 1, 0, 2, slots 1 to 6 hold 3, 2, 2, 1, 0, 2.
        GVAR(mystery_trigger)[1 + k] = FUNC(ds_list_find_value, carriages, k);
        GVAR(mystery_trigger)[4 + k] = FUNC(ds_list_find_value, seats, k);
    }
    // A ds_list lives until it is destroyed, and these handles are locals, so skipping this would
    // leak both lists at each start of the mystery.
    FUNC(ds_list_destroy, carriages);
    FUNC(ds_list_destroy, seats);
    CALL(mystery_text, 0, 21, Text(g_VAR_trn_mystery16_intro, 0));
    CALL(mystery_text, 1, 22, Text(g_VAR_trn_mystery16_intro, 1));
    CALL(mystery_text, 2, 22, Text(g_VAR_trn_mystery16_intro, 2));
    ZVAt(run, g_VAR_special_location)[1] = 0;
    ZVAt(run, g_VAR_special_location)[2] = 0;
}

// Has four intro pages where mystery 16 has three, and leaves mystery_trigger and special_location
// as they were.
void vql_Object_o_quest_017_pax02_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(mystery_init_ext, 17, Text(g_VAR_trn_mystery17_name, 0), 21, L_grevo);
    CALL(mystery_length, 99, L_mystery_17);
    CALL(mystery_soundtrack, 7, 8);
    CALL(mystery_text, 0, 21, Text(g_VAR_trn_mystery17_intro, 0));
    for (int page = 1; page <= 3; ++page) CALL(mystery_text, page, 22, Text(g_VAR_trn_mystery17_intro, page));
    GVAR(gossip_mystery) = Text(g_VAR_trn_mystery17_gossip, 0);
}

namespace {
// One of the ritual's two gestures, each as likely.
ZVRValue Gesture() {
    // Each call is a fresh draw, so earlier gestures have no influence on later ones.
    return ZVChoose(Text(g_VAR_trnsl_vigilpamphlet, 7), Text(g_VAR_trnsl_vigilpamphlet, 6));
}
}  // namespace

void vql_Object_o_quest_018_pax03_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const int32_t run = game_objects::overload;
    CALL(mystery_init, Text(g_VAR_trn_mystery18_name, 0), L_VICIOUS_VERSION_OF_A_VIOLENT_VIGIL, 7, 9, L_grevo,
         2);
    CALL(mystery_soundtrack, 13, 14);
    quest::OnyxMedallion(self, other);
    for (int page = 0; page < 3; ++page) CALL(mystery_text, page, 24, Text(g_VAR_trn_mystery18_intro, page));
    GVAR(mystery_location) = L_mystery_18;
    // The relatives' order of the vigil: a shuffled deal of 0, 1 and 2.
    VAR(q18family) = FUNC(ds_list_create);
    FUNC(ds_list_add, VAR(q18family), 0, 1, 2);
    FUNC(ds_list_shuffle, VAR(q18family));
    // Indexed by relative, not by place in the deal; the loop below relies on this to find the
    // right picture.
    for (int k = 0; k < 3; ++k) VAR(member_image)[k] = kRelativePictures[k];
    // Rows run from 1 to 3 but list positions from 0 to 2, hence the k - 1. A deal of 2, 0, 1
    // gives row 1 relative 2 with picture 12, row 2 relative 0 with picture 7, and row 3 relative
    // 1 with picture 8.
    for (int k = 1; k <= 3; ++k) {
        GVAR(q18family_member)[k][0] = FUNC(ds_list_find_value, VAR(q18family), k - 1);
        GVAR(q18family_member)[k][1] = false;
        GVAR(q18family_member)[k][2] = false;
        GVAR(q18family_member)[k][3] = VAR(member_image)[FUNC(ds_list_find_value, VAR(q18family), k - 1)];
    }
    // Nothing reads the deal once its rows are written.
    FUNC(ds_list_destroy, VAR(q18family));
    GVAR(q18starting) = 0;
    for (int k = 1; k <= 6; ++k) GVAR(q18location)[k] = false;
    GVAR(q18ritual_drugipart) = false;
    GVAR(q18pamphletcopy) = false;
    GVAR(q18trigger)[0] = false;
    for (int ritual = 0; ritual < 2; ++ritual) {
        // Four independent draws give 16 possible sequences for a ritual, so gestures can repeat
        // and both rituals can even come out the same.
        for (int gesture = 0; gesture < 4; ++gesture) GVAR(q18ritual)[ritual][gesture] = Gesture();
        GVAR(q18ritual_success)[ritual] = false;
    }
    GVAR(q18missing) = false;
    GVAR(mystery_trigger)[0] = ZVChoose(0, 1);
    // Slot 1 holds the pamphlet text that matches the draw in slot 0: entry 8 for 0, entry 9 for
    // 1. Change the two together or the text will contradict the number.
    if (GVAR(mystery_trigger)[0] == 0) GVAR(mystery_trigger)[1] = Text(g_VAR_trnsl_vigilpamphlet, 8);
    if (GVAR(mystery_trigger)[0] == 1) GVAR(mystery_trigger)[1] = Text(g_VAR_trnsl_vigilpamphlet, 9);
    // With debug at 1 the draw is skipped and slot 2 is fixed at 1, which also fixes slot 3 to
    // entry 39 of trn_mystery18.
    if (GVAR(debug) == 1)
        GVAR(mystery_trigger)[2] = 1;
    else
        GVAR(mystery_trigger)[2] = ZVChoose(0, 1);
    if (GVAR(mystery_trigger)[2] == 0) GVAR(mystery_trigger)[3] = Text(g_VAR_trn_mystery18, 38);
    if (GVAR(mystery_trigger)[2] == 1) GVAR(mystery_trigger)[3] = Text(g_VAR_trn_mystery18, 39);
    GVAR(q18pamphletgot) = false;
    // my_timeline is settled separately from the draws in slots 0 and 2, so the three can combine
    // freely.
    quest::DrawTimeline(self, other);
    ZVAt(run, g_VAR_special_location)[1] = 0;
    ZVAt(run, g_VAR_special_location)[2] = 0;
}
