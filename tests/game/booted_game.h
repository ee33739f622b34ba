// Test support for the game's tests: the game (linked into this program) played on the
// development data set that the build makes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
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

// A new instance of `object` at (x, y), made as game code makes one (its Create event runs).
// The plain run globals that the title menu's new run and the set-up screens leave at 0 for the
// play room, where the run screen reads them from its first step on; tests set other values after.
inline void SetNewRunGlobals(PlayHarness& play) {
    for (const char* global :
         {"paxdemo", "difficulty", "funds", "backstory", "oldgodactive", "challenge", "cigarettes",
          "gary_faith", "diff_newspaper", "start_bonus", "random_game", "items", "number_of_spells"})
        play.SetGlobal(global, ZVRValue(0));
}

inline CInstance* CreateInstance(const PlayHarness& play, double x, double y, int32_t object) {
    ZVRValue id = RunScript(vql_Script_instance_create, g_GlobalObjects.global,
                            {ZVRValue(x), ZVRValue(y), ZVRValue(object)});
    for (CInstance* instance : play.Instances(object))
        if (instance->InstanceId() == ZVInt(id)) return instance;
    return nullptr;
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

// A save of window settings at scale 1, where the room's view is the window's size (a first start
// takes full screen at scale 2).
inline void WriteWindowedSave(const std::string& saveFolder) {
    PlayHarness::WriteSave(saveFolder, {{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}}}});
}

inline std::string DevDataGame() {
    return std::string(ZV_DEVDATA_OUTPUT) + "/game.ios";
}

// The game started on the development data set; a test may write a save before Start.
class BootedGameTest : public ::testing::Test {
protected:
    // Starts the game and steps until the menu room (room 2) runs. Without a save of the test's
    // own, the game plays in a window at scale 1, so that the room's view is the window's size (a
    // first start would take full screen at scale 2).
    void BootToMenu() {
        if (!std::filesystem::exists(play.SaveFolder() + "/save.ovk"))
            PlayHarness::WriteSave(play.SaveFolder(),
                                   {{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}}}});
        ASSERT_TRUE(play.Start(DevDataGame())) << play.StartupConsole() << play.Console();
        ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0) << play.Console();
    }
    // The boot reaches the menu room well within this many frames (it needs 42).
    static constexpr int kBootFrames = 120;

    PlayHarness play;
};
