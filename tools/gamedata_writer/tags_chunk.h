// Encoder of "TAGS", the asset tags: a version, the tag texts, and per tagged asset its id
// (kind << 24 | index) and the offsets of its tags' texts (the same pooled texts).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct TaggedAsset {
    int32_t kind = 0;
    int32_t index = 0;
    std::vector<std::string> tags;  // an empty text is written as offset 0 (no tag)
};

constexpr int32_t AssetId(int32_t kind, int32_t index) {
    return static_cast<int32_t>((static_cast<uint32_t>(kind) << 24) |
                                (static_cast<uint32_t>(index) & 0xFFFFFFu));
}

void WriteTags(GameDataWriter& writer, const std::vector<std::string>& tags,
               const std::vector<TaggedAsset>& assets, int32_t version = 1);

}  // namespace gamedata
