// The room's data: construction, clearing, the ROOM record reader, storage records and copies.
#include <cmath>
#include <cstring>
#include <vector>

#include "runner/core/code_entry.h"
#include "runner/core/conversions.h"
#include "runner/core/gc_generations.h"
#include "runner/core/global_objects.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/instance.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/perform_event.h"
#include "runner/object/persistent_instances.h"
#include "runner/object/physics_hooks.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/sequence_playback.h"
#include "runner/platform/console.h"
#include "runner/render/camera_manager.h"

PersistentCarry g_PersistentCarry;

// The layer names belong to the carry and are freed before assign overwrites their pointers; the
// instances are only forgotten here, not deleted.
void PersistentCarry_Reset(int32_t slots) {
    for (char*& name : g_PersistentCarry.layerNames) {
        ZVFree(name);
        name = nullptr;
    }
    g_PersistentCarry.instances.assign(static_cast<size_t>(slots), nullptr);
    g_PersistentCarry.layerNames.assign(static_cast<size_t>(slots), nullptr);
    g_PersistentCarry.count = 0;
}

// Only the first count slots are looked at, and empty ones are skipped. CRoom::Assign asks this
// before it creates an instance from a record, so that a carried instance does not get a twin with
// the same id.
bool PersistentCarry_HasId(int32_t id) {
    for (int32_t i = 0; i < g_PersistentCarry.count; ++i) {
        if (g_PersistentCarry.instances[static_cast<size_t>(i)] != nullptr &&
            g_PersistentCarry.instances[static_cast<size_t>(i)]->i_id == id)
            return true;
    }
    return false;
}

bool MemoryInWad(const void* pointer) {
    const auto* p = static_cast<const uint8_t*>(pointer);
    return p != nullptr && g_GameDataFile.WADBaseAddress != nullptr && p >= g_GameDataFile.WADBaseAddress &&
           p <= g_GameDataFile.WADEndAddress;
}

namespace {

// ROOM record layout.
constexpr uint32_t kRoomRecordWithLayers = 0x60;  // up to the sequence offset
// Ends just after the physics scale at 0x54. The layer offset at 0x58 and the sequence offset at
// 0x5C lie beyond it, so LoadFromChunk checks the longer size before it reads them.
constexpr uint32_t kRoomRecordBaseSize = 0x58;
constexpr uint32_t kBackgroundRecordSize = 40;
constexpr uint32_t kViewRecordSize = 56;
// This and the next value are compared with the whole flags word by >=, not tested as bits:
// 0x20007 means layers without sequences, 0x30001 means both.
constexpr int32_t kLayersPresent = 0x20000;
constexpr int32_t kSequencesPresent = 0x30000;
constexpr int32_t kPhysicsVersion = 6;

// The room's sequence list (a count and that many sequence ids) becomes its "Sequence" layer; an
// offset of 0 means none. False (the failure recorded) when the list runs outside the file.
bool ReadRoomSequences(CRoom* room, uint32_t offset) {
    if (offset == 0) return true;
    // An offset beyond the file gives the reader a length of 0, because Length() - offset would
    // then be no real length.
    GameDataReader list(g_GameData, offset, g_GameData.Contains(offset, 0) ? g_GameData.Length() - offset : 0,
                        "ROOM sequence list");
    uint32_t count = list.Count(4);
    if (!list.ok()) return false;
    std::vector<int32_t> ids(count);
    for (int32_t& id : ids) id = list.S32();
    if (!list.ok()) return false;
    g_SequenceManager.BuildRoomSequences(room, ids.data(), static_cast<int32_t>(count));
    return true;
}

// These helpers go through memcpy because a record may start at any byte offset; reading through a
// cast pointer would be undefined for unaligned data.
int32_t Word(const uint8_t* at) {
    int32_t value;
    memcpy(&value, at, sizeof(value));
    return value;
}
float Float(const uint8_t* at) {
    float value;
    memcpy(&value, at, sizeof(value));
    return value;
}
void PutWord(uint8_t* at, int32_t value) {
    memcpy(at, &value, sizeof(value));
}

// A list of record offsets at a file offset: a count, then the offsets, each naming
// `recordSize` bytes inside the file (0: none). At most `limit` entries are taken.
bool ReadRecordList(uint32_t listOffset, uint32_t recordSize, uint32_t limit, const char* what,
                    std::vector<uint8_t*>& out) {
    // LoadFromChunk reuses one vector for backgrounds and views, so the old entries must go first.
    // An offset of 0 then succeeds with an empty list.
    out.clear();
    if (listOffset == 0) return true;
    if (!g_GameData.Contains(listOffset, 4)) {
        GameData_Fail("ROOM: the %s list at offset %u lies outside the file", what, listOffset);
        return false;
    }
    GameDataReader list(g_GameData, listOffset, g_GameData.Length() - listOffset, what);
    uint32_t count = list.Count(4);
    if (!list.ok()) return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = list.U32();
        uint8_t* record = g_GameData.Resolve(offset, recordSize, what);
        // A null record fails the list only when its offset is not 0. Gaps stay in the list as
        // null entries, so an entry's position still tells its slot, and callers must skip the
        // nulls.
        if (offset != 0 && record == nullptr) return false;
        // Entries past the limit are still read and checked, so a bad offset among them fails the
        // whole list.
        if (i < limit) out.push_back(record);
    }
    return list.ok();
}

