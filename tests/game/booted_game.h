// Test support for the game's tests: the game (linked into this program) played on the
// development data set that the build makes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/startup/startup.h"
#include "runner/core/global_objects.h"
#include "runner/core/script_array.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_registry.h"
#include "runner/interface/zv_values.h"
#include "runner/object/instance.h"
#include "tests/support/play_harness.h"

// Script values read back in the game's tests: a number (bools too), a text, an array's length;
// a value of another kind reads as -12345, "<not a string>" or -1.
inline double Number(const RValue& value) {
    return value.Kind() == VALUE_NUMBER || value.Kind() == VALUE_BOOL ? value.val : -12345.0;
}
inline std::string Text(const RValue& value) {
    return value.Kind() == VALUE_STRING ? ZVText(value) : "<not a string>";
}
inline int32_t Length(const RValue& value) {
    return value.Kind() == VALUE_ARRAY ? Array_GetLength(value.pRefArray) : -1;
}

// Cell (x, y) of a script grid; undefined outside it.
inline ZVRValue GridCell(const RValue& handle, int32_t x, int32_t y) {
    CDS_Grid* grid = g_DataStructures.grids.Get(static_cast<int32_t>(Number(handle)));
    if (grid == nullptr || !grid->Inside(x, y)) return ZVRValue();
    return ZVRValue(*grid->Cell(x, y));
}

// Runs a game script as a script or event of `self` would call it (self and other `self`), with
// script values as its arguments; answers its result.
inline ZVRValue RunScript(PFUNC_ZVC_SCRIPT script, ZVObjectBase* self,
                          std::initializer_list<ZVRValue> args = {}) {
    std::vector<ZVRValue> values(args);
    std::vector<ZVRValue*> pointers;
    for (ZVRValue& value : values) pointers.push_back(&value);
    ZVRValue result;
    script(self, self, result, static_cast<int>(pointers.size()), pointers.data());
    return result;
}

// A script error's report: its message and the script call stack, a line each.
inline std::string ScriptErrorReport(const ZVVQLException& error) {
    std::string report;
    for (const char* key : {"longMessage", "stacktrace"}) {
        const RValue* value = error.Value().pObj->FindValue(key);
        if (value == nullptr) continue;
        if (value->Kind() == VALUE_STRING) report += ZVText(*value);
        if (value->Kind() == VALUE_ARRAY)
            for (int32_t i = 0; i < value->pRefArray->length; ++i)
                report += "\n" + Text(value->pRefArray->m_Array[i]);
    }
    return report;
}

// A new instance of `object` at (x, y), made as game code makes one (its Create event runs).
inline CInstance* CreateInstance(const PlayHarness& play, double x, double y, int32_t object) {
    ZVRValue id = RunScript(vql_Script_instance_create, g_GlobalObjects.global,
                            {ZVRValue(x), ZVRValue(y), ZVRValue(object)});
    for (CInstance* instance : play.Instances(object))
        if (instance->InstanceId() == ZVInt(id)) return instance;
    return nullptr;
}

