/*
 * Generates a whole game file from a handful of counts, with content computed from indices so that
 * equal sizes give equal input to the encoders. Objects refer to sprites and code entries by
 * index, and page items refer to textures, so modulo arithmetic keeps each index inside its table.
 * The header's version also goes to the object and code encoders, which keeps their layouts in
 * step.
 */
#include "tools/gamedata_writer/synthetic_game.h"

#include <string>

#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/list_chunks.h"
#include "tools/gamedata_writer/object_chunk.h"
#include "tools/gamedata_writer/synthetic_code.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace gamedata {

void WriteSyntheticGame(GameDataWriter& writer, const SyntheticGameSize& size) {
    Gen8Header header;
    header.name = "synthetic";
    header.windowWidth = 668;
    header.windowHeight = 356;
    header.gameSpeed = 30;
    header.version = 15;  // the newer layouts of the bytecode chunks
    for (int room = 0; room < size.rooms; ++room) header.roomOrder.push_back(room);
    WriteGen8(writer, header);

    std::vector<std::string> names;
    for (int i = 0; i < size.objects; ++i) names.push_back("object_" + std::to_string(i));
    for (int i = 0; i < size.functions; ++i) names.push_back("vql_Script_function_" + std::to_string(i));
    for (int i = 0; i < size.variables; ++i) names.push_back("variable_" + std::to_string(i));
    for (int i = 0; i < size.sprites; ++i) names.push_back("sprite_" + std::to_string(i));
    WriteStrg(writer, names);

    // Families of ten objects: the first is the parent of the other nine.
    std::vector<ObjectRecord> objects(static_cast<size_t>(size.objects));
    for (int i = 0; i < size.objects; ++i) {
        ObjectRecord& object = objects[static_cast<size_t>(i)];
        object.name = "object_" + std::to_string(i);
        // Object 17 gets parent 10, while objects 0, 10, 20 and so on get -1.
        object.parent = i % 10 == 0 ? -1 : i - i % 10;
        object.sprite = size.sprites > 0 ? i % size.sprites : -1;
        int code = size.functions > 0 ? i % size.functions : 0;
        object.events.push_back({0, 0, code});
        if (i % 3 == 0) object.events.push_back({3, 0, code});
        // The middle value is the object ten places on, wrapping at the end: with 900 objects,
        // object 890 names object 0.
        if (i % 10 == 0) object.events.push_back({4, (i + 10) % size.objects, code});
    }
    WriteObjt(writer, objects, header.version);

    std::vector<TexturePageItem> items;
    for (int sprite = 0; sprite < size.sprites; ++sprite) {
        for (int frame = 0; frame < size.framesPerSprite; ++frame) {
            TexturePageItem item;
            item.sourceWidth = item.targetWidth = item.untrimmedWidth = 32;
            item.sourceHeight = item.targetHeight = item.untrimmedHeight = 32;
            // Wrapping after 32 frames keeps the right edge within 992 + 32 = 1024, the texture
            // width set below.
            item.sourceX = static_cast<int16_t>(32 * (frame % 32));
            // Items are dealt to the textures in turn: sprite 11, frame 0 at three frames each is
            // item 33 and lands on texture 1 of 32. The modulo needs at least one texture whenever
            // there are frames.
            item.texture = static_cast<int16_t>((sprite * size.framesPerSprite + frame) % size.textures);
            items.push_back(item);
        }
    }
    WriteTpag(writer, items);

    std::vector<TextureRecord> textures(size.textures);
    for (int i = 0; i < size.textures; ++i) {
        textures[i].width = textures[i].height = 1024;
        textures[i].groupValue = i % 4;
        // The bytes are filler, not a decodable image. The index is cut to 8 bits, so texture 256
        // would repeat the bytes of texture 0.
        textures[i].data.assign(size.textureBytes, static_cast<uint8_t>(i));
    }
    WriteTxtr(writer, textures);
    WriteFeat(writer, {"synthetic"});
    WriteSyntheticCode(writer, size, header.version);
}

std::vector<uint8_t> MakeSyntheticGame(const SyntheticGameSize& size) {
    GameDataWriter writer;
    WriteSyntheticGame(writer, size);
    return writer.Finish();
}

}  // namespace gamedata
