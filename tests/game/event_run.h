// Test support for the event cards: the game in its play room with a run built (its rules, the
// districts' threat levels and the decks as the run's start leaves them), the run screen standing
// behind the cards, and event cards dealt as the decks deal them.
#pragma once

#include <string>

#include "game/eventengine/eventengine.h"
#include "game/events_school/events_school.h"
#include "game/runstart/runstart.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/new_run.h"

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
        screen = play.Find(game_objects::o_newgod);
        ASSERT_NE(screen, nullptr);
        play.SetVar(screen, "endscreen", ZVRValue(false));
        for (const char* name : {"nazwa", "skill_nazwa", "skill_text"}) play.SetVar(screen, name, ZVString("en god 1"));
        // The investigator: every stat at 5, stamina and reason at 10.
        for (const char* stat : {"strength", "dexterity", "perception", "knowledge", "charisma", "luck"})
            play.SetGlobal(stat, ZVRValue(5));
        for (const char* global : {"body", "sanity"}) play.SetGlobal(global, ZVRValue(10));
        for (const char* global : {"doom", "experience", "funds"}) play.SetGlobal(global, ZVRValue(0));
        SetThreat(0);
        play.Step();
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
