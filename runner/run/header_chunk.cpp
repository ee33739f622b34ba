/*
 * Reads the GEN8 header chunk into g_GameHeader in two passes over the same payload.
 * Header_ReadForResolution takes the config, project and display names, the window fields and the
 * generation number, sets g_RunnerState.newRuntime and then calls InitVQLFunctions. Header_Load
 * takes the ids, digest, room order and game speed, and must come second because it uses
 * newRuntime to decide whether a speed is stored. Both go by the format version, since fields were
 * added at the end of the fixed part as it grew. Header_Clear frees the owned strings and resets
 * the header.
 */
#include "runner/run/header_chunk.h"

#include <cstring>
#include <ctime>

#include "runner/builtins/vql_functions.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/vars_table.h"
#include "runner/object/room_chunks.h"
#include "runner/platform/console.h"
#include "runner/run/command_line.h"
#include "runner/run/game_timer.h"

namespace {
// Field offsets in the header payload.
enum : uint32_t {
    kDebugByte = 0,
    kVersion = 1,
    kGameName = 4,
    kConfigName = 8,
    kMaxInstanceId = 12,
    kMaxTileId = 16,
    kGameId = 20,
    kGuid = 24,
    kProjectName = 40,
    kGeneration = 44,
    kWindowWidth = 60,
    kWindowHeight = 64,
    kWindowFlags = 68,
    kCrc = 72,
    kMd5 = 76,
    kWriteTime = 92,
    kDisplayName = 100,
    kFunctionHash = 104,  // reserved: the fingerprint of the function table the file was built for
    kClassifications = 112,
    kStoreId = 120,
    kDebuggerPort = 124,
};
// After the room order, in version 14 and later under the new runtime: five 64-bit words the
// runner does not use, then the game speed.
constexpr uint32_t kReservedAfterRoomOrder = 40;
// The generation number from which the new runtime is in effect.
constexpr uint32_t kNewRuntimeGeneration = 2;

// Keeps null as null, so an absent name stays distinguishable from an empty one.
char* CopyOf(const char* text) {
    return text != nullptr ? ZVStrDup(text) : nullptr;
}

// Takes ownership of copy and frees the old string, so name must hold null or a string this header
// owns. Callers build the copy before the call, so the old text is still alive while it is
// duplicated.
void Replace(char*& name, char* copy) {
    ZVFree(name);
    name = copy;
}

// The format version, checked against the oldest one read.
bool ReadVersion(GameDataReader& reader, int32_t& version) {
    reader.Seek(kVersion);
    version = reader.U8();
    if (!reader.ok()) return false;
    if (version < kOldestWadVersion) {
        GameData_Fail("%s: format version %d is older than %d, the oldest this runner reads",
                      ChunkTagText(ChunkTag("GEN8")).text, version, kOldestWadVersion);
        return false;
    }
    return true;
}

// One seek serves all three fields because they lie side by side at 60, 64 and 68. Callers must
// have checked for version 8 or later, and check reader.ok() afterwards.
void ReadWindow(GameDataReader& reader) {
    reader.Seek(kWindowWidth);
    g_GameHeader.initialScreenSizeX = reader.S32();
    g_GameHeader.initialScreenSizeY = reader.S32();
    g_GameHeader.initialScreenFlags = reader.U32();
    // Both passes reread the flags from the file, so the windowed option has to be applied here
    // each time or the second pass would bring full screen back.
    if (g_CommandLineOptions.inAWindow) g_GameHeader.initialScreenFlags &= ~kScreenFlagFullScreen;
}

// A file built for another function table would run the wrong functions by its code indices.
void WarnOfAnotherGamesCode(uint64_t recorded) {
    if (recorded == 0) return;  // no fingerprint recorded
    uint64_t linked = VarsTable_FunctionHash();
    if (recorded == linked) return;
    rel_csol->Output(
        "Warning: the game data was built for other game code (function table %016llx, the linked game's "
        "%016llx): its code indices may run the wrong functions\n",
        static_cast<unsigned long long>(recorded), static_cast<unsigned long long>(linked));
}

// The tm fields are printed raw, with months counted from 0 and years from 1900, so 0 seconds
// prints as 1/0/70 0:0:0. A time gmtime_r cannot convert prints nothing.
void PrintTime(const char* label, int64_t seconds) {
    time_t value = static_cast<time_t>(seconds);
    tm parts;
    if (gmtime_r(&value, &parts) == nullptr) return;
    init_csol->Output("%s - %d/%d/%d %d:%d:%d\n", label, parts.tm_mday, parts.tm_mon, parts.tm_year,
                      parts.tm_hour, parts.tm_min, parts.tm_sec);
}
}  // namespace