// A list of the room's own copies of the source's records (an empty one for no source).
CRoomRecordListRef CopyRecordList(const CRoomRecordList* source) {
    // Storage is sized once, before any pointer into it is taken, so the pointers stay valid.
    // Record i always lies at i * kRoomRecordSize, gaps included: for {A, null, B} the storage
    // holds three slots, B sits in the third and the second stays zero.
    auto copy = std::make_shared<CRoomRecordList>();
    copy->owned = true;
    if (source == nullptr) return copy;
    copy->storage.resize(source->records.size() * kRoomRecordSize);
    copy->records.reserve(source->records.size());
    for (size_t i = 0; i < source->records.size(); ++i) {
        if (source->records[i] == nullptr) {
            copy->records.push_back(nullptr);
            continue;
        }
        uint8_t* place = copy->storage.data() + i * kRoomRecordSize;
        memcpy(place, source->records[i], kRoomRecordSize);
        copy->records.push_back(place);
    }
    return copy;
}

// Whether the list holds its records itself and no other room shares it: then a record can be
// appended in place.
bool OwnsItsRecords(const CRoomRecordListRef& list) {
    return list != nullptr && list.use_count() == 1 && list->owned;
}

// Appends one record to the room's list, first taking a copy of its own when the list's records
// lie elsewhere (the game data) or another room shares it.
void AppendRecord(CRoomRecordListRef& list, const void* record) {
    if (!OwnsItsRecords(list)) list = CopyRecordList(list.get());
    // Storage and records grow together, one slot per entry, so the old size is the place of the
    // new record: with three entries it goes to slot 3, at 3 * kRoomRecordSize.
    size_t used = list->storage.size();
    // Kept to see whether resize moved the block, which would leave every stored record pointer
    // dangling.
    const uint8_t* before = list->storage.data();
    list->storage.resize(used + kRoomRecordSize);
    memcpy(list->storage.data() + used, record, kRoomRecordSize);
    if (list->storage.data() != before) {
        // The storage moved: point every entry at its copy again.
        for (size_t i = 0; i < list->records.size(); ++i) {
            if (list->records[i] != nullptr) list->records[i] = list->storage.data() + i * kRoomRecordSize;
        }
    }
    list->records.push_back(list->storage.data() + used);
}

// The camera of a view record: the record's view area, borders, speeds and followed object, in
// the order the camera manager reads them.
CCamera* CameraFromViewRecord(const uint8_t* record) {
    // The words from 0x14 to 0x20 are left out: they are the view's port on the screen, which
    // stays in CViewKF and is no part of the camera.
    const int32_t fields[9] = {Word(record + 0x04), Word(record + 0x08), Word(record + 0x0C),
                               Word(record + 0x10), Word(record + 0x24), Word(record + 0x28),
                               Word(record + 0x2C), Word(record + 0x30), Word(record + 0x34)};
    return g_CM.CreateCameraFromView(fields);
}

}  // namespace

CRoom::CRoom() {
    // The background and view objects must exist before Clear, which resets them through these
    // pointers. They live as long as the room; later calls to Clear change their contents, not
    // their addresses.
    for (CBackKF*& background : m_pBackgrounds) background = new CBackKF();
    for (CViewKF*& view : m_pViews) view = new CViewKF();
    Clear();
}

