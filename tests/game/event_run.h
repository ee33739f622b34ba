// Test support for the event cards: a run started as a player starts one, its mystery's map card
// opened as a visit's end opens it, and then the cards dealt in its place, made as a deck's deal
// makes them, at (0, 0), their die written after their Create. A continue press that ends a card
// brings the map card back.
#pragma once

#include <string>
#include <vector>

#include "game/eventengine/eventengine.h"
#include "game/events_school/events_school.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

class EventRunTest : public RunFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartRun(kSeed, 0, 2));
        run = play.Find(game_objects::overload);
        screen = RunScreen();
        ASSERT_NE(run, nullptr);
        ASSERT_NE(screen, nullptr);
        // The mystery the map card runs; the cards dealt here stand where its investigation would.
        ASSERT_NE(OpenMap(), nullptr);
        for (int32_t object : {game_objects::o_card_map, game_objects::o_curtain_big})
            for (CInstance* instance : play.Instances(object)) Remove(instance);
        // The threat rule on, every district at level 0; the investigator's stats at 5, stamina and
        // reason at 10.
        play.SetGlobal("mechanics_threat", ZVRValue(true));
        play.SetGlobal("spell_shroud", ZVRValue(0));
        for (const char* stat : {"strength", "dexterity", "perception", "knowledge", "charisma", "luck"})
            play.SetGlobal(stat, ZVRValue(5));
        for (const char* global : {"body", "sanity"}) play.SetGlobal(global, ZVRValue(10));
        for (const char* global : {"doom", "experience", "funds"}) play.SetGlobal(global, ZVRValue(0));
        SetThreat(0);
        // The map card's stand-in counts the days its clock passes in `day`, which nothing built
        // starts; continue presses move the clock on.
        play.SetGlobal("day", ZVRValue(1));
        play.Step();
    }
    static constexpr uint32_t kSeed = 7;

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
    static void Remove(CInstance* instance) { ZVVQL_instance_destroy(instance, instance, 0, nullptr); }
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
