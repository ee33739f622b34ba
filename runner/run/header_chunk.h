// The game-data header chunk "GEN8" (also read as "GEN7" and "GENL" by the header pass). Its
// layout grows with the format version; the room order and the game speed follow the fixed
// fields at an offset that depends on the version.
#pragma once

#include <cstdint>

#include "runner/gamedata/game_data_file.h"
#include "runner/gamedata/game_header.h"

// The oldest format version the runner reads.
constexpr int32_t kOldestWadVersion = 6;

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