CRoom::~CRoom() {
    // The room poses as the running one during its own teardown, so that code run by the clean-up
    // events and helpers that read runRoom see this room. The last line of the destructor puts the
    // old value back.
    CRoom* previous = g_RunnerState.runRoom;
    g_RunnerState.runRoom = this;
    if (g_RunnerState.newRuntime) {
        for (CInstance* instance = m_Active.m_pFirst; instance != nullptr;) {
            // Taken before the event, whose code may change the instance's links.
            CInstance* next = instance->m_pNext;
            // An instance with any one of the three flags set gets no clean-up event here.
            if ((instance->m_Instflags & (INSTANCE_MARKED | INSTANCE_DEACTIVATED | INSTANCE_PERSISTENT)) ==
                0) {
                Perform_Event(instance, instance, EVENT_CLEANUP, 0);
            }
            instance = next;
        }
    }
    // Carried instances still linked in this room are taken out before Clear empties its lists.
    // They are matched by pointer, not by id, and the inner loop stops at the match because the
    // removal may have changed the links it walks.
    for (int32_t i = 0; i < g_PersistentCarry.count; ++i) {
        CInstance* carried = g_PersistentCarry.instances[static_cast<size_t>(i)];
        if (carried == nullptr) continue;
        for (CInstance* instance = m_Active.m_pFirst; instance != nullptr; instance = instance->m_pNext) {
            if (instance == carried) {
                RemovePersistentInstance(carried);
                break;
            }
        }
    }
    FreeRecordLists();
    // Both texts have to be freed before Clear, which sets their pointers to null without freeing
    // them.
    ZVFree(m_pCaption);
    m_pCaption = nullptr;
    ZVFree(m_pCreationCodeText);
    m_pCreationCodeText = nullptr;
    Clear();
    for (CBackKF*& background : m_pBackgrounds) {
        delete background;
        background = nullptr;
    }
    for (CViewKF*& view : m_pViews) {
        delete view;
        view = nullptr;
    }
    ZVFree(m_pName);
    m_pName = nullptr;
    // When this room was itself the running one, null is stored, or runRoom would point at a
    // deleted room.
    g_RunnerState.runRoom = previous == this ? nullptr : previous;
}

void CRoom::FreeRecordLists() {
    // The lists are shared with the template or the copies: the last holder frees them.
    m_pInstanceRecords.reset();
    m_pTileRecords.reset();
}

// Puts back the defaults and empties the room. It sets the caption and creation code text to null
// without freeing them and leaves the name and the record lists alone, so callers deal with those
// themselves.
void CRoom::Clear() {
    m_hasRecord = false;
    m_pCaption = nullptr;
    m_width = 640;
    m_height = 480;
    m_speed = 30;
    m_persistent = false;
    m_colour = 0xC0C0C0;
    m_showColour = true;
    m_pCreationCodeText = nullptr;
    m_physicsEnabled = false;
    for (CBackKF* background : m_pBackgrounds) {
        if (background != nullptr) *background = CBackKF();
    }
    for (CViewKF* view : m_pViews) {
        if (view == nullptr) continue;
        // The surface id survives the reset in both runtimes. The camera id survives only in the
        // old one; in the new runtime LoadFromChunk or Assign gives the view a camera again.
        int32_t camera = view->cameraId;
        int32_t surface = view->surfaceId;
        *view = CViewKF();
        view->surfaceId = surface;
        if (!g_RunnerState.newRuntime) view->cameraId = camera;
    }
    m_enableViews = false;
    m_clearViewBackground = false;
    m_clearDisplayBuffer = false;
    ClearInstances();
    ClearDeactiveInstances();
    // The world goes after the instances have been cleared, so it still exists while they are
    // taken down.
    if (m_pPhysicsWorld != nullptr && g_PhysicsHooks.destroyRoomWorld != nullptr)
        g_PhysicsHooks.destroyRoomWorld(m_pPhysicsWorld);
    // Assign makes a new world only when this is null, so it is reset even when no hook is set.
    m_pPhysicsWorld = nullptr;
    m_Created.clear();
    m_Tiles.clear();
    m_tileCount = 0;
    m_tileCache = -1;
    CLayerManager::CleanRoomLayers(this);
    // The lookups are emptied after CleanRoomLayers, so they are still filled while the layers are
    // taken down.
    m_LayerLookup.Clear();
    m_ElementLookup.Clear();
    m_InstanceElementLookup.Clear();
    m_pLastElementLookedUp = nullptr;
    m_SeqElementIds.clear();
    RebuildTree(true);
    g_CollisionTracking.fastAddAll = false;
}

