// Test support for the game's tests in the run room: a new run as the title menu and the set-up
// screen leave it, with the run screen standing and the introduction open, or with the
// selections behind the player.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/achievements/unlock_codes.h"
#include "game/boot/boot.h"
#include "game/codex/codex.h"
#include "game/pointer/pointer.h"
#include "game/runscreen/runscreen.h"
#include "game/startup/startup.h"
#include "runner/core/global_objects.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

class PlayRoomTest : public RunFixture {
protected:
    void SetUp() override {
        // The run room as a new run enters it, through the title menu and the set-up screen.
        ASSERT_TRUE(EnterRunRoom(kSeed));
        screen = play.Find(game_objects::o_newgod);
        ASSERT_NE(screen, nullptr);
        // One step later the run screen has opened the introduction.
        play.Step();
        ASSERT_NE(play.Find(game_objects::cardgod_gameintro), nullptr);
    }
    // The introduction, the character selection and the old-god selection behind the player:
    // investigator 1 (whose start gives no card), old god 4.
    void CloseIntroduction() {
        ASSERT_TRUE(PickInvestigator(1));
        ASSERT_TRUE(PickOldGod(4));
    }
    static constexpr uint32_t kSeed = 7;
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
    // How often the end-of-run bookkeeping has run: its achievements pass writes one line
    // "achievements: <total>" each time.
    size_t EndgameChecks() {
        size_t count = 0;
        const std::string& console = play.Console();
        for (size_t at = console.find("achievements: "); at != std::string::npos;
             at = console.find("achievements: ", at + 1))
            ++count;
        return count;
    }
    // Enemy 5 met in this run: the seen mark that the bookkeeping records as the enemy's code.
    void MeetEnemy5() { ZVGlobal(g_VAR_check_enemy)[5][0] = ZVString("yes"); }
    // Whether the bookkeeping has recorded enemy 5 (the cell holds its code, counted as new).
    bool Enemy5Recorded() {
        return Text(play.GlobalAt("check_enemy", 5, 0)) == unlock_codes::Enemy(5).c_str() &&
               Number(play.Var(screen, "temp_newenemies")) == 1;
    }

    CInstance* screen = nullptr;
};
