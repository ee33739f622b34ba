// Stand-ins for the mystery flow's start, step tables and side quest, which the controllers call:
// the mystery flow's own subsystem replaces them.
#include <initializer_list>

#include "game/standins/standins.h"

namespace {
// These literals are compared with and stored into script values, so their spelling is part of the
// data the scripts exchange.
ZVLiteral L_empty("");
ZVLiteral L_investigate("investigate");
ZVLiteral L_spell("spell");
ZVLiteral L_discard("discard");
ZVLiteral L_gossip("gossip");
ZVLiteral L_item("item");
ZVLiteral L_study("study");
ZVLiteral L_reason("reason");
ZVLiteral L_nothing("nothing");
ZVLiteral L_end("end");
ZVLiteral L_my_timeline("my timeline: ");
// The order is a rule: an entry's index plus one is its place code, used by Code, Steps and
// sidequest_init alike. Moving an entry would renumber the places in the step tables below.
ZVLiteral L_places[] = {ZVLiteral("downtown"), ZVLiteral("school"), ZVLiteral("hospital"),
                        ZVLiteral("seaside"),  ZVLiteral("forest"), ZVLiteral("mansion"),
                        ZVLiteral("village")};
ZVLiteral L_apartments("apartments");
ZVLiteral L_apartment("apartment");
ZVLiteral L_mortuary("mortuary");

// Turns a place name into the number kept in mystery_array: "hospital" is at index 2 and gives 3,
// and both apartment spellings give 9. Anything else comes back unchanged, which is how "end"
// stays text and plain numbers such as 8 or 10 survive.
ZVRValue Code(const ZVRValue& location) {
    for (int k = 0; k < 7; ++k)
        if (location == L_places[k]) return ZVRValue(k + 1);
    if (location == L_apartments || location == L_apartment) return ZVRValue(9);
    if (location == L_mortuary) return ZVRValue(99);
    return location;
}

// A step table: one step per place code (0: "end"), with its background and book frames.
void Steps(ZVObjectBase* self, ZVObjectBase* other, std::initializer_list<int> places, int back, int book) {
    // Incremented before use, so the first place is step 1 and element 0 of mystery_array is not
    // written from here.
    int step = 0;
    for (int place : places) {
        ++step;
        // Codes without a case below, such as 8, 10 or 99, are passed on as numbers. The others
        // become names that Code turns back: 9 goes out as "apartments" and is stored as 9, while
        // 0 is stored as the text "end".
        ZVRValue where = ZVRValue(place);
        if (place == 0) where = L_end;
        if (place == 9) where = L_apartments;
        if (place >= 1 && place <= 7) where = L_places[place - 1];
        CALL(script_mystery_ext, step, where, L_empty, L_empty, back, book);
    }
}
}  // namespace

// Minimal form: a mystery's start (mystery_init_ext(number, name, image, pack)): the controller's
// intro-card state, the mystery's number and title, the timeline, the run's mystery fields reset.
ZVRValue& vql_Script_mystery_init_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    VAR(thing_pressed) = L_empty;
    GVAR(mystery_clue_progress) = -1;
    GVAR(gossip_mystery) = CALL(scrScript, 126, GVAR(LOC_dec));
    GVAR(stat_doomcheck) = 1;
    for (int k = 0; k <= 11; ++k) GVAR(map_travel)[k] = 0;
    // A timeline of 99 asks for a draw between 0 and 1; another value is taken as it is. The
    // setting itself is not overwritten, so with 99 the next start draws again.
    GVAR(my_timeline) = GVAR(timeline) == 99 ? ZVChoose(0, 1) : ZVRValue(GVAR(timeline));
    ZVVQL_show_debug_message(L_my_timeline + FUNC(string, GVAR(my_timeline)));
    VAR(numer) = arg[0];
    GVAR(mystery_numer) = arg[0];
    VAR(quest_name) = arg[1];
    VAR(quest_image)[0] = arg[2];
    VAR(card_pack) = arg[3];
    // Elements 4 and 5 are skipped and keep what they held. The grid map cells use elements 0 and
    // 2 as the counters behind their odds, so those must start from 0 with each mystery.
    for (int k : {0, 1, 2, 3, 6}) GVAR(mystery_trigger)[k] = 0;
    GVAR(mystery_timer) = 0;
    GVAR(quest_story) = 0;
    VAR(imm) = 0;
    VAR(xxx) = 0;
    VAR(characters) = 0;
    VAR(part) = 0;
    VAR(quest_progress) = L_empty;
    // The progress text exists twice, on the calling controller and on the run object, and both
    // are cleared together.
    ZVAt(run, g_VAR_quest_progress) = L_empty;
    GVAR(mystery_rested) = 0;
    VAR(freq) = 1;
    VAR(amp_mix) = 0;
    VAR(click) = 0;
    VAR(quest_numer) = 6;
    CALL(new_card);
    // Zeroed after new_card, so whatever that call leaves in hh and death does not last.
    VAR(hh) = 0;
    VAR(death) = 0;
    ZVAt(game_objects::mac_town, g_VAR_visible) = false;
    // Drawn from 2 to 8 only when chosen_god is 5. The explicit 0 otherwise clears a value left by
    // an earlier mystery.
    GVAR(ygothaeg_gaze) = GVAR(chosen_god) == 5 ? ZVChoose(2, 3, 4, 5, 6, 7, 8) : ZVRValue(0);
    // Element 3 is left alone here: the map card's clock shows it as the name of location 10.
    ZVAt(run, g_VAR_special_location)[1] = 0;
    ZVAt(run, g_VAR_special_location)[2] = 0;
    ZVAt(run, g_VAR_currentcard_special) = 0;
    ZVAt(run, g_VAR_maxcard_special) = 0;
    return result;
}