bool CRoom::LoadFromChunk(uint32_t recordOffset) {
    // Clear does not touch the record lists, so they are dropped separately. A false return from a
    // later step can leave the room partly filled: the fields read before the failure stay.
    Clear();
    FreeRecordLists();
    if (!g_GameData.Contains(recordOffset, kRoomRecordBaseSize)) {
        GameData_Fail("ROOM: a room record at offset %u lies outside the file", recordOffset);
        return false;
    }
    // Points into the loaded game data itself, not at a copy; the writes further down change that
    // data.
    uint8_t* record = g_GameData.Base() + recordOffset;
    m_hasRecord = true;
    m_recordOffset = recordOffset;
    const char* name = g_GameData.String(static_cast<uint32_t>(Word(record)), "room name");
    const char* caption = g_GameData.String(static_cast<uint32_t>(Word(record + 0x04)), "room caption");
    // An offset of 0 is allowed and gives an empty text; a nonzero offset without a string fails
    // the load. This comes before the old name is freed, so a failure here keeps that name.
    if ((Word(record) != 0 && name == nullptr) || (Word(record + 0x04) != 0 && caption == nullptr))
        return false;
    ZVFree(m_pName);
    m_pName = ZVStrDup(name != nullptr ? name : "");
    m_pCaption = ZVStrDup(caption != nullptr ? caption : "");
    m_width = Word(record + 0x08);
    m_height = Word(record + 0x0C);
    m_speed = Word(record + 0x10);
    m_persistent = Word(record + 0x14) != 0;
    m_colour = static_cast<uint32_t>(Word(record + 0x18));
    m_showColour = Word(record + 0x1C) != 0;
    int32_t creationCode = Word(record + 0x20);
    m_pCreationCode = nullptr;
    if (g_CodeEntry.ZVC) {
        m_pCreationCodeText = ZVStrDup("");
        // -1 means that the room has no creation code. The CCode made here is later shared by
        // rooms assigned from this one.
        if (creationCode != -1) m_pCreationCode = new CCode(creationCode, 0);
    }
    int32_t flags = Word(record + 0x24);
    m_enableViews = (flags & 1) != 0;
    m_clearViewBackground = (flags & 2) != 0;
    // Unlike the two bits before it, this one is inverted: set means do not clear. Flags of 5 give
    // views on, no clearing of the view background and no clearing of the display buffer, while
    // flags of 0 do clear the display buffer.
    m_clearDisplayBuffer = (flags & 4) == 0;
    if (g_GameHeader.wadVersion >= kPhysicsVersion) {
        m_physicsEnabled = Word(record + 0x38) != 0;
        // Gravity passes through a 32-bit integer, while the scale below keeps its fraction. Data
        // older than kPhysicsVersion skips this block and keeps physics off, as Clear left it.
        m_physicsGravityX = ZVTruncToInt32(Float(record + 0x4C));
        m_physicsGravityY = ZVTruncToInt32(Float(record + 0x50));
        m_physicsPixToMeters = Float(record + 0x54);
        // The room's world is made from these when the room starts (Assign).
    }

    std::vector<uint8_t*> entries;
    if (!ReadRecordList(static_cast<uint32_t>(Word(record + 0x28)), kBackgroundRecordSize, kRoomBackgrounds,
                        "room background", entries)) {
        return false;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == nullptr) continue;
        const uint8_t* b = entries[i];
        // Entry i fills background i. The list was cut at kRoomBackgrounds, so the index stays
        // inside the array, and a null entry leaves the defaults that Clear set.
        CBackKF& background = *m_pBackgrounds[i];
        background.visible = Word(b) != 0;
        background.foreground = Word(b + 0x04) != 0;
        background.index = Word(b + 0x08);
        background.x = static_cast<float>(Word(b + 0x0C));
        background.y = static_cast<float>(Word(b + 0x10));
        background.htiled = Word(b + 0x14) != 0;
        background.vtiled = Word(b + 0x18) != 0;
        background.hspeed = static_cast<float>(Word(b + 0x1C));
        background.vspeed = static_cast<float>(Word(b + 0x20));
        // Blend and alpha are not taken from the record: each background it names starts white and
        // opaque.
        background.blend = 0xFFFFFF;
        background.alpha = 1.0f;
        // Stretching needs the background resource's size (the renderer's backgrounds).
    }
    if (!ReadRecordList(static_cast<uint32_t>(Word(record + 0x2C)), kViewRecordSize, kRoomViews, "room view",
                        entries)) {
        return false;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == nullptr) continue;
        const uint8_t* v = entries[i];
        CViewKF& view = *m_pViews[i];
        view.visible = Word(v) != 0;
        // The view area is stored as whole numbers and kept as floats, while the port stays in
        // integers.
        view.xview = static_cast<float>(Word(v + 0x04));
        view.yview = static_cast<float>(Word(v + 0x08));
        view.wview = static_cast<float>(Word(v + 0x0C));
        view.hview = static_cast<float>(Word(v + 0x10));
        view.xport = Word(v + 0x14);
        view.yport = Word(v + 0x18);
        view.wport = Word(v + 0x1C);
        view.hport = Word(v + 0x20);
        view.angle = 0.0f;
        view.hborder = Word(v + 0x24);
        view.vborder = Word(v + 0x28);
        view.hspeed = Word(v + 0x2C);
        view.vspeed = Word(v + 0x30);
        view.object = Word(v + 0x34);
        // Only the new runtime makes a camera per view; in the old one the id that Clear kept
        // stays.
        if (g_RunnerState.newRuntime) view.cameraId = CameraFromViewRecord(v)->GetID();
    }

    // Read into a local list first, so m_pInstanceRecords stays null when the room has no
    // instances or the read fails. Assign therefore tests for null before it walks the list.
    auto instances = std::make_shared<CRoomRecordList>();
    if (!ReadRecordList(static_cast<uint32_t>(Word(record + 0x30)), ::kRoomRecordSize, UINT32_MAX,
                        "room instance", instances->records)) {
        return false;
    }
    if (instances->records.empty()) {
        // An empty list is written back as offset 0, so the record then reads as having no list at
        // all.
        PutWord(record + 0x30, 0);
    } else {
        m_pInstanceRecords = instances;
        // The words at 0x10 and 0x2C hold code indices in the file and are replaced in place by
        // what Code_CreateEntry returns, which Assign later hands to Code_GetEntry. Run this once
        // per loaded file: a second pass over the same bytes would feed Code_CreateEntry its own
        // results.
        for (uint8_t* entry : instances->records) {
            if (entry == nullptr) continue;
            PutWord(entry + 0x10, Code_CreateEntry(Word(entry + 0x10), 0));
            PutWord(entry + 0x2C, Code_CreateEntry(Word(entry + 0x2C), 0));
        }
    }
    // Unlike the instance list, this one is set even when empty, so after a complete load it is
    // not null.
    m_pTileRecords = std::make_shared<CRoomRecordList>();
    if (!ReadRecordList(static_cast<uint32_t>(Word(record + 0x34)), ::kRoomRecordSize, UINT32_MAX,
                        "room tile", m_pTileRecords->records)) {
        return false;
    }
    m_tileCount = static_cast<int32_t>(m_pTileRecords->records.size());

    if (flags >= kLayersPresent) {
        // The check at the top covered only the base size, so the two offsets behind it need this
        // one before they are read.
        if (!g_GameData.Contains(recordOffset, kRoomRecordWithLayers)) {
            GameData_Fail("ROOM: the room record at offset %u has no room for its layer offsets",
                          recordOffset);
            return false;
        }
        // Layers come before sequences, since the sequences are added to the room as one more
        // layer.
        if (!CLayerManager::BuildRoomLayers(this, static_cast<uint32_t>(Word(record + 0x58)))) return false;
        if (flags >= kSequencesPresent &&
            !ReadRoomSequences(this, static_cast<uint32_t>(Word(record + 0x5C))))
            return false;
    }
    return true;
}

