/*
 * Builds object chunks whose offsets repeat, and parent chains, from a few numbers.
 * WriteAliasedObjt works out where each shared record will start before writing it, so the field
 * order and the offset arithmetic must change together. WriteOffsetList takes places the caller
 * already has, and ParentChain only fills in records, in the form that WriteObjt encodes.
 */
#include "tools/gamedata_writer/hostile_chunks.h"

#include <string>

namespace gamedata {

namespace {
constexpr int kPhysicsVersion = 6;
constexpr int kFrictionVersion = 9;
// The object record's fields before the physics block: name, sprite, visible, managed, solid,
// depth, persistent, parent, mask.
constexpr int32_t kFieldsAfterName[] = {-1, 1, 0, 0, 0, 0, -1, -1};
// An action record: eight fields the runner does not read, then the code index at byte 32.
constexpr uint32_t kActionFieldsBeforeCode = 8;
}  // namespace

void WriteAliasedObjt(GameDataWriter& writer, const AliasedObjects& shape, int version) {
    Blob& chunk = writer.Chunk("OBJT");
    chunk.U32(shape.objects);
    // The shared record starts right after the count and the offsets: with 3 objects, at 4 + 4 * 3
    // = 16.
    Ref record = chunk.At(4 + 4 * shape.objects);
    for (uint32_t i = 0; i < shape.objects; ++i) chunk.RefTo(record);

    chunk.RefTo(writer.String("alias"));
    for (int32_t field : kFieldsAfterName) chunk.S32(field);
    if (version >= kPhysicsVersion) {
        // Eight zero words stand where WriteObjt puts the physics fields before the point count,
        // so that the count keeps its place.
        for (int i = 0; i < 8; ++i) chunk.U32(0);
        chunk.U32(shape.vertices);
        if (version >= kFrictionVersion) {
            for (int i = 0; i < 3; ++i) chunk.U32(0);
        }
        for (uint32_t i = 0; i < 2 * shape.vertices; ++i) chunk.F32(1.0f);
    }
    chunk.U32(shape.eventTypes);
    // Size() already includes the type count, so only the offsets about to be written are added.
    Ref list = chunk.At(chunk.Size() + 4 * shape.eventTypes);
    for (uint32_t i = 0; i < shape.eventTypes; ++i) chunk.RefTo(list);

    chunk.U32(shape.events);
    Ref event = chunk.At(chunk.Size() + 4 * shape.events);
    for (uint32_t i = 0; i < shape.events; ++i) chunk.RefTo(event);

    chunk.S32(0);  // subtype
    chunk.S32(1);  // action count
    chunk.RefTo(chunk.At(chunk.Size() + 4));
    chunk.Zeros(4 * kActionFieldsBeforeCode);
    chunk.S32(0);  // code index
}

void WriteOffsetList(GameDataWriter& writer, std::string_view tag, const std::vector<Ref>& places) {
    Blob& chunk = writer.Chunk(tag);
    chunk.U32(static_cast<uint32_t>(places.size()));
    for (Ref place : places) chunk.RefTo(place);
}

std::vector<ObjectRecord> ParentChain(uint32_t depth, const std::vector<ObjectEvent>& events,
                                      int32_t eventTypes) {
    std::vector<ObjectRecord> chain(depth);
    for (uint32_t i = 0; i < depth; ++i) {
        chain[i].name = "link" + std::to_string(i);
        // Object 0 gets -1 and so has no parent; object 3 gets 2.
        chain[i].parent = static_cast<int32_t>(i) - 1;
        chain[i].events = events;
        chain[i].eventTypeCount = eventTypes;
    }
    return chain;
}

}  // namespace gamedata
