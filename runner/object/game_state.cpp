// The game-state save and load: the game-wide values, the global variables, the cameras, every
// live room with its instances, and the virtual keys, in one binary buffer, to a save-area file
// or a script's buffer. Saving happens at once; a load is queued and applied at the start of the
// next step.
//
// A save comes back from the save area, which the player can edit. A load therefore reads the
// whole state (the rooms into fresh rooms) and checks it before anything changes: a save that is
// damaged anywhere is refused with a console line and leaves the game as it was.
#include <cstring>
#include <vector>

#include "runner/core/global_variables.h"
#include "runner/core/ref_string.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/data/save_area_files.h"
#include "runner/data/virtual_keys_serialise.h"
#include "runner/gamedata/game_header.h"
#include "runner/net/debug_tags.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/game_state.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/particles.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/room_commands.h"
#include "runner/object/room_order.h"
#include "runner/object/room_serialise.h"
#include "runner/object/save_reader.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/camera_manager.h"

GameStateQueue g_GameStateQueue;

namespace {

constexpr int32_t kSaveStateVersion = 852;
constexpr int32_t kDebugTagGame = 2;
// The first size of the buffer of a save to a file (it grows).
constexpr int32_t kSaveFileBufferSize = 131072;
// The largest save file a load reads.
constexpr uint64_t kMostSaveFileBytes = uint64_t{512} << 20;
constexpr int32_t kMostRoomSlots = 1 << 20;

bool DebugTags() {
    return g_RunnerState.newRuntime && g_GameHeader.debugBuild == 0;
}

// Items 2 to 18: the game-wide values as read, before they are applied.
struct GlobalValues {
    int32_t gameId, currentRoom, newRoom, transitionKind, score;
    bool scoreShowCaption, scoreShowCaptionSet;
    std::string scoreCaption;
    int32_t lives;
    bool livesShowCaption;
    std::string livesCaption;
    double health;
    bool healthShowCaption;
    std::string healthCaption;
    int32_t cursorSprite, cursorSubimage;
    bool drawAutomatic;
};

void WriteGlobals(SaveWriter& out) {
    out.S32(kSaveStateVersion);
    for (int32_t value : {g_GameHeader.gameId, g_RunnerState.currentRoom, g_RunnerState.newRoom,
                          g_RunnerState.transitionKind, g_RunGlobals.score})
        out.S32(value);
    out.Bool(g_RunGlobals.scoreShowCaption);
    out.Bool(g_RunGlobals.scoreShowCaptionSet);
    out.Text(RefString_Text(g_RunGlobals.scoreCaption));
    out.S32(g_RunGlobals.lives);
    out.Bool(g_RunGlobals.livesShowCaption);
    out.Text(RefString_Text(g_RunGlobals.livesCaption));
    out.F64(g_RunGlobals.health);
    out.Bool(g_RunGlobals.healthShowCaption);
    out.Text(RefString_Text(g_RunGlobals.healthCaption));
    out.S32(g_RunGlobals.cursorSprite);
    out.S32(g_RunGlobals.cursorSubimage);
    out.Bool(g_RunGlobals.drawAutomatic);
}

bool ReadGlobals(SaveReader& in, GlobalValues& v) {
    int32_t version = in.S32();
    if (!in.ok()) return false;
    g_GameStateQueue.lastVersion = version;
    if (version != kSaveStateVersion) {
        dbg_csol->Output("Saved game refused: version %d is not %d\n", version, kSaveStateVersion);
        return false;
    }
    v.gameId = in.S32();
    v.currentRoom = in.S32();
    v.newRoom = in.S32();
    v.transitionKind = in.S32();
    v.score = in.S32();
    v.scoreShowCaption = in.Bool();
    v.scoreShowCaptionSet = in.Bool();
    v.scoreCaption = in.Text();
    v.lives = in.S32();
    v.livesShowCaption = in.Bool();
    v.livesCaption = in.Text();
    v.health = in.F64();
    v.healthShowCaption = in.Bool();
    v.healthCaption = in.Text();
    v.cursorSprite = in.S32();
    v.cursorSubimage = in.S32();
    v.drawAutomatic = in.Bool();
    if (in.ok() && v.newRoom != ROOM_NONE && !Room_Exists(v.newRoom))
        in.Fail("a pending room that does not exist", v.newRoom);
    return in.ok();
}

// A caption made new from the text (one reference, the runner's).
void ReplaceCaption(RefString*& caption, const std::string& text) {
    RValue value;
    RValue_SetUndefined(&value);
    ZVSetString(&value, text.c_str());
    if (caption != nullptr) caption->dec();
    caption = value.pRefString;
}

void ApplyGlobals(const GlobalValues& v) {
    g_GameHeader.gameId = v.gameId;
    g_RunnerState.currentRoom = v.currentRoom;
    g_RunnerState.newRoom = v.newRoom;
    g_RunnerState.transitionKind = v.transitionKind;
    g_RunGlobals.score = v.score;
    g_RunGlobals.scoreShowCaption = v.scoreShowCaption;
    g_RunGlobals.scoreShowCaptionSet = v.scoreShowCaptionSet;
    ReplaceCaption(g_RunGlobals.scoreCaption, v.scoreCaption);
    g_RunGlobals.lives = v.lives;
    g_RunGlobals.livesShowCaption = v.livesShowCaption;
    ReplaceCaption(g_RunGlobals.livesCaption, v.livesCaption);
    g_RunGlobals.health = v.health;
    g_RunGlobals.healthShowCaption = v.healthShowCaption;
    ReplaceCaption(g_RunGlobals.healthCaption, v.healthCaption);
    g_RunGlobals.cursorSprite = v.cursorSprite;
    g_RunGlobals.cursorSubimage = v.cursorSubimage;
    g_RunGlobals.drawAutomatic = v.drawAutomatic;
}

void DiscardRooms(std::vector<CRoom*>& rooms) {
    for (CRoom*& room : rooms) {
        if (room == nullptr) continue;
        Room_Discard(room);
        room = nullptr;
    }
}

// Destroys a live room; in the new runtime its views let go of their cameras first, so that the
// cameras just restored survive it. Its instances go without events: no script runs while the
// rooms are being replaced.
void DestroyLiveRoom(CRoom* room) {
    if (g_RunnerState.newRuntime) {
        for (CViewKF* view : room->m_pViews) {
            if (view != nullptr) view->cameraId = -1;
        }
    }
    Room_Discard(room);
}

// Reads and checks the whole state, then applies it.
bool LoadState(IBuffer* buffer) {
    SaveReader in(buffer);
    GlobalValues values{};
    if (!ReadGlobals(in, values)) return false;
    const int32_t globalsAt = buffer->m_Tell;
    if (!Variable_Global_DeSerialise(buffer, false)) return false;
    if (!g_CM.DeSerialize(buffer, false)) return false;
    const int32_t slots = in.Count("a room slot count", 4, kMostRoomSlots);
    const int32_t maxId = in.S32();
    const int32_t maxTileId = in.S32();
    if (!in.ok()) return false;
    std::vector<CRoom*> rooms(static_cast<size_t>(slots), nullptr);
    for (int32_t i = 0; i < slots && in.ok(); ++i) {
        int32_t present = in.S32();
        if (present == 0 || !in.ok()) continue;
        if (present != 1) {
            in.Fail("a room slot marked neither present nor absent", present);
        } else if ((rooms[static_cast<size_t>(i)] = Room_DeSerialiseNew(buffer, i)) == nullptr) {
            in.Abandon();
        }
    }
    if (in.ok() &&
        (values.currentRoom < 0 || values.currentRoom >= slots ||
         rooms[static_cast<size_t>(values.currentRoom)] == nullptr || !Room_Exists(values.currentRoom))) {
        in.Fail("the current room was not saved", values.currentRoom);
    }
    const int32_t keysAt = buffer->m_Tell;
    if (!in.ok() || !VirtualKeys_DeSerialise(buffer, false)) {
        if (in.ok()) dbg_csol->Output("Saved game refused: the virtual keys are damaged\n");
        DiscardRooms(rooms);
        return false;
    }

    // Everything is good: the game takes it.
    ApplyGlobals(values);
    buffer->Seek(eBuffer_Start, globalsAt);
    Variable_Global_DeSerialise(buffer, true);
    g_CM.DeSerialize(buffer, true);
    // The objects' lists are emptied first: the instances then leave them at once.
    Object_ClearAllInstanceInfo();
    if (g_RunnerState.runRoom != nullptr) {
        g_RunnerState.runRoom->ClearInstances();
        g_RunnerState.runRoom->ClearDeactiveInstances();
    }
    CInstance::ms_ID2Instance.Clear(eDelete_None);
    g_RoomTable.maxId = maxId;
    g_RoomTable.maxTileId = maxTileId;
    for (size_t i = 0; i < g_RoomTable.live.size(); ++i) {
        CRoom* old = g_RoomTable.live[i];
        g_RoomTable.live[i] = nullptr;
        if (old != nullptr) DestroyLiveRoom(old);
    }
    g_RoomTable.live.assign(rooms.begin(), rooms.end());
    Run_Room_Set(g_RoomTable.live[static_cast<size_t>(g_RunnerState.currentRoom)]);
    g_RunnerState.runRoom->PlaceLoadedInstances();
    RebuildTree(true);
    // The particle systems lost their elements with the old rooms.
    if (g_RunnerState.newRuntime) {
        for (RParticleSystem* system : g_Particles.partsystems) {
            if (system != nullptr) system->layer_element = -1;
        }
        ParticleSystem_AddAllToLayers();
    }
    buffer->Seek(eBuffer_Start, keysAt);
    VirtualKeys_DeSerialise(buffer, true);
    return true;
}

// Releases the queued buffer's pending use; a queued file load's buffer is freed.
void ReleaseQueued() {
    GameStateQueue& queue = g_GameStateQueue;
    if (queue.buffer < 0) return;
    if (IBuffer* buffer = GetIBuffer(queue.buffer); buffer != nullptr && buffer->m_RefCount > 0)
        --buffer->m_RefCount;
    if (queue.fileBuffer >= 0) FreeIBuffer(queue.fileBuffer);
    queue.buffer = -1;
    queue.fileBuffer = -1;
}

void Queue(int32_t index, bool fromFile) {
    ReleaseQueued();
    g_GameStateQueue.buffer = index;
    g_GameStateQueue.fileBuffer = fromFile ? index : -1;
    ++GetIBuffer(index)->m_RefCount;
    if (DebugTags()) Debug_AddTag(kDebugTagGame, "Load game");
}

}  // namespace

