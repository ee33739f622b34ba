// Test support for the screens of a new run: the game in its play room, as the title menu and the
// new-run set-up screen leave it, with presses at room positions and earned achievements.
#pragma once

#include "game/achievements/unlock_codes.h"
#include "game/charselect/charselect.h"
#include "game/perks/perks.h"
#include "tests/game/booted_game.h"

class NewRunTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootToMenu();
        // The play room, as a new run enters it (its creation code resets the run).
        play.SetGlobal("seedcode", ZVRValue(0));
        play.SetGlobal("char_portrait", ZVRValue(307));
        // The content packs as the title menu's start-of-menu alarm sets them (packs 0 and 1 on).
        play.SetGlobal("additional_pack", ZVArray({true, true, false, false, false, false, false}));
        SetNewRunGlobals(play);
        ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_room_goto, ZVRValue(4));
        ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 4; }, 5), 0);
        // The run screen opens the game introduction in its first step; the tests open the
        // screens they play themselves.
        play.Step();
        for (int32_t object : {game_objects::cardgod_gameintro, game_objects::cardgod_character})
            for (CInstance* instance : play.Instances(object))
                ZVVQL_instance_destroy(instance, instance, 0, nullptr);
        // What the title menu and the set-up screen leave for the run.
        play.SetGlobal("timeline", ZVRValue(0));
        play.SetGlobal("newvalign", ZVArray({4, 2, 6, 8, 1}));
        play.SetGlobal("line_separation", ZVArray({12, 11}));
        play.SetGlobal("custom_character", ZVArray({}));
        for (int s = 0; s < 21; ++s) ZVGlobal(g_VAR_custom_character)[s] = ZVString("");
        play.SetGlobal("loading", ZVRValue(false));
        play.SetGlobal("game_loaded", ZVRValue(false));
        play.SetGlobal("oldgodactive", ZVRValue(0));
        play.SetGlobal("skip_option", ZVString(""));
        play.SetGlobal("start_bonus", ZVRValue(0));
        for (const char* name : {"skip_options", "paxdemo", "challenge", "diff_newspaper", "beta_testing",
                                 "special_value", "temp_difficulty", "what_demo"})
            play.SetGlobal(name, ZVRValue(0));
        // The item table's holder, which the start bonuses' item cards read; it builds the table
        // one step after it is made.
        ReplaceTableHolder(play);
        play.Step();
    }
    // A left press at (x, y) of the room, seen by the screens' Draw events in that step.
    void PressAt(int32_t x, int32_t y) {
        play.PressMouseInRoom(1, x, y);
        play.Step();
        play.ReleaseMouse(1);
        play.Step();
    }
    // The run builder, which the run-state object runs in its next step once the old-god screen
    // asks for a new run.
    void BuildRun() {
        play.SetGlobal("game_start", ZVRValue(1));
        play.Step();
    }
    void Earn(int row, int column) {
        ZVGlobal(g_VAR_achiev)[row][column] = ZVString(unlock_codes::Achievement(row, column).c_str());
    }
    void Forget(int row, int column) { ZVGlobal(g_VAR_achiev)[row][column] = ZVString(""); }
    // A saved run with nothing in it: the investigator's name empty and no perk taken.
    void EmptySavedRun() {
        play.SetGlobal("continue_data", ZVArray({}));
        ZVGlobal(g_VAR_continue_data)[2][3] = ZVString("");
        for (int perk = 0; perk <= 69; ++perk) ZVGlobal(g_VAR_continue_data)[11][perk] = 0;
    }
    // Removes the old-god screens and curtains a start left behind.
    void ClearStart() {
        for (int32_t object : {game_objects::cardgod_godselect, game_objects::o_curtain_big})
            for (CInstance* instance : play.Instances(object))
                ZVVQL_instance_destroy(instance, instance, 0, nullptr);
    }
};
