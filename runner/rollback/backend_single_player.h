// The back end of a one-player session: the game runs through the same session calls as in
// multiplayer, but nothing is predicted, saved or rolled back; the start gates (manual start,
// player preferences) hold, and chat and preferences come back as local events.
#pragma once

#include "runner/rollback/game_input.h"
#include "runner/rollback/session.h"

namespace Rollback {

class SinglePlayerBackend : public Backend {
public:
    SinglePlayerBackend(SessionListener* listener, bool manual_start, bool use_player_prefs);

    int32_t DoPoll() override;
    int32_t AddPlayer(Player& player, int& handle) override;
    int32_t AddLocalInput(int player, void* values, int size) override;
    int32_t SyncInput(void* values, int size, int& disconnect_flags) override;
    int32_t IncrementFrame() override;
    int32_t StartGame() override;
    int32_t SendChatMsg(const char* text, int to) override;
    int32_t SetPlayerPrefs(char* data, unsigned size) override;
    int32_t GetLastConfirmedFrame() override { return _frame; }

private:
    SessionListener* _callbacks;
    bool _running = false;
    int _frame = -1;
    GameInput _input;
    bool _manual_start;
    bool _use_player_prefs;
    bool _prefs_set = false;
    bool _start_requested = false;
};

// Events the single-player and sync-test back ends raise themselves.
Event ChatEvent(int32_t from, int32_t to, const char* text);
Event PlayerPrefsEvent(int32_t player, const char* data, unsigned size);

}  // namespace Rollback
