// The engine side of a rollback game. Once a script creates a game, Multiplayer_Step replaces the
// runner's frame: Begin, the session's network work, the local input handed to the session and
// the frames it lets advance (several after a rollback, as the session re-simulates them), Draw and
// End. The simulated frames run the random generator of the game (saved with each state), the
// drawing runs the ordinary one. The session calls back through one listener: save, load, print
// and compare game states (the managed instances, every player's committed input and the
// generator), advance a frame, report events (raised to scripts as Other event 78, the start as
// Other event 77) and say whether the game may start.
//
// Script errors raised while the session calls back are held until the session's call returns, so
// the session is never left half-way through a rollback; they are raised then.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runner/core/random.h"
#include "runner/core/rvalue.h"
#include "runner/rollback/session.h"

class DefaultSteps;
class ZVObjectBase;

namespace Rollback {

// What is known of one player.
struct PlayerInfo {
    std::string name;
    std::string avatar_url;
    int32_t avatar_sprite = -1;
    std::string status = "JOINED";  // "JOINED", "INTERRUPTED", "RESUMED" or "DISCONNECTED"
    bool is_guest = false;
    std::string user_id;
};

// A player's preferences: one value in the snapshot's value encoding.
struct PlayerPref {
    int32_t size = 0;
    bool set = false;
    uint8_t data[kMaxPlayerPrefs] = {};

    PlayerPref() = default;
    // Encodes the value. One whose encoding does not fit is not set (size then tells its length).
    explicit PlayerPref(const RValue& value);
    // Bytes received from the session (as many as fit).
    PlayerPref(const uint8_t* bytes, int32_t length);
    // The value decoded, checked as bytes from another machine are; undefined when refused.
    void ToRValue(RValue& result) const;
};

enum GameMode : int32_t { MODE_SINGLE_PLAYER = 0, MODE_SYNC_TEST = 1, MODE_ONLINE = 2, MODE_NO_GAME = 3 };

// Rollback events raised to scripts: the start of the game, and every other event.
constexpr int32_t OTHER_ROLLBACK_START = 77;
constexpr int32_t OTHER_ROLLBACK_EVENT = 78;

struct MultiplayerVars {
    bool game_created = false;     // setup builtins refuse from then on
    bool leave_requested = false;  // the next frame resets everything
    bool connected = false;        // this peer knows its player number
    bool game_running = false;     // input is read and frames advance
    int32_t num_players = 0;
    std::map<int32_t, int32_t> player_instances;  // player id -> instance id, -1 while none exists
    std::map<int32_t, PlayerInfo> player_infos;
    int32_t player_id = -1;
    int32_t frame_delay = -1;  // -1: never set
    int32_t extra_network_latency = 0;
    int32_t player_object = -1;
    std::string player_layer;  // empty: "Instances"
    int32_t mode = MODE_NO_GAME;
    bool display_events = true;
    bool use_random_input = true;
    bool use_manual_start = false;
    bool use_player_prefs = false;
    PlayerPref default_player_prefs;
    std::map<int32_t, PlayerPref> player_prefs;
    int64_t current_frame = 0;
    int64_t event_id = 0;
    ZVObjectBase* event_param = nullptr;  // kept alive while held
    RndState rnd_state{};                 // the generator of the simulated frames
};
extern MultiplayerVars multiplayerVars;
// The one session, or null.
extern std::unique_ptr<Session> multiplayer;
struct TimeSyncState {
    // Engine time (microseconds) until which the local simulation pauses; 0 when not pausing.
    int64_t timesync_sleep_until = 0;
};
extern TimeSyncState g_TimeSync;

SessionListener* multiplayerGetSessionListener();
// Raises the script error a call back raised and held, if any (each session call does it once the
// session returns).
void RaiseHeldScriptError();

// The frame while a rollback game exists.
void Multiplayer_Step(DefaultSteps* steps);
// Input and update of one frame: the session's result code, or the advance's.
int32_t Multiplayer_Step_Update(DefaultSteps* steps);
// One simulated frame: the synchronised input, the update, a room change the session agreed to;
// true when the frame advanced.
bool Multiplayer_Step_Advance(DefaultSteps* steps);

void Create_Players();
void Check_Dead_Refs();
void StartManagedInstances();
void reset_game_state();
void should_leave_game();
void set_player_info(int32_t playerId, bool isGuest);
void Set_Player_Status(int32_t playerId, const char* status);
// A new plain struct.
ZVObjectBase* AllocateGenericObject();
// event_id and event_param, then Other event 78 (respectively 77, with event id 0) on every
// instance.
void Multiplayer_Call_Event(int64_t id, ZVObjectBase* parameters);
void Multiplayer_Call_Started(ZVObjectBase* parameters);
// Replaces the struct rollback_event_param reads.
void SetEventParam(ZVObjectBase* parameters);

// Prints a saved state's summary (frame, size, instances, inputs, generator).
void log_game_state_summary(const uint8_t* buffer, int length);

// Starts a game whose session the caller starts: for peers that reach each other directly, which
// scripts cannot ask for on this platform. `start` starts the session with the listener and the
// input size and adds the players; a non-zero result ends the game again and is returned.
int32_t StartOnlineGame(int32_t numPlayers, int32_t localPlayerId,
                        const std::function<int32_t(Session&, SessionListener*, int inputSize)>& start);

}  // namespace Rollback
