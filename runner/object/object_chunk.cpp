// The object chunk "OBJT": a count of object indices, an offset per index (0: no object there)
// and the object records with their event lists. Every offset, count and text is checked
// against the chunk (records and lists) or the file (names, action records).
#include <cstring>
#include <vector>

#include "runner/gamedata/game_data_file.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/object_definition.h"
#include "runner/platform/memory_manager.h"

namespace {
// Format versions that add fields to the object record.
constexpr int32_t kPhysicsVersion = 6;
constexpr int32_t kFrictionVersion = 9;
// Physics defaults of the versions that do not store them.
constexpr float kDefaultFriction = 0.2f;

// Moves the chunk reader to a file offset inside the chunk; a place outside it fails the load.
bool SeekToFileOffset(GameDataReader& reader, uint32_t offset, int32_t objectIndex, const char* what) {
    if (!reader.ok()) return false;
    uint32_t start = reader.FileOffset() - reader.Position();
    if (offset < start || offset - start >= reader.Length()) {
        GameData_Fail("OBJT: the %s of object %d at offset %u lies outside the chunk", what, objectIndex,
                      offset);
        return false;
    }
    reader.Seek(offset - start);
    return reader.ok();
}

// `count` 32-bit offsets at the cursor.
std::vector<uint32_t> ReadOffsets(GameDataReader& reader, uint32_t count) {
    std::vector<uint32_t> offsets(count);
    for (uint32_t& offset : offsets) offset = reader.U32();
    return offsets;
}

// A counted list of 32-bit offsets at the cursor, read in place (the reader moves between the
// list and the records it names) so that an object's many short lists need no copies.
class OffsetList {
public:
    explicit OffsetList(GameDataReader& reader) : m_count(reader.Count(4)), m_position(reader.Position()) {}

    uint32_t Count() const { return m_count; }
    // The count has been checked against the reader's range: every offset lies inside it.
    uint32_t At(GameDataReader& reader, uint32_t i) const {
        reader.Seek(m_position + 4 * i);
        return reader.U32();
    }

private:
    uint32_t m_count;
    uint32_t m_position;
};

// Offsets may lead the reader over the same records and lists again and again (every object
// naming one record, every event type one list, every event one record), which would make
// objects x lists x events events from a few kilobytes. Reading the chunk's records may take
// twice its size (a list shared by several event types is read once for each), no more; `more`
// is what the reader is about to read or copy.
constexpr uint64_t kReadsPerChunkByte = 2;

bool WithinReadLimit(const GameDataReader& reader, uint64_t more = 0) {
    if (!reader.ok()) return false;
    uint64_t limit = kReadsPerChunkByte * reader.Length();
    if (reader.Taken() + more <= limit) return true;
    GameData_Fail(
        "OBJT: its offsets name the same records and lists again and again: reading them takes more than "
        "%llu bytes from its %u",
        static_cast<unsigned long long>(limit), reader.Length());
    return false;
}
}  // namespace

