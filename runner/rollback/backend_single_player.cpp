/*
 * Runs a one-player session from a single input buffer and a frame counter. AddLocalInput collects
 * bytes in _input, SyncInput copies them out, and IncrementFrame clears them for the next frame.
 * The running event is raised from DoPoll, so a session that is not polled accepts no input. With
 * player preferences on, the calls must come in the order SetPlayerPrefs, StartGame, DoPoll; with
 * only a manual start, StartGame comes before DoPoll.
 */
#include "runner/rollback/backend_single_player.h"

#include <algorithm>
#include <cstring>

namespace Rollback {

Event ChatEvent(int32_t from, int32_t to, const char* text) {
    Event event(EVENT_CHAT_MESSAGE);
    event.u.chat.from = from;
    event.u.chat.to = to;
    if (text != nullptr) strncpy(event.u.chat.text, text, sizeof(event.u.chat.text) - 1);
    // strncpy leaves no terminator when the text fills the space it is given, so the last byte is
    // set here and longer text is cut.
    event.u.chat.text[sizeof(event.u.chat.text) - 1] = '\0';
    return event;
}

Event PlayerPrefsEvent(int32_t player, const char* data, unsigned size) {
    Event event(EVENT_PLAYER_PREFS);
    event.u.player_prefs.player = player;
    event.u.player_prefs.size = static_cast<int32_t>(size);
    // SetPlayerPrefs refuses anything above kMaxPlayerPrefs before it gets here, so its recorded
    // size equals the bytes copied.
    if (data != nullptr) memcpy(event.u.player_prefs.data, data, std::min<size_t>(size, kMaxPlayerPrefs));
    return event;
}

SinglePlayerBackend::SinglePlayerBackend(SessionListener* listener, bool manual_start, bool use_player_prefs)
    : _callbacks(listener), _manual_start(manual_start), _use_player_prefs(use_player_prefs) {
    _input.init(nullptr, GameInput::kCapacity);
}

int32_t SinglePlayerBackend::DoPoll() {
    const bool gated = (_manual_start || _use_player_prefs) && !_start_requested;
    if (!_running && !gated) {
        _running = true;
        _callbacks->on_event(Event(EVENT_GAME_RUNNING));
    }
    return RESULT_OK;
}

int32_t SinglePlayerBackend::AddPlayer(Player& player, int& handle) {
    if (player.player_num != 1) return RESULT_PLAYER_OUT_OF_RANGE;
    handle = 0;
    return RESULT_OK;
}

int32_t SinglePlayerBackend::AddLocalInput(int, void* values, int size) {
    if (!_running) return RESULT_NOT_SYNCHRONIZED;
    const auto* bytes = static_cast<const uint8_t*>(values);
    // Bits are merged, not replaced: adding 0x01 and then 0x04 in one frame gives 0x05. A released
    // button therefore disappears only through the erase in IncrementFrame.
    for (int i = 0; i < std::min(size, GameInput::kCapacity); ++i) _input.bits[i] |= bytes[i];
    return RESULT_OK;
}

int32_t SinglePlayerBackend::SyncInput(void* values, int size, int& disconnect_flags) {
    memcpy(values, _input.bits, static_cast<size_t>(std::clamp(size, 0, GameInput::kCapacity)));
    disconnect_flags = 0;
    return RESULT_OK;
}

int32_t SinglePlayerBackend::IncrementFrame() {
    ++_frame;
    _input.erase();
    return RESULT_OK;
}

int32_t SinglePlayerBackend::StartGame() {
    if (_use_player_prefs && !_prefs_set) return RESULT_INVALID_REQUEST;
    _start_requested = true;
    return RESULT_OK;
}

int32_t SinglePlayerBackend::SendChatMsg(const char* text, int to) {
    _callbacks->on_event(ChatEvent(0, to, text));
    return RESULT_OK;
}

int32_t SinglePlayerBackend::SetPlayerPrefs(char* data, unsigned size) {
    if (!_use_player_prefs || _running) return RESULT_INVALID_REQUEST;
    if (size > kMaxPlayerPrefs) return RESULT_PREFS_TOO_LARGE;
    _callbacks->on_event(PlayerPrefsEvent(0, data, size));
    _prefs_set = true;
    return RESULT_OK;
}

}  // namespace Rollback
