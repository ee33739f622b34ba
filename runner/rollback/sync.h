// The rollback engine proper: counts frames, saves the game state of every frame into a small
// ring, feeds each frame the inputs of all players (real or predicted) from one input queue per
// player, refuses local input that would run too far ahead of what is confirmed, and, when a
// prediction was wrong, loads the state of the first wrong frame and re-simulates up to the
// present through the session listener. Also the generations (reset points all players pass
// together) and the checksum of every saved state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runner/rollback/input_queue.h"
#include "runner/rollback/session.h"

namespace Rollback {

// What this machine knows of one player: disconnected, the generation and the last frame.
struct ConnectStatus {
    bool disconnected = false;
    int32_t generation = -1;
    int32_t last_frame = -1;
};

// The Fletcher-32 sum of the bytes as little-endian signed 16-bit words, an odd last byte added
// unsigned.
int32_t fletcher32_checksum(const uint8_t* data, size_t length);

class Sync {
public:
    struct Config {
        SessionListener* callbacks = nullptr;
        int num_prediction_frames = 8;
        int num_players = 0;
        int input_size = 0;
    };
    struct SavedFrame {
        uint8_t* state = nullptr;
        int state_size = 0;
        uint8_t* extra = nullptr;
        int extra_size = 0;
        int frame = -1;
        int32_t checksum = 0;
    };
    static constexpr int kSavedFrames = 10;  // the prediction barrier of 8, plus 2

    explicit Sync(ConnectStatus* local_connect_status);
    virtual ~Sync();
    Sync(const Sync&) = delete;
    Sync& operator=(const Sync&) = delete;

    bool Init(const Config& config);
    void SetLastConfirmedFrame(int frame) { _last_confirmed_frame = frame; }
    int GetLastConfirmedFrame() const { return _last_confirmed_frame; }
    // The code and what the local queue stored (padding frames, then the delayed input).
    int32_t AddLocalInput(int queue, GameInput& input, const std::vector<bool>& player_is_active,
                          std::vector<GameInput>& stored);
    void AddRemoteInput(int queue, GameInput& input);
    int GetMinFrameWithAllInputs(const std::vector<bool>& player_is_active) const;
    int SynchronizeInputs(void* values, int size);
    int GetConfirmedInputs(void* values, int size, int frame);
    void IncrementFrame();
    void SaveCurrentFrame();
    void LoadFrame(int frame);
    // Hands the states of the frames before this one back to the listener (their checksums stay):
    // a caller that will never load them again keeps fewer blocks alive.
    void FreeStatesBefore(int frame);
    void CheckSimulation();
    bool CheckSimulationConsistency(int* seek_to);
    void AdjustSimulation(int seek_to);
    void ResetPredictionAfter(int frame);
    bool SyncOnFrame(bool reset, const std::vector<bool>& player_is_active);
    void SetFrameDelay(int queue, int delay) { _input_queues[queue].SetFrameDelay(delay); }
    void AdjustFrameDelay(int queue, int delay) { _input_queues[queue].AdjustFrameDelay(delay); }
    int GetFrameDelay(int queue) const { return _input_queues[queue].GetFrameDelay(); }
    bool TryGetChecksum(int frame, int32_t& checksum) const;
    int GetLastSavedFrameNumber() const { return _last_saved_frame; }
    const SavedFrame& GetLastSavedFrame() const { return _saved_frames[Entry(_last_saved_frame)]; }

    int GetFrameCount() const { return _framecount; }
    bool InRollback() const { return _rollingback; }
    int GetCurrentGeneration() const { return _current_generation; }
    int GetRollbackFrames() const { return _rollback_frames; }
    int GetRejectedInputs() const { return _rejected_inputs; }
    int NumPlayers() const { return _config.num_players; }

private:
    static int Entry(int frame) { return ((frame % kSavedFrames) + kSavedFrames) % kSavedFrames; }
    void FreeSaved(SavedFrame& saved);
    // Every player's input of `frame` into `values` (zero for a player with none): `read` fills
    // one player's input from its queue and says whether it has one. Answers the bits of the
    // players disconnected before `frame`, whose inputs stay zero.
    template <class Read>
    int GatherInputs(void* values, int size, int frame, Read read);

    SessionListener* _callbacks = nullptr;
    SavedFrame _saved_frames[kSavedFrames];
    int _last_saved_frame = -1;
    Config _config;
    bool _rollingback = false;
    int _last_confirmed_frame = -1;
    int _current_generation = 0;
    int _reset_on_frame = -1;
    int _rerun_frame = -1;
    int _framecount = 0;
    int _max_prediction_frames = 0;
    int _rollback_frames = 0;
    int _rejected_inputs = 0;
    std::vector<InputQueue> _input_queues;
    ConnectStatus* _local_connect_status;
};

}  // namespace Rollback
