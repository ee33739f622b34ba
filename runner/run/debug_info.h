// The debug-information file beside the game file (same container as the game data; its
// offsets are relative to its own start): "DBGI" maps code indices to debug records, "INST"
// lists instance names for the remote debugger, "SCPT" lists debug scripts.
#pragma once

#include <cstdint>

struct DebugInfoState {
    uint8_t* debugFile = nullptr;  // the file, owned here once loaded
    uint32_t debugFileSize = 0;
    const char** ppDebugInstanceNames = nullptr;
    int32_t debugInstanceNameCount = 0;
    const uint8_t* debugScripts = nullptr;  // payload of "SCPT", or null
};
extern DebugInfoState g_DebugInfo;

// Reads the file and takes ownership of the buffer (a ZVAlloc block). A file whose inner
// length does not match its size is ignored (and freed); true then. False for a damaged file
// (GameData_Error tells how).
bool LoadDebugInfo(uint8_t* buffer, uint32_t length);
// The debug record of a code index, or null.
const uint8_t* GetDebugInfo(int32_t index);
// Forgets the tables and frees the file.
void Debug_ClearInfo();
