/*
 * Chooses and owns the back end behind the engine's session calls. A start method builds the back
 * end for its kind of session and installs it through Replace; the other calls are then handed to
 * it and its result is returned, until close destroys it. Without a back end they answer
 * RESULT_NO_SESSION, except get_last_confirmed_frame, which answers -1. idle also refreshes the
 * statistics after each poll.
 */
#include "runner/rollback/session.h"

#include "runner/rollback/backend_p2p.h"
#include "runner/rollback/backend_single_player.h"
#include "runner/rollback/backend_spectator.h"
#include "runner/rollback/backend_sync_test.h"

namespace Rollback {

// The caller has already constructed the new back end, so both exist until the reset. The old
// one's destructor runs with _backend null, so a call it leads back into this session finds no
// back end.
void Session::Replace(std::unique_ptr<Backend> backend) {
    _backend.reset();  // the old back end goes before the new one is used
    _backend = std::move(backend);
}

int32_t Session::start(SessionListener* listener, const char* game_name, int num_players, int input_size,
                       uint16_t local_port, int64_t build_id, bool manual_start, bool use_player_prefs) {
    // Only exactly 1 selects the single-player back end; manual_start and use_player_prefs are
    // passed on in this branch alone.
    if (num_players == 1) {
        Replace(std::make_unique<SinglePlayerBackend>(listener, manual_start, use_player_prefs));
    } else {
        Replace(std::make_unique<Peer2PeerBackend>(listener, game_name, local_port, num_players, input_size,
                                                   build_id));
    }
    return RESULT_OK;
}

int32_t Session::start_relay(SessionListener* listener, const char* game_name, int input_size,
                             unsigned room_id, const char* relay_address, uint16_t relay_port,
                             int64_t build_id, const char* player_token, bool manual_start,
                             bool use_player_prefs) {
    Replace(std::make_unique<Peer2PeerBackend>(listener, game_name, input_size, room_id, relay_address,
                                               relay_port, build_id, manual_start, use_player_prefs));
    // The token's result becomes the result of the start; on failure the back end stays installed
    // until close or another start.
    return _backend->SetPlayerToken(player_token);
}

int32_t Session::start_synctest(SessionListener* listener, const char* game_name, int num_players,
                                int input_size, bool manual_start, bool use_player_prefs) {
    Replace(std::make_unique<SyncTestBackend>(listener, game_name, num_players, input_size, manual_start,
                                              use_player_prefs));
    return RESULT_OK;
}

int32_t Session::start_spectating(SessionListener* listener, const char* game_name, int num_players,
                                  int input_size, uint16_t local_port, char* host_address,
                                  uint16_t host_port) {
    Replace(std::make_unique<SpectatorBackend>(listener, game_name, local_port, num_players, input_size,
                                               host_address, host_port));
    return RESULT_OK;
}

// Each use returns from the calling method, so nothing placed after it would run. Without a back
// end the call's arguments are not evaluated.
#define ROLLBACK_FORWARD(call)                   \
    do {                                         \
        if (!_backend) return RESULT_NO_SESSION; \
        return _backend->call;                   \
    } while (false)

int32_t Session::add_player(Player& player, int& handle) {
    ROLLBACK_FORWARD(AddPlayer(player, handle));
}
int32_t Session::add_local_input(int player, void* values, int size) {
    ROLLBACK_FORWARD(AddLocalInput(player, values, size));
}
int32_t Session::synchronize_input(void* values, int size, int& disconnect_flags) {
    ROLLBACK_FORWARD(SyncInput(values, size, disconnect_flags));
}
int32_t Session::advance_frame() {
    ROLLBACK_FORWARD(IncrementFrame());
}
int32_t Session::disconnect_player(int player) {
    ROLLBACK_FORWARD(DisconnectPlayer(player));
}
int32_t Session::get_network_stats(int player, NetworkStats& stats) {
    // The back end takes these two in the opposite order.
    ROLLBACK_FORWARD(GetNetworkStats(stats, player));
}
int32_t Session::set_frame_delay(int frames) {
    ROLLBACK_FORWARD(SetFrameDelay(frames));
}
int32_t Session::set_disconnect_timeout(int ms) {
    ROLLBACK_FORWARD(SetDisconnectTimeout(ms));
}
int32_t Session::set_disconnect_notify_start(int ms) {
    ROLLBACK_FORWARD(SetDisconnectNotifyStart(ms));
}
int32_t Session::set_report_checksum(bool on) {
    ROLLBACK_FORWARD(SetReportChecksum(on));
}
int32_t Session::use_random_input(bool on) {
    ROLLBACK_FORWARD(UseRandomInput(on));
}
int32_t Session::sync_on_frame(bool reset) {
    ROLLBACK_FORWARD(SyncOnFrame(reset));
}
int32_t Session::start_game() {
    ROLLBACK_FORWARD(StartGame());
}
int32_t Session::send_chat_message(const char* text, int to) {
    ROLLBACK_FORWARD(SendChatMsg(text, to));
}
int32_t Session::set_player_prefs(char* data, unsigned size) {
    ROLLBACK_FORWARD(SetPlayerPrefs(data, size));
}
int32_t Session::set_player_prefs(char* data, unsigned size, unsigned player) {
    ROLLBACK_FORWARD(SetPlayerPrefs(data, size, player));
}
int32_t Session::set_extra_network_latency(int ms) {
    ROLLBACK_FORWARD(SetExtraNetworkLatency(ms));
}

#undef ROLLBACK_FORWARD

int32_t Session::get_last_confirmed_frame() {
    // A result code would pass for a frame here: RESULT_NO_SESSION is 1, while -1 is no real
    // frame.
    return _backend ? _backend->GetLastConfirmedFrame() : -1;
}

int32_t Session::idle() {
    if (!_backend) return RESULT_NO_SESSION;
    int32_t result = _backend->DoPoll();
    // Runs whatever the poll returned. Nothing called from DoPoll may close or restart the
    // session, because the back end is used again here.
    _backend->UpdateStats(_stats);
    return result;
}

// A second close, or the destructor's after an explicit one, finds no back end and changes
// nothing.
int32_t Session::close() {
    if (!_backend) return RESULT_NO_SESSION;
    std::unique_ptr<Backend> backend = std::move(_backend);  // the pointer is cleared first
    backend.reset();
    return RESULT_OK;
}

}  // namespace Rollback
