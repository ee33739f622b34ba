// Test support for the screens of a new run: the game in its run room as the title menu and the
// new-run set-up screen leave it, with presses at room positions and earned achievements.
#pragma once

#include "game/achievements/unlock_codes.h"
#include "game/charselect/charselect.h"
#include "game/perks/perks.h"
#include "tests/game/run_fixture.h"

class NewRunTest : public RunFixture {
protected:
    void SetUp() override {
        // The run room as a new run enters it (its creation code resets the run), through the
        // title menu and the set-up screen's pages, with the introduction and the character
        // screen behind the player (its first investigator, "continue"). The tests open the
        // screens they play themselves: the old-god screen that opened is closed again.
        ASSERT_TRUE(EnterRunRoom(kSeed));
        ASSERT_TRUE(PassIntroduction());
        ASSERT_TRUE(PressButton("continue"));
        ASSERT_TRUE(WaitFor([&] { return play.Find(game_objects::cardgod_godselect) != nullptr; },
                            "the old-god screen"));
        ClearStart();
        play.Step();
    }
    static constexpr uint32_t kSeed = 7;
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