// Prepares a room that has no record in the file. The empty lists are its own, so records can be
// appended at once, and m_hasRecord is set because Assign creates instances only from a source
// that has it.
void CRoom::CreateWADStorage() {
    FreeRecordLists();
    m_hasRecord = true;
    m_recordOffset = 0;
    m_speed = 30;
    m_pInstanceRecords = CopyRecordList(nullptr);
    m_pTileRecords = CopyRecordList(nullptr);
}

// Fills this room from another: settings, views and layers first, then records, then instances.
// With createInstances, the source's records become new instances and tiles; the instances already
// living in the source are copied in either case. With a null source the room is only cleared, or
// left as it was when clear is false.
void CRoom::Assign(CRoom* source, bool clear, bool createInstances) {
    if (clear) Clear();
    if (source == nullptr) return;
    ZVFree(m_pCaption);
    m_pCaption = ZVStrDup(source->m_pCaption != nullptr ? source->m_pCaption : "");
    m_width = source->m_width;
    m_height = source->m_height;
    m_speed = source->m_speed;
    m_persistent = source->m_persistent;
    m_colour = source->m_colour;
    m_showColour = source->m_showColour;
    ZVFree(m_pCreationCodeText);
    m_pCreationCodeText =
        source->m_pCreationCodeText != nullptr ? ZVStrDup(source->m_pCreationCodeText) : nullptr;
    // The code object is shared by pointer, unlike the texts around it, so neither room may free
    // it while the other is in use.
    m_pCreationCode = source->m_pCreationCode;
    m_physicsEnabled = source->m_physicsEnabled;
    m_physicsGravityX = source->m_physicsGravityX;
    m_physicsGravityY = source->m_physicsGravityY;
    m_physicsPixToMeters = source->m_physicsPixToMeters;
    for (int32_t i = 0; i < kRoomBackgrounds; ++i) *m_pBackgrounds[i] = *source->m_pBackgrounds[i];
    m_enableViews = source->m_enableViews;
    m_clearViewBackground = source->m_clearViewBackground;
    m_clearDisplayBuffer = source->m_clearDisplayBuffer;
    for (int32_t i = 0; i < kRoomViews; ++i) {
        // The view's surface belongs to this room, so its id is saved across the copy of the whole
        // struct.
        int32_t surface = m_pViews[i]->surfaceId;
        *m_pViews[i] = *source->m_pViews[i];
        m_pViews[i]->surfaceId = surface;
        // The copied id names the source's camera, and keeping it would make both rooms drive the
        // same one. The view gets a clone in the new runtime, and stays at -1 in the old one or
        // when there is nothing to clone.
        m_pViews[i]->cameraId = -1;
        if (g_RunnerState.newRuntime) {
            if (CCamera* clone = g_CM.CloneCamera(source->m_pViews[i]->cameraId); clone != nullptr)
                m_pViews[i]->cameraId = clone->GetID();
        }
    }
    // Must come before the instances are created, because each of them looks up its layer in this
    // room by id.
    CLayerManager::DuplicateRoomLayers(this, source);
    ZVFree(m_pName);
    m_pName = source->m_pName != nullptr ? ZVStrDup(source->m_pName) : nullptr;

    if (m_ownsStorage) {
        FreeRecordLists();
        m_hasRecord = true;
        m_recordOffset = 0;
        // A room with its own storage takes its own copies, so records added to it later do not
        // show up in the source.
        m_pInstanceRecords = CopyRecordList(source->m_pInstanceRecords.get());
        m_pTileRecords = CopyRecordList(source->m_pTileRecords.get());
        m_tileCount = static_cast<int32_t>(m_pTileRecords->records.size());
    } else {
        // The records stay where they are: the template's (read in place or its storage).
        m_hasRecord = source->m_hasRecord;
        m_recordOffset = source->m_recordOffset;
    }

    // A room that starts gets its world before its instances take their bodies.
    if (createInstances && m_pPhysicsWorld == nullptr && g_PhysicsHooks.createRoomWorld != nullptr)
        m_pPhysicsWorld = g_PhysicsHooks.createRoomWorld(this, source);

    const CRoomRecordList* instanceRecords = source->m_pInstanceRecords.get();
    if (createInstances && source->m_hasRecord) {
        const CRoomRecordList* tiles = source->m_pTileRecords.get();
        m_tileCount = tiles != nullptr ? static_cast<int32_t>(tiles->records.size()) : 0;
        m_Created.clear();
        if (instanceRecords != nullptr) {
            m_Created.reserve(instanceRecords->records.size());
            for (const uint8_t* entry : instanceRecords->records) {
                if (entry == nullptr) continue;
                SRoomInstanceRecord r;
                memcpy(&r, entry, sizeof(r));
                // Records without an object are skipped, and so are those whose id is already
                // carried: a persistent instance that comes along from the previous room would
                // otherwise exist twice under one id.
                if (r.objectIndex < 0 || PersistentCarry_HasId(r.id)) continue;
                auto* instance = new CInstance(static_cast<float>(r.x), static_cast<float>(r.y), r.id,
                                               r.objectIndex, true);
                // The record holds what Code_CreateEntry returned when the room was loaded, or 0
                // for an instance added by AddInstanceToStorage.
                instance->m_pCreationCode = Code_GetEntry(r.creationCode);
                instance->m_pPreCreationCode = Code_GetEntry(r.preCreateCode);
                instance->SetImageScaleX(r.xscale);
                instance->SetImageScaleY(r.yscale);
                instance->i_imagespeed = r.imageSpeed;
                instance->SetImageIndexExt(static_cast<float>(r.imageIndex));
                // One word packs both values: the low 24 bits are the blend colour and the top 8
                // the alpha. 0x80FF0000 gives a blend of 0xFF0000 and an alpha of 128 / 255, about
                // 0.5.
                instance->i_imageblend = r.colour & 0xFFFFFF;
                instance->i_imagealpha = static_cast<float>(r.colour >> 24) / 255.0f;
                instance->SetImageAngle(r.angle);
                // Runs after scale, image and angle are set, so that it works from their final
                // values.
                instance->UpdateSimpleTransform();
                g_RunningEvent.objectIndex = r.objectIndex;
                instance->CreatePhysicsBody(this);
                int32_t layerId = CLayerManager::GetLayerIDForInstance(this, r.id);
                CLayerManager::AddInstanceToLayer(this, CLayerManager::GetLayerFromID(this, layerId),
                                                  instance);
                if (g_GC.enabled) AddGlobalObject(instance);
                InsertByDepth(instance);
                CInstance::ms_ID2Instance.Insert(instance->i_id, instance);
                CollisionInsert(instance);
                // Keeps the instances in the order of the records, whereas the active list is
                // ordered by depth.
                m_Created.push_back({r.id, instance->HotLine()});
            }
        }
        if (tiles != nullptr) {
            // One slot per record, gaps included, so a tile's index equals its record's index; a
            // null record leaves a default tile.
            m_Tiles.assign(static_cast<size_t>(m_tileCount), RTile());
            for (size_t i = 0; i < tiles->records.size(); ++i) {
                if (tiles->records[i] == nullptr) continue;
                SRoomTileRecord t;
                memcpy(&t, tiles->records[i], sizeof(t));
                m_Tiles[i] = TileFromRecord(t);
            }
        }
    } else if (!m_ownsStorage) {
        // Without new instances the source's tiles are taken as they stand. A room with its own
        // storage skips this and keeps the tile count set from its copied records.
        m_tileCount = source->m_tileCount;
        m_Tiles = source->m_Tiles;
    }
    // Sharing raises the list's use count, which makes AppendRecord take a copy before either room
    // adds a record.
    if (!m_ownsStorage) m_pInstanceRecords = source->m_pInstanceRecords;

    for (CInstance* from = source->m_Active.m_pFirst; from != nullptr; from = from->m_pNext) {
        // Created as a blank with id 0 and the dummy object; Assign fills it in. The depth list
        // and the id map come after that, because both use values that Assign sets.
        auto* copy = new CInstance(0.0f, 0.0f, 0, g_ObjectRegistry.dummyObjectIndex, false);
        copy->Assign(from, true);
        if (g_GC.enabled) AddGlobalObject(copy);
        InsertByDepth(copy);
        CInstance::ms_ID2Instance.Insert(copy->i_id, copy);
    }
    for (CInstance* from = source->m_Deactive.m_pFirst; from != nullptr; from = from->m_pNext) {
        auto* copy = new CInstance(0.0f, 0.0f, 0, g_ObjectRegistry.dummyObjectIndex, false);
        copy->Assign(from, false);
        if (g_GC.enabled) AddGlobalObject(copy);
        AppendDeactive(copy);
        // The flag has to agree with the list the instance is in, so it is set together with
        // AppendDeactive.
        copy->m_Instflags |= INSTANCE_ON_DEACTIVATED_LIST;
        CInstance::ms_ID2Instance.Insert(copy->i_id, copy);
    }
}

