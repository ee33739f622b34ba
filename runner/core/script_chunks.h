// The script chunks of the load pass. "SCPT": a counted list of offsets of script records, each
// the offset of the script's name and its code index (the low 31 bits select the function-table
// entry; the top bit marks a constructor). "GLOB" and "GMEN": counted lists of the code indices
// of the global scripts, run once while the game is prepared, and of the game-end scripts.
#pragma once

#include <cstdint>

#include "runner/gamedata/game_data_file.h"

// A list of code indices.
struct CodeIndexList {
    int32_t count = 0;
    uint32_t* indices = nullptr;
    bool ran = false;  // the list has run (the game-end scripts run once per loaded list)
};
extern CodeIndexList g_GlobalScriptList;   // "GLOB"
extern CodeIndexList g_GameEndScriptList;  // "GMEN"

// Fills the script table from "SCPT"; a record offset of 0 leaves an empty entry. False after a
// recorded failure.
bool Script_Load(const GameDataChunk& chunk);
bool GlobalScripts_Load(const GameDataChunk& chunk);
bool GameEndScripts_Load(const GameDataChunk& chunk);
// Forgets both lists.
void ScriptLists_Clear();