bool Command_SaveGame(int32_t bufferIndex) {
    IBuffer* buffer = GetIBuffer(bufferIndex);
    if (buffer == nullptr) return false;
    return GameState_Write(buffer);
}

bool GameState_Write(IBuffer* buffer) {
    // A room using physics cannot be saved: the error comes before anything is written.
    for (CRoom* room : g_RoomTable.live) {
        if (room != nullptr && room->m_physicsEnabled) {
            room->Serialise(buffer);
            return false;
        }
    }
    SaveWriter out(buffer);
    WriteGlobals(out);
    Variable_Global_Serialise(buffer);
    g_CM.Serialize(buffer);
    out.S32(static_cast<int32_t>(g_RoomTable.live.size()));
    out.S32(g_RoomTable.maxId);
    out.S32(g_RoomTable.maxTileId);
    for (CRoom* room : g_RoomTable.live) {
        out.Bool(room != nullptr);
        if (room != nullptr) room->Serialise(buffer);
    }
    VirtualKeys_Serialise(buffer);
    if (DebugTags()) Debug_AddTag(kDebugTagGame, "Save game");
    return true;
}

void Command_SaveGame(const char* fileName) {
    Buffer_Standard buffer(kSaveFileBufferSize, eBuffer_Format_Grow, 1);
    if (!GameState_Write(&buffer)) return;
    if (!buffer.Save(fileName, 0, buffer.m_Tell))
        dbg_csol->Output("WARNING: Game save failed, %s not written\n", fileName != nullptr ? fileName : "");
}

