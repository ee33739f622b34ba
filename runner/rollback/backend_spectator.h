// The back end of a session that only watches: one peer endpoint to a host that accepted it as a
// spectator, whose confirmed inputs of all players arrive frame by frame and go to the game as
// they are, so the spectator's game runs the same frames without predicting or rolling back.
#pragma once

#include "runner/rollback/game_input.h"
#include "runner/rollback/session.h"
#include "runner/rollback/udp.h"
#include "runner/rollback/udp_proto.h"

namespace Rollback {

class SpectatorBackend : public Backend, public Udp::Callbacks {
public:
    static constexpr int kFrameBuffer = 64;  // received frames kept: slot = frame mod 64

    SpectatorBackend(SessionListener* listener, const char* game_name, uint16_t local_port, int num_players,
                     int input_size, char* host_ip, uint16_t host_port);
    ~SpectatorBackend() override;

    int32_t DoPoll() override;
    int32_t AddPlayer(Player&, int&) override { return RESULT_UNSUPPORTED; }
    int32_t AddLocalInput(int, void*, int) override { return RESULT_OK; }
    int32_t SyncInput(void* values, int size, int& disconnect_flags) override;
    int32_t IncrementFrame() override;
    int32_t DisconnectPlayer(int) override { return RESULT_UNSUPPORTED; }
    int32_t GetNetworkStats(NetworkStats&, int) override { return RESULT_UNSUPPORTED; }
    int32_t SyncOnFrame(bool) override { return RESULT_UNSUPPORTED; }
    int32_t StartGame() override { return RESULT_UNSUPPORTED; }
    int32_t SendChatMsg(const char*, int) override { return RESULT_UNSUPPORTED; }
    int32_t SetPlayerPrefs(char*, unsigned) override { return RESULT_UNSUPPORTED; }
    int32_t GetLastConfirmedFrame() override { return -1; }

    void OnMsg(sockaddr_in& from, UdpMsg* msg, int len) override;

    bool HostAddressParsed() const { return _host_parsed; }

private:
    void PollUdpProtocolEvents();
    void Raise(const Event& event) { _callbacks->on_event(event); }

    SessionListener* _callbacks;
    Poll _poll;
    Udp _udp;
    UdpProtocol _host;
    bool _synchronizing = true;
    int _input_size;
    int _num_players;
    int _next_input_to_send = 0;
    GameInput _inputs[kFrameBuffer];
    bool _host_parsed = false;
};

}  // namespace Rollback
