// The game-data header chunk "GEN8" (also read as "GEN7" and "GENL" by the header pass). Its
// layout grows with the format version; the room order and the game speed follow the fixed
// fields at an offset that depends on the version.
#pragma once

#include <cstdint>

#include "runner/run/game_data_file.h"

// The oldest format version the runner reads.
constexpr int32_t kOldestWadVersion = 6;

// Header values, set by the header pass (GetResolution) and the load pass (Header_Load).
extern uint8_t g_DebugBuild;  // 0: the game runs in debug mode
extern int32_t g_wadVersion;
extern char* g_pZorvoConfig;        // configuration name, "Default" when the header has none
extern char* g_pGameProjectName;    // copy, or null
extern char* g_pGameDisplayName;    // copy (version 10 and later), or null
extern const char* g_pWadGameName;  // the game's name, inside the file; null when none
extern int32_t Game_Id;
extern uint8_t Game_GUID[16];
extern uint64_t g_FunctionClassifications;  // all bits before version 12
extern int32_t g_StoreApplicationId;        // version 13 and later; read by nothing
extern int32_t g_DebuggerServerPort;        // version 14 and later
extern int32_t g_InitialScreenSizeX;
extern int32_t g_InitialScreenSizeY;
extern uint32_t g_InitialScreenFlags;  // bit 0 full screen, bit 7 switch allowed, bit 12 community content
extern int32_t g_ApplicationWidth;
extern int32_t g_ApplicationHeight;
extern bool g_fVersion15Layouts;  // the code, variable and function chunks use the newer layouts
extern uint8_t* g_pWADHeader;     // the header payload of the load pass
extern uint32_t g_WadCRC;
extern uint8_t g_WadMD5[16];
extern int64_t g_WadDateTime;  // seconds since 1970
extern float g_WadGameSpeed;   // frames per second; 0 while the header gives none (rooms set it)

// Window-flag bits.
constexpr uint32_t kScreenFlagFullScreen = 1u << 0;
constexpr uint32_t kScreenFlagCommunityContent = 1u << 12;

// The header pass's share: identity, names, window and the new-runtime flag; then registers
// the builtins. False after a recorded failure.
bool Header_ReadForResolution(const GameDataChunk& chunk);
// The load pass's share: ids, digest, times, room order and game speed. False after a
// recorded failure.
bool Header_Load(const GameDataChunk& chunk);
// Offset of the room-order count in a header of the version.
uint32_t Header_RoomOrderOffset(int32_t version);
// Frees the names taken from the header and resets the header values.
void Header_Clear();
