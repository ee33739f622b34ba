// Loading a game file the way the runner does, for tests and benchmarks that build the file in
// memory.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "runner/core/code_entry.h"
#include "runner/core/runner_state.h"
#include "runner/data/ds_helpers.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/memory_manager.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/game_start.h"
#include "runner/run/runner_startup.h"
#include "runner/run/startup_state.h"

// Writes the file as <folder>/game.ios and loads it as the runner loads a game from a file: the
// game's name set to it, the file read, then both passes. The caller quiets the consoles.
inline bool RunnerLoadGameFile(const std::string& folder, const std::vector<uint8_t>& bytes) {
    std::string path = folder + "/game.ios";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ZVFree(g_GamePaths.gameName);
    g_GamePaths.gameName = ZVStrDup(path.c_str());
    RegisterStartupBuiltins();
    return RunnerLoadGame() && GetResolution(g_StartupState.gameFileBuffer, g_StartupState.gameFileLength) &&
           LoadGameData(g_StartupState.gameFileBuffer, g_StartupState.gameFileLength);
}

// Ends a started game and frees what the load made (rooms, instances, code entries, objects,
// the file's tables), as the runner does at its end. The caller quiets the consoles.
inline void RunnerUnloadGame() {
    if (g_RunnerState.running || g_RunnerState.runRoom != nullptr) Run_EndGame();
    // The script's lists, maps and grids go with the game, as at the runner's end: left, the next
    // game loaded in the process would start with them.
    FreeAllDataStructures();
    Room_Free();
    FINALIZE_Instance_Class();
    Code_FreeEntries();
    FINALIZE_Object_Lists();
    FINALIZE_Runner_Form();
}