// A saved run to continue, as the boot's loader fills `continue_data` from [town] of save.ovk: the
// run as it stands (investigator, meters, attributes, doom, level, counters, difficulty, faith)
// with the saved old god `god` and background `backstory` (a text where the file holds one).
inline void LoadSavedRun(PlayHarness& play, const std::string& god, double backstory) {
    auto number = [&](const char* global) { return std::to_string(Number(play.Global(global))); };
    std::map<std::string, std::string> town = {
        {"status", "1.000000"},
        {"doom[0,1]", god},
        {"apartment[0,6]", std::to_string(backstory)},
        {"character[0,0]", std::to_string(static_cast<int>(Number(play.Global("char_portrait"))))},
        {"character[0,3]", Text(play.Global("character_name"))}};
    const std::pair<const char*, const char*> kept[] = {{"character[0,1]", "body"},
                                                        {"character[0,2]", "sanity"},
                                                        {"character[0,4]", "strength"},
                                                        {"character[0,5]", "dexterity"},
                                                        {"character[0,6]", "perception"},
                                                        {"character[0,7]", "knowledge"},
                                                        {"character[0,8]", "charisma"},
                                                        {"character[0,9]", "body_max"},
                                                        {"character[0,10]", "sanity_max"},
                                                        {"character[0,11]", "gary_faith"},
                                                        {"doom[0,0]", "doom"},
                                                        {"doom[0,2]", "level"},
                                                        {"inventory[0,0]", "cigarettes"},
                                                        {"inventory[0,1]", "ammo"},
                                                        {"inventory[0,2]", "funds"},
                                                        {"apartment[0,5]", "difficulty"}};
    for (const auto& [key, global] : kept) town[key] = number(global);
    PlayHarness::WriteSave(play.SaveFolder(), {{"town", town}});
    RunScript(vql_Script_scr_systemload, g_GlobalObjects.global);
}

// A new holder of the item and enemy tables in place of any other (the run room places one), as
// the apartment's first visit makes it; it builds the tables in the next step.
inline CInstance* ReplaceTableHolder(const PlayHarness& play) {
    for (CInstance* old : play.Instances(game_objects::dtb)) {
        ZVRValue id(old->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    return CreateInstance(play, 0, 0, game_objects::dtb);
}

// The messages of the log's popups that are showing, oldest first.
inline std::vector<std::string> LogMessages(const PlayHarness& play) {
    std::vector<std::string> messages;
    for (CInstance* popup : play.Instances(game_objects::o_popup))
        messages.push_back(Text(play.Var(popup, "my_text")));
    return messages;
}

// The log's messages as they come up: each Take answers those of the popups that came up since
// the last (or since the reader was made), oldest first; popups that ended meanwhile do not count.
class NewLogMessages {
public:
    explicit NewLogMessages(const PlayHarness& play) : m_play(play) { Take(); }
    std::vector<std::string> Take() {
        std::vector<std::string> fresh;
        for (CInstance* popup : m_play.Instances(game_objects::o_popup))
            if (m_seen.insert(popup->InstanceId()).second)
                fresh.push_back(Text(m_play.Var(popup, "my_text")));
        return fresh;
    }

private:
    const PlayHarness& m_play;
    std::set<int32_t> m_seen;
};

// A save of window settings at scale 1, where the room's view is the window's size (a first start
// takes full screen at scale 2).
inline void WriteWindowedSave(const std::string& saveFolder) {
    PlayHarness::WriteSave(saveFolder, {{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}}}});
}

inline std::string DevDataGame() {
    return std::string(ZV_DEVDATA_OUTPUT) + "/game.ios";
}

namespace booted_game {
// The boot reaches the menu room well within this many frames (it needs 42).
constexpr int kBootFrames = 120;
}  // namespace booted_game

// Starts the game and steps until the menu room (room 2) runs; false (the test failed) when it
// did not. Without a save of the test's own, the game plays in a window at scale 1, so that the
// room's view is the window's size (a first start would take full screen at scale 2).
inline bool BootGameToMenu(PlayHarness& play) {
    if (!std::filesystem::exists(play.SaveFolder() + "/save.ovk")) WriteWindowedSave(play.SaveFolder());
    if (!play.Start(DevDataGame())) {
        ADD_FAILURE() << play.StartupConsole() << play.Console();
        return false;
    }
    if (play.StepUntil([&] { return play.RoomIndex() == 2; }, booted_game::kBootFrames) < 0) {
        ADD_FAILURE() << "the menu room did not start\n" << play.Console();
        return false;
    }
    return true;
}

// The game started on the development data set; a test may write a save before Start.
class BootedGameTest : public ::testing::Test {
protected:
    void BootToMenu() { ASSERT_TRUE(BootGameToMenu(play)); }
    static constexpr int kBootFrames = booted_game::kBootFrames;

    PlayHarness play;
};