// Minimal form: the older start (mystery_init(name, short, number, image, pack, maxpart)).
ZVRValue& vql_Script_mystery_init(ZV_SCRIPT_PARAMS) {
    // The argument order differs from mystery_init_ext: the name comes first and the number third.
    // This start also fills the run's quest name, step counter and location itself, which the
    // newer one leaves to mystery_length, and it does not touch the timeline or mystery_trigger.
    ZV_SCRIPT(6);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    VAR(thing_pressed) = L_empty;
    VAR(imm) = 0;
    VAR(xxx) = 0;
    VAR(characters) = 0;
    VAR(part) = 0;
    VAR(quest_name) = arg[0];
    VAR(quest_short) = arg[1];
    VAR(quest_image)[0] = arg[3];
    VAR(numer) = arg[2];
    VAR(card_pack) = arg[4];
    VAR(maxpart) = arg[5];
    VAR(freq) = 1;
    VAR(amp_mix) = 0;
    VAR(click) = 0;
    CALL(new_card);
    VAR(hh) = 0;
    VAR(death) = 0;
    ZVAt(run, g_VAR_quest_name) = arg[0];
    ZVAt(run, g_VAR_event_teraz) = 0;
    // A default of eight steps; a later mystery_length call replaces it, and the location below
    // with it.
    ZVAt(run, g_VAR_event_max) = 8;
    ZVAt(game_objects::mac_town, g_VAR_visible) = false;
    GVAR(mystery_timer) = 0;
    GVAR(quest_story) = 0;
    GVAR(mystery_location) = L_nothing;
    return result;
}

// Minimal form: mystery_length(steps, key).
ZVRValue& vql_Script_mystery_length(ZV_SCRIPT_PARAMS) {
    // Copies the caller's quest_name to the run, so the start that sets quest_name has to come
    // first. The step counter goes back to 0, so calling this midway would restart the count.
    ZV_SCRIPT(2);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    ZVAt(run, g_VAR_quest_name) = VAR(quest_name);
    ZVAt(run, g_VAR_event_teraz) = 0;
    ZVAt(run, g_VAR_event_max) = arg[0];
    GVAR(mystery_location) = arg[1];
    return result;
}

// Minimal form: mystery_soundtrack(music, combat): the two tracks named, none played.
ZVRValue& vql_Script_mystery_soundtrack(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    GVAR(music_mystery) = arg[0];
    GVAR(music_combat) = arg[1];
    return result;
}

// Minimal form: mystery_text(page, image, text).
ZVRValue& vql_Script_mystery_text(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    VAR(quest_flavor)[arg[0]] = arg[2];
    VAR(length)[arg[0]] = FUNC(string_length, arg[2]);
    // Page 0 replaces the image that the start put into element 0.
    VAR(quest_image)[arg[0]] = arg[1];
    // The last call decides maxpart, so pages are to be given in rising order: 0, 1, 2 leaves 2.
    VAR(maxpart) = arg[0];
    return result;
}

// Minimal form: one step of the step table (script_mystery_ext(step, location, a, b, back, book)).
ZVRValue& vql_Script_script_mystery_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    // The place is indexed by the step itself, the notes and frames below by the step less one:
    // step 3 fills mystery_array[3] but quest_flavora[2].
    ZVAt(run, g_VAR_mystery_array)[arg[0]] = Code(arg[1]);
    // Step 0 has a place only; its index in the other arrays would be -1.
    if (arg[0] > 0) {
        ZVAt(run, g_VAR_quest_flavora)[arg[0] - 1] = arg[2];
        ZVAt(run, g_VAR_quest_flavorb)[arg[0] - 1] = arg[3];
        ZVAt(run, g_VAR_s_back)[arg[0] - 1] = arg[4];
        ZVAt(run, g_VAR_s_book)[arg[0] - 1] = arg[5];
        ZVAt(run, g_VAR_intro_visible)[arg[0] - 1][0] = false;
        ZVAt(run, g_VAR_intro_visible)[arg[0] - 1][1] = L_empty;
    }
    return result;
}

// Minimal form: the step tables: each mystery's places, no notes.
#define ZV_STEPS_STANDIN(table, back, book, ...)       \
    ZVRValue& vql_Script_##table(ZV_SCRIPT_PARAMS) {   \
        ZV_SCRIPT(0);                                  \
        result = ZVRValue();                           \
        Steps(self, other, {__VA_ARGS__}, back, book); \
        return result;                                 \
    }
