/*
 * Drives the frames of a rollback game between the engine and a networking session.
 * Multiplayer_Step is installed as the step function; it lets the session work, polls local input,
 * simulates one frame through Multiplayer_Step_Advance and draws. The session calls back into a
 * listener that saves and restores whole states, reports events and replays frames through that
 * same advance function, so fresh and replayed frames share one path. The shared state is
 * multiplayerVars, the session pointer and the time sync deadline. Script errors raised in a call
 * back are held until the session has returned, and teardown waits for the step after a leave
 * request.
 */
#include "runner/run/rollback_runtime.h"

#include <cinttypes>
#include <cstdint>
#include <cstring>
#include <optional>

#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_object.h"
#include "runner/core/runner_state.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/event_key.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/perform_event.h"
#include "runner/object/rollback_state.h"
#include "runner/object/room.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/timing.h"
#include "runner/run/game_timer.h"
#include "runner/run/main_loop.h"
#include "runner/run/rollback_dead_refs.h"
#include "runner/run/rollback_diff.h"
#include "runner/run/rollback_input.h"
#include "runner/run/rollback_managed.h"
#include "runner/run/rollback_snapshot.h"
#include "runner/sprite/sprite_runtime.h"
#include "runner/sprite/sprite_table.h"

namespace Rollback {

MultiplayerVars multiplayerVars;
// Null whenever no game exists. Code that can run after reset_game_state must test it first, since
// SessionCall dereferences it without a check.
std::unique_ptr<Session> multiplayer;
TimeSyncState g_TimeSync;

namespace {

constexpr char kDefaultPlayerLayer[] = "Instances";
constexpr char kSourcePath[] = "multiplayer/rollback_runtime";
// States hold the generator as raw bytes, so saving, loading and printing must agree on this size;
// the assertion stops the build when the struct changes.
constexpr size_t kRndStateBytes = 72;
static_assert(sizeof(RndState) == kRndStateBytes);

// ---------------------------------------------------------------------------------------------
// Script errors raised inside the session's calls back

std::optional<ZVVQLException> g_heldError;

// Runs a call back; a script error it raises is held (the first one) instead of unwinding
// through the session.
template <typename Call>
void HoldScriptErrors(Call call) {
    try {
        call();
    } catch (const ZVVQLException& error) {
        // Later errors are dropped while one is held, so the script error reported is the one that
        // came first.
        if (!g_heldError) g_heldError.emplace(error);
    }
}

// A call into the session, which may call back.
template <typename Call>
int32_t SessionCall(Call call) {
    // The held error is raised only after the session has returned, so no exception crosses its
    // frames. Calls can nest: a replayed frame runs inside an outer session call, and an error
    // thrown by the inner SessionCall is caught and held again by the listener, then raised once
    // more by the outer one. When an error is raised, the caller never sees the result.
    const int32_t result = call(*multiplayer);
    RaiseHeldScriptError();
    return result;
}

// ---------------------------------------------------------------------------------------------
// The generator of the simulated frames

// While entered, the engine's generator is the game's (rnd_state) and reseeding is refused; leaving
// stores the game's generator and brings the ordinary one back. Leaves on every exit.
class RollbackGenerator {
public:
    RollbackGenerator() { Enter(); }
    ~RollbackGenerator() {
        if (m_entered) Leave();
    }
    RollbackGenerator(const RollbackGenerator&) = delete;
    RollbackGenerator& operator=(const RollbackGenerator&) = delete;

