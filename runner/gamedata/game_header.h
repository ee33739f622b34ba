// The game-data header's values: what the header chunk says of the game, its format and its
// window. The header reader (run/header_chunk.cpp) fills them; every floor may read them.
#pragma once

#include <cstdint>

struct GameHeader {
    uint8_t debugBuild = 0;  // 0: the game runs in debug mode
    int32_t wadVersion = 0;
    char* config = nullptr;          // configuration name, "Default" when the header has none
    char* projectName = nullptr;     // copy, or null
    char* displayName = nullptr;     // copy (version 10 and later), or null
    const char* gameName = nullptr;  // the game's name, inside the file; null when none
    int32_t gameId = 0;
    uint8_t guid[16] = {};
    uint64_t functionClassifications = ~0ull;  // all bits before version 12
    int32_t storeApplicationId = 0;            // version 13 and later; read by nothing
    int32_t debuggerServerPort = 0;            // version 14 and later
    int32_t initialScreenSizeX = 0;
    int32_t initialScreenSizeY = 0;
    uint32_t initialScreenFlags = 0;  // bit 0 full screen, bit 7 switch allowed, bit 12 community content
    int32_t applicationWidth = 0;
    int32_t applicationHeight = 0;
    bool version15Layouts = false;  // the code, variable and function chunks use the newer layouts
    uint8_t* payload = nullptr;     // the header payload of the load pass
    uint32_t crc = 0;
    uint8_t md5[16] = {};
    int64_t dateTime = 0;  // seconds since 1970
    float gameSpeed = 0;   // frames per second; 0 while the header gives none (rooms set it)
};
extern GameHeader g_GameHeader;