// After the name come the background frame, the book frame and then the places from step 1. Here
// frames 11 and 3 serve all eight steps: downtown, school twice, code 10, downtown twice, school,
// "end". A table whose last code is not 0, such as scenario_08_hospital, stores no "end".
ZV_STEPS_STANDIN(scenario_01_janitor, 11, 3, 1, 2, 2, 10, 1, 1, 2, 0)
ZV_STEPS_STANDIN(scenario_02_forest, 0, 0, 5, 5, 5, 8, 8, 8, 8, 0)
ZV_STEPS_STANDIN(scenario_03_abnormal, 22, 3, 1, 9, 9, 9, 9, 9, 9, 0)
ZV_STEPS_STANDIN(scenario_04_coma, 0, 0, 7, 7, 7, 7, 7, 7, 7, 0)
ZV_STEPS_STANDIN(scenario_05_household, 0, 0, 4, 4, 4, 8, 8, 8, 8, 0)
ZV_STEPS_STANDIN(scenario_06_sailor, 0, 0, 4, 4, 4, 4, 4, 4, 4, 0)
ZV_STEPS_STANDIN(scenario_08_hospital, 0, 0, 99, 99, 99, 99, 99, 99, 99, 99)
ZV_STEPS_STANDIN(scenario_09_crimson, 0, 0, 2, 2, 2, 2, 2, 2, 2, 0)
ZV_STEPS_STANDIN(scenario_12_eels, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0)
ZV_STEPS_STANDIN(scenario_13_seaside, 1, 2, 1, 4, 4, 5, 6, 6, 4, 0)
ZV_STEPS_STANDIN(scenario_14_nails, 25, 0, 1, 2, 10, 1, 1, 1, 1, 0)
ZV_STEPS_STANDIN(scenario_15_ramen, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0)
ZV_STEPS_STANDIN(scenario_19_botany, 0, 0, 1, 1, 7, 8, 8, 8, 8, 8)
ZV_STEPS_STANDIN(scenario_20_bulletin, 0, 0, 2, 1, 9, 9, 3, 1, 7, 7, 7, 8)
#undef ZV_STEPS_STANDIN

// Minimal form: sidequest_init(name, type, target, goal, flavor).
ZVRValue& vql_Script_sidequest_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(5);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    ZVAt(run, g_VAR_additional_quest_name) = arg[0];
    ZVAt(run, g_VAR_additional_quest_type) = arg[1];
    const bool investigate = arg[1] == L_investigate;
    // A spell quest counts only with the target "discard". For an unlisted type the name, type and
    // flavor are still stored, but location, goal, progress and the sidequest flag keep their
    // values.
    const bool known = investigate || (arg[1] == L_spell && arg[2] == L_discard) || arg[1] == L_gossip ||
                       arg[1] == L_item || arg[1] == L_study;
    if (investigate) {
        // Stores the same codes as Code does for these seven names: "forest" gives 5.
        for (int k = 0; k < 7; ++k)
            if (arg[2] == L_places[k]) ZVAt(run, g_VAR_additonal_quest_location) = k + 1;
    } else if (known) {
        // Place codes start at 1, so 0 matches none of the seven places.
        ZVAt(run, g_VAR_additonal_quest_location) = 0;
    }
    if (known) {
        ZVAt(run, g_VAR_additional_quest_goal) = arg[3];
        ZVAt(run, g_VAR_additional_quest_progress) = 0;
        GVAR(sidequest) = 0;
    }
    ZVAt(run, g_VAR_additional_quest_flavor) = arg[4];
    return result;
}

// Minimal form: sidequest_reward(message, type, prize).
ZVRValue& vql_Script_sidequest_reward(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    // Re-arms sidequest_check, which acts only while this flag is 0.
    GVAR(sidequest_completed) = 0;
    GVAR(sidequest_complete_message) = arg[0];
    GVAR(sidequest_complete_prizetype) = arg[1];
    GVAR(sidequest_complete_prize) = arg[2];
    return result;
}

// Minimal form: sidequest_check(): a side quest at its goal is completed; an item prize given,
// reason added.
ZVRValue& vql_Script_sidequest_check(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    const int32_t run = game_objects::overload;
    // The goal itself is enough: with a goal of 3, progress 2 returns here and 3 goes on. The flag
    // keeps the prize to one payment, since progress stays at the goal afterwards.
    if (!(ZVAt(run, g_VAR_additional_quest_progress) >= ZVAt(run, g_VAR_additional_quest_goal) &&
          GVAR(sidequest_completed) == 0))
        return result;
    // Set before the prize is handed out, so a check reached from newcard_item would stop at the
    // test above.
    GVAR(sidequest_completed) = 1;
    GVAR(sidequest) = 1;
    if (GVAR(sidequest_complete_prizetype) == L_item) CALL(newcard_item, GVAR(sidequest_complete_prize));
    // The prize is an amount here, but the item to hand over in the line before. Another prize
    // type completes the quest with nothing given.
    if (GVAR(sidequest_complete_prizetype) == L_reason) GVAR(sanity) += GVAR(sidequest_complete_prize);
    return result;
}
