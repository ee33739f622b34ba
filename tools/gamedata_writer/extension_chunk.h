// Encoder of "EXTN", the extension packages: a counted list of package records (folder, name,
// class name, file list, option list), each file with its init and final functions and its
// functions' records, each option with its value and kind. An absent package is written as offset 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct ExtensionFunctionRecord {
    std::string name;
    int32_t id = 0;
    int32_t kind = 12;       // 12: the C calling convention
    int32_t returnType = 2;  // 1 text, 2 number
    std::string externalName;
    std::vector<int32_t> argumentTypes;  // 1 text, 2 number
};

struct ExtensionFileRecord {
    std::string fileName;
    std::string finalFunction;  // empty: none
    std::string initFunction;
    int32_t kind = 1;
    std::vector<ExtensionFunctionRecord> functions;
};

struct ExtensionOptionRecord {
    std::string name;
    std::string value;
    int32_t kind = 2;  // 0 boolean, 1 number, 2 text
};

struct ExtensionPackageRecord {
    std::string folder;
    std::string name;
    std::string className;
    std::vector<ExtensionFileRecord> files;
    std::vector<ExtensionOptionRecord> options;
};

void WriteExtn(GameDataWriter& writer, const std::vector<std::optional<ExtensionPackageRecord>>& packages);

// An "EXTN" payload that lies: its count announces `count` packages while it holds the offsets of
// none. It names nothing else in the file, so it reads the same wherever it is placed.
std::vector<uint8_t> LyingExtnPayload(uint32_t count);

// Appends a chunk (tag, length, payload padded to 4 bytes) to a finished file and corrects the
// file's outer length.
void AppendChunk(std::vector<uint8_t>& file, std::string_view tag, const std::vector<uint8_t>& payload);

}  // namespace gamedata
