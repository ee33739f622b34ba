/*
 * Encodes object records with their nested event lists. Each level first writes a count and a row
 * of empty offsets, then points each offset at the current end of the chunk just before writing
 * what it names. WriteObjt does this for objects and WriteRecord for event types and events, while
 * WriteEventBody writes the single action. The offsets of one list must stay side by side, so no
 * record may be written before the whole row is reserved.
 */
#include "tools/gamedata_writer/object_chunk.h"

#include <algorithm>

namespace gamedata {

namespace {
constexpr int kPhysicsVersion = 6;
constexpr int kFrictionVersion = 9;
constexpr int32_t kDefaultEventTypeCount = 15;
// An action record: eight fields the runner does not read, then the code index at byte 32.
constexpr uint32_t kActionFieldsBeforeCode = 8;

int32_t Flag(bool value) {
    return value ? 1 : 0;
}

// An explicit count wins even when it is lower than the types in use, and events at or above it
// are then not written. Otherwise the count is 15 or more: a highest type of 17 gives 18 lists,
// and no events give 15.
int32_t EventTypeCount(const ObjectRecord& object) {
    if (object.eventTypeCount) return *object.eventTypeCount;
    int32_t count = kDefaultEventTypeCount;
    for (const ObjectEvent& event : object.events) count = std::max(count, event.type + 1);
    return count;
}

void WriteRecord(GameDataWriter& writer, Blob& chunk, const ObjectRecord& object, int version) {
    chunk.RefTo(object.name ? writer.String(*object.name) : Ref{});
    for (int32_t field : {object.sprite, Flag(object.visible), Flag(object.managed), Flag(object.solid),
                          object.depth, Flag(object.persistent), object.parent, object.mask}) {
        chunk.S32(field);
    }
    if (version >= kPhysicsVersion) {
        chunk.S32(Flag(object.usesPhysics));
        chunk.S32(Flag(object.sensor));
        chunk.S32(object.shape);
        chunk.F32(object.density);
        chunk.F32(object.restitution);
        chunk.S32(object.group);
        chunk.F32(object.linearDamping);
        chunk.F32(object.angularDamping);
        // The point count comes before the friction fields, but the points themselves come after
        // them.
        chunk.S32(static_cast<int32_t>(object.vertices.size()));
        if (version >= kFrictionVersion) {
            chunk.F32(object.friction);
            chunk.S32(Flag(object.awake));
            chunk.S32(Flag(object.kinematic));
        }
        for (const auto& [x, y] : object.vertices) {
            chunk.F32(x);
            chunk.F32(y);
        }
    }
    int32_t typeCount = EventTypeCount(object);
    chunk.S32(typeCount);
    std::vector<uint32_t> typeSlots;
    for (int32_t type = 0; type < typeCount; ++type) typeSlots.push_back(chunk.RefTo(Ref{}));
    // Each type gets a list, if only a count of 0, so its offset is never left empty. Scanning all
    // events for each type keeps their given order within the list.
    for (int32_t type = 0; type < typeCount; ++type) {
        std::vector<const ObjectEvent*> events;
        for (const ObjectEvent& event : object.events) {
            if (event.type == type) events.push_back(&event);
        }
        chunk.SetRef(typeSlots[static_cast<size_t>(type)], chunk.Here());
        chunk.S32(static_cast<int32_t>(events.size()));
        std::vector<uint32_t> eventSlots;
        for (size_t i = 0; i < events.size(); ++i) eventSlots.push_back(chunk.RefTo(Ref{}));
        for (size_t i = 0; i < events.size(); ++i) {
            chunk.SetRef(eventSlots[i], chunk.Here());
            chunk.S32(events[i]->subtype);
            WriteEventBody(chunk, events[i]->codeIndex);
        }
    }
}
}  // namespace

void WriteEventBody(Blob& blob, std::optional<int32_t> codeIndex) {
    // This tests whether an index is present, not its value: code index 0 still gets an action.
    blob.S32(codeIndex ? 1 : 0);  // action count
    uint32_t actionSlot = blob.RefTo(Ref{});
    if (!codeIndex) return;
    // The action record follows its own offset directly.
    blob.SetRef(actionSlot, blob.Here());
    blob.Zeros(4 * kActionFieldsBeforeCode);
    blob.S32(*codeIndex);
}

void WriteObjt(GameDataWriter& writer, const std::vector<ObjectRecord>& objects, int version) {
    Blob& chunk = writer.Chunk("OBJT");
    chunk.U32(static_cast<uint32_t>(objects.size()));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < objects.size(); ++i) slots.push_back(chunk.RefTo(Ref{}));
    for (size_t i = 0; i < objects.size(); ++i) {
        // The slot keeps its empty offset, so later objects keep their indices.
        if (!objects[i].present) continue;
        chunk.Align(4);
        // Taken after the alignment, so that the offset names the record and not any padding
        // before it.
        chunk.SetRef(slots[i], chunk.Here());
        WriteRecord(writer, chunk, objects[i], version);
    }
}

}  // namespace gamedata
