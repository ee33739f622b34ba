// The story mysteries' controllers whose set-up departs from the common sequence too far for a
// row of quest_controllers.tsv: the school mystery (7), played on its own screens; the nails
// mystery (14), whose texts come from the grids and whose special place is written first; mystery
// 21, which runs under mystery 20's number from the fourth overflow table; and the teacher mystery
// (22), under mystery 1's number, with its step table written out.
#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/mysterycontrollers/quest_teacher_steps.gen.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_mystery_21("mystery 21");

// Sits in the unnamed namespace, so it stays private to this file and does not clash with a helper
// of the same name elsewhere.
ZVRValue Text(const SZVVar& record, int k) {
    return ZVRValue(ZVAt(game_objects::_transl, record)[k]);
}
}  // namespace

// Calls no step table and sets no side quest or solution. Instead it fills the globals for the
// diaries, rings and locker after the usual set-up calls.
void vql_Object_o_quest_007_school_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const int32_t run = game_objects::overload;
    CALL(script_storage_item, Text(g_VAR_trnsl_friendsdiary, 0));
    // In GameMaker an invisible instance is not drawn but still exists and runs its steps, so the
    // town is hidden here, not destroyed.
    ZVAt(game_objects::mac_town, g_VAR_visible) = false;
    VAR(characters) = 0;
    VAR(xxx) = 0;
    CALL(mystery_init_ext, 7, Text(g_VAR_trn_mystery07_name, 0), 9, L_grevo);
    CALL(mystery_length, 8, L_nothing);
    CALL(mystery_soundtrack, 9, 10);
    for (int page = 0; page < 3; ++page) CALL(mystery_text, page, 9, Text(g_VAR_trn_mystery07_intro, page));
    GVAR(mystery_timer) = 0;
    GVAR(mystery_location) = L_mystery_07;
    // The two draws come from separate ranges, 1 to 5 and 6 to 10, so the diary numbers can never
    // be equal; 25 pairs are possible.
    GVAR(mystery_diary1) = ZVChoose(1, 2, 3, 4, 5);
    GVAR(mystery_diary2) = ZVChoose(6, 7, 8, 9, 10);
    GVAR(mystery07_myring1) = 1;
    GVAR(mystery07_myring2) = 5;
    GVAR(q07locker)[0] = false;
    GVAR(q07locker)[1] = 0;
    GVAR(q07locker)[2] = 0;
    ZVAt(run, g_VAR_special_location)[1] = 0;
    ZVAt(run, g_VAR_special_location)[2] = 0;
}

void vql_Object_o_quest_014_nails_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const int32_t run = game_objects::overload;
    // Both intro texts are fetched before mystery_init_ext runs and used only after it.
    ZVRValue first = Text(g_VAR_trn_mystery14_intro, 0);
    ZVRValue second = Text(g_VAR_trn_mystery14_intro, 1);
    CALL(mystery_init_ext, 14, Text(g_VAR_trn_mystery14_name, 0), 5, L_grevo);
    CALL(mystery_length, 8, L_nothing);
    CALL(mystery_soundtrack, 7, 8);
    CALL(mystery_text, 0, 34, first);
    CALL(mystery_text, 1, 34, second);
    CALL(scenario_14_nails);
    // Written after the step table's script, so slot 0 starts at 0 whatever that script put there.
    GVAR(mystery_trigger)[0] = 0;
    // scrScript takes a row number and then a text grid. The gossip, the second side-quest text
    // and the reward text each come from a different grid.
    GVAR(gossip_mystery) = CALL(scrScript, 125, GVAR(LOC_dec));
    CALL(sidequest_init, Text(g_VAR_trn_mystery14_sidequest, 0), L_gossip, L_nothing, 1,
         CALL(scrScript, 336, GVAR(LOC_mys)));
    CALL(sidequest_reward, CALL(scrScript, 163, GVAR(LOC_ni)), L_nothing, L_empty);
    // The killer-encounter deck is dealt at the mystery's own place.
    quest::SpecialPlace(self, other, Text(g_VAR_trn_mystery14_event, 0), 151, 24, 2);
    // The solution place comes from the location record, while the special place above is named
    // from the event record. Changing one text does not move the other.
    quest::Solution(self, other, Text(g_VAR_trn_mystery14_location, 0), card_objects::q014_mortuary, 217);
    ZVAt(run, g_VAR_currentcard_special) = 0;
    ZVAt(run, g_VAR_maxcard_special) = 2;
}

