// Encoder of the room chunk "ROOM": a count, one record offset per room index (0 for an empty
// slot), and the room records: name, caption, size, speed, persistence, colours, creation code,
// flags (views, clearing, and whether layer and sequence offsets follow), the background, view,
// instance and tile lists, physics settings, then the layer list with each layer's record and
// its type data (background, instance ids, assets, tilemap).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct RoomInstance {
    int32_t x = 0, y = 0;
    int32_t object = 0;
    int32_t id = 100001;
    int32_t creationCode = -1;
    float xscale = 1.0f, yscale = 1.0f, imageSpeed = 1.0f;
    int32_t imageIndex = 0;
    uint32_t colour = 0xFFFFFFFF;
    float angle = 0.0f;
    int32_t preCreateCode = -1;
};

struct RoomView {
    bool visible = true;
    int32_t x = 0, y = 0, width = 640, height = 480;
    int32_t portX = 0, portY = 0, portWidth = 640, portHeight = 480;
    int32_t hborder = 32, vborder = 32, hspeed = -1, vspeed = -1, object = -1;
};

struct RoomEffectParam {
    int32_t kind = 0;  // 0 float, 1 colour, 2 text
    std::string name;
    std::optional<std::string> value;  // empty: value offset 0
};

// A sequence element of an asset layer.
struct RoomSequenceElement {
    std::string name = "sequence";
    int32_t sequence = 0;
    int32_t x = 0, y = 0;
    float xscale = 1.0f, yscale = 1.0f;
    uint32_t colour = 0xFFFFFFFF;  // blend in the low 24 bits, alpha in the top byte
    float speedScale = 1.0f;
    int32_t speedType = 0;
    float headPosition = 0.0f;
    float angle = 0.0f;
};

struct RoomLayer {
    std::optional<std::string> name;
    int32_t id = 0;
    int32_t type = 2;  // 1 background, 2 instances, 3 assets, 4 tilemap, 6 effect
    int32_t depth = 0;
    float xoffset = 0, yoffset = 0, hspeed = 0, vspeed = 0;
    bool visible = true;
    bool effectEnabled = true;
    std::optional<std::string> effectType;
    std::vector<RoomEffectParam> effectParams;
    std::vector<int32_t> instances;  // type 2
    int32_t backgroundSprite = 0;    // type 1
    // Type 3: numbers of tile, sprite and sequence records (named by their index); or, when
    // given, the sequence elements themselves.
    int32_t tiles = 0, sprites = 0, sequences = 0;
    std::vector<RoomSequenceElement> sequenceElements;
    // Type 4.
    int32_t tileset = 0, tilemapWidth = 0, tilemapHeight = 0;
    // The cells' tile words in row order; cells beyond the list hold their own number.
    std::vector<uint32_t> tilemapCells;
};

struct RoomRecord {
    bool present = true;
    std::string name = "room";
    std::string caption;
    int32_t width = 640, height = 480, speed = 30;
    bool persistent = false;
    uint32_t colour = 0;
    bool showColour = true;
    int32_t creationCode = -1;
    uint32_t flags = 0x30000;  // layers and sequences present; bit 0 views, 1 clear views, 2 keep display
    std::vector<RoomView> views;
    std::vector<RoomInstance> instances;
    int32_t tiles = 0;  // old-style tile records
    bool physics = false;
    float gravityX = 0, gravityY = 10, pixelsToMetres = 0.1f;
    std::vector<RoomLayer> layers;
    // The sequence list (its ids) the room's "Sequence" layer is built from; empty: offset 0.
    std::vector<int32_t> sequences;
};

void WriteRoom(GameDataWriter& writer, const std::vector<RoomRecord>& rooms);

}  // namespace gamedata
