// Test support for the event cards: the game in its play room with a run built (its rules, the
// districts' threat levels and the decks as the run's start leaves them), the run screen standing
// behind the cards, and event cards dealt as the decks deal them.
#pragma once

#include <string>
#include <vector>

#include "game/eventengine/eventengine.h"
#include "game/events_school/events_school.h"
#include "game/runstart/runstart.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/combat_game.h"
#include "tests/game/new_run.h"
#include "tests/support/builtin_call.h"

class EventRunTest : public NewRunTest {
protected:
    void SetUp() override {
        NewRunTest::SetUp();
        run = play.Find(game_objects::overload);
        ASSERT_NE(run, nullptr);
        play.SetGlobal("difficulty", ZVRValue(1));
        play.SetGlobal("mechanics_threat", ZVRValue(true));
        play.SetGlobal("justmods", ZVRValue(false));
        play.SetGlobal("map_threat", ZVArray({}));
        play.SetGlobal("tebrakol", ZVArray({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        RunScript(vql_Script_roguelite_main, run);
        ClearStart();
        // Dealt enemies start their fights; the first of the mystery's five steps is under way.
        ASSERT_TRUE(ReadyForFights(play));
        MysteryUnderWay();
        screen = play.Find(game_objects::o_newgod);
        ASSERT_NE(screen, nullptr);
        play.SetVar(screen, "endscreen", ZVRValue(false));
        for (const char* name : {"nazwa", "skill_nazwa", "skill_text"})
            play.SetVar(screen, name, ZVString("en god 1"));
        // The investigator: every stat at 5, stamina and reason at 10.
        for (const char* stat : {"strength", "dexterity", "perception", "knowledge", "charisma", "luck"})
            play.SetGlobal(stat, ZVRValue(5));
        for (const char* global : {"body", "sanity"}) play.SetGlobal(global, ZVRValue(10));
        for (const char* global : {"doom", "experience", "funds"}) play.SetGlobal(global, ZVRValue(0));
        SetThreat(0);
        play.Step();
    }

    // A mystery of five steps at its first step, with a side quest in the forest: what the map
    // card that a continue press brings back reads.
    void MysteryUnderWay() {
        play.SetVar(run, "event_teraz", ZVRValue(1));
        play.SetVar(run, "event_max", ZVRValue(5));
        play.SetVar(run, "mystery_array", ZVArray({0, 3, 5, 9, 1, 2, 0, 0, 0, 0, 0, 0}));
        play.SetVar(run, "additional_quest_type", ZVString("investigate"));
        play.SetVar(run, "additional_quest_goal", ZVRValue(2));
        play.SetVar(run, "additonal_quest_location", ZVRValue(5));
        play.SetVar(run, "additional_quest_progress", ZVRValue(0));
        play.SetVar(run, "special_location", ZVArray({ZVString("en mys 10"), 1, 2, ZVString("en mys 10")}));
        ZVRValue hidden = ZVArray({false, ZVString("")});
        play.SetVar(run, "intro_visible", ZVArray({hidden, hidden, hidden, hidden, hidden, hidden}));
        play.SetVar(run, "quest_progress_image", ZVRValue(0));
        play.SetVar(run, "quest_flavora",
                    ZVArray({ZVString("a0"), ZVString("a1"), ZVString("a2"), ZVString("a3"), ZVString("a4"),
                             ZVString("a5")}));
        play.SetVar(run, "quest_flavorb", play.Var(run, "quest_flavora"));
        play.SetVar(run, "quest_solution_card", ZVRValue(0));
        play.SetVar(run, "quest_solution_place", ZVString("en mys 9"));
        play.SetVar(run, "additional_quest_name", ZVString("en mys 11"));
        play.SetVar(run, "additional_quest_flavor", ZVString("en mys 12"));
        play.SetGlobal("location", ZVRValue(2));
        play.SetGlobal("time_hour", ZVRValue(8));
        play.SetGlobal("mystery_tip", ZVRValue(false));
        play.SetGlobal("endless_mode", ZVRValue(0));
        play.SetGlobal("map_travel", ZVArray({0, 0, 0, 0, 0, 0}));
        play.SetGlobal("mystery_trigger", ZVArray({0, 0, 0, 0, 0, 0, 0}));
        play.SetGlobal("cusMys_active", ZVRValue(false));
        play.SetGlobal("ygothaeg_gaze", ZVRValue(0));
        play.SetGlobal("policeCar", ZVRValue(2));
        play.SetGlobal("sidequest_completed", ZVRValue(0));
        play.SetGlobal("sidequest", ZVRValue(0));
        play.SetGlobal("music_mystery", ZVRValue(51));
        play.SetGlobal("volume_ini", ZVRValue(0.5));
        play.SetGlobal("townstatus_dog", ZVRValue(false));
        play.SetGlobal("outerentity_angry", ZVRValue(false));
        play.SetGlobal("day", ZVRValue(1));
        // What the overlay of an investigation reads.
        for (const char* global :
             {"status_nicotinerush", "item_cookbook", "townstatus_flood", "status_insmasulook",
              "townstatus_roadsclosed", "status_meme", "debug_extra", "cigarettes"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("isCharacter_custom", ZVRValue(99));
        play.SetGlobal("ally", ZVArray({0, 0, 0, 0, 0, 0}));
    }
    // The run's deck `deck` holds `card` alone, next to deal.
    void OnlyCard(const char* deck, const char* current, const char* max, int32_t card) {
        std::vector<RValue> none;
        ZVRValue list(CallBuiltin("ds_list_create", none));
        std::vector<RValue> add = {list, ZVRValue(card)};
        CallBuiltin("ds_list_add", add);
        play.SetVar(run, deck, list);
        play.SetVar(run, current, ZVRValue(0));
        play.SetVar(run, max, ZVRValue(0));
    }
    // Every district's threat level.
    void SetThreat(int level) {
        for (int32_t location = 1; location <= 10; ++location) ZVGlobal(g_VAR_map_threat)[location] = level;
    }
    // The card `object` made at (0, 0) as a deck deals it; its die, when given, written after its
    // Create.
    CInstance* Deal(int32_t object, int roll = 0) {
        CInstance* card = CreateInstance(play, 0, 0, object);
        if (card != nullptr && roll > 0) play.SetVar(card, "roll", ZVRValue(roll));
        return card;
    }
    void Remove(CInstance* instance) { ZVVQL_instance_destroy(instance, instance, 0, nullptr); }
    // A row of a card's text record, as the window shows it.
    std::string Row(const char* record, int row) const {
        return Text(play.Var(play.Find(game_objects::_transl), record)[row]);
    }
    std::string Label(CInstance* card, int option) const { return Text(play.Var(card, "event")[option][0]); }
    double Global(const char* name) const { return Number(play.Global(name)); }
    double CardVar(CInstance* card, const char* name) const { return Number(play.Var(card, name)); }
    // A left press at the room position (x, y) for one step.
    void Press(int32_t x, int32_t y) {
        play.PressMouseInRoom(1, x, y);
        play.Step();
        play.ReleaseMouse(1);
    }

    CInstance* run = nullptr;
    CInstance* screen = nullptr;
};
