/*
 * Encodes rooms as nested lists of records within one chunk. WriteRoom reserves an offset per
 * room, WriteRecord writes a room's fixed fields and then its lists, and WriteLayer adds the part
 * that depends on the layer's type. Offsets are written empty and set once the position of their
 * target is known, so each SetRef must come directly before the data it names. Some records are
 * copied from the caller's lists, while others are generated from a bare count, with their index
 * among the fields.
 */
#include "tools/gamedata_writer/room_chunk.h"

namespace gamedata {

namespace {

// A counted list of references whose records the caller writes next: the slots to point.
std::vector<uint32_t> ListSlots(Blob& chunk, size_t count) {
    // The count and the offsets form one unbroken block, so the caller must write no record until
    // this returns. A count of 0 writes the count alone and gives no slots.
    chunk.S32(static_cast<int32_t>(count));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < count; ++i) slots.push_back(chunk.RefTo(Ref{}));
    return slots;
}

// Writes the fields common to all layers, the effect parameters, and then a tail chosen by `type`.
// Types other than 1 to 4 end after the parameters.
void WriteLayer(GameDataWriter& writer, Blob& chunk, const RoomLayer& layer) {
    chunk.RefTo(layer.name ? writer.String(*layer.name) : Ref{});
    chunk.S32(layer.id);
    chunk.S32(layer.type);
    chunk.S32(layer.depth);
    chunk.F32(layer.xoffset);
    chunk.F32(layer.yoffset);
    chunk.F32(layer.hspeed);
    chunk.F32(layer.vspeed);
    chunk.S32(layer.visible ? 1 : 0);
    chunk.S32(layer.effectEnabled ? 1 : 0);
    chunk.RefTo(layer.effectType ? writer.String(*layer.effectType) : Ref{});
    chunk.S32(static_cast<int32_t>(layer.effectParams.size()));
    for (const RoomEffectParam& param : layer.effectParams) {
        chunk.S32(param.kind);
        chunk.RefTo(writer.String(param.name));
        // A parameter without a value gets an empty offset, which is distinct from a value that is
        // an empty text.
        chunk.RefTo(param.value ? writer.String(*param.value) : Ref{});
    }
    switch (layer.type) {
        case 1:
            // Only the third word comes from the layer; the rest of this tail is fixed.
            for (int32_t word : {1, 0, layer.backgroundSprite, 0, 0, 0}) chunk.S32(word);
            chunk.U32(0xFF00FF00u);
            chunk.F32(0.0f);
            chunk.F32(1.0f);
            chunk.S32(0);
            break;
        case 2:
            chunk.S32(static_cast<int32_t>(layer.instances.size()));
            for (int32_t id : layer.instances) chunk.S32(id);
            break;
        case 3: {
            uint32_t lists[3];
            // The three offsets stand together ahead of the lists, in the order tiles, sprites,
            // sequences.
            for (uint32_t& slot : lists) slot = chunk.RefTo(Ref{});
            // Given sequence elements take the place of the `sequences` number: 2 elements with
            // `sequences` at 5 write 2 records.
            const int32_t counts[3] = {layer.tiles, layer.sprites,
                                       layer.sequenceElements.empty()
                                           ? layer.sequences
                                           : static_cast<int32_t>(layer.sequenceElements.size())};
            for (int list = 0; list < 3; ++list) {
                // An empty list is not written at all, and its offset stays empty.
                if (counts[list] == 0) continue;
                chunk.SetRef(lists[list], chunk.Here());
                std::vector<uint32_t> slots = ListSlots(chunk, static_cast<size_t>(counts[list]));
                for (size_t i = 0; i < slots.size(); ++i) {
                    chunk.SetRef(slots[i], chunk.Here());
                    if (list == 0) {
                        // A tile: x holds its index so tests can tell them apart.
                        for (int32_t word : {static_cast<int32_t>(i), 0, 0, 0, 0, 8, 8, 0, 0})
                            chunk.S32(word);
                        chunk.F32(1.0f);
                        chunk.F32(1.0f);
                        chunk.U32(0xFFFFFFFFu);
                    } else if (list == 2 && !layer.sequenceElements.empty()) {
                        // The index is in range because the count of this list was taken from the
                        // same vector.
                        const RoomSequenceElement& e = layer.sequenceElements[i];
                        chunk.RefTo(writer.String(e.name));
                        for (int32_t word : {e.sequence, e.x, e.y}) chunk.S32(word);
                        chunk.F32(e.xscale);
                        chunk.F32(e.yscale);
                        chunk.U32(e.colour);
                        chunk.F32(e.speedScale);
                        chunk.S32(e.speedType);
                        chunk.F32(e.headPosition);
                        chunk.F32(e.angle);
                    } else {
                        // Generated sprites and sequences share the field order of the given
                        // elements above. Record 2 is named "sprite2" or "sequence2" and has 2 as
                        // its x, the second of the three words.
                        chunk.RefTo(writer.String((list == 1 ? "sprite" : "sequence") + std::to_string(i)));
                        for (int32_t word : {0, static_cast<int32_t>(i), 0}) chunk.S32(word);
                        chunk.F32(1.0f);
                        chunk.F32(1.0f);
                        chunk.U32(0xFFFFFFFFu);
                        chunk.F32(1.0f);
                        chunk.S32(0);
                        chunk.F32(0.0f);
                        chunk.F32(0.0f);
                    }
                }
            }
            break;
        }
        case 4:
            chunk.S32(layer.tileset);
            chunk.S32(layer.tilemapWidth);
            chunk.S32(layer.tilemapHeight);
            // The grid is always written in full. A 3 by 2 map given the cells 7 and 7 becomes 7,
            // 7, 2, 3, 4, 5, as missing cells take their own index; cells beyond the grid are left
            // out.
            for (int32_t i = 0; i < layer.tilemapWidth * layer.tilemapHeight; ++i) {
                auto cell = static_cast<size_t>(i);
                chunk.U32(cell < layer.tilemapCells.size() ? layer.tilemapCells[cell]
                                                           : static_cast<uint32_t>(i));
            }
            break;
        default:
            break;
    }
}

// Writes the fixed part with six empty offsets, then the lists they name, one after another. The
// offsets stand in two groups, with the physics fields between them, so the order of the fixed
// part must not follow the order of the lists.
void WriteRecord(GameDataWriter& writer, Blob& chunk, const RoomRecord& room) {
    chunk.RefTo(writer.String(room.name));
    chunk.RefTo(writer.String(room.caption));
    for (int32_t word : {room.width, room.height, room.speed, room.persistent ? 1 : 0}) chunk.S32(word);
    chunk.U32(room.colour);
    chunk.S32(room.showColour ? 1 : 0);
    chunk.S32(room.creationCode);
    chunk.U32(room.flags);
    uint32_t backgrounds = chunk.RefTo(Ref{});
    uint32_t views = chunk.RefTo(Ref{});
    uint32_t instances = chunk.RefTo(Ref{});
    uint32_t tiles = chunk.RefTo(Ref{});
    chunk.S32(room.physics ? 1 : 0);
    chunk.Zeros(16);
    chunk.F32(room.gravityX);
    chunk.F32(room.gravityY);
    chunk.F32(room.pixelsToMetres);
    uint32_t layers = chunk.RefTo(Ref{});
    uint32_t sequences = chunk.RefTo(Ref{});

    chunk.SetRef(backgrounds, chunk.Here());
    // The background list is present but has no entries, so its offset is set and leads to a count
    // of 0.
    chunk.S32(0);
    chunk.SetRef(views, chunk.Here());
    // `slots` is reused for each later list, which works because all offsets of one list are set
    // before the next begins.
    std::vector<uint32_t> slots = ListSlots(chunk, room.views.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        chunk.SetRef(slots[i], chunk.Here());
        const RoomView& v = room.views[i];
        for (int32_t word : {v.visible ? 1 : 0, v.x, v.y, v.width, v.height, v.portX, v.portY, v.portWidth,
                             v.portHeight, v.hborder, v.vborder, v.hspeed, v.vspeed, v.object}) {
            chunk.S32(word);
        }
    }
    chunk.SetRef(instances, chunk.Here());
    slots = ListSlots(chunk, room.instances.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        chunk.SetRef(slots[i], chunk.Here());
        const RoomInstance& r = room.instances[i];
        for (int32_t word : {r.x, r.y, r.object, r.id, r.creationCode}) chunk.S32(word);
        // The scales and the image speed are floats, but the image index after them is an integer;
        // the types must keep this order.
        chunk.F32(r.xscale);
        chunk.F32(r.yscale);
        chunk.F32(r.imageSpeed);
        chunk.S32(r.imageIndex);
        chunk.U32(r.colour);
        chunk.F32(r.angle);
        chunk.S32(r.preCreateCode);
    }
    chunk.SetRef(tiles, chunk.Here());
    // The room gives only a number of tiles. Tile 3 gets 3 as its first word and 10000003 as its
    // ninth, so each can be told from the others.
    slots = ListSlots(chunk, static_cast<size_t>(room.tiles));
    for (size_t i = 0; i < slots.size(); ++i) {
        chunk.SetRef(slots[i], chunk.Here());
        for (int32_t word :
             {static_cast<int32_t>(i), 0, 0, 0, 0, 16, 16, 0, 10000000 + static_cast<int32_t>(i)}) {
            chunk.S32(word);
        }
        chunk.F32(1.0f);
        chunk.F32(1.0f);
        chunk.U32(0xFFFFFFFFu);
    }
    chunk.SetRef(layers, chunk.Here());
    // A room without layers still gets a list with a count of 0, unlike its sequences below.
    slots = ListSlots(chunk, room.layers.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        chunk.SetRef(slots[i], chunk.Here());
        WriteLayer(writer, chunk, room.layers[i]);
    }
    // The offset stays empty when there are no sequences. Because of this early return, anything
    // added after the sequences would be missing from such rooms.
    if (room.sequences.empty()) return;
    chunk.SetRef(sequences, chunk.Here());
    chunk.S32(static_cast<int32_t>(room.sequences.size()));
    // These ids stand directly in the list, with no offsets or records of their own.
    for (int32_t id : room.sequences) chunk.S32(id);
}

}  // namespace

void WriteRoom(GameDataWriter& writer, const std::vector<RoomRecord>& rooms) {
    Blob& chunk = writer.Chunk("ROOM");
    std::vector<uint32_t> slots = ListSlots(chunk, rooms.size());
    for (size_t i = 0; i < rooms.size(); ++i) {
        // A room that is not present keeps its place in the offset list with an empty offset, so
        // the indices of later rooms do not move.
        if (!rooms[i].present) continue;
        chunk.SetRef(slots[i], chunk.Here());
        WriteRecord(writer, chunk, rooms[i]);
    }
}

}  // namespace gamedata
