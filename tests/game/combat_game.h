// Test support for fights: the game run to its play room (room 4, where the run is reset), the
// enemy table's holder, and encounters built from parent_newcombat as an enemy's Create event
// builds them: its number and text records, then the set-up scripts with fixed values.
#pragma once

#include <string>
#include <vector>

#include "game/boot/boot.h"
#include "game/combat/combat.h"
#include "runner/object/instance_commands.h"
#include "tests/game/booted_game.h"

// What a fight reads beyond the run: the music and death globals, the investigator's plain
// choices at 0, the tutorial fight behind the player, the ritual, the run screen's priest, and the
// enemy table's holder with its tables built; false when the holder could not be made.
inline bool ReadyForFights(PlayHarness& play) {
    for (const char* global : {"music_mystery", "music_combat", "temp_death", "difficulty",
                               "character_gender", "backstory", "funds", "chosen_god", "challenge"})
        play.SetGlobal(global, ZVRValue(0));
    play.SetGlobal("combat_tutorial", ZVRValue(1));
    play.SetGlobal("body", ZVRValue(10));
    play.SetGlobal("sanity", ZVRValue(10));
    // The ritual's five gestures, which the run draws outside fights.
    play.SetGlobal("ritual", ZVArray({ZVArray({1, 1, 0, 1, 0, 1}), ZVArray({false})}));
    // The run screen, which the old-god screen leaves with no priest's faith to show.
    play.SetVar(play.Find(game_objects::o_newgod), "priest_check_faith", ZVRValue(0));
    // The table holder builds its tables in its first step.
    if (ReplaceTableHolder(play) == nullptr) return false;
    play.Step();
    return true;
}

// The game run to its play room (room 4, where the run's reset runs) with what the menu and the
// new-run screens leave set, the run built and the enemy table's holder made; false when it did
// not get there.
inline bool EnterPlayRoom(PlayHarness& play) {
    play.SetGlobal("seedcode", ZVRValue(0));
    play.SetGlobal("char_portrait", ZVRValue(307));
    SetNewRunGlobals(play);
    ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_room_goto, 4);
    if (play.StepUntil([&] { return play.RoomIndex() == 4; }, 10) < 0) return false;
    // The run's build, which the run-state object runs in this step as the old-god screen asks,
    // with the content packs the title menu switches on (packs 0 and 1).
    play.SetGlobal("additional_pack", ZVArray({true, true, false, false, false, false, false}));
    play.SetGlobal("game_start", ZVRValue(1));
    play.Step();
    return ReadyForFights(play);
}

// An encounter with enemy `number`, built as the enemy's Create event builds it: its number and
// text records, newcombat_init (the encounter's own Create), then the enemy's data, reward,
// skills, background and art with plain values. Null when it could not be made.
inline CInstance* MakeEncounter(PlayHarness& play, int number, bool canRun = true, bool special = false) {
    CInstance* transl = play.Find(game_objects::_transl);
    CInstance* dtb = play.Find(game_objects::dtb);
    if (transl == nullptr || dtb == nullptr) return nullptr;
    std::string record = (number < 10 ? "e0" : "e") + std::to_string(number);
    auto text = [&](const std::string& name) { return play.Var(transl, name.c_str()); };
    ZVRValue vars = ZVStruct({{g_VAR_my_number, number},
                              {g_VAR_my_card, text(record)},
                              {g_VAR_my_card_setup, text(record + "_setup")},
                              {g_VAR_my_card_telegraph, text(record + "_telegraph")},
                              {g_VAR_enemy_type, ZVRValue(ZVVar(dtb, g_VAR_db)[number][6])}});
    CInstance* encounter = Command_Create_Depth(game_objects::parent_newcombat, 0, 0, -4, nullptr, vars.pObj);
    if (encounter == nullptr) return nullptr;
    RunScript(vql_Script_newcombat_myinit, encounter, {ZVRValue(canRun), ZVRValue(special)});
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

class CombatGameTest : public BootedGameTest {
protected:
    // Runs a game script as RunScript does; a script error fails the test with its message and
    // call stack instead of leaving the test body.
    static ZVRValue Run(PFUNC_ZVC_SCRIPT script, ZVObjectBase* self,
                        std::initializer_list<ZVRValue> args = {}) {
        try {
            return RunScript(script, self, args);
        } catch (const ZVVQLException& error) {
            std::string report;
            for (const char* key : {"longMessage", "stacktrace"}) {
                const RValue* value = error.Value().pObj->FindValue(key);
                if (value == nullptr) continue;
                if (value->Kind() == VALUE_STRING) report += ZVText(*value);
                if (value->Kind() == VALUE_ARRAY)
                    for (int32_t i = 0; i < value->pRefArray->length; ++i)
                        report += "\n" + Text(value->pRefArray->m_Array[i]);
            }
            ADD_FAILURE() << report;
            return ZVRValue();
        }
    }

    void SetUp() override {
        BootToMenu();
        ASSERT_TRUE(EnterPlayRoom(play)) << play.Console();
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
    std::vector<std::string> NewMessages() {
        std::vector<std::string> all = LogMessages(play);
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return fresh;
    }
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

    CInstance* transl = nullptr;
    CInstance* dtb = nullptr;
    size_t seen = 0;
};
