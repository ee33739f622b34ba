// Start-up state: the game file and what was read with it.
#pragma once

#include <cstdint>

struct StartupState {
    bool getResolution = true;          // true until the first start-up phase has finished
    char* gameFileName = nullptr;       // the resolved game file path
    uint8_t* gameFileBuffer = nullptr;  // the whole game file, kept for the whole run
    uint32_t gameFileLength = 0;
    char* gameIniName = nullptr;  // path of "options.ini" beside the game file
    char* origName = nullptr;     // the first game name ever loaded
};
extern StartupState g_StartupState;

// The names the rest of the runner knows these by.
inline bool& g_bGetResolution = g_StartupState.getResolution;
inline char*& g_pGameFileName = g_StartupState.gameFileName;
inline uint8_t*& g_pGameFileBuffer = g_StartupState.gameFileBuffer;
inline uint32_t& g_GameFileLength = g_StartupState.gameFileLength;
inline char*& g_pGameININame = g_StartupState.gameIniName;
inline char*& g_pOrigName = g_StartupState.origName;
