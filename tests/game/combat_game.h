// Test support for fights: a run started as a player starts one, the enemy table's holder, and
// encounters built from parent_newcombat as an enemy's Create event builds them: its number and
// text records, then the set-up scripts with fixed values.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/boot/boot.h"
#include "game/combat/combat.h"
#include "runner/object/instance_commands.h"
#include "runner/object/room.h"
#include "tests/game/run_fixture.h"

// What the fight tests start from beyond the run: the music and death globals, the investigator's
// plain choices at 0 (no old god's rule, no money, no challenge), the tutorial fight behind the
// player, stamina and reason at 10, the ritual, and the enemy table's holder with its tables
// built; false when the holder could not be made.
inline bool ReadyForFights(PlayHarness& play) {
    for (const char* global : {"music_mystery", "music_combat", "temp_death", "difficulty",
                               "character_gender", "backstory", "funds", "chosen_god", "challenge"})
        play.SetGlobal(global, ZVRValue(0));
    play.SetGlobal("combat_tutorial", ZVRValue(1));
    play.SetGlobal("body", ZVRValue(10));
    play.SetGlobal("sanity", ZVRValue(10));
    // The ritual's five gestures, which the run draws outside fights.
    play.SetGlobal("ritual", ZVArray({ZVArray({1, 1, 0, 1, 0, 1}), ZVArray({false})}));
    // The table holder builds its tables in its first step.
    if (ReplaceTableHolder(play) == nullptr) return false;
    play.Step();
    return true;
}

// A knife in hand that never misses and kills what it hits.
inline void EquipKillerKnife(PlayHarness& play) {
    play.SetGlobal("item_eq_name", ZVString("knife"));
    play.SetGlobal("item_eq_time", ZVRValue(40));
    play.SetGlobal("item_eq_basechance", ZVRValue(1000));
    play.SetGlobal("item_eq_damage", ZVRValue(99));
    play.SetGlobal("item_eq_type", ZVString("sharp"));
    play.SetGlobal("item_eq_boost", ZVString("str"));
    play.SetGlobal("item_eq_attack", ZVArray({ZVString(""), ZVString("STAB"), ZVString("STAB")}));
    play.SetGlobal("item_eq_firearm", ZVArray({0, 0}));
}

// An encounter with enemy `number`, built as an enemy's Create event builds it (an enemy's own
// Create takes the place of its parent's): its number and text records, newcombat_myinit, then
// newcombat_init, the enemy's skills, reward, background and art with plain values. Null when it
// could not be made.
inline CInstance* MakeEncounter(PlayHarness& play, int number, bool canRun = true, bool special = false) {
    CInstance* transl = play.Find(game_objects::_transl);
    CInstance* dtb = play.Find(game_objects::dtb);
    if (transl == nullptr || dtb == nullptr || g_RunnerState.runRoom == nullptr) return nullptr;
    std::string record = (number < 10 ? "e0" : "e") + std::to_string(number);
    auto text = [&](const std::string& name) { return play.Var(transl, name.c_str()); };
    ZVRValue vars = ZVStruct({{g_VAR_my_number, number},
                              {g_VAR_my_card, text(record)},
                              {g_VAR_my_card_setup, text(record + "_setup")},
                              {g_VAR_my_card_telegraph, text(record + "_telegraph")}});
    CInstance* encounter = g_RunnerState.runRoom->AddInstance(0, 0, -4, game_objects::parent_newcombat);
    if (encounter == nullptr) return nullptr;
    ShallowCopyVars(encounter, vars.pObj);
    RunScript(vql_Script_newcombat_myinit, encounter, {ZVRValue(canRun), ZVRValue(special)});
    RunScript(vql_Script_newcombat_init, encounter);
    RunScript(vql_Script_newcombat_init_skills, encounter);
    RunScript(vql_Script_newcombat_rewardsystem, encounter,
              {ZVString(""), ZVString(""), ZVRValue(0), ZVString(""), ZVString(""), ZVRValue(0)});
    RunScript(vql_Script_newcombat_background, encounter, {ZVRValue(1)});
    RunScript(vql_Script_newcombat_sprite, encounter,
              {ZVRValue(12), ZVRValue(13), ZVRValue(17), ZVRValue(0), ZVRValue(0), ZVRValue(30), ZVRValue(0),
               ZVRValue(0), ZVRValue(30)});
    RunScript(vql_Script_newcombat_specialsprite_ext, encounter,
              {ZVRValue(1), ZVRValue(2), ZVRValue(20), ZVRValue(0), ZVRValue(0), ZVRValue(30), ZVRValue(0),
               ZVRValue(0), ZVRValue(30)});
    RunScript(vql_Script_newcombat_move, encounter, {ZVRValue(0), ZVRValue(-1), ZVRValue(20)});
    RunScript(vql_Script_newcombat_move_layer2, encounter, {ZVRValue(0), ZVRValue(0), ZVRValue(30)});
    return encounter;
}