    // The ordinary generator must be read before the game's replaces it, or it would be lost.
    // Leave undoes the steps in mirrored order: it stores the game's generator before putting the
    // ordinary one back.
    void Enter() {
        GetRndState(m_ordinary);
        SetRndState(multiplayerVars.rnd_state);
        g_RollbackRunnerState.randomSeedGuard = true;
        m_entered = true;
    }
    void Leave() {
        g_RollbackRunnerState.randomSeedGuard = false;
        GetRndState(multiplayerVars.rnd_state);
        SetRndState(m_ordinary);
        m_entered = false;
    }

private:
    RndState m_ordinary{};
    // False between Leave and the next Enter, which is the time of drawing. An exception there
    // must not make the destructor leave twice: that would store the ordinary generator as the
    // game's.
    bool m_entered = false;
};

// ---------------------------------------------------------------------------------------------
// The listener

class KFSessionListener : public SessionListener {
public:
    bool save_game_state(uint8_t*& buffer, int& length, uint8_t*& extra, int& extra_length) override;
    void load_game_state(uint8_t* buffer, int length, uint8_t* extra, int extra_length) override;
    void log_game_state(const char* name, uint8_t* buffer, int length) override;
    void log_game_state_diff(uint8_t* a, int a_length, uint8_t* b, int b_length) override;
    void free_buffer(uint8_t* buffer) override;
    // Replays one frame. Only the update part of the steps runs, as Multiplayer_Step_Advance does
    // not draw.
    void advance_frame() override {
        HoldScriptErrors([] { Multiplayer_Step_Advance(GetDefaultSteps()); });
    }
    void on_event(const Event& event) override;
    bool is_ready_to_start() override;
};

// The snapshot's bytes are built here and handed to the session; the next state's block is made
// as large as the last one grew.
SnapshotWriter& StateWriter() {
    static SnapshotWriter writer(128);
    return writer;
}

// State blocks the session let go, kept for the next states: a fresh block that large would be
// cleared, and its pages touched, on every save. A plain array, never destroyed: sessions that
// outlive the other statics still hand their blocks back, and the blocks stay reachable.
constexpr size_t kMostSpareStateBlocks = 3;
struct StateBlockSpares {
    uint8_t* spareStateBlocks[kMostSpareStateBlocks] = {};
    size_t spareStateBlockCount = 0;
    // Starts at the largest value so that no block qualifies as a spare until the first successful
    // save has set the real size.
    size_t stateBlockBytes = SIZE_MAX;  // the size of the blocks states are written into
};
StateBlockSpares g_stateBlockSpares;

// Frees from the top of the array down, so the count always matches the blocks still held.
void ReleaseSpareStateBlocks() {
    for (; g_stateBlockSpares.spareStateBlockCount > 0; --g_stateBlockSpares.spareStateBlockCount)
        MemoryManager::Free(g_stateBlockSpares.spareStateBlocks[g_stateBlockSpares.spareStateBlockCount - 1]);
}

void KFSessionListener::free_buffer(uint8_t* buffer) {
    // A block is kept only if a session exists, fewer than three spares are held and it is at
    // least as large as the next state needs; smaller blocks go straight back to the memory
    // manager. The size is clamped at 0 before the cast because a negative one would turn into a
    // huge unsigned number. While reset_game_state destroys the session the pointer is already
    // null, so blocks handed back then are freed at once.
    if (buffer == nullptr) return;
    // Only while a session runs, and only blocks a state could be written into.
    if (multiplayer && g_stateBlockSpares.spareStateBlockCount < kMostSpareStateBlocks &&
        static_cast<size_t>(std::max(MemoryManager::GetSize(buffer), 0)) >=
            g_stateBlockSpares.stateBlockBytes) {
        g_stateBlockSpares.spareStateBlocks[g_stateBlockSpares.spareStateBlockCount++] = buffer;
        return;
    }
    MemoryManager::Free(buffer);
}

// A state is the frame number as 64 bits, the instance section, the committed input of the frame
// and the 72 bytes of the generator, in that order. load_game_state and log_game_state_summary
// read the same order, so a change here must be made in all three. The id list travels beside it
// as the extra buffer.
bool KFSessionListener::save_game_state(uint8_t*& buffer, int& length, uint8_t*& extra, int& extra_length) {
    // Cleared first, so that a save that fails or raises a script error returns false with null
    // buffers and zero lengths.
    buffer = extra = nullptr;
    length = extra_length = 0;
    bool saved = false;
    HoldScriptErrors([&] {
        SnapshotWriter& out = StateWriter();
        // A spare is adopted only when the writer holds no block. After a save that stopped
        // halfway it still has its own, which Clear makes ready for use again.
        if (g_stateBlockSpares.spareStateBlockCount > 0 && out.Data() == nullptr)
            out.Adopt(g_stateBlockSpares.spareStateBlocks[--g_stateBlockSpares.spareStateBlockCount]);
        out.Clear();
        out.U64(static_cast<uint64_t>(multiplayerVars.current_frame));
        const size_t instancesAt = out.Position();
        // Owns its block until the release below, so an early return or an exception frees the
        // list.
        InstanceIdList ids;
        int32_t count = 0;
        if (!SaveManagedInstances(out, ids, count)) return;
        if (multiplayer) {
            // Counts the instance section alone, without the frame number before it or the input
            // and generator after it.
            multiplayer->stats().state_size = static_cast<int32_t>(out.Position() - instancesAt);
            multiplayer->stats().state_instances = count;
        }
        const InputBuffer& committed = GetInputState();
        out.Append(committed.GetBuffer(), static_cast<size_t>(committed.GetSize()));
        RndState generator;
        // Takes the engine's current generator, which inside Multiplayer_Step is the game's and
        // not the ordinary one.
        GetRndState(generator);
        out.Append(&generator, kRndStateBytes);
        length = static_cast<int>(out.Position());
        buffer = out.Release();
        // Becomes the least size free_buffer accepts, so a spare is always large enough for the
        // block the writer would ask for next.
        g_stateBlockSpares.stateBlockBytes = out.NextCapacity();
        extra = ids.bytes.release();
        extra_length = ids.length;
        saved = true;
    });
    return saved;
}

void KFSessionListener::load_game_state(uint8_t* buffer, int length, uint8_t* extra, int extra_length) {
    // A state describes the instances of the current room, so it must not be restored while a
    // change to another room is pending.
    if (g_RunnerState.newRoom != ROOM_NONE) AssertFailed("New_Room == -1", kSourcePath, __LINE__);
    HoldScriptErrors([&] {
        SnapshotReader in(buffer, length > 0 ? static_cast<size_t>(length) : 0);
        uint64_t frame = 0;
        if (!in.Read(frame)) return;
        // The frame must be set before the instances are loaded: LoadManagedInstances compares it
        // with the death frames to decide which unsaved instances to destroy.
        multiplayerVars.current_frame = static_cast<int64_t>(frame);
        SetCurrentRollbackFrame(multiplayerVars.current_frame);
        if (!LoadManagedInstances(in, extra, extra_length)) return;
        InputBuffer& committed = GetInputState();
        RndState generator;
        // The input is read directly into the committed buffer, while the generator goes through a
        // local copy and is set only when all its bytes were there.
        if (!in.Bytes(committed.GetBuffer(), static_cast<size_t>(committed.GetSize())) ||
            !in.Bytes(&generator, kRndStateBytes))
            return;
        SetRndState(generator);
    });
}

void KFSessionListener::log_game_state(const char*, uint8_t* buffer, int length) {
    dbg_csol->Output("--------------------------\n");
    log_game_state_summary(buffer, length);
    dbg_csol->Output("\n");
    for (int i = 0; i < length; ++i) {
        dbg_csol->Output("%02x ", buffer[i]);
        // Breaks the line after every 32 bytes: the first break follows index 31, the second index
        // 63.
        if ((i + 1) % 32 == 0) dbg_csol->Output("\n");
    }
    dbg_csol->Output("\n--------------------------\n");
}

void KFSessionListener::log_game_state_diff(uint8_t* a, int a_length, uint8_t* b, int b_length) {
    HoldScriptErrors([&] { DumpDiff().Show(a, a_length, b, b_length); });
}

// The keys of an event's struct.
void AddNumber(ZVObjectBase* parameters, const char* key, double value) {
    parameters->Add(key, value, JS_ATTRIBUTES_PUT);
}

// Builds the struct for the start event. first_start is true when the game begins and false when a
// room change starts the players anew.
ZVObjectBase* StartParameters(bool firstStart) {
    ZVObjectBase* parameters = AllocateGenericObject();
    AddNumber(parameters, "num_players", multiplayerVars.num_players);
    AddNumber(parameters, "player_id", multiplayerVars.player_id);
    parameters->Add("first_start", firstStart, JS_ATTRIBUTES_PUT);
    return parameters;
}

// Only raises flags. It can be called from inside a session call back, where destroying the
// session would pull it from under its own running code; the next Multiplayer_Step does the
// teardown.
void Leave() {
    multiplayerVars.leave_requested = true;
    multiplayerVars.game_running = false;
}

void GameRunning() {
    dbg_csol->Output("Game is running! You are player %u.\n",
                     static_cast<uint32_t>(multiplayerVars.player_id));
    // An id of -1 means that the player has no instance yet. emplace leaves an existing entry
    // alone, so players who connected earlier are not disturbed.
    multiplayerVars.player_instances.emplace(multiplayerVars.player_id, -1);
    // In a sync test all players are local and no connection events need to have listed them, so
    // each number from 0 up is entered here.
    if (multiplayerVars.mode == MODE_SYNC_TEST) {
        for (int32_t player = 0; player < multiplayerVars.num_players; ++player)
            multiplayerVars.player_instances.emplace(player, -1);
    }
    multiplayerVars.game_running = true;
    InitInputBuffers(multiplayerVars.num_players);
    // Frame number and seed start from the same constants on every peer, since the peers must
    // simulate alike from the first frame on.
    multiplayerVars.current_frame = 0;
    SetCurrentRollbackFrame(0);
    InitRandom(0);
    Check_Dead_Refs();
    // The order matters: references are checked before the new players exist, the players are made
    // before the animations are reset so that theirs are reset too, and the start event comes
    // last, when everything is in place.
    Create_Players();
    StartManagedInstances();
    Multiplayer_Call_Started(StartParameters(true));
}

void KFSessionListener::on_event(const Event& event) {
    HoldScriptErrors([&event] {
        // Time sync is handled here and raises no script event. Being 3 frames ahead at 60 frames
        // per second gives 3 * 1000000 / 60 = 50000 microseconds, added to the present time; until
        // then Multiplayer_Step neither simulates nor draws.
        if (event.code == EVENT_TIME_SYNC) {
            const double fps = g_GameTimer.GetFPS();
            g_TimeSync.timesync_sleep_until =
                Timing_Time() + static_cast<int64_t>(event.u.timesync.frames_ahead * 1000000.0 / fps);
            return;
        }
        // Returns early because GameRunning raises the start event itself, in place of the general
        // one below.
        if (event.code == EVENT_GAME_RUNNING) {
            GameRunning();
            return;
        }
        ZVObjectBase* parameters = AllocateGenericObject();
        switch (event.code) {
            case EVENT_PLAYER_CONNECTED:
                dbg_csol->Output("Connected to player %d.\n", event.u.connected.player);
                multiplayerVars.player_instances.emplace(event.u.connected.player, -1);
                AddNumber(parameters, "player_id", event.u.connected.player);
                break;
            case EVENT_PLAYER_SYNCHRONIZING: {
                const auto& progress = event.u.synchronizing;
                // Printed only for the first step of a synchronization; with a total of 5 it shows
                // 100 / 5 = 20%. The test for 0 protects the division, and the script event is
                // raised for every step regardless.
                if (progress.count == 1 && progress.total != 0)
                    dbg_csol->Output("Synchronizing with player %d, progress: %d%%\n", progress.player,
                                     100 / progress.total);
                AddNumber(parameters, "player_id", progress.player);
                AddNumber(parameters, "count", progress.count);
                AddNumber(parameters, "total", progress.total);
                break;
            }
            case EVENT_PLAYER_SYNCHRONIZED:
                dbg_csol->Output("Synchronized with player %d.\n", event.u.synchronized.player);
                AddNumber(parameters, "player_id", event.u.synchronized.player);
                break;
            case EVENT_PLAYER_DISCONNECTED: {
                const int32_t player = event.u.disconnected.player;
                dbg_csol->Output("Disconnected from player %u.\n", static_cast<uint32_t>(player));
                if (auto entry = multiplayerVars.player_instances.find(player);
                    entry != multiplayerVars.player_instances.end()) {
                    // The instance is destroyed while its id is still in the map; an entry of -1
                    // never got one. Erasing the entry keeps Create_Players from making this
                    // player again in the next room.
                    if (entry->second != -1) DoInstanceDestroy(nullptr, nullptr, entry->second, true, false);
                    multiplayerVars.player_instances.erase(entry);
                }
                Set_Player_Status(player, "DISCONNECTED");
                AddNumber(parameters, "player_id", player);
                break;
            }
            case EVENT_CONNECTION_INTERRUPTED: {
                const auto& interrupted = event.u.connection_interrupted;
                dbg_csol->Output("Connection to player %u interrupted, timeout: %d\n",
                                 static_cast<uint32_t>(interrupted.player), interrupted.timeout);
                Set_Player_Status(interrupted.player, "INTERRUPTED");
                AddNumber(parameters, "player_id", interrupted.player);
                AddNumber(parameters, "timeout", interrupted.timeout);
                break;
            }
            case EVENT_CONNECTION_RESUMED:
                dbg_csol->Output("Connection to player %u resumed.\n",
                                 static_cast<uint32_t>(event.u.connection_resumed.player));
                Set_Player_Status(event.u.connection_resumed.player, "RESUMED");
                AddNumber(parameters, "player_id", event.u.connection_resumed.player);
                break;
            case EVENT_GAME_FULL:
                dbg_csol->Output("Game is full!\n");
                // The leave takes effect at the next step, so the event below still reaches the
                // scripts, here with an empty struct.
                Leave();
                break;
            case EVENT_PLAYER_ASSIGNED: {
                const auto& assigned = event.u.player_assigned;
                dbg_csol->Output("Server says you are player %d of total %d players.\n", assigned.player_id,
                                 assigned.num_players);
                InitRandom(0);
                // Identity and player count must be stored before the start event, which reports
                // them, and before local input is added under this player's number.
                multiplayerVars.player_id = assigned.player_id;
                multiplayerVars.num_players = assigned.num_players;
                multiplayerVars.connected = true;
                multiplayer->set_frame_delay(multiplayerVars.frame_delay);
                multiplayer->set_extra_network_latency(multiplayerVars.extra_network_latency);
                // The default preferences are sent only if they were encoded within the size
                // limit; otherwise set is false and the session gets none.
                if (multiplayerVars.use_player_prefs && multiplayerVars.default_player_prefs.set) {
                    PlayerPref& prefs = multiplayerVars.default_player_prefs;
                    multiplayer->set_player_prefs(reinterpret_cast<char*>(prefs.data),
                                                  static_cast<unsigned>(prefs.size));
                }
                AddNumber(parameters, "player_id", assigned.player_id);
                AddNumber(parameters, "num_players", assigned.num_players);
                break;
            }
            case EVENT_CLIENT_VERSION_UNSUPPORTED:
                dbg_csol->Output("Client version unsupported\n");
                Leave();
                break;
            case EVENT_PROTOCOL_UNSUPPORTED:
                // The precision limits printing to the size of the array, so the text needs no
                // terminating zero.
                dbg_csol->Output("Unsupported protocol version. Error: %.*s\n",
                                 static_cast<int>(sizeof(event.u.protocol_unsupported.text)),
                                 event.u.protocol_unsupported.text);
                Leave();
                break;
            case EVENT_GAME_ENDED:
                dbg_csol->Output("The game has ended. Error: %.*s\n",
                                 static_cast<int>(sizeof(event.u.game_ended.text)), event.u.game_ended.text);
                // Managed objects are switched off and the runner is told of the end at once,
                // while the session itself stays until the next step.
                g_RollbackRunnerState.enableManagedObjects = false;
                Runner_EndRollbackMultiplayerGame();
                Leave();
                break;
            case EVENT_CHAT_MESSAGE: {
                const auto& chat = event.u.chat;
                const int text = static_cast<int>(sizeof(chat.text));
                if (chat.to == -1) {
                    dbg_csol->Output("Received chat message from player %d to everyone: \"%.*s\".\n",
                                     chat.from, text, chat.text);
                } else {
                    dbg_csol->Output("Received chat message from player %d to %d: \"%.*s\".\n", chat.from,
                                     chat.to, text, chat.text);
                }
                // A message that fills the whole array has no terminating zero, so its length is
                // bounded by the array size before it is copied.
                std::string message(chat.text, strnlen(chat.text, sizeof(chat.text)));
                parameters->Add("message", message.c_str(), JS_ATTRIBUTES_PUT);
                AddNumber(parameters, "from", chat.from);
                AddNumber(parameters, "to", chat.to);
                break;
            }
            case EVENT_PLAYER_PREFS: {
                const auto& received = event.u.player_prefs;
                dbg_csol->Output("Preferences set for player %d.\n", received.player);
                // A refused size leaves the preferences unset, and they then decode to undefined.
                // They are stored either way, replacing earlier ones, and Create_Players hands
                // them to the player's instance.
                PlayerPref prefs(received.data, received.size);
                multiplayerVars.player_prefs[received.player] = prefs;
                RValue value;
                RValue_SetUndefined(&value);
                prefs.ToRValue(value);
                parameters->Add("preferences", value, JS_ATTRIBUTES_PUT);
                FREE_RValue(&value);
                AddNumber(parameters, "player_id", received.player);
                break;
            }
            case EVENT_LATENCY_TOO_HIGH:
                dbg_csol->Output("Latency too high, not allowed to join game.\n");
                Leave();
                break;
            default:
                // Codes without a case raise no script event, and the struct made above is not
                // used.
                return;
        }
        Multiplayer_Call_Event(event.code, parameters);
    });
}

// Every listed player needs an information entry and an avatar sprite larger than 1 by 1; a single
// player without one holds the start back. With no players listed the answer is true.
bool KFSessionListener::is_ready_to_start() {
    for (const auto& [player, instance] : multiplayerVars.player_instances) {
        auto info = multiplayerVars.player_infos.find(player);
        if (info == multiplayerVars.player_infos.end()) return false;
        const CSprite* avatar = Sprite_Data(info->second.avatar_sprite);
        if (avatar == nullptr || (avatar->m_width == 1 && avatar->m_height == 1)) return false;
    }
    return true;
}

// The name a player goes by: its information's, else "local player <id>" in a game of local
// players only.
std::string PlayerName(int32_t player) {
    // The stored name wins, even in a local game. If there is none and the game is not local, an
    // error is reported and the name is empty.
    if (auto info = multiplayerVars.player_infos.find(player); info != multiplayerVars.player_infos.end())
        return info->second.name;
    if (multiplayerVars.num_players == 1 || multiplayerVars.mode == MODE_SYNC_TEST)
        return "local player " + std::to_string(player);
    ZVError("Failed to get user info for player_id %d.", player);
    return "";
}

}  // namespace

SessionListener* multiplayerGetSessionListener() {
    // Never destroyed: a session that outlives the other statics still hands its states back.
    static auto* listener = new KFSessionListener();
    return listener;
}

void RaiseHeldScriptError() {
    if (!g_heldError) return;
    // Copied and cleared before the throw, so the slot is free when an enclosing call back catches
    // the error and holds it again.
    ZVVQLException error = *g_heldError;
    g_heldError.reset();
    throw error;
}

// The value is only a wrapper for the constructor call; the bare object inside it is what gets
// returned. A caller that wants to keep it beyond the moment passes it to SetEventParam, which
// registers it as a global object.
ZVObjectBase* AllocateGenericObject() {
    RValue value;
    RValue_SetUndefined(&value);
    value.kind = VALUE_STRUCT;
    value.pObj = ZVObjectBase::Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    JS_GenericObjectConstructor(value, nullptr, nullptr, 0, nullptr);
    return value.pObj;
}

void SetEventParam(ZVObjectBase* parameters) {
    // Without this test, setting the same struct again would add it and then remove it, and could
    // leave the current one unregistered. For a different struct the new one is registered before
    // the old is let go.
    if (multiplayerVars.event_param == parameters) return;
    if (parameters != nullptr) AddGlobalObject(parameters);
    if (multiplayerVars.event_param != nullptr) RemoveGlobalObject(multiplayerVars.event_param);
    multiplayerVars.event_param = parameters;
}

void Multiplayer_Call_Event(int64_t id, ZVObjectBase* parameters) {
    // Id and struct are set before the event runs, since scripts read them during it. They stay
    // set afterwards, until the next event or the reset replaces them.
    multiplayerVars.event_id = id;
    SetEventParam(parameters);
    Perform_Event_All(EVENT_OTHER, OTHER_ROLLBACK_EVENT);
}

void Multiplayer_Call_Started(ZVObjectBase* parameters) {
    multiplayerVars.event_id = 0;
    SetEventParam(parameters);
    Perform_Event_All(EVENT_OTHER, OTHER_ROLLBACK_START);
}

// ---------------------------------------------------------------------------------------------
// The frame

void Multiplayer_Step(DefaultSteps* steps) {
    // Checked before anything else and outside any session call, so the session can be destroyed
    // here. A leave requested during a step therefore lets that step finish first.
    if (multiplayerVars.leave_requested) {
        reset_game_state();
        ResetInputBuffers();
        return;
    }
    if (!multiplayer) return;
    // The whole step runs on the game's generator, including what the session calls back from
    // idle. If a held script error is raised, the destructor restores the ordinary one.
    RollbackGenerator generator;
    steps->Begin();
    SessionCall([](Session& session) { return session.idle(); });
    bool sleeping = false;
    if (g_TimeSync.timesync_sleep_until > 0) {
        // While the deadline lies ahead, the step only lets the session idle, so the other peers
        // can catch up. The first step at or after it clears the deadline and simulates again.
        if (Timing_Time() < g_TimeSync.timesync_sleep_until) {
            sleeping = true;
        } else {
            g_TimeSync.timesync_sleep_until = 0;
        }
    }
    if (!sleeping) {
        Multiplayer_Step_Update(steps);
        // Drawing uses the ordinary generator. Random numbers drawn there would otherwise advance
        // the game's sequence by an amount that differs between peers, as replayed frames are not
        // drawn.
        generator.Leave();
        {
            ManagedObjectGuard guard("Managed object can't be changed during the draw event");
            steps->Draw();
        }
        generator.Enter();
    }
    steps->End();
}

int32_t Multiplayer_Step_Update(DefaultSteps* steps) {
    steps->HandleIO();
    if (!multiplayerVars.game_running) {
        // Before the start, rooms still update, but no input is added and no frame is counted.
        // Changes to managed objects are refused because they would not be shared by the peers.
        ManagedObjectGuard guard("Managed object can't be changed before the game has started");
        steps->Update();
        return RESULT_OK;
    }
    if (multiplayerVars.player_id != -1) {
        InputBuffer& local = PollInput();
        const int32_t result = SessionCall([&local](Session& session) {
            return session.add_local_input(multiplayerVars.player_id, local.GetBuffer(), local.GetSize());
        });
        // If the session does not take the input, the frame is not simulated and the frame number
        // stays as it is; the step still draws.
        if (result != RESULT_OK) return result;
    }
    return Multiplayer_Step_Advance(steps) ? RESULT_OK : RESULT_FAILURE;
}

// Simulates one frame, either a new one or one being replayed from advance_frame. It returns false
// whenever the frame did not run through to the session's advance.
bool Multiplayer_Step_Advance(DefaultSteps* steps) {
    if (!multiplayer) return false;
    InputBuffer& scratch = GetInputBuffer();
    int disconnected = 0;
    // The session fills the scratch buffer with the input of the players for this frame. Only when
    // it succeeds does the commit make that input visible to the update, so a refused frame leaves
    // the last committed input untouched.
    if (SessionCall([&scratch, &disconnected](Session& session) {
            return session.synchronize_input(scratch.GetBuffer(), scratch.GetSize(), disconnected);
        }) != RESULT_OK)
        return false;
    CommitInputBuffer();
    steps->Update();
    // A script may have left the game during the update; the frame is then neither counted nor
    // reported to the session.
    if (multiplayerVars.leave_requested) return false;
    if (g_RunnerState.newRoom != ROOM_NONE) {
        // A room change cannot be rolled back, so the session has to agree to it on this frame. If
        // it does not, the request is dropped and the frame is not counted; the scripts can ask
        // again when it is run again.
        if (SessionCall([](Session& session) { return session.sync_on_frame(true); }) != RESULT_OK) {
            dbg_csol->Output("Failed sync_on_frame: %" PRId64
                             ", skip changing rooms to %d and rerun the frame.\n",
                             multiplayerVars.current_frame, g_RunnerState.newRoom);
            g_RunnerState.newRoom = ROOM_NONE;
            return false;
        }
        dbg_csol->Output("Success sync_on_frame: %" PRId64 ", change room to %d.\n",
                         multiplayerVars.current_frame, g_RunnerState.newRoom);
    }
    // Raised before the session advances, so a state saved from then on carries the number of the
    // frame that comes next.
    ++multiplayerVars.current_frame;
    SetCurrentRollbackFrame(multiplayerVars.current_frame);
    SetConfirmedRollbackFrame(multiplayer->get_last_confirmed_frame());
    if (g_RunnerState.newRoom != ROOM_NONE) {
        // When this returns true the function stops without advancing the session. Otherwise the
        // players are created in the new room and the start event is raised with first_start
        // false.
        if (steps->CheckRoomChange()) return false;
        Check_Dead_Refs();
        Create_Players();
        Multiplayer_Call_Started(StartParameters(false));
    }
    SessionCall([](Session& session) { return session.advance_frame(); });
    return true;
}

// ---------------------------------------------------------------------------------------------
// Players and the managed instances

void Create_Players() {
    dbg_csol->Output("Creating %d player objects in room.\n",
                     static_cast<int32_t>(multiplayerVars.player_instances.size()));
    if (multiplayerVars.player_object == -1) {
        dbg_csol->Output(
            "If player objects are created manually, make sure they are managed or multiplayer may not work "
            "correctly.\n");
        return;
    }
    if (!Object_Exists(multiplayerVars.player_object)) {
        dbg_csol->Output("Could not find the provided player object: %d.\n", multiplayerVars.player_object);
        return;
    }
    const char* layerName =
        multiplayerVars.player_layer.empty() ? kDefaultPlayerLayer : multiplayerVars.player_layer.c_str();
    CLayer* layer = CLayerManager::GetLayerFromName(g_RunnerState.runRoom, layerName);
    if (layer == nullptr) {
        ZVError(
            "Could not get the layer to create players. You should pass layer name to the "
            "rollback_define_player "
            "function or create Instances layer.");
        return;
    }
    // The id is bound by reference, so the assignment below records the new instance in the map
    // and replaces the one from an earlier room.
    for (auto& [player, instanceId] : multiplayerVars.player_instances) {
        CInstance* instance =
            g_RunnerState.runRoom->AddInstance(0.0f, 0.0f, layer, multiplayerVars.player_object);
        if ((instance->m_Instflags & INSTANCE_MANAGED) == 0)
            ZVError("Player objects must be managed when running multiplayer games.");
        instanceId = instance->i_id;
        const auto info = multiplayerVars.player_infos.find(player);
        const PlayerInfo fresh;
        // Players without an information entry get the defaults. The default object is a named
        // local, so the reference stays valid for the rest of the pass.
        const PlayerInfo& known = info != multiplayerVars.player_infos.end() ? info->second : fresh;
        const std::string name = PlayerName(player);
        // The player variables are added before the Pre-Create and Create events run, so that
        // scripts can already read them there.
        instance->Add("player_name", name.c_str(), JS_ATTRIBUTES_PUT);
        instance->Add("player_id", static_cast<int>(player), JS_ATTRIBUTES_PUT);
        instance->Add("player_local", player == multiplayerVars.player_id, JS_ATTRIBUTES_PUT);
        instance->Add("player_avatar_url", known.avatar_url.c_str(), JS_ATTRIBUTES_PUT);
        instance->Add("player_avatar_sprite", static_cast<int>(known.avatar_sprite), JS_ATTRIBUTES_PUT);
        instance->Add("player_type", known.is_guest ? "Guest" : "User", JS_ATTRIBUTES_PUT);
        instance->Add("player_user_id", known.user_id.c_str(), JS_ATTRIBUTES_PUT);
        RValue prefs;
        // Stays undefined for a player who sent no preferences or whose bytes cannot be decoded.
        RValue_SetUndefined(&prefs);
        if (auto held = multiplayerVars.player_prefs.find(player); held != multiplayerVars.player_prefs.end())
            held->second.ToRValue(prefs);
        instance->Add("player_prefs", prefs, JS_ATTRIBUTES_PUT);
        FREE_RValue(&prefs);
        Perform_Event(instance, instance, EVENT_PRECREATE, 0);
        Perform_Event(instance, instance, EVENT_CREATE, 0);
        instance->m_Instflags |= INSTANCE_CREATED;
    }
}

void Check_Dead_Refs() {
    const std::vector<CInstance*> managed = CollectManagedInstances();
    DeadRefsCheckContext context(managed);
    for (CInstance* instance : managed) {
        // Only persistent instances are checked, as they outlive their room and may still refer to
        // something left behind. The context is given all managed instances to check against.
        if ((instance->m_Instflags & INSTANCE_PERSISTENT) != 0) context.CheckInstance(instance);
    }
}

void StartManagedInstances() {
    // Animations may have advanced by different amounts before the game began, so all managed
    // instances begin at image 0 on every peer.
    for (CInstance* instance : CollectManagedInstances()) instance->i_imageindex = 0.0f;
}

// Replaces any earlier entry for the player. The name is built from the number, such as "player
// 2", and the avatar is a placeholder sprite made on the spot.
void set_player_info(int32_t playerId, bool isGuest) {
    PlayerInfo info;
    info.name = "player " + std::to_string(playerId);
    info.is_guest = isGuest;
    info.avatar_sprite = Sprite_AddEmpty();
    Sprite_CreatePlaceholder(info.avatar_sprite);
    multiplayerVars.player_infos[playerId] = std::move(info);
}

void Set_Player_Status(int32_t playerId, const char* status) {
    if (auto info = multiplayerVars.player_infos.find(playerId); info != multiplayerVars.player_infos.end())
        info->second.status = status;
}

void should_leave_game() {
    Leave();
}

// The session goes first, since it may hand back blocks while it is destroyed; after that the
// spares can be freed. Frame delay, extra latency, player object and player layer are not reset
// and carry over to the next game.
void reset_game_state() {
    dbg_csol->Output("Resetting the game state\n");
    multiplayer.reset();
    ReleaseSpareStateBlocks();
    multiplayerVars.num_players = 0;
    multiplayerVars.game_created = multiplayerVars.leave_requested = multiplayerVars.connected =
        multiplayerVars.game_running = false;
    multiplayerVars.player_instances.clear();
    multiplayerVars.player_infos.clear();
    multiplayerVars.player_prefs.clear();
    multiplayerVars.player_id = -1;
    multiplayerVars.mode = MODE_NO_GAME;
    multiplayerVars.use_player_prefs = false;
    multiplayerVars.current_frame = 0;
    multiplayerVars.event_id = 0;
    // Also takes the last event's struct off the global objects, which clearing the pointer alone
    // would not do.
    SetEventParam(nullptr);
    multiplayerVars.default_player_prefs = PlayerPref();
    SetStepFunction(nullptr);
    SetInRollbackMultiplayer(false);
    g_RollbackRunnerState.randomSeedGuard = false;
}

int32_t StartOnlineGame(int32_t numPlayers, int32_t localPlayerId,
                        const std::function<int32_t(Session&, SessionListener*, int inputSize)>& start) {
    g_RollbackRunnerState.enableManagedObjects = true;
    Runner_StartRollbackMultiplayerGame();
    multiplayerVars.game_created = true;
    multiplayerVars.num_players = numPlayers;
    multiplayerVars.mode = MODE_ONLINE;
    // The input definition must exist before GetInputSize is asked for the size the session is
    // started with.
    MakeDefaultInputDefinition();
    multiplayer = std::make_unique<Session>();
    const int32_t result = start(*multiplayer, multiplayerGetSessionListener(), GetInputSize());
    // A failed start undoes what was set up above. The step function has not been installed at
    // this point, so no step runs on a session that did not start.
    if (result != RESULT_OK) {
        g_RollbackRunnerState.enableManagedObjects = false;
        Runner_EndRollbackMultiplayerGame();
        reset_game_state();
        return result;
    }
    // A negative frame delay, or an extra latency of 0 or less, leaves the session's own setting
    // in place.
    if (multiplayerVars.frame_delay >= 0) multiplayer->set_frame_delay(multiplayerVars.frame_delay);
    if (multiplayerVars.extra_network_latency > 0)
        multiplayer->set_extra_network_latency(multiplayerVars.extra_network_latency);
    SetStepFunction(Multiplayer_Step);
    SetInRollbackMultiplayer(true);
    multiplayerVars.player_id = localPlayerId;
    multiplayerVars.connected = true;
    // Every peer knows the players alike: no server tells who is a guest.
    for (int32_t player = 0; player < numPlayers; ++player) set_player_info(player, false);
    return RESULT_OK;
}

// ---------------------------------------------------------------------------------------------
// Printed states

void log_game_state_summary(const uint8_t* buffer, int length) {
    SnapshotReader in(buffer, length > 0 ? static_cast<size_t>(length) : 0);
    uint64_t frame = 0;
    in.Read(frame);
    dbg_csol->Output("** state summary **\n");
    dbg_csol->Output("current frame: %d\n", static_cast<int32_t>(frame));
    dbg_csol->Output("size: %d bytes\n\n", length);
    std::vector<CInstance*> instances;
    // A damaged state may yield only some of its instances. They are still printed and must be
    // disposed of in any case, but the reader's position is then unknown, so the rest is printed
    // only after a complete read.
    const bool read = DeserializeInstances(in, instances);
    dbg_csol->Output("number of instances: %d\n", static_cast<int32_t>(instances.size()));
    for (CInstance* instance : instances) {
        dbg_csol->Output(
            "- %s, x: %4f, y: %4f\n",
            Object_Exists(instance->i_objectindex) ? Object_Name(instance->i_objectindex) : "<undefined>",
            instance->i_x, instance->i_y);
    }
    dbg_csol->Output("\n");
    DisposeDetachedInstances(instances);
    if (!read) return;
    dbg_csol->Output("\ninput data:\n");
    const auto inputBytes = static_cast<size_t>(GetInputState().GetSize());
    // Stops early if the state holds less input than expected, to keep the generator's 72 bytes
    // whole. With 80 bytes left and 16 expected, 8 are printed and 72 remain.
    for (size_t i = 0; i < inputBytes && in.Remaining() > kRndStateBytes; ++i) {
        uint8_t byte = 0;
        in.Read(byte);
        dbg_csol->Output("%02x ", byte);
    }
    dbg_csol->Output("\n");
    RndState generator;
    if (!in.Bytes(&generator, kRndStateBytes)) return;
    dbg_csol->Output("random state:\n");
    dbg_csol->Output("seed: %d\n", static_cast<int32_t>(generator.seed));
    dbg_csol->Output("index: %d\n", static_cast<int32_t>(generator.index));
    dbg_csol->Output("state: ");
    for (uint32_t word : generator.state) dbg_csol->Output("%04x ", word);
    dbg_csol->Output("\n");
}

}  // namespace Rollback
