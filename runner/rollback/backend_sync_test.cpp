/*
 * Tests determinism by replaying each finished frame from inside IncrementFrame. SyncInput
 * supplies a frame's inputs and keeps them in _last_input; IncrementFrame then copies the result,
 * loads the last verified state and has the listener advance the game once more. That nested run
 * comes back through SyncInput and IncrementFrame, and _rollingback makes them reuse the saved
 * inputs and return early. The checksums are compared afterwards, and the new frame becomes the
 * starting point of the next check.
 */
#include "runner/rollback/backend_sync_test.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runner/rollback/backend_single_player.h"
#include "runner/rollback/rollback_platform.h"

namespace Rollback {

SyncTestBackend::SyncTestBackend(SessionListener* listener, const char*, int num_players, int input_size,
                                 bool manual_start, bool use_player_prefs)
    : _callbacks(listener),
      _sync(_no_status),
      _num_players(num_players),
      _input_size(input_size),
      _manual_start(manual_start),
      _use_player_prefs(use_player_prefs) {
    Sync::Config config;
    config.callbacks = listener;
    config.num_prediction_frames = 8;
    // Sync serves here only for the frame counter and the saved states; the inputs stay in this
    // class, so it is given no players and no input size.
    config.num_players = 0;
    config.input_size = 0;
    _sync.Init(config);
    GameInput blank;
    blank.init(nullptr, GameInput::kCapacity);
    _current_input.assign(static_cast<size_t>(num_players > 0 ? num_players : 0), blank);
    _last_input = _current_input;
}

SyncTestBackend::~SyncTestBackend() = default;

int32_t SyncTestBackend::DoPoll() {
    if (!_running && (!(_manual_start || _use_player_prefs) || _started)) {
        _running = true;
        _callbacks->on_event(Event(EVENT_GAME_RUNNING));
    }
    return RESULT_OK;
}

int32_t SyncTestBackend::AddPlayer(Player& player, int& handle) {
    if (player.player_num < 1 || player.player_num > _num_players) return RESULT_PLAYER_OUT_OF_RANGE;
    handle = player.player_num - 1;
    return RESULT_OK;
}

int32_t SyncTestBackend::AddLocalInput(int player, void* values, int size) {
    if (!_running) return RESULT_NOT_SYNCHRONIZED;
    if (player < 0 || player >= _num_players) return RESULT_PLAYER_OUT_OF_RANGE;
    const auto* bytes = static_cast<const uint8_t*>(values);
    GameInput& input = _current_input[static_cast<size_t>(player)];
    for (int i = 0; i < size && i < GameInput::kCapacity; ++i) input.bits[i] |= bytes[i];
    return RESULT_OK;
}

void SyncTestBackend::GenerateRandomInput() {
    // Index 0 is player 1, whose real input is kept. For the others the random bytes overwrite
    // whatever AddLocalInput collected.
    for (int player = 1; player < _num_players; ++player) {
        GameInput& input = _current_input[static_cast<size_t>(player)];
        for (int i = 0; i < _input_size && i < GameInput::kCapacity; ++i)
            input.bits[i] = static_cast<uint8_t>(rand());
    }
}

int32_t SyncTestBackend::SyncInput(void* values, int, int& disconnect_flags) {
    if (_rollingback) {
        // The replay must see exactly the inputs of the first run; drawing random ones again would
        // make the states differ without any fault in the game.
        _last_input = _saved_frame.inputs;
    } else {
        // The first check loads frame 0, so its state has to be saved before the game changes
        // anything.
        if (_sync.GetFrameCount() == 0) _sync.SaveCurrentFrame();
        if (_random_input && _num_players >= 2 && _input_size > 0) GenerateRandomInput();
        _last_input = _current_input;
    }
    auto* out = static_cast<uint8_t*>(values);
    // Inputs are packed by player: with 2 players and 4 bytes each, player index 1 starts at byte
    // 4. The caller's buffer must hold _num_players * _input_size bytes.
    for (int player = 0; player < _num_players; ++player)
        memcpy(out + player * _input_size, _last_input[static_cast<size_t>(player)].bits,
               static_cast<size_t>(_input_size));
    disconnect_flags = 0;
    return RESULT_OK;
}

int32_t SyncTestBackend::IncrementFrame() {
    const int before = _sync.GetFrameCount();
    _sync.IncrementFrame();
    const int frame = _sync.GetFrameCount();
    // This happens in the replay too, so input added during it does not leak into the next frame.
    for (GameInput& input : _current_input) input.erase();
    if (_rollingback) return RESULT_OK;

    const Sync::SavedFrame& last = _sync.GetLastSavedFrame();
    _saved_frame.frame = frame;
    _saved_frame.inputs = _last_input;
    // The state is copied because the replay saves the same frame again, and both versions are
    // needed for the comparison and the logs. A null state gives an empty copy.
    _saved_frame.state.assign(last.state, last.state + (last.state != nullptr ? last.state_size : 0));
    _saved_frame.checksum = last.checksum;

    // Once the game asked to synchronise, the frame of the request and the one after it are not
    // simulated again (before any request there is no such frame: the first frame is checked).
    if (_sync_frame >= 0 && (before == _sync_frame || before == _sync_frame + 1)) {
        // The frame counts as verified without a replay. After a request at frame 10, the steps to
        // 11 and 12 are skipped, and the step to 13 is replayed from 12.
        _last_verified = frame;
        _sync.FreeStatesBefore(_last_verified);
        return RESULT_OK;
    }
    if (frame > _last_verified) {
        _sync.LoadFrame(_last_verified);
        // This must be set before advance_frame: otherwise the nested IncrementFrame would start a
        // replay of its own. For the first frame, state 0 is loaded and the game runs again to
        // frame 1.
        _rollingback = true;
        _callbacks->advance_frame();
        // The listener must advance exactly one frame per call, or the checksums would belong to
        // different frames.
        if (_sync.GetFrameCount() != _saved_frame.frame) {
            fprintf(stderr, "Frame number %d does not match saved frame number %d\n", _saved_frame.frame,
                    frame);
            RollbackPlatform::DebugBreak();
        }
        const Sync::SavedFrame& again = _sync.GetLastSavedFrame();
        if (again.checksum != _saved_frame.checksum) {
            _callbacks->log_game_state("state-original.log", _saved_frame.state.data(),
                                       static_cast<int>(_saved_frame.state.size()));
            _callbacks->log_game_state("state-rollback.log", again.state, again.state_size);
            _callbacks->log_game_state_diff(_saved_frame.state.data(),
                                            static_cast<int>(_saved_frame.state.size()), again.state,
                                            again.state_size);
            fprintf(stderr, "Checksum for frame %d does not match saved (%d != %d)\n", frame, again.checksum,
                    _saved_frame.checksum);
            RollbackPlatform::DebugBreak();
        }
        _last_verified = frame;
        _rollingback = false;
    }
    // Only the last verified frame is ever loaded again.
    _sync.FreeStatesBefore(_last_verified);
    return RESULT_OK;
}

int32_t SyncTestBackend::UseRandomInput(bool on) {
    _random_input = on;
    return RESULT_OK;
}

int32_t SyncTestBackend::SyncOnFrame(bool) {
    // Each request replaces the one before it.
    _sync_frame = _sync.GetFrameCount();
    return RESULT_OK;
}

int32_t SyncTestBackend::StartGame() {
    if (_use_player_prefs && !_prefs_set) return RESULT_INVALID_REQUEST;
    _started = true;
    return RESULT_OK;
}

int32_t SyncTestBackend::SendChatMsg(const char* text, int to) {
    _callbacks->on_event(ChatEvent(0, to, text));
    return RESULT_OK;
}

int32_t SyncTestBackend::SetPrefs(char* data, unsigned size, int player) {
    if (!_use_player_prefs || _running) return RESULT_INVALID_REQUEST;
    if (size > kMaxPlayerPrefs) return RESULT_PREFS_TOO_LARGE;
    _callbacks->on_event(PlayerPrefsEvent(player, data, size));
    // One accepted call, for whichever player, is enough to let StartGame through.
    _prefs_set = true;
    return RESULT_OK;
}

int32_t SyncTestBackend::SetPlayerPrefs(char* data, unsigned size) {
    return SetPrefs(data, size, 0);
}

int32_t SyncTestBackend::SetPlayerPrefs(char* data, unsigned size, unsigned player) {
    return SetPrefs(data, size, static_cast<int>(player));
}

int32_t SyncTestBackend::GetLastConfirmedFrame() {
    // While frame 5 runs for the first time the answer is 4, and during its replay it is 5. In the
    // first run of frame 0 the result would be -1 and is raised to 0.
    int frame = _rollingback ? _sync.GetFrameCount() : _sync.GetFrameCount() - 1;
    return frame < 0 ? 0 : frame;
}

}  // namespace Rollback
