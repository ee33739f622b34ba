// Test support for the game's tests in the play room: a run reset as the new-run screens leave it,
// with the run screen standing and the introduction open.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/boot/boot.h"
#include "game/pointer/pointer.h"
#include "game/runscreen/runscreen.h"
#include "game/startup/startup.h"
#include "runner/core/global_objects.h"
#include "tests/game/booted_game.h"
#include "tests/support/builtin_call.h"

class PlayRoomTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootToMenu();
        // What the title menu and the new-run screens leave for the play room.
        play.SetGlobal("seedcode", ZVRValue(0));
        play.SetGlobal("char_portrait", ZVRValue(307));
        SetNewRunGlobals(play);
        // The investigator that the character selection leaves.
        for (const char* stat : {"strength", "dexterity", "perception", "knowledge", "charisma"})
            play.SetGlobal(stat, ZVRValue(3));
        play.SetGlobal("ritual_active", ZVString(""));
        play.SetGlobal("ouioui", ZVString(""));
        // The title menu's line spacings and text offsets.
        play.SetGlobal("line_separation", ZVArray({12, 11}));
        play.SetGlobal("newvalign", ZVArray({0, 0, 6, 0, 1}));
        play.SetGlobal("body", ZVRValue(10));
        play.SetGlobal("sanity", ZVRValue(10));
        ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_room_goto, 4);
        ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 4; }, 10), 0) << play.Console();
        screen = play.Find(game_objects::o_newgod);
        ASSERT_NE(screen, nullptr);
        // What the selections leave for the run screen's tabs.
        play.SetGlobal("back_name", ZVString("en cha 3"));
        play.SetGlobal("seedword", ZVString("seed"));
        play.SetGlobal("achievement_track", ZVArray({ZVString(""), ZVString(""), ZVString("")}));
        play.SetGlobal("townstatus_count", ZVRValue(0));
        play.SetGlobal("town_burned", ZVRValue(0));
        play.SetGlobal("downtown_fanlist_enemy", ZVRValue(0));
        for (const char* name : {"nazwa", "skill_nazwa", "skill_text"})
            play.SetVar(screen, name, ZVString("en god 1"));
        play.SetVar(screen, "god_image", ZVRValue(0));
        play.SetVar(screen, "image", ZVRValue(3));
        // The tables' holder, which the apartment's first visit makes (the run's item cards read it).
        ReplaceTableHolder(play);
        // One step later the run screen has opened the introduction, and the holder built the tables.
        play.Step();
        ASSERT_NE(play.Find(game_objects::cardgod_gameintro), nullptr);
    }
    // The introduction, the character selection and the old-god selection are behind the player.
    void CloseIntroduction() {
        for (int32_t object : {game_objects::cardgod_gameintro, game_objects::cardgod_character,
                               game_objects::cardgod_godselect, game_objects::o_curtain_big})
            for (CInstance* instance : play.Instances(object)) Destroy(instance);
        play.Step();
    }
    // A plain card (o_card) at (x, y), with the click state a card's Create sets.
    CInstance* PlainCard(int32_t x = 0, int32_t y = 0) {
        CInstance* card = CreateInstance(play, x, y, game_objects::o_card);
        RunScript(vql_Script_click_init, card);
        return card;
    }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    // A left click at the room position (x, y), for one step.
    void ClickAt(int32_t x, int32_t y) {
        play.PressMouseInRoom(1, x, y);
        play.Step();
        play.ReleaseMouse(1);
    }
    // A script list of the given entries.
    static ZVRValue List(std::initializer_list<int> entries) {
        std::vector<RValue> none;
        ZVRValue list(CallBuiltin("ds_list_create", none));
        for (int entry : entries) {
            std::vector<RValue> add = {list, ZVRValue(entry)};
            CallBuiltin("ds_list_add", add);
        }
        return list;
    }
    // The hospital's event deck on the run holder holds `card` alone, and no enemy is due.
    void HospitalDeck(int32_t card) {
        CInstance* run = play.Find(game_objects::overload);
        play.SetVar(run, "hospital_deck", List({card}));
        play.SetVar(run, "currentcard_hospital", ZVRValue(0));
        play.SetVar(run, "maxcard_hospital", ZVRValue(0));
        play.SetVar(run, "howoften_hospital_enemies", ZVRValue(5));
    }
    double Var(const char* name) { return Number(play.Var(screen, name)); }
    double Global(const char* name) { return Number(play.Global(name)); }
    // How often the end-of-run bookkeeping has run.
    size_t EndgameChecks() {
        size_t count = 0;
        const std::string& console = play.Console();
        for (size_t at = console.find("[endgame_check]"); at != std::string::npos;
             at = console.find("[endgame_check]", at + 1))
            ++count;
        return count;
    }

    CInstance* screen = nullptr;
};