class CombatGameTest : public RunFixture {
protected:
    // Runs a game script as RunScript does; a script error fails the test with its message and
    // call stack instead of leaving the test body.
    static ZVRValue Run(PFUNC_ZVC_SCRIPT script, ZVObjectBase* self,
                        std::initializer_list<ZVRValue> args = {}) {
        try {
            return RunScript(script, self, args);
        } catch (const ZVVQLException& error) {
            ADD_FAILURE() << ScriptErrorReport(error);
            return ZVRValue();
        }
    }

    void SetUp() override {
        ASSERT_TRUE(StartRun(kSeed, kInvestigator, kOldGod));
        ASSERT_TRUE(ReadyForFights(play)) << play.Console();
        logged.emplace(play);
        transl = play.Find(game_objects::_transl);
        dtb = play.Find(game_objects::dtb);
        play.Seed(1234);
    }

    // A text record of the text holder, by name ("e01", "e01_setup", ...).
    ZVRValue Record(const std::string& name) const { return play.Var(transl, name.c_str()); }

    // An encounter with enemy `number`; a script error in its set-up fails the test.
    CInstance* Encounter(int number, bool canRun = true, bool special = false) {
        try {
            return MakeEncounter(play, number, canRun, special);
        } catch (const ZVVQLException&) {
            ADD_FAILURE() << "the encounter's set-up raised a script error";
            return nullptr;
        }
    }

    // Cell [row][column] of the enemy table.
    void SetTable(int row, int column, const ZVRValue& value) { ZVVar(dtb, g_VAR_db)[row][column] = value; }

    // The messages logged since the last call.
    std::vector<std::string> NewMessages() { return logged->Take(); }
    // The names on the run screen's rows of one kind (o_item_small, o_status_small, ...).
    std::vector<std::string> RowNames(int32_t rowObject) const {
        std::vector<std::string> names;
        for (CInstance* row : play.Instances(rowObject)) names.push_back(Text(play.Var(row, "spell_name")));
        return names;
    }
    // A card's name as a grant reads it: the card made, its `field` read, the card gone again.
    std::string CardName(int32_t card, const char* field) {
        CInstance* instance = CreateInstance(play, 500, 500, card);
        std::string name = Text(play.Var(instance, field));
        Command_Destroy(instance);
        return name;
    }
    // A grant's log line: element `element` of the opening text, the name, the spacer the status
    // grants put before the closing mark, and the mark.
    std::string GrantLine(const char* opening, int element, const std::string& name, bool spacer) const {
        return Text(play.Var(transl, opening)[element]) + " " + name +
               (spacer ? Text(play.Global("ouioui")) : std::string()) + "!";
    }
    double Global(const char* name) const { return Number(play.Global(name)); }
    double Var(CInstance* instance, const char* name) const { return Number(play.Var(instance, name)); }
    void Queue(CInstance* encounter, const char* code, double cost) {
        Run(vql_Script_newcombat_slot, encounter, {ZVString(code), ZVRValue(cost)});
    }
    void Act(CInstance* encounter, const char* code) {
        Run(vql_Script_combat_action, encounter, {ZVString(code)});
    }

    // The run the fights are fought in: investigator 0, old god 4 (neither changes a fight).
    static constexpr uint32_t kSeed = 7;
    static constexpr int kInvestigator = 0, kOldGod = 4;

    CInstance* transl = nullptr;
    CInstance* dtb = nullptr;
    std::optional<NewLogMessages> logged;
};