// The room order starts where the fixed fields of that version end. Version 9 ends with the write
// time, 92 + 8 = 100; version 10 adds the 4-byte display name, giving 104; version 11 adds the
// 8-byte function hash, giving 112. A new fixed field needs a new step here.
uint32_t Header_RoomOrderOffset(int32_t version) {
    if (version <= 7) return 44;
    if (version <= 9) return 100;
    if (version == 10) return 104;
    if (version == 11) return 112;
    if (version == 12) return 120;
    if (version == 13) return 124;
    return 128;
}

bool Header_ReadForResolution(const GameDataChunk& chunk) {
    init_csol->Output("Get Header Information\n");
    GameDataReader reader(g_GameData, chunk);
    g_GameHeader.debugBuild = reader.U8();
    int32_t version;
    if (!ReadVersion(reader, version)) return false;
    g_GameHeader.wadVersion = version;

    reader.Seek(kConfigName);
    const char* config = reader.String();
    reader.Seek(kGameId);
    int32_t gameId = reader.S32();
    reader.Seek(kProjectName);
    const char* project = reader.String();
    // Stays 0 before version 8, which selects the old runtime; in those versions offset 44 holds
    // the room count instead.
    uint32_t generation = 0;
    if (version >= 8) {
        reader.Seek(kGeneration);
        generation = reader.U32();
        ReadWindow(reader);
    }
    const char* displayName = nullptr;
    if (version >= 10) {
        reader.Seek(kDisplayName);
        displayName = reader.String();
    }
    // Headers before version 12 store no classifications, so every bit is set for them.
    uint64_t classifications = ~0ull;
    if (version >= 12) {
        reader.Seek(kClassifications);
        classifications = reader.U64();
    }
    if (version >= 13) {
        reader.Seek(kStoreId);
        g_GameHeader.storeApplicationId = reader.S32();
    }
    if (version >= 14) {
        reader.Seek(kDebuggerPort);
        g_GameHeader.debuggerServerPort = reader.S32();
    }
    // The owned strings are replaced only past this check, so a truncated chunk leaves them as
    // they were. The version, window and port fields are already written by then.
    if (!reader.ok()) return false;

    Replace(g_GameHeader.config, ZVStrDup(config != nullptr ? config : "Default"));
    Replace(g_GameHeader.projectName, CopyOf(project));
    if (displayName != nullptr) Replace(g_GameHeader.displayName, ZVStrDup(displayName));
    g_GameHeader.gameId = gameId;
    g_GameHeader.functionClassifications = classifications;
    // Only ever turns the option on; a clear flag leaves a setting from elsewhere alone.
    if (g_GameHeader.initialScreenFlags & kScreenFlagCommunityContent)
        g_CommandLineOptions.communityContent = true;
    if (version >= 8) {
        g_GameHeader.applicationWidth = g_GameHeader.initialScreenSizeX;
        g_GameHeader.applicationHeight = g_GameHeader.initialScreenSizeY;
    }
    g_GameHeader.version15Layouts = version >= 15;

    init_csol->Output("InitVQLFunctions\n");
    g_RunnerState.newRuntime = generation >= kNewRuntimeGeneration;
    InitVQLFunctions();
    return true;
}

