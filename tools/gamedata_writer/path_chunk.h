// Encoder of the path chunk "PATH": a count, one record offset per path index (0 for an empty
// slot), and the records: name, kind, closed, precision, point count and the points (x, y and
// speed as floats).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct PathPoint {
    float x, y, speed;
};

struct PathRecord {
    bool present = true;  // false: offset 0, an empty slot
    std::string name = "path";
    int32_t kind = 0;  // 0 straight, 1 smooth
    bool closed = false;
    int32_t precision = 4;
    std::vector<PathPoint> points;
    // A point count to write instead of the number of points (for damaged records).
    std::optional<int32_t> declaredCount;
};

void WritePath(GameDataWriter& writer, const std::vector<PathRecord>& paths);

}  // namespace gamedata