void vql_Object_o_quest_021_velda_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const int32_t run = game_objects::overload;
    // Runs under number 20, but the length call below uses mystery 21's own key. Row 12 of LOC_yon
    // is the name, and rows 13 to 15 are pages 0 to 2.
    CALL(mystery_init_ext, 20, CALL(scrScript, 12, GVAR(LOC_yon)), 30, L_grevo);
    CALL(mystery_length, 10, L_mystery_21);
    CALL(mystery_soundtrack, 22, 23);
    for (int page = 0; page < 3; ++page)
        CALL(mystery_text, page, 36, CALL(scrScript, 13 + page, GVAR(LOC_yon)));
    GVAR(gossip_mystery) = L_empty;
    // Set after mystery_init_ext, so this name stands over anything the init stored. QuestCreate
    // does the same for rows marked as named.
    GVAR(mystery_name) = CALL(scrScript, 12, GVAR(LOC_yon));
    GVAR(mystery_trigger)[0] = 0;
    GVAR(mystery_trigger)[1] = ZVChoose(6, 7, 8);
    GVAR(mystery_trigger)[2] = false;
    CALL(sidequest_init, L_empty, L_investigate, L_forest, 2, L_empty);
    CALL(sidequest_reward, L_empty, L_item, card_objects::itm_126_forestnote);
    // The place is read from mystery 20's location record, in line with the number this mystery
    // runs under. special_location is not written in this event.
    quest::Solution(self, other, Text(g_VAR_trn_mystery20_location, 0), card_objects::q020_bulletin_preboss,
                    217);
    ZVAt(run, g_VAR_currentcard_special) = 0;
    ZVAt(run, g_VAR_maxcard_special) = 7;
}

// Adds one step, turning note numbers into texts from trnsl_mystery22_book and passing the other
// arguments through unchanged. A negative noteB means there is no second note, while 0 is a real
// entry: noteA 3 with noteB -1 gives entry 3 and an empty text.
void TeacherStep(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& step, const ZVRValue& location,
                 const ZVRValue& noteA, const ZVRValue& noteB, const ZVRValue& back, const ZVRValue& book) {
    //> script_mystery_ext(step, location, _transl.trnsl_mystery22_book[noteA], <noteB's entry, or "">, back, book);
    const ZVRValue second = noteB >= 0 ? Text(g_VAR_trnsl_mystery22_book, ZVInt(noteB)) : ZVRValue(L_empty);
    // noteA has no such test and is used as an index directly, so a step must always name a valid
    // first note.
    CALL(script_mystery_ext, step, location, Text(g_VAR_trnsl_mystery22_book, ZVInt(noteA)), second, back,
         book);
}

// The mystery runs under number 1 but takes its intro from trnsl_mystery22: entry 0 is the name
// passed to the init, and entries 1 to 3 are the pages. Entries 4, 5 and 10 serve the side quest.
void vql_Object_o_quest_022_teacher_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(mystery_init_ext, 1, Text(g_VAR_trnsl_mystery22, 0), 5, L_grevo);
    CALL(mystery_length, 8, L_nothing);
    CALL(mystery_soundtrack, 9, 10);
    for (int page = 0; page < 3; ++page) CALL(mystery_text, page, 35, Text(g_VAR_trnsl_mystery22, 1 + page));
    GVAR(gossip_mystery) = Text(g_VAR_trn_mystery01_gossip, 0);
    // The gossip and the global name come from mystery 1's records, so mystery_name ends up
    // different from the title record passed to mystery_init_ext.
    GVAR(mystery_name) = Text(g_VAR_trn_mystery01_name, 0);
    // Takes the place of the step-table script that QuestCreate would call, at the same point:
    // after the gossip and name, before the side quest.
    TeacherSteps(self, other);
    CALL(sidequest_init, Text(g_VAR_trnsl_mystery22, 4), L_investigate, L_downtown, 2,
         Text(g_VAR_trnsl_mystery22, 10));
    CALL(sidequest_reward, Text(g_VAR_trnsl_mystery22, 5), L_nothing, 0);
    quest::Solution(self, other, Text(g_VAR_trnsl_mystery22_location, 0),
                    card_objects::q022_teacher_end_normal, 217);
    // The place has no name of its own, but SpecialPlace still builds entry 3 by putting L_hash
    // before the empty name. It also stores deck 91, marker 12 and picture 2.
    quest::SpecialPlace(self, other, ZVRValue(L_empty), 91, 12, 2);
}
