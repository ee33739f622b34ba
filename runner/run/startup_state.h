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
