// The back end of a local session that checks the game for determinism: every frame runs twice,
// the second time from the state saved before it and with the same inputs, and the two states'
// checksums must agree. A mismatch writes both states and their differences through the
// listener, a line on standard error, and stops in the debugger when one is attached. Players
// other than player 1 get random input unless that is turned off.
#pragma once

#include <vector>

#include "runner/rollback/game_input.h"
#include "runner/rollback/session.h"
#include "runner/rollback/sync.h"

namespace Rollback {

class SyncTestBackend : public Backend {
public:
    SyncTestBackend(SessionListener* listener, const char* game_name, int num_players, int input_size,
                    bool manual_start, bool use_player_prefs);
    ~SyncTestBackend() override;

    int32_t DoPoll() override;
    int32_t AddPlayer(Player& player, int& handle) override;
    int32_t AddLocalInput(int player, void* values, int size) override;
    int32_t SyncInput(void* values, int size, int& disconnect_flags) override;
    int32_t IncrementFrame() override;
    int32_t UseRandomInput(bool on) override;
    int32_t SyncOnFrame(bool reset) override;
    int32_t StartGame() override;
    int32_t SendChatMsg(const char* text, int to) override;
    int32_t SetPlayerPrefs(char* data, unsigned size) override;
    int32_t SetPlayerPrefs(char* data, unsigned size, unsigned player) override;
    int32_t GetLastConfirmedFrame() override;

private:
    struct SavedInfo {
        int frame = -1;
        int32_t checksum = 0;
        std::vector<uint8_t> state;
        std::vector<GameInput> inputs;
    };
    void GenerateRandomInput();
    int32_t SetPrefs(char* data, unsigned size, int player);

    SessionListener* _callbacks;
    ConnectStatus _no_status[4];
    Sync _sync;
    int _num_players;
    int _input_size;
    int _last_verified = 0;
    int _sync_frame = -1;
    bool _rollingback = false;
    bool _running = false;
    bool _random_input = true;
    bool _manual_start;
    bool _use_player_prefs;
    bool _started = false;
    bool _prefs_set = false;
    std::vector<GameInput> _current_input;
    std::vector<GameInput> _last_input;
    SavedInfo _saved_frame;
};

}  // namespace Rollback