int32_t CRoom::AddInstanceToStorage(float x, float y, int32_t objectIndex) {
    // The counter is shared by all rooms, which keeps new ids apart between them: from a maxId of
    // 100 the instance gets 101.
    int32_t id = ++g_RoomTable.maxId;
    // Positions are stored as whole numbers, with the fraction cut off towards zero: 12.9 becomes
    // 12 and -3.5 becomes -3. The colour 0xFFFFFFFF is split by Assign into a white blend and an
    // alpha of 1.
    SRoomInstanceRecord r = {static_cast<int32_t>(x),
                             static_cast<int32_t>(y),
                             objectIndex,
                             id,
                             0,
                             1.0f,
                             1.0f,
                             1.0f,
                             0,
                             0xFFFFFFFFu,
                             0.0f,
                             0};
    AppendRecord(m_pInstanceRecords, &r);
    // From now on an Assign into this room copies the records instead of sharing the source's.
    m_ownsStorage = true;
    return id;
}

int32_t CRoom::AddTileToStorage(int32_t background, int32_t left, int32_t top, int32_t width, int32_t height,
                                int32_t x, int32_t y, int32_t depth, float xscale, float yscale,
                                uint32_t colour) {
    // Tiles count on their own counter, so a tile and an instance may have the same number.
    int32_t id = ++g_RoomTable.maxTileId;
    SRoomTileRecord t = {x, y, background, left, top, width, height, depth, id, xscale, yscale, colour};
    AppendRecord(m_pTileRecords, &t);
    m_ownsStorage = true;
    return id;
}