bool CObjectKF::LoadFromChunk(GameDataReader& record) {
    Clear();
    SetName(record.String());
    m_nSpriteIndex = record.S32();
    bool visible = record.S32() != 0;
    bool managed = record.S32() != 0;
    bool solid = record.S32() != 0;
    m_nDepth = record.S32();
    bool persistent = record.S32() != 0;
    m_nParentIndex = record.S32();
    m_nMaskIndex = record.S32();
    m_Flags = (m_Flags &
               ~(OBJECT_FLAG_SOLID | OBJECT_FLAG_VISIBLE | OBJECT_FLAG_PERSISTENT | OBJECT_FLAG_MANAGED)) |
              (solid ? OBJECT_FLAG_SOLID : 0u) | (visible ? OBJECT_FLAG_VISIBLE : 0u) |
              (persistent ? OBJECT_FLAG_PERSISTENT : 0u) | (managed ? OBJECT_FLAG_MANAGED : 0u);
    if (managed) g_ObjectRegistry.anyManagedObject = true;

    int32_t vertexCount = 0;
    if (g_GameHeader.wadVersion >= kPhysicsVersion) {
        m_bUsesPhysics = record.S32() != 0;
        m_bSensor = record.S32() != 0;
        m_nShape = record.S32();
        m_fDensity = record.F32();
        m_fRestitution = record.F32();
        m_nGroup = record.S32();
        m_fLinearDamping = record.F32();
        m_fAngularDamping = record.F32();
        vertexCount = record.S32();
        if (g_GameHeader.wadVersion >= kFrictionVersion) {
            m_fFriction = record.F32();
            m_bAwake = record.S32() != 0;
            m_bKinematic = record.S32() != 0;
        } else {
            m_fFriction = kDefaultFriction;
            m_bAwake = true;
            m_bKinematic = false;
        }
        if (vertexCount < 0) vertexCount = 0;
        if (record.ok() && static_cast<uint32_t>(vertexCount) > record.Remaining() / 8) {
            GameData_Fail("OBJT: object %d has %d physics points, more than its chunk holds", m_nObjectIndex,
                          vertexCount);
            return false;
        }
        if (!WithinReadLimit(record, 8ull * static_cast<uint32_t>(vertexCount))) return false;
    }
    MemoryManager::Free(m_pPhysicsVertices);
    m_pPhysicsVertices = nullptr;
    m_nPhysicsVertexCount = vertexCount;
    if (vertexCount > 0) {
        size_t size = static_cast<size_t>(vertexCount) * 2 * sizeof(float);
        m_pPhysicsVertices =
            static_cast<float*>(MemoryManager::Alloc(size, "Files/Object/Object_Class", __LINE__, false));
        record.Bytes(m_pPhysicsVertices, static_cast<uint32_t>(size));
    }

    OffsetList typeLists(record);
    if (!record.ok()) return false;
    for (uint32_t type = 0; type < typeLists.Count(); ++type) {
        if (!SeekToFileOffset(record, typeLists.At(record, type), m_nObjectIndex, "event list")) return false;
        OffsetList events(record);
        if (!WithinReadLimit(record)) return false;
        for (uint32_t i = 0; i < events.Count(); ++i) {
            if (!SeekToFileOffset(record, events.At(record, i), m_nObjectIndex, "event record")) return false;
            int32_t subtype = record.S32();
            if (!WithinReadLimit(record)) return false;
            CEvent* event = Object_NewEvent(m_nObjectIndex);
            if (!event->LoadFromChunk(record)) return false;
            m_EventsMap.Insert(EventKey(static_cast<int32_t>(type), subtype), event);
        }
    }
    return record.ok();
}

bool Object_Load(const GameDataChunk& chunk) {
    if (g_ObjectRegistry.objectHash == nullptr) Object_Init();
    GameDataReader reader(g_GameData, chunk);
    uint32_t count = reader.U32();
    if (!reader.ok()) return false;
    if (count > reader.Remaining() / 4) {
        GameData_Fail("OBJT: %u object offsets do not fit in its %u bytes", count, chunk.length);
        return false;
    }
    g_ObjectRegistry.objectNumber = static_cast<int32_t>(count);
    std::vector<uint32_t> offsets = ReadOffsets(reader, count);
    for (uint32_t index = 0; index < count; ++index) {
        if (offsets[index] == 0) continue;
        auto objectIndex = static_cast<int32_t>(index);
        if (!SeekToFileOffset(reader, offsets[index], objectIndex, "record")) return false;
        if (!WithinReadLimit(reader)) return false;
        auto* object = new CObjectKF(objectIndex);
        if (!object->LoadFromChunk(reader)) {
            delete object;
            return false;
        }
        g_ObjectRegistry.objectHash->Insert(objectIndex, object);
    }
    if (!PatchParents()) return false;
    CreateDummyObject();
    return true;
}