bool Header_Load(const GameDataChunk& chunk) {
    GameDataReader reader(g_GameData, chunk);
    int32_t version;
    if (!ReadVersion(reader, version)) return false;
    // The pointer is kept without a copy, so the chunk's bytes must outlive the header.
    g_GameHeader.payload = chunk.payload;
    g_GameHeader.wadVersion = version;

    reader.Seek(kGameName);
    const char* gameName = reader.String();
    reader.Seek(kMaxInstanceId);
    int32_t maxInstanceId = reader.S32();
    int32_t maxTileId = reader.S32();
    int32_t gameId = reader.S32();
    uint8_t guid[16];
    reader.Bytes(guid, sizeof(guid));
    if (version >= 8) ReadWindow(reader);

    // Versions 6 and 7 keep the room order where later versions keep the window fields, so a
    // short header of theirs ends before the digest: its digest and times then read 0.
    uint32_t crc = 0;
    uint8_t md5[16] = {};
    int64_t writeTime = 0;
    if (version >= 8 || chunk.length >= kWriteTime + 8) {
        reader.Seek(kCrc);
        crc = reader.U32();
        reader.Bytes(md5, sizeof(md5));
        writeTime = static_cast<int64_t>(reader.U64());
    }

    uint64_t functionHash = 0;
    if (version >= 11) {
        reader.Seek(kFunctionHash);
        functionHash = reader.U64();
    }

    reader.Seek(Header_RoomOrderOffset(version));
    uint32_t roomCount = reader.Count(4);
    // Points at the entries just past the count. In version 14 with 3 rooms, the count is at 128,
    // the entries run from 132 to 144, and the game speed follows the 40 reserved bytes at 184.
    const uint8_t* roomOrder = chunk.payload + reader.Position();
    reader.Skip(roomCount * 4);
    float gameSpeed = 0;
    bool hasGameSpeed = version >= 14 && g_RunnerState.newRuntime;
    if (hasGameSpeed) {
        reader.Skip(kReservedAfterRoomOrder);
        gameSpeed = reader.F32();
    }
    if (!reader.ok()) return false;

    // Stored as the reader returned it, not duplicated, which is why Header_Clear does not free
    // it.
    g_GameHeader.gameName = gameName;
    g_GameHeader.gameId = gameId;
    memcpy(g_GameHeader.guid, guid, sizeof(guid));
    Room_Set_maxid(maxInstanceId);
    Room_Set_maxtileid(maxTileId);

    init_csol->Output("crc=%08lx md5=%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x\n",
                      static_cast<unsigned long>(crc), md5[0], md5[1], md5[2], md5[3], md5[4], md5[5], md5[6],
                      md5[7], md5[8], md5[9], md5[10], md5[11], md5[12], md5[13], md5[14], md5[15]);
    int64_t now = static_cast<int64_t>(time(nullptr));
    // The log lines use the write time's low 32 bits as a signed number.
    int64_t written = static_cast<int32_t>(static_cast<uint32_t>(writeTime));
    PrintTime("written", written);
    PrintTime("now    ", now);
    PrintTime("diff   ", now - written);

    memcpy(g_GameHeader.md5, md5, sizeof(md5));
    g_GameHeader.crc = crc;
    // Keeps all 64 bits, unlike the log lines above.
    g_GameHeader.dateTime = writeTime;
    Room_LoadOrder(roomOrder, roomCount);
    // Without a game speed in the header the rooms set the speed.
    g_GameHeader.gameSpeed = hasGameSpeed ? gameSpeed : 0;
    if (hasGameSpeed) g_GameTimer.SetFrameRate(gameSpeed);
    WarnOfAnotherGamesCode(functionHash);
    return true;
}

void Header_Clear() {
    // The owned strings must be freed before the assignment below, which would otherwise overwrite
    // the last pointers to them.
    Replace(g_GameHeader.config, nullptr);
    Replace(g_GameHeader.projectName, nullptr);
    Replace(g_GameHeader.displayName, nullptr);
    g_GameHeader = GameHeader{};
}
