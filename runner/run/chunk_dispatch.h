// The two walks over the game-data file. The header pass (GetResolution) reads the header,
// the strings and the variable chunk and registers the builtins, so that the window can be
// made before anything else is loaded; the load pass (LoadGameData) hands every chunk to the
// reader of the area that owns it. The buffer must stay writable and alive for the whole run:
// readers keep pointers into it and some rewrite fields in place.
#pragma once

#include <cstdint>

struct HeaderPassState {
    // Set by the header pass when the file has a code chunk: the game is compiled to code entries.
    bool compiledToCodeEntries = false;
};
extern HeaderPassState g_HeaderPass;

// The header pass. False when the file is damaged (GameData_Error tells how).
bool GetResolution(uint8_t* buffer, uint32_t length);
// The load pass. False for a null buffer, a chunk of an unknown tag (reported, the walk goes
// on) or a damaged file (GameData_Failed, the walk stops).
bool LoadGameData(uint8_t* buffer, uint32_t length);

// Forgets everything the two passes read from the file and frees what they allocated.
void GameData_Unload();
// Shut-down: unloads, then frees the game file buffer and the debug-information file.
void FINALIZE_Runner_Form();
