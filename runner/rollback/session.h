// The rollback session's vocabulary: the front end the engine calls (Session), the back end every
// session kind implements (Backend), the listener through which the library asks the game to save,
// load and advance its state and tells it what happened (SessionListener), the records passed
// across them and the result codes. Nothing is thrown across these interfaces.
#pragma once

#include <cstdint>
#include <memory>

namespace Rollback {

// Success is 0 alone and failures lie on both sides of it, so compare with RESULT_OK, not with the
// sign.
enum ResultCode : int32_t {
    RESULT_OK = 0,
    RESULT_FAILURE = -1,
    RESULT_NO_SESSION = 1,
    RESULT_PLAYER_OUT_OF_RANGE = 3,
    RESULT_PREDICTION_BARRIER = 4,
    RESULT_UNSUPPORTED = 5,
    RESULT_NOT_SYNCHRONIZED = 6,
    RESULT_IN_ROLLBACK = 7,
    RESULT_PLAYER_DISCONNECTED = 9,
    RESULT_TOO_MANY_SPECTATORS = 10,
    RESULT_INVALID_REQUEST = 11,
    RESULT_SYNC_PENDING = 12,
    RESULT_INVALID_TOKEN = 13,
    RESULT_PREFS_TOO_LARGE = 14,
};

constexpr int kMaxPlayerPrefs = 800;
constexpr int kMaxSpectators = 32;
constexpr int kSpectatorQueueBase = 1000;  // a spectator's queue number is 1000 + its index

enum PlayerType : int32_t { PLAYER_LOCAL = 0, PLAYER_REMOTE = 1, PLAYER_SPECTATOR = 2 };

struct Player {
    int32_t type = PLAYER_LOCAL;
    int32_t player_num = 0;   // 1-based; ignored for spectators
    uint32_t ip_address = 0;  // network order, as ParseAddress gives it
    uint16_t port = 0;
};

// Numbered from 1000, so no event code equals a result code or the 0 of a default Event.
enum EventCode : int32_t {
    EVENT_PLAYER_CONNECTED = 1000,
    EVENT_PLAYER_SYNCHRONIZING = 1001,
    EVENT_PLAYER_SYNCHRONIZED = 1002,
    EVENT_GAME_RUNNING = 1003,
    EVENT_PLAYER_DISCONNECTED = 1004,
    EVENT_TIME_SYNC = 1005,
    EVENT_CONNECTION_INTERRUPTED = 1006,
    EVENT_CONNECTION_RESUMED = 1007,
    EVENT_GAME_FULL = 1008,
    EVENT_PLAYER_ASSIGNED = 1009,
    EVENT_CLIENT_VERSION_UNSUPPORTED = 1010,
    EVENT_PROTOCOL_UNSUPPORTED = 1011,
    EVENT_GAME_ENDED = 1012,
    EVENT_CHAT_MESSAGE = 1013,
    EVENT_PLAYER_PREFS = 1014,
    EVENT_LATENCY_TOO_HIGH = 1015,
};

// An event: its code and the payload of that code. The texts are zero-terminated at their last
// byte at the latest.
struct Event {
    int32_t code = 0;
    // The members share memory, and the code decides which one may be read. The largest,
    // player_prefs, takes 808 bytes, so every Event has that room whatever it reports.
    union {
        struct {
            int32_t player;
        } connected, synchronized, disconnected, connection_resumed;
        struct {
            int32_t player, count, total;
        } synchronizing;
        struct {
            int32_t frames_ahead;
        } timesync;
        struct {
            int32_t player, timeout;
        } connection_interrupted;
        struct {
            int32_t player_id, num_players;
        } player_assigned;
        struct {
            uint8_t reason;
            char text[256];
        } protocol_unsupported;
        struct {
            char text[256];
        } game_ended;
        struct {
            int32_t from, to;
            char text[128];
        } chat;
        // At most kMaxPlayerPrefs, 800 bytes, fit; longer preferences cannot be reported in one
        // event.
        struct {
            int32_t player, size;
            uint8_t data[kMaxPlayerPrefs];
        } player_prefs;
    } u{};

