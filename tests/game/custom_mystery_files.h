// Test support for custom mysteries: files of the mystery folder under the save area, a small
// opaque picture to name in them, and the count of live sprites.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runner/sprite/sprite_table.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace custom_mystery_files {

inline void WriteMysteryBytes(const std::string& saveFolder, const std::string& name,
                              const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(saveFolder) / "mystery");
    std::ofstream(std::filesystem::path(saveFolder) / "mystery" / name, std::ios::binary) << bytes;
}

// An opaque 8 x 8 PNG picture of one grey.
inline std::string GreyPng(uint8_t grey) {
    std::vector<uint8_t> rgba(8 * 8 * 4, grey);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    std::vector<uint8_t> png = gamedata::EncodePng(rgba.data(), 8, 8);
    return std::string(png.begin(), png.end());
}

inline int32_t LiveSprites() {
    int32_t live = 0;
    for (int32_t i = 0; i < g_SpriteTable.length; ++i) live += g_SpriteTable.items[i] != nullptr ? 1 : 0;
    return live;
}

}  // namespace custom_mystery_files
