// Encoders of the texture chunks: "TPAG", a counted list of offsets of 22-byte texture-page
// items (eleven signed 16-bit fields, the last naming the texture by its index in "TXTR"), and
// "TXTR", a counted list of offsets of 28-byte texture records followed by their image data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct TexturePageItem {
    int16_t sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    int16_t targetX = 0, targetY = 0, targetWidth = 0, targetHeight = 0;
    int16_t untrimmedWidth = 0, untrimmedHeight = 0;
    int16_t texture = 0;  // index of the texture record in "TXTR"
};

struct TextureRecord {
    uint32_t flags = 0;  // bit 0: may be scaled down
    int32_t mipLevels = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t groupValue = 0;
    bool external = false;      // the image is loaded from elsewhere (data offset 0)
    std::vector<uint8_t> data;  // the image file
};

// One embedded image of "EMBI": a name and the texture-page item it shows.
struct EmbeddedImageRecord {
    std::string name;
    Ref item;
};

// Returns the place of each item, for the chunks that refer to them.
std::vector<Ref> WriteTpag(GameDataWriter& writer, const std::vector<TexturePageItem>& items);
void WriteTxtr(GameDataWriter& writer, const std::vector<TextureRecord>& records);
// "EMBI": a version (1 is the one the runner reads), a count, then pairs of offsets of a name
// and a texture-page item.
void WriteEmbi(GameDataWriter& writer, const std::vector<EmbeddedImageRecord>& images, uint32_t version = 1);

}  // namespace gamedata
