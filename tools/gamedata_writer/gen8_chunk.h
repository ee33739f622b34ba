// Encoder of the header chunk "GEN8". The layout follows the format version: the fields of
// later versions are written only for them, and the room order (and, for version 14 and later
// under the new runtime, five reserved words and the game speed) follows the last fixed field.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct Gen8Header {
    uint8_t debug = 1;     // 0 runs the game in debug mode
    uint8_t version = 14;  // format version, 6 or more
    std::string name = "game";
    std::string config;  // empty: no configuration name (offset 0)
    int32_t maxInstanceId = 100000;
    int32_t maxTileId = 10000000;
    int32_t gameId = 0;
    std::array<uint8_t, 16> guid{};
    std::string projectName = "project";
    uint32_t generation = 2;  // 2 or more: the new runtime (version 8 and later)
    int32_t windowWidth = 640;
    int32_t windowHeight = 480;
    uint32_t windowFlags = 0;
    uint32_t crc = 0;
    std::array<uint8_t, 16> md5{};
    uint64_t writeTime = 0;                // seconds since 1970
    std::string displayName;               // version 10 and later; empty: offset 0
    uint64_t reserved = 0;                 // version 11 and later
    uint64_t functionClassifications = 0;  // version 12 and later
    int32_t storeId = 0;                   // version 13 and later
    int32_t debuggerPort = 6502;           // version 14 and later
    std::vector<int32_t> roomOrder;
    float gameSpeed = 60;  // version 14 and later with the new runtime
};

// Writes the header under the tag ("GEN8", or "GEN7"/"GENL", which only the header pass reads).
void WriteGen8(GameDataWriter& writer, const Gen8Header& header, std::string_view tag = "GEN8");

}  // namespace gamedata
