// Writes the seed corpus of vector_sprite_fuzz: blocks of every layout version with solid,
// gradient and bitmap fills, lines, fringes, masks and several frames, made with the game-data
// writer's vector block encoder.
#include <fstream>
#include <string>
#include <vector>

#include "tools/gamedata_writer/vector_sprite_block.h"

namespace {

// The folder must already exist, as opening a stream creates no directories. Binary mode keeps the
// encoded bytes unchanged on every platform.
void Save(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Builds on the square block, which must supply an item with a group and sub-shape, and a frame
// with an object. The content is the same for each version; only the version field differs.
gamedata::VectorBlock Rich(int32_t version) {
    gamedata::VectorBlock block = gamedata::SquareVectorBlock(12, 0xFF2040FF);
    block.version = version;
    gamedata::VectorItem& shape = block.items[0];
    gamedata::VectorSubShape& sub = shape.groups[0].subShapes[0];
    // The edges, like the line triangles below, hold indices into the shape's vertices, so
    // lineTris {0, 1, 2} uses all three line vertices.
    sub.fillAAEdges = {{0, 1}, {1, 2}};
    sub.fillAAVectors = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    sub.lineStyle = 0;
    sub.lineVerts = {{0, 0}, {240, 0}, {240, 10}};
    sub.lineTris = {{0, 1, 2}};
    sub.lineAAEdges = {{0, 1}};
    sub.lineAAVectors = {{0, -1}, {0, -1}, {0, 1}};
    shape.groups[0].lineColours = {0xFF000000};
    gamedata::VectorFillStyle gradient;
    gradient.type = 2;
    gradient.gradientKind = 1;
    gradient.records = {{0, 0xFF0000FF}, {128, 0xFF00FF00}, {255, 0x80FF0000}};
    shape.groups[0].fills.push_back(gradient);
    gamedata::VectorItem bitmap;
    bitmap.type = 2;
    // The bitmap fill below names this id, 9, in bitmapId, so the two must change together.
    bitmap.id = 9;
    bitmap.format = 5;
    bitmap.width = 2;
    bitmap.height = 2;
    bitmap.blocks[0] = {0, 1, 0, 0, 1, 0, 0, 0};
    bitmap.blocks[2] = {0xFF, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF};
    gamedata::VectorFillStyle fill;
    fill.type = 3;
    fill.bitmapId = 9;
    fill.bitmapFillKind = 1;
    shape.groups[0].fills.push_back(fill);
    block.items.insert(block.items.begin(), bitmap);  // the shape moves: its reference is not used again
    // The bitmap now sits at index 0 and the shape at 1. Setting the index before the frame is
    // copied gives all three placed objects the shape.
    block.frames[0].objects[0].dictionaryIndex = 1;
    block.frames.push_back(block.frames[0]);
    block.frames[1].objects.push_back(block.frames[0].objects[0]);
    // Frame 1 holds its own copies, so only its first object gets the clip depth; its second
    // object and frame 0 keep theirs.
    block.frames[1].objects[0].clipDepth = 4;
    block.maskWidth = 12;
    block.maskHeight = 2;
    // One row of twelve ones and one of twelve zeros, matching maskWidth and maskHeight; both
    // masks are alike.
    std::vector<std::vector<uint8_t>> rows = {std::vector<uint8_t>(12, 1), std::vector<uint8_t>(12, 0)};
    block.masks = {gamedata::EncodeVectorMask(rows), gamedata::EncodeVectorMask(rows)};
    return block;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::string folder = argv[1];
    Save(folder, "square_v4", [] {
        gamedata::VectorBlock b = gamedata::SquareVectorBlock(4, 0xFFFFFFFF);
        b.version = 4;
        return gamedata::EncodeVectorBlock(b);
    }());
    for (int32_t version : {4, 5, 6, 7, 8})
        Save(folder, "rich_v" + std::to_string(version), gamedata::EncodeVectorBlock(Rich(version)));
    gamedata::VectorBlock tables = Rich(6);
    tables.jpegTables = {0xFF, 0xD8, 0xFF, 0xDB, 0, 4, 1, 2};
    // Rich put the bitmap first, so items[0] is the bitmap and not the shape.
    tables.items[0].format = 0;
    tables.items[0].blocks = {std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xD9}, {}, {}};
    Save(folder, "jpeg_tables", gamedata::EncodeVectorBlock(tables));
    return 0;
}