void CRoom::ClearStorageTiles() {
    // The list is replaced rather than emptied, so another holder of the old list keeps its tiles.
    m_pTileRecords = CopyRecordList(nullptr);
}

void CRoom::AddSeqInstance(int32_t id) {
    m_SeqElementIds.push_back(id);
}

void CRoom::RemoveSeqInstance(int32_t id) {
    // Removes the first match only and returns at once, as erase shifts the entries behind it; an
    // unknown id changes nothing.
    for (size_t i = 0; i < m_SeqElementIds.size(); ++i) {
        if (m_SeqElementIds[i] == id) {
            m_SeqElementIds.erase(m_SeqElementIds.begin() + static_cast<ptrdiff_t>(i));
            return;
        }
    }
}

void CRoom::AddEffectLayerID(int32_t id) {
    // Each id is kept once, so a layer is visited once per pass over the list and
    // RemoveEffectLayerID can stop at its first match.
    for (int32_t known : m_EffectLayerIds) {
        if (known == id) return;
    }
    m_EffectLayerIds.push_back(id);
}

void CRoom::RemoveEffectLayerID(int32_t id) {
    for (size_t i = 0; i < m_EffectLayerIds.size(); ++i) {
        if (m_EffectLayerIds[i] == id) {
            m_EffectLayerIds.erase(m_EffectLayerIds.begin() + static_cast<ptrdiff_t>(i));
            return;
        }
    }
}

void CRoom::Debug() {
    dbg_csol->Output("Dump active list\n");
    int32_t lines = 0;
    // At most 1000 instances are printed, which also ends the dump should the list run in a
    // circle.
    for (CInstance* instance = m_Active.m_pFirst; instance != nullptr && lines < 1000;
         instance = instance->m_pNext, ++lines) {
        dbg_csol->Output("0x%p\t%f\t%s\n", static_cast<void*>(instance),
                         static_cast<double>(instance->i_depth),
                         instance->m_pObject != nullptr && instance->m_pObject->m_pName != nullptr
                             ? instance->m_pObject->m_pName
                             : "");
    }
}