    // Explicit, so a bare integer does not turn silently into an event where on_event expects one.
    explicit Event(int32_t event_code = 0) : code(event_code) {}
};

// Filled in for one player through Session::get_network_stats. A back end that keeps the default
// GetNetworkStats returns RESULT_OK without touching it, so zeros may simply mean no data.
struct NetworkStats {
    int32_t send_queue_len = 0;
    int32_t reserved = 0;
    int32_t ping = 0;
    int32_t bandwidth = 0;  // kilobytes per second towards the peer
    int32_t local_frame_advantage = 0;
};

struct PeerStats {
    int32_t player = 0;
    int32_t frame_advantage = 0;
    int32_t ping = 0;
    int32_t remote_fps = 0;
    int32_t remote_frame_delay = 0;
};

// One running record per Session, handed to Backend::UpdateStats after each poll. The unique_ptr
// makes it movable but not copyable, so readers take a reference.
struct Stats {
    int32_t kbps_sent = 0;
    int32_t kbps_received = 0;
    int32_t packets_sent_per_second = 0;
    int32_t packets_received_per_second = 0;
    int32_t fps = 0;
    int32_t rollback_frames = 0;
    int32_t frame_delay = 0;
    int32_t time_sync_frames = 0;
    int32_t rejected_inputs = 0;
    int32_t relay_ping = 0;
    int32_t num_peers = 0;
    int32_t state_size = 0;  // written by the session listener
    int32_t state_instances = 0;
    std::unique_ptr<PeerStats[]> peers;  // num_peers records
};

// Implemented by the game and passed to the start methods as a plain pointer. Session itself
// neither stores nor deletes it.
class SessionListener {
public:
    // The references let the game return pointers and lengths of its own for two separate blocks;
    // load_game_state takes the same four values.
    virtual bool save_game_state(uint8_t*& buffer, int& length, uint8_t*& extra, int& extra_length) = 0;
    virtual void load_game_state(uint8_t* buffer, int length, uint8_t* extra, int extra_length) = 0;
    virtual void log_game_state(const char* name, uint8_t* buffer, int length) = 0;
    virtual void log_game_state_diff(uint8_t* a, int a_length, uint8_t* b, int b_length) = 0;
    virtual void free_buffer(uint8_t* buffer) = 0;
    // Called by the library to make the game step, unlike Session::advance_frame, which the engine
    // calls on the library.
    virtual void advance_frame() = 0;
    virtual void on_event(const Event& event) = 0;
    virtual bool is_ready_to_start() = 0;
    virtual ~SessionListener() = default;
};

// The pure methods are what each session kind has to supply. Among the defaults,
// RESULT_UNSUPPORTED tells the engine that a request was not carried out, while RESULT_OK makes
// the call a silent no-op.
class Backend {
public:
    // Session destroys back ends through this base, so the destructor has to be virtual.
    virtual ~Backend() = default;
    virtual int32_t DoPoll() = 0;
    virtual int32_t AddPlayer(Player& player, int& handle) = 0;
    virtual int32_t AddLocalInput(int player, void* values, int size) = 0;
    virtual int32_t SyncInput(void* values, int size, int& disconnect_flags) = 0;
    virtual int32_t IncrementFrame() = 0;
    virtual int32_t DisconnectPlayer(int) { return RESULT_OK; }
    virtual int32_t GetNetworkStats(NetworkStats&, int) { return RESULT_OK; }
    virtual int32_t SetFrameDelay(int) { return RESULT_UNSUPPORTED; }
    virtual int32_t SetDisconnectTimeout(int) { return RESULT_UNSUPPORTED; }
    virtual int32_t SetDisconnectNotifyStart(int) { return RESULT_UNSUPPORTED; }
    virtual int32_t SetReportChecksum(bool) { return RESULT_UNSUPPORTED; }
    virtual int32_t UseRandomInput(bool) { return RESULT_UNSUPPORTED; }
    virtual int32_t SyncOnFrame(bool) { return RESULT_OK; }
    virtual int32_t StartGame() = 0;
    virtual int32_t SendChatMsg(const char* text, int to) = 0;
    virtual int32_t SetPlayerPrefs(char* data, unsigned size) = 0;
    // A back end overriding only the two-argument form hides this one from calls on its own type;
    // Session calls through Backend and reaches both.
    virtual int32_t SetPlayerPrefs(char*, unsigned, unsigned) { return RESULT_UNSUPPORTED; }
    // start_relay returns this result, so the back end it builds has to override the method for
    // the start to succeed.
    virtual int32_t SetPlayerToken(const char*) { return RESULT_UNSUPPORTED; }
    virtual int32_t SetExtraNetworkLatency(int) { return RESULT_UNSUPPORTED; }
    virtual int32_t GetLastConfirmedFrame() = 0;
    // Without an override, Session::stats() keeps its previous values.
    virtual void UpdateStats(Stats&) {}
};

// Holds at most one back end at a time. Starting again replaces it, and neither a start nor a
// close resets the statistics.
class Session {
public:
    Session() = default;
    // Closing in the body destroys the back end while _stats still exists; left to the members,
    // _stats would go first, being declared last.
    ~Session() { close(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // One player: the single-player back end; more: peer to peer over direct UDP.
    int32_t start(SessionListener* listener, const char* game_name, int num_players, int input_size,
                  uint16_t local_port, int64_t build_id, bool manual_start, bool use_player_prefs);
    int32_t start_relay(SessionListener* listener, const char* game_name, int input_size, unsigned room_id,
                        const char* relay_address, uint16_t relay_port, int64_t build_id,
                        const char* player_token, bool manual_start, bool use_player_prefs);
    int32_t start_synctest(SessionListener* listener, const char* game_name, int num_players, int input_size,
                           bool manual_start, bool use_player_prefs);
    int32_t start_spectating(SessionListener* listener, const char* game_name, int num_players,
                             int input_size, uint16_t local_port, char* host_address, uint16_t host_port);

    int32_t add_player(Player& player, int& handle);
    int32_t add_local_input(int player, void* values, int size);
    int32_t synchronize_input(void* values, int size, int& disconnect_flags);
    int32_t advance_frame();
    int32_t disconnect_player(int player);
    int32_t get_network_stats(int player, NetworkStats& stats);
    int32_t set_frame_delay(int frames);
    int32_t set_disconnect_timeout(int ms);
    int32_t set_disconnect_notify_start(int ms);
    int32_t set_report_checksum(bool on);
    int32_t use_random_input(bool on);
    int32_t sync_on_frame(bool reset);
    int32_t start_game();
    int32_t send_chat_message(const char* text, int to);
    int32_t set_player_prefs(char* data, unsigned size);
    int32_t set_player_prefs(char* data, unsigned size, unsigned player);
    int32_t set_extra_network_latency(int ms);
    int32_t get_last_confirmed_frame();
    int32_t idle();
    int32_t close();

    // Non-owning: null before a start and after close, and a kept pointer dangles once another
    // start replaces the back end.
    Backend* backend() const { return _backend.get(); }
    // Writable, so code outside the session can fill in fields such as state_size.
    Stats& stats() { return _stats; }

private:
    void Replace(std::unique_ptr<Backend> backend);

    std::unique_ptr<Backend> _backend;
    Stats _stats;
};

}  // namespace Rollback