bool Command_LoadGame(int32_t bufferIndex) {
    if (g_GameStateQueue.fileBuffer >= 0) {
        dbg_csol->Output("WARNING: Load game being ignored due to load game already queued\n");
        return false;
    }
    if (GetIBuffer(bufferIndex) == nullptr) {
        dbg_csol->Output("WARNING: No buffer available for %d\n", bufferIndex);
        return false;
    }
    Queue(bufferIndex, false);
    return true;
}

void Command_LoadGame(const char* fileName) {
    if (fileName == nullptr) {
        dbg_csol->Output("WARNING: Game load failed, null filename passed\n");
        return;
    }
    std::string path;
    int64_t size = 0;
    uint8_t* bytes = LoadSave::ReadPath(fileName, path)
                         ? LoadSave::_ReadFile(path.c_str(), &size, kMostSaveFileBytes)
                         : nullptr;
    if (bytes == nullptr) {
        dbg_csol->Output("WARNING: Game load failed, %s not found\n", path.empty() ? fileName : path.c_str());
        return;
    }
    int32_t index = AllocateIBuffer(bytes, static_cast<int32_t>(size), true, eBuffer_Format_Grow, 1);
    if (index < 0) return;
    if (g_GameStateQueue.fileBuffer >= 0) {
        dbg_csol->Output("WARNING: Load game being ignored due to load game already queued\n");
        FreeIBuffer(index);
        return;
    }
    Queue(index, true);
}

bool Check_LoadGameState() {
    GameStateQueue& queue = g_GameStateQueue;
    if (queue.buffer < 0) return false;
    const int32_t index = queue.buffer;
    IBuffer* source = GetIBuffer(index);
    if (source == nullptr) {
        // The script deleted the buffer before the step: there is nothing to load.
        dbg_csol->Output("WARNING: Game load failed, buffer %d was deleted\n", index);
        queue.buffer = queue.fileBuffer = -1;
        return false;
    }
    // The load reads a fixed copy: reads past its end fail, and nothing it does touches the
    // script's buffer.
    Buffer_Standard copy(source->m_Size > 0 ? source->m_Size : 1, eBuffer_Format_Fixed, source->m_Alignment);
    if (source->m_Size > 0 && source->m_pData != nullptr)
        memcpy(copy.m_pData, source->m_pData, static_cast<size_t>(source->m_Size));
    copy.m_Size = source->m_Size;
    copy.m_UsedSize = source->m_Size;
    ReleaseQueued();
    return LoadState(&copy);
}

int32_t Get_SaveGameVersion() {
    return g_GameStateQueue.lastVersion;
}
